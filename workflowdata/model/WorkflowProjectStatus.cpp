// The status of a project, rolled up from its tasks, its known sub-projects and its notes; the
// project-wide checks run before saving; and the priority of a new task.
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdlib>
#include <cstring>

bool WorkflowProject::areAllTasksClosed() const
{
  return !projecttaskwalk::findTask(getChildWithName(kTasks),
                                    [](XString const&, xcptref<WorkflowTask> const& task) {
                                      return task->getStatus() != WorkflowTask::kClosed;
                                    });
}

bool WorkflowProject::areAllSubProjectsClosed() const
{
  xcptref<SmartObject> const system = getAncestorOfType(VedureraZeraruv::kServerSystem);
  xcptref<SmartObject> const projects = system ? system->getChildWithName("Projects") : nullptr;
  if (!projects)
    return true;
  XStringList ids;
  getSubProjectIDs(ids);
  for (uint32_t i = 0; i < ids.getLength(); ++i) {
    char const* const id = ids.getAtIndex(i);
    if (!*id)
      continue;
    xcptref<SmartObject> const sub = projects->getChildWithName(id);
    if (sub && sub->isDerivedFrom(GetType()) && !xcptref<WorkflowProject>(sub)->areAllTasksClosed())
      return false;
  }
  return true;
}

bool WorkflowProject::isClosed() const
{
  return areAllSubProjectsClosed() && areAllTasksClosed();
}

bool WorkflowProject::hasCriticalError() const
{
  return getBoolean(kError, false);
}

bool WorkflowProject::isSuspended() const
{
  return getBoolean(kSuspended, false);
}

bool WorkflowProject::isPerpetual() const
{
  return getBoolean(kPerpetual, false);
}

XString WorkflowProject::getStatus() const
{
  if (isClosed())
    return XString(ProjectBundle::kClosed);
  if (hasCriticalError())
    return XString(ProjectBundle::kWithError);
  if (isSuspended())
    return XString(ProjectBundle::kSuspended);
  if (isPerpetual())
    return XString(ProjectBundle::kPerpetual);
  return XString(ProjectBundle::kActive);
}

void WorkflowProject::setErrorStatus(bool on)
{
  if (on)
    setValue(kError, true);
  else
    deleteChild(kError);
}

void WorkflowProject::updateErrorStatus()
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!tasks)
    return;
  xcptref<SmartObject> const notes = getChildWithName(kNotes);
  bool const error = (notes && ProgressNote::HasCriticalError(notes)) ||
                     projecttaskwalk::findTask(tasks, [](XString const&, xcptref<WorkflowTask> const& task) {
                       return task->getStatus() != WorkflowTask::kClosed && task->hasCriticalError();
                     });
  setErrorStatus(error);
}

void WorkflowProject::setCriticalError(char const* comments, char const* addedBy, char const* actionName)
{
  xcptref<ProgressNote> const note =
      addNote(ProgressNote::kCriticalError, PTime(), comments, 0.0, addedBy);
  if (note && actionName)
    modify(note)->setValue(ProgressNote::kActionName, actionName);
  updateErrorStatus();
}

void WorkflowProject::setTaskCriticalError(xcptref<SmartObject> task, bool on)
{
  if (!projecttaskwalk::isTask(task))
    return;
  modify(xcptref<WorkflowTask>(task))->setCriticalError(on);
  updateErrorStatus();
}

void WorkflowProject::updateCompletionStatus()
{
  estimatedHoursTotal = 0.0;
  estimatedHoursDone = 0.0;
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!tasks)
    return;
  tasks->iterateAbstractChildren(&WorkflowTask::SumEstimatedHours, &estimatedHoursTotal);
  tasks->iterateAbstractChildren(&WorkflowTask::SumCompletedHours, &estimatedHoursDone);
}

double WorkflowProject::getPercentComplete() const
{
  if (estimatedHoursTotal < estimatedHoursDone)
    return 100.0;
  if (estimatedHoursTotal != 0.0)
    return estimatedHoursDone * 100.0 / estimatedHoursTotal;
  // Without hours to weigh them the tasks count alike: a project whose tasks are all open has
  // nothing done, and one without tasks has nothing left to do.
  uint32_t tasks = 0;
  uint32_t closed = 0;
  projecttaskwalk::forEachTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    ++tasks;
    // The stored byte itself, as the hours count it: a task closed with a critical error is open.
    if (task->getUint8(WorkflowTask::kStatus, WorkflowTask::kAvailable) == WorkflowTask::kClosed)
      ++closed;
  });
  return tasks == 0 ? 100.0 : closed * 100.0 / tasks;
}

void WorkflowProject::updateTaskAssignedTypes(bool skip)
{
  xcptref<SmartObject> const tasks = getTasksNoFail();
  if (skip)
    return;
  static char const kSameAsMark[] = "#SameAs:";
  projecttaskwalk::forEachTask(tasks, [&](XString const&, xcptref<WorkflowTask> const& task) {
    XString const text = task->getAssignedTo(false);
    char const* const mark = std::strstr(text, kSameAsMark);
    if (!mark)
      return;
    long const position = std::atol(mark + sizeof kSameAsMark - 1);
    if (position < 0)
      return;
    xcptref<WorkflowTask> const leader = getTaskAtPosition(uint32_t(position), true);
    uint8_t const status = task->getStatus();
    if (leader && status != WorkflowTask::kWaitingOnDependency &&
        status != WorkflowTask::kWaitingOnFormSubmission)
      setTaskStatus(task, leader->getStatus());
  });
}

bool WorkflowProject::validateLeaderTasks() const
{
  return !projecttaskwalk::findTask(
      getChildWithName(kTasks), [&](XString const& name, xcptref<WorkflowTask> const& task) {
        xcptref<SmartObject> const assignee = task->getChildWithName(WorkflowTask::kAssignee);
        if (!assignee || !assignee->isOfType(SameAsAssignee::GetType()))
          return false;
        XStringList ineligible;
        getIneligibleTargetTasks(name, ineligible, nullptr, false);
        XString index;
        index << xcptref<SameAsAssignee>(assignee)->getTaskIndex();
        return ineligible.contains(index);
      });
}

bool WorkflowProject::doAllTasksHaveAssignments() const
{
  return !projecttaskwalk::findTask(
      getChildWithName(kTasks), [](XString const&, xcptref<WorkflowTask> const& task) {
        xcptref<SmartObject> const assignee = task->getChildWithName(WorkflowTask::kAssignee);
        if (!assignee)
          return true;
        bool const contact = assignee->isDerivedFrom(Assignee::GetType()) &&
                             xcptref<Assignee>(assignee)->isContact();
        return task->getAssignedTo(false).isEmpty() && !contact &&
               !task->getBoolean(WorkflowTask::kToDelete, false);
      });
}

double WorkflowProject::getAvailablePriority(uint8_t priorityClass) const
{
  double const middle = priorityClass + 0.5;
  double highest = middle;
  projecttaskwalk::forEachTask(getChildWithName(kTasks),
                               [&](XString const&, xcptref<WorkflowTask> const& task) {
                                 if (task->getPriorityEnum() == priorityClass &&
                                     task->getPriority() > highest)
                                   highest = task->getPriority();
                               });
  return highest == middle ? middle : (highest + priorityClass + 1) / 2;
}

void WorkflowProject::setTaskPriorities(uint8_t priorityClass)
{
  projecttaskwalk::forEachTask(getChildWithName(kTasks),
                               [&](XString const&, xcptref<WorkflowTask> const& task) {
                                 modify(task)->setPriority(WorkflowTask::Priority(priorityClass));
                               });
}
