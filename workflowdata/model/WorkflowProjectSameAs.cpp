// Same-as assignments when tasks of a project go: who follows a task, re-pointing the followers
// of removed leaders, the assignees of all tasks, and the assignment tokens of templates.
#include "utility/Stringer.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

namespace {

// The task's assignee when it is a same-as assignee, else null.
xcptref<SameAsAssignee> sameAsOf(xcptref<SmartObject> const& task)
{
  xcptref<SmartObject> const assignee = task ? task->getChildWithName(WorkflowTask::kAssignee) : nullptr;
  if (assignee && assignee->isOfType(SameAsAssignee::GetType()))
    return xcptref<SameAsAssignee>(assignee);
  return nullptr;
}

bool isRemoved(XStringList const& removed, xcptref<SameAsAssignee> const& assignee)
{
  XString index;
  index << assignee->getTaskIndex();
  return removed.contains(index);
}

} // namespace

bool WorkflowProject::anyTasksAssignedSameAs(unsigned long position, XStringList* names) const
{
  bool found = false;
  projecttaskwalk::forEachChild(
      getChildWithName(kTasks), [&](XString const& name, xcptref<SmartObject> const& child, uint32_t) {
        if (!projecttaskwalk::isTask(child) || child->getBoolean(WorkflowTask::kToDelete, false))
          return true;
        if (position > UINT32_MAX || !xcptref<WorkflowTask>(child)->isSetToSameAs(uint32_t(position)))
          return true;
        found = true;
        if (!names)
          return false;
        names->addLast(name);
        return true;
      });
  return found;
}

bool WorkflowProject::readjustAssignmentForSameAsTask(xcptref<WorkflowTask> task, XStringList& removed)
{
  xcptref<SameAsAssignee> current = sameAsOf(task);
  if (!current || !isRemoved(removed, current))
    return false;
  xcptref<SmartObject> const self(this);
  xcptref<SmartObject> next;
  XString leaderName;
  for (;;) {
    xcptref<WorkflowTask> const leader = current->getLeaderTask(self, true);
    if (!leader)
      return false;
    leaderName = XString();
    leader->getName(leaderName);
    next = leader->getChildWithName(WorkflowTask::kAssignee);
    if (!next)
      return false;
    xcptref<SameAsAssignee> const further = sameAsOf(leader);
    if (!further || !isRemoved(removed, further))
      break;
    current = further;
  }
  xcptref<SmartObject> const copy = next->deepClone(true);
  if (copy->isOfType(SameAsAssignee::GetType())) {
    int32_t const position = getTaskPosition(leaderName, false);
    if (position != -1)
      modify(xcptref<SameAsAssignee>(copy))->setTaskIndex(uint32_t(position));
  } else if (Stringer::Count(task->getXString(WorkflowTask::kAssignedFullName, ""), kAssignedToSameAs) > 0) {
    modify(task)->deleteChild(WorkflowTask::kAssignedFullName);
  }
  modify(task)->assignTo(xcptref<Assignee>(copy));
  return true;
}

void WorkflowProject::readjustAssignmentsForSameAsTasks(XStringList& removed)
{
  projecttaskwalk::forEachTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    if (readjustAssignmentForSameAsTask(task, removed))
      modify(task)->markAsModified(true);
  });
}

void WorkflowProject::getAssignees(XString2XStringMap& members) const
{
  // A project without tasks has no assignees.
  projecttaskwalk::forEachTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    task->getAssignees(members);
  });
}

void WorkflowProject::updateAssignment(char const*, xcptref<SmartObject> task, void const*)
{
  if (!projecttaskwalk::isTask(task))
    return;
  xcptref<WorkflowTask> const t(task);
  XString const text = t->getAssignedTo(false);
  char const* relation = nullptr;
  if (Stringer::Count(text, kAssignedToOriginator) > 0)
    relation = kOriginator;
  else if (Stringer::Count(text, kContactPrimary) > 0)
    relation = kPrimary;
  if (!relation)
    return;
  modify(t)->assignToIndividual(getJoinedContactIDs(relation), nullptr, nullptr);
}
