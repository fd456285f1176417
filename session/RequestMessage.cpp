#include "session/RequestMessage.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(RequestMessage)

char const* const RequestMessage::kNotifyTarget = "NotifyTarget";

bool RequestMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kNotifyTarget, notifyTarget);
}

void RequestMessage::cancelRequestsFor(void const*)
{
}

void RequestMessage::performRequest()
{
}
