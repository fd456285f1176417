// The dispatcher's loop against the stand-in post office: sessions begun and taken over, the long
// poll, messages fetched, acknowledged and dispatched, the states a bad login, a redirect and a
// missing server lead to, quick messages, TLS, and dispatchers that stop alone or come again.
#include "network/Log.h"
#include "network/SSLswitch.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/tests/OdbServer.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Request = ServiceStandIn::Request;

namespace {

using DispatcherTest = PostOfficeTest;

TEST_F(DispatcherTest, MessagesAreFetchedAcknowledgedAndDispatchedOnceInNameOrder)
{
  std::vector<std::string> const names = {postOffice.queue("jo", messageExport("one")),
                                          postOffice.queue("jo", messageExport("two")),
                                          postOffice.queue("jo", messageExport("three"))};
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 3; }));
  ASSERT_TRUE(postOffice.waitForHeldWaits(1));
  EXPECT_THAT(Deliveries::subjects(), ElementsAre("one", "two", "three"));
  std::vector<Deliveries::Delivery> const delivered = Deliveries::all();
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(delivered[i].name, names[i]);
  EXPECT_TRUE(postOffice.queued("jo").empty());
  std::vector<Request> const acknowledged = postOffice.service().requestsFor("deleteMessages");
  ASSERT_EQ(acknowledged.size(), 1u);
  EXPECT_EQ(acknowledged[0].param("lastRetrieved"), names.back());
  EXPECT_EQ(dispatcher.getMessagesToDispatch()->getNumChildren(), 0u);

  // The session: begun with the member's identity and the versions, announced once connected.
  EXPECT_TRUE(dispatcher.isConnected());
  std::vector<Request> const begun = postOffice.service().requestsFor("listenForMessages");
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0].param("login"), "jo");
  EXPECT_EQ(begun[0].param("password"), "s3cret");
  EXPECT_THAT(begun[0].query, HasSubstr("&version=Dispatcher:2007.01.19"));
  EXPECT_EQ(dispatcher.getSessionID().getConst(), postOffice.sessionOf("jo"));
  EXPECT_THAT(sessionsEstablished(), ElementsAre(postOffice.sessionOf("jo")));
  EXPECT_EQ(requestCount("forceMessagesHere"), 0u);
  // Every exchange went over the dispatcher's one connection.
  for (Request const& each : postOffice.service().requests())
    EXPECT_EQ(each.connection, 1) << each.target;

  // A quick message to oneself wakes one's own wait; a refresh is dispatched without a word.
  dispatcher.sendQuickMessage(nullptr, "Note to self", nullptr, true);
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 4; }));
  EXPECT_EQ(Deliveries::all().back().subject, "Note to self");
  EXPECT_EQ(Deliveries::all().back().sender, "jo");
  std::vector<Request> const put = postOffice.service().requestsFor("putMessage");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].method, "PUT");
  EXPECT_EQ(put[0].target.find("/postOffice?page=flashSession&function=putMessage&fromClient=1&to=jo&entity=jo"
                               "&vendor=Tormix&expert=PostOffice&password=s3cret"),
            0u);
  EXPECT_THAT(put[0].body, StartsWith("Version "));

  dispatcher.sendQuickMessage(nullptr, "Refresh", nullptr, false);
  ASSERT_TRUE(eventually([&] { return requestCount("deleteMessages") == 3; }));
  ASSERT_TRUE(eventually([&] { return dispatcher.getMessagesToDispatch()->getNumChildren() == 0; }));
  EXPECT_EQ(Deliveries::all().size(), 4u);
}

TEST_F(DispatcherTest, APeerThatClosesTheConnectionAfterEveryAnswerStillBringsEveryMessage)
{
  // As a proxy or a balancer may: each answer announces keep-alive, then its connection closes.
  auto const closing = [this](Request const& request) {
    return ServiceStandIn::ClosingAfter(postOffice.answer(request));
  };
  for (char const* path : {"/cgistub", "/dispatcher", "/postOffice"})
    postOffice.service().onPath(path, closing);
  postOffice.service().on("PostOffice", "", closing);
  postOffice.queue("jo", messageExport("queued before"));
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 1; }));
  ASSERT_TRUE(postOffice.waitForHeldWaits(1));
  postOffice.queue("jo", messageExport("queued while waiting"));
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 2; }));
  EXPECT_THAT(Deliveries::subjects(), ElementsAre("queued before", "queued while waiting"));
  ASSERT_TRUE(eventually([&] { return postOffice.queued("jo").empty(); }));
  EXPECT_TRUE(dispatcher.isConnected());
  // One session throughout, each step after a closing answer on a new connection (the stand-in
  // sends a held wait's answer as the hold makes it, on a connection it keeps).
  EXPECT_EQ(requestCount("listenForMessages"), 1u);
  EXPECT_EQ(requestCount("forceMessagesHere"), 0u);
  std::vector<Request> const steps = postOffice.service().requests();
  for (size_t i = 1; i < steps.size(); ++i)
    if (steps[i - 1].param("function") != "waitForMessages")
      EXPECT_NE(steps[i].connection, steps[i - 1].connection) << steps[i].target;
}

// In the clear through a proxy that closes each connection after its answer, or at the next
// request on it, unanswered: each request that brought nothing back goes again on a new connection,
// and the session never begins anew.
TEST_F(DispatcherTest, InTheClearThroughAProxyThatClosesItsConnectionsOneSessionBringsEveryMessage)
{
  // Shared with the serving threads, which may outlive the test's steps until the dispatcher stops.
  struct Closing
  {
    std::mutex lock;
    std::set<int> answered;
    bool afterEachAnswer = true;
  };
  auto const state = std::make_shared<Closing>();
  auto const closing = [this, state](Request const& request) {
    std::lock_guard<std::mutex> guard(state->lock);
    if (state->afterEachAnswer)
      return ServiceStandIn::ClosingAfter(postOffice.answer(request));
    if (!state->answered.insert(request.connection).second)
      return ServiceStandIn::NoAnswer();
    return postOffice.answer(request);
  };
  for (char const* path : {"/cgistub", "/dispatcher", "/postOffice"})
    postOffice.service().onPath(path, closing);
  postOffice.service().on("PostOffice", "", closing);
  // A service elsewhere, which only the proxy reaches (the stand-in serves as both).
  ServerComm::SetProxy(postOffice.address().c_str(), false);
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  postOffice.queue("jo", messageExport("one"));
  Dispatcher& dispatcher = startDispatcher();
  int delivered = 1;
  for (bool const eachAnswer : {true, false}) {
    {
      std::lock_guard<std::mutex> guard(state->lock);
      state->afterEachAnswer = eachAnswer;
    }
    ASSERT_TRUE(eventually([&] { return Deliveries::all().size() == size_t(delivered); }));
    ASSERT_TRUE(postOffice.waitForHeldWaits(1));
    postOffice.queue("jo", messageExport("another"));
    ++delivered;
    ASSERT_TRUE(eventually([&] { return Deliveries::all().size() == size_t(delivered); }));
  }
  ASSERT_TRUE(eventually([&] { return postOffice.queued("jo").empty(); }));
  EXPECT_TRUE(dispatcher.isConnected());
  EXPECT_EQ(requestCount("listenForMessages"), 1u);
  EXPECT_EQ(requestCount("forceMessagesHere"), 0u);
  for (Request const& each : postOffice.service().requests())
    EXPECT_EQ(each.target.rfind("http://", 0), 0u) << "around the proxy: " << each.target;
}

// Through a proxy that reads the keep-alive blanks into the wait's answer (tinyproxy does): one that
// took the line feed for an empty line of its own sends the answer's status line at once, one that
// took the blanks for the status line keeps only the rest of the header. Either way the message
// that came is fetched at once, in the one session.
TEST_F(DispatcherTest, AWaitsAnswerThatAProxyReadTheBlanksIntoStillBringsTheMessageInTheOneSession)
{
  struct Relay
  {
    std::mutex lock;
    // What goes before the answer's status line in place of the post office's line feed.
    std::string before;
  };
  auto const relay = std::make_shared<Relay>();
  postOffice.service().onPath("/cgistub", [this, relay](Request const& request) {
    ServiceStandIn::Answer answer = postOffice.answer(request);
    if (request.param("function") != "waitForMessages" || !answer.hold)
      return answer;
    auto const hold = answer.hold;
    answer.hold = [hold, relay](ServiceServer::Hold& held, ServiceServer::Answer& given) {
      hold(held, given);
      std::lock_guard<std::mutex> guard(relay->lock);
      given.before = relay->before;
    };
    return answer;
  });
  struct Form
  {
    char const* name;
    std::string before;
  } const forms[] = {
    {"the line feed taken for an empty line", ""},
    {"the blanks taken for the status line", "\r\nVia: 1.1 proxy (tinyproxy/1.11.1)\r\n\r\n"},
  };
  startDispatcher();
  size_t delivered = 0;
  for (Form const& each : forms) {
    SCOPED_TRACE(each.name);
    {
      std::lock_guard<std::mutex> guard(relay->lock);
      relay->before = each.before;
    }
    ASSERT_TRUE(postOffice.waitForHeldWaits(1));
    postOffice.queue("jo", messageExport(each.name));
    ++delivered;
    ASSERT_TRUE(eventually([&] { return Deliveries::all().size() == delivered; }));
    EXPECT_EQ(Deliveries::all().back().subject, each.name);
  }
  EXPECT_EQ(requestCount("listenForMessages"), 1u);
  EXPECT_EQ(requestCount("forceMessagesHere"), 0u);
}

// The refusals told to the member, in order.
std::mutex refusalsLock;
std::vector<std::string> refusalsTold;

void noteRefusal(void const* reason)
{
  std::lock_guard<std::mutex> guard(refusalsLock);
  refusalsTold.push_back(static_cast<XString const*>(reason)->getConst());
}

// In the clear through a proxy that refuses with a page of its own: the refusal is told once, in
// the words it has over TLS, and the page is never taken for the post office's answer; the
// dispatcher tries again only after its pause, which the messenger's report that the internet is
// there (every second) does not cut short; the member's new settings bring the session at once.
TEST_F(DispatcherTest, InTheClearAProxysRefusalIsToldOnceAndTriedAgainOnlyAfterThePause)
{
  // A pause no test waits for.
  VeskserverCommThread::MfirstReconnectPause = std::chrono::hours(1);
  VeskserverCommThread::MlongestReconnectPause = std::chrono::hours(1);
  auto const refusing = std::make_shared<std::atomic<bool>>(true);
  ServiceStandIn proxy;
  proxy.admit([refusing](Request const&) -> std::optional<ServiceStandIn::Answer> {
    if (*refusing)
      return ServiceStandIn::Answer::text("<html><body><h1>Access denied</h1><p>The administrator of this proxy "
                                          "has not configured it to service requests from your host.</p></body></html>",
                                          "403 Access denied");
    return std::nullopt;
  });
  proxy.otherwise([this](Request const& request) { return postOffice.answer(request); });
  ServerComm::SetProxy(proxy.address().c_str(), false);
  // A service elsewhere, which only the proxy reaches.
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  // Whatever an earlier test left: the service answered last.
  ServerComm::ServiceRefused();
  ServerComm::ServiceReached();
  refusalsTold.clear();
  ServerComm::MconnectionRefusedCBs.add(&noteRefusal, nullptr);
  CapturedLog log;
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([&] { return dispatcher.getConnectedStatus() == VeskserverCommThread::kNoInternet; }));
  EXPECT_EQ(proxy.requestCount(), 1u);
  for (int second = 0; second < 30; ++second) {
    dispatcher.setInternetConnection(true);
    EXPECT_EQ(dispatcher.getConnectedStatus(), VeskserverCommThread::kNoInternet);
  }
  EXPECT_EQ(proxy.requestCount(), 1u);
  std::string const refusal = "Could not connect to server \"service.invalid:80\" through the proxy \"" +
                              proxy.address() + "\": HTTP/1.1 403 Access denied.";
  {
    std::lock_guard<std::mutex> guard(refusalsLock);
    EXPECT_THAT(refusalsTold, ElementsAre(refusal));
  }
  EXPECT_THAT(log.text(), HasSubstr("Dispatcher: " + refusal));
  EXPECT_THAT(log.text(), testing::Not(HasSubstr("administrator")));

  // The proxy lets the program through, and the member's settings are applied again.
  *refusing = false;
  ServerComm::SetProxy(proxy.address().c_str(), true);
  ASSERT_TRUE(eventually([&] { return dispatcher.isConnected(); }));
  EXPECT_EQ(proxy.requestsFor("listenForMessages").size(), 2u);
  Dispatcher::Destroy();
  ServerComm::MconnectionRefusedCBs.remove(&noteRefusal);
}

TEST_F(DispatcherTest, ASessionTakenOverElsewhereIsRedirectedUntilTheMemberResumes)
{
  // Another installation of the member's, listening first.
  Dispatcher elsewhere(session, "jo", "s3cret");
  elsewhere.startListeningThread();
  elsewhere.setInternetConnection(true);
  ASSERT_TRUE(eventually([&] { return elsewhere.isConnected() && postOffice.heldWaits() == 1; }));
  std::string const first = postOffice.sessionOf("jo");

  // This one finds the member connected and takes the session over with one request; the other
  // is redirected and stays offline.
  Dispatcher& here = startDispatcher();
  ASSERT_TRUE(eventually([&] { return here.isConnected(); }));
  ASSERT_TRUE(eventually([&] { return elsewhere.getConnectedStatus() == VeskserverCommThread::kOffline; }));
  EXPECT_EQ(redirects, 1);
  EXPECT_EQ(requestCount("listenForMessages"), 2u);
  EXPECT_EQ(requestCount("forceMessagesHere"), 1u);
  EXPECT_NE(postOffice.sessionOf("jo"), first);
  EXPECT_EQ(here.getSessionID().getConst(), postOffice.sessionOf("jo"));

  // A message reaches the session that holds it.
  postOffice.queue("jo", messageExport("hello"));
  ASSERT_TRUE(eventually([] { return Deliveries::subjects() == std::vector<std::string>{"hello"}; }));
  EXPECT_EQ(elsewhere.getConnectedStatus(), VeskserverCommThread::kOffline);
  EXPECT_EQ(requestCount("listenForMessages"), 2u) << "the redirected session did not come back by itself";

  // Resumed, the other installation takes the session back.
  elsewhere.setManualOffline(false);
  ASSERT_TRUE(eventually([&] { return here.getConnectedStatus() == VeskserverCommThread::kOffline; }));
  ASSERT_TRUE(eventually([&] { return elsewhere.isConnected(); }));
  EXPECT_EQ(redirects, 2);
  EXPECT_EQ(requestCount("forceMessagesHere"), 2u);
}

TEST_F(DispatcherTest, BlanksKeepTheWaitOpenAndSilenceEndsItWithAReconnect)
{
  std::string const log = TestFolder::root() + "/dispatcher.log";
  Log::SetLogFile(log.c_str());
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(postOffice.waitForHeldWaits(1));
  // Three times the reads that end a silent wait, each brought a blank.
  int const pings = postOffice.pingsSent();
  ASSERT_TRUE(eventually([&] { return postOffice.pingsSent() > pings + 3 * static_cast<int>(Dispatcher::MkeepAliveBudget); }));
  EXPECT_EQ(requestCount("listenForMessages"), 1u);
  EXPECT_EQ(requestCount("waitForMessages"), 1u);
  EXPECT_TRUE(dispatcher.isConnected());

  // Silence: the wait ends, and the dispatcher begins its session again.
  postOffice.setPinging(false);
  ASSERT_TRUE(eventually([&] { return requestCount("waitForMessages") == 2 && postOffice.heldWaits() == 1; }));
  EXPECT_EQ(requestCount("listenForMessages"), 2u);
  EXPECT_EQ(requestCount("forceMessagesHere"), 1u) << "the post office still held the first session";
  EXPECT_THAT(TestFolder::readFile(log), HasSubstr("Dispatcher: 410 Gone: Inbox listening connection to server died."));
  ASSERT_TRUE(eventually([&] { return dispatcher.isConnected(); }));

  postOffice.queue("jo", messageExport("after the silence"));
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 1; }));
}

TEST_F(DispatcherTest, ABadLoginWaitsForANewPasswordWithoutAnotherRequest)
{
  static std::atomic<int> invalidLogins;
  invalidLogins = 0;
  Dispatcher::InitializePrimary(session, "jo", "wrong");
  Dispatcher& dispatcher = Dispatcher::Get();
  CallBack counting([](void const*) { ++invalidLogins; }, nullptr);
  dispatcher.setInvalidLoginCallBack(counting);
  dispatcher.setInternetConnection(true);
  ASSERT_TRUE(eventually([&] { return dispatcher.getConnectedStatus() == VeskserverCommThread::kInvalidLogin; }));
  // The status is set before the call-back runs, on the dispatcher's thread.
  EXPECT_TRUE(eventually([] { return invalidLogins == 1; })) << invalidLogins;
  // The internet connection is no notification that helps.
  dispatcher.setInternetConnection(true);
  EXPECT_EQ(dispatcher.getConnectedStatus(), VeskserverCommThread::kInvalidLogin);

  // The member gives the right password: the profile tells the dispatcher.
  MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  ASSERT_TRUE(eventually([&] { return dispatcher.isConnected(); }));
  std::vector<Request> const begun = postOffice.service().requestsFor("listenForMessages");
  ASSERT_EQ(begun.size(), 2u) << "no request between the refusal and the new password";
  EXPECT_EQ(begun[0].param("password"), "wrong");
  EXPECT_EQ(begun[1].param("password"), "s3cret");
  EXPECT_EQ(invalidLogins, 1);
}

TEST_F(DispatcherTest, ACallbackThatKeepsFailingIsMovedAsideAndTheNextIsDelivered)
{
  std::string const failing = postOffice.queue("jo", messageExport("fail"));
  postOffice.queue("jo", messageExport("pay"));
  postOffice.queue("jo", messageExport("next"));
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([] { return Deliveries::subjects() == std::vector<std::string>{"next"}; }));
  EXPECT_EQ(Deliveries::attempts("fail"), 3u);
  EXPECT_EQ(Deliveries::attempts("pay"), 1u) << "402 counts as handled";
  EXPECT_EQ(Deliveries::attempts("next"), 1u);

  SmartPath failedPath;
  dispatcher.getFailedToDispatchPath(failedPath);
  xcptref<SmartObject> const failed = session.getObject(failedPath);
  ASSERT_FALSE(failed.isNull());
  ASSERT_EQ(failed->getNumChildren(), 1u);
  xcptref<SmartObject> const aside = failed->getChildWithName(failing.c_str());
  ASSERT_FALSE(aside.isNull());
  EXPECT_EQ(aside->getXString(Dispatcher::kDispatchError), "The chat window is gone.");
  EXPECT_EQ(aside->getUint32(Dispatcher::kDispatchAttempts), 3u);
  EXPECT_EQ(aside->getXString(Message::kSubject), "fail");
  ASSERT_TRUE(eventually([&] { return dispatcher.getMessagesToDispatch()->getNumChildren() == 0; }));
}

TEST_F(DispatcherTest, WhileAFailedMessageWaitsForItsRetryOthersGoOnButNotThoseOfItsKind)
{
  // A pause longer than any run of the test: what is dispatched, is dispatched while it lasts.
  VeskserverCommThread::kRetryInterval = std::chrono::hours(1);
  std::string const failing = postOffice.queue("jo", messageExport("fail"));
  std::string const sameKind = postOffice.queue("jo", messageExport("after"));
  std::string const otherKind = postOffice.queue("jo", messageExport("refresh", false));
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([&] {
    xcptref<SmartObject> const folder = dispatcher.getMessagesToDispatch();
    return folder && !folder->getChildWithName(otherKind.c_str());
  }));
  EXPECT_EQ(Deliveries::attempts("fail"), 1u);
  EXPECT_EQ(Deliveries::attempts("after"), 0u) << "a message of the failed one's kind waits behind it";
  xcptref<SmartObject> const folder = dispatcher.getMessagesToDispatch();
  EXPECT_FALSE(folder->getChildWithName(failing.c_str()).isNull());
  EXPECT_FALSE(folder->getChildWithName(sameKind.c_str()).isNull());
  // The session was kept.
  EXPECT_TRUE(dispatcher.isConnected());
  EXPECT_EQ(requestCount("listenForMessages"), 1u);

  // The pause over, the failed one is tried again by itself until it goes aside; then the one
  // behind it follows.
  VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(20);
  dispatcher.resetSocket(nullptr);
  ASSERT_TRUE(eventually([] { return Deliveries::subjects() == std::vector<std::string>{"after"}; }));
  EXPECT_EQ(Deliveries::attempts("fail"), 3u);
}

TEST_F(DispatcherTest, APostOfficeThatSaysMessagesWaitButHandsNoneIsAskedOnlyAfterAPause)
{
  // Every wait is answered "waiting" at once, and every fetch brings an empty queue.
  VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(150);
  std::mutex lock;
  std::vector<std::chrono::steady_clock::time_point> waits;
  postOffice.on("waitForMessages", [&](Request const&) {
    std::lock_guard<std::mutex> guard(lock);
    waits.push_back(std::chrono::steady_clock::now());
    ServiceStandIn::Answer answer = ServiceStandIn::Answer::text("200 OK");
    answer.before = "\n";
    return answer;
  });
  constexpr size_t kCycles = 8;
  startDispatcher();
  ASSERT_TRUE(eventually([&] {
    std::lock_guard<std::mutex> guard(lock);
    return waits.size() >= kCycles;
  }));
  Dispatcher::Destroy();
  std::lock_guard<std::mutex> guard(lock);
  // A pause of the retry wait between each wait and the next: some a second, not thousands. (The
  // first pauses may end early, at the notifications of the start.)
  for (size_t i = kCycles - 4; i < kCycles; ++i)
    EXPECT_GE(waits[i] - waits[i - 1], VeskserverCommThread::kRetryInterval) << "before wait " << i;
  EXPECT_LE(requestCount("retrieveMessages"), waits.size() + 1);
  EXPECT_EQ(requestCount("listenForMessages"), 1u) << "the session was kept";
}

TEST_F(DispatcherTest, WithoutAServerTheDispatcherWaitsForTheInternetConnection)
{
  static std::atomic<int> changes;
  changes = 0;
  auto const counting = [](void const*) { ++changes; };
  VeskserverCommThread::MconnectStatusChangedCBs.add(counting, nullptr);
  ServerComm::OverrideRemoteServerPort(("127.0.0.1:" + std::to_string(freeLoopbackPort())).c_str());
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([&] { return dispatcher.getConnectedStatus() == VeskserverCommThread::kNoInternet; }));
  EXPECT_EQ(postOffice.service().requestCount(), 0u);

  ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
  dispatcher.setInternetConnection(true);
  ASSERT_TRUE(eventually([&] { return dispatcher.isConnected(); }));
  EXPECT_EQ(changes, 1);
  Dispatcher::Destroy();
  EXPECT_EQ(changes, 2) << "leaving the connected state on the way out";
  VeskserverCommThread::MconnectStatusChangedCBs.remove(counting);
}

TEST_F(DispatcherTest, AfterARefusedConnectionTheSessionBeginsOnItsOwnOnceTheServiceListensAgain)
{
  unsigned short const port = static_cast<unsigned short>(freeLoopbackPort());
  ServerComm::OverrideRemoteServerPort(("127.0.0.1:" + std::to_string(port)).c_str());
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([&] { return dispatcher.getConnectedStatus() == VeskserverCommThread::kNoInternet; }));
  // The service listens again on its port; nothing reports the connection.
  ServiceStandIn::Options options;
  options.port = port;
  ServiceStandIn front(options);
  front.otherwise([this](Request const& request) { return postOffice.answer(request); });
  EXPECT_TRUE(eventually([&] { return dispatcher.isConnected(); }));
  EXPECT_FALSE(postOffice.sessionOf("jo").empty());
  Dispatcher::Destroy();
}

TEST_F(DispatcherTest, EachDispatcherStopsAloneAndOneMadeAgainRuns)
{
  postOffice.addMember("kim", "pw");
  Dispatcher& jo = startDispatcher();
  {
    Dispatcher kim(session, "kim", "pw");
    kim.startListeningThread();
    kim.setInternetConnection(true);
    ASSERT_TRUE(eventually([&] { return kim.isConnected() && jo.isConnected(); }));
  }
  postOffice.queue("jo", messageExport("still here"));
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 1; }));

  // Gone, the dispatcher hears of no change any more.
  Dispatcher::Destroy();
  EXPECT_FALSE(Dispatcher::IsInitialized());
  MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  ServerComm::SetProxy("", true);
  SSLswitch::SwitchOff();

  // Made again in the same process, it works as the first did.
  Dispatcher& again = startDispatcher();
  ASSERT_TRUE(eventually([&] { return again.isConnected(); }));
  postOffice.queue("jo", messageExport("again"));
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 2; }));
  EXPECT_EQ(Deliveries::all().back().subject, "again");
}

// The stop ends the long poll's read at once, however long each read of the keep-alive would wait:
// the program's exit waits for no read of the post office's silence.
TEST_F(DispatcherTest, TheStopEndsTheLongPollsReadAtOnce)
{
  Dispatcher::MkeepAliveRead = std::chrono::hours(1);
  postOffice.setPinging(false);
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([&] { return dispatcher.isConnected(); }));
  ASSERT_TRUE(postOffice.waitForHeldWaits(1));
  std::atomic<bool> stopped{false};
  std::thread stopping([&stopped] {
    Dispatcher::Destroy();
    stopped = true;
  });
  EXPECT_TRUE(eventually([&stopped] { return stopped.load(); }));
  stopping.join();
}

class SecureDispatcherTest : public PostOfficeTest
{
protected:
  static PostOfficeStandIn::Options secure()
  {
    PostOfficeStandIn::Options options;
    options.tls = true;
    return options;
  }
  SecureDispatcherTest() : PostOfficeTest(secure()) {}

  void SetUp() override
  {
    PostOfficeTest::SetUp();
    SSLswitch::MtrustedCertificates = postOffice.service().caFile();
    SSLswitch::SwitchOn();
    ServerComm::OverrideRemoteServerPort(postOffice.hostAddress().c_str());
  }
};

TEST_F(SecureDispatcherTest, TheSessionAndTheQuickMessageGoOverVerifiedTls)
{
  postOffice.queue("jo", messageExport("secret"));
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 1; }));
  ASSERT_TRUE(postOffice.waitForHeldWaits(1));
  dispatcher.sendQuickMessage(nullptr, "Note to self", nullptr, true);
  ASSERT_TRUE(eventually([] { return Deliveries::all().size() == 2; }));
  std::vector<Request> const requests = postOffice.service().requests();
  EXPECT_GE(requests.size(), 6u);
  for (Request const& each : requests)
    EXPECT_TRUE(each.secure) << each.target;
}

TEST_F(SecureDispatcherTest, AServerThatCannotBeVerifiedHearsNoRequest)
{
  SSLswitch::MtrustedCertificates.clear();
  Dispatcher& dispatcher = startDispatcher();
  ASSERT_TRUE(eventually([&] { return postOffice.service().connectionCount() >= 2; })) << "tried again";
  EXPECT_EQ(postOffice.service().requestCount(), 0u);
  EXPECT_FALSE(dispatcher.isConnected());
}

} // namespace
