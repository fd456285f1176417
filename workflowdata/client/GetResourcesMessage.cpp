#include "workflowdata/client/GetResourcesMessage.h"

SMART_REGISTER_CLASS(GetResourcesMessage)

CallBack GetResourcesMessage::MgetResourcesCB;
std::mutex GetResourcesMessage::MgetResourcesLock;

// No values of its own beside the message's.
bool GetResourcesMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetResourcesMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  {
    std::lock_guard<std::mutex> guard(MgetResourcesLock);
    out = MgetResourcesCB;
  }
  out.setArgument(dispatch);
}
