// The suspended mark of a project, the department it is stored in, and the names of its
// primary contact.
#include "officedata/contacts/Contact.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

void WorkflowProject::setSuspended(bool suspended)
{
  if (suspended)
    setValue(kSuspended, true);
  else
    deleteChild(kSuspended);
}

void WorkflowProject::updateSuspendStatus()
{
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  if (!tasks)
    return;
  bool const suspended =
      projecttaskwalk::findTask(tasks, [](XString const&, xcptref<WorkflowTask> const& task) {
        return task->isSuspendedWithoutErrors();
      }) != nullptr;
  setSuspended(suspended);
}

void WorkflowProject::setTaskStatus(xcptref<SmartObject> task, uint8_t status)
{
  if (!projecttaskwalk::isTask(task))
    return;
  modify(xcptref<WorkflowTask>(task))->setStatus(status);
  updateSuspendStatus();
}

xcptref<SmartObject> WorkflowProject::getDepartment() const
{
  // One level at a time: a chain that ends early has no department.
  xcptref<SmartObject> above = getParent(1);
  for (int level = 1; level < 3 && above; ++level)
    above = above->getParent(1);
  return above;
}

XString WorkflowProject::getDepartmentName() const
{
  XString name;
  if (xcptref<SmartObject> const department = getDepartment())
    department->getName(name);
  return name;
}

bool WorkflowProject::isWithin(char const* name) const
{
  xcptref<SmartObject> const department = getDepartment();
  return department && department->hasParent() && department->getParentName() == (name ? name : "");
}

XString WorkflowProject::getPrimaryValue(char const* name) const
{
  xcptref<SmartObject> const relatedFiles = getChildWithName(kRelatedFiles);
  xcptref<SmartObject> const contact = relatedFiles ? relatedFiles->getParent(1) : nullptr;
  return contact ? contact->getXString(name, "") : XString();
}

XString WorkflowProject::getPrimaryFirstName() const
{
  return getPrimaryValue(Contact::kFirstName);
}

XString WorkflowProject::getPrimaryLastName() const
{
  return getPrimaryValue(Contact::kLastName);
}

XString WorkflowProject::getPrimaryMemberName() const
{
  return getPrimaryValue(Contact::kMember);
}

XString WorkflowProject::getPrimaryNickName() const
{
  return getPrimaryValue(Contact::kNickname);
}
