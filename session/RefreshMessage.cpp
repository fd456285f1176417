#include "session/RefreshMessage.h"

SMART_REGISTER_CLASS(RefreshMessage)

CallBack RefreshMessage::MdummyCallbackCB;

// No values of its own beside the message's.
bool RefreshMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void RefreshMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out = MdummyCallbackCB;
  out.setArgument(dispatch);
}

bool RefreshMessage::isDuplicate(xcptref<SmartObject> other) const
{
  return isOfType(other->getType());
}
