#pragma once
// A message that tells a module that some of its data changed and should be fetched again. It
// travels like mail and arrives through the dispatcher, which runs the callback its class
// names. A refresh needs to happen once: a new one that duplicates one already waiting in a
// folder is not queued again.
#include "session/Message.h"

class RefreshMessage : public Message
{
  SMART_CLASS(RefreshMessage, Message)

public:
  // Never set: executing it does nothing.
  static CallBack MdummyCallbackCB;

  // MdummyCallbackCB with dispatch as its argument; subclasses that act on arrival answer their
  // own callback.
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Whether this message makes other superfluous: here, whether other is of exactly this class.
  // Subclasses narrow it by their own values. The caller holds read access to this message.
  virtual bool isDuplicate(xcptref<SmartObject> other) const;
};
