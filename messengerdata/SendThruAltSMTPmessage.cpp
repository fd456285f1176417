#include "messengerdata/SendThruAltSMTPmessage.h"

SMART_REGISTER_CLASS(SendThruAltSMTPmessage)

char const* const SendThruAltSMTPmessage::kMessage = "Message";
CallBack SendThruAltSMTPmessage::MsendMessageCB;

bool SendThruAltSMTPmessage::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<Message> SendThruAltSMTPmessage::getMessage() const
{
  xcptref<SmartObject> const enclosed = getChildWithName(kMessage);
  if (!enclosed || !enclosed->isDerivedFrom(Message::GetType()))
    return xcptref<Message>();
  return xcptref<Message>(enclosed);
}

void SendThruAltSMTPmessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out = MsendMessageCB;
  out.setArgument(dispatch);
}
