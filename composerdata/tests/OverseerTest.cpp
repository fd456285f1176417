#include "composerdata/OverseerMessages.h"
#include "composerdata/tests/OverseerTestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <thread>

class OverseerTest : public OverseerTestBase
{
protected:
  void SetUp() override
  {
    OverseerTestBase::SetUp();
    Outbox::InitializePrimary(session, "jo", "s3cret");
  }

  Overseer& start()
  {
    Overseer::InitializePrimary(session, "jo", "s3cret");
    return Overseer::Get();
  }
};

TEST_F(OverseerTest, TheFirstInitializationMakesTheOverseerAndAsksOnceForTheMetaTree)
{
  EXPECT_FALSE(Overseer::IsInitialized());
  EXPECT_THROW(Overseer::Get(), XException);
  Overseer::Destroy();
  Overseer& first = start();
  Overseer::InitializePrimary(session, "bob", "other");
  EXPECT_EQ(&Overseer::Get(), &first);

  std::vector<xcptref<Message>> const queued = waiting();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_TRUE(queued[0]->isOfType(UpdatePerformanceMetaTreeMessage::GetType()));
  EXPECT_EQ(std::string(queued[0]->getSender().getConst()), "jo");
  EXPECT_EQ(std::string(queued[0]->getRecipient().getConst()), "jo");

  Overseer::Destroy();
  EXPECT_FALSE(Overseer::IsInitialized());
}

TEST_F(OverseerTest, RequestsAreQueuedFromAndToTheMemberOfTheProfile)
{
  Overseer& overseer = start();
  overseer.getReportsFromServer(Overseer::kContactReportType);
  overseer.getDataFromServer("Reports~Q1 sales");
  std::vector<xcptref<Message>> const queued = waiting();
  ASSERT_EQ(queued.size(), 3u);
  xcptref<RetrieveReportTreeMessage> const reports(queued[1]);
  ASSERT_TRUE(reports->isOfType(RetrieveReportTreeMessage::GetType()));
  EXPECT_EQ(std::string(reports->getReportType().getConst()), "ContactReports");
  ASSERT_TRUE(queued[2]->isOfType(RetrieveCustomDataMessage::GetType()));
  EXPECT_EQ(std::string(queued[2]->getSubject().getConst()), "Reports~Q1 sales");
  for (xcptref<Message> const& message : queued) {
    EXPECT_EQ(std::string(message->getSender().getConst()), "jo");
    EXPECT_EQ(std::string(message->getRecipient().getConst()), "jo");
  }
}

TEST_F(OverseerTest, EachReportTypeKeepsOneGenerationBackUntilItsNextGetOrSet)
{
  Overseer& overseer = start();
  using Getter = xcptref<SmartObject> (Overseer::*)();
  using Setter = void (Overseer::*)(xcptref<SmartObject>);
  using Adder = void (Overseer::*)(void*, CallBack::Method, void const*);
  struct Type
  {
    Getter get;
    Setter set;
    Adder add;
    OverseerListener listener;
  } types[] = {
    {&Overseer::getBinderReports, &Overseer::setBinderReports, &Overseer::addBinderReportsUpdatedCB, {}},
    {&Overseer::getContactReports, &Overseer::setContactReports, &Overseer::addContactReportsUpdatedCB, {}},
    {&Overseer::getPerformanceReports, &Overseer::setPerformanceReports, &Overseer::addPerformanceReportsUpdatedCB, {}},
    {&Overseer::getProjectReports, &Overseer::setProjectReports, &Overseer::addProjectReportsUpdatedCB, {}},
  };
  for (Type& type : types)
    (overseer.*type.add)(&type.listener, type.listener.method(), nullptr);

  for (size_t i = 0; i < std::size(types); ++i) {
    Type& type = types[i];
    EXPECT_FALSE((overseer.*type.get)()) << i;
    xcptref<SmartObject> const first = reportTree(session);
    xcptref<SmartObject> const second = reportTree(session);
    (overseer.*type.set)(first);
    (overseer.*type.set)(second);
    EXPECT_FALSE(removedTree(first)) << i;
    EXPECT_TRUE((overseer.*type.get)() == second) << i;
    EXPECT_TRUE(removedTree(first)) << i;
    // Null replaces the current tree, which stays as the previous one; the windows still hear.
    (overseer.*type.set)(nullptr);
    EXPECT_FALSE(removedTree(second)) << i;
    EXPECT_EQ(type.listener.count, 3) << i;
    EXPECT_FALSE((overseer.*type.get)()) << i;
    EXPECT_TRUE(removedTree(second)) << i;
    // Only this type's windows heard.
    for (size_t j = 0; j < std::size(types); ++j)
      EXPECT_EQ(types[j].listener.count, j <= i ? 3 : 0) << i << " " << j;
  }

  // A third set with a current and no previous tree keeps the current one as previous.
  xcptref<SmartObject> const kept = reportTree(session);
  overseer.setProjectReports(kept);
  overseer.setProjectReports(reportTree(session));
  EXPECT_FALSE(removedTree(kept));
  overseer.removeProjectReportsUpdatedCBfor(&types[3].listener);
  overseer.setProjectReports(reportTree(session));
  EXPECT_TRUE(removedTree(kept));
  EXPECT_EQ(types[3].listener.count, 5);
}

TEST_F(OverseerTest, HandedOverReportsAreAnnouncedOutsideTheLocksAndADestroyWaitsForTheHandOver)
{
  Overseer& overseer = start();
  OverseerListener listener;
  bool otherThreadGotIn = false;
  std::future<void> destroying;
  listener.probe = [&] {
    auto other = std::async(std::launch::async, [] { return Overseer::Get().getCurrentGraph(); });
    otherThreadGotIn = other.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    // A Destroy meanwhile takes the overseer away from everybody else at once, but deletes it
    // only after the hand-over.
    destroying = std::async(std::launch::async, [] { Overseer::Destroy(); });
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Overseer::IsInitialized() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    EXPECT_FALSE(Overseer::IsInitialized());
    EXPECT_TRUE(overseer.getPerformanceReports());
  };
  overseer.addPerformanceReportsUpdatedCB(&listener, listener.method(), nullptr);
  xcptref<SmartObject> const reports = reportTree(session);
  EXPECT_TRUE(Overseer::HandOver(&Overseer::setPerformanceReports, reports));
  destroying.get();
  EXPECT_EQ(listener.count, 1);
  EXPECT_TRUE(otherThreadGotIn);
  EXPECT_TRUE(removedTree(reports));
  EXPECT_FALSE(Overseer::HandOver(&Overseer::setPerformanceReports, reportTree(session)));
}

TEST_F(OverseerTest, TheMetaTreeIsHandedOutAsClonesAndItsReplacementKeepsTheGraphShown)
{
  Overseer& overseer = start();
  EXPECT_FALSE(overseer.getTree());
  OverseerListener listener;
  std::vector<std::string> shownWhenTold;
  // The single callback runs inside the lock and may call back in.
  listener.probe = [&] { shownWhenTold.push_back(nameOf(Overseer::Get().getCurrentGraph())); };
  overseer.addUpdateMetaTreeCB(&listener, listener.method(), nullptr);

  overseer.updateTree(nullptr);
  EXPECT_EQ(listener.count, 0);
  xcptref<SmartObject> const first = metaTree(session, {"Sales", "Costs"});
  overseer.updateTree(first);
  // The first tree's first child in name order is shown.
  EXPECT_EQ(nameOf(overseer.getCurrentGraph()), "Costs");

  xcptref<MetaGraph> const clone = overseer.getTree();
  xcptref<MetaGraph> const another = overseer.getTree();
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone == another);
  EXPECT_FALSE(clone == first);
  {
    SmartTransaction changing(session);
    modify(clone)->setValue(PerformanceGraph::kTitle, "Changed");
  }
  EXPECT_EQ(std::string(first->getXString(PerformanceGraph::kTitle).getConst()), "Performance");
  EXPECT_EQ(std::string(overseer.getTree()->getXString(PerformanceGraph::kTitle).getConst()), "Performance");

  // A new tree: the graph of the same name is shown, and the old tree goes.
  overseer.setCurrentGraph(first->getChildWithName("Sales"));
  xcptref<SmartObject> const second = metaTree(session, {"Growth", "Sales"});
  overseer.updateTree(second);
  EXPECT_TRUE(overseer.getCurrentGraph() == second->getChildWithName("Sales"));
  EXPECT_TRUE(removedTree(first));
  // Without a graph of that name, the new tree's first.
  xcptref<SmartObject> const third = metaTree(session, {"Return", "Cash"});
  overseer.updateTree(third);
  EXPECT_TRUE(overseer.getCurrentGraph() == third->getChildWithName("Cash"));
  EXPECT_THAT(shownWhenTold, testing::ElementsAre("Costs", "Sales", "Cash"));

  // A tree that is no template is refused and changes nothing.
  xcptref<SmartObject> const plain = reportTree(session);
  EXPECT_EQ(smartFailure([&] { overseer.updateTree(plain); }).first, 12u);
  EXPECT_TRUE(overseer.getCurrentGraph() == third->getChildWithName("Cash"));
  EXPECT_FALSE(removedTree(third));
  EXPECT_EQ(listener.count, 3);

  // The destroyed overseer removes the tree it held.
  Overseer::Destroy();
  EXPECT_TRUE(removedTree(third));
}

TEST_F(OverseerTest, AGraphChosenBeforeTheFirstTreeStaysShown)
{
  Overseer& overseer = start();
  xcptref<SmartObject> const chosen = reportTree(session);
  overseer.setCurrentGraph(chosen);
  overseer.updateTree(metaTree(session, {"Sales"}));
  EXPECT_TRUE(overseer.getCurrentGraph() == chosen);
}

TEST_F(OverseerTest, DataAreReplacedWholeAndHandedOutAsClones)
{
  Overseer& overseer = start();
  EXPECT_FALSE(overseer.getData());
  OverseerListener listener;
  overseer.addRetrievedDataCB(&listener, listener.method(), nullptr);
  // A later registration replaces the earlier one.
  OverseerListener replacing;
  overseer.addRetrievedDataCB(&replacing, replacing.method(), nullptr);

  xcptref<SmartObject> const first = reportTree(session, "cash");
  overseer.setData(first);
  overseer.setData(nullptr);
  xcptref<SmartObject> const clone = overseer.getData();
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone == first);
  EXPECT_TRUE(clone->getChildWithName("cash"));

  xcptref<SmartObject> const second = reportTree(session, "growth");
  overseer.setData(second);
  EXPECT_TRUE(removedTree(first));
  EXPECT_TRUE(overseer.getData()->getChildWithName("growth"));
  EXPECT_EQ(listener.count, 0);
  EXPECT_EQ(replacing.count, 2);
}

TEST_F(OverseerTest, TheDestroyedOverseerRemovesEveryTreeItHolds)
{
  Overseer& overseer = start();
  std::vector<xcptref<SmartObject>> held;
  for (auto set : {&Overseer::setBinderReports, &Overseer::setContactReports, &Overseer::setPerformanceReports,
                   &Overseer::setProjectReports, &Overseer::setBinderReports, &Overseer::setContactReports,
                   &Overseer::setPerformanceReports, &Overseer::setProjectReports, &Overseer::setData}) {
    held.push_back(reportTree(session));
    (overseer.*set)(held.back());
  }
  held.push_back(metaTree(session, {"Sales"}));
  overseer.updateTree(held.back());
  Overseer::Destroy();
  for (size_t i = 0; i < held.size(); ++i)
    EXPECT_TRUE(removedTree(held[i])) << i;
}

TEST_F(OverseerTest, AMetaTreeRequestDuplicatesOnlyAnotherOfItsOwnClass)
{
  SmartTransaction making(session);
  xcptref<UpdatePerformanceMetaTreeMessage> const one(new UpdatePerformanceMetaTreeMessage("jo", "s3cret"));
  xcptref<Message> const other(new UpdatePerformanceMetaTreeMessage("bob", "b"));
  modify(one)->setSender("jo");
  modify(other)->setSender("bob");
  EXPECT_TRUE(one->isDuplicate(other));
  EXPECT_FALSE(one->isDuplicate(xcptref<SmartObject>(new UpdateMetaTreeMessage("jo", "s3cret"))));
  EXPECT_FALSE(one->isDuplicate(xcptref<SmartObject>(new RefreshMessage())));
}
