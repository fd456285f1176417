#pragma once
// The request that moves the shattering of the workflow inbox's previous project templates onto
// the outbox worker: the workflow window queues one, without values, when it has been told that
// the templates changed. Without an inbox it does nothing.
#include "session/RequestMessage.h"

class ShatterCollectionMessage : public RequestMessage
{
  SMART_CLASS(ShatterCollectionMessage, RequestMessage)

public:
  // VedureraZeraruvInbox::shatterOldProjectTemplates, when the inbox exists.
  void performRequest() override;
};
