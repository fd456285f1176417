// The resource tasks retriever: what each selection watches and asks for, the handlers as the
// dispatcher runs them for the update messages the post office delivers (with the bundles and the
// watch requests answered there too), the hand-on to the inbox, and its end.
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/ResourceTasksRetriever.h"
#include "workflowdata/client/tests/InboxServiceTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using ::testing::ElementsAre;

namespace {

class ResourceTasksRetrieverTest : public InboxServiceTest
{
protected:
  void SetUp() override
  {
    InboxServiceTest::SetUp();
    ResourceTasksRetriever::InitializePrimary();
    retriever().addAssignedTasksUpdateCB(&assigned, kNamesChanged, &assigned);
    retriever().addAvailableTasksUpdateCB(&available, kNamesChanged, nullptr);
  }

  void TearDown() override
  {
    ResourceTasksRetriever::Destroy();
    InboxServiceTest::TearDown();
  }

  static ResourceTasksRetriever& retriever() { return ResourceTasksRetriever::Get(); }

  NamesListener assigned;
  NamesListener available;
};

TEST_F(ResourceTasksRetrieverTest, EachSelectionWatchesItsMembersAndGroupsAndAsksForTheirBundles)
{
  // Nothing watched: both lists told at once, nothing asked for.
  retriever().syncTasksForMembers(XStringList());
  EXPECT_TRUE(takeQueued().empty());
  EXPECT_EQ(assigned.runs, 1);
  EXPECT_FALSE(assigned.hadNames);
  EXPECT_EQ(available.runs, 1);

  struct Case
  {
    std::function<void()> sync;
    std::vector<std::string> queued;
  };
  std::vector<Case> const cases = {
    {[] { retriever().syncTasksForGroup("Filing", "Tax"); }, {"jo", "bob", "ResourceManager:Tax/Filing"}},
    {[] { retriever().syncTasksForGroup("Partners", nullptr); }, {"cal", "ResourceManager:-/Partners"}},
    {[] { retriever().syncTasksForDepartment("Estates"); }, {"dee", "ResourceManager:Estates/Probate"}},
    {[] { retriever().syncTasksForMember("bob"); }, {"bob", "ResourceManager:Tax/Audit", "ResourceManager:Tax/Filing"}},
    {[] { retriever().syncTasksForMembers(XStringList("jo", "dee")); },
     {"jo", "dee", "ResourceManager:-/Everyone", "ResourceManager:Tax/Filing", "ResourceManager:Estates/Probate"}},
    {[] { retriever().syncTasksForOWGs(); },
     {"cal", "dee", "jo", "ResourceManager:-/Everyone", "ResourceManager:-/Partners"}},
    {[] { retriever().syncTasksForYourDepts(); },
     {"cal", "dee", "jo", "ResourceManager:-/Everyone", "ResourceManager:-/Partners"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].sync();
    std::vector<std::string> queued = takeQueued();
    std::vector<std::string> expected = cases[i].queued;
    std::sort(queued.begin(), queued.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(queued, expected) << "case " << i;
  }
  EXPECT_EQ(assigned.runs, 1);
  EXPECT_EQ(available.runs, 1);

  // Ghost's one member has no contact: only its group is asked for, and the assigned list is
  // told at once that nothing is watched.
  retriever().syncTasksForDepartment("Ghost");
  EXPECT_THAT(takeQueued(), ElementsAre("ResourceManager:Ghost/Haunt"));
  EXPECT_EQ(assigned.runs, 2);
  EXPECT_EQ(available.runs, 1);
  putTask(keyOf("getAvailableTaskSummaries", "Ghost", "Haunt", ""), 41, "Air the rooms");
  deliverAvailable(ResourceCentreAPI::kSkillSet, "Partners", nullptr);
  EXPECT_EQ(requests("watchAvailableTasks"), 0u);
  deliverAvailable(ResourceCentreAPI::kSkillSet, "Haunt", "Ghost");
  EXPECT_EQ(requests("watchAvailableTasks"), 1u);
  EXPECT_EQ(available.runs, 2);
}

TEST_F(ResourceTasksRetrieverTest, UpdatesOfWatchedMembersAndGroupsFillTheStoresAndTheRestGoToTheInbox)
{
  retriever().syncTasksForGroup("Filing", "Tax");
  takeQueued();
  EXPECT_EQ(retriever().getAssignedTasks()->getNumChildren(), 0u);
  EXPECT_TRUE(retriever().getAvailableTasks().isNull());

  // bob's tasks come as the changed names (the callback's own argument is not passed); the watch
  // request goes to the resource centre over the dispatcher's session each time.
  std::string const bobs = keyOf("getAssignedTaskSummaries", "", "", "bob");
  putTask(bobs, 7, "Call the bank");
  deliverAssigned("bob");
  EXPECT_EQ(assigned.runs, 1);
  EXPECT_THAT(assigned.last, ElementsAre(WorkflowTask::GetTaskID(7).getConst()));
  EXPECT_THAT(childNames(retriever().getAssignedTasks(), nullptr), ElementsAre(WorkflowTask::GetTaskID(7).getConst()));
  putTask(bobs, 8, "Post the letters");
  deliverAssigned("bob");
  EXPECT_EQ(assigned.runs, 2);
  EXPECT_TRUE(assigned.hadNames);
  EXPECT_THAT(assigned.last, ElementsAre(WorkflowTask::GetTaskID(8).getConst()));
  std::vector<Request> const watches = postOffice.service().requestsFor("watchAssignedTasks");
  ASSERT_EQ(watches.size(), 2u);
  EXPECT_EQ(watches[0].param("assignee"), "bob");
  EXPECT_EQ(lastParam(watches[0], "expert"), ResourceCentreAPI::kServerSystem);

  // jo's own tasks sit beside bob's.
  putTask(keyOf("getAssignedTaskSummaries", "", "", "jo"), 9, "Sign the forms");
  deliverAssigned("jo");
  EXPECT_EQ(retriever().getAssignedTasks()->getNumChildren(), 3u);

  // dee is not watched: nothing is asked and nothing runs.
  size_t const bundlesBefore = requests("getAssignedTaskSummaries");
  deliverAssigned("dee");
  EXPECT_EQ(requests("getAssignedTaskSummaries"), bundlesBefore);
  EXPECT_EQ(assigned.runs, 3);

  // The inbox's own update goes to the inbox, which asks without "&assignee=".
  putTask(keyOf("getAssignedTaskSummaries", "", "", ""), 11, "Water the plants");
  deliverAssigned(nullptr);
  EXPECT_EQ(assigned.runs, 3);
  ASSERT_FALSE(VedureraZeraruvInbox::Get().getAssignedTaskSummaries().isNull());
  EXPECT_THAT(childNames(VedureraZeraruvInbox::Get().getAssignedTaskSummaries(), nullptr),
              ElementsAre(WorkflowTask::GetTaskID(11).getConst()));

  // The watched group's tasks; an unwatched group of the resource manager is dropped.
  putTask(keyOf("getAvailableTaskSummaries", "Tax", "Filing", ""), 21, "Sort the mail");
  deliverAvailable(ResourceCentreAPI::kSkillSet, "Filing", "Tax");
  EXPECT_EQ(available.runs, 1);
  EXPECT_THAT(childNames(retriever().getAvailableTasks(), nullptr), ElementsAre(WorkflowTask::GetTaskID(21).getConst()));
  std::vector<Request> const groupWatches = postOffice.service().requestsFor("watchAvailableTasks");
  ASSERT_EQ(groupWatches.size(), 1u);
  EXPECT_EQ(groupWatches[0].param("group"), "Filing");
  EXPECT_EQ(groupWatches[0].param("dept"), "Tax");
  deliverAvailable(ResourceCentreAPI::kSkillSet, "Audit", "Tax");
  EXPECT_EQ(available.runs, 1);
  EXPECT_EQ(requests("watchAvailableTasks"), 1u);

  // Another skill set's update (here the inbox's own) makes the inbox ask for jo's groups.
  deliverAvailable(nullptr, "Filing", "Tax");
  EXPECT_THAT(takeQueued(), ElementsAre("inbox:Tax/Filing", "inbox:-/Everyone"));
  EXPECT_EQ(available.runs, 1);

  // A new selection empties the stores until its updates come.
  retriever().syncTasksForMember("dee");
  EXPECT_EQ(retriever().getAssignedTasks()->getNumChildren(), 0u);
  EXPECT_TRUE(retriever().getAvailableTasks().isNull());
  putTask(keyOf("getAssignedTaskSummaries", "", "", "dee"), 31, "Visit the site");
  deliverAssigned("dee");
  EXPECT_THAT(childNames(retriever().getAssignedTasks(), nullptr), ElementsAre(WorkflowTask::GetTaskID(31).getConst()));
}

TEST_F(ResourceTasksRetrieverTest, ASyncDuringAnUpdateWaitsForItAndThenEmptiesTheStores)
{
  retriever().syncTasksForGroup("Filing", "Tax");
  takeQueued();
  putTask(keyOf("getAssignedTaskSummaries", "", "", "bob"), 7, "Call the bank");
  // The watch request for bob, which the handler sends before it fills the store, waits until
  // the test lets it go.
  std::mutex gate;
  std::condition_variable opened;
  bool open = false;
  std::atomic<bool> arrived{false};
  postOffice.on("watchAssignedTasks", [&](Request const&) {
    return Answer::held([&](ServiceStandIn::Hold& hold, Answer& answer) {
      arrived = true;
      std::unique_lock<std::mutex> waiting(gate);
      while (!open && hold.stillThere(std::chrono::milliseconds(0)))
        opened.wait_for(waiting, std::chrono::milliseconds(50));
      answer = Answer::text("200 OK");
    });
  });
  std::thread delivering([&] { deliverAssigned("bob"); });
  ASSERT_TRUE(eventually([&] { return arrived.load(); }));
  // The handler is inside its request: the new selection waits for the whole update, then
  // empties the stores, so that bob's tasks do not land in them afterwards.
  std::atomic<bool> synced{false};
  std::thread syncing([&] {
    retriever().syncTasksForMember("dee");
    synced = true;
  });
  // A sync that did not wait would be done by now (a slow machine only makes this check weaker).
  for (int i = 0; i < 20 && !synced; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(synced);
  {
    std::lock_guard<std::mutex> const opening(gate);
    open = true;
  }
  opened.notify_all();
  syncing.join();
  delivering.join();
  EXPECT_EQ(retriever().getAssignedTasks()->getNumChildren(), 0u);
  EXPECT_EQ(assigned.runs, 1);
}

TEST_F(ResourceTasksRetrieverTest, DestroyHandsTheUpdatesBackToTheInboxOrUnbindsThem)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  ResourceTasksRetriever& first = retriever();
  ResourceTasksRetriever::InitializePrimary();
  EXPECT_EQ(&retriever(), &first);
  EXPECT_EQ(UpdateAssignedTasksMessage::MretrieveAssignedTasksCB.getObject(), static_cast<XObject*>(&first));
  EXPECT_EQ(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB.getObject(), static_cast<XObject*>(&first));

  ResourceTasksRetriever::Destroy();
  EXPECT_FALSE(ResourceTasksRetriever::IsInitialized());
  EXPECT_EQ(UpdateAssignedTasksMessage::MretrieveAssignedTasksCB.getObject(), static_cast<XObject*>(&inbox));
  EXPECT_EQ(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB.getObject(), static_cast<XObject*>(&inbox));
  putTask(keyOf("getAssignedTaskSummaries", "", "", ""), 5, "Back to the inbox");
  deliverAssigned("bob");
  ASSERT_FALSE(inbox.getAssignedTaskSummaries().isNull());
  EXPECT_EQ(inbox.getAssignedTaskSummaries()->getNumChildren(), 1u);

  // Made again, then ended after the inbox: nothing stays bound, and a later dispatch finds no
  // handler.
  ResourceTasksRetriever::InitializePrimary();
  VedureraZeraruvInbox::Destroy();
  EXPECT_FALSE(UpdateAssignedTasksMessage::MretrieveAssignedTasksCB.isNull());
  ResourceTasksRetriever::Destroy();
  EXPECT_TRUE(UpdateAssignedTasksMessage::MretrieveAssignedTasksCB.isNull());
  EXPECT_TRUE(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB.isNull());
  size_t const before = requests("getAssignedTaskSummaries");
  deliverAssigned("bob");
  deliverAvailable(ResourceCentreAPI::kSkillSet, "Filing", "Tax");
  EXPECT_EQ(requests("getAssignedTaskSummaries"), before);
  EXPECT_EQ(assigned.runs, 0);
}

} // namespace
