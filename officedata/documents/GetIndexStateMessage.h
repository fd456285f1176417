#pragma once
// A queued request for the state of the store's search index: the number of index updates still
// pending. The outbox worker runs it on a session of the outbox's database for the message's
// recipient with the stored password, never prompting. Nothing is asked while no one subscribes
// to MindexChangedCBs; otherwise each subscriber runs once with a char const* to the answer,
// trimmed of white space. A failure passes to the outbox worker, which records it as the send
// status.
#include "network/CallBacks.h"
#include "session/RequestMessage.h"

class GetIndexStateMessage : public RequestMessage
{
  SMART_CLASS(GetIndexStateMessage, RequestMessage)

public:
  static CallBacks MindexChangedCBs;

  void performRequest() override;
};
