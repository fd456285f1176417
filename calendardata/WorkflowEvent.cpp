#include "calendardata/WorkflowEvent.h"

#include "calendardata/LineList.h"
#include "objects/model/SmartPath.h"
#include "utility/CLocale.h"
#include "utility/PTime.h"

#include <cmath>
#include <cstring>
#include <string>

SMART_REGISTER_CLASS(WorkflowEvent)

char const* const WorkflowEvent::kParticipants = "Participants";
char const* const WorkflowEvent::kParticipantSummaries = "ParticipantSummaries";

namespace {

// The estimate as whole hours and minutes, by its text with four decimals, so that a value
// such as 1.49999999 reads as the 1:30 the member typed.
void eventLengthOf(double estimate, unsigned long& hours, unsigned long& minutes)
{
  hours = 0;
  minutes = 0;
  if (!(estimate > 0) || !std::isfinite(estimate))
    return;
  std::string digits = CLocale::Fixed(estimate, 4);
  while (!digits.empty() && digits.back() == '0')
    digits.pop_back();
  size_t const point = digits.find('.');
  std::string const whole = digits.substr(0, point);
  std::string const fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
  hours = std::stoul(whole.empty() ? std::string("0") : whole);
  if (fraction.empty())
    return;
  // At most four digits: read without the locale's decimal point.
  double const part = double(std::stoul(fraction)) / std::pow(10.0, double(fraction.size()));
  minutes = static_cast<unsigned long>(std::lround(part * 60));
}

} // namespace

bool WorkflowEvent::write(char const*, GOODSinOut&)
{
  return true;
}

XString WorkflowEvent::getEventName() const
{
  return getTaskName();
}

void WorkflowEvent::setEventName(char const* name)
{
  setTaskName(name);
}

XString WorkflowEvent::getNotes() const
{
  return getDescription();
}

void WorkflowEvent::setNotes(char const* notes)
{
  setDescription(notes);
}

void WorkflowEvent::getParticipants(XStringList& participants) const
{
  GetParticipants(*this, participants);
}

void WorkflowEvent::setParticipants(XStringList& participants)
{
  SetParticipants(*this, participants);
}

xcptref<ContactSummary> WorkflowEvent::getParticipantSummaryWithID(char const* contactID) const
{
  return GetParticipantSummaryWithID(*this, contactID);
}

bool WorkflowEvent::getTime(PTime& start, unsigned long& hours, unsigned long& minutes) const
{
  return GetTime(*this, start, hours, minutes);
}

void WorkflowEvent::setTime(PTime const& start, unsigned long hours, unsigned long minutes)
{
  SetTime(*this, start, hours, minutes);
}

void WorkflowEvent::GetParticipants(WorkflowTask const& event, XStringList& participants)
{
  SplitLines(event.getXString(kParticipants, "").getConst(), participants);
}

void WorkflowEvent::SetParticipants(WorkflowTask& event, XStringList& participants)
{
  event.setValue(kParticipants, JoinLines(participants).getConst());
}

xcptref<ContactSummary> WorkflowEvent::GetParticipantSummaryWithID(WorkflowTask const& event, char const* contactID)
{
  xcptref<SmartObject> const summaries = event.getChildWithName(kParticipantSummaries);
  // An identifier is one name, never a path below it.
  if (!summaries || !contactID || !*contactID || std::strchr(contactID, SmartPath::GetSeparator()))
    return xcptref<ContactSummary>();
  return xcptref<ContactSummary>(summaries->getChildWithName(contactID));
}

bool WorkflowEvent::GetTime(WorkflowTask const& event, PTime& start, unsigned long& hours, unsigned long& minutes)
{
  eventLengthOf(event.getTimeInHours(), hours, minutes);
  start = event.getDueDate();
  start.subtractHours(int64_t(hours));
  start.subtractMinutes(int64_t(minutes));
  return true;
}

void WorkflowEvent::SetTime(WorkflowTask& event, PTime const& start, unsigned long hours, unsigned long minutes)
{
  event.setTimeInHours(double(hours) + double(minutes) / 60.0);
  PTime due(start);
  due.addHours(int64_t(hours));
  due.addMinutes(int64_t(minutes));
  event.setDueDate(due, kDoNotChange);
}
