#pragma once
// The messages that tell the member's client to fetch calendar data again. The client queues
// GetCalendarsMessage and UpdateEventsMessage from the member to the member; the calendar centre
// sends UpdateCalendarMessage and UpdateCalGroupMessage when a calendar or a group changed. None
// carries out a request: each names, through its static callback, the operation of the calendar
// data singleton that the member's dispatcher runs when it arrives (empty until the singleton
// binds it: such a message arrives and does nothing). Their parameters are named text values.
#include "session/RefreshCallBacks.h"

class GetCalendarsMessage : public RefreshMessage
{
  SMART_CLASS(GetCalendarsMessage, RefreshMessage)

public:
  static CallBack MgetCalendarsCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

// "Calendar", "Owner" and, after a rename, "OldCalendarName".
class UpdateCalendarMessage : public RefreshMessage
{
  SMART_CLASS(UpdateCalendarMessage, RefreshMessage)

public:
  static char const* const kCalendar;
  static char const* const kOwner;
  static char const* const kOldCalendarName;
  static CallBack MretrieveCalendarCB;

  void setCalendar(char const* calendar, char const* owner);
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

// "Group" and, after a rename, "OldGroupName".
class UpdateCalGroupMessage : public RefreshMessage
{
  SMART_CLASS(UpdateCalGroupMessage, RefreshMessage)

public:
  static char const* const kGroup;
  static char const* const kOldGroupName;
  static CallBack MretrieveGroupCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

// "Calendar" and "Owner": the calendar whose events are to be fetched.
class UpdateEventsMessage : public RefreshMessage
{
  SMART_CLASS(UpdateEventsMessage, RefreshMessage)

public:
  static char const* const kCalendar;
  static char const* const kOwner;
  static CallBack MretrieveEventsCB;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Whether other names the same calendar of the same owner (a missing value reads as empty,
  // texts compare exactly), whatever its class.
  bool isDuplicate(xcptref<SmartObject> other) const override;
};
