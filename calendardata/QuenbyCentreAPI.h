#pragma once
// QuenbyCentreAPI: the member's session with the calendar centre of the hosted service (expert
// "QuenbyCentre", vendor "Tormix"). The calendar request messages make one for a request on the
// outbox worker; the dispatcher's refreshes go over the dispatcher's own session instead.
#include "session/VeskserverComm.h"

class QuenbyCentreAPI : public VeskserverComm
{
public:
  static char const* const kExpert;
  static char const* const kVendor;

  QuenbyCentreAPI(SmartManager& db, char const* member, char const* password);
  ~QuenbyCentreAPI() override;

  // "createCalendar" with the name made URL-safe and each colour as eight lower-case hexadecimal
  // digits; an answer without "200 OK" is thrown as an XException of its text.
  void createCalendar(char const* name, unsigned long fontColor, unsigned long backColor);
  // Sends the query and requires "200 OK" in the answer, as createCalendar does.
  void callAndVerify(char const* query);
};
