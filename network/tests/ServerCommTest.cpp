#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/ServerActivity.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"
#include "utility/XException.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

char const kExpert[] = "DadavediVurara";
char const kVendor[] = "Tormix";

class ServiceRequestTest : public ServiceFixture
{
protected:
  ServerComm session{"jo smith", "p&ss=1 %", kExpert, kVendor};
  XString answer;
};

// Activity callbacks get the function name as their argument: they count into a global.
std::atomic<int> activities{0};

// Counts the activities started while it exists.
struct CountedActivities
{
  CountedActivities()
  {
    activities = 0;
    ServerActivity::MactivityStartedCBs.add(count, nullptr);
  }
  ~CountedActivities() { ServerActivity::MactivityStartedCBs.remove(count); }
  static void count(void const*) { ++activities; }
};

std::string lostGet(ServiceStandIn const& service)
{
  return "Failed to call a server function: lost the connection with " + service.address() + ".";
}

std::string lostPut(ServiceStandIn const& service)
{
  return "Failed to call a PUT server function: lost the connection with " + service.address() + ".";
}

TEST_F(ServiceRequestTest, AddressCarriesTheQueryAndTheIdentityMadeURLsafe)
{
  service.on(kExpert, "getTasks", [](Request const&) { return Answer::text("200 OK~~12~~Smith~~"); });
  session.callServerFunction("&function=getTasks&filter=open", answer);

  auto const requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "http://" + service.address() +
                                  "/serverComm?page=flashSession&vendor=Tormix&expert=DadavediVurara"
                                  "&function=getTasks&filter=open&login=jo+smith&password=p%26ss%3D1+%25");
  EXPECT_EQ(requests[0].param("login"), "jo smith");
  EXPECT_EQ(requests[0].param("password"), "p&ss=1 %");
  EXPECT_EQ(requests[0].headerValue("Host"), service.address());
  EXPECT_STREQ(answer, "200 OK~~12~~Smith~~");

  XString value;
  ASSERT_TRUE(session.getParameter(0, value));
  EXPECT_STREQ(value, "12");
  ASSERT_TRUE(session.getParameter(1, value));
  EXPECT_STREQ(value, "Smith");
  EXPECT_FALSE(session.getParameter(2, value));
}

TEST_F(ServiceRequestTest, PutSendsTheBodyAndReadsTheFields)
{
  service.on(kExpert, "addProject", [](Request const& request) {
    return Answer::text("200 OK~~" + std::to_string(request.body.size()) + "~~77~~trailing");
  });
  std::string const body = "project\ntext with \0 zero";
  session.callServerPutFunction("&function=addProject", body.data(), body.size(), answer);
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_EQ(service.requests()[0].method, "PUT");
  EXPECT_EQ(service.requests()[0].body, body);
  XString value;
  ASSERT_TRUE(session.getParameter(1, value));
  EXPECT_STREQ(value, "77");
  EXPECT_FALSE(session.getParameter(2, value));
}

TEST_F(ServiceRequestTest, AnswerFieldsBetweenMarkers)
{
  struct Case
  {
    char const* answer;
    std::vector<std::string> fields;
  } const cases[] = {
    {"200 OK~~12~~Smith~~", {"12", "Smith"}},
    {"~~", {}},
    {"no markers", {}},
    {"~~~~", {""}},
    {"200 OK~~only", {}},
  };
  for (Case const& each : cases) {
    service.on(kExpert, "f", [&each](Request const&) { return Answer::text(each.answer); });
    session.callServerFunction("&function=f", answer);
    std::vector<std::string> fields;
    XString value;
    for (unsigned long i = 0; session.getParameter(i, value); ++i)
      fields.push_back(value.getConst());
    EXPECT_EQ(fields, each.fields) << each.answer;
  }
}

TEST_F(ServiceRequestTest, KeptAliveConnectionCarriesEveryRequest)
{
  ServerComm::InitializeKeepAliveConnection();
  service.otherwise([](Request const&) { return Answer::text("200 OK"); });
  session.callServerFunction("&function=a", answer);
  session.callServerPutFunction("&function=b", "x", 1, answer);
  session.callServerFunction("&function=c", answer);
  auto const requests = service.requests();
  ASSERT_EQ(requests.size(), 3u);
  for (Request const& each : requests) {
    EXPECT_EQ(each.connection, 1);
    EXPECT_EQ(each.headerValue("Connection"), "keep-alive");
  }
  EXPECT_EQ(service.connectionCount(), 1);
}

TEST_F(ServiceRequestTest, WithoutKeptAliveConnectionEachRequestConnects)
{
  service.otherwise([](Request const&) { return Answer::text("200 OK"); });
  session.callServerFunction("&function=a", answer);
  session.callServerFunction("&function=b", answer);
  EXPECT_EQ(service.connectionCount(), 2);
}

TEST_F(ServiceRequestTest, ConnectionClosedByTheServerIsNoticedBeforeTheNextRequest)
{
  CountedActivities counted;
  auto const requests = requestsAcrossAServerClose(session, kExpert);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].connection, 2);
  // Noticed before sending: no second try of either request.
  EXPECT_EQ(activities, 2);
}

// The request never reached the server whole (the server reset the connection while the body
// was still going out): it is sent once more on a new connection.
TEST_F(ServiceRequestTest, RequestThatWasNotSentIsRetriedOnceOnANewConnection)
{
  ServerComm::InitializeKeepAliveConnection();
  std::atomic<int> stored{0};
  service.on(kExpert, "warm", [](Request const&) { return Answer::text("200 OK"); });
  service.on(kExpert, "store", [&stored](Request const& request) {
    ++stored;
    return Answer::text("200 OK~~" + std::to_string(request.body.size()) + "~~");
  });
  session.callServerFunction("&function=warm", answer);

  CountedActivities counted;
  service.dropNextBeforeBody();
  std::string const body(8u << 20, 'b');
  {
    ServerComm::IdempotencyKey const key("k1");
    session.callServerPutFunction("&function=store", body.data(), body.size(), answer);
  }

  XString size;
  ASSERT_TRUE(session.getParameter(0, size));
  EXPECT_STREQ(size, std::to_string(body.size()).c_str());
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(activities, 2);
  auto const requests = service.requestsFor("store");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].complete);
  EXPECT_EQ(requests[0].connection, 1);
  EXPECT_TRUE(requests[1].complete);
  // Sent again with the key it had.
  EXPECT_EQ(requests[0].headerValue("Idempotency-Key"), "k1");
  EXPECT_EQ(requests[1].headerValue("Idempotency-Key"), "k1");
  EXPECT_EQ(requests[1].connection, 2);
}

// The server carried the request out and the answer was lost: sending it again could create the
// thing twice, so the failure reaches the caller.
TEST_F(ServiceRequestTest, RequestWhoseAnswerWasLostIsNotSentAgain)
{
  ServerComm::InitializeKeepAliveConnection();
  std::atomic<int> created{0};
  service.on(kExpert, "addProject", [&created](Request const&) {
    return ++created == 1 ? ServiceStandIn::NoAnswer() : Answer::text("200 OK~~2~~");
  });
  try {
    session.callServerPutFunction("&function=addProject", "p", 1, answer);
    FAIL() << "no exception";
  } catch (HTTPexception const&) {
    FAIL() << "an HTTP error";
  } catch (XException const& error) {
    EXPECT_THAT(error.what(), StartsWith(lostPut(service)));
  }
  EXPECT_EQ(created, 1);

  service.on(kExpert, "getTasks", [&created](Request const&) {
    return ++created == 2 ? ServiceStandIn::NoAnswer() : Answer::text("200 OK");
  });
  try {
    session.callServerFunction("&function=getTasks", answer);
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_THAT(error.what(), StartsWith(lostGet(service)));
  }
  EXPECT_EQ(created, 2);
  // The kept-alive connection is made again for the next request.
  session.callServerFunction("&function=getTasks", answer);
  EXPECT_EQ(created, 3);
}

// A window's request carries a key of its own: after a lost answer it is asked again with that
// key, which the service answers without acting twice, and never reported failed.
TEST_F(ServiceRequestTest, AWindowsRequestWhoseAnswerWasLostIsAskedAgainWithItsKey)
{
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  ServerComm::InitializeKeepAliveConnection();
  auto const repeatFor = ServerComm::MlostAnswerRepeatFor;
  auto const repeatPause = ServerComm::MlostAnswerRepeatPause;
  ServerComm::MlostAnswerRepeatFor = std::chrono::milliseconds(300);
  ServerComm::MlostAnswerRepeatPause = std::chrono::milliseconds(10);
  std::atomic<int> created{0};
  service.on(kExpert, "addFolder", [&created](Request const&) { return Answer::text("200 OK~~" + std::to_string(++created) + "~~"); });
  std::atomic<int> lost{0};
  service.dropAnswersWhen([&lost](Request const& request) { return request.param("function") == "addFolder" && lost++ == 0; });
  session.callServerFunction("&function=addFolder&name=Letters", answer);
  XString made;
  ASSERT_TRUE(session.getParameter(0, made));
  EXPECT_STREQ(made, "1");
  EXPECT_EQ(created, 1);
  std::vector<Request> const asked = service.requestsFor("addFolder");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_FALSE(asked[0].headerValue("Idempotency-Key").empty());
  EXPECT_EQ(asked[1].headerValue("Idempotency-Key"), asked[0].headerValue("Idempotency-Key"));

  // No answer comes at all: the member learns that it is not known yet whether it was done.
  service.dropAnswersWhen([](Request const& request) { return request.param("function") == "addFolder"; });
  try {
    session.callServerPutFunction("&function=addFolder&name=Bills", "b", 1, answer);
    ADD_FAILURE() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), ServerComm::kOutcomeNotKnown);
  }
  EXPECT_EQ(created, 2);
  EXPECT_EQ(service.requestsFor("addFolder").size(), 4u);
  service.dropAnswersWhen(nullptr);
  ServerComm::MlostAnswerRepeatFor = repeatFor;
  ServerComm::MlostAnswerRepeatPause = repeatPause;
}

// A kept-alive connection that the peer let go (a proxy that closes each connection after its
// answer, a balancer) as the next request went out: that request, no byte of its answer come, goes
// once more at once on a new connection, with its key; one whose answer had begun never goes again.
TEST_F(ServiceRequestTest, ARequestThatMeetsAKeptAliveConnectionLetGoGoesOnceMoreOnANewOne)
{
  ServerComm::InitializeKeepAliveConnection();
  struct Peer
  {
    std::mutex lock;
    std::set<int> answeredOn;
    // Sent, in place of the answer, to a second request on a connection; none: nothing at all.
    std::string cut;
  };
  auto const peer = std::make_shared<Peer>();
  service.on(kExpert, "", [peer](Request const& request) {
    std::lock_guard<std::mutex> guard(peer->lock);
    if (peer->answeredOn.insert(request.connection).second)
      return Answer::text("200 OK~~" + request.param("function") + "~~");
    return peer->cut.empty() ? ServiceStandIn::NoAnswer() : ServiceStandIn::RawBytes(peer->cut);
  });
  // As the outbox's requests are: keyed, without a key of the window's own.
  ServerComm::IdempotencyKey const keyed("outbox-7");
  session.callServerFunction("&function=first", answer);
  EXPECT_STREQ(answer, "200 OK~~first~~");
  for (bool const put : {false, true}) {
    SCOPED_TRACE(put ? "PUT" : "GET");
    char const* const function = put ? "third" : "second";
    std::string const query = std::string("&function=") + function;
    if (put)
      session.callServerPutFunction(query.c_str(), "body", 4, answer);
    else
      session.callServerFunction(query.c_str(), answer);
    std::vector<Request> const sent = service.requestsFor(function);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].connection, sent[0].connection);
    EXPECT_FALSE(sent[0].headerValue("Idempotency-Key").empty());
    EXPECT_EQ(sent[1].headerValue("Idempotency-Key"), sent[0].headerValue("Idempotency-Key"));
    // A request answered on the new connection, so that the next request reuses it.
    session.callServerFunction(put ? "&function=after" : "&function=between", answer);
  }

  // Half an answer, and the connection closes: the request may have been carried out.
  {
    std::lock_guard<std::mutex> guard(peer->lock);
    peer->cut = "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n200 OK~~";
  }
  EXPECT_THROW(session.callServerFunction("&function=fourth", answer), XException);
  EXPECT_EQ(service.requestsFor("fourth").size(), 1u);
}

TEST_F(ServiceRequestTest, WithoutKeptAliveConnectionAFailureIsNotRetried)
{
  service.otherwise([](Request const&) { return ServiceStandIn::NoAnswer(); });
  EXPECT_THROW(session.callServerFunction("&function=a", answer), XException);
  EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(ServiceRequestTest, CompressedAnswersAreUncompressed)
{
  std::string const big = "200 OK~~" + std::string(200000, 'z') + "~~";
  service.on(kExpert, "big", [&big](Request const&) { return Answer::compressedText(big); });
  service.on(kExpert, "cookie", [](Request const&) {
    Answer answer = Answer::text("200 OK plain");
    answer.headerLines.push_back("Set-Cookie: session=1");
    return answer;
  });
  session.callServerFunction("&function=big", answer);
  EXPECT_EQ(std::string(answer.getConst()), big);
  XString field;
  ASSERT_TRUE(session.getParameter(0, field));
  EXPECT_EQ(field.getLength(), 200000u);
  session.callServerFunction("&function=cookie", answer);
  EXPECT_STREQ(answer, "200 OK plain");
}

TEST_F(ServiceRequestTest, BadlyCompressedAnswersAreRefused)
{
  uint32_t const limit = ServerComm::MmaxUncompressedAnswer;
  auto const compressed = [](std::string body) {
    Answer answer = Answer::text(std::move(body));
    answer.headerLines.push_back("Set-Cookie: CompressedResponse=1");
    return answer;
  };
  std::string const packed = ServiceStandIn::Compress(std::string(5000, 'q'));
  struct Case
  {
    char const* name;
    std::string body;
    uint32_t limit;
  } const cases[] = {
    {"absurd length", std::string("\x7f\xff\xff\xff", 4) + packed.substr(4), limit},
    {"over the setting", packed, 4000},
    {"not zlib", std::string("\0\0\0\x10", 4) + "not a zlib stream", limit},
    {"too short", "ab", limit},
    {"length without stream", std::string("\0\0\0\x05", 4), limit},
  };
  for (Case const& each : cases) {
    ServerComm::MmaxUncompressedAnswer = each.limit;
    service.on(kExpert, "f", [&](Request const&) { return compressed(each.body); });
    try {
      session.callServerFunction("&function=f", answer);
      ADD_FAILURE() << each.name << ": no exception";
    } catch (XException const& error) {
      EXPECT_STREQ(error.what(), "Internal error: unable to uncompress buffer.") << each.name;
    }
  }
  ServerComm::MmaxUncompressedAnswer = limit;
}

// The member reads what the service said: an error page's words, never its markup, and the
// status in words when the page says no more (or there is no page).
TEST_F(ServiceRequestTest, StatusOtherThanOkThrowsHTTPexceptionWithWhatThePageSays)
{
  struct Case
  {
    char const* page;
    char const* status;
    char const* told;
  };
  Case const cases[] = {
    {"<!DOCTYPE x><HTML><BODY>no such page</BODY></HTML>", "404 Not Found", "no such page"},
    {"<HTML><BODY>500 Internal Server Error</BODY></HTML>", "500 Internal Server Error",
     "The service could not answer the request (500 Internal Server Error)."},
    {"", "503 Service Unavailable", "The service could not answer the request (503 Service Unavailable)."},
    {"404 Not Found", "404 Not Found", "404 Not Found"},
    {"The demonstration service does not keep new things.", "501 Not Implemented",
     "The demonstration service does not keep new things."},
  };
  for (Case const& each : cases) {
    service.on(kExpert, "missing", [&each](Request const&) { return Answer::text(each.page, each.status); });
    try {
      session.callServerFunction("&function=missing", answer);
      ADD_FAILURE() << each.page << ": no exception";
    } catch (HTTPexception const& error) {
      EXPECT_STREQ(error.getHTTPerrorCode(), PConnection::GetHTTPstatusCodeOfStatusLine((std::string("HTTP/1.1 ") + each.status).c_str()))
        << each.page;
      EXPECT_STREQ(error.what(), each.told) << each.page;
    }
  }
}

TEST_F(ServiceRequestTest, ErrorPageEchoingTheAddressDoesNotPassThePasswordOrSessionOn)
{
  service.otherwise([](Request const& request) {
    return Answer::text("No page " + request.target + " (password=" + request.param("password") +
                          "), nor /postOffice?page=session&sessionID=S3ss10n&function=accountOptions",
                        "404 Not Found");
  });
  try {
    session.callServerPutFunction("&function=addProject", "x", 1, answer);
    FAIL() << "no exception";
  } catch (HTTPexception const& error) {
    std::string const text = error.what();
    EXPECT_THAT(text, HasSubstr("&login=jo+smith&password=******** (password=********)"));
    EXPECT_THAT(text, testing::Not(HasSubstr("p%26ss")));
    EXPECT_THAT(text, testing::Not(HasSubstr("p&ss")));
    EXPECT_THAT(text, HasSubstr("/postOffice?page=session&sessionID=********&function=accountOptions"));
  }
}

TEST_F(ServiceRequestTest, StatusIsReadFromTheStatusLineOnly)
{
  struct Case
  {
    char const* status;
    std::vector<std::string> lines;
    char const* code; // null: no exception expected
    bool throws;
  } const cases[] = {
    {"404 Not Found", {"X-Note: 200 OK"}, PConnection::k404notFound, true},
    {"200 Fine", {}, nullptr, false},
    {"200 OK", {"X-Note: 404 Not Found"}, nullptr, false},
    {"299 Odd", {}, nullptr, true},
    {"401 Unauthorized", {}, PConnection::k401unauthorized, true},
  };
  for (Case const& each : cases) {
    service.on(kExpert, "f", [&each](Request const&) {
      Answer answer = Answer::text("page", each.status);
      answer.headerLines = each.lines;
      return answer;
    });
    try {
      session.callServerFunction("&function=f", answer);
      EXPECT_FALSE(each.throws) << each.status;
    } catch (HTTPexception const& error) {
      EXPECT_TRUE(each.throws) << each.status;
      EXPECT_EQ(error.getHTTPerrorCode(), each.code) << each.status;
      EXPECT_STREQ(error.what(), "page");
    }
  }
}

TEST_F(ServiceRequestTest, BrokenAnswersGiveAClearErrorAndTheNextRequestWorks)
{
  ServerComm::InitializeKeepAliveConnection();
  struct Case
  {
    char const* name;
    std::string raw;
  } const cases[] = {
    {"not HTTP", "SMTP ready\r\n\r\n"},
    {"truncated", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"},
    {"bad chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nxx"},
    {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n"},
    {"header only", "HTTP/1.1 200 OK\r\nContent-Le"},
    {"binary", std::string("\0\x01\x02\xff", 4)},
  };
  for (Case const& each : cases) {
    service.on(kExpert, "broken", [&each](Request const&) { return ServiceStandIn::RawBytes(each.raw); });
    try {
      session.callServerFunction("&function=broken", answer);
      ADD_FAILURE() << each.name << ": no exception";
    } catch (XException const& error) {
      EXPECT_THAT(error.what(), StartsWith(lostGet(service))) << each.name;
    }
  }
  service.on(kExpert, "fine", [](Request const&) { return Answer::text("200 OK fine"); });
  session.callServerFunction("&function=fine", answer);
  EXPECT_STREQ(answer, "200 OK fine");
}

TEST_F(ServiceRequestTest, SilentServerEndsTheRequestAtTheTimeOut)
{
  time_t const timeout = socket_t::default_timeout;
  socket_t::default_timeout = 1;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  service.otherwise([released](Request const&) {
    released.wait();
    return ServiceStandIn::NoAnswer();
  });
  EXPECT_THROW(session.callServerFunction("&function=slow", answer), XException);
  release.set_value();
  socket_t::default_timeout = timeout;
}

TEST_F(ServiceRequestTest, ActivityCallbacksGetTheFunctionNameInsideTheLock)
{
  struct Seen
  {
    std::vector<std::string> started;
    std::vector<std::string> ended;
    bool lockHeld = true;
  } seen;
  struct Recorder : XObject
  {
    Seen* into = nullptr;
    void start(void const* name)
    {
      into->started.push_back(static_cast<char const*>(name));
      bool otherEntered = true;
      std::thread([&otherEntered] {
        otherEntered = ServerComm::MkeepAliveSocketMutex.try_enter();
        if (otherEntered)
          ServerComm::MkeepAliveSocketMutex.leave();
      }).join();
      into->lockHeld = into->lockHeld && !otherEntered;
    }
    void end(void const* name) { into->ended.push_back(static_cast<char const*>(name)); }
  } recorder;
  recorder.into = &seen;
  ServerActivity::MactivityStartedCBs.add(&recorder, static_cast<CallBack::Method>(&Recorder::start), nullptr);
  ServerActivity::MactivityEndedCBs.add(&recorder, static_cast<CallBack::Method>(&Recorder::end), nullptr);
  service.on(kExpert, "getTasks", [](Request const&) { return Answer::text("200 OK"); });
  service.on(kExpert, "missing", [](Request const&) { return Answer::text("gone", "404 Not Found"); });

  session.callServerFunction("&function=getTasks&filter=open", answer);
  EXPECT_THROW(session.callServerFunction("&function=missing", answer), HTTPexception);
  ServerActivity::MactivityStartedCBs.removeFor(&recorder);
  ServerActivity::MactivityEndedCBs.removeFor(&recorder);

  EXPECT_THAT(seen.started, testing::ElementsAre("getTasks", "missing"));
  EXPECT_THAT(seen.ended, testing::ElementsAre("getTasks", "missing"));
  EXPECT_TRUE(seen.lockHeld);
}

TEST(ServerActivityTest, FunctionNameNeverCarriesTheIdentity)
{
  struct Case
  {
    char const* address;
    char const* name;
  } const cases[] = {
    {"http://h/serverComm?page=flashSession&function=getTasks&login=a&password=b", "getTasks"},
    {"http://h/serverComm?page=x&vendor=T&function=addProject", "addProject"},
    {"http://h/serverComm?page=flashSession&vendor=T&login=a&password=b",
     "http://h/serverComm?page=flashSession"},
    {"http://h/x?password=secret", ""},
    {"http://h/x?function=f%26password=1", ""},
    {"", ""},
  };
  for (Case const& each : cases)
    EXPECT_STREQ(ServerActivity::FunctionNameOf(each.address), each.name) << each.address;
}

TEST_F(ServiceRequestTest, ProxyGetsTheWholeAddress)
{
  int changes = 0;
  CallBack* changed = ServerComm::MproxyChangedCBs.add(
    [](void const* counter) { ++*static_cast<int*>(const_cast<void*>(counter)); }, &changes);
  ServerComm::SetProxy(service.address().c_str(), true);
  ServerComm::SetProxy(service.address().c_str(), false);
  ServerComm::MproxyChangedCBs.remove(changed);
  EXPECT_EQ(changes, 1);
  EXPECT_STREQ(ServerComm::GetProxy(), service.address().c_str());

  // A service elsewhere, which only the proxy reaches.
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  EXPECT_TRUE(ServerComm::IsUsingProxy());
  service.otherwise([](Request const&) { return Answer::text("200 OK"); });
  session.callServerFunction("&function=viaProxy", answer);
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_THAT(service.requests()[0].target,
              StartsWith("http://service.invalid:80/serverComm?page=flashSession&vendor=Tormix"));
  EXPECT_EQ(service.requests()[0].headerValue("Host"), "service.invalid:80");
  EXPECT_STREQ(ServerComm::GetHTTPrequestFor("/listen?x=1"),
               "GET http://service.invalid:80/listen?x=1 HTTP/1.1\r\nProxy-Connection: Keep-Alive\r\n"
               "Host: service.invalid:80\r\nConnection: keep-alive\r\n\r\n");
  ServerComm::SetProxy("", false);
  EXPECT_STREQ(session.getHTTPrequestFor("/listen"),
               "GET /listen HTTP/1.1\r\nHost: service.invalid:80\r\nConnection: keep-alive\r\n\r\n");
}

TEST_F(ServiceRequestTest, UnreachableServerIsNamedInTheError)
{
  std::string address;
  {
    ServiceStandIn gone;
    address = gone.address();
  }
  ServerComm::OverrideRemoteServerPort(address.c_str());
  ServerComm::InitializeKeepAliveConnection();
  try {
    session.callServerFunction("&function=a", answer);
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_EQ(std::string(error.what()), "Could not connect to server \"" + address + "\".");
  }
  EXPECT_NE(ServerComm::MkeepAliveSocket, nullptr);
}

TEST(ServiceAddressTest, FunctionAddressesBySessionType)
{
  ServerComm::OverrideRemoteServerPort("host.example.com:8080");
  XString const flash = ServerComm::CreateFunctionURL("a b", "c&d", kExpert, kVendor, "getTasks",
                                                      "&x=1", ServerComm::kFlashSessionType, 0);
  EXPECT_STREQ(flash, "https://host.example.com:8080/serverComm?page=flashSession&vendor=Tormix"
                      "&expert=DadavediVurara&function=getTasks&x=1&login=a+b&password=c%26d");
  XString const begin = ServerComm::CreateFunctionURL("a", "b", kExpert, kVendor, "f", "",
                                                      ServerComm::kBeginSessionType, 0);
  EXPECT_THAT(begin.getConst(), HasSubstr("?page=beginSession&vendor=Tormix&expert="));
  XString const withID = ServerComm::CreateFunctionURL("a", "b", kExpert, kVendor, "f", "",
                                                       ServerComm::kSessionIDType, 42);
  EXPECT_THAT(withID.getConst(), HasSubstr("?page=session&sessionID=42&vendor=Tormix&expert="));
  EXPECT_THAT(withID.getConst(), testing::Not(HasSubstr("&login=")));
  try {
    ServerComm::CreateFunctionURL("a", "b", kExpert, kVendor, "f", "", ServerComm::SessionType(7), 0);
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), "Unknown Session Type\n"
                               "Unknown session type enumeration sent to ServerComm::CreateFunctionURL().");
  }
  ServerComm session("m", "p", kExpert, kVendor);
  EXPECT_STREQ(session.createFunctionURL("", "", "f", "", ServerComm::kFlashSessionType, 0), 
               ServerComm::CreateFunctionURL("m", "p", kExpert, kVendor, "f", "", ServerComm::kFlashSessionType, 0));
  EXPECT_THAT(session.createFunctionURL("Other", "", "f", "", ServerComm::kFlashSessionType, 0).getConst(),
              HasSubstr("&vendor=Tormix&expert=Other&"));

  XString values("x");
  ServerComm::AppendURLvalues(values, "id", XStringList("1 2", "a&b"));
  EXPECT_STREQ(values, "x&id=1+2&id=a%26b");
  ServerComm::MremoteServerPort = "";
}

TEST(ServiceAddressTest, PrefixIsHttpsWheneverTLSIsOn)
{
  struct Case
  {
    bool tls;
    char const* address;
    char const* prefix;
  } const cases[] = {
    {true, "secure.example.com:443", "https://secure.example.com"},
    {true, "service.example.com:8080", "https://service.example.com:8080"},
    {true, "plain.example.com:80", "https://plain.example.com:80"},
    {false, "secure.example.com:443", "https://secure.example.com"},
    {false, "service.example.com:8080", "http://service.example.com:8080"},
    {false, "plain.example.com:80", "http://plain.example.com:80"},
  };
  for (Case const& c : cases) {
    c.tls ? SSLswitch::SwitchOn() : SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(c.address);
    EXPECT_STREQ(ServerComm::GetRemoteURLprefix(), c.prefix) << c.address << (c.tls ? " with TLS" : " without TLS");
  }
  EXPECT_TRUE(ServerComm::WasServerPortOverridden());
  SSLswitch::SwitchOn();
  ServerComm::MremoteServerPort = "";
}

TEST(ServiceAddressTest, OnlyAPageOfTheServicesOwnSchemeHostAndPortIsTheService)
{
  ServerComm::OverrideRemoteServerPort("service.example.com:8080");
  struct Case
  {
    char const* address;
    bool own;
  } const cases[] = {
    {"https://service.example.com:8080/page?s=1", true},
    {"HTTPS://Service.Example.com:8080/", true},
    {"https://service.example.com:8080", false},
    {"https://service.example.com:8080.collector.example/x", false},
    {"https://service.example.com:80801/x", false},
    {"https://service.example.com:8080@collector.example/x", false},
    {"http://service.example.com:8080/page", false},
    {"https://service.example.com/page", false},
    {"https://collector.example/x?s=https://service.example.com:8080/", false},
    {"", false},
  };
  for (Case const& c : cases)
    EXPECT_EQ(ServerComm::IsServiceAddress(c.address), c.own) << c.address;
  EXPECT_FALSE(ServerComm::IsServiceAddress(nullptr));
  ServerComm::MremoteServerPort = "";
}

TEST(ServiceAddressTest, AddressIsTheSettingUnlessFoundOverVerifiedTLS)
{
  // In the clear ("--nossl"), the default address is taken as it is written.
  SSLswitch::SwitchOff();
  ServerComm::MremoteServerPort = "";
  PConnection::SetIsConnectedToInternetFn([] { return false; });
  EXPECT_STREQ(ServerComm::GetServerPort(), ServerComm::MdefaultServerPort);
  EXPECT_TRUE(ServerComm::MremoteServerPort.isEmpty());
  PConnection::SetIsConnectedToInternetFn(nullptr);

  // In the clear, no page is asked for: a forged one could send the password anywhere.
  ServiceStandIn site;
  site.onPath("/index.html", [](Request const&) {
    return Answer::text("<META CONTENT=\"0;URL='http://evil.example.com:80/'\">");
  });
  XString const publicSite = ServerComm::MpublicSitePort;
  ServerComm::MpublicSitePort = site.address().c_str();
  EXPECT_STREQ(ServerComm::GetServerPort(), "server.veskagent.com:80");
  EXPECT_EQ(site.requestCount(), 0u);
  EXPECT_STREQ(ServerComm::GetRemoteURLprefix(), "http://server.veskagent.com:80");
  SSLswitch::SwitchOn();
  ServerComm::MpublicSitePort = publicSite;
  ServerComm::MremoteServerPort = "";
}

TEST(ServiceAddressTest, AnAddressHandedOutStaysReadableWhenANewOneIsSet)
{
  // A sending thread may still connect with the address it was given while another sets a new one.
  ServerComm::OverrideRemoteServerPort("first.example:8080");
  char const* const given = ServerComm::GetServerPort();
  for (char const* next : {"second.example:8443", "third.example:80"})
    ServerComm::OverrideRemoteServerPort(next);
  EXPECT_STREQ(given, "first.example:8080");
  EXPECT_STREQ(ServerComm::GetServerPort(), "third.example:80");
  ServerComm::MremoteServerPort = "";
}

} // namespace
