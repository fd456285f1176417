/*
 * Sends calendar requests to the centre as query texts over the inherited session. A request that
 * returns no objects goes through callAndVerify, which turns an unconfirmed answer into an
 * exception.
 */
#include "calendardata/QuenbyCentreAPI.h"

#include "workflowdata/client/DadavediVuraraAPI.h"

#include <cstdio>

char const* const QuenbyCentreAPI::kExpert = "QuenbyCentre";
char const* const QuenbyCentreAPI::kVendor = "Tormix";

namespace {

XString calendarColorText(unsigned long color)
{
  char text[24];
  // The mask keeps 32 bits where unsigned long is wider, so the text stays at eight digits: 0xFF00
  // gives "0000ff00".
  std::snprintf(text, sizeof(text), "%08lx", color & 0xffffffffUL);
  return XString(text);
}

} // namespace

QuenbyCentreAPI::QuenbyCentreAPI(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password, kExpert, kVendor)
{
}

QuenbyCentreAPI::~QuenbyCentreAPI() = default;

void QuenbyCentreAPI::createCalendar(char const* name, unsigned long fontColor, unsigned long backColor)
{
  XString query("&function=createCalendar&name=");
  query << DadavediVuraraAPI::URLsafe(name).getConst() << "&fontColor=" << calendarColorText(fontColor).getConst()
        << "&backColor=" << calendarColorText(backColor).getConst();
  callAndVerify(query.getConst());
}

void QuenbyCentreAPI::callAndVerify(char const* query)
{
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}
