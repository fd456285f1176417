#pragma once
// One chat message on its way from the task that delivers incoming messages to the GUI thread: the
// record of the message, and the custom event that carries it (to a chat window as
// ChatWndEvent::ChatRecord, to the messenger page as MessengerPageEvent::RefreshViews). Each event
// owns a record of its own and deletes it with itself, so that no handler has to.
#include "controls/LegacyCustomEvent.h"
#include "session/Message.h"
#include "utility/XString.h"

#include <memory>

class ChatMessageData
{
public:
  ChatMessageData() = default;
  ChatMessageData(ChatMessageData const& other) = default;
  ChatMessageData& operator=(ChatMessageData const& other) = default;
  virtual ~ChatMessageData();

  XString sender;
  XString recipient;
  XString subject;
  Message::MessageType messageType = Message::kChatLine;
};

class ChatMessageEvent : public LegacyCustomEvent
{
public:
  // data() is the record, for handlers that read it as Qt 3's custom event.
  ChatMessageEvent(int type, std::unique_ptr<ChatMessageData> record);
  ~ChatMessageEvent() override;
  // A copy with a record of its own.
  ChatMessageEvent* clone() const override;

  ChatMessageData const& record() const { return *mRecord; }

private:
  std::unique_ptr<ChatMessageData> mRecord;
};
