// The task list: its bundle requests, a whole bundle then revisions, when "List" is rebuilt, and
// the last revisions, against the stand-in workflow centre and a real Marlobase2.
#include "network/HTTPexception.h"
#include "objects/model/SmartHammer.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/TaskList.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TaskListTest : public BundleCentreTest
{
protected:
  void SetUp() override
  {
    BundleCentreTest::SetUp();
    SmartTransaction making(session);
    session.set("Tasks", xcptref<SmartObject>(new TaskList()));
    list = xcptref<TaskList>(session.getObject("Tasks"));
  }

  // Returns false when the whole bundle was fetched and true when revisions were enough, as the
  // tests below show. changed receives the names of the changed tasks. The transaction covers this
  // one update and ends with the method.
  bool updateAssigned(XStringList* changed, char const* assignee = nullptr)
  {
    SmartTransaction updating(session);
    return modify(list)->updateAssignedBundle(api, changed, assignee);
  }

  // A null or empty department puts the bundle under GroupBundles by its group name; otherwise it
  // goes under DepartmentBundles, then the department, then the group.
  bool updateAvailable(char const* department, char const* group, XStringList* changed)
  {
    SmartTransaction updating(session);
    return modify(list)->updateAvailableBundle(api, department, group, changed);
  }

  // The task names of "List", in order.
  std::vector<std::string> listed()
  {
    std::vector<std::string> names;
    xcptref<SmartObject> const entries = list->getChildWithName(TaskList::kList);
    // next hands back the child with its name and moves on, so the loop has no step of its own.
    for (SmartIterator it = entries->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const summary = it.next(&name);
      // Passes over children that are no tasks, such as the marker, so sizes and positions count
      // only tasks.
      if (!summary->isOfType(TaskSummary::GetType()))
        continue;
      names.push_back(std::string(name.getConst()) + "=" + xcptref<TaskSummary>(summary)->getTaskName().getConst());
    }
    return names;
  }

  // A marker under "List", gone once the list is rebuilt.
  void markList()
  {
    SmartTransaction marking(session);
    modify(list->getChildWithName(TaskList::kList))->setValue("Marker", "1");
  }
  bool listMarked() { return list->getChildWithName(TaskList::kList)->hasChild("Marker"); }

  xcptref<TaskList> list;
};

TEST_F(TaskListTest, RequestsNameTheBundleSafelyAndTheListKeepsTheNamesAsGiven)
{
  struct Case
  {
    char const* department;
    char const* group;
    char const* assignee;
    char const* pairs; // what follows "&step=0"
  };
  // A null and an empty assignee or department send the same query, without that pair.
  Case const cases[] = {
    {nullptr, nullptr, nullptr, ""},
    {nullptr, nullptr, "", ""},
    {nullptr, nullptr, "mary ann&co", "&assignee=mary+ann%26co"},
    {nullptr, "Front desk", nullptr, "&group=Front+desk"},
    {"", "Front desk", nullptr, "&group=Front+desk"},
    {"Sales & Co", "Team=A", nullptr, "&department=Sales+%26+Co&group=Team%3DA"},
  };
  for (Case const& each : cases) {
    centre.service().clearRequests();
    bool const assigned = each.group == nullptr;
    if (assigned)
      updateAssigned(nullptr, each.assignee);
    else
      updateAvailable(each.department, each.group, nullptr);
    auto const requests = centre.service().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The eight %21 are "!!!!!!!!", the revision of a bundle that has received nothing. Repeated
    // cases still send it because the centre holds no tasks for them.
    std::string const expected = std::string("&function=") +
                                 (assigned ? "getAssignedTaskSummaries" : "getAvailableTaskSummaries") +
                                 "&lastRevision=%21%21%21%21%21%21%21%21&step=0" + each.pairs;
    EXPECT_EQ(WorkflowCentreStandIn::OwnPairs(requests[0].query), expected);
  }
  // Escaping is for the query only: the children keep their spaces, ampersands and equals signs.
  // The two Front desk cases share one bundle.
  EXPECT_THAT(childNames(list, TaskList::kGroupBundles), ElementsAre("Front desk"));
  EXPECT_THAT(childNames(list, TaskList::kDepartmentBundles), ElementsAre("Sales & Co"));
  EXPECT_THAT(childNames(list->getChildWithName(TaskList::kDepartmentBundles), "Sales & Co"), ElementsAre("Team=A"));
  EXPECT_TRUE(list->getChildWithName(TaskList::kAssignedBundle)->isOfType(TaskBundle::GetType()));
}

TEST_F(TaskListTest, AWholeBundleThenRevisionsRebuildTheListOnlyWhenSomethingChanged)
{
  std::string const assigned = keyOf("getAssignedTaskSummaries", "", "", "");
  for (uint32_t id = 1; id <= 150; ++id)
    putTask(assigned, id, "Task");
  // Too far behind: the whole bundle, the list rebuilt.
  EXPECT_FALSE(updateAssigned(nullptr));
  EXPECT_EQ(listed().size(), 150u);
  // Task ids are padded to nine digits, so the order by name is also the order by number, and task
  // 7 sits at index 6 below.
  EXPECT_EQ(listed().front(), "000000001=Task");

  // One change, listed: its entry alone changes, the rest of the list stays as it was.
  putTask(assigned, 7, "Seven");
  markList();
  XStringList changed;
  EXPECT_TRUE(updateAssigned(&changed));
  EXPECT_THAT(namesOf(changed), ElementsAre("000000007"));
  EXPECT_TRUE(listMarked());
  EXPECT_EQ(listed().at(6), "000000007=Seven");
  EXPECT_EQ(listed().size(), 150u);

  // Nothing changed, with a change list: left alone; without one: rebuilt.
  markList();
  changed.clear();
  EXPECT_TRUE(updateAssigned(&changed));
  EXPECT_EQ(changed.getLength(), 0u);
  EXPECT_TRUE(listMarked());
  EXPECT_TRUE(updateAssigned(nullptr));
  EXPECT_FALSE(listMarked());
}

TEST_F(TaskListTest, ATaskInTwoBundlesIsListedOnceAsTheAssignedBundleHasIt)
{
  putTask(keyOf("getAvailableTaskSummaries", "Legal", "Clerks", ""), 5, "Clerks' copy");
  putTask(keyOf("getAvailableTaskSummaries", "", "Front desk", ""), 5, "Desk copy");
  putTask(keyOf("getAvailableTaskSummaries", "", "Front desk", ""), 6, "Desk only");
  putTask(keyOf("getAssignedTaskSummaries", "", "", ""), 5, "Mine");
  updateAvailable("Legal", "Clerks", nullptr);
  updateAvailable(nullptr, "Front desk", nullptr);
  // Task 5 is in both group bundles and appears once, with the copy of the group that has no
  // department. Task 6 has a single copy.
  EXPECT_THAT(listed(), ElementsAre("000000005=Desk copy", "000000006=Desk only"));
  updateAssigned(nullptr);
  // The assigned copy takes over task 5; task 6 is not assigned and stays.
  EXPECT_THAT(listed(), ElementsAre("000000005=Mine", "000000006=Desk only"));
}

// What a named change makes of "List" is what a rebuild would: a task new, changed, deleted, and one
// in two bundles, whose entry falls back to the group's copy once the assigned bundle drops it.
TEST_F(TaskListTest, NamedChangesBringTheirEntriesToWhatARebuildMakes)
{
  std::string const assigned = keyOf("getAssignedTaskSummaries", "", "", "");
  std::string const desk = keyOf("getAvailableTaskSummaries", "", "Front desk", "");
  for (uint32_t id = 1; id <= 4; ++id)
    putTask(assigned, id, "Mine");
  putTask(desk, 3, "Desk copy");
  updateAvailable(nullptr, "Front desk", nullptr);
  updateAssigned(nullptr);
  EXPECT_THAT(listed(), ElementsAre("000000001=Mine", "000000002=Mine", "000000003=Mine", "000000004=Mine"));

  putTask(assigned, 2, "Changed");
  putTask(assigned, 5, "New");
  {
    SmartTransaction deleting(session);
    xcptref<SyncedBundle> const bundle = master(assigned, TaskBundle::GetType());
    // Task 3 still has the desk's copy to fall back on, while task 4 has none and must vanish from
    // the list.
    modify(bundle)->deleteBundledChild(WorkflowTask::GetTaskID(3).getConst());
    modify(bundle)->deleteBundledChild(WorkflowTask::GetTaskID(4).getConst());
  }
  markList();
  XStringList changed;
  EXPECT_TRUE(updateAssigned(&changed));
  std::vector<std::string> const named = listed();
  EXPECT_THAT(named, ElementsAre("000000001=Mine", "000000002=Changed", "000000003=Desk copy", "000000005=New"));
  EXPECT_TRUE(listMarked());

  // A rebuild from the same bundles makes the same list.
  EXPECT_TRUE(updateAssigned(nullptr));
  // The lost marker proves that the list really was rebuilt, so the comparison after it is between
  // two different ways of making it.
  EXPECT_FALSE(listMarked());
  EXPECT_EQ(listed(), named);
}

TEST_F(TaskListTest, ABundleAnswerThatBreaksOffRebuildsNothing)
{
  std::string const assigned = keyOf("getAssignedTaskSummaries", "", "", "");
  putTask(assigned, 1, "First");
  updateAssigned(nullptr);
  for (uint32_t id = 2; id <= 150; ++id)
    putTask(assigned, id, "Later");
  markList();
  XString const revision = SyncedBundle::From(list->getChildWithName(TaskList::kAssignedBundle))->getLastRevision();
  breakOff = true;
  EXPECT_THROW(updateAssigned(nullptr), HTTPexception);
  EXPECT_TRUE(listMarked());
  // A revision that advanced here would make the next request skip tasks 2 to 150, which never
  // reached the list.
  EXPECT_EQ(SyncedBundle::From(list->getChildWithName(TaskList::kAssignedBundle))->getLastRevision(), revision);
  EXPECT_THAT(listed(), ElementsAre("000000001=First"));
}

TEST_F(TaskListTest, LastRevisionsNameEveryBundleAndRemovingAllEmptiesTheList)
{
  XString2XStringMap revisions;
  revisions.setAt("Stale", "1");
  // The map comes in with a left-over entry; the count of 0 shows that it is emptied before it is
  // filled.
  list->getLastRevisions(revisions);
  EXPECT_EQ(revisions.getCount(), 0u);
  EXPECT_EQ(list->getLastRevisions()->getNumChildren(), 0u);

  putTask(keyOf("getAssignedTaskSummaries", "", "", ""), 1, "Mine");
  updateAssigned(nullptr);
  list->getLastRevisions(revisions);
  XStringList keys;
  revisions.getKeyList(keys);
  EXPECT_THAT(namesOf(keys), ElementsAre("AssignedBundle"));

  putTask(keyOf("getAvailableTaskSummaries", "Legal", "Clerks", ""), 2, "Theirs");
  updateAvailable("Legal", "Clerks", nullptr);
  updateAvailable(nullptr, "Front desk", nullptr);
  list->getLastRevisions(revisions);
  XString const assignedRevision = SyncedBundle::From(list->getChildWithName(TaskList::kAssignedBundle))->getLastRevision();
  // A bundle's key in the map is also its path from the task list, which is why the same text
  // finds the bundle here.
  XString const clerksRevision =
    SyncedBundle::From(list->getChildWithName("DepartmentBundles~Legal~Clerks"))->getLastRevision();
  EXPECT_EQ(revisions.getCount(), 3u);
  EXPECT_STREQ(revisions.lookup("AssignedBundle"), assignedRevision.getConst());
  EXPECT_STREQ(revisions.lookup("DepartmentBundles~Legal~Clerks"), clerksRevision.getConst());
  EXPECT_TRUE(revisions.hasKey("GroupBundles~Front desk"));
  xcptref<SmartObject> const object = list->getLastRevisions();
  EXPECT_EQ(object->getXString("AssignedBundle"), assignedRevision);
  EXPECT_EQ(object->getXString("DepartmentBundles~Legal~Clerks"), clerksRevision);
  // Front desk has no tasks at the centre, so its bundle is named with revision zero even after an
  // update.
  EXPECT_EQ(object->getXString("GroupBundles~Front desk"), SyncedBundle::GetRevisionZero());

  {
    SmartTransaction removing(session);
    modify(list)->removeAllBundles();
  }
  // "List" goes along with the bundles; the next update makes it again.
  EXPECT_EQ(list->getNumChildren(), 0u);
  // The next update asks for the whole bundle and lists only what it holds.
  centre.service().clearRequests();
  updateAvailable(nullptr, "Front desk", nullptr);
  EXPECT_EQ(centre.service().requests().at(0).param("lastRevision"), "!!!!!!!!");
  // Tasks 1 and 2 belonged to removed bundles and do not come back, and the centre has nothing for
  // Front desk.
  EXPECT_THAT(listed(), IsEmpty());
  // The removal goes on in the background, so the test waits for it rather than leaving it running
  // into the next one.
  EXPECT_TRUE(SmartHammer::WaitForBackgroundRemovals(60000));
}

} // namespace
