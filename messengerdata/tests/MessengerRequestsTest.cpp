// The messenger's request messages: bulk operations sent by the outbox worker (accepted,
// refused, waiting for an absent service), and the buddy-list and request-count refreshes that
// the dispatcher runs.
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/BuddyUpdate.h"
#include "messengerdata/SendObjectsMessage.h"
#include "messengerdata/SendThruAltSMTPmessage.h"
#include "messengerdata/tests/MessengerFrontTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

Heard refusals;

void noteRefusal(void const* text)
{
  refusals.note(static_cast<XString const*>(text)->getConst());
}

class MessengerRequestsTest : public MessengerFrontTest
{
protected:
  void SetUp() override
  {
    MessengerFrontTest::SetUp();
    refusals.things.clear();
    SendObjectsMessage::MretrieveObjectsFailedCB.setCallBack(&noteRefusal, nullptr);
  }

  void TearDown() override
  {
    SendObjectsMessage::MretrieveObjectsFailedCB.nullify();
    MessengerFrontTest::TearDown();
  }

  // A bulk operation on two tasks; collection receives the collection.
  xcptref<Message> bulk(char const* function, char const* attributes, xcptref<SmartObject>* collection)
  {
    SmartTransaction making(session);
    xcptref<SendObjectsMessage> const message(new SendObjectsMessage());
    xcptref<SmartObject> const tasks(new SmartObject());
    modify(tasks)->setValue("Task_1", "write the will");
    modify(tasks)->setValue("Task_2", "sign the will");
    modify(message)->setServerSystem("DadavediVurara");
    modify(message)->setVendor(Messenger::kVendor);
    modify(message)->setFunctionName(function);
    if (attributes)
      modify(message)->setFunctionAttributes(attributes);
    modify(message)->setCollection(tasks);
    if (collection)
      *collection = tasks;
    return message;
  }

  std::vector<ServiceStandIn::Request> closeTasksRequests()
  {
    return postOffice.service().requestsFor("closeTasks");
  }
};

TEST_F(MessengerRequestsTest, ABulkOperationIsSentWhole)
{
  postOffice.service().on("DadavediVurara", "closeTasks",
                          [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  Outbox& outbox = start();
  xcptref<SmartObject> tasks;
  outbox.saveMessageToOutbox(bulk("closeTasks", "&reason=done", &tasks));
  ASSERT_TRUE(waitForEmptyOutbox());

  std::vector<ServiceStandIn::Request> const sent = closeTasksRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  EXPECT_THAT(sent[0].query, HasSubstr("&function=closeTasks&reason=done"));
  EXPECT_EQ(sent[0].param("expert"), "DadavediVurara");
  EXPECT_EQ(sent[0].param("vendor"), "Tormix");
  EXPECT_EQ(sent[0].param("login"), "jo");
  EXPECT_EQ(sent[0].param("password"), "s3cret");
  EXPECT_THAT(sent[0].body, HasSubstr("write the will"));
  EXPECT_THAT(sent[0].body, HasSubstr("sign the will"));
  // Accepted: the collection is gone and no failure was reported.
  EXPECT_EQ(tasks->getNumChildren(), 0u);
  EXPECT_TRUE(refusals.all().empty());
}

TEST_F(MessengerRequestsTest, ARefusedBulkOperationFailsVisiblyAndABusyServiceKeepsItWaiting)
{
  std::atomic<int> answers{0};
  std::atomic<bool> busy{true};
  postOffice.service().on("DadavediVurara", "closeTasks", [&](ServiceStandIn::Request const&) {
    ++answers;
    if (busy)
      return ServiceStandIn::Answer::text("503 Service Unavailable", "503 Service Unavailable");
    return ServiceStandIn::Answer::text("Task 7 is closed already.");
  });
  Outbox& outbox = start(false);
  xcptref<SmartObject> tasks;
  outbox.saveMessageToOutbox(bulk("closeTasks", nullptr, &tasks));
  outbox.setInternetConnection(true);
  // While the service is too busy the operation waits, whole and unreported, and is tried again.
  ASSERT_TRUE(waitFor([&] { return answers.load() >= 2; }));
  EXPECT_TRUE(refusals.all().empty());
  EXPECT_EQ(tasks->getNumChildren(), 2u);
  EXPECT_EQ(outboxNames().size(), 1u);

  // Then refused: reported with the service's text and taken out of the outbox with its objects.
  busy = false;
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_THAT(refusals.all(), ElementsAre(HasSubstr("Task 7 is closed already.")));
  EXPECT_EQ(tasks->getNumChildren(), 0u);
  std::vector<ServiceStandIn::Request> const sent = closeTasksRequests();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_THAT(sent[0].query, HasSubstr("&function=closeTasks&"));
  EXPECT_EQ(sent.back().body, sent[0].body);
}

// Every request the service refuses is told to the outbox's refusal listeners once its pass is
// over, with the service's words; a request waiting for a busy service is not, and a listener
// that has left hears nothing.
TEST_F(MessengerRequestsTest, EachRefusedRequestIsToldToTheRefusalListenersInTheServicesWords)
{
  struct Listener : XObject
  {
    void refused(void const* text) { heard.note(static_cast<XString const*>(text)->getConst()); }
    Heard heard;
  };
  std::atomic<bool> busy{true};
  postOffice.service().on("DadavediVurara", "suspendProjects", [&](ServiceStandIn::Request const&) {
    if (busy)
      return ServiceStandIn::Answer::text("503 Service Unavailable", "503 Service Unavailable");
    return ServiceStandIn::Answer::text("The demonstration service does not keep suspended projects.", "501 Not Implemented");
  });
  postOffice.service().on("DadavediVurara", "closeTasks",
                          [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  Outbox& outbox = start(false);
  Listener listener;
  Listener gone;
  outbox.addRequestRefusedCB(static_cast<XObject*>(&listener), static_cast<CallBack::Method>(&Listener::refused));
  outbox.addRequestRefusedCB(static_cast<XObject*>(&gone), static_cast<CallBack::Method>(&Listener::refused));
  outbox.removeCallbacksFor(static_cast<XObject*>(&gone));
  outbox.saveMessageToOutbox(bulk("suspendProjects", nullptr, nullptr));
  outbox.saveMessageToOutbox(bulk("closeTasks", nullptr, nullptr));
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitFor([&] { return postOffice.service().requestsFor("suspendProjects").size() >= 2; }));
  EXPECT_TRUE(listener.heard.all().empty());
  busy = false;
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_TRUE(waitFor([&] { return !listener.heard.all().empty(); }));
  EXPECT_THAT(listener.heard.all(), ElementsAre(HasSubstr("The demonstration service does not keep suspended projects.")));
  EXPECT_TRUE(gone.heard.all().empty());
  outbox.removeCallbacksFor(static_cast<XObject*>(&listener));
}

TEST_F(MessengerRequestsTest, AnOperationWithoutCollectionOrFunctionIsRefusedUnsent)
{
  Outbox& outbox = start(false);
  xcptref<SmartObject> tasks;
  outbox.saveMessageToOutbox(bulk("", nullptr, &tasks));
  {
    SmartTransaction making(session);
    xcptref<SendObjectsMessage> const empty(new SendObjectsMessage());
    modify(empty)->setFunctionName("closeTasks");
    outbox.saveMessageToOutbox(empty);
  }
  outbox.setInternetConnection(true);
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(refusals.all(), ElementsAre(SendObjectsMessage::kNeedsCollectionAndFunction,
                                          SendObjectsMessage::kNeedsCollectionAndFunction));
  EXPECT_EQ(tasks->getNumChildren(), 0u);
  EXPECT_TRUE(closeTasksRequests().empty());
}

TEST_F(MessengerRequestsTest, TheMessagesKeepTheirStoredFormAndNameTheirCallbacks)
{
  xcptref<Message> const message = bulk("closeTasks", "&a=1", nullptr);
  XString text;
  message->exportTo(text);
  // The stored key is spelled as stored messages carry it.
  EXPECT_THAT(text.getConst(), HasSubstr("SeverSystem"));
  xcptref<SmartObject> const copy = session.importFrom(text, nullptr, nullptr);
  ASSERT_TRUE(copy->isOfType(SendObjectsMessage::GetType()));
  xcptref<SendObjectsMessage> const read(copy);
  EXPECT_EQ(std::string(read->getServerSystem().getConst()), "DadavediVurara");
  EXPECT_EQ(std::string(read->getVendor().getConst()), "Tormix");
  EXPECT_EQ(std::string(read->getFunctionName().getConst()), "closeTasks");
  EXPECT_EQ(std::string(read->getFunctionAttributes().getConst()), "&a=1");
  EXPECT_EQ(read->getCollection()->getNumChildren(), 2u);

  // Each class answers its own callback; a dispatched request check does nothing.
  Dispatch* const noDispatch = nullptr;
  CallBack callback;
  read->getDispatcher(callback, noDispatch);
  // A bulk operation handed back by the post office is nobody's failure.
  EXPECT_TRUE(callback.isNull());
  xcptref<SendThruAltSMTPmessage> const handBack(new SendThruAltSMTPmessage());
  EXPECT_TRUE(handBack->getMessage().isNull());
  SendThruAltSMTPmessage::MsendMessageCB.setCallBack(&noteRefusal, nullptr);
  handBack->getDispatcher(callback, noDispatch);
  EXPECT_TRUE(callback.isCallBack(SendThruAltSMTPmessage::MsendMessageCB, false));
  SendThruAltSMTPmessage::MsendMessageCB.nullify();
  xcptref<CheckRequestsMessage> const check(new CheckRequestsMessage());
  check->getDispatcher(callback, noDispatch);
  callback.execute();
  EXPECT_TRUE(refusals.all().empty());
}

// The refreshes, each run by the dispatcher when the post office hands it back.
Heard buddyListChanges;
Heard countChanges;

void noteBuddyListChange(void const*)
{
  buddyListChanges.note("changed");
}

void noteCountChange(void const*)
{
  countChanges.note("changed");
}

TEST_F(MessengerRequestsTest, BuddyUpdatesAndTheRequestCountArriveThroughDispatchedRefreshes)
{
  buddyListChanges.things.clear();
  countChanges.things.clear();
  BuddyUpdateMessage::MbuddyListHasChangedCBs.add(&noteBuddyListChange, nullptr);
  UpdateBuddyRequestsMessage::MnumRequestsHaveChangedCBs.add(&noteCountChange, nullptr);

  // The post office's side of jo's buddy list: bob, available.
  SmartManager server;
  server.connect(postOfficeServer.configPath().c_str(), false, nullptr);
  MakeMember(server, "jo");
  {
    SmartTransaction making(server);
    xcptref<BuddyStatus> const record(new BuddyStatus());
    modify(record)->setStatus(BuddyStatus::kOnline);
    modify(Buddy::GetBuddyList(server, "jo"))->addChild("bob", xcptref<Buddy>(new Buddy(record)));
  }
  std::vector<std::string> asOfDates;
  std::vector<std::string> counts = {"3 pending", "none", "-4"};
  std::mutex lock;
  postOffice.on("retrieveBuddyUpdate", [&](ServiceStandIn::Request const& request) {
    std::lock_guard<std::mutex> guard(lock);
    asOfDates.push_back(request.param("asOfDate"));
    if (asOfDates.size() > 1)
      return ServiceStandIn::Answer::text("200 OK");
    BuddyUpdate answer(server);
    answer.build("jo", nullptr);
    return ServiceStandIn::Answer::text(answer.getConst());
  });
  postOffice.on("checkRequests", [&](ServiceStandIn::Request const&) {
    std::lock_guard<std::mutex> guard(lock);
    std::string const count = counts.front();
    counts.erase(counts.begin());
    return ServiceStandIn::Answer::text(count);
  });

  Messenger& front = startFront();
  startDispatcher();
  postOffice.queue("jo", exportOf(new BuddyUpdateMessage(), "buddies"));
  postOffice.queue("jo", exportOf(new UpdateBuddyRequestsMessage(), "requests"));
  ASSERT_TRUE(waitFor([&] { return countChanges.count() == 1; }));
  EXPECT_EQ(buddyListChanges.count(), 1u);
  EXPECT_FALSE(Buddy::GetBuddy(session, "jo", "bob").isNull());
  EXPECT_EQ(front.getNumRequests(), 3u);
  EXPECT_EQ(asOfDates, (std::vector<std::string>{"0"}));

  // Nothing changed since: the list and its time stay, and nobody is told.
  uint64_t const listTime = Buddy::GetBuddyListModifiedDate(session, "jo");
  postOffice.queue("jo", exportOf(new BuddyUpdateMessage(), "buddies again"));
  postOffice.queue("jo", exportOf(new UpdateBuddyRequestsMessage(), "requests again"));
  postOffice.queue("jo", exportOf(new UpdateBuddyRequestsMessage(), "requests once more"));
  ASSERT_TRUE(waitFor([&] { return countChanges.count() == 3; }));
  EXPECT_EQ(buddyListChanges.count(), 1u);
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(session, "jo"), listTime);
  ASSERT_EQ(asOfDates.size(), 2u);
  EXPECT_EQ(asOfDates[1], std::to_string(listTime));
  // "none" and "-4" read as no requests.
  EXPECT_EQ(front.getNumRequests(), 0u);

  BuddyUpdateMessage::MbuddyListHasChangedCBs.remove(&noteBuddyListChange);
  UpdateBuddyRequestsMessage::MnumRequestsHaveChangedCBs.remove(&noteCountChange);
}

} // namespace
