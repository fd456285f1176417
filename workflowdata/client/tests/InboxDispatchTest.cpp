// The workflow inbox's handlers as the dispatcher runs them for messages the post office
// delivers: the account information and its usage warning, the launch actions, and the project
// templates with their clean-up on the outbox worker.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartIterator.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/LaunchActionMessage.h"
#include "workflowdata/client/ShatterCollectionMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/client/tests/DispatchTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

// Counts how often a callback fires and ignores the argument it is given. Deriving from XObject
// lets it be registered as a callback target.
struct InboxRuns : public XObject
{
  void ran(void const*) { ++runs; }
  // Atomic because the tests poll it while inbox callbacks may raise it on another thread.
  std::atomic<int> runs{0};
};

// The cast turns a member of InboxRuns into the general callback type, so it may only be
// registered together with an InboxRuns object.
CallBack::Method const kInboxRan = static_cast<CallBack::Method>(&InboxRuns::ran);

// Each test sets the answer the post office will give, delivers a message as if from the service,
// then waits on callback counts and looks at what the inbox holds.
class InboxDispatchTest : public PostOfficeTest
{
protected:
  void SetUp() override
  {
    PostOfficeTest::SetUp();
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    // Both answers are read at request time, under the lock, so a test can change them between two
    // deliveries without registering the function again.
    postOffice.on("listProjectTemplates", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(templatesAnswer);
    });
    postOffice.on("getAccountInfo", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(accountAnswer);
    });
    Outbox::InitializePrimary(session, "jo", "s3cret");
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
    startDispatcher();
  }
  void TearDown() override
  {
    // This callback list is static and outlives both the inbox and the fixture, so the entry must
    // go before usage is destroyed.
    VedureraZeraruvInbox::MaccountUsageExceededCBs.removeFor(&usage);
    VedureraZeraruvInbox::Destroy();
    Dispatcher::Destroy();
    Outbox::Destroy();
    PostOfficeTest::TearDown();
  }

  // Sets the percentage the next getAccountInfo request will report. The info object serves only
  // to produce the exported text and is shattered once that is done; the lock covers just the
  // assignment.
  void answerUsage(uint8_t percent)
  {
    xcptref<AccountInfo> const info(new AccountInfo());
    modify(info)->setPercentSystemUsage(percent);
    XString text;
    info->exportTo(text);
    modify(info)->shatter();
    std::lock_guard<std::mutex> guard(answerLock);
    accountAnswer = text.getConst();
  }

  // Returns once the dispatcher has no message left to handle. The message is shattered on the
  // way, so each delivery needs a new one.
  void deliver(xcptref<Message> const& message, char const* sender) { DeliverToJo(postOffice, message, sender); }

  // The name is stored as the action's "Label", which is what tells the launched actions apart
  // afterwards.
  void deliverAction(char const* name, char const* sender)
  {
    xcptref<LaunchActionMessage> const message(new LaunchActionMessage());
    xcptref<Action> const action(new Action());
    modify(action)->setValue("Label", name);
    modify(message)->addChild(LaunchActionMessage::kAction, xcptref<SmartObject>(action));
    deliver(xcptref<Message>(message), sender);
  }

  // Guards the two answer strings below, written by the test and read by the service handlers.
  std::mutex answerLock;
  std::string accountAnswer;
  std::string templatesAnswer;
  // A member rather than a local of the test, so that TearDown can still unregister it.
  InboxRuns usage;
};

TEST_F(InboxDispatchTest, AnUnchangedAnswerRunsNothingAndTheUsageWarningRunsOnEachCrossing)
{
  InboxRuns updates;
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  inbox.addAccountInfoUpdateCB(&updates, kInboxRan, nullptr);
  VedureraZeraruvInbox::MaccountUsageExceededCBs.add(&usage, kInboxRan, nullptr);

  int fetches = 0;
  // Traced: 95 is a change, the second 95 is not, 100 is a change and the first crossing, 120
  // changes without crossing again, 90 drops below, and the last 100 is a change and the second
  // crossing.
  for (int percent : {95, 95, 100, 120, 90, 100}) {
    answerUsage(uint8_t(percent));
    deliver(xcptref<Message>(new UpdateAccountInfoMessage()), "jo");
    // Waits for this round's own request, so the next round cannot replace the answer before it
    // has been asked for.
    ASSERT_TRUE(eventually([&] { return int(postOffice.service().requestsFor("getAccountInfo").size()) > fetches; }));
    ++fetches;
    ASSERT_TRUE(eventually([&] { return !inbox.getAccountInfo().isNull(); }));
  }
  // The second 95 was equal to the first: five changes, two crossings of 100.
  ASSERT_TRUE(eventually([&] { return updates.runs == 5; }));
  EXPECT_EQ(usage.runs, 2);
  EXPECT_EQ(inbox.getAccountInfo()->getPercentSystemUsage(), 100);
}

TEST_F(InboxDispatchTest, LaunchActionsOfTheMemberAccumulateAndOthersAreDropped)
{
  InboxRuns launches;
  VedureraZeraruvInbox::Get().addLaunchActionsCB(&launches, kInboxRan, nullptr);
  deliverAction("first", "jo");
  ASSERT_TRUE(eventually([&] { return launches.runs == 1; }));
  // Delivered between the two accepted actions, so if it were kept, "stranger" would show up
  // between "first" and "second" in the labels.
  deliverAction("stranger", "mallory");
  deliverAction("second", "jo");
  ASSERT_TRUE(eventually([&] { return launches.runs == 2; }));

  xcptref<SmartObject> const ready = VedureraZeraruv::GetFromReadyActions(session, "jo");
  ASSERT_FALSE(ready.isNull());
  std::vector<std::string> labels;
  for (SmartIterator it = ready->getIterToFirstAbstractChild(); !it.isNull();)
    labels.push_back(it.next(nullptr)->getXString("Label", "").getConst());
  EXPECT_EQ(labels, (std::vector<std::string>{"first", "second"}));
}

TEST_F(InboxDispatchTest, EachTemplateListReplacesTheLastAndTheOneBeforeIsShattered)
{
  InboxRuns updates;
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  inbox.addProjectTemplatesUpdateCB(&updates, kInboxRan, nullptr);
  // Holds a reference to each list after the inbox has moved on, so that its children can still be
  // counted; a shattered list has none.
  std::vector<xcptref<SmartObject>> lists;
  for (char const* name : {"Hiring", "Audit", "Launch"}) {
    xcptref<SmartObject> const list(new SmartObject());
    // The only child is named after the template, so finding that name shows which of the three
    // lists is being looked at.
    modify(list)->setValue(name, "1");
    XString text;
    list->exportTo(text);
    modify(list)->shatter();
    {
      std::lock_guard<std::mutex> guard(answerLock);
      templatesAnswer = text.getConst();
    }
    // Read before delivering, since the callback may already have run by the time deliver returns.
    int const before = updates.runs;
    deliver(xcptref<Message>(new UpdateProjectTemplatesMessage()), "jo");
    ASSERT_TRUE(eventually([&] { return updates.runs == before + 1; }));
    lists.push_back(inbox.getProjectTemplates());
    EXPECT_EQ(lists.back()->getXString(name, ""), "1");
  }
  // The first list was shattered at the third change; the second is still held as the previous.
  EXPECT_EQ(lists[0]->getNumChildren(), 0u);
  EXPECT_EQ(lists[1]->getXString("Audit", ""), "1");

  // The window's clean-up request shatters the previous list on the outbox worker, the current
  // one stays; a second finds nothing left to shatter, and without an inbox it does nothing.
  Outbox::Get().setInternetConnection(true);
  for (int round = 0; round < 2; ++round) {
    xcptref<ShatterCollectionMessage> const cleanUp(new ShatterCollectionMessage());
    modify(cleanUp)->setSender("jo");
    modify(cleanUp)->setRecipient("jo");
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(cleanUp));
    // An empty outbox means the worker is done with the clean-up, so the lists can be checked.
    ASSERT_TRUE(eventually([&] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
    EXPECT_EQ(lists[1]->getNumChildren(), 0u);
    EXPECT_EQ(lists[2]->getXString("Launch", ""), "1");
  }
  VedureraZeraruvInbox::Destroy();
  xcptref<ShatterCollectionMessage> const late(new ShatterCollectionMessage());
  // Run directly on the test's thread, not through the outbox, with the inbox already destroyed.
  modify(late)->performRequest();
  EXPECT_EQ(lists[2]->getXString("Launch", ""), "1");
}

} // namespace
