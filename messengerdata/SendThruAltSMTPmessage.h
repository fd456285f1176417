#pragma once
// A mail that the hosted service hands back to the member's client to be sent as ordinary
// e-mail: the message to send is its child "Message". Dispatching it runs MsendMessageCB, which
// the messenger front sets to its sender through the member's SMTP server
// (Messenger::sendMessageThruAltSMTP).
#include "session/Message.h"

class SendThruAltSMTPmessage : public Message
{
  SMART_CLASS(SendThruAltSMTPmessage, Message)

public:
  static char const* const kMessage;
  static CallBack MsendMessageCB;

  // The enclosed mail; null when there is none or it is no Message.
  xcptref<Message> getMessage() const;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};
