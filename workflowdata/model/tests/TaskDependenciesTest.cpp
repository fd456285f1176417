// Dependencies between the tasks of a project: a task's own list, its release when the last one
// goes, whether all are closed, the project's edits and renumbering, and the tasks that may be
// offered as dependencies or same-as leaders without closing a cycle. Also a task's parent, its
// project when it lies outside it, and the marks of a shared copy.
#include "objects/model/SmartData.h"
#include "utility/XException.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using TaskDependenciesTest = WorkflowTest;

namespace {

// A project of count tasks numbered from 0.
xcptref<WorkflowProject> projectOf(uint32_t count)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  for (uint32_t number = 0; number < count; ++number)
    modify(project)->addTask(number, xcptref<WorkflowTask>(new WorkflowTask()));
  return project;
}

xcptref<WorkflowTask> taskOf(xcptref<WorkflowProject> const& project, uint32_t number)
{
  return xcptref<WorkflowTask>(project->getTaskWithName(WorkflowTask::GetTaskID(number)));
}

void dependOn(xcptref<WorkflowTask> const& task, char const* positions)
{
  modify(task)->setValue(WorkflowTask::kDependencies, positions);
}

std::string dependenciesOf(xcptref<WorkflowTask> const& task)
{
  return task->hasDependencies() ? task->getDependencyList().getConst() : "(none)";
}

// The positions of an ineligible list, which come in no particular order.
std::vector<std::string> sortedEntriesOf(XStringList const& list)
{
  std::vector<std::string> entries = entriesOf(list);
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string errorOf(std::function<void()> const& step)
{
  try {
    step();
  } catch (XException const& e) {
    return e.what();
  }
  return "(no error)";
}

} // namespace

TEST_F(TaskDependenciesTest, KeepsPositionsAscendingWithoutRepeats)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  for (auto const& [added, list] : {std::pair{3u, "3"}, {1u, "1,3"}, {3u, "1,3"}, {7u, "1,3,7"}}) {
    modify(task)->addDependency(added);
    EXPECT_EQ(dependenciesOf(task), list);
  }
  EXPECT_TRUE(task->hasDependencyOn(3));
  EXPECT_FALSE(task->hasDependencyOn(33));
  XStringList positions;
  task->getDependencyList(positions);
  EXPECT_EQ(entriesOf(positions), (std::vector<std::string>{"1", "3", "7"}));
  EXPECT_FALSE(task->hasBeenModified());

  dependOn(task, "1,33");
  EXPECT_FALSE(task->hasDependencyOn(3));

  // Lowering the positions above one marks the task only when one moves.
  dependOn(task, "1,3,7");
  modify(task)->decrementDependenciesOver(2);
  EXPECT_EQ(dependenciesOf(task), "1,2,6");
  EXPECT_TRUE(task->hasBeenModified());
  modify(task)->markAsModified(false);
  dependOn(task, "0,1");
  modify(task)->decrementDependenciesOver(2);
  EXPECT_EQ(dependenciesOf(task), "0,1");
  EXPECT_FALSE(task->hasBeenModified());

  // Removing an absent position changes nothing.
  dependOn(task, "1,3,7");
  modify(task)->removeDependency(4);
  EXPECT_EQ(dependenciesOf(task), "1,3,7");
  EXPECT_FALSE(task->hasBeenModified());
  XStringList some = listOf({"7", "1"});
  modify(task)->removeDependencies(some);
  EXPECT_EQ(dependenciesOf(task), "3");
  XStringList replaced = listOf({"9", "2", "x"});
  modify(task)->setDependencies(replaced);
  EXPECT_EQ(dependenciesOf(task), "0,2,9");
  modify(task)->removeDependencies();
  EXPECT_EQ(dependenciesOf(task), "(none)");
  EXPECT_EQ(task->getDependencyList(), "");

  // The other form: an object of the caller's.
  dependOn(task, "1,3");
  EXPECT_EQ(task->getNumDependencies(), 0u);
  EXPECT_FALSE(modify(task)->setDependencies(xcptref<SmartObject>()));
  EXPECT_EQ(dependenciesOf(task), "1,3");
  XStringList const two = listOf({"a", "b"});
  EXPECT_TRUE(modify(task)->setDependencies(SmartObject::CreateCollectionFrom(two)));
  EXPECT_TRUE(task->hasDependencies());
  EXPECT_EQ(task->getNumDependencies(), 2u);
  EXPECT_EQ(task->getDependencies()->getNumChildren(), 2u);
}

TEST_F(TaskDependenciesTest, TheLastDependencyReleasesAWaitingTaskThroughItsProject)
{
  xcptref<WorkflowProject> const project = projectOf(5);
  xcptref<WorkflowTask> const waiting = taskOf(project, 1);
  xcptref<WorkflowTask> const suspended = taskOf(project, 4);
  modify(suspended)->setStatus(WorkflowTask::kSuspended);
  modify(waiting)->assignToGroup("Lawyers", "Legal");
  modify(waiting)->setStatus(WorkflowTask::kWaitingOnDependency);
  dependOn(waiting, "3");
  EXPECT_FALSE(project->getBoolean(WorkflowProject::kSuspended, false));

  modify(waiting)->removeDependency(3);
  EXPECT_EQ(dependenciesOf(waiting), "(none)");
  EXPECT_EQ(waiting->getStatus(), WorkflowTask::kAvailable);
  EXPECT_TRUE(waiting->hasBeenModified());
  // The project recomputed its suspended mark.
  EXPECT_TRUE(project->getBoolean(WorkflowProject::kSuspended, false));

  // A task assigned to an individual becomes assigned; the critical-error flag stays.
  xcptref<WorkflowTask> const mine = taskOf(project, 2);
  modify(mine)->assignToIndividual("alice", nullptr, nullptr);
  modify(mine)->setStatus(WorkflowTask::kWaitingOnDependency);
  modify(mine)->setCriticalError(true);
  dependOn(mine, "0,3");
  modify(mine)->removeDependency(0);
  EXPECT_EQ(mine->getStatus(), WorkflowTask::kWaitingOnDependency);
  modify(mine)->removeDependency(3);
  EXPECT_EQ(mine->getStatus(), WorkflowTask::kAssigned);
  EXPECT_TRUE(mine->hasCriticalError());

  // Another status stays; a task of no project releases itself.
  modify(suspended)->assignToGroup("Lawyers", "Legal");
  dependOn(suspended, "3");
  modify(suspended)->removeDependency(3);
  EXPECT_EQ(dependenciesOf(suspended), "(none)");
  EXPECT_EQ(suspended->getStatus(), WorkflowTask::kSuspended);
  xcptref<WorkflowTask> const alone(new WorkflowTask());
  modify(alone)->setStatus(WorkflowTask::kWaitingOnDependency);
  dependOn(alone, "3");
  modify(alone)->removeDependency(3);
  EXPECT_EQ(alone->getStatus(), WorkflowTask::kAvailable);
}

TEST_F(TaskDependenciesTest, AllDependenciesClosed)
{
  xcptref<WorkflowProject> const project = projectOf(5);
  xcptref<WorkflowTask> const first = taskOf(project, 0);
  xcptref<WorkflowTask> const last = taskOf(project, 4);
  modify(first)->setStatus(WorkflowTask::kClosed);
  EXPECT_TRUE(last->areAllDependenciesClosed(false));
  // A position past the last task counts as closed.
  dependOn(last, "0,9");
  EXPECT_TRUE(last->areAllDependenciesClosed(false));
  EXPECT_TRUE(last->areAllDependenciesClosed(true));
  modify(first)->setValue(WorkflowTask::kReactivateTask, true);
  EXPECT_TRUE(last->areAllDependenciesClosed(false));
  EXPECT_FALSE(last->areAllDependenciesClosed(true));
  // A closed task with a critical error is closed; an entry that is no number is position 0.
  modify(first)->deleteChild(WorkflowTask::kReactivateTask);
  modify(first)->setCriticalError(true);
  dependOn(last, "x");
  EXPECT_TRUE(last->areAllDependenciesClosed(true));
  dependOn(last, "0,2");
  EXPECT_FALSE(last->areAllDependenciesClosed(false));

  xcptref<WorkflowTask> const alone(new WorkflowTask());
  EXPECT_EQ(errorOf([&] { alone->areAllDependenciesClosed(false); }), "Cannot locate project for this task.");
  // A task fetched by itself has a stand-in for its project but no collection of tasks.
  modify(alone)->addChild(WorkflowTask::kProjectSummary, xcptref<SmartObject>(new ProjectSummary()));
  EXPECT_TRUE(alone->areAllDependenciesClosed(false));
  dependOn(alone, "0");
  EXPECT_EQ(errorOf([&] { alone->areAllDependenciesClosed(false); }), "Cannot locate tasks for project");
}

TEST_F(TaskDependenciesTest, TheProjectEditsAndRenumbersDependencies)
{
  xcptref<WorkflowProject> const project = projectOf(7);
  xcptref<WorkflowTask> const last = taskOf(project, 6);
  dependOn(last, "1,2,3,6");
  XStringList removed = listOf({"2", "5"});
  modify(project)->removeIndexesFromTaskDependencies(removed);
  EXPECT_EQ(dependenciesOf(last), "1,2,4");

  // Names to positions, without the marked task.
  modify(taskOf(project, 1))->setValue(WorkflowTask::kToDelete, true);
  XStringList names = listOf({"000000000", "000000002", "000000009", "000000006"});
  modify(project)->setTaskDependenciesTo("000000004", names);
  EXPECT_EQ(dependenciesOf(taskOf(project, 4)), "0,1,5");
  EXPECT_EQ(errorOf([&] { modify(project)->setTaskDependenciesTo("000000042", names); }),
            "Cannot set dependencies to 000000042");
  EXPECT_EQ(errorOf([&] { modify(project)->setTaskDependenciesTo(nullptr, names); }), "No Task Name specified");
  EXPECT_EQ(errorOf([&] { modify(projectOf(0))->setTaskDependenciesTo("000000000", names); }),
            "Cannot set dependencies to 000000000");

  // Dependents of a position: the marked one is left out.
  dependOn(taskOf(project, 1), "3");
  dependOn(taskOf(project, 2), "3");
  dependOn(taskOf(project, 5), "0,3");
  EXPECT_TRUE(project->anyTasksDependentOn(3, nullptr));
  XStringList dependents;
  EXPECT_TRUE(project->anyTasksDependentOn(3, &dependents));
  EXPECT_EQ(entriesOf(dependents), (std::vector<std::string>{"000000002", "000000005"}));
  EXPECT_FALSE(project->anyTasksDependentOn(6, nullptr));

  // Only tasks of this project are made to depend on each other.
  xcptref<WorkflowProject> const other = projectOf(2);
  project->makeTaskDependentOnTask(taskOf(project, 0), taskOf(other, 1));
  project->makeTaskDependentOnTask(taskOf(other, 0), taskOf(project, 1));
  project->makeTaskDependentOnTask(taskOf(project, 0), nullptr);
  EXPECT_EQ(dependenciesOf(taskOf(project, 0)), "(none)");
  EXPECT_EQ(dependenciesOf(taskOf(other, 0)), "(none)");
  project->makeTaskDependentOnTask(taskOf(project, 0), taskOf(project, 6));
  EXPECT_EQ(dependenciesOf(taskOf(project, 0)), "6");
}

TEST_F(TaskDependenciesTest, OffersNoTaskThatWouldCloseACycle)
{
  // A depends on B, B on C; D and E depend on each other.
  xcptref<WorkflowProject> const project = projectOf(6);
  dependOn(taskOf(project, 0), "1");
  dependOn(taskOf(project, 1), "2");
  dependOn(taskOf(project, 3), "4");
  dependOn(taskOf(project, 4), "3");
  XStringList ineligible;
  project->getIneligibleDependents("000000002", ineligible);
  EXPECT_EQ(sortedEntriesOf(ineligible), (std::vector<std::string>{"0", "1", "2"}));
  XStringList eligible;
  project->getEligibleDependents("000000002", eligible);
  EXPECT_EQ(entriesOf(eligible), (std::vector<std::string>{"3", "4", "5"}));
  XStringList cycle;
  project->getIneligibleDependents("000000003", cycle);
  EXPECT_EQ(sortedEntriesOf(cycle), (std::vector<std::string>{"3", "4"}));
  XStringList unknown;
  project->getIneligibleDependents("000000042", unknown);
  EXPECT_TRUE(unknown.isEmpty());
  EXPECT_TRUE(project->hasEligibleDependents("000000002"));

  // Every position is taken, also of a closed task; the out lists are only appended to.
  modify(taskOf(project, 5))->setStatus(WorkflowTask::kClosed);
  XStringList all = listOf({"first"});
  XStringList none;
  project->getEligibleTasks(all, none);
  EXPECT_EQ(entriesOf(all), (std::vector<std::string>{"first", "0", "1", "2", "3", "4", "5"}));
  xcptref<WorkflowProject> const single = projectOf(1);
  EXPECT_FALSE(single->hasEligibleDependents("000000000"));
}

TEST_F(TaskDependenciesTest, OffersNoSameAsLeaderThatWouldCloseACycle)
{
  // B same as A, C same as B; D and E the same as each other.
  xcptref<WorkflowProject> const project = projectOf(6);
  modify(taskOf(project, 1))->assignTo(xcptref<Assignee>(new SameAsAssignee(0)));
  modify(taskOf(project, 2))->assignTo(xcptref<Assignee>(new SameAsAssignee(1)));
  modify(taskOf(project, 3))->assignTo(xcptref<Assignee>(new SameAsAssignee(4)));
  modify(taskOf(project, 4))->assignTo(xcptref<Assignee>(new SameAsAssignee(3)));
  XStringList ineligible;
  project->getIneligibleTargetTasks("000000000", ineligible, nullptr, false);
  EXPECT_EQ(sortedEntriesOf(ineligible), (std::vector<std::string>{"0", "1", "2"}));
  XStringList cycle;
  project->getIneligibleTargetTasks("000000003", cycle, nullptr, false);
  EXPECT_EQ(sortedEntriesOf(cycle), (std::vector<std::string>{"3", "4"}));
  XStringList eligible;
  project->getEligibleTargetTasks("000000001", eligible);
  EXPECT_EQ(entriesOf(eligible), (std::vector<std::string>{"0", "3", "4", "5"}));

  // A visited list of the caller's is filled with the task names passed, and a name in it ends
  // the walk at once.
  XStringList visited = listOf({"000000001"});
  XStringList stopped;
  project->getIneligibleTargetTasks("000000000", stopped, &visited, false);
  EXPECT_EQ(sortedEntriesOf(stopped), (std::vector<std::string>{"0"}));
  EXPECT_EQ(entriesOf(visited), (std::vector<std::string>{"000000001", "000000000"}));

  // Positions without the marked tasks.
  modify(taskOf(project, 0))->setValue(WorkflowTask::kToDelete, true);
  XStringList unmarked;
  project->getIneligibleTargetTasks("000000001", unmarked, nullptr, false);
  EXPECT_EQ(sortedEntriesOf(unmarked), (std::vector<std::string>{"0"}));
  XStringList marked;
  project->getIneligibleTargetTasks("000000000", marked, nullptr, false);
  EXPECT_TRUE(marked.isEmpty());
}

TEST_F(TaskDependenciesTest, ParentProjectAndSharing)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  EXPECT_FALSE(task->getParentTask());
  EXPECT_FALSE(modify(task)->setParent(nullptr));
  xcptref<TaskSummary> const parent(new TaskSummary());
  modify(parent)->setTaskName("Prepare");
  EXPECT_TRUE(modify(task)->setParent(parent));
  EXPECT_TRUE(modify(task)->setParent(parent));
  EXPECT_EQ(task->getParentTask()->getTaskName(), "Prepare");
  XStringList children;
  task->getChildNames(children);
  std::vector<std::string> const names = entriesOf(children);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Parent"), 1);
  modify(task)->removeParent();
  EXPECT_FALSE(task->getParentTask());

  // Outside its project, a task reads its project's values from the stand-in.
  EXPECT_EQ(task->getProjectID(), 0u);
  EXPECT_EQ(task->getProjectName(), "");
  XString department("unchanged");
  EXPECT_FALSE(task->getProjectDepartment(department));
  EXPECT_FALSE(task->isUnderActiveBranch());
  xcptref<ProjectSummary> const standIn(new ProjectSummary());
  {
    xcptref<ProjectSummary>::WriteAccess s(standIn);
    s->setValue(ProjectSummary::kProjectID, uint32_t(17));
    s->setValue(ProjectSummary::kProjectName, "Audit");
    s->setValue(ProjectSummary::kPrimaryFirstName, "Ann");
  }
  modify(task)->addChild(WorkflowTask::kProjectSummary, standIn);
  EXPECT_EQ(task->getProjectID(), 17u);
  EXPECT_EQ(task->getProjectName(), "Audit");
  EXPECT_EQ(task->getPrimaryFirstName(), "Ann");
  EXPECT_FALSE(task->getProjectDepartment(department));
  EXPECT_EQ(department, "unchanged");
  EXPECT_FALSE(task->isUnderActiveBranch());

  // Sharing marks.
  EXPECT_FALSE(task->isShared());
  modify(task)->setAsShared("000000099");
  EXPECT_TRUE(task->isShared());
  EXPECT_EQ(task->getShared(), "000000099");
  modify(task)->setAsShared("");
  EXPECT_FALSE(task->hasChild(WorkflowTask::kShared));
  modify(task)->unlinkIfShared();
  EXPECT_FALSE(task->hasChild(WorkflowTask::kSharedIndex));
  modify(task)->setValue(WorkflowTask::kShowShared, true);
  modify(task)->incrementSharedIndex();
  modify(task)->incrementSharedIndex();
  modify(task)->unlinkIfShared();
  EXPECT_EQ(task->getUint32(WorkflowTask::kSharedIndex, 0), 1u);
  EXPECT_TRUE(task->hasChild(WorkflowTask::kShowShared));
  modify(task)->unlinkIfShared();
  EXPECT_FALSE(task->hasChild(WorkflowTask::kSharedIndex));
  EXPECT_FALSE(task->hasChild(WorkflowTask::kShowShared));
}
