// The assignee of a task: setting it, and reading and testing it.
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/WorkflowTask.h"

xcptref<Assignee> WorkflowTask::getAssigneeObject() const
{
  xcptref<SmartObject> const child = getChildWithName(kAssignee);
  // A child of that name that is no assignee (from a damaged import) counts as none.
  if (child && child->isDerivedFrom(Assignee::GetType()))
    return xcptref<Assignee>(child);
  return nullptr;
}

void WorkflowTask::assignTo(xcptref<Assignee> assignee)
{
  if (assignee)
    replaceChild(kAssignee, assignee);
  else
    deleteChild(kAssignee);
}

void WorkflowTask::assignToIndividual(char const* member, char const* contactID, char const* contactName)
{
  xcptref<IndividualAssignee> const assignee(new IndividualAssignee(member));
  assignTo(assignee);
  if (contactID && *contactID)
    modify(assignee)->setValue(AnyContactAssignee::kContactID, contactID);
  if (contactName && *contactName)
    modify(assignee)->setValue(AnyContactAssignee::kContactName, contactName);
}

void WorkflowTask::assignToNone()
{
  deleteChild(kAssignee);
}

XString WorkflowTask::getAssignedTo(bool throughProject) const
{
  xcptref<Assignee> const assignee = getAssigneeObject();
  if (!assignee)
    return XString();
  return assignee->getAssignee(throughProject ? getProject() : nullptr);
}

bool WorkflowTask::isAssignedToAnIndividual(XString* contactID, XString* contactName,
                                            XString2XStringMap* visited) const
{
  xcptref<Assignee> const assignee = getAssigneeObject();
  if (!assignee)
    return false;
  if (assignee->isContact() || assignee->wasContact()) {
    if (contactID)
      *contactID = assignee->getXString(AnyContactAssignee::kContactID, "");
    if (contactName)
      *contactName = assignee->getXString(AnyContactAssignee::kContactName, "");
  }
  return assignee->isIndividual(getProject(), visited);
}
