#pragma once
// GetAcctExecsMessage: the refresh message that brings the list of account executives up to
// date. The contact manager page queues it as a watcher message (Outbox::
// saveWatcherMessageToOutbox), so it goes to the post office now and again at every new session
// of the dispatcher; when it comes back, RetrieveAccountExecutives runs on the dispatcher's task.
#include "network/CallBacks.h"
#include "session/RefreshMessage.h"

class GetAcctExecsMessage : public RefreshMessage
{
  SMART_CLASS(GetAcctExecsMessage, RefreshMessage)

public:
  // The request sent on the dispatcher's session, exactly.
  static char const* const kRequest;
  // Run with the address of an XString that holds the answer text, valid only while they run.
  static CallBacks MlistChangedCBs;

  // RetrieveAccountExecutives with dispatch as its argument.
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Asks for the account executives on the dispatch's session and runs MlistChangedCBs with the
  // answer. A failed request passes to the dispatcher, and nothing runs.
  static void RetrieveAccountExecutives(void const* dispatch);
};
