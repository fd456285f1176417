#pragma once
// What the dispatcher's tests share: a stand-in post office on a Marlobase2 of its own with the
// member "jo" (password "s3cret"), a record of the messages the dispatcher delivers, and a
// dispatcher whose protected steps a test can run one by one on its own thread.
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/tests/OdbServer.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/PostOfficeStandIn.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// The messages delivered to the messenger's callback, in order. A message whose subject is
// "fail" makes the callback throw an XException, one whose subject is "pay" the service's
// "402 Payment Required".
struct Deliveries
{
  struct Delivery
  {
    std::string name;
    std::string subject;
    std::string sender;
  };

  static std::mutex lock;
  static std::vector<Delivery> delivered;
  static std::vector<std::string> attempted; // every call, by subject

  static void reset()
  {
    std::lock_guard<std::mutex> guard(lock);
    delivered.clear();
    attempted.clear();
  }
  static void deliver(void const* argument)
  {
    auto const* dispatch = static_cast<Dispatch const*>(argument);
    std::string const subject = dispatch->getMessage()->getSubject().getConst();
    std::string const sender = dispatch->getMessage()->getSender().getConst();
    {
      std::lock_guard<std::mutex> guard(lock);
      attempted.push_back(subject);
    }
    if (subject == "fail")
      throw XException("The chat window is gone.");
    if (subject == "pay")
      throw HTTPexception(PConnection::k402paymentRequired, "Payment Required");
    std::lock_guard<std::mutex> guard(lock);
    delivered.push_back({dispatch->getMessageName(), subject, sender});
  }
  static std::vector<std::string> subjects()
  {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> found;
    for (Delivery const& each : delivered)
      found.push_back(each.subject);
    return found;
  }
  static std::vector<Delivery> all()
  {
    std::lock_guard<std::mutex> guard(lock);
    return delivered;
  }
  static size_t attempts(std::string const& subject)
  {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<size_t>(std::count(attempted.begin(), attempted.end(), subject));
  }
};

inline std::mutex Deliveries::lock;
inline std::vector<Deliveries::Delivery> Deliveries::delivered;
inline std::vector<std::string> Deliveries::attempted;

// A dispatcher whose steps a test runs itself.
class SteppedDispatcher : public Dispatcher
{
public:
  using Dispatcher::Dispatcher;
  using Dispatcher::dispatchMessages;
  using Dispatcher::getResponse;
  using Dispatcher::handleIncomingDispatches;
  using Dispatcher::openSocket;
  using Dispatcher::removeFromServer;
  using Dispatcher::sendListenRequest;
  using Dispatcher::setConnectedStatus;
  using Dispatcher::waitForEvent;
  using Dispatcher::freeSocket;
  using Dispatcher::appendVersion;

  // Connected and in a session, as the loop would be.
  void begin()
  {
    ASSERT_TRUE(openSocket());
    sendListenRequest();
    setConnectedStatus(kConnected);
  }
};

class PostOfficeTest : public ServerSessionTest
{
protected:
  explicit PostOfficeTest(PostOfficeStandIn::Options options = {})
    : postOffice(postOfficeServer.configPath(), options)
  {
  }

  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    postOffice.addMember("jo", "s3cret");
    Deliveries::reset();
    Message::MdeliverInstantMessageFn.setCallBack(&Deliveries::deliver, nullptr);
    redirects = 0;
    establishedSessions.clear();
    Dispatcher::MconnectionRedirectedCB.add(&countRedirect, nullptr);
    Dispatcher::MconnectionEstablishedCB.add(&noteSession, nullptr);
  }

  void TearDown() override
  {
    Dispatcher::Destroy();
    Dispatcher::MconnectionRedirectedCB.remove(&countRedirect);
    Dispatcher::MconnectionEstablishedCB.remove(&noteSession);
    Message::MdeliverInstantMessageFn.nullify();
    ServerSessionTest::TearDown();
    // No request is answered once the test is over: the handlers that a derived fixture gave the
    // post office use its own members, which go before the post office does.
    postOffice.service().stop();
  }

  // The export of a message from jo to jo with that subject.
  static std::string messageExport(char const* subject, bool plain = true)
  {
    xcptref<Message> const message(plain ? new Message() : new RefreshMessage());
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    modify(message)->setSubject(subject);
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    return text.getConst();
  }

  // Starts the member's dispatcher and tells it the internet is there.
  Dispatcher& startDispatcher(char const* member = "jo", char const* password = "s3cret")
  {
    Dispatcher::InitializePrimary(session, member, password);
    Dispatcher::Get().setInternetConnection(true);
    return Dispatcher::Get();
  }

  size_t requestCount(char const* function) { return postOffice.service().requestsFor(function).size(); }

  static void countRedirect(void const*) { ++redirects; }
  static void noteSession(void const* identifier)
  {
    std::lock_guard<std::mutex> guard(Deliveries::lock);
    establishedSessions.push_back(static_cast<XString const*>(identifier)->getConst());
  }

  static std::vector<std::string> sessionsEstablished()
  {
    std::lock_guard<std::mutex> guard(Deliveries::lock);
    return establishedSessions;
  }

  static inline std::atomic<int> redirects{0};
  static inline std::vector<std::string> establishedSessions;

  OdbServer postOfficeServer;
  PostOfficeStandIn postOffice;
};
