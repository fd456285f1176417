/*
 * Gives four refresh messages their static callbacks and the value names they are filled and read
 * by, and compares event requests by calendar and owner.
 */
#include "calendardata/CalendarUpdateMessages.h"

REFRESH_MESSAGE_WITH_CALLBACK(GetCalendarsMessage, MgetCalendarsCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateCalendarMessage, MretrieveCalendarCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateCalGroupMessage, MretrieveGroupCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateEventsMessage, MretrieveEventsCB)

char const* const UpdateCalendarMessage::kCalendar = "Calendar";
char const* const UpdateCalendarMessage::kOwner = "Owner";
char const* const UpdateCalendarMessage::kOldCalendarName = "OldCalendarName";
char const* const UpdateCalGroupMessage::kGroup = "Group";
char const* const UpdateCalGroupMessage::kOldGroupName = "OldGroupName";
char const* const UpdateEventsMessage::kCalendar = "Calendar";
char const* const UpdateEventsMessage::kOwner = "Owner";

// Leaves "OldCalendarName" untouched; a rename has to set that value separately.
void UpdateCalendarMessage::setCalendar(char const* calendar, char const* owner)
{
  setValue(kCalendar, calendar);
  setValue(kOwner, owner);
}

bool UpdateEventsMessage::isDuplicate(xcptref<SmartObject> other) const
{
  // Both names must match: "Work" of ann and "Work" of bob are different requests.
  return getXString(kCalendar, "") == other->getXString(kCalendar, "").getConst() &&
         getXString(kOwner, "") == other->getXString(kOwner, "").getConst();
}
