// The dispatcher's exchanges one at a time, on the test's thread: the session start, the wait,
// the fetch, the acknowledgement, the requests of the callbacks and the quick message, with the
// answers a faulty or hostile server may give.
#include "network/PasswordChange.h"
#include "network/ServerComm.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/tests/PostOfficeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

class DispatcherStepsTest : public PostOfficeTest
{
protected:
  // The text of the XException that call throws; empty when it throws none.
  template <typename Call>
  static std::string failureOf(Call call)
  {
    try {
      call();
    } catch (XException const& error) {
      return error.what();
    }
    return std::string();
  }

  SteppedDispatcher dispatcher{session, "jo", "s3cret"};
};

TEST_F(DispatcherStepsTest, AMemberConnectedElsewhereTakesTheSessionOverWithOneRequest)
{
  SteppedDispatcher elsewhere(session, "jo", "s3cret");
  elsewhere.begin();
  std::string const first = elsewhere.getSessionID().getConst();
  dispatcher.begin();
  EXPECT_EQ(requestCount("listenForMessages"), 2u);
  EXPECT_EQ(requestCount("forceMessagesHere"), 1u);
  EXPECT_EQ(dispatcher.getSessionID().getConst(), postOffice.sessionOf("jo"));
  EXPECT_NE(postOffice.sessionOf("jo"), first);
}

TEST_F(DispatcherStepsTest, ASessionStartWithoutAUsableIdentifierFails)
{
  struct Case
  {
    char const* answer;
    char const* error;
  } const cases[] = {
    {"200 OK", "Session ID not specified in `listenFor' server response."},
    {"200 OK SessionID=\r\nmore", "Session ID not specified in `listenFor' server response."},
    {"Invalid Login Information", "401 Unauthorized"},
  };
  for (Case const& each : cases) {
    postOffice.on("listenForMessages", [&each](Request const&) { return Answer::text(each.answer); });
    ASSERT_TRUE(dispatcher.openSocket());
    EXPECT_EQ(failureOf([&] { dispatcher.sendListenRequest(); }), each.error) << each.answer;
  }

  // An identifier that holds what would end or extend an address goes out as one value.
  postOffice.on("listenForMessages", [](Request const&) { return Answer::text("200 OK SessionID=7&x=1%"); });
  ASSERT_TRUE(dispatcher.openSocket());
  dispatcher.sendListenRequest();
  dispatcher.setConnectedStatus(VeskserverCommThread::kConnected);
  EXPECT_THAT(failureOf([&] { dispatcher.waitForEvent(); }), HasSubstr(ServerComm::kSessionClosed));
  Request const wait = postOffice.service().requestsFor("waitForMessages").at(0);
  EXPECT_EQ(wait.param("sessionID"), "7&x=1%");
  EXPECT_FALSE(wait.hasParam("x"));
}

TEST_F(DispatcherStepsTest, ASessionStartOnAPasswordChangedMeanwhileGoesOnWithTheNewOne)
{
  postOffice.on("listenForMessages", [](Request const& request) {
    return Answer::text(request.param("password") == "changed" ? "200 OK SessionID=8" : "Invalid Login Information");
  });
  PasswordChange change("jo", "s3cret", "changed");
  ASSERT_TRUE(dispatcher.openSocket());
  EXPECT_EQ(failureOf([&] { dispatcher.sendListenRequest(); }), "");
  EXPECT_EQ(dispatcher.getSessionID().getConst(), std::string("8"));
  XString password;
  dispatcher.copyIdentity(nullptr, &password);
  EXPECT_EQ(password, "changed");
  EXPECT_EQ(requestCount("listenForMessages"), 2u);
}

TEST_F(DispatcherStepsTest, TheWaitEndsWithItsAnswerOrFailsWithTheTextOfWhatCame)
{
  auto waitAnswered = [this](Answer answer) {
    postOffice.on("waitForMessages", [answer](Request const&) { return answer; });
    dispatcher.begin();
    return failureOf([&] { dispatcher.waitForEvent(); });
  };
  auto led = [](char const* before, Answer answer) {
    answer.before = before;
    return answer;
  };
  char const kUnrecognized[] = "Received an unrecognized response from the server: ";

  EXPECT_EQ(waitAnswered(led("  x \n", Answer::text("200 OK"))), "") << "stray bytes before the line feed";
  EXPECT_EQ(waitAnswered(led("\n", Answer::text("Nope"))), std::string(kUnrecognized) + "Nope");
  char const kNoResponse[] = "Broken pipe prevented server response retrieval.";
  EXPECT_EQ(waitAnswered(led("\n", ServiceStandIn::RawBytes("HTTP/1.1 200 OK\r\nContent-Le"))), kNoResponse)
    << "an answer that broke off";
  // What a proxy on the way made of the answer: the wait ended, and the fetch that follows, on a new
  // connection, finds out what there is.
  EXPECT_EQ(waitAnswered(led("\n", ServiceStandIn::RawBytes("not an HTTP answer at all"))), "");
  EXPECT_EQ(waitAnswered(ServiceStandIn::RawBytes("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n200 OK")), "")
    << "an answer whose line feed a proxy took for an empty line of its own";
  EXPECT_EQ(redirects, 0);

  EXPECT_EQ(waitAnswered(led("\n", Answer::text("301 Moved Permanently"))), "");
  EXPECT_EQ(dispatcher.getConnectedStatus(), VeskserverCommThread::kOffline);
  EXPECT_EQ(redirects, 1);
}

TEST_F(DispatcherStepsTest, ASilentWaitEndsAsDeadAndDropsTheConnection)
{
  postOffice.setPinging(false);
  dispatcher.begin();
  EXPECT_EQ(failureOf([&] { dispatcher.waitForEvent(); }), "410 Gone: Inbox listening connection to server died.");
  EXPECT_EQ(failureOf([&] {
              XString answer;
              dispatcher.getResponse(answer);
            }),
            "Broken pipe prevented server response retrieval.");
}

TEST_F(DispatcherStepsTest, AnAnswerThatBreaksOffFailsAndIsNeverTakenForAnEmptyOne)
{
  struct BrokenOff
  {
    char const* name;
    Answer answer;
    // Times it is asked: once more on a new connection when no byte of the answer came on the one
    // that served the session's start, never again once one came.
    size_t asked;
  };
  BrokenOff const brokenOff[] = {
    {"no answer", ServiceStandIn::NoAnswer(), 2},
    {"short body", ServiceStandIn::RawBytes("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n3 requests"), 1},
    {"short header", ServiceStandIn::RawBytes("HTTP/1.1 200 OK\r\nContent-Le"), 1},
    {"no HTTP", ServiceStandIn::RawBytes("not an HTTP answer at all"), 1},
  };
  for (BrokenOff const& each : brokenOff) {
    postOffice.on("checkRequests", [answer = each.answer](Request const&) { return answer; });
    dispatcher.begin();
    size_t const before = requestCount("checkRequests");
    XString content("left from before");
    EXPECT_EQ(failureOf([&] { dispatcher.getContentFromServer("Tormix", "PostOffice", "&function=checkRequests", content); }),
              "Broken pipe prevented server response retrieval.")
      << each.name;
    EXPECT_EQ(requestCount("checkRequests") - before, each.asked) << each.name;
  }

  // An answer that is empty by the service's word stays an empty answer.
  postOffice.on("checkRequests", [](Request const&) { return Answer::text(""); });
  dispatcher.begin();
  XString content("left from before");
  dispatcher.getContentFromServer("Tormix", "PostOffice", "&function=checkRequests", content);
  EXPECT_EQ(content, "");
}

// The program ends while the service holds a request of the session (it took it and answers
// nothing): the end's abandonment of the exchanges cuts it as it cuts every other, so that the
// work that waits on it, and whatever lock that work holds, lets the end go on.
TEST_F(DispatcherStepsTest, TheEndsAbandonmentCutsASessionRequestTheServiceHolds)
{
  // The service's threads may still answer after the test: what they wait on outlives it.
  struct Hold
  {
    std::mutex lock;
    std::condition_variable released;
    bool holding = true;
  };
  auto const hold = std::make_shared<Hold>();
  postOffice.on("checkRequests", [hold](Request const&) {
    std::unique_lock<std::mutex> guard(hold->lock);
    hold->released.wait(guard, [&] { return !hold->holding; });
    return Answer::text("200 OK");
  });
  dispatcher.begin();
  std::atomic<bool> ended{false};
  std::string failure;
  std::thread asking([&] {
    XString content;
    failure = failureOf([&] { dispatcher.getContentFromServer("Tormix", "PostOffice", "&function=checkRequests", content); });
    ended = true;
  });
  EXPECT_TRUE(eventually([&] { return requestCount("checkRequests") == 1; }));
  ServerComm::AbandonExchanges(std::chrono::milliseconds(0));
  bool const cut = eventually([&] { return ended.load(); });
  {
    std::lock_guard<std::mutex> guard(hold->lock);
    hold->holding = false;
  }
  hold->released.notify_all();
  asking.join();
  ServerComm::ResumeExchanges();
  EXPECT_TRUE(cut) << "the held request was not cut";
  EXPECT_EQ(failure, "Broken pipe prevented server response retrieval.");
}

TEST_F(DispatcherStepsTest, AFetchThatIsNoExportOfMessagesMergesNothing)
{
  dispatcher.begin();
  postOffice.queue("jo", messageExport("kept"));
  std::string const good = postOffice.exportQueue("jo");
  std::string unknownClass = good;
  unknownClass.replace(unknownClass.find("SmartObject"), 11, "NoSuchFolder");
  struct Case
  {
    std::string answer;
    std::string error; // how the error begins
  } const cases[] = {
    {"hello", "Received an unrecognized response from the server: hello"},
    {good.substr(0, good.size() / 2), "Bad export file detected.  Aborting import."},
    {unknownClass, "Received an unrecognized response from the server: " + unknownClass},
    {"", "Bad export file detected.  Aborting import."},
  };
  for (Case const& each : cases) {
    postOffice.on("retrieveMessages", [&each](Request const&) { return Answer::text(each.answer); });
    EXPECT_THAT(failureOf([&] { dispatcher.handleIncomingDispatches(); }), StartsWith(each.error)) << each.answer;
  }
  EXPECT_TRUE(dispatcher.getMessagesToDispatch().isNull());
  EXPECT_EQ(requestCount("deleteMessages"), 0u);
  EXPECT_TRUE(Deliveries::all().empty());

  postOffice.on("retrieveMessages", [&](Request const&) { return Answer::text(postOffice.exportQueue("jo")); });
  dispatcher.handleIncomingDispatches();
  EXPECT_EQ(Deliveries::subjects(), std::vector<std::string>{"kept"});
  EXPECT_TRUE(postOffice.queued("jo").empty());
}

TEST_F(DispatcherStepsTest, AQueueReplacedAtAServiceStartIsWaitedOnAsItNowIs)
{
  // Two messages before the restart; the service keeps one of them and replays it.
  postOffice.queue("jo", messageExport("before"));
  postOffice.queue("jo", messageExport("gone"));
  postOffice.replaceQueue("jo", postOffice.exportQueue("jo"));
  ASSERT_EQ(postOffice.queued("jo").size(), 2u);
  postOffice.replaceQueue("jo", std::string());
  postOffice.queue("jo", messageExport("kept"));
  dispatcher.begin();
  EXPECT_EQ(failureOf([&] { EXPECT_TRUE(dispatcher.waitForEvent()); }), "");
  dispatcher.handleIncomingDispatches();
  EXPECT_EQ(Deliveries::subjects(), std::vector<std::string>{"kept"});

  // Nothing is queued now: the next wait is held until a message comes.
  std::thread waiting([&] { EXPECT_EQ(failureOf([&] { EXPECT_TRUE(dispatcher.waitForEvent()); }), ""); });
  EXPECT_TRUE(postOffice.waitForHeldWaits(1));
  postOffice.queue("jo", messageExport("after"));
  waiting.join();
  EXPECT_EQ(postOffice.queued("jo").size(), 1u);
}

TEST_F(DispatcherStepsTest, TheSessionFailsWithItsOwnTexts)
{
  dispatcher.begin();
  // The acknowledgement names the last message, URL-safe, and wants "200 OK".
  SmartPath folder;
  dispatcher.getMessagesToDispatchPath(folder);
  session.set(SmartPath(folder).subBranch("a b&c=d"), xcptref<SmartObject>(new Message()));
  postOffice.on("deleteMessages", [](Request const&) { return Answer::text("Server error"); });
  EXPECT_EQ(failureOf([&] { dispatcher.removeFromServer(); }),
            "Failed to remove messages from server.  Server responded with \"Server error\".");
  Request const acknowledged = postOffice.service().requestsFor("deleteMessages").at(0);
  EXPECT_EQ(acknowledged.param("lastRetrieved"), "a b&c=d");
  EXPECT_NE(acknowledged.query.find("&lastRetrieved=a+b%26c%3Dd"), std::string::npos);

  // A session the post office has dropped.
  postOffice.closeSession("jo");
  XString answer;
  EXPECT_EQ(failureOf([&] { dispatcher.getContentFromServer("Tormix", "PostOffice", "&function=retrieveMessages", answer); }),
            "Session has already been closed");

  // No connection at all.
  dispatcher.freeSocket();
  EXPECT_EQ(failureOf([&] { dispatcher.callServerFunction("&function=retrieveMessages", answer); }),
            "Broken pipe prevented server content retrieval.");
  EXPECT_EQ(failureOf([&] { dispatcher.removeFromServer(); }), "Broken pipe prevented message removal from server.");
}

TEST_F(DispatcherStepsTest, TheCallbacksRequestsGoOverTheSessionOrAsAPut)
{
  dispatcher.begin();
  postOffice.on("getBuddies", [](Request const& request) {
    xcptref<SmartObject> const buddies(new SmartObject());
    modify(buddies)->setValue("Vendor", request.param("vendor").c_str());
    XString text;
    buddies->exportTo(text);
    return Answer::text(text.getConst());
  });
  xcptref<SmartObject> const buddies = dispatcher.getObjectsFromServer("Tormix", "PostOffice", "&function=getBuddies");
  ASSERT_FALSE(buddies.isNull());
  EXPECT_EQ(buddies->getXString("Vendor"), "Tormix");
  Request const asked = postOffice.service().requestsFor("getBuddies").at(0);
  EXPECT_EQ(asked.path, "/dispatcher");
  EXPECT_EQ(asked.query, "page=session&sessionID=" + postOffice.sessionOf("jo") +
                           "&vendor=Tormix&expert=PostOffice&function=getBuddies");
  EXPECT_EQ(asked.connection, 1);

  // The PUT form goes as a single request over the kept-alive connection, with the identity.
  postOffice.service().on("PostOffice", "putBuddies", [](Request const& request) {
    xcptref<SmartObject> const echo(new SmartObject());
    modify(echo)->setValue("Body", request.body.c_str());
    XString text;
    echo->exportTo(text);
    return Answer::text(text.getConst());
  });
  xcptref<SmartObject> const echoed =
    dispatcher.getObjectsFromServer("Tormix", "PostOffice", "&function=putBuddies", "ann,bob", 7);
  EXPECT_EQ(echoed->getXString("Body"), "ann,bob");
  Request const put = postOffice.service().requestsFor("putBuddies").at(0);
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.path, "/serverComm");
  EXPECT_EQ(put.param("page"), "flashSession");
  EXPECT_EQ(put.param("login"), "jo");
  EXPECT_EQ(put.param("password"), "s3cret");
  EXPECT_NE(put.connection, 1);
}

TEST_F(DispatcherStepsTest, TheQuickMessageNamesTheServerAndGoesThroughTheProxy)
{
  dispatcher.sendQuickMessage("ignored", "Refresh", nullptr, false);
  Request const direct = postOffice.service().requestsFor("putMessage").at(0);
  EXPECT_THAT(direct.target, StartsWith("/postOffice?page=flashSession&function=putMessage&fromClient=1&to=jo"));
  EXPECT_EQ(direct.headerValue("Host"), postOffice.address());
  EXPECT_THAT(direct.body, HasSubstr("RefreshMessage"));

  // A service elsewhere, which only the proxy reaches (the stand-in serves as both).
  ServerComm::SetProxy(postOffice.address().c_str(), false);
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  dispatcher.sendQuickMessage(nullptr, "Refresh", "mail.example:81", true);
  Request const proxied = postOffice.service().requestsFor("putMessage").at(1);
  EXPECT_THAT(proxied.target, StartsWith("http://mail.example:81/postOffice?page=flashSession&function=putMessage"));
  EXPECT_EQ(proxied.headerValue("Host"), "mail.example:81");
  EXPECT_EQ(postOffice.queued("jo").size(), 2u);
}

TEST_F(DispatcherStepsTest, VersionsAndTheFirstStateFollowFromWhatTheDispatcherIsGiven)
{
  XString url;
  dispatcher.appendVersion(url);
  EXPECT_EQ(url, "&version=Dispatcher:2007.01.19");
  Dispatcher::SetVersion("Contact Manager", "1.2 beta");
  url.empty();
  dispatcher.appendVersion(url);
  EXPECT_THAT(url.getConst(), HasSubstr("&version=Contact+Manager:1.2+beta"));
  EXPECT_THAT(url.getConst(), HasSubstr("&version=Dispatcher:2007.01.19"));
  {
    std::lock_guard<std::mutex> guard(Dispatcher::MversionsLock);
    Dispatcher::Mversions.removeKey("Contact+Manager");
  }

  EXPECT_EQ(Dispatcher(session, "", "").getConnectedStatus(), VeskserverCommThread::kInvalidLogin);
  EXPECT_EQ(Dispatcher(session, "jo", "").getConnectedStatus(), VeskserverCommThread::kNoInternet);
  EXPECT_EQ(Dispatcher(session, "", "pw").getConnectedStatus(), VeskserverCommThread::kNoInternet);
}

} // namespace
