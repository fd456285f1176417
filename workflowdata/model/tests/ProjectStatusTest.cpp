// The status of a project rolled up from its tasks, its sub-projects and its notes; hours and
// percentage; leaders' statuses copied to their followers; the checks before saving; and the
// priority of a new task.
#include "objects/model/GOODSinOut.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// The workflow centre's own object in the local database, which holds the known projects.
class DadavediVurara : public SmartObject
{
  SMART_CLASS(DadavediVurara, SmartObject)
};

bool DadavediVurara::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(DadavediVurara)

using ProjectStatusTest = WorkflowTest;

namespace {

// A project with one task per status given, named by position.
xcptref<WorkflowProject> projectWithTasks(std::vector<uint8_t> const& statuses)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  uint32_t number = 0;
  for (uint8_t status : statuses) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setStatus(status);
    modify(task)->assignToIndividual("alice", "C1", "Alice");
    modify(project)->addTask(number++, task);
  }
  return project;
}

xcptref<WorkflowTask> taskOf(xcptref<WorkflowProject> const& project, uint32_t position)
{
  return project->getTaskAtPosition(position, true);
}

} // namespace

TEST_F(ProjectStatusTest, StatusRollsUpFromTasksSubProjectsAndFlagsInItsOrder)
{
  xcptref<WorkflowProject> const empty(new WorkflowProject());
  modify(empty)->setErrorStatus(true);
  EXPECT_TRUE(empty->isClosed());
  EXPECT_EQ(empty->getStatus(), "Closed");

  xcptref<SmartObject> const system(new DadavediVurara());
  xcptref<SmartObject> const projects(new SmartObject());
  modify(system)->addChild("Projects", projects);
  xcptref<WorkflowProject> const parent = projectWithTasks({WorkflowTask::kClosed});
  xcptref<WorkflowProject> const sub = projectWithTasks({WorkflowTask::kAssigned});
  modify(projects)->addChild("9", parent);
  modify(projects)->addChild("15", sub);
  modify(parent)->addSubProjectID("404");
  EXPECT_TRUE(parent->isClosed());
  modify(parent)->addSubProjectID("15");
  EXPECT_TRUE(parent->areAllTasksClosed());
  EXPECT_FALSE(parent->areAllSubProjectsClosed());
  EXPECT_EQ(parent->getStatus(), "Active");

  struct Row
  {
    bool error, suspended, perpetual;
    char const* status;
  };
  for (Row const& row : {Row{true, true, true, "WithError"}, Row{false, true, true, "Suspended"},
                         Row{false, false, true, "Perpetual"}, Row{false, false, false, "Active"}}) {
    modify(parent)->setErrorStatus(row.error);
    modify(parent)->setSuspended(row.suspended);
    if (row.perpetual)
      modify(parent)->setValue(WorkflowProject::kPerpetual, true);
    else
      modify(parent)->deleteChild(WorkflowProject::kPerpetual);
    EXPECT_EQ(parent->getStatus(), row.status);
  }
  EXPECT_FALSE(parent->hasChild(WorkflowProject::kError));
  modify(sub)->setTaskStatus(taskOf(sub, 0), WorkflowTask::kClosed);
  EXPECT_EQ(parent->getStatus(), "Closed");
}

TEST_F(ProjectStatusTest, ErrorAndSuspendedFollowNotesAndOpenTasks)
{
  xcptref<WorkflowProject> const project = projectWithTasks({WorkflowTask::kClosed, WorkflowTask::kSuspended});
  modify(project)->setTaskCriticalError(taskOf(project, 0), true);
  EXPECT_FALSE(project->hasCriticalError());
  modify(project)->setTaskCriticalError(taskOf(project, 1), true);
  EXPECT_TRUE(project->hasCriticalError());
  modify(project)->updateSuspendStatus();
  EXPECT_FALSE(project->isSuspended());
  modify(project)->setTaskCriticalError(taskOf(project, 1), false);
  EXPECT_FALSE(project->hasCriticalError());
  modify(project)->updateSuspendStatus();
  EXPECT_TRUE(project->isSuspended());

  modify(project)->setCriticalError("Mail failed", "system", "Send mail");
  EXPECT_TRUE(project->hasCriticalError());
  xcptref<SmartObject> const note = project->getNotes(false)->getFirstAbstractChild(nullptr);
  EXPECT_EQ(note->getXString(ProgressNote::kActionName, ""), "Send mail");

  xcptref<WorkflowProject> const bare(new WorkflowProject());
  modify(bare)->setErrorStatus(true);
  modify(bare)->updateErrorStatus();
  EXPECT_TRUE(bare->hasCriticalError());
}

TEST_F(ProjectStatusTest, HoursRollUpAndThePercentageReadsThemAsLastRolledUp)
{
  xcptref<WorkflowProject> const project = projectWithTasks({WorkflowTask::kClosed, WorkflowTask::kAssigned});
  EXPECT_DOUBLE_EQ(project->getPercentComplete(), 50.0);
  modify(taskOf(project, 0))->setTimeInHours(1.0);
  modify(taskOf(project, 1))->setTimeInHours(3.0);
  EXPECT_DOUBLE_EQ(project->getPercentComplete(), 50.0);
  modify(project)->updateCompletionStatus();
  EXPECT_DOUBLE_EQ(project->getEstimatedHoursTotal(), 4.0);
  EXPECT_DOUBLE_EQ(project->getEstimatedHoursDone(), 1.0);
  EXPECT_DOUBLE_EQ(project->getPercentComplete(), 25.0);
  modify(project)->setEstimatedHoursDone(5.0);
  EXPECT_DOUBLE_EQ(project->getPercentComplete(), 100.0);
}

// Without hours to weigh, the closed tasks' share: a project of open tasks is not complete.
TEST_F(ProjectStatusTest, WithoutHoursThePercentageIsTheClosedTasksShare)
{
  struct Case
  {
    std::vector<uint8_t> tasks;
    std::vector<double> hours;
    double percent;
  };
  Case const cases[] = {
    {{}, {}, 100.0},
    {{WorkflowTask::kAssigned}, {0.0}, 0.0},
    {{WorkflowTask::kAssigned, WorkflowTask::kAvailable}, {0.0, 0.0}, 0.0},
    {{WorkflowTask::kClosed, WorkflowTask::kAssigned, WorkflowTask::kAssigned, WorkflowTask::kSuspended},
     {0.0, 0.0, 0.0, 0.0}, 25.0},
    {{WorkflowTask::kClosed, WorkflowTask::kClosed}, {0.0, 0.0}, 100.0},
    {{WorkflowTask::kClosed, WorkflowTask::kAssigned}, {1.0, 3.0}, 25.0},
    {{WorkflowTask::kClosed, WorkflowTask::kAssigned}, {0.0, 2.0}, 0.0},
  };
  for (Case const& each : cases) {
    xcptref<WorkflowProject> const project = projectWithTasks(each.tasks);
    for (uint32_t i = 0; i < each.hours.size(); ++i)
      modify(taskOf(project, i))->setTimeInHours(each.hours[i]);
    modify(project)->updateCompletionStatus();
    EXPECT_DOUBLE_EQ(project->getPercentComplete(), each.percent) << each.tasks.size() << " tasks";
  }
}

TEST_F(ProjectStatusTest, FollowersTakeTheLeadersStatusAndCyclesAndGapsAreFound)
{
  xcptref<WorkflowProject> const project = projectWithTasks(
      {WorkflowTask::kClosed, WorkflowTask::kAssigned, WorkflowTask::kWaitingOnDependency});
  for (uint32_t follower : {1u, 2u})
    modify(taskOf(project, follower))->assignTo(xcptref<Assignee>(new SameAsAssignee(0)));
  modify(project)->updateTaskAssignedTypes(true);
  EXPECT_EQ(taskOf(project, 1)->getStatus(), WorkflowTask::kAssigned);
  modify(project)->updateTaskAssignedTypes(false);
  EXPECT_EQ(taskOf(project, 1)->getStatus(), WorkflowTask::kClosed);
  EXPECT_EQ(taskOf(project, 2)->getStatus(), WorkflowTask::kWaitingOnDependency);

  EXPECT_TRUE(project->validateLeaderTasks());
  modify(taskOf(project, 0))->assignTo(xcptref<Assignee>(new SameAsAssignee(2)));
  EXPECT_FALSE(project->validateLeaderTasks());

  EXPECT_TRUE(project->doAllTasksHaveAssignments());
  modify(taskOf(project, 0))->assignTo(xcptref<Assignee>(new GroupAssignee("", "")));
  EXPECT_FALSE(project->doAllTasksHaveAssignments());
  xcptref<WorkflowProject> const unassigned = projectWithTasks({WorkflowTask::kAssigned});
  modify(taskOf(unassigned, 0))->deleteChild(WorkflowTask::kAssignee);
  modify(taskOf(unassigned, 0))->setValue(WorkflowTask::kToDelete, true);
  EXPECT_FALSE(unassigned->doAllTasksHaveAssignments());
}

TEST_F(ProjectStatusTest, ANewPriorityLiesAboveTheHighestOfItsClass)
{
  xcptref<WorkflowProject> const project = projectWithTasks({WorkflowTask::kAssigned, WorkflowTask::kAssigned});
  modify(taskOf(project, 0))->setPriority(2.2);
  modify(taskOf(project, 1))->setPriority(1.9);
  EXPECT_DOUBLE_EQ(project->getAvailablePriority(WorkflowTask::kNormal), 2.5);
  modify(taskOf(project, 0))->setPriority(2.5);
  modify(taskOf(project, 1))->setPriority(2.75);
  EXPECT_DOUBLE_EQ(project->getAvailablePriority(WorkflowTask::kNormal), 2.875);
  modify(project)->setTaskPriorities(WorkflowTask::kLow);
  EXPECT_DOUBLE_EQ(taskOf(project, 1)->getPriority(), 3.5);
}
