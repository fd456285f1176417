// The stand-in post office itself, checked against fixed texts: what "retrieveMessages" answers is
// compared with a golden export written out here, so that a fault of the export that the stand-in
// and the dispatcher share still shows.
#include "network/ServerComm.h"
#include "session/tests/PostOfficeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;

namespace {

class PostOfficeStandInTest : public PostOfficeTest
{
protected:
  // Arrival times that go back once, as a clock set back does.
  static PostOfficeStandIn::Options settableClock()
  {
    PostOfficeStandIn::Options options;
    options.clock = [] { return arrival; };
    return options;
  }
  PostOfficeStandInTest() : PostOfficeTest(settableClock()) {}

  // A "putMessage" as the outbox sends one; the answer's text.
  std::string put(char const* password, std::string const& body)
  {
    XString address("/postOffice?page=flashSession&function=putMessage&fromClient=1&to=jo&entity=jo"
                    "&vendor=Tormix&expert=PostOffice&password=");
    address << password;
    XString answer;
    ServerComm::PutContent(address, body.c_str(), body.size(), answer, false);
    return answer.getConst();
  }

  static inline std::string arrival;
};

TEST_F(PostOfficeStandInTest, TheQueueIsExportedAsARootOfTheMessagesInArrivalOrder)
{
  arrival = "20260314092653";
  std::string const first = postOffice.queue("jo", messageExport("first"));
  arrival = "20260314092600";
  std::string const second = postOffice.queue("jo", messageExport("second"));
  EXPECT_EQ(first, "20260314092653_000001");
  EXPECT_EQ(second, "20260314092653_000002") << "a clock set back keeps the order of arrival";

  EXPECT_EQ(postOffice.exportQueue("jo"), "Version 20060406\n"
                                          "NumLines 000000023\n"
                                          "SmartObject jo\n"
                                          " Children {\n"
                                          "  Message 20260314092653_000001\n"
                                          "   Children {\n"
                                          "    SmartStringValue From\n"
                                          "     Value jo\n"
                                          "    SmartStringValue Subject\n"
                                          "     Value first\n"
                                          "    SmartStringValue To\n"
                                          "     Value jo\n"
                                          "   }\n"
                                          "  Message 20260314092653_000002\n"
                                          "   Children {\n"
                                          "    SmartStringValue From\n"
                                          "     Value jo\n"
                                          "    SmartStringValue Subject\n"
                                          "     Value second\n"
                                          "    SmartStringValue To\n"
                                          "     Value jo\n"
                                          "   }\n"
                                          " }\n");
}

TEST_F(PostOfficeStandInTest, APutNeedsTheMembersPasswordAndAMessage)
{
  arrival = "20260314100000";
  EXPECT_EQ(put("wrong", messageExport("no")), "Invalid Login Information");
  EXPECT_EQ(put("s3cret", "Version 20060406\nNumLines 000000003\nSmartObject x\n").rfind("400 Bad Request", 0), 0u);
  EXPECT_TRUE(postOffice.queued("jo").empty());

  EXPECT_EQ(put("s3cret", messageExport("yes")), "200 OK");
  EXPECT_THAT(postOffice.queued("jo"), ElementsAre("20260314100000_000001"));
}

// A held wait sleeps until there is something to do: driven with a hold of the test's own that
// counts how often the wait looks at its client, over the hosted service's interval of blanks.
class PostOfficeHeldWaitTest : public PostOfficeTest
{
protected:
  static PostOfficeStandIn::Options hostedInterval()
  {
    PostOfficeStandIn::Options options;
    options.pingInterval = std::chrono::seconds(60);
    return options;
  }
  PostOfficeHeldWaitTest() : PostOfficeTest(hostedInterval()) {}

  // A client that stays: each look sleeps on the wake-up as the socket's poll would.
  struct CountingHold : ServiceServer::Hold
  {
    bool send(std::string const&) override { return true; }
    bool stillThere(std::chrono::milliseconds wait, int wakeDescriptor) override
    {
      ++looks;
      pollfd woken{wakeDescriptor, POLLIN, 0};
      poll(&woken, wakeDescriptor < 0 ? 0 : 1, wait == std::chrono::milliseconds::max() ? -1 : int(wait.count()));
      return true;
    }
    void hangUp() override { hungUp = true; }
    std::atomic<int> looks{0};
    bool hungUp = false;
  };

  static ServiceServer::Request request(std::string const& path, std::vector<std::pair<std::string, std::string>> params)
  {
    ServiceServer::Request made;
    made.path = path;
    made.params = std::move(params);
    return made;
  }

  static std::string beginSession(PostOfficeServer& postOffice, char const* function = "listenForMessages")
  {
    std::string const answer =
      postOffice.answer(request("/cgistub", {{"page", "beginSession"}, {"function", function}, {"login", "jo"}, {"password", "s3cret"}}))
        .body;
    std::string const prefix = "200 OK SessionID=";
    return answer.rfind(prefix, 0) == 0 ? answer.substr(prefix.size()) : answer;
  }

  // Holds the session's wait on a thread of its own, as a connection's thread does.
  static std::future<ServiceServer::Answer> holdWait(PostOfficeServer& postOffice, std::string const& session,
                                                      CountingHold& hold)
  {
    ServiceServer::Answer const held =
      postOffice.answer(request("/cgistub", {{"page", "session"}, {"function", "waitForMessages"}, {"sessionID", session}}));
    EXPECT_TRUE(held.hold);
    return std::async(std::launch::async, [held, &hold] {
      ServiceServer::Answer answer;
      held.hold(hold, answer);
      return answer;
    });
  }
};

TEST_F(PostOfficeHeldWaitTest, AWaitWithNothingQueuedSleepsAndIsWokenByWhatAnswersIt)
{
  struct Case
  {
    char const* what;
    std::function<void()> change;
    char const* answer;
  };
  Case const cases[] = {
    {"a message queued", [this] { postOffice.queue("jo", messageExport("hello")); }, "200 OK"},
    {"the session closed", [this] { postOffice.closeSession("jo"); },
     "Session has already been closed"},
    {"the session taken over", [this] { beginSession(postOffice, "forceMessagesHere"); },
     "301 Moved Permanently"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    postOffice.closeSession("jo");
    postOffice.replaceQueue("jo", "");
    CountingHold hold;
    std::future<ServiceServer::Answer> answered = holdWait(postOffice, beginSession(postOffice), hold);
    ASSERT_TRUE(postOffice.waitForHeldWaits(1));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LE(hold.looks.load(), 3) << "a second of nothing to do is a few looks, not a busy loop";

    each.change();
    // Well inside the minute of the next blank: only the change can have answered it.
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(answered.get().body, each.answer);
    EXPECT_FALSE(hold.hungUp);
    EXPECT_EQ(postOffice.pingsSent(), 0);
  }
}

TEST_F(PostOfficeHeldWaitTest, AWaitHeldWhenThePostOfficeStopsIsHungUp)
{
  OdbServer server;
  std::optional<PostOfficeStandIn> stopping(std::in_place, server.configPath(), hostedInterval());
  stopping->addMember("jo", "s3cret");
  stopping->setPinging(false);
  CountingHold hold;
  std::future<ServiceServer::Answer> answered = holdWait(*stopping, beginSession(*stopping), hold);
  ASSERT_TRUE(stopping->waitForHeldWaits(1));
  stopping.reset();
  ASSERT_EQ(answered.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(hold.hungUp);
}

} // namespace
