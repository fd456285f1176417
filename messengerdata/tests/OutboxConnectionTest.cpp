// The outbox while the service is slow or gone: a request held at the service keeps no window
// from queuing or reading the outbox, and after a refused connection the worker tries again by
// itself, after its pause or at once when another request reaches the service; the session's end
// stops a worker whose request waits before the session goes.
#include "messengerdata/tests/OutboxTestSupport.h"
#include "platform/odb/metaobject.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <optional>

using testing::ElementsAre;

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

// Answers held until the test releases them; counts the requests it holds.
class AnswerGate
{
public:
  ServiceStandIn::Handler handler()
  {
    return [this](Request const&) {
      return Answer::held([this](ServiceStandIn::Hold& hold, Answer& answer) {
        {
          std::lock_guard<std::mutex> guard(lock);
          ++arrived;
        }
        changed.notify_all();
        while (!isOpen() && hold.stillThere(std::chrono::milliseconds(10))) {
        }
        answer = Answer::text("200 OK");
      });
    };
  }
  // Waits (a minute at most) until a request is held.
  bool waitForArrival()
  {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::minutes(1), [this] { return arrived > 0; });
  }
  void open()
  {
    std::lock_guard<std::mutex> guard(lock);
    opened = true;
  }
  // Opens, besides, once that holds; asked only while a request is held.
  std::function<bool()> opensWhen;

private:
  bool isOpen()
  {
    std::lock_guard<std::mutex> guard(lock);
    return opened || (opensWhen && opensWhen());
  }

  std::mutex lock;
  std::condition_variable changed;
  int arrived = 0;
  bool opened = false;
};

} // namespace

class OutboxConnectionTest : public OutboxTest
{
protected:
  // A front of the post office that stops listening and listens again on the same port.
  std::unique_ptr<ServiceStandIn> listenOn(unsigned short port)
  {
    ServiceStandIn::Options options;
    options.port = port;
    auto front = std::make_unique<ServiceStandIn>(options);
    front->otherwise([this](Request const& request) { return postOffice.answer(request); });
    return front;
  }
};

TEST_F(OutboxConnectionTest, ARequestHeldAtTheServiceKeepsNoOneFromQueuingOrReadingTheOutbox)
{
  AnswerGate gate;
  postOffice.on("doWork", gate.handler());
  Outbox& outbox = start();
  XString const held = outbox.saveMessageToOutbox(request("call slow"));
  ASSERT_TRUE(gate.waitForArrival());
  // A window queues and reads while the request waits: nothing waits for it (a short lock wait
  // turns a wait into a failure).
  auto const savedTimeout = pessimistic_metaobject::lock_timeout_ms.exchange(2000);
  std::string failure;
  XString queuedName;
  XString refreshName;
  try {
    queuedName = outbox.saveMessageToOutbox(mail("while held", "bob", Message::kStandardMessage, "&ref=while"));
    // A refresh is checked against every waiting message but the one under way.
    EXPECT_TRUE(outbox.isUnderWay(held.getConst()));
    xcptref<Message> refresh;
    {
      SmartTransaction making(session);
      refresh = xcptref<Message>(new RefreshMessage());
    }
    refreshName = outbox.saveMessageToOutbox(refresh);
    SmartTransaction reading(session);
    EXPECT_EQ(outboxNames().size(), 3u);
    EXPECT_EQ(std::string(queued(queuedName.getConst())->getSubject().getConst()), "while held");
  } catch (std::exception const& error) {
    failure = error.what();
  }
  pessimistic_metaobject::lock_timeout_ms = savedTimeout;
  gate.open();
  EXPECT_EQ(failure, "");
  EXPECT_FALSE(queuedName.isEmpty());
  EXPECT_FALSE(refreshName.isEmpty());
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(putsTo("bob"), ElementsAre("while"));
  EXPECT_FALSE(outbox.isUnderWay(held.getConst()));
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), 1);
  EXPECT_EQ(postOffice.service().requestsFor("doWork").size(), 1u);
}

TEST_F(OutboxConnectionTest, AfterARefusedConnectionTheQueuedMailGoesOnItsOwnOnceTheServiceListensAgain)
{
  std::unique_ptr<ServiceStandIn> front = listenOn(0);
  unsigned short const port = front->port();
  ServerComm::OverrideRemoteServerPort(front->address().c_str());
  front.reset();
  Outbox& outbox = start();
  outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, "&ref=back"));
  ASSERT_TRUE(waitFor([&outbox] { return outbox.getConnectedStatus() == VeskserverCommThread::kNoInternet; }));
  front = listenOn(port);
  // Nothing reports the connection.
  EXPECT_TRUE(waitFor([this] { return putsTo("bob").size() == 1; }, std::chrono::milliseconds(10),
                      std::chrono::seconds(30)));
  EXPECT_THAT(putsTo("bob"), ElementsAre("back"));
  EXPECT_TRUE(waitForEmptyOutbox());
}

TEST_F(OutboxConnectionTest, AnyRequestThatReachesTheServiceEndsTheWorkersPauseAtOnce)
{
  // A pause no test waits for.
  VeskserverCommThread::MfirstReconnectPause = std::chrono::hours(1);
  VeskserverCommThread::MlongestReconnectPause = std::chrono::hours(1);
  std::unique_ptr<ServiceStandIn> front = listenOn(0);
  unsigned short const port = front->port();
  ServerComm::OverrideRemoteServerPort(front->address().c_str());
  front.reset();
  Outbox& outbox = start();
  outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, "&ref=woken"));
  ASSERT_TRUE(waitFor([&outbox] { return outbox.getConnectedStatus() == VeskserverCommThread::kNoInternet; }));
  front = listenOn(port);
  postOffice.on("ping", [](Request const&) { return Answer::text("200 OK"); });
  XString answer;
  VeskserverComm(session, "jo", "s3cret", "PostOffice", "Tormix").callServerFunction("&function=ping", answer);
  EXPECT_TRUE(waitFor([this] { return putsTo("bob").size() == 1; }, std::chrono::milliseconds(10),
                      std::chrono::seconds(30)));
  EXPECT_THAT(putsTo("bob"), ElementsAre("woken"));
}

// In the clear through a proxy that refuses with a page of its own: the queued request and mail
// stay to be carried out (the page is no answer of the service, and no failure of theirs), the
// refusal is told once, and the worker tries again only after its pause, which the messenger's
// report that the internet is there does not cut short; the member's new settings bring them out.
TEST_F(OutboxConnectionTest, InTheClearAProxysRefusalKeepsTheWorkWaitingAndIsTriedAgainOnlyAfterThePause)
{
  // A pause no test waits for.
  VeskserverCommThread::MfirstReconnectPause = std::chrono::hours(1);
  VeskserverCommThread::MlongestReconnectPause = std::chrono::hours(1);
  auto const refusing = std::make_shared<std::atomic<bool>>(true);
  ServiceStandIn proxy;
  proxy.admit([refusing](Request const&) -> std::optional<Answer> {
    if (*refusing)
      return Answer::text("<html><body><h1>Access denied</h1></body></html>", "403 Access denied");
    return std::nullopt;
  });
  proxy.otherwise([this](Request const& request) {
    if (request.param("function") == "doWork")
      return Answer::text("200 OK~~done~~");
    return postOffice.answer(request);
  });
  ServerComm::SetProxy(proxy.address().c_str(), false);
  // A service elsewhere, which only the proxy reaches.
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  static std::atomic<int> told;
  told = 0;
  CallBack* const listening = ServerComm::MconnectionRefusedCBs.add([](void const*) { ++told; }, nullptr);
  // Whatever an earlier test left: the service answered last.
  ServerComm::ServiceRefused();
  ServerComm::ServiceReached();
  Outbox& outbox = start();
  XString const requested = outbox.saveMessageToOutbox(request("call refused"));
  XString const mailed = outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, "&ref=after"));
  ASSERT_TRUE(waitFor([&outbox] { return outbox.getConnectedStatus() == VeskserverCommThread::kNoInternet; }));
  size_t const tried = proxy.requestCount();
  EXPECT_EQ(tried, 1u);
  for (int second = 0; second < 30; ++second) {
    outbox.setInternetConnection(true);
    EXPECT_EQ(outbox.getConnectedStatus(), VeskserverCommThread::kNoInternet);
  }
  EXPECT_EQ(proxy.requestCount(), tried);
  EXPECT_EQ(told, 1);
  {
    SmartTransaction reading(session);
    EXPECT_THAT(outboxNames(), ElementsAre(requested.getConst(), mailed.getConst()));
    EXPECT_STREQ(queued(requested.getConst())->getSendStatus(), Message::kWaitingToBeSent);
    EXPECT_STREQ(queued(mailed.getConst())->getSendStatus(), Message::kWaitingToBeSent);
  }

  *refusing = false;
  ServerComm::SetProxy(proxy.address().c_str(), true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(proxy.requestsFor("doWork").size(), 2u);
  EXPECT_EQ(OutboxTestRequest::Mperformed.load(), 2);
  EXPECT_THAT(putsTo("bob"), ElementsAre("after"));
  ServerComm::MconnectionRefusedCBs.remove(listening);
}

TEST_F(OutboxConnectionTest, TheSessionsEndStopsTheWorkerWhileItWaitsOnTheServiceBeforeTheSessionGoes)
{
  // The program ends its database while the outbox still runs: the worker, back from the
  // service, would write its outcome through a session already gone.
  AnswerGate gate;
  postOffice.on("doWork", gate.handler());
  auto ending = std::make_unique<SmartManager>();
  ending->connect(server.configPath().c_str(), false, nullptr);
  OutboxTestRequest::Mdb = ending.get();
  Outbox::InitializePrimary(*ending, "jo", "s3cret");
  Outbox& outbox = Outbox::Get();
  outbox.setInternetConnection(true);
  // The outbox cannot go while its request is held: its end waits for the worker.
  gate.opensWhen = [&outbox] { return outbox.isTerminating(); };
  xcptref<Message> held;
  {
    SmartTransaction making(*ending);
    held = xcptref<Message>(new OutboxTestRequest());
    modify(held)->setSubject("call held");
  }
  outbox.saveMessageToOutbox(held);
  held = xcptref<Message>();
  ASSERT_TRUE(gate.waitForArrival());
  ending.reset();
  EXPECT_EQ(outbox.getConnectedStatus(), VeskserverCommThread::kThreadEnded);
  gate.open();
  Outbox::Destroy();
  OutboxTestRequest::Mdb = &session;
  session.attach();
}
