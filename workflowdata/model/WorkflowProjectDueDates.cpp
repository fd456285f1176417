// A project's due date and day count, carried to its tasks as the member chose, computed afresh
// when the project starts, and recorded as progress notes.
#include "utility/PTime.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/StoredTime.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <algorithm>
#include <climits>

namespace {

// Now plus the record's "DueDaysAfter" days, at the present time of day.
PTime dueAfterDaysOf(xcptref<SmartObject> const& record)
{
  PTime due;
  int64_t const days = record->getUint32(WorkflowProject::kDueDaysAfter, 0);
  due.addDays(days > INT32_MAX ? INT32_MAX : int32_t(days));
  return due;
}

bool isClosedTask(xcptref<SmartObject> const& task)
{
  return xcptref<WorkflowTask>(task)->hasStatus(WorkflowTask::kClosed);
}

} // namespace

PTime WorkflowProject::getDueDate() const
{
  if (dueDate == 0) {
    PTime none;
    none.setToTime0();
    return none;
  }
  return storedtime::fromStored(dueDate);
}

void WorkflowProject::calcDueDate()
{
  setDueDate(dueAfterDaysOf(xcptref<SmartObject>(this)).getDateTime(), WorkflowTask::kDoNotChange);
  projecttaskwalk::forEachTask(getChildWithName(kTasks), [](XString const&, xcptref<WorkflowTask> const& task) {
    modify(task)->setDueDate(dueAfterDaysOf(task), WorkflowTask::kDoNotChange);
  });
}

void WorkflowProject::setDueDate(unsigned long long dateTime, WorkflowTask::DateChange change)
{
  PTime target;
  target.setDateTime(uint64_t(dateTime));
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  SmartObject* const self = this;
  if (tasks && change == WorkflowTask::kAdjustBySameAmount) {
    if (dueDate != 0) {
      int64_t const seconds = storedtime::fromStored(dueDate).getSecondsUntil(target);
      int32_t const delta = int32_t(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
      tasks->iterateAbstractChildren(self, static_cast<ChildMethod>(&WorkflowProject::applyDeltaToDueDate), &delta);
    } else {
      uint64_t const packed = dateTime;
      tasks->iterateAbstractChildren(self, static_cast<ChildMethod>(&WorkflowProject::setDueDateFor), &packed);
    }
  } else if (tasks && change == WorkflowTask::kSetToSameDate) {
    projecttaskwalk::forEachTask(tasks, [&](XString const&, xcptref<WorkflowTask> const& task) {
      if (!task->hasStatus(WorkflowTask::kClosed))
        modify(task)->setDueDate(target, WorkflowTask::kDoNotChange);
    });
  }
  dueDate = storedtime::toStored(target);
}

void WorkflowProject::applyDeltaToDueDate(char const*, xcptref<SmartObject> task, void const* deltaSeconds)
{
  if (!projecttaskwalk::isTask(task) || isClosedTask(task))
    return;
  uint32_t const stored = task->getUint32(WorkflowTask::kDueDate, 0);
  PTime due = storedtime::fromStored(stored);
  if (stored == 0 || !due.isTimeValid())
    return;
  due.addSeconds(*static_cast<int32_t const*>(deltaSeconds));
  modify(xcptref<WorkflowTask>(task))->setDueDate(due, WorkflowTask::kDoNotChange);
}

void WorkflowProject::setDueDateFor(char const*, xcptref<SmartObject> task, void const* dateTime)
{
  if (!projecttaskwalk::isTask(task) || isClosedTask(task))
    return;
  PTime due;
  due.setDateTime(*static_cast<uint64_t const*>(dateTime));
  modify(xcptref<WorkflowTask>(task))->setDueDate(due, WorkflowTask::kDoNotChange);
}

void WorkflowProject::setDueDays(unsigned long days, WorkflowTask::DateChange change)
{
  int64_t const old = getSint32(kDueDaysAfter, 0);
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (tasks && (change == WorkflowTask::kAdjustBySameAmount || change == WorkflowTask::kSetToSameDate)) {
    int64_t const delta = int64_t(days) - old;
    projecttaskwalk::forEachTask(tasks, [&](XString const&, xcptref<WorkflowTask> const& task) {
      unsigned long count = days;
      if (change == WorkflowTask::kAdjustBySameAmount) {
        int64_t const moved = int64_t(task->getSint32(WorkflowTask::kDueDaysAfter, 0)) + delta;
        count = moved < 0 ? 0 : static_cast<unsigned long>(moved);
      }
      modify(task)->setDueDays(count, WorkflowTask::kDoNotChange);
      modify(task)->markAsModified(true);
    });
  }
  setValue(kDueDaysAfter, static_cast<uint32_t>(days));
}

void WorkflowProject::recordDueDateChange(char const* changedBy, bool alsoTasks)
{
  PTime const due = getDueDate();
  xcptref<ProgressNote> const note =
      addNote(ProgressNote::kProjectDueDateChanged, PTime(), nullptr, 0.0, changedBy);
  modify(note)->setValue(ProgressNote::kNewDueDate, due.isTimeSetTo0() ? 0u : storedtime::toStored(due));
  modify(note)->setServerTimeStampNeeded(true);
  if (!alsoTasks)
    return;
  projecttaskwalk::forEachTask(getTasksNoFail(), [&](XString const&, xcptref<WorkflowTask> const& task) {
    modify(task)->recordDueDateChange(changedBy, false);
    modify(task)->markAsModified(true);
  });
}
