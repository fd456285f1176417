#pragma once
// CalendarInvitation: an offer to share a calendar with contacts: "Calendar" names the calendar,
// "ContactIDs" lists the invitees one a line, and the child "Message" is the mail that goes with
// it.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class Message;
class XStringList;

class CalendarInvitation : public SmartObject
{
  SMART_CLASS(CalendarInvitation, SmartObject)

public:
  static char const* const kCalendar;
  static char const* const kContactIDs;
  static char const* const kMessage;

  XString getCalendarName() const;
  void setCalendarName(char const* calendar);
  // Appends the invitees; none when the value is missing or empty.
  void getContactIDs(XStringList& ids) const;
  void setContactIDs(XStringList const& ids);
  // The mail; null when there is none.
  xcptref<Message> getMessage() const;
  // The mail replaces the one there was.
  void takeMessage(xcptref<Message> message);
};
