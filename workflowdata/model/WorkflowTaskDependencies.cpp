// The dependencies of a task, its parent task, its project and the marks of a shared copy.
#include "objects/model/SmartValue.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

using projecttaskwalk::numberOf;

namespace {

// The entries joined with "," and nothing after the last.
XString joinedPositions(XStringList const& positions)
{
  XString text;
  positions.cat(text, ',');
  text.trimTrailing(',');
  return text;
}

// The project when it is a WorkflowProject itself (not a stand-in).
xcptref<WorkflowProject> asWorkflowProject(xcptref<SmartObject> const& project)
{
  if (project && project->isOfType(WorkflowProject::GetType()))
    return xcptref<WorkflowProject>(project);
  return nullptr;
}

} // namespace

XString WorkflowTask::getDependencyList() const
{
  return getXString(kDependencies, "");
}

void WorkflowTask::getDependencyList(XStringList& positions) const
{
  positions.clear();
  positions.split(getDependencyList(), ',');
}

bool WorkflowTask::hasDependencies() const
{
  return getChildWithName(kDependencies) != nullptr;
}

bool WorkflowTask::hasDependencyOn(uint32_t position) const
{
  XStringList positions;
  getDependencyList(positions);
  return positions.contains(XString(position, false));
}

xcptref<SmartObject> WorkflowTask::getDependencies() const
{
  return getChildWithName(kDependencies);
}

uint32_t WorkflowTask::getNumDependencies() const
{
  xcptref<SmartObject> const dependencies = getDependencies();
  // The text form is one value, which has no children.
  if (!dependencies || dependencies->isDerivedFrom(SmartValue::GetType()))
    return 0;
  return dependencies->getNumChildren();
}

void WorkflowTask::storeDependencies(XStringList const& positions)
{
  if (positions.isEmpty())
    removeDependencies();
  else
    setValue(kDependencies, joinedPositions(positions).getConst());
}

void WorkflowTask::addDependency(uint32_t position)
{
  XString const text(position, false);
  XStringList positions;
  getDependencyList(positions);
  bool placed = false;
  for (uint32_t i = 0; i < positions.getLength() && !placed; ++i) {
    uint32_t const entry = numberOf(positions.getAtIndex(i));
    if (entry == position)
      placed = true;
    else if (entry > position) {
      positions.insertAt(text, i);
      placed = true;
    }
  }
  if (!placed)
    positions.addLast(text);
  storeDependencies(positions);
}

void WorkflowTask::addDependencies(XStringList& positions)
{
  for (uint32_t i = 0; i < positions.getLength(); ++i)
    addDependency(numberOf(positions.getAtIndex(i)));
}

void WorkflowTask::setDependencies(XStringList& positions)
{
  removeDependencies();
  addDependencies(positions);
}

bool WorkflowTask::setDependencies(xcptref<SmartObject> dependencies)
{
  if (!dependencies)
    return false;
  removeDependencies();
  addChild(kDependencies, dependencies);
  return true;
}

void WorkflowTask::removeDependency(uint32_t position)
{
  xcptref<SmartObject> const project = getProject();
  XStringList positions;
  getDependencyList(positions);
  XString const text(position, false);
  if (!positions.contains(text))
    return;
  positions.remove(text);
  storeDependencies(positions);
  if (positions.isEmpty() && hasStatus(kWaitingOnDependency)) {
    uint8_t const released = isAssignedToAnIndividual(nullptr, nullptr, nullptr) ? kAssigned : kAvailable;
    if (xcptref<WorkflowProject> const owner = asWorkflowProject(project))
      modify(owner)->setTaskStatus(xcptref<SmartObject>(this), released);
    else
      setStatus(released);
  }
  markAsModified(true);
}

void WorkflowTask::removeDependencies()
{
  deleteChild(kDependencies);
}

void WorkflowTask::removeDependencies(XStringList& positions)
{
  for (uint32_t i = 0; i < positions.getLength(); ++i)
    removeDependency(numberOf(positions.getAtIndex(i)));
}

void WorkflowTask::decrementDependenciesOver(uint32_t position)
{
  XStringList positions;
  getDependencyList(positions);
  if (positions.isEmpty())
    return;
  XStringList lowered;
  for (uint32_t i = 0; i < positions.getLength(); ++i) {
    uint32_t const entry = numberOf(positions.getAtIndex(i));
    if (entry > position) {
      lowered.addLast(XString(entry - 1, false));
      markAsModified(true);
    } else {
      lowered.addLast(positions.getAtIndex(i));
    }
  }
  storeDependencies(lowered);
}

bool WorkflowTask::areAllDependenciesClosed(bool reactivating) const
{
  if (!getProject())
    throw XException("Cannot locate project for this task.");
  if (!hasDependencies())
    return true;
  XStringList positions;
  getDependencyList(positions);
  xcptref<SmartObject> const tasks = getParent(1);
  if (!tasks)
    throw XException("Cannot locate tasks for project");
  uint32_t const count = tasks->getNumChildren();
  for (uint32_t i = 0; i < positions.getLength(); ++i) {
    uint32_t const position = numberOf(positions.getAtIndex(i));
    // A position past the last task is satisfied.
    if (position >= count)
      continue;
    xcptref<SmartObject> const other = projecttaskwalk::childAt(tasks, position);
    if (!projecttaskwalk::isTask(other))
      return false;
    xcptref<WorkflowTask> const task(other);
    if (!task->isClosed())
      return false;
    if (reactivating && task->getBoolean(kReactivateTask, false))
      return false;
  }
  return true;
}

bool WorkflowTask::setParent(xcptref<TaskSummary> parent)
{
  if (!parent)
    return false;
  removeParent();
  addChild(kParent, parent);
  return true;
}

xcptref<TaskSummary> WorkflowTask::getParentTask() const
{
  xcptref<SmartObject> const parent = getChildWithName(kParent);
  if (parent && parent->isDerivedFrom(TaskSummary::GetType()))
    return xcptref<TaskSummary>(parent);
  return nullptr;
}

void WorkflowTask::removeParent()
{
  deleteChild(kParent);
}

uint32_t WorkflowTask::getProjectID() const
{
  xcptref<SmartObject> const project = getProject();
  if (!project)
    return 0;
  if (project->isOfType(WorkflowProject::GetType())) {
    XString name;
    project->getName(name);
    return numberOf(name);
  }
  return project->getUint32(ProjectSummary::kProjectID, 0);
}

XString WorkflowTask::getProjectName() const
{
  xcptref<SmartObject> const project = getProject();
  if (!project)
    return XString();
  if (xcptref<WorkflowProject> const own = asWorkflowProject(project))
    return own->getProjectName();
  return project->getXString(ProjectSummary::kProjectName, "");
}

bool WorkflowTask::getProjectDepartment(XString& department) const
{
  xcptref<WorkflowProject> const project = asWorkflowProject(getProject());
  if (!project)
    return false;
  department += project->getDepartmentName();
  return project->isWithin(VedureraZeraruv::kDepartments);
}

bool WorkflowTask::isUnderActiveBranch() const
{
  xcptref<SmartObject> const project = getProject();
  return project && project->hasParent() && project->getParentName() == VedureraZeraruv::kActiveProjects;
}

bool WorkflowTask::isWithinDept() const
{
  if (isAssignedToAnIndividual(nullptr, nullptr, nullptr))
    return true;
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
  return assignee && assignee->isOfType(GroupAssignee::GetType()) &&
         xcptref<GroupAssignee>(assignee)->isDepartmentalGroup();
}

void WorkflowTask::setAsShared(char const* source)
{
  if (source && *source)
    setValue(kShared, source);
  else
    deleteChild(kShared);
}

XString WorkflowTask::getShared() const
{
  return getXString(kShared, "");
}

bool WorkflowTask::isShared() const
{
  return !getShared().isEmpty();
}

void WorkflowTask::incrementSharedIndex()
{
  setValue(kSharedIndex, getUint32(kSharedIndex, 0) + 1);
}

void WorkflowTask::unlinkIfShared()
{
  uint32_t const shared = getUint32(kSharedIndex, 0);
  if (shared == 1) {
    deleteChild(kShowShared);
    deleteChild(kSharedIndex);
  } else if (shared > 1) {
    setValue(kSharedIndex, shared - 1);
  }
}
