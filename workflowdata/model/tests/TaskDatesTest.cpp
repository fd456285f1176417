// A task's dates and how a due-date change reaches its project; its status marks; critical
// errors and reactivation.
#include "objects/model/SmartIterator.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TaskDatesTest = WorkflowTest;

namespace {

// A project due at projectDue (0: none) with "DueDaysAfter" projectDays, holding one task due at
// taskDue (0: none) with taskDays, assigned to an individual. The test holds the project.
struct DatedTask
{
  xcptref<WorkflowProject> project;
  xcptref<WorkflowTask> task;
};

DatedTask taskInDatedProject(int64_t projectDue, int64_t taskDue, int32_t projectDays = 0, int32_t taskDays = 0)
{
  DatedTask made{xcptref<WorkflowProject>(new WorkflowProject()), xcptref<WorkflowTask>(new WorkflowTask())};
  modify(made.project)->setValue(WorkflowProject::kDueDate, uint32_t(projectDue));
  modify(made.project)->setValue(WorkflowProject::kDueDaysAfter, projectDays);
  modify(made.task)->setValue(WorkflowTask::kDueDate, uint32_t(taskDue));
  modify(made.task)->setValue(WorkflowTask::kDueDaysAfter, taskDays);
  modify(made.task)->assignToIndividual("alice", "C1", "Alice");
  modify(made.project)->addTask(0u, made.task);
  return made;
}

PTime utc(int64_t seconds)
{
  PTime time;
  time.setUTC(seconds);
  return time;
}

// The notes of a task or project in their order, as action numbers.
std::vector<int> noteActionsOf(xcptref<SmartObject> const& notes)
{
  std::vector<int> actions;
  if (!notes)
    return actions;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();)
    actions.push_back(xcptref<ProgressNote>(it.next(nullptr))->getAction());
  return actions;
}

xcptref<ProgressNote> firstNoteOf(xcptref<SmartObject> const& notes)
{
  return xcptref<ProgressNote>(notes->getIterToFirstAbstractChild().next(nullptr));
}

xcptref<ProgressNote> lastNoteOf(xcptref<SmartObject> const& notes)
{
  return xcptref<ProgressNote>(notes->getIterToLastAbstractChild().back(nullptr));
}

} // namespace

TEST_F(TaskDatesTest, DatesReadNowWhenUnsetAndTheInvalidStoredTimeAsInvalid)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  PTime time = utc(5);
  EXPECT_FALSE(task->getDueDate(time));
  EXPECT_EQ(time.getUTC(), kNow);
  EXPECT_FALSE(task->getCreationDate(time));
  EXPECT_EQ(task->getCreationDate().getUTC(), kNow);

  modify(task)->setCreationDate(utc(1000));
  EXPECT_TRUE(task->getCreationDate(time));
  EXPECT_EQ(time.getUTC(), 1000);

  modify(task)->setValue(WorkflowTask::kDueDate, uint32_t(0xFFFFFFFF));
  EXPECT_TRUE(task->getDueDate(time));
  EXPECT_FALSE(time.isTimeValid());
  // A dated project is not moved by a shift from an invalid date.
  auto const [invalidProject, invalid] = taskInDatedProject(kNow, 0xFFFFFFFF);
  EXPECT_EQ(modify(invalid)->setDueDate(utc(kNow), WorkflowTask::kAdjustBySameAmount), 0);
  EXPECT_EQ(invalidProject->getDueDate().getUTC(), kNow);
  EXPECT_EQ(invalid->getDueDate().getUTC(), kNow);
}

TEST_F(TaskDatesTest, DueDateChangesReachTheProjectAsChosen)
{
  int64_t const due = kNow + 86400;
  struct Row
  {
    char const* what;
    int64_t taskDue;
    int64_t newDue;
    WorkflowTask::DateChange change;
    long result;
    int64_t projectDue;
  };
  for (Row const& row : {
           Row{"later by the same amount", due, due + 3600, WorkflowTask::kAdjustBySameAmount, 3600, kNow + 3600},
           Row{"earlier by the same amount", due, due - 3600, WorkflowTask::kAdjustBySameAmount, -3600,
               kNow - 3600},
           Row{"undated task", 0, due, WorkflowTask::kAdjustBySameAmount, 0, kNow},
           Row{"same date", due, due + 7200, WorkflowTask::kSetToSameDate, 0, due + 7200},
           Row{"task only", due, due + 7200, WorkflowTask::kDoNotChange, 0, kNow},
           Row{"cancelled", due, due + 7200, WorkflowTask::kCancel, 0, kNow},
       }) {
    SCOPED_TRACE(row.what);
    auto const [project, task] = taskInDatedProject(kNow, row.taskDue);
    EXPECT_EQ(modify(task)->setDueDate(utc(row.newDue), row.change), row.result);
    EXPECT_EQ(task->getDueDate().getUTC(), row.newDue);
    EXPECT_EQ(project->getDueDate().getUTC(), row.projectDue);
  }

  // A project without a due date keeps none.
  auto const [undated, undatedTask] = taskInDatedProject(0, due);
  EXPECT_EQ(modify(undatedTask)->setDueDate(utc(due + 60), WorkflowTask::kAdjustBySameAmount), 60);
  EXPECT_TRUE(undated->getDueDate().isTimeSetTo0());

  // A task fetched by itself stands in its project's summary, which is left alone.
  xcptref<WorkflowTask> const alone(new WorkflowTask());
  xcptref<ProjectSummary> const summary(new ProjectSummary());
  modify(alone)->addChild(WorkflowTask::kProjectSummary, summary);
  EXPECT_EQ(modify(alone)->setDueDate(utc(due), WorkflowTask::kSetToSameDate), 0);
  EXPECT_EQ(alone->getDueDate().getUTC(), due);
  EXPECT_EQ(summary->getDueDate().getUTC(), 0);
  EXPECT_EQ(modify(alone)->setDueDays(5, WorkflowTask::kAdjustBySameAmount), 0);
  EXPECT_FALSE(summary->hasChild(WorkflowTask::kDueDaysAfter));

  // Without a project only the task changes.
  xcptref<WorkflowTask> const loose(new WorkflowTask());
  EXPECT_EQ(modify(loose)->setDueDate(utc(due), WorkflowTask::kAdjustBySameAmount), 0);
  EXPECT_EQ(modify(loose)->setDueDays(3, WorkflowTask::kSetToSameDate), 0);
  EXPECT_EQ(loose->getUint32(WorkflowTask::kDueDaysAfter), 3u);
}

TEST_F(TaskDatesTest, DayCountsReachTheProjectAsChosenNeverBelowZero)
{
  struct Row
  {
    int32_t taskDays, projectDays;
    unsigned long newDays;
    WorkflowTask::DateChange change;
    long result;
    uint32_t projectAfter;
  };
  for (Row const& row : {Row{4, 6, 10, WorkflowTask::kAdjustBySameAmount, 6, 12},
                         Row{4, 3, 0, WorkflowTask::kAdjustBySameAmount, -4, 0},
                         Row{4, 6, 5, WorkflowTask::kSetToSameDate, 0, 5},
                         Row{4, 6, 9, WorkflowTask::kDoNotChange, 0, 6}}) {
    SCOPED_TRACE(testing::Message() << row.newDays << " with " << int(row.change));
    auto const [project, task] = taskInDatedProject(kNow, 0, row.projectDays, row.taskDays);
    EXPECT_EQ(modify(task)->setDueDays(row.newDays, row.change), row.result);
    EXPECT_EQ(task->getUint32(WorkflowTask::kDueDaysAfter), uint32_t(row.newDays));
    EXPECT_EQ(project->getUint32(WorkflowProject::kDueDaysAfter), row.projectAfter);
  }
}

TEST_F(TaskDatesTest, ADueDateInTheRepeatedHourOfADaylightSavingChangeIsKept)
{
  // Central European time (Europe/Berlin's rule): on 25 October 2026 the hour from 02:00 local
  // comes twice; 00:30 and 01:30 UTC both read as 02:30.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  int64_t const firstHalfPast = 1792888200;
  int64_t const secondHalfPast = firstHalfPast + 3600;
  ASSERT_EQ(utc(firstHalfPast).getDateTime(), utc(secondHalfPast).getDateTime());

  auto const [project, task] = taskInDatedProject(firstHalfPast, firstHalfPast);
  EXPECT_EQ(modify(task)->setDueDate(utc(secondHalfPast), WorkflowTask::kAdjustBySameAmount), 3600);
  EXPECT_EQ(task->getDueDate().getUTC(), secondHalfPast);
  modify(task)->setDueDate(utc(firstHalfPast), WorkflowTask::kDoNotChange);
  EXPECT_EQ(task->getDueDate().getUTC(), firstHalfPast);
}

TEST_F(TaskDatesTest, DueDateNotesNameTheDateAndAskForTheServersStamp)
{
  auto const [project, task] = taskInDatedProject(kNow, kNow + 60);
  modify(task)->recordDueDateChange("bob", false);
  EXPECT_EQ(noteActionsOf(task->getNotes()), std::vector<int>{ProgressNote::kTaskDueDateChanged});
  xcptref<ProgressNote> const note = firstNoteOf(task->getNotes());
  EXPECT_EQ(note->getUint32(ProgressNote::kNewDueDate), uint32_t(kNow + 60));
  EXPECT_TRUE(note->getBoolean(ProgressNote::kNeedsServerTimeStamp, false));
  EXPECT_EQ(note->getXString(ProgressNote::kAddedBy, ""), "bob");
  EXPECT_FALSE(project->getNotes(false));

  // An undated task names the present time; the project records the change once.
  auto const [undatedProject, undated] = taskInDatedProject(kNow, 0);
  modify(undated)->recordDueDateChange("bob", true);
  EXPECT_EQ(firstNoteOf(undated->getNotes())->getUint32(ProgressNote::kNewDueDate), uint32_t(kNow));
  EXPECT_EQ(noteActionsOf(undatedProject->getNotes(false)),
            std::vector<int>{ProgressNote::kProjectDueDateChanged});
  EXPECT_EQ(undated->getNumNotes(), 1u);
}

TEST_F(TaskDatesTest, StatusMarks)
{
  auto const [project, task] = taskInDatedProject(kNow, 0);
  EXPECT_EQ(task->getStatusChanged(), -1);
  modify(task)->setStatusChanged(3);
  EXPECT_EQ(task->getStatusChanged(), 3);
  modify(task)->setStatusChanged(-1);
  EXPECT_EQ(task->getStatusChanged(), -1);
  EXPECT_FALSE(task->hasChild(WorkflowTask::kStatusChanged));

  EXPECT_FALSE(task->isPerpetual());
  modify(project)->setValue(WorkflowProject::kPerpetual, true);
  EXPECT_TRUE(task->isPerpetual());
  EXPECT_FALSE(xcptref<WorkflowTask>(new WorkflowTask())->isPerpetual());

  modify(task)->setStatus(WorkflowTask::kClosed);
  modify(task)->setCriticalError(true);
  EXPECT_EQ(task->getUint8(WorkflowTask::kStatus), 10);
  modify(task)->setCriticalError(false);
  EXPECT_EQ(task->getUint8(WorkflowTask::kStatus), 2);
  modify(task)->setCriticalError(false);
  EXPECT_EQ(task->getUint8(WorkflowTask::kStatus), 2);
}

TEST_F(TaskDatesTest, ACriticalErrorSuspendsTheTaskAndReactivationClearsIt)
{
  auto const [project, task] = taskInDatedProject(kNow, 0);
  modify(task)->setStatus(WorkflowTask::kAssigned);
  modify(task)->setCriticalError("mail server down", "bob", "Send mail", true);
  EXPECT_TRUE(ProgressNote::HasCriticalError(task->getNotes()));
  EXPECT_EQ(firstNoteOf(task->getNotes())->getXString(ProgressNote::kActionName, ""), "Send mail");
  EXPECT_EQ(task->getStatus(), WorkflowTask::kSuspended);
  EXPECT_TRUE(task->hasCriticalError());
  EXPECT_TRUE(project->hasCriticalError());

  XStringList names;
  bool waiting = true;
  EXPECT_TRUE(modify(task)->reactivate(&names, &waiting));
  EXPECT_FALSE(waiting);
  EXPECT_EQ(entriesOf(names), std::vector<std::string>{"Send mail"});
  EXPECT_EQ(noteActionsOf(task->getNotes()), std::vector<int>{ProgressNote::kHadCriticalError});
  EXPECT_EQ(task->getStatus(), WorkflowTask::kAssigned);
  EXPECT_FALSE(task->hasCriticalError());
  EXPECT_FALSE(project->hasCriticalError());
  EXPECT_FALSE(project->isSuspended());

  // Recorded without suspending, the error leaves the status and the flags alone: only the
  // project's own notes and its flagged tasks mark it.
  modify(task)->setCriticalError("late", "bob", nullptr, false);
  EXPECT_EQ(task->getStatus(), WorkflowTask::kAssigned);
  EXPECT_FALSE(task->hasCriticalError());
  EXPECT_EQ(lastNoteOf(task->getNotes())->getAction(), ProgressNote::kCriticalError);
  EXPECT_FALSE(lastNoteOf(task->getNotes())->hasChild(ProgressNote::kActionName));
  EXPECT_FALSE(project->hasCriticalError());

  // Outside a project the task suspends itself.
  xcptref<WorkflowTask> const loose(new WorkflowTask());
  modify(loose)->setCriticalError("failed", "bob", nullptr, true);
  EXPECT_EQ(loose->getUint8(WorkflowTask::kStatus), WorkflowTask::kCriticalErrorAndSuspended);
}

TEST_F(TaskDatesTest, ReactivationFollowsTheStateTable)
{
  struct Row
  {
    char const* what;
    uint8_t status;
    bool group, openDependency;
    bool result, waiting;
    uint8_t after;
  };
  for (Row const& row : {
           Row{"assigned, no flag", WorkflowTask::kAssigned, false, false, false, false, WorkflowTask::kAssigned},
           Row{"closed, open dependency", WorkflowTask::kClosed, false, true, false, true,
               WorkflowTask::kWaitingOnDependency},
           Row{"suspended, group", WorkflowTask::kSuspended, true, false, true, false, WorkflowTask::kAvailable},
           // Without a note that holds the error, the flag stays.
           Row{"waiting with the flag", WorkflowTask::kCriticalError | WorkflowTask::kWaitingOnDependency, false,
               false, true, false, WorkflowTask::kCriticalError | WorkflowTask::kAssigned},
       }) {
    SCOPED_TRACE(row.what);
    xcptref<WorkflowProject> const project(new WorkflowProject());
    xcptref<WorkflowTask> const prerequisite(new WorkflowTask());
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(prerequisite)->setStatus(row.openDependency ? WorkflowTask::kAssigned : WorkflowTask::kClosed);
    modify(project)->addTask(0u, prerequisite);
    modify(project)->addTask(1u, task);
    modify(task)->addDependency(0);
    modify(task)->setValue(WorkflowTask::kStatus, row.status);
    if (row.group)
      modify(task)->assignToGroup("Sales team", "Sales");
    else
      modify(task)->assignToIndividual("alice", nullptr, nullptr);
    bool waiting = !row.waiting;
    EXPECT_EQ(modify(task)->reactivate(nullptr, &waiting), row.result);
    EXPECT_EQ(waiting, row.waiting || (!row.result && row.status == WorkflowTask::kAssigned));
    EXPECT_EQ(task->getUint8(WorkflowTask::kStatus), row.after);
  }

  xcptref<WorkflowTask> const loose(new WorkflowTask());
  modify(loose)->setStatus(WorkflowTask::kClosed);
  try {
    modify(loose)->reactivate(nullptr, nullptr);
    ADD_FAILURE() << "reactivated outside a project";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "Cannot locate project for this task.");
  }
  EXPECT_EQ(loose->getStatus(), WorkflowTask::kClosed);
}
