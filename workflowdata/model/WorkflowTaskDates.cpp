// A task's dates and how a change of its due date reaches its project, its status marks, its
// critical errors and its reactivation.
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/StoredTime.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <climits>

namespace {

// The project the task's dates and statuses are carried to: a full project record, not the
// stand-in of a task fetched by itself.
xcptref<WorkflowProject> datedProjectOf(xcptref<SmartObject> const& project)
{
  if (project && project->isDerivedFrom(WorkflowProject::GetType()))
    return xcptref<WorkflowProject>(project);
  return nullptr;
}

// The stored time, or now when none is stored; whether one is stored.
bool storedOrNow(uint32_t stored, PTime& time)
{
  if (stored == 0) {
    time.setToNow();
    return false;
  }
  time = storedtime::fromStored(stored);
  return true;
}

int32_t clampedDays(int64_t days)
{
  if (days < 0)
    return 0;
  return days > INT32_MAX ? INT32_MAX : int32_t(days);
}

} // namespace

bool WorkflowTask::getCreationDate(PTime& time) const
{
  return storedOrNow(creationDate, time);
}

PTime WorkflowTask::getCreationDate() const
{
  PTime time;
  getCreationDate(time);
  return time;
}

void WorkflowTask::setCreationDate(PTime const& time)
{
  creationDate = storedtime::toStored(time);
}

bool WorkflowTask::getDueDate(PTime& time) const
{
  return storedOrNow(dueDate, time);
}

PTime WorkflowTask::getDueDate() const
{
  PTime time;
  getDueDate(time);
  return time;
}

long WorkflowTask::setDueDate(PTime const& time, DateChange change)
{
  // The time is taken as it is: it already counts whole seconds, and a trip through the local
  // calendar would move a time in the repeated hour of a daylight-saving change.
  long shift = 0;
  xcptref<SmartObject> const project = getProject();
  if (project && change == kAdjustBySameAmount) {
    PTime const old = storedtime::fromStored(dueDate);
    if (dueDate != 0 && old.isTimeValid() && time.isTimeValid()) {
      shift = long(old.getSecondsUntil(time));
      applyDeltaToProjectDueDate(project, shift);
    }
  } else if (project && change == kSetToSameDate && project->isOfType(WorkflowProject::GetType())) {
    modify(xcptref<WorkflowProject>(project))->setDueDate(time.getDateTime(), kDoNotChange);
  }
  dueDate = storedtime::toStored(time);
  return shift;
}

long WorkflowTask::setDueDays(unsigned long days, DateChange change)
{
  long difference = 0;
  if (xcptref<WorkflowProject> const project = datedProjectOf(getProject())) {
    if (change == kAdjustBySameAmount) {
      difference = long(days) - long(getSint32(kDueDaysAfter, 0));
      applyDeltaToProjectDueDays(xcptref<SmartObject>(project), difference);
    } else if (change == kSetToSameDate) {
      modify(project)->setDueDays(days, kDoNotChange);
    }
  }
  setValue(kDueDaysAfter, static_cast<uint32_t>(days));
  return difference;
}

void WorkflowTask::applyDeltaToProjectDueDate(xcptref<SmartObject> project, long seconds)
{
  if (!project || !project->isOfType(WorkflowProject::GetType()))
    return;
  xcptref<WorkflowProject> const p(project);
  PTime due = p->getDueDate();
  if (due.isTimeSetTo0() || !due.isTimeValid())
    return;
  due.addSeconds(seconds);
  modify(p)->setDueDate(due.getDateTime(), kDoNotChange);
}

void WorkflowTask::applyDeltaToProjectDueDays(xcptref<SmartObject> project, long days)
{
  xcptref<WorkflowProject> const p = datedProjectOf(project);
  if (!p)
    return;
  int64_t const count = int64_t(p->getSint32(WorkflowProject::kDueDaysAfter, 0)) + days;
  modify(p)->setDueDays(static_cast<unsigned long>(clampedDays(count)), kDoNotChange);
}

void WorkflowTask::recordDueDateChange(char const* changedBy, bool alsoProject)
{
  PTime due;
  getDueDate(due);
  xcptref<ProgressNote> const note =
      addNote(ProgressNote::kTaskDueDateChanged, PTime(), nullptr, 0.0, changedBy);
  modify(note)->setValue(ProgressNote::kNewDueDate, storedtime::toStored(due));
  modify(note)->setServerTimeStampNeeded(true);
  if (!alsoProject)
    return;
  if (xcptref<WorkflowProject> const project = datedProjectOf(getProject()))
    modify(project)->recordDueDateChange(changedBy, false);
}

signed char WorkflowTask::getStatusChanged() const
{
  return static_cast<signed char>(getSint8(kStatusChanged, -1));
}

void WorkflowTask::setStatusChanged(signed char value)
{
  if (value == -1)
    deleteChild(kStatusChanged);
  else
    setValue(kStatusChanged, static_cast<int8_t>(value));
}

bool WorkflowTask::isPerpetual() const
{
  xcptref<SmartObject> const project = getProject();
  return project && project->getBoolean(WorkflowProject::kPerpetual, false);
}

void WorkflowTask::setCriticalError(char const* text, char const* recordedBy, char const* actionName,
                                    bool suspend)
{
  xcptref<ProgressNote> const note = addNote(ProgressNote::kCriticalError, PTime(), text, 0.0, recordedBy);
  if (note && actionName)
    modify(note)->setValue(ProgressNote::kActionName, actionName);
  xcptref<WorkflowProject> const project = datedProjectOf(getProject());
  if (suspend) {
    if (project) {
      modify(project)->setTaskCriticalError(xcptref<SmartObject>(this), true);
      modify(project)->setTaskStatus(xcptref<SmartObject>(this), kSuspended);
    } else {
      setStatus(kSuspended);
      setCriticalError(true);
    }
  }
  if (project)
    modify(project)->updateErrorStatus();
}

bool WorkflowTask::reactivate(XStringList* resolved, bool* waiting)
{
  if (!isClosed() && !isSuspended() && !hasCriticalError())
    return false;
  xcptref<WorkflowProject> const project = datedProjectOf(getProject());
  bool open = false;
  uint8_t next = kWaitingOnDependency;
  if (!areAllDependenciesClosed(false)) {
    if (waiting)
      *waiting = true;
  } else {
    next = isAssignedToAgroup(nullptr) ? kAvailable : kAssigned;
    open = true;
  }
  if (project)
    modify(project)->setTaskStatus(xcptref<SmartObject>(this), next);
  else
    setStatus(next);
  if (hasCriticalError())
    ProgressNote::ResolveErrors(getNotes(), resolved);
  if (project)
    modify(project)->updateErrorStatus();
  if (open && waiting)
    *waiting = false;
  return open;
}
