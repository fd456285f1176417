/*
 * Stores an invitation's calendar name and invitee list as named text values and its mail as a
 * child object, so each getter reads back what its setter put into the object's tree.
 */
#include "calendardata/CalendarInvitation.h"

#include "calendardata/LineList.h"
#include "session/Message.h"

SMART_REGISTER_CLASS(CalendarInvitation)

char const* const CalendarInvitation::kCalendar = "Calendar";
char const* const CalendarInvitation::kContactIDs = "ContactIDs";
char const* const CalendarInvitation::kMessage = "Message";

bool CalendarInvitation::write(char const*, GOODSinOut&)
{
  return true;
}

XString CalendarInvitation::getCalendarName() const
{
  return getXString(kCalendar);
}

void CalendarInvitation::setCalendarName(char const* calendar)
{
  setValue(kCalendar, calendar);
}

void CalendarInvitation::getContactIDs(XStringList& ids) const
{
  // The empty default makes a missing value split like an empty text; entries already in ids stay.
  SplitLines(getXString(kContactIDs, "").getConst(), ids);
}

void CalendarInvitation::setContactIDs(XStringList const& ids)
{
  setValue(kContactIDs, JoinLines(ids).getConst());
}

xcptref<Message> CalendarInvitation::getMessage() const
{
  return xcptref<Message>(getChildWithName(kMessage));
}

void CalendarInvitation::takeMessage(xcptref<Message> message)
{
  replaceChild(kMessage, xcptref<SmartObject>(message));
}
