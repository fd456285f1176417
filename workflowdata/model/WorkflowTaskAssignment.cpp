// The assignee of a task: setting it, reading and testing it, who assigned the task, and the
// pending transfer.
#include "objects/model/SmartIterator.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

namespace {

// The child when it is a progress note.
xcptref<ProgressNote> noteFrom(xcptref<SmartObject> const& child)
{
  if (child && child->isDerivedFrom(ProgressNote::GetType()))
    return xcptref<ProgressNote>(child);
  return nullptr;
}

// A name of the project's primary contact: the project's own answer, or a stand-in's value.
XString primaryNameOf(xcptref<SmartObject> const& project, XString (WorkflowProject::*ofProject)() const,
                      char const* ofStandIn)
{
  if (!project)
    return XString();
  if (project->isOfType(WorkflowProject::GetType()))
    return (*xcptref<WorkflowProject>::ReadAccess(xcptref<WorkflowProject>(project)).*ofProject)();
  return project->getXString(ofStandIn, "");
}

} // namespace

xcptref<Assignee> WorkflowTask::getAssigneeObject(char const* name) const
{
  xcptref<SmartObject> const child = getChildWithName(name);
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

void WorkflowTask::assignToGroup(char const* group, char const* department)
{
  assignTo(xcptref<Assignee>(new GroupAssignee(group, department)));
}

void WorkflowTask::assignToContact(char const* contactID, char const* contactName)
{
  assignTo(xcptref<Assignee>(new AnyContactAssignee(contactID, contactName)));
}

void WorkflowTask::assignToNone()
{
  deleteChild(kAssignee);
}

void WorkflowTask::removeSameAsAssignment()
{
  if (getAssignedTo(false).find(WorkflowProject::kAssignedToSameAs) >= 0)
    assignToNone();
}

void WorkflowTask::removeSameAsAssignment(uint32_t position)
{
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
  if (!assignee || !assignee->isOfType(SameAsAssignee::GetType()) ||
      !xcptref<SameAsAssignee>(assignee)->willAssignTo(position))
    return;
  markAsModified(true);
  assignToNone();
}

XString WorkflowTask::getAssignedTo(bool throughProject) const
{
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
  if (!assignee)
    return XString();
  return assignee->getAssignee(throughProject ? getProject() : nullptr);
}

bool WorkflowTask::getAssignedGroup(XString& group, XString& department) const
{
  group.empty();
  department.empty();
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
  return assignee && assignee->getGroup(getProject(), group, department);
}

bool WorkflowTask::isAssignedToAgroup(XString2XStringMap* visited) const
{
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
  return assignee && assignee->isGroup(getProject(), visited);
}

bool WorkflowTask::isAssignedToAnIndividual(XString* contactID, XString* contactName,
                                            XString2XStringMap* visited) const
{
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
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

bool WorkflowTask::isAssignedToIndividual(char const* member) const
{
  xcptref<Assignee> const assignee = getAssigneeObject(kAssignee);
  return assignee && isAssignedToAnIndividual(nullptr, nullptr, nullptr) &&
         assignee->getAssignee(getProject()) == (member ? member : "");
}

bool WorkflowTask::isSetToSameAs(uint32_t position) const
{
  XString const text = getAssignedTo(false);
  if (text.find(WorkflowProject::kAssignedToSameAs) < 0)
    return false;
  XString const number = text.getStringBetween(":", "#");
  return !number.isEmpty() && projecttaskwalk::numberOf(number) == position;
}

void WorkflowTask::getAssignees(XString2XStringMap& members) const
{
  xcptref<SmartObject> const notes = getChildWithName(kNotes);
  if (!notes)
    return;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<ProgressNote> const note = noteFrom(it.next(nullptr));
    if (note && note->getAction() != ProgressNote::kCriticalError)
      members.setAt(note->getXString(ProgressNote::kAddedBy, ""), "");
  }
  XString const assignedTo = getAssignedTo(true);
  // A same-as assignee whose leader cannot be followed keeps its token.
  if (assignedTo.find('#') < 0)
    members.setAt(assignedTo, "");
  members.removeKey("");
}

XString WorkflowTask::getAssigner() const
{
  xcptref<SmartObject> const notes = getChildWithName(kNotes);
  if (!notes)
    return XString();
  for (SmartIterator it = notes->getIterToLastAbstractChild(); !it.isNull();) {
    xcptref<ProgressNote> const note = noteFrom(it.back(nullptr));
    if (note && (note->getAction() == ProgressNote::kTaskAssigned ||
                 note->getAction() == ProgressNote::kTaskTransferred))
      return note->getXString(ProgressNote::kAddedBy, "");
  }
  return XString();
}

void WorkflowTask::setTransfer(xcptref<Assignee> assignee)
{
  if (assignee)
    replaceChild(kTransferAssignee, assignee);
  else
    deleteChild(kTransferAssignee);
}

xcptref<Assignee> WorkflowTask::getTransferAssignee() const
{
  xcptref<Assignee> const transfer = getAssigneeObject(kTransferAssignee);
  return transfer ? xcptref<Assignee>(transfer->deepClone(true)) : nullptr;
}

XString WorkflowTask::getPrimaryFirstName() const
{
  return primaryNameOf(getProject(), &WorkflowProject::getPrimaryFirstName, ProjectSummary::kPrimaryFirstName);
}

XString WorkflowTask::getPrimaryContactID() const
{
  xcptref<SmartObject> const project = getProject();
  if (!project || !project->isOfType(WorkflowProject::GetType()))
    return XString();
  return xcptref<WorkflowProject>(project)->getPrimaryContactID();
}

XString WorkflowTask::getPrimaryLastName() const
{
  return primaryNameOf(getProject(), &WorkflowProject::getPrimaryLastName, ProjectSummary::kPrimaryLastName);
}
