// The numbering of a project's tasks, their lookup by identifier, position, name, assignment or
// action, marking and removing tasks, the removal of template values, and the mapping of groups
// and templates onto tasks and start-project actions.
#include "objects/model/SmartIterator.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <utility>
#include <vector>

using projecttaskwalk::findTask;
using projecttaskwalk::forEachChild;
using projecttaskwalk::forEachTask;
using projecttaskwalk::isMarked;

namespace {

// The child of the collection named name exactly (not a path); null for an empty name.
xcptref<SmartObject> childNamed(xcptref<SmartObject> const& collection, char const* name)
{
  if (!collection || !name || !*name)
    return nullptr;
  SmartIterator const it = collection->getIterTo(name);
  return it.isNull() ? nullptr : it.get(nullptr);
}

// The own names of the objects of a selection, in its order.
XStringList selectedNames(xcptref<SmartObject> const& selection)
{
  XStringList names;
  for (SmartIterator it = selection->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const chosen = it.next(nullptr);
    if (chosen)
      chosen->addNameTo(names);
  }
  return names;
}

// A text split at its first "~" into the department (or "All Office-Wide Groups") and the group.
std::pair<XString, XString> splitGroupPath(XString const& path)
{
  int32_t const separator = path.find('~');
  if (separator < 0)
    return {path, XString()};
  return {path.left(static_cast<uint32_t>(separator)),
          path.mid(static_cast<uint32_t>(separator) + 1, path.getLength())};
}

} // namespace

uint32_t WorkflowProject::setTaskIDs(uint32_t first)
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!tasks || tasks->getNumChildren() == 0)
    return first;
  // Held here, in their order, while the collection is emptied and refilled.
  std::vector<xcptref<SmartObject>> held;
  forEachChild(tasks, [&](XString const&, xcptref<SmartObject> const& child, uint32_t) {
    held.push_back(child);
    return true;
  });
  modify(tasks)->deleteChildren();
  uint32_t number = first;
  for (xcptref<SmartObject> const& task : held) {
    modify(tasks)->addChild(WorkflowTask::GetTaskID(number++), task);
    modify(task)->deleteChild(WorkflowTask::kNewIDrequired);
  }
  return number;
}

void WorkflowProject::getTaskIDs(XStringList& ids) const
{
  ids.clear();
  forEachChild(getChildWithName(kTasks), [&](XString const& name, xcptref<SmartObject> const&, uint32_t) {
    ids.addLast(name);
    return true;
  });
}

xcptref<WorkflowTask> WorkflowProject::getTaskAtPosition(uint32_t position, bool includeMarked) const
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!tasks || position >= tasks->getNumChildren())
    return nullptr;
  xcptref<SmartObject> found;
  if (includeMarked) {
    found = projecttaskwalk::childAt(tasks, position);
  } else {
    uint32_t count = 0;
    forEachChild(tasks, [&](XString const&, xcptref<SmartObject> const& child, uint32_t) {
      if (!isMarked(child) && count++ == position)
        found = child;
      return !found;
    });
  }
  return projecttaskwalk::isTask(found) ? xcptref<WorkflowTask>(found) : nullptr;
}

int32_t WorkflowProject::getTaskPosition(char const* id, bool includeMarked) const
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!id || !*id || !tasks)
    return -1;
  // Of several tasks of one identifier, the last one counts.
  int32_t position = -1;
  int32_t count = 0;
  forEachChild(tasks, [&](XString const& name, xcptref<SmartObject> const& child, uint32_t) {
    if (!includeMarked && isMarked(child))
      return true;
    if (name == id)
      position = count;
    ++count;
    return true;
  });
  return position;
}

xcptref<SmartObject> WorkflowProject::getTaskWithName(char const* id) const
{
  return childNamed(getChildWithName(kTasks), id);
}

xcptref<SmartObject> WorkflowProject::getWithTaskName(char const* name) const
{
  return findTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    return task->getTaskName() == (name ? name : "");
  });
}

xcptref<SmartObject> WorkflowProject::getFirstAssignedTask(char const* member) const
{
  return findTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    return task->getStatus() == WorkflowTask::kAssigned &&
           task->isAssignedToAnIndividual(nullptr, nullptr, nullptr) &&
           (!member || task->isAssignedToIndividual(member));
  });
}

xcptref<SmartObject> WorkflowProject::getTaskWithActionOfType(Action::ActionType type, int start) const
{
  return findTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    return task->getActionOfType(type, start) != nullptr;
  });
}

void WorkflowProject::replaceObjectNamesWithTaskNames(XStringList& list) const
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  XStringList names;
  for (uint32_t i = 0; i < list.getLength(); ++i) {
    xcptref<SmartObject> const task = childNamed(tasks, list.getAtIndex(i));
    if (projecttaskwalk::isTask(task))
      names.addLast(xcptref<WorkflowTask>(task)->getTaskName());
  }
  list = names;
}

void WorkflowProject::replaceTaskPositionsWithObjectNames(XStringList& list) const
{
  XStringList names;
  for (uint32_t i = 0; i < list.getLength(); ++i) {
    xcptref<WorkflowTask> const task = getTaskAtPosition(projecttaskwalk::numberOf(list.getAtIndex(i)), true);
    if (task)
      task->addNameTo(names);
  }
  list = names;
}

bool WorkflowProject::hasMarkedTasks() const
{
  return findTask(getChildWithName(kTasks), [](XString const&, xcptref<WorkflowTask> const& task) {
           return isMarked(task);
         }) != nullptr;
}

void WorkflowProject::markTasksForDelete(xcptref<SmartObject> selection)
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!selection || !tasks)
    return;
  XStringList const names = selectedNames(selection);
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    xcptref<SmartObject> const task = childNamed(tasks, names.getAtIndex(i));
    if (task)
      modify(task)->setValue(WorkflowTask::kToDelete, true);
  }
}

void WorkflowProject::unlinkMarkedTasks(bool onlyNew) const
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  XStringList names;
  forEachTask(tasks, [&](XString const& name, xcptref<WorkflowTask> const& task) {
    if (isMarked(task) && (!onlyNew || task->isNewIDrequired()))
      names.addLast(name);
  });
  for (uint32_t i = 0; i < names.getLength(); ++i)
    modify(tasks)->deleteChild(names.getAtIndex(i));
}

void WorkflowProject::deleteMarkedTasks() const
{
  unlinkMarkedTasks(false);
}

void WorkflowProject::removeMarkedTasks(bool onlyNew)
{
  unlinkMarkedTasks(onlyNew);
}

void WorkflowProject::deleteFromCollection(char const* name, xcptref<SmartObject> selection)
{
  xcptref<SmartObject> const collection = childNamed(xcptref<SmartObject>(this), name);
  if (!selection || !collection)
    return;
  XStringList const names = selectedNames(selection);
  for (uint32_t i = 0; i < names.getLength(); ++i)
    modify(collection)->deleteChild(names.getAtIndex(i));
}

void WorkflowProject::deleteTasks(xcptref<SmartObject> selection)
{
  deleteFromCollection(kTasks, selection);
}

void WorkflowProject::deleteActions(xcptref<SmartObject> selection)
{
  deleteFromCollection(kActions, selection);
}

void WorkflowProject::removeTemplateChildren()
{
  deleteChild(kDueDaysAfter);
  deleteChild(kSharedIndex);
  forEachTask(getChildWithName(kTasks), [](XString const&, xcptref<WorkflowTask> const& task) {
    xcptref<WorkflowTask>::WriteAccess const t(task);
    t->deleteChild(kDueDaysAfter);
    t->deleteChild(WorkflowTask::kShowShared);
    t->deleteChild(WorkflowTask::kSharedIndex);
  });
  deleteChild(kPendingProjectName);
}

void WorkflowProject::changeTaskMapping(xcptref<WorkflowTask> task, char const* mapping) const
{
  if (!task || !mapping)
    return;
  auto const [department, group] = splitGroupPath(XString(mapping));
  modify(task)->assignToGroup(group, department == VedureraZeraruv::kAllOfficeWideGroups ? nullptr
                                                                                          : department.getConst());
}

void WorkflowProject::changeActionMapping(xcptref<Action> action, XString2XStringMap& templates,
                                          XString2XStringMap& groups) const
{
  if (!action || action->getActionType() != Action::kStartProject)
    return;
  xcptref<Action>::WriteAccess const a(action);

  XStringList lines;
  lines.split(a->getSelectedTemplate(), '\n');
  XString const templateName(lines.getLength() > 2 ? lines.getAtIndex(2) : "");
  XString const department(templates.lookup(templateName));
  if (!department.isEmpty()) {
    XString selected(VedureraZeraruv::kAllDepartments);
    selected << "\n" << department.getConst() << "\n" << templateName.getConst() << "\n";
    a->setSelectedTemplate(selected);
  }

  if (a->getStartProjectPrimaryOption() != 2)
    return;
  lines.clear();
  lines.split(a->getStartProjectPrimaryName(), '\n');
  XString const kind(lines.getLength() > 0 ? lines.getAtIndex(0) : "");
  XString const second(lines.getLength() > 1 ? lines.getAtIndex(1) : "");
  XString key;
  if (kind == VedureraZeraruv::kDepartments)
    key << second.getConst() << "~" << (lines.getLength() > 2 ? lines.getAtIndex(2) : "");
  else if (kind == VedureraZeraruv::kGroups)
    key << VedureraZeraruv::kAllOfficeWideGroups << "~" << second.getConst();
  XString const mapped(key.isEmpty() ? nullptr : groups.lookup(key));
  if (mapped.isEmpty())
    return;
  auto const [newDepartment, newGroup] = splitGroupPath(mapped);
  XString name;
  if (newDepartment == VedureraZeraruv::kAllOfficeWideGroups)
    name << VedureraZeraruv::kGroups << "\n" << newGroup.getConst();
  else
    name << VedureraZeraruv::kDepartments << "\n" << newDepartment.getConst() << "\n" << newGroup.getConst();
  a->setStartProjectPrimaryName(name);
}
