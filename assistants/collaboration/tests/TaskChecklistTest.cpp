// The member's task checklist on a real Marlobase2: its path, reading and saving whole, a save that
// the server's death cuts off between the removal and the store, and a stored checklist with
// children that are no records.
#include "assistants/collaboration/pages/MemorizedTaskPanel.h"
#include "assistants/collaboration/tests/MemorizedTaskTestSupport.h"
#include "assistants/collaboration/wizards/MemorizedTasksWizard.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objectwidgets/SmartListView.h"
#include "platform/odb/tests/OdbServer.h"
#include "workflowdata/model/WorkflowProject.h"

#include "tests/support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// A stored node that kills the storage server when a node is about to be stored below it: after
// the old checklist below it was deleted and before the new one is stored.
class ServerKillingNode : public SmartObject
{
  SMART_CLASS(ServerKillingNode, SmartObject)

public:
  // Static, so the test can arm whichever instance receives the call, without holding the node.
  // While it is null the node behaves like a plain SmartObject, which lets a first checklist be
  // stored below it.
  static inline OdbServer* victim = nullptr;

  // The kill comes before the base call, so the store that follows already runs against a dead
  // server.
  void setNode(char const* path, xcptref<SmartObject> node) override
  {
    if (victim)
      victim->kill();
    SmartObject::setNode(path, node);
  }
};

// The node has no fields of its own, so there is nothing to write and success is reported.
bool ServerKillingNode::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(ServerKillingNode)

namespace
{

// Fixture that starts a storage server for each test and connects a SmartManager to it. save(),
// load() and storedNames() go through the wizard's static functions, all for the member "alice"
// and the same path.
class TaskChecklist : public testing::Test
{
protected:
  TaskChecklist()
  {
    SmartManager::Initialize();
    db = std::make_unique<SmartManager>();
    db->connect(server.configPath().c_str(), false, nullptr);
  }
  // The victim points into this fixture's server, so it is reset here too, in case a test ends
  // early while it is still set.
  ~TaskChecklist() override { ServerKillingNode::victim = nullptr; }

  // Replaces the manager by a new one on the same server, so what is read afterwards cannot come
  // from objects held by the old one.
  void reconnect()
  {
    db = std::make_unique<SmartManager>();
    db->connect(server.configPath().c_str(), false, nullptr);
  }

  xcptref<SmartObject> load() const
  {
    return MemorizedTasksWizard::CloneSmartRefOption(*db, "alice", path);
  }
  // The list is only the source of the save. It is dismantled right after, and later loads still
  // find the stored checklist.
  void save(std::vector<char const*> const& names) const
  {
    xcptref<SmartObject> const list = checklistOf(names);
    MemorizedTasksWizard::SaveCollection(*db, "alice", path, list);
    modify(list)->shatter();
  }
  // Yields an empty vector both when nothing is stored and when the stored checklist is empty; a
  // test that must tell these apart asks the database itself. The loaded copy is dismantled here.
  std::vector<std::string> storedNames() const
  {
    xcptref<SmartObject> const stored = load();
    if (!stored)
      return {};
    std::vector<std::string> names = taskNamesOf(stored);
    // Sorting frees the tests from the order in which children are stored. Bytes are compared, so
    // "Überprüfung" comes after the names that begin with an ASCII letter.
    std::sort(names.begin(), names.end());
    modify(stored)->shatter();
    return names;
  }

  // Declared before db, so the manager is destroyed while the server object still exists.
  OdbServer server;
  std::unique_ptr<SmartManager> db;
  SmartPath const path = MemorizedTasksWizard::ChecklistPathFor("alice");
};

} // namespace

TEST_F(TaskChecklist, ItLivesUnderTheMembersProfileEntity)
{
  EXPECT_STREQ(MemorizedTasksWizard::kMemorizedTaskPluginName, "TaskChecklist");
  EXPECT_EQ(path, "Tormix~Profiler~Entities~alice~PersonalAssistants~Collaboration~TaskChecklist");
  EXPECT_EQ(MemorizedTasksWizard::ChecklistPathFor("bob"),
            "Tormix~Profiler~Entities~bob~PersonalAssistants~Collaboration~TaskChecklist");
}

TEST_F(TaskChecklist, ASavedChecklistComesBackAsACopyAndASecondSaveReplacesIt)
{
  EXPECT_FALSE(load()) << "nothing stored yet";
  save({"Review file", "Überprüfung – 検査", "Call client"});
  xcptref<SmartObject> const first = load();
  ASSERT_TRUE(first);
  EXPECT_NE(first, db->getObject(path)) << "a copy, never the stored tree";
  std::vector<NamedRecord> const children = childrenOf(first);
  ASSERT_EQ(children.size(), 3u);
  for (NamedRecord const& child : children)
    EXPECT_EQ(child.name, "Task");
  modify(first)->shatter();
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Call client", "Review file", "Überprüfung – 検査"}));

  save({"Call client"});
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Call client"});
  save({});
  EXPECT_TRUE(storedNames().empty());
  // storedNames() gives the same answer for no checklist, hence the direct look at the path.
  EXPECT_TRUE(db->getObject(path)) << "an empty list is still a checklist";

  // A null collection keeps what is stored.
  save({"Kept"});
  MemorizedTasksWizard::SaveCollection(*db, "alice", path, nullptr);
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Kept"});

  // Another session sees the saved list too.
  reconnect();
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Kept"});
}

TEST_F(TaskChecklist, AServerLostBetweenRemovalAndStoreLeavesTheOldChecklist)
{
  // Without its last branch the path ends in "Collaboration", the node below which the checklist
  // is stored.
  SmartPath parent = path;
  parent.removeLastBranch(nullptr);
  db->set(parent, xcptref<SmartObject>(new ServerKillingNode()));
  // The victim is not set yet, so this save goes through and provides the old checklist.
  save({"Old one", "Old two"});
  ASSERT_EQ(storedNames(), (std::vector<std::string>{"Old one", "Old two"}));

  ServerKillingNode::victim = &server;
  // Built here instead of through save(), whose dismantling step would be skipped by the
  // exception.
  xcptref<SmartObject> const replacement = checklistOf({"New"});
  EXPECT_ANY_THROW(MemorizedTasksWizard::SaveCollection(*db, "alice", path, replacement));
  modify(replacement)->shatter();
  ServerKillingNode::victim = nullptr;
  // Shows that the exception came with the server's death and not from some earlier failure.
  ASSERT_FALSE(server.isRunning());

  server.start();
  // The old manager was connected to the server process that was killed, so a new connection is
  // needed before reading.
  reconnect();
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Old one", "Old two"}));
}

TEST_F(TaskChecklist, AStoredChecklistWithBadChildrenLoadsWhatIsReadable)
{
  ensureWidgetApplication();
  xcptref<SmartObject> const list = checklistOf({"Readable"});
  xcptref<SmartObject> const bare(new SmartObject());
  // Beside the readable record go an object with the right name but no content, and a plain text
  // value.
  modify(list)->addChild("Task", bare);
  modify(list)->setValue("Note", "a text where a record belongs");
  MemorizedTasksWizard::SaveCollection(*db, "alice", path, list);
  modify(list)->shatter();

  xcptref<WorkflowProject> const project(new WorkflowProject());
  {
    // The inner block ends the page before the project it was given is dismantled.
    MemorizedTaskPanel page(project, "Memorized Task");
    xcptref<SmartObject> const stored = load();
    page.setMemorizedTaskList(stored);
    // The stored copy is dismantled before the rows are checked, so the page has to manage without
    // it.
    modify(stored)->shatter();
    ASSERT_NE(page.taskListView()->firstChild(), nullptr);
    EXPECT_EQ(page.taskListView()->firstChild()->text(0), "Readable");
    // One row for three children: the bare object and the text are passed over without an error.
    EXPECT_EQ(page.taskListView()->childCount(), 1);
  }
  modify(project)->shatter();
}
