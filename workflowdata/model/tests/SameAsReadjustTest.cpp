// Followers of removed leaders take the assignment their chain leads to; cycles, missing
// leaders and leaders without an assignee leave them as they were; the assignees of all tasks;
// and the template tokens "#Originator#" and "#Primary#" as assignments.
#include "objects/model/SmartPath.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A project whose task 0 is assigned to member alice and every later task i the same as
// leaders[i - 1] (-1: no assignee).
class ReadjustingProject : public WorkflowProject
{
public:
  using WorkflowProject::updateAssignment;
};

xcptref<WorkflowProject> chain(std::initializer_list<int> leaders)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  xcptref<WorkflowTask> const first(new WorkflowTask());
  modify(first)->assignToIndividual("alice", "C1", "Alice");
  modify(first)->setValue(WorkflowTask::kAssignedFullName, "Alice");
  modify(project)->addTask(0u, first);
  uint32_t number = 1;
  for (int leader : leaders) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    if (leader >= 0)
      modify(task)->assignTo(xcptref<Assignee>(new SameAsAssignee(uint32_t(leader))));
    modify(task)->setValue(WorkflowTask::kAssignedFullName, "#SameAs:0#");
    modify(project)->addTask(number++, task);
  }
  return project;
}

xcptref<WorkflowTask> taskAt(xcptref<WorkflowProject> const& project, uint32_t position)
{
  return project->getTaskAtPosition(position, true);
}

// The same-as index of the task's assignee, -1 for another assignee, -2 for none.
int leaderOf(xcptref<WorkflowProject> const& project, uint32_t position)
{
  xcptref<SmartObject> const assignee = taskAt(project, position)->getChildWithName(WorkflowTask::kAssignee);
  if (!assignee)
    return -2;
  return assignee->isOfType(SameAsAssignee::GetType()) ? int(xcptref<SameAsAssignee>(assignee)->getTaskIndex()) : -1;
}

void removeAll(xcptref<WorkflowProject> const& project, std::initializer_list<char const*> positions)
{
  XStringList removed;
  for (char const* position : positions) {
    removed.addLast(position);
    modify(taskAt(project, uint32_t(std::stoul(position))))->setValue(WorkflowTask::kToDelete, true);
  }
  modify(project)->readjustAssignmentsForSameAsTasks(removed);
}

} // namespace

using SameAsReadjustTest = WorkflowTest;

TEST_F(SameAsReadjustTest, FollowersOfRemovedLeadersTakeWhatTheChainLeadsTo)
{
  xcptref<WorkflowProject> const one = chain({0, 1});
  removeAll(one, {"1"});
  EXPECT_EQ(leaderOf(one, 2), 0);
  EXPECT_TRUE(taskAt(one, 2)->hasBeenModified());
  EXPECT_FALSE(taskAt(one, 0)->hasBeenModified());

  xcptref<WorkflowProject> const two = chain({0, 1, 2});
  removeAll(two, {"1", "2"});
  EXPECT_EQ(leaderOf(two, 3), 0);

  xcptref<WorkflowProject> const head = chain({0, 1});
  removeAll(head, {"0"});
  EXPECT_EQ(leaderOf(head, 1), -1);
  EXPECT_EQ(taskAt(head, 1)->getAssignedTo(false), "alice");
  EXPECT_FALSE(taskAt(head, 1)->hasChild(WorkflowTask::kAssignedFullName));
  EXPECT_EQ(leaderOf(head, 2), 1);
  EXPECT_EQ(taskAt(head, 2)->getXString(WorkflowTask::kAssignedFullName, ""), "#SameAs:0#");
}

TEST_F(SameAsReadjustTest, UnresolvableChainsLeaveTheFollowerAsItWas)
{
  XStringList removed("1");
  // Tasks 1 and 2, both going, follow each other.
  XStringList both("1", "2");
  xcptref<WorkflowProject> const cycle = chain({2, 1, 1});
  EXPECT_FALSE(modify(cycle)->readjustAssignmentForSameAsTask(taskAt(cycle, 3), both));
  EXPECT_EQ(leaderOf(cycle, 3), 1);

  xcptref<WorkflowProject> const bare = chain({-1, 1});
  EXPECT_FALSE(modify(bare)->readjustAssignmentForSameAsTask(taskAt(bare, 2), removed));
  EXPECT_EQ(leaderOf(bare, 2), 1);

  xcptref<WorkflowProject> const kept = chain({0, 0});
  EXPECT_FALSE(modify(kept)->readjustAssignmentForSameAsTask(taskAt(kept, 2), removed));
  EXPECT_FALSE(modify(kept)->readjustAssignmentForSameAsTask(nullptr, removed));
}

TEST_F(SameAsReadjustTest, FollowersAndAssigneesAreFoundWithoutMarkedTasks)
{
  xcptref<WorkflowProject> const project = chain({0, 0, 1});
  XStringList names;
  EXPECT_TRUE(project->anyTasksAssignedSameAs(0, &names));
  EXPECT_EQ(names.getLength(), 2u);
  modify(taskAt(project, 1))->setValue(WorkflowTask::kToDelete, true);
  modify(taskAt(project, 2))->setValue(WorkflowTask::kToDelete, true);
  EXPECT_FALSE(project->anyTasksAssignedSameAs(0, nullptr));
  EXPECT_TRUE(project->anyTasksAssignedSameAs(1, nullptr));

  XString2XStringMap members;
  xcptref<WorkflowProject> const empty(new WorkflowProject());
  empty->getAssignees(members);
  EXPECT_EQ(members.getCount(), 0u);
}

TEST_F(SameAsReadjustTest, OriginatorAndPrimaryTokensBecomeTheirRelationsContacts)
{
  xcptref<SmartObject> const owner(new SmartObject());
  xcptref<ReadjustingProject> const project(new ReadjustingProject());
  modify(owner)->addChild("P-1", project);
  modify(project)->setProjectName("Audit");
  modify(project)->addChild(WorkflowProject::kRelatedFiles, xcptref<SmartObject>(new SmartObject()));
  for (auto const& [relation, id] : {std::pair{"Primary", "C1"}, {"Primary", "C2"}, {"Originator", "O1"}})
    modify(project)->setNode(SmartPath(project->getContactsFolderPath(relation), id), xcptref<SmartObject>(new SmartObject()));
  for (char const* text : {"#Originator#", "#Primary#", "alice"}) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->assignToIndividual(text, nullptr, nullptr);
    modify(project)->addUniqueTask("T", task);
  }
  for (uint32_t i = 0; i < 3; ++i)
    modify(project)->updateAssignment("T", project->getTaskAtPosition(i, true), nullptr);
  std::vector<std::string> assigned;
  for (uint32_t i = 0; i < 3; ++i)
    assigned.emplace_back(project->getTaskAtPosition(i, true)->getAssignedTo(false).getConst());
  EXPECT_EQ(assigned, (std::vector<std::string>{"O1", "C1,C2", "alice"}));
}
