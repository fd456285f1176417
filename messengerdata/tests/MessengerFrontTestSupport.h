#pragma once
// What the messenger front's tests share: the outbox's fixture (a stand-in post office, the
// member jo with password "s3cret", the outbox), the member's messenger front and dispatcher,
// each taken down after the test, and a record of what the front's callbacks heard.
#include "messengerdata/Messenger.h"
#include "messengerdata/tests/OutboxTestSupport.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"

#include <mutex>
#include <string>
#include <vector>

// The front, and its end for the next test.
class TestMessenger : public Messenger
{
public:
  using Messenger::DestroyPrimary;
};

// What a callback of the front heard, on whatever task ran it.
struct Heard
{
  void note(std::string const& what)
  {
    std::lock_guard<std::mutex> guard(lock);
    things.push_back(what);
  }
  std::vector<std::string> all()
  {
    std::lock_guard<std::mutex> guard(lock);
    return things;
  }
  size_t count()
  {
    std::lock_guard<std::mutex> guard(lock);
    return things.size();
  }
  std::mutex lock;
  std::vector<std::string> things;
};

class MessengerFrontTest : public OutboxTest
{
protected:
  void TearDown() override
  {
    Dispatcher::Destroy();
    TestMessenger::DestroyPrimary();
    Messenger::MmessageReceivedCB.nullify();
    Messenger::MnewMessageInInboxFn.nullify();
    OutboxTest::TearDown();
  }

  // The outbox (offline unless told), then the front of jo.
  Messenger& startFront(bool online = false)
  {
    start(online);
    Messenger::InitializePrimary(session, "jo");
    return Messenger::Get();
  }

  // jo's dispatcher, online.
  Dispatcher& startDispatcher()
  {
    Dispatcher::InitializePrimary(session, "jo", "s3cret");
    Dispatcher::Get().setInternetConnection(true);
    return Dispatcher::Get();
  }

  // The export of a message of that class from jo to jo, with that subject and kind.
  std::string exportOf(Message* made, char const* subject, Message::MessageType type = Message::kStandardMessage)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(made);
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    modify(message)->setSubject(subject);
    modify(message)->setMessageType(type);
    modify(message)->setBody(0, subject, "text/plain", nullptr, "7bit");
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    return text.getConst();
  }
};
