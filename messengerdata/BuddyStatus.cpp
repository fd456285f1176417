#include "messengerdata/BuddyStatus.h"

#include "messengerdata/Buddy.h"
#include "messengerdata/ProfilePlace.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "profiles/ProfilerRoot.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <charconv>
#include <iterator>

SMART_REGISTER_CLASS(BuddyStatus)

char const* const BuddyStatus::kDescription = "Description";
char const* const BuddyStatus::kETA = "ETA";
char const* const BuddyStatus::kFirstName = "FirstName";
char const* const BuddyStatus::kLastModified = "LastModified";
char const* const BuddyStatus::kLastName = "LastName";
char const* const BuddyStatus::kStatus = "Status";
char const* const BuddyStatus::kWorkPhoneExt = "WorkPhoneExt";

namespace {

struct StatusName
{
  char const* label;
  char const* text;
};

constexpr StatusName kStatusNames[] = {
    {"kOnline", "Available"},       {"kNotConnected", "Away"},  {"kDoNotDisturb", "Do Not Disturb"},
    {"kAppointment", "Appointment"}, {"kAtLunch", "At Lunch"},   {"kMeeting", "In Meeting"},
    {"kOutSick", "Out Sick"},       {"kVacation", "On Vacation"}};

constexpr uint32_t kReturnTimeDigits = 14;

bool allDigits(char const* text, size_t length)
{
  for (size_t i = 0; i < length; ++i)
    if (text[i] < '0' || text[i] > '9')
      return false;
  return length > 0;
}

// The UTC seconds of a request's return time: fourteen digits are a local date and time
// (YYYYMMDDhhmmss), any other run of digits a number of seconds.
uint64_t returnTimeFrom(char const* text)
{
  size_t const length = std::char_traits<char>::length(text);
  if (allDigits(text, length)) {
    if (length == kReturnTimeDigits) {
      PTime time;
      time.initializeFromYYYYMMDDHHMMSS(text);
      if (time.isTimeValid() && time.getUTC() > 0)
        return static_cast<uint64_t>(time.getUTC());
    } else {
      uint64_t seconds = 0;
      auto const [end, error] = std::from_chars(text, text + length, seconds);
      if (error == std::errc() && end == text + length)
        return seconds;
    }
  }
  throw XException("Expected a return time of fourteen digits (YYYYMMDDhhmmss) or a number of "
                   "seconds for buddy status, not \"")
      << text << "\".";
}

// The record as a BuddyStatus; null stays null. Another class is refused.
xcptref<BuddyStatus> asStatusRecord(xcptref<SmartObject> const& record)
{
  if (record && !record->isDerivedFrom(BuddyStatus::GetType()))
    throw XException("The member's status record is not a BuddyStatus but a ") << record->getType()
                                                                                << ".";
  return xcptref<BuddyStatus>(record);
}

XString linkedText(xcptref<SmartObject> const& value)
{
  return value ? value->getXString(nullptr, "") : XString();
}

} // namespace

BuddyStatus::BuddyStatus() : SmartObject(self_class), lastModified(PTime::GetCurrentDateTime()) {}

BuddyStatus::BuddyStatus(class_descriptor& descriptor)
  : SmartObject(descriptor), lastModified(PTime::GetCurrentDateTime())
{
}

BuddyStatus::BuddyStatus(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

bool BuddyStatus::write(char const*, GOODSinOut& out)
{
  bool const declared = out.write(kDescription, description) && out.write(kETA, eta) &&
                        out.write(kFirstName, firstName) && out.write(kLastModified, lastModified) &&
                        out.write(kLastName, lastName) && out.writeEnum(kStatus, status) &&
                        out.write(kWorkPhoneExt, workPhoneExt);
  if (declared)
    for (uint32_t value = 0; value < std::size(kStatusNames); ++value)
      out.addEnumValue(kStatus, value, kStatusNames[value].label);
  return declared;
}

xcptref<SmartObject> BuddyStatus::GetFor(SmartManager& db, char const* member)
{
  xcptref<SmartObject> const node = MessengerNodeFor(db, member);
  if (!node)
    return nullptr;
  if (xcptref<SmartObject> found = node->getChildWithName(Buddy::kStatus))
    return found;
  // Looked at again with the node locked, so that two tasks make one record.
  xcptref<SmartObject>::WriteAccess const locked(node);
  if (xcptref<SmartObject> found = locked->getChildWithName(Buddy::kStatus))
    return found;
  xcptref<BuddyStatus> const made(new BuddyStatus());
  modify(made)->linkProfileData(db, member);
  locked->addChild(Buddy::kStatus, made);
  return made;
}

BuddyStatus::Status BuddyStatus::GetStatus(SmartManager& db, char const* member)
{
  return asStatusRecord(GetFor(db, member))->getStatus();
}

void BuddyStatus::SetStatus(SmartManager& db, char const* member, Status value)
{
  xcptref<BuddyStatus> const own = asStatusRecord(GetFor(db, member));
  modify(own)->setStatus(value);
  if (value != kNotConnected)
    return;
  PTime back;
  back.addDays(1);
  if (back.getDayOfWeek() == PTime::kSaturday)
    back.addDays(1);
  if (back.getDayOfWeek() == PTime::kSunday)
    back.addDays(1);
  back.changeHour(8);
  back.changeMinute(0);
  modify(own)->setETA(back);
}

xcptref<SmartObject> BuddyStatus::GetBuddysStatus(SmartManager& db, char const* member,
                                                   char const* buddy)
{
  xcptref<SmartObject> const entry = Buddy::GetBuddy(db, member, buddy);
  if (!entry)
    return nullptr;
  return entry->getChildWithName(kStatus);
}

XString BuddyStatus::GetStatusString(Status value)
{
  return value < std::size(kStatusNames) ? kStatusNames[value].text : "Unknown";
}

void BuddyStatus::setStatus(Status value)
{
  if (status == value)
    return;
  status = value;
  touch();
}

XString BuddyStatus::getStatusString() const
{
  return GetStatusString(getStatus());
}

XString BuddyStatus::getDescription() const
{
  Buffer text;
  description.copyTo(text);
  return XString(text);
}

bool BuddyStatus::hasDescription(char const* text) const
{
  return description.compare(text, true) == 0;
}

void BuddyStatus::setDescription(char const* text)
{
  if (hasDescription(text))
    return;
  description.set(text);
  touch();
}

PTime BuddyStatus::getETA() const
{
  PTime time;
  time.setUTC(static_cast<int64_t>(eta));
  return time;
}

void BuddyStatus::setETA(PTime const& time)
{
  auto const seconds = static_cast<uint64_t>(time.getUTC());
  if (seconds == eta)
    return;
  eta = seconds;
  touch();
}

XString BuddyStatus::getFirstName() const
{
  return linkedText(firstName);
}

XString BuddyStatus::getLastName() const
{
  return linkedText(lastName);
}

int32_t BuddyStatus::getWorkPhoneExt() const
{
  return workPhoneExt ? workPhoneExt->getSint32(nullptr, -1) : -1;
}

XString BuddyStatus::getFullName(bool lastNameFirst) const
{
  xcptref<SmartObject> const& first = lastNameFirst ? lastName : firstName;
  xcptref<SmartObject> const& second = lastNameFirst ? firstName : lastName;
  XString name;
  if (first)
    name = linkedText(first);
  if (!second)
    return name;
  if (!name.isEmpty())
    name << (lastNameFirst ? ", " : " ");
  name << linkedText(second).getConst();
  return name;
}

int BuddyStatus::compareStatus(BuddyStatus const& other) const
{
  bool const same = status == other.status && eta == other.eta &&
                    getDescription() == other.getDescription().getConst();
  return same ? 0 : 1;
}

void BuddyStatus::copyFrom(BuddyStatus const& other)
{
  description.set(other.description.isNull() ? nullptr : other.getDescription().getConst());
  eta = other.eta;
  status = other.status;
  touch();
}

void BuddyStatus::copyToMember(SmartManager& db, void const* member) const
{
  xcptref<BuddyStatus> const own = asStatusRecord(GetFor(db, static_cast<char const*>(member)));
  // The member's own record copied onto itself has nothing to take.
  if (own.getHandle() == hnd)
    return;
  modify(own)->copyFrom(*this);
}

bool BuddyStatus::initializeFrom(char const* statusText, char const* text, char const* etaText)
{
  if (!statusText)
    return false;
  if (!Stringer::IsInteger(statusText, 1))
    throw XException("Expected an enumerated integer for buddy status, not \"") << statusText
                                                                               << "\".";
  uint64_t const seconds = etaText ? returnTimeFrom(etaText) : 0;
  int64_t const number = Stringer::ToSint64(statusText, 1);
  if (number < kOnline || number > kVacation)
    throw XException("Unrecognized enumerated integer \"") << statusText << "\" for buddy status.";
  description.set(text);
  eta = seconds;
  status = static_cast<uint8_t>(number);
  touch();
  return true;
}

void BuddyStatus::linkProfileData(SmartManager& db, char const* member)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << ProfilerRoot::kPersonal << ProfilerRoot::kFirstName;
  firstName = db.getObject(path);
  path.replaceLastBranch(ProfilerRoot::kLastName);
  lastName = db.getObject(path);
  path.removeBranches(-2);
  path << ProfilerRoot::kOccupational << ProfilerRoot::kPhone << ProfilerRoot::kPhoneExt;
  workPhoneExt = db.getObject(path);
  touch();
}

void BuddyStatus::unlinkProfileData()
{
  firstName = nullptr;
  lastName = nullptr;
  workPhoneExt = nullptr;
}

void BuddyStatus::touch()
{
  lastModified = PTime::GetCurrentDateTime();
}

void BuddyStatus::appendAsURLattributes(XString& request) const
{
  request << "&" << kStatus << "=" << status;
  if (!description.isNull()) {
    XString safe = getDescription();
    Stringer::MakeURLsafe(safe);
    request << "&" << kDescription << "=" << safe.getConst();
  }
  if (eta != 0)
    request << "&" << kETA << "=" << eta;
  if (hasWorkPhoneExt())
    request << "&" << kWorkPhoneExt << "=" << getWorkPhoneExt();
}
