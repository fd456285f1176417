#include "messengerdata/Buddy.h"

#include "messengerdata/Messenger.h"
#include "messengerdata/ProfilePlace.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartValue.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cstring>

SMART_REGISTER_CLASS(Buddy)

char const* const Buddy::kBuddies = "Buddies";
char const* const Buddy::kCanChangeBuddysStatus = "CanChangeBuddysStatus";
char const* const Buddy::kCanChangeMyStatus = "CanChangeMyStatus";
char const* const Buddy::kDeleted = "Deleted";
char const* const Buddy::kLastModified = "LastModified";
char const* const Buddy::kStatus = "Status";

namespace {

// The entry as a Buddy; null for no entry and for an object of another class.
xcptref<Buddy> buddyEntry(xcptref<SmartObject> const& entry)
{
  if (!entry || !entry->isDerivedFrom(Buddy::GetType()))
    return nullptr;
  return xcptref<Buddy>(entry);
}

// The bytes of the text's first character (a UTF-8 sequence); 0 for an empty text.
uint32_t firstCharacterLength(XString const& text)
{
  uint32_t const length = text.getLength();
  if (length == 0)
    return 0;
  uint32_t n = 1;
  while (n < length && (static_cast<unsigned char>(text.getAt(n)) & 0xC0) == 0x80)
    ++n;
  return n;
}

} // namespace

Buddy::Buddy() : SmartObject(self_class), lastModified(PTime::GetCurrentDateTime()) {}

Buddy::Buddy(xcptref<SmartObject> status) : Buddy()
{
  setStatus(status);
}

Buddy::Buddy(class_descriptor& descriptor)
  : SmartObject(descriptor), lastModified(PTime::GetCurrentDateTime())
{
}

Buddy::Buddy(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

bool Buddy::write(char const*, GOODSinOut& out)
{
  return out.write(kCanChangeBuddysStatus, canChangeBuddysStatusFlag) &&
         out.write(kCanChangeMyStatus, canChangeMyStatusFlag) && out.write(kDeleted, deleted) &&
         out.write(kLastModified, lastModified) && out.write(kStatus, statusRecord);
}

void Buddy::GetBuddyListPath(char const* member, SmartPath& path)
{
  Messenger::GetOptionsPath(member, path);
  path.replaceLastBranch(kBuddies);
}

xcptref<SmartObject> Buddy::GetBuddyList(SmartManager& db, char const* member)
{
  xcptref<SmartObject> const node = MessengerNodeFor(db, member);
  if (!node)
    return nullptr;
  return ChildMadeOnce(node, kBuddies, &SmartUint64Value::Constructor);
}

uint64_t Buddy::GetBuddyListModifiedDate(SmartManager& db, char const* member)
{
  SmartPath path;
  GetBuddyListPath(member, path);
  xcptref<SmartObject> const list = db.getObject(path);
  return list ? list->getUint64(nullptr, uint64_t(0)) : 0;
}

xcptref<SmartObject> Buddy::GetBuddy(SmartManager& db, char const* member, char const* buddy)
{
  // A name with the path separator would reach below an entry.
  if (!buddy || !*buddy || std::strchr(buddy, SmartPath::GetSeparator()))
    return nullptr;
  SmartPath path;
  GetBuddyListPath(member, path);
  xcptref<SmartObject> const list = db.getObject(path);
  return list ? list->getChildWithName(buddy) : nullptr;
}

bool Buddy::CanChangeBuddysStatus(SmartManager& db, char const* member, char const* buddy)
{
  xcptref<Buddy> const entry = buddyEntry(GetBuddy(db, member, buddy));
  return entry && entry->canChangeBuddysStatus();
}

bool Buddy::CanChatWith(SmartManager& db, char const* member, char const* buddy)
{
  xcptref<Buddy> const entry = buddyEntry(GetBuddy(db, member, buddy));
  if (!entry || std::strcmp(member ? member : "", buddy) == 0)
    return false;
  return entry->getStatus() == BuddyStatus::kOnline;
}

bool Buddy::CanChatWith(SmartManager& db, char const* member, XStringList const& buddies)
{
  for (MeatIter it = buddies.getFirstHook(); !it.isNull();)
    if (!CanChatWith(db, member, buddies.getNext(it)))
      return false;
  return true;
}

void Buddy::canChangeBuddysStatus(bool value)
{
  if (canChangeBuddysStatusFlag == value)
    return;
  canChangeBuddysStatusFlag = value;
  touch();
}

void Buddy::toggleCanChangeMyStatus()
{
  canChangeMyStatusFlag = !canChangeMyStatusFlag;
  touch();
}

void Buddy::markForRemoval(bool value)
{
  deleted = value;
  touch();
}

void Buddy::touch()
{
  lastModified = PTime::GetCurrentDateTime();
}

void Buddy::setStatus(xcptref<SmartObject> status)
{
  if (status && !status->isDerivedFrom(BuddyStatus::GetType()))
    throw XException("A buddy's status must be a BuddyStatus, not a ") << status->getType() << ".";
  statusRecord = status;
}

void Buddy::unlinkStatus()
{
  statusRecord = nullptr;
}

BuddyStatus::Status Buddy::getStatus() const
{
  return statusRecord ? statusRecord->getStatus() : BuddyStatus::kNotConnected;
}

XString Buddy::getStatusString() const
{
  return statusRecord ? statusRecord->getStatusString() : XString();
}

XString Buddy::getDescription() const
{
  return statusRecord ? statusRecord->getDescription() : XString();
}

bool Buddy::getETA(PTime& time) const
{
  xcptref<BuddyStatus>::ReadAccess const record(statusRecord);
  if (!record->hasETA())
    return false;
  time = record->getETA();
  return true;
}

int32_t Buddy::getWorkPhoneExt() const
{
  return statusRecord->getWorkPhoneExt();
}

XString Buddy::getFullName(char const* format) const
{
  XString first;
  XString last;
  {
    xcptref<BuddyStatus>::ReadAccess const record(statusRecord);
    first = record->getFirstName();
    last = record->getLastName();
  }
  XString const lastInitial = last.left(firstCharacterLength(last));
  XString member;
  getName(member);
  XString name(format);
  Stringer::Replace(name, "#FirstName#", first);
  Stringer::Replace(name, "#LastName#", last);
  Stringer::Replace(name, "#LastInitial#", lastInitial);
  Stringer::Replace(name, "#VeskmemberName#", member);
  Stringer::Replace(name, "#NickName#", member);
  return name.getLength() < 3 ? member : name;
}

XString Buddy::getFullName(bool lastNameFirst) const
{
  return statusRecord ? statusRecord->getFullName(lastNameFirst) : XString();
}

bool Buddy::hasChangedSince(uint64_t dateTime) const
{
  return dateTime <= lastModified || statusRecord->hasChangedSince(dateTime);
}
