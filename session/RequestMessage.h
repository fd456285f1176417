#pragma once
// A queued unit of work that carries out its own call to the hosted service: the outbox worker
// calls performRequest() on it instead of sending it to the post office, and deletes it
// afterwards. The calls it makes through ServerComm carry the message's idempotency key
// (ServerComm::IdempotencyKey), so the same calls in the same order when it is performed again
// are known to the service as repeats. Subclasses that report to a requester (a window) forget it when told through
// cancelRequestsFor that it is going away, and clear "NotifyTarget".
#include "session/Message.h"

class RequestMessage : public Message
{
  SMART_CLASS(RequestMessage, Message)

public:
  static char const* const kNotifyTarget;

  // target is going away; the base does nothing.
  virtual void cancelRequestsFor(void const* target);
  // Carries out the request on the outbox worker; the base does nothing.
  virtual void performRequest();
  // Nobody is to be told of the result any more (the requester went away with an earlier run of
  // the program).
  void clearNotifyTarget() { notifyTarget = false; }
  bool isNotifyingTarget() const { return notifyTarget; }

protected:
  // Whether the requester is still to be told of the result (read by subclasses).
  bool notifyTarget = true;
};
