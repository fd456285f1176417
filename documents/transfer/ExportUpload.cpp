/*
 * SendText wraps its text in a value object and passes it to Send, so both share one export, one
 * PUT and one check of the answer.
 */
#include "documents/transfer/ExportUpload.h"

#include "network/ServerComm.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "session/VeskserverComm.h"
#include "utility/XString.h"

void ExportUpload::Send(VeskserverComm& session, char const* query, xcptref<SmartObject> const& object)
{
  XString body;
  object->exportTo(body);
  XString answer;
  session.callServerPutFunction(query, body.getConst(), body.getLength(), answer);
  ServerComm::VerifyIsOK(answer);
}

void ExportUpload::SendText(VeskserverComm& session, char const* query, char const* text)
{
  xcptref<SmartObject> const value = SmartValue::CreateValue(SmartData(text));
  // Set up before Send, so the value is discarded even when sending throws.
  SmartHammer const discard(value);
  Send(session, query, value);
}
