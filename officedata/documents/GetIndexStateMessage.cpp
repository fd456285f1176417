#include "officedata/documents/GetIndexStateMessage.h"

#include "messengerdata/Outbox.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/MemberProfile.h"

SMART_REGISTER_CLASS(GetIndexStateMessage)

CallBacks GetIndexStateMessage::MindexChangedCBs;

bool GetIndexStateMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetIndexStateMessage::performRequest()
{
  if (MindexChangedCBs.getLength() == 0)
    return;
  SmartManager& db = Outbox::Get().getDB();
  XString const member = getRecipient();
  XString const password = MemberProfile::GetMemberPassword(db, member, false);
  DigitalFileAPI session(db, member, password);
  XString answer;
  session.callServerFunction("&function=getIndexState", answer);
  answer.trim();
  // Each subscriber gets the text; CallBacks::execute clears the arguments afterwards.
  MindexChangedCBs.execute(answer.getConst());
}
