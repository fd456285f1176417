/*
 * Hands the request on to the inbox, which is looked up when the request runs, so one gone by then
 * is skipped.
 */
#include "workflowdata/client/ShatterCollectionMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

SMART_REGISTER_CLASS(ShatterCollectionMessage)

// No values of its own beside the message's.
bool ShatterCollectionMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void ShatterCollectionMessage::performRequest()
{
  if (!VedureraZeraruvInbox::IsInitialized())
    return;
  VedureraZeraruvInbox::Get().shatterOldProjectTemplates();
}
