#pragma once
// The calendar windows' requests to the calendar centre, each queued with
// Outbox::saveMessageToOutbox and performed on the outbox worker:
//
//   AcceptCalendarMessage   "acceptCalendar": the recipient subscribes to the owner's calendar
//   ChangeEventMessage      "changeEvent": the event (a task) moves to the day YYYYMMDD
//   CalendarInviteMessage   "inviteToCalendar": a PUT of the "Invitation" child's export
//   NewCalendarMessage      "createCalendar" with the name and colours (black on 0xfff7e5 unless
//                           set)
//
// Success posts a QtAVevent of the message's event number without values; a failure a
// QtErrorEvent 1000 with the error's text and no caption; a cancelled message posts nothing.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class CalendarInvitation;
class XStringList;

class AcceptCalendarMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(AcceptCalendarMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(AcceptCalendarMessage)

public:
  static char const* const kCalendarName;
  static char const* const kOwner;
  static char const* const kRecipient;

  void accept(char const* calendar, char const* owner, char const* recipient);
  void performRequest() override;

private:
  SmartString calendarName;
  SmartString owner;
  SmartString recipient;
};

class ChangeEventMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ChangeEventMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ChangeEventMessage)

public:
  static char const* const kDate;
  // The task's identifier, kept under the calendar-name key of the other requests.
  static char const* const kTaskID;

  // date as YYYYMMDD.
  void moveToDate(unsigned long date, unsigned long taskID);
  void performRequest() override;

private:
  uint32_t date = 0;
  uint32_t taskID = 0;
};

class CalendarInviteMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(CalendarInviteMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(CalendarInviteMessage)

public:
  static char const* const kInvitation;

  void setCalendarName(char const* calendar);
  void setContactIDs(XStringList const& ids);
  void takeMessage(xcptref<Message> message);
  // Appends the invitees; the list stays as it is without an invitation.
  void getContactIDs(XStringList& ids) const;
  // Without an invitation, the null-reference error (posted as 1000).
  void performRequest() override;

protected:
  xcptref<CalendarInvitation> getInvitationNoFail();
};

class NewCalendarMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(NewCalendarMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(NewCalendarMessage)

public:
  static char const* const kBackColor;
  static char const* const kCalendarName;
  static char const* const kFontColor;

  void setCalendarName(char const* calendar);
  void setColors(unsigned long fontColor, unsigned long backColor);
  XString getCalendarName() const;
  void performRequest() override;

private:
  uint32_t backColor = 0xfff7e5;
  SmartString calendarName;
  uint32_t fontColor = 0x000000;
};
