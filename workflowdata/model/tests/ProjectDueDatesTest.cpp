// A project's due date and day count carried to its tasks as the member chose, fresh dates when
// the project starts, and the notes that record a change.
#include "objects/model/SmartIterator.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using ProjectDueDatesTest = WorkflowTest;

namespace {

struct TaskDates
{
  uint8_t status;
  int64_t due;  // 0: none
  int32_t days; // "DueDaysAfter"
};

// A project due at due (0: none) with days, and one task per entry, numbered from 0.
xcptref<WorkflowProject> projectDueWith(int64_t due, int32_t days, std::vector<TaskDates> const& tasks)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setValue(WorkflowProject::kDueDate, uint32_t(due));
  modify(project)->setValue(WorkflowProject::kDueDaysAfter, days);
  uint32_t number = 0;
  for (TaskDates const& dates : tasks) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setStatus(dates.status);
    modify(task)->setValue(WorkflowTask::kDueDate, uint32_t(dates.due));
    modify(task)->setValue(WorkflowTask::kDueDaysAfter, dates.days);
    modify(project)->addTask(number++, task);
  }
  return project;
}

std::vector<int64_t> dueDatesOf(xcptref<WorkflowProject> const& project)
{
  std::vector<int64_t> dates;
  for (uint32_t i = 0; i < project->getNumTasks(); ++i)
    dates.push_back(project->getTaskAtPosition(i, true)->getUint32(WorkflowTask::kDueDate));
  return dates;
}

std::vector<uint32_t> dueDaysOf(xcptref<WorkflowProject> const& project)
{
  std::vector<uint32_t> days;
  for (uint32_t i = 0; i < project->getNumTasks(); ++i)
    days.push_back(project->getTaskAtPosition(i, true)->getUint32(WorkflowTask::kDueDaysAfter));
  return days;
}

uint64_t packed(int64_t seconds)
{
  PTime time;
  time.setUTC(seconds);
  return time.getDateTime();
}

constexpr uint8_t kOpen = WorkflowTask::kAssigned;
constexpr uint8_t kShut = WorkflowTask::kClosed;

} // namespace

TEST_F(ProjectDueDatesTest, DueDateChangesReachTheUnclosedTasksAsChosen)
{
  int64_t const due = kNow + 86400;
  int64_t const three = 259200;
  int64_t const invalid = 0xFFFFFFFF;
  std::vector<TaskDates> const tasks{{kOpen, due, 0}, {kOpen, 0, 0}, {kShut, due, 0}, {kOpen, invalid, 0}};
  struct Row
  {
    char const* what;
    int64_t projectDue;
    int64_t newDue;
    WorkflowTask::DateChange change;
    std::vector<int64_t> after;
  };
  for (Row const& row : {
           Row{"three days later", due, due + three, WorkflowTask::kAdjustBySameAmount, {due + three, 0, due, invalid}},
           Row{"an hour earlier", due, due - 3600, WorkflowTask::kAdjustBySameAmount, {due - 3600, 0, due, invalid}},
           Row{"undated project", 0, due + three, WorkflowTask::kAdjustBySameAmount,
               {due + three, due + three, due, due + three}},
           Row{"same date", due, due + three, WorkflowTask::kSetToSameDate, {due + three, due + three, due, due + three}},
           Row{"project only", due, due + three, WorkflowTask::kDoNotChange, {due, 0, due, invalid}},
       }) {
    SCOPED_TRACE(row.what);
    xcptref<WorkflowProject> const project = projectDueWith(row.projectDue, 0, tasks);
    modify(project)->setDueDate(packed(row.newDue), row.change);
    EXPECT_EQ(dueDatesOf(project), row.after);
    EXPECT_EQ(project->getDueDate().getUTC(), row.newDue);
  }

  xcptref<WorkflowProject> const undated(new WorkflowProject());
  modify(undated)->setValue(WorkflowProject::kDueDate, 0u);
  EXPECT_TRUE(undated->getDueDate().isTimeSetTo0());
  modify(undated)->setDueDate(packed(due), WorkflowTask::kAdjustBySameAmount);
  EXPECT_EQ(undated->getDueDate().getUTC(), due);
  EXPECT_FALSE(undated->hasChild(WorkflowProject::kTasks));
}

TEST_F(ProjectDueDatesTest, TasksInTheRepeatedHourOfADaylightSavingChangeMoveExactly)
{
  // Central European time (Europe/Berlin's rule): 00:30 and 01:30 UTC on 25 October 2026 both read
  // as 02:30 local.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  int64_t const firstHalfPast = 1792888200;
  // The project moves from 00:30 to 01:30 local, both unambiguous: its tasks move an hour, the
  // first from the first 02:30 to the second.
  xcptref<WorkflowProject> const project =
      projectDueWith(firstHalfPast - 7200, 0, {{kOpen, firstHalfPast, 0}, {kOpen, firstHalfPast - 3600, 0}});
  modify(project)->setDueDate(packed(firstHalfPast - 3600), WorkflowTask::kAdjustBySameAmount);
  EXPECT_EQ(dueDatesOf(project), (std::vector<int64_t>{firstHalfPast + 3600, firstHalfPast}));
}

TEST_F(ProjectDueDatesTest, DayCountsReachEveryTaskNeverBelowZeroAndMarkThem)
{
  std::vector<TaskDates> const tasks{{kOpen, 0, 5}, {kShut, 0, 12}, {kOpen, 0, 0}};
  struct Row
  {
    unsigned long days;
    WorkflowTask::DateChange change;
    std::vector<uint32_t> after;
    bool marked;
  };
  for (Row const& row : {Row{2, WorkflowTask::kAdjustBySameAmount, {0, 4, 0}, true},
                         Row{14, WorkflowTask::kAdjustBySameAmount, {9, 16, 4}, true},
                         Row{7, WorkflowTask::kSetToSameDate, {7, 7, 7}, true},
                         Row{7, WorkflowTask::kDoNotChange, {5, 12, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << row.days << " with " << int(row.change));
    xcptref<WorkflowProject> const project = projectDueWith(kNow, 10, tasks);
    modify(project)->setDueDays(row.days, row.change);
    EXPECT_EQ(dueDaysOf(project), row.after);
    EXPECT_EQ(project->getUint32(WorkflowProject::kDueDaysAfter), uint32_t(row.days));
    for (uint32_t i = 0; i < 3; ++i)
      EXPECT_EQ(project->getTaskAtPosition(i, true)->hasBeenModified(), row.marked);
  }
}

TEST_F(ProjectDueDatesTest, FreshDueDatesCountFromNow)
{
  xcptref<WorkflowProject> const project = projectDueWith(1000, 0, {{kShut, 1000, 3}, {kOpen, 0, 0}});
  modify(project)->deleteChild(WorkflowProject::kDueDaysAfter);
  modify(project)->calcDueDate();
  EXPECT_EQ(project->getDueDate().getUTC(), kNow);
  EXPECT_EQ(dueDatesOf(project), (std::vector<int64_t>{kNow + 3 * 86400, kNow}));

  modify(project)->setValue(WorkflowProject::kDueDaysAfter, 2);
  modify(project)->calcDueDate();
  EXPECT_EQ(project->getDueDate().getUTC(), kNow + 2 * 86400);
}

TEST_F(ProjectDueDatesTest, DueDateNotesOnTheProjectAndItsTasks)
{
  xcptref<WorkflowProject> const project = projectDueWith(kNow + 60, 0, {{kOpen, 0, 0}, {kShut, kNow, 0}});
  modify(project)->recordDueDateChange("bob", false);
  xcptref<SmartObject> const notes = project->getNotes(false);
  ASSERT_TRUE(notes);
  EXPECT_EQ(project->getNumNotes(false), 1u);
  xcptref<ProgressNote> const note(notes->getIterToFirstAbstractChild().next(nullptr));
  EXPECT_EQ(note->getAction(), ProgressNote::kProjectDueDateChanged);
  EXPECT_EQ(note->getUint32(ProgressNote::kNewDueDate), uint32_t(kNow + 60));
  EXPECT_TRUE(note->getBoolean(ProgressNote::kNeedsServerTimeStamp, false));
  EXPECT_EQ(note->getXString(ProgressNote::kAddedBy, ""), "bob");
  EXPECT_EQ(project->getNumNotes(true), 1u);

  modify(project)->recordDueDateChange("bob", true);
  EXPECT_EQ(project->getNumNotes(false), 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    xcptref<WorkflowTask> const task = project->getTaskAtPosition(i, true);
    EXPECT_EQ(task->getNumNotes(), 1u);
    EXPECT_TRUE(task->hasBeenModified());
  }

  // Without tasks an empty collection is made; without a due date the note names none.
  xcptref<WorkflowProject> const bare(new WorkflowProject());
  modify(bare)->setValue(WorkflowProject::kDueDate, 0u);
  modify(bare)->recordDueDateChange("bob", true);
  EXPECT_TRUE(bare->hasChild(WorkflowProject::kTasks));
  xcptref<ProgressNote> const none(bare->getNotes(false)->getIterToFirstAbstractChild().next(nullptr));
  EXPECT_EQ(none->getUint32(ProgressNote::kNewDueDate), 0u);
}
