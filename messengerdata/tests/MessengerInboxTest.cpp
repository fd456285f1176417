// Post-office sessions: the addresses of the post office's functions, a one-shot call, and the
// messenger inbox against the stand-in post office: it listens with the member's status,
// retrieves, merges and acknowledges, takes over a session held elsewhere, survives silence,
// bad answers and a bad login, and stops alone.
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/MessengerInbox.h"
#include "messengerdata/tests/MessengerFrontTestSupport.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "utility/Buffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::ElementsAre;
using testing::HasSubstr;
using Request = ServiceStandIn::Request;

namespace {

class MessengerInboxTest : public MessengerFrontTest
{
protected:
  void SetUp() override
  {
    MessengerFrontTest::SetUp();
    Inbox::Msecond = std::chrono::milliseconds(10);
    MakeMember(session, "bob");
    // The messages the post office holds, on the inbox's own session page.
    postOffice.on("retrieveMessages", [this](Request const& request) {
      std::string const& member = request.param("sessionID") == postOffice.sessionOf("bob") ? "bob" : "jo";
      std::lock_guard<std::mutex> guard(answerLock);
      if (!nextAnswers.empty()) {
        std::string const answer = nextAnswers.front();
        nextAnswers.erase(nextAnswers.begin());
        return ServiceStandIn::Answer::text(answer);
      }
      return ServiceStandIn::Answer::text(postOffice.exportQueue(member));
    });
  }

  void TearDown() override
  {
    inboxes.clear();
    Inbox::Msecond = std::chrono::seconds(1);
    MessengerFrontTest::TearDown();
  }

  MessengerInbox& open(char const* member, char const* password, bool online = true)
  {
    inboxes.push_back(std::make_unique<MessengerInbox>(session, member, password, nullptr, nullptr,
                                                       "Messenger 1.0/beta", false));
    if (online)
      inboxes.back()->setInternetConnection(true);
    return *inboxes.back();
  }

  // The names merged into the member's MessagesToDispatch.
  std::vector<std::string> merged(char const* member)
  {
    SmartPath path;
    MessengerInbox::GetMessagesToDispatchPath(member, path);
    xcptref<SmartObject> const folder = session.getObject(path);
    XStringList names;
    if (folder)
      folder->getChildNames(names);
    return namesOf(names);
  }

  std::vector<Request> requestsFor(char const* function) { return postOffice.service().requestsFor(function); }

  // The answers retrieveMessages gives before the queue's.
  void answerNext(std::string const& answer)
  {
    std::lock_guard<std::mutex> guard(answerLock);
    nextAnswers.push_back(answer);
  }

  std::mutex answerLock;
  std::vector<std::string> nextAnswers;
  std::vector<std::unique_ptr<MessengerInbox>> inboxes;
};

TEST_F(MessengerInboxTest, TheAddressesOfThePostOfficesFunctions)
{
  std::string const prefix = "http://" + postOffice.address() + "/postOffice?";
  struct Case
  {
    char const* function;
    char const* attributes;
    bool begin;
    bool flash;
    char const* session;
    std::string expected;
  };
  for (Case const& c : std::vector<Case>{
         {"checkRequests", nullptr, false, false, nullptr,
          "page=session&sessionID=#SessionID#&function=checkRequests&expert=PostOffice"},
         {"emailManager", "&tab=2", false, false, "0", "page=session&sessionID=0&function=emailManager&expert=PostOffice&tab=2"},
         {"sendMessage", nullptr, false, false, "4711ab", "page=session&sessionID=4711ab&function=sendMessage&expert=PostOffice"},
         {"accountOptions", nullptr, true, true, "3", "page=beginSession&function=accountOptions&expert=PostOffice"},
         {"requestEditor", nullptr, false, true, "3", "page=flashSession&function=requestEditor&expert=PostOffice"},
       })
    EXPECT_EQ(std::string(PostOfficeBox::GetPostOfficeFunctionURL(c.function, "ignored:1", c.attributes, c.begin,
                                                                  c.flash, c.session)
                            .getConst()),
              prefix + c.expected);

  postOffice.on("contactEditor", [](Request const&) { return ServiceStandIn::Answer::text("<HTML>editor</HTML>"); });
  Buffer page;
  PostOfficeBox::CallPostOfficeFunction("contactEditor", page, true, postOffice.address().c_str(), "&id=7", false,
                                        false);
  EXPECT_STREQ(page.getConst(), "<HTML>editor</HTML>");
  Buffer raw;
  PostOfficeBox::CallPostOfficeFunction("contactEditor", raw, false, postOffice.address().c_str(), nullptr, false,
                                        true);
  EXPECT_EQ(std::string(raw.getConst(), raw.getCapacity()), "<HTML>editor</HTML>");
  std::vector<Request> const calls = requestsFor("contactEditor");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].param("sessionID"), "#SessionID#");
  EXPECT_EQ(calls[0].param("id"), "7");
  EXPECT_EQ(calls[1].param("page"), "flashSession");
}

TEST_F(MessengerInboxTest, TheOneShotCallReachesAServiceThatSpeaksOnlyTLS)
{
  ServiceStandIn::Options secure;
  secure.tls = true;
  ServiceStandIn service(secure);
  service.onPath("/postOffice", [](Request const&) { return ServiceStandIn::Answer::text("<HTML>requests</HTML>"); });
  SSLswitch::MtrustedCertificates = service.caFile();
  SSLswitch::SwitchOn();
  ServerComm::OverrideRemoteServerPort(service.hostAddress().c_str());

  Buffer page;
  PostOfficeBox::CallPostOfficeFunction("requestEditor", page, true, ServerComm::GetServerPort(), nullptr, false, true);
  EXPECT_STREQ(page.getConst(), "<HTML>requests</HTML>");
  std::vector<Request> const calls = service.requests();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].secure);
  EXPECT_EQ(calls[0].param("function"), "requestEditor");
  EXPECT_EQ(calls[0].param("page"), "flashSession");

  // A service whose certificate is not trusted is no answer.
  SSLswitch::MtrustedCertificates.clear();
  ServerComm::ShutdownKeepAliveConnection();
  EXPECT_THROW(PostOfficeBox::CallPostOfficeFunction("requestEditor", page, true, ServerComm::GetServerPort(), nullptr,
                                                     false, true),
               XException);
  EXPECT_EQ(service.requestCount(), 1u);
  SSLswitch::SwitchOff();
}

TEST_F(MessengerInboxTest, TheInboxListensWithTheMembersStatusRetrievesMergesAndAcknowledges)
{
  {
    SmartTransaction status(session);
    xcptref<BuddyStatus> const own(BuddyStatus::GetFor(session, "jo"));
    modify(own)->setStatus(BuddyStatus::kNotConnected);
    modify(own)->setDescription("At lunch & back soon");
    PTime back;
    back.setDateTime(20300101083000ull);
    modify(own)->setETA(back);
  }
  std::vector<std::string> const first = {postOffice.queue("jo", exportOf(new Message(), "one")),
                                          postOffice.queue("jo", exportOf(new Message(), "two"))};
  MessengerInbox& inbox = open("jo", "s3cret");
  ASSERT_TRUE(waitFor([&] { return requestsFor("deleteMessages").size() == 1; }));
  EXPECT_EQ(merged("jo"), first);
  EXPECT_EQ(requestsFor("deleteMessages")[0].param("lastRetrieved"), first.back());
  ASSERT_TRUE(waitFor([&] { return postOffice.heldWaits() == 1; }));
  EXPECT_TRUE(inbox.isConnected());
  EXPECT_EQ(inbox.getNumRequests(), 0u);

  std::vector<Request> const listens = requestsFor("listenForMessages");
  ASSERT_EQ(listens.size(), 1u);
  EXPECT_EQ(listens[0].path, "/cgistub");
  EXPECT_EQ(listens[0].param("login"), "jo");
  EXPECT_EQ(listens[0].param("password"), "s3cret");
  EXPECT_EQ(listens[0].param("version"), "Messenger 1.0/beta");
  EXPECT_EQ(listens[0].param("status"), std::to_string(int(BuddyStatus::kNotConnected)));
  EXPECT_EQ(listens[0].param("description"), "At lunch & back soon");
  EXPECT_EQ(listens[0].param("eta"), "20300101083000");
  EXPECT_THAT(listens[0].query, HasSubstr("&description=At+lunch+%26+back+soon"));
  std::vector<Request> const waits = requestsFor("waitForMessages");
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits[0].param("sessionID"), postOffice.sessionOf("jo"));

  // A message arriving ends the wait; the next pass takes it, on the same session.
  std::string const third = postOffice.queue("jo", exportOf(new Message(), "three"));
  ASSERT_TRUE(waitFor([&] { return requestsFor("deleteMessages").size() == 2; }));
  EXPECT_THAT(merged("jo"), ElementsAre(first[0], first[1], third));
  EXPECT_EQ(requestsFor("deleteMessages")[1].param("lastRetrieved"), third);
  EXPECT_EQ(requestsFor("listenForMessages").size(), 1u);
  EXPECT_TRUE(postOffice.queued("jo").empty());
}

TEST_F(MessengerInboxTest, BadAnswersMergeNothingAndTheSessionBeginsAgain)
{
  std::string const full = exportOf(new Message(), "whole");
  std::string const name = postOffice.queue("jo", full);
  answerNext(postOffice.exportQueue("jo").substr(0, postOffice.exportQueue("jo").size() / 2));
  answerNext("");
  answerNext("Session has already been closed");
  MessengerInbox& inbox = open("jo", "s3cret");
  ASSERT_TRUE(waitFor([&] { return requestsFor("deleteMessages").size() == 1; }));
  // The damaged tree and the closed session each cost a new session; the empty answer a wait.
  EXPECT_EQ(requestsFor("retrieveMessages").size(), 4u);
  EXPECT_GE(requestsFor("listenForMessages").size() + requestsFor("forceMessagesHere").size(), 3u);
  EXPECT_THAT(merged("jo"), ElementsAre(name));
  EXPECT_EQ(requestsFor("deleteMessages")[0].param("lastRetrieved"), name);
  EXPECT_TRUE(inbox.isConnected());
}

TEST_F(MessengerInboxTest, ASessionHeldElsewhereIsTakenOver)
{
  // An earlier client holds jo's session.
  open("jo", "s3cret");
  ASSERT_TRUE(waitFor([&] { return postOffice.heldWaits() == 1; }));
  inboxes.clear();
  MessengerInbox& inbox = open("jo", "s3cret");
  ASSERT_TRUE(waitFor([&] { return inbox.isConnected() && postOffice.heldWaits() == 1; }));
  std::vector<Request> const forced = requestsFor("forceMessagesHere");
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_EQ(requestsFor("listenForMessages").size(), 2u);
  // Taken over with the same identity, version and status.
  EXPECT_EQ(forced[0].param("login"), "jo");
  EXPECT_EQ(forced[0].param("version"), "Messenger 1.0/beta");
  EXPECT_EQ(forced[0].param("status"), std::to_string(int(BuddyStatus::GetStatus(session, "jo"))));
  EXPECT_EQ(requestsFor("waitForMessages").back().param("sessionID"), postOffice.sessionOf("jo"));
}

TEST_F(MessengerInboxTest, BlanksKeepAWaitOpenAndSilenceEndsIt)
{
  // Ninety of these seconds of silence end a wait.
  Inbox::Msecond = std::chrono::milliseconds(50);
  open("jo", "s3cret");
  ASSERT_TRUE(waitFor([&] { return postOffice.heldWaits() == 1; }));
  // Blanks every 20 ms for longer than the silence allowed: one wait all along.
  ASSERT_TRUE(waitFor([&] { return postOffice.pingsSent() >= 250; }));
  EXPECT_EQ(requestsFor("listenForMessages").size(), 1u);
  EXPECT_EQ(requestsFor("waitForMessages").size(), 1u);

  // Silence: the connection is given up and the member announced again.
  postOffice.setPinging(false);
  ASSERT_TRUE(waitFor([&] { return requestsFor("forceMessagesHere").size() + requestsFor("listenForMessages").size() >= 2; }));
  ASSERT_TRUE(waitFor([&] { return requestsFor("waitForMessages").size() >= 2; }));
}

TEST_F(MessengerInboxTest, ABadLoginSuspendsTheInboxUntilItIsResumed)
{
  MessengerInbox& inbox = open("jo", "wrong");
  ASSERT_TRUE(waitFor([&] { return inbox.isSuspended() && !inbox.isConnected(); }));
  size_t const tries = requestsFor("listenForMessages").size();
  EXPECT_EQ(tries, 1u);
  inbox.setIdentity("jo", "s3cret");
  inbox.suspendListen(false);
  ASSERT_TRUE(waitFor([&] { return inbox.isConnected() && postOffice.heldWaits() == 1; }));
  EXPECT_EQ(requestsFor("listenForMessages").back().param("password"), "s3cret");
}

TEST_F(MessengerInboxTest, EachInboxStopsAloneAndAnOfflineOneIdles)
{
  postOffice.addMember("bob", "b");
  MessengerInbox& offline = open("jo", "s3cret", false);
  open("bob", "b");
  ASSERT_TRUE(waitFor([&] { return postOffice.heldWaits() == 1; }));
  EXPECT_FALSE(offline.isConnected());
  inboxes.erase(inboxes.begin());
  // Bob's inbox goes on: a message for him is still taken.
  std::string const name = postOffice.queue("bob", exportOf(new Message(), "for bob"));
  ASSERT_TRUE(waitFor([&] { return merged("bob") == std::vector<std::string>{name}; }));
  EXPECT_TRUE(inboxes.front()->isConnected());
  EXPECT_TRUE(requestsFor("listenForMessages").size() == 1u);
}

} // namespace
