// The dependencies between a project's tasks, and which tasks may be offered as dependencies or
// as the leader of a same-as assignment without closing a cycle.
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

using projecttaskwalk::forEachChild;
using projecttaskwalk::forEachTask;
using projecttaskwalk::isMarked;

namespace {

// The same-as assignee of the task, or null.
xcptref<SameAsAssignee> sameAsAssigneeOf(xcptref<WorkflowTask> const& task)
{
  xcptref<SmartObject> const assignee = task->getChildWithName(WorkflowTask::kAssignee);
  if (assignee && assignee->isOfType(SameAsAssignee::GetType()))
    return xcptref<SameAsAssignee>(assignee);
  return nullptr;
}

// Appends the position of the task (its text also to position); false, with nothing appended,
// when the task has none or its position is there already (which also ends an existing cycle).
bool addNewPosition(WorkflowProject const& project, char const* taskName, bool includeMarked,
                    XStringList& out, XString& position)
{
  int32_t const found = project.getTaskPosition(taskName, includeMarked);
  if (found == -1)
    return false;
  position = XString(static_cast<uint32_t>(found), false);
  if (out.contains(position))
    return false;
  out.addLast(position);
  return true;
}

} // namespace

bool WorkflowProject::anyTasksDependentOn(uint32_t position, XStringList* names) const
{
  bool found = false;
  forEachChild(getChildWithName(kTasks), [&](XString const& name, xcptref<SmartObject> const& child, uint32_t) {
    if (!projecttaskwalk::isTask(child) || isMarked(child) ||
        !xcptref<WorkflowTask>(child)->hasDependencyOn(position))
      return true;
    found = true;
    if (names)
      names->addLast(name);
    return names != nullptr;
  });
  return found;
}

void WorkflowProject::makeTaskDependentOnTask(xcptref<WorkflowTask> task, xcptref<WorkflowTask> prerequisite) const
{
  if (!task || !prerequisite)
    return;
  xcptref<SmartObject> const self(const_cast<WorkflowProject*>(this));
  if (!(task->getProject() == self) || !(prerequisite->getProject() == self))
    return;
  XString name;
  prerequisite->getName(name);
  int32_t const position = getTaskPosition(name, true);
  if (position != -1)
    modify(task)->addDependency(static_cast<uint32_t>(position));
}

void WorkflowProject::setTaskDependenciesTo(char const* taskName, XStringList& names)
{
  if (!taskName)
    throw XException("No Task Name specified");
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  xcptref<SmartObject> const task = tasks ? getTaskWithName(taskName) : nullptr;
  if (!projecttaskwalk::isTask(task))
    throw XException("Cannot set dependencies to ") << taskName;
  modify(xcptref<WorkflowTask>(task))->removeDependencies();
  XStringList positions;
  uint32_t counted = 0;
  forEachChild(tasks, [&](XString const& name, xcptref<SmartObject> const& child, uint32_t) {
    if (isMarked(child))
      return true;
    if (names.contains(name))
      positions.addLast(XString(counted, false));
    ++counted;
    return true;
  });
  modify(xcptref<WorkflowTask>(task))->setDependencies(positions);
}

void WorkflowProject::removeIndexesFromTaskDependencies(XStringList& positions)
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  for (uint32_t i = 0; i < positions.getLength(); ++i) {
    // Each earlier removal has already moved the later positions down by one.
    uint32_t const position = projecttaskwalk::numberOf(positions.getAtIndex(i)) - i;
    forEachTask(tasks, [&](XString const&, xcptref<WorkflowTask> const& task) {
      xcptref<WorkflowTask>::WriteAccess const t(task);
      t->removeDependency(position);
      t->decrementDependenciesOver(position);
    });
  }
}

void WorkflowProject::getIneligibleDependents(char const* taskName, XStringList& out) const
{
  XString text;
  if (!addNewPosition(*this, taskName, false, out, text))
    return;
  XStringList dependents;
  forEachTask(getChildWithName(kTasks), [&](XString const& name, xcptref<WorkflowTask> const& task) {
    XStringList entries;
    task->getDependencyList(entries);
    if (entries.contains(text))
      dependents.addLast(name);
  });
  for (uint32_t i = 0; i < dependents.getLength(); ++i)
    getIneligibleDependents(dependents.getAtIndex(i), out);
  out.removeDuplicates();
}

void WorkflowProject::getEligibleTasks(XStringList& out, XStringList& ineligible) const
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  uint32_t const count = tasks ? tasks->getNumChildren() : 0;
  for (uint32_t position = 0; position < count; ++position) {
    XString const text(position, false);
    if (!ineligible.contains(text))
      out.addLast(text);
  }
}

void WorkflowProject::getEligibleDependents(char const* taskName, XStringList& out) const
{
  XStringList ineligible;
  getIneligibleDependents(taskName, ineligible);
  getEligibleTasks(out, ineligible);
}

bool WorkflowProject::hasEligibleDependents(char const* taskName) const
{
  XStringList eligible;
  getEligibleDependents(taskName, eligible);
  return !eligible.isEmpty();
}

void WorkflowProject::getIneligibleTargetTasks(char const* taskName, XStringList& out, XStringList* visited,
                                               bool includeMarked) const
{
  XStringList local;
  XStringList& passed = visited ? *visited : local;
  XString const self(taskName);
  if (passed.contains(self))
    return;
  passed.addLast(self);
  XString text;
  if (!addNewPosition(*this, taskName, includeMarked, out, text))
    return;
  uint32_t const position = projecttaskwalk::numberOf(text);
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!tasks)
    return;
  XStringList followers;
  forEachTask(tasks, [&](XString const& name, xcptref<WorkflowTask> const& task) {
    if (name == self)
      return;
    xcptref<SameAsAssignee> const sameAs = sameAsAssigneeOf(task);
    if (sameAs && sameAs->getTaskIndex() == position)
      followers.addLast(name);
  });
  for (uint32_t i = 0; i < followers.getLength(); ++i)
    getIneligibleTargetTasks(followers.getAtIndex(i), out, &passed, includeMarked);
  out.removeDuplicates();
}

void WorkflowProject::getEligibleTargetTasks(char const* taskName, XStringList& out) const
{
  XStringList ineligible;
  getIneligibleTargetTasks(taskName, ineligible, nullptr, false);
  getEligibleTasks(out, ineligible);
}
