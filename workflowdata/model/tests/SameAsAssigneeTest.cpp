// Assignees resolved through a project stored in a real database: chains of same-as assignments,
// cycles, positions past the last task, and the tasks marked for deletion, seen through the
// assignees themselves and through the tasks that hold them.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

char const* const kStoredProject = "Departments~Sales~Projects~Active~000000017";

// Six tasks: 0 alice (chosen through contact C1), 1 same as 0, 2 same as 1, 3 the group "Sales
// team" of Sales, 4 same as 5 and 5 same as 4 (a cycle).
xcptref<WorkflowProject> sixTaskProject(bool markFirst)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  xcptref<WorkflowProject>::WriteAccess p(project);
  p->setProjectName("Audit");
  std::function<void(xcptref<WorkflowTask> const&)> const assignments[] = {
      [](auto const& t) { modify(t)->assignToIndividual("alice", "C1", "Alice Smith"); },
      [](auto const& t) { modify(t)->assignTo(xcptref<Assignee>(new SameAsAssignee(0))); },
      [](auto const& t) { modify(t)->assignTo(xcptref<Assignee>(new SameAsAssignee(1))); },
      [](auto const& t) { modify(t)->assignToGroup("Sales team", "Sales"); },
      [](auto const& t) { modify(t)->assignTo(xcptref<Assignee>(new SameAsAssignee(5))); },
      [](auto const& t) { modify(t)->assignTo(xcptref<Assignee>(new SameAsAssignee(4))); },
  };
  uint32_t number = 0;
  for (auto const& assign : assignments) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    assign(task);
    if (markFirst && number == 0)
      modify(task)->setValue(WorkflowTask::kToDelete, true);
    p->addTask(number++, task);
  }
  return project;
}

class SameAsAssigneeTest : public WorkflowTest
{
protected:
  // The fixture stored by one session and read back by another.
  xcptref<WorkflowProject> storedProject(bool markFirst)
  {
    {
      SmartManager writer;
      writer.connect(server.configPath().c_str(), false, nullptr);
      SmartTransaction writing(writer);
      writer.set(kStoredProject, xcptref<SmartObject>(sixTaskProject(markFirst)));
    }
    reader.connect(server.configPath().c_str(), false, nullptr);
    xcptref<SmartObject> const stored = reader.getObject(kStoredProject);
    EXPECT_TRUE(stored && stored->isOfType(WorkflowProject::GetType()));
    return xcptref<WorkflowProject>(stored);
  }

  static xcptref<WorkflowTask> taskAt(xcptref<WorkflowProject> const& project, uint32_t position)
  {
    return project->getTaskAtPosition(position, true);
  }

  static xcptref<Assignee> assigneeAt(xcptref<WorkflowProject> const& project, uint32_t position)
  {
    return xcptref<Assignee>(taskAt(project, position)->getChildWithName(WorkflowTask::kAssignee));
  }

  OdbServer server;
  SmartManager reader;
};

} // namespace

TEST_F(SameAsAssigneeTest, ResolvesThroughTheProjectAndStopsAtCycles)
{
  xcptref<WorkflowProject> const project = storedProject(false);
  ASSERT_TRUE(project);
  xcptref<SmartObject> const standIn(new ProjectSummary());
  xcptref<SmartObject> const none;
  xcptref<Assignee> const pastTheEnd(new SameAsAssignee(9));
  xcptref<Assignee> const toTheGroup(new SameAsAssignee(3));
  xcptref<Assignee> const unknownContact(new AnyContactAssignee("C2", "Carol"));
  xcptref<Assignee> const knownContact(new AnyContactAssignee("C2", "Carol"));
  modify(knownContact)->setValue(AnyContactAssignee::kIndividual, "carol");
  xcptref<Assignee> const noContact(new IndividualAssignee("dave"));
  modify(noContact)->setValue(AnyContactAssignee::kContactID, "");

  struct
  {
    char const* what;
    xcptref<Assignee> assignee;
    xcptref<SmartObject> const& through;
    char const* text;
    char const* stored;
    bool individual;
    bool group;
    char const* groupName; // with the department, what getGroup gives; null: false
    bool contact;
    bool wasContact;
  } const rows[] = {
      {"0, a member", assigneeAt(project, 0), project, "alice", "alice", true, false, nullptr, false, true},
      {"1, same as 0", assigneeAt(project, 1), project, "alice", "#SameAs:0#", true, false, nullptr, false, false},
      {"2, same as 1", assigneeAt(project, 2), project, "alice", "#SameAs:1#", true, false, nullptr, false, false},
      {"2 without a project", assigneeAt(project, 2), none, "#SameAs:1#", "#SameAs:1#", false, false, nullptr, false,
       false},
      {"2 through a stand-in", assigneeAt(project, 2), standIn, "#SameAs:1#", "#SameAs:1#", false, false, nullptr,
       false, false},
      {"3, a group", assigneeAt(project, 3), project, "Sales team", "Sales team", false, true, "Sales team", false,
       false},
      {"4, in a cycle", assigneeAt(project, 4), project, "#SameAs:5#", "#SameAs:5#", false, false, nullptr, false,
       false},
      {"5, in a cycle", assigneeAt(project, 5), project, "#SameAs:4#", "#SameAs:4#", false, false, nullptr, false,
       false},
      {"same as a position past the last task", pastTheEnd, project, "#SameAs:9#", "#SameAs:9#", false, false,
       nullptr, false, false},
      {"same as the group's task", toTheGroup, project, "Sales team", "#SameAs:3#", false, true, "Sales team", false,
       false},
      {"a contact not known as a member", unknownContact, project, "", "", false, false, nullptr, true, false},
      {"a contact known as a member", knownContact, project, "carol", "carol", true, false, nullptr, true, false},
      {"a member with an empty contact", noContact, project, "dave", "dave", true, false, nullptr, false, false},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(row.assignee);
    EXPECT_EQ(row.assignee->getAssignee(row.through), row.text);
    EXPECT_EQ(row.assignee->getAssignee(), row.stored);
    EXPECT_EQ(row.assignee->isIndividual(row.through, nullptr), row.individual);
    EXPECT_EQ(row.assignee->isGroup(row.through, nullptr), row.group);
    XString group("unchanged");
    XString department("unchanged");
    EXPECT_EQ(row.assignee->getGroup(row.through, group, department), row.groupName != nullptr);
    EXPECT_EQ(group, row.groupName ? row.groupName : "unchanged");
    EXPECT_EQ(department, row.groupName ? "Sales" : "unchanged");
    EXPECT_EQ(row.assignee->isContact(), row.contact);
    EXPECT_EQ(row.assignee->wasContact(), row.wasContact);
  }
}

TEST_F(SameAsAssigneeTest, TasksAnswerThroughTheirProject)
{
  xcptref<WorkflowProject> const project = storedProject(false);
  ASSERT_TRUE(project);
  struct
  {
    char const* assignedTo;
    bool individual;
    bool group;
  } const rows[] = {
      {"alice", true, false},      {"alice", true, false},       {"alice", true, false},
      {"Sales team", false, true}, {"#SameAs:5#", false, false}, {"#SameAs:4#", false, false},
  };
  for (uint32_t position = 0; position < 6; ++position) {
    SCOPED_TRACE(position);
    xcptref<WorkflowTask> const task = taskAt(project, position);
    EXPECT_EQ(task->getAssignedTo(true), rows[position].assignedTo);
    EXPECT_EQ(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr), rows[position].individual);
    EXPECT_EQ(task->isAssignedToAgroup(nullptr), rows[position].group);
  }
  EXPECT_EQ(taskAt(project, 2)->getAssignedTo(false), "#SameAs:1#");

  // The map of visited positions gains every position passed, and a position already in it is
  // a cycle.
  XString2XStringMap visited;
  EXPECT_TRUE(taskAt(project, 2)->isAssignedToAnIndividual(nullptr, nullptr, &visited));
  XStringList passed;
  visited.getKeyList(passed);
  passed.sort();
  EXPECT_EQ(entriesOf(passed), (std::vector<std::string>{"0", "1"}));
  XString2XStringMap seen;
  seen.setAt("0", "");
  EXPECT_FALSE(taskAt(project, 2)->isAssignedToAnIndividual(nullptr, nullptr, &seen));

  // The task's project in its department.
  xcptref<WorkflowTask> const first = taskAt(project, 0);
  EXPECT_EQ(first->getProjectID(), 17u);
  EXPECT_EQ(first->getProjectName(), "Audit");
  EXPECT_TRUE(first->isUnderActiveBranch());
  XString department("in ");
  EXPECT_TRUE(first->getProjectDepartment(department));
  EXPECT_EQ(department, "in Sales");
  EXPECT_EQ(project->getDepartmentName(), "Sales");
  EXPECT_TRUE(project->isWithin("Departments"));
  EXPECT_FALSE(project->isWithin("departments"));
}

TEST_F(SameAsAssigneeTest, TheLeaderDependsOnWhetherMarkedTasksCount)
{
  xcptref<WorkflowProject> const project = storedProject(true);
  ASSERT_TRUE(project);
  xcptref<SameAsAssignee> const secondFollower(assigneeAt(project, 2));
  // Counting every task, 2 follows 1; without the marked task 0, task 2 stands at position 1
  // itself, and following position 1 would be following itself.
  EXPECT_EQ(secondFollower->getLeaderTask(project, true), taskAt(project, 1));
  EXPECT_FALSE(secondFollower->getLeaderTask(project, false));
  // Resolution counts every task: the stored positions do.
  EXPECT_EQ(taskAt(project, 2)->getAssignedTo(true), "alice");

  EXPECT_EQ(xcptref<SameAsAssignee>(assigneeAt(project, 4))->getLeaderTask(project, true), nullptr);
  EXPECT_EQ(xcptref<SameAsAssignee>(assigneeAt(project, 1))->getLeaderTask(project, true), taskAt(project, 0));
  xcptref<SmartObject> const standIn(new ProjectSummary());
  EXPECT_EQ(secondFollower->getLeaderTask(standIn, true), nullptr);
  EXPECT_EQ(secondFollower->getLeaderTask(nullptr, true), nullptr);
}

TEST(SameAsAssigneeRecordTest, KeepsItsPositionAndToken)
{
  xcptref<SameAsAssignee> const assignee(new SameAsAssignee(3));
  EXPECT_EQ(assignee->getToken(), "#SameAs:3#");
  EXPECT_TRUE(assignee->willAssignTo(3));
  EXPECT_FALSE(assignee->willAssignTo(30));
  modify(assignee)->decrementTaskIndex();
  EXPECT_EQ(assignee->getTaskIndex(), 2u);
  modify(assignee)->setTaskIndex(0);
  modify(assignee)->decrementTaskIndex();
  EXPECT_EQ(assignee->getTaskIndex(), 0u);

  modify(assignee)->setTaskIndex(3);
  modify(assignee)->setName("Assignee");
  EXPECT_EQ(exported(assignee), exportFile("SameAsAssignee Assignee\n TaskIndex 3\n"));
  xcptref<SmartObject> const back = reimported(assignee);
  ASSERT_TRUE(back && back->isOfType(SameAsAssignee::GetType()));
  EXPECT_TRUE(back->isDeepClone(assignee));
  EXPECT_EQ(xcptref<SameAsAssignee>(back)->getTaskIndex(), 3u);
}
