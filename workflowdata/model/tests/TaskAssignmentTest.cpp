// Assigning a task to a group, a contact or the same assignee as another task; the tests of the
// assignment; who counts among a task's assignees and who assigned it; pending transfers; and
// a task from the service whose status byte has no label.
#include "objects/model/SmartException.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using TaskAssignmentTest = WorkflowTest;

namespace {

std::vector<std::string> sortedKeysOf(XString2XStringMap const& map)
{
  XStringList keys;
  map.getKeyList(keys);
  std::vector<std::string> entries = entriesOf(keys);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A project whose task 0 is alice's and whose task 1 follows it.
xcptref<WorkflowProject> leaderAndFollower()
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  xcptref<WorkflowTask> const leader(new WorkflowTask());
  modify(leader)->assignToIndividual("alice", nullptr, nullptr);
  xcptref<WorkflowTask> const follower(new WorkflowTask());
  modify(follower)->assignTo(xcptref<Assignee>(new SameAsAssignee(0)));
  modify(project)->addTask(0u, leader);
  modify(project)->addTask(1u, follower);
  return project;
}

} // namespace

TEST_F(TaskAssignmentTest, GroupsContactsAndIndividuals)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  XString group("x");
  XString department("y");
  EXPECT_FALSE(task->getAssignedGroup(group, department));
  EXPECT_EQ(group, "");
  EXPECT_EQ(department, "");
  EXPECT_FALSE(task->isAssignedToAgroup(nullptr));
  EXPECT_FALSE(task->isWithinDept());

  modify(task)->assignToGroup("Lawyers", "Legal");
  EXPECT_TRUE(task->getAssignedGroup(group, department));
  EXPECT_EQ(group, "Lawyers");
  EXPECT_EQ(department, "Legal");
  EXPECT_TRUE(task->isAssignedToAgroup(nullptr));
  EXPECT_FALSE(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr));
  EXPECT_TRUE(task->isWithinDept());
  modify(task)->assignToGroup("Everyone", "");
  EXPECT_TRUE(task->getAssignedGroup(group, department));
  EXPECT_EQ(department, "");
  EXPECT_FALSE(task->isWithinDept());

  // A contact not known as a member is nobody yet, but its identifier is handed on.
  modify(task)->assignToContact("C2", nullptr);
  EXPECT_EQ(task->getAssignedTo(false), "");
  XString id;
  XString name("kept");
  EXPECT_FALSE(task->isAssignedToAnIndividual(&id, &name, nullptr));
  EXPECT_EQ(id, "C2");
  EXPECT_EQ(name, "");
  EXPECT_FALSE(task->getChildWithName(WorkflowTask::kAssignee)->hasChild(AnyContactAssignee::kContactName));
  EXPECT_FALSE(task->isWithinDept());
  EXPECT_FALSE(task->isAssignedToIndividual(""));

  modify(task)->assignToIndividual("alice", nullptr, nullptr);
  EXPECT_TRUE(task->isAssignedToIndividual("alice"));
  EXPECT_FALSE(task->isAssignedToIndividual("Alice"));
  EXPECT_FALSE(task->isAssignedToIndividual(nullptr));
  EXPECT_TRUE(task->isWithinDept());
  EXPECT_FALSE(task->getAssignedGroup(group, department));
  // An unnamed member is the empty name.
  modify(task)->assignToIndividual(nullptr, nullptr, nullptr);
  EXPECT_TRUE(task->isAssignedToIndividual(nullptr));
}

TEST_F(TaskAssignmentTest, SameAsAssignmentsAreTestedAndRemoved)
{
  xcptref<WorkflowProject> const project = leaderAndFollower();
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->assignTo(xcptref<Assignee>(new SameAsAssignee(2)));
  EXPECT_EQ(task->getAssignedTo(false), "#SameAs:2#");
  EXPECT_TRUE(task->isSetToSameAs(2));
  EXPECT_FALSE(task->isSetToSameAs(20));
  EXPECT_FALSE(task->isSetToSameAs(0));

  modify(task)->removeSameAsAssignment(3);
  EXPECT_TRUE(task->hasChild(WorkflowTask::kAssignee));
  EXPECT_FALSE(task->hasBeenModified());
  modify(task)->removeSameAsAssignment(2);
  EXPECT_FALSE(task->hasChild(WorkflowTask::kAssignee));
  EXPECT_TRUE(task->hasBeenModified());

  modify(task)->assignTo(xcptref<Assignee>(new SameAsAssignee(2)));
  modify(task)->removeSameAsAssignment();
  EXPECT_FALSE(task->hasChild(WorkflowTask::kAssignee));

  // A member named like a token is tested by its text; a member is never removed by position.
  modify(task)->markAsModified(false);
  modify(task)->assignToIndividual("#SameAs:7#", nullptr, nullptr);
  EXPECT_TRUE(task->isSetToSameAs(7));
  modify(task)->removeSameAsAssignment(7);
  EXPECT_TRUE(task->hasChild(WorkflowTask::kAssignee));
  EXPECT_FALSE(task->hasBeenModified());
  modify(task)->assignToIndividual("alice", nullptr, nullptr);
  modify(task)->removeSameAsAssignment();
  EXPECT_EQ(task->getAssignedTo(false), "alice");
  modify(task)->assignToIndividual("#SameAs:#", nullptr, nullptr);
  EXPECT_FALSE(task->isSetToSameAs(0));

  // Through the project the follower is alice's; it is sent as a member named by its token.
  xcptref<WorkflowTask> const follower = project->getTaskAtPosition(1, true);
  EXPECT_TRUE(follower->isAssignedToIndividual("alice"));
  XString text;
  follower->exportTo(text);
  EXPECT_NE(std::string(text.getConst()).find("  IndividualAssignee Assignee\n   Individual #SameAs:0#\n"),
            std::string::npos);
}

TEST_F(TaskAssignmentTest, AssigneesAreTheAuthorsOfNotesAndTheAssignee)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->assignToIndividual("carol", nullptr, nullptr);
  XString2XStringMap members;
  task->getAssignees(members);
  EXPECT_TRUE(sortedKeysOf(members).empty());

  {
    xcptref<WorkflowTask>::WriteAccess t(task);
    t->addNote(ProgressNote::kTaskAssigned, PTime(), nullptr, 0.0, "alice");
    t->addNote(ProgressNote::kManual, PTime(), "Started", 0.0, "bob");
    t->addNote(ProgressNote::kCriticalError, PTime(), "Mail failed", 0.0, "dave");
    t->addNote(ProgressNote::kManual, PTime(), "No author", 0.0, nullptr);
  }
  members.setAt("erin", "");
  task->getAssignees(members);
  EXPECT_EQ(sortedKeysOf(members), (std::vector<std::string>{"alice", "bob", "carol", "erin"}));

  // A follower whose leader cannot be followed keeps its token, which is no member.
  modify(task)->assignTo(xcptref<Assignee>(new SameAsAssignee(4)));
  XString2XStringMap others;
  task->getAssignees(others);
  EXPECT_EQ(sortedKeysOf(others), (std::vector<std::string>{"alice", "bob"}));

  xcptref<WorkflowProject> const project = leaderAndFollower();
  modify(project->getTaskAtPosition(1, true))->addNote(ProgressNote::kManual, PTime(), nullptr, 0.0, "bob");
  XString2XStringMap ofProject;
  project->getTaskAtPosition(1, true)->getAssignees(ofProject);
  EXPECT_EQ(sortedKeysOf(ofProject), (std::vector<std::string>{"alice", "bob"}));
}

TEST_F(TaskAssignmentTest, TheAssignerIsTheAuthorOfTheNewestAssignment)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  EXPECT_EQ(task->getAssigner(), "");
  {
    xcptref<WorkflowTask>::WriteAccess t(task);
    t->addNote(ProgressNote::kTaskAssigned, PTime(), nullptr, 0.0, "alice");
    EXPECT_EQ(t->getAssigner(), "alice");
    PTime::SetClockOverride(kNow + 60);
    t->addNote(ProgressNote::kTaskTransferred, PTime(), nullptr, 0.0, "bob");
    PTime::SetClockOverride(kNow + 120);
    t->addNote(ProgressNote::kManual, PTime(), "Later", 0.0, "carol");
  }
  EXPECT_EQ(task->getAssigner(), "bob");
}

TEST_F(TaskAssignmentTest, ATransferHandsOutCopiesOfItsAssignee)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  EXPECT_FALSE(task->getTransferAssignee());
  modify(task)->setTransfer(xcptref<Assignee>(new GroupAssignee("Lawyers", "Legal")));
  xcptref<Assignee> const first = task->getTransferAssignee();
  xcptref<Assignee> const second = task->getTransferAssignee();
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first == second);
  EXPECT_FALSE(first->hasParent());
  EXPECT_TRUE(first->isOfType(GroupAssignee::GetType()));
  EXPECT_EQ(first->getAssignee(), "Lawyers");
  modify(first)->setValue(GroupAssignee::kGroup, "Clerks");
  EXPECT_EQ(task->getTransferAssignee()->getAssignee(), "Lawyers");

  modify(task)->setTransfer(xcptref<Assignee>(new IndividualAssignee("bob")));
  EXPECT_EQ(task->getTransferAssignee()->getAssignee(), "bob");
  modify(task)->setTransfer(nullptr);
  EXPECT_FALSE(task->hasChild(WorkflowTask::kTransferAssignee));
  EXPECT_FALSE(task->getTransferAssignee());
}

TEST_F(TaskAssignmentTest, AStatusWithoutALabelImportsAndReadsAsACriticalError)
{
  // The flagged statuses 9, 12, 13 and 14 have no label: the service may send them, with or
  // without a label of its own, and the task still imports.
  struct
  {
    char const* line;
    WorkflowTask::Status status;
  } const rows[] = {
      {" Status 9\n", WorkflowTask::kAvailable},
      {" Status 12 (kSomething)\n", WorkflowTask::kWaitingOnDependency},
      {" Status 13\n", WorkflowTask::kWaitingOnFormSubmission},
      {" Status 14\n", WorkflowTask::kReactivated},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.line);
    xcptref<SmartObject> const back =
        imported(exportFile(std::string("WorkflowTask 000000001\n TaskName Review\n") + row.line));
    ASSERT_TRUE(back && back->isOfType(WorkflowTask::GetType()));
    xcptref<WorkflowTask> const task(back);
    EXPECT_EQ(task->getTaskName(), "Review");
    EXPECT_EQ(task->getStatus(), row.status);
    EXPECT_TRUE(task->hasCriticalError());
    EXPECT_EQ(WorkflowTask::GetStatusString(static_cast<WorkflowTask::Status>(task->getUint8(WorkflowTask::kStatus))),
              "Critical Error");

    // Writing it back out stops with the error of a value without a label, and writes nothing.
    XString text;
    try {
      task->exportTo(text);
      ADD_FAILURE() << "exported";
    } catch (SmartException const& failure) {
      EXPECT_NE(std::string(failure.what()).find("Invalid SmartEnumeration value"), std::string::npos);
    }
    EXPECT_EQ(text, "");
  }
}
