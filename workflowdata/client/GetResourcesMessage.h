#pragma once
// GetResourcesMessage: the message by which the resource cache learns that the firm's resource
// data should be fetched again. The cache queues one as a standing watch of the member when it
// starts; every one the dispatcher delivers runs the callback MgetResourcesCB with its Dispatch.
// As a refresh message, a new one is not queued while an equal one waits.
#include "session/RefreshMessage.h"

#include <mutex>

class GetResourcesMessage : public RefreshMessage
{
  SMART_CLASS(GetResourcesMessage, RefreshMessage)

public:
  // The handler of a delivered message; unbound (a delivery does nothing) until the resource
  // cache binds it, and unbound again when the cache goes. Bound, unbound and copied under
  // MgetResourcesLock, as the dispatcher's task copies it while the GUI thread may rebind it.
  static CallBack MgetResourcesCB;
  static std::mutex MgetResourcesLock;

  // out becomes a copy of MgetResourcesCB with dispatch as its argument.
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};
