#include "workflowdata/model/WorkflowTask.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartHammer.h"
#include "utility/XException.h"
#include "workflowdata/model/WorkflowProject.h"

#include <cmath>

SMART_REGISTER_CLASS(WorkflowTask)

char const* const WorkflowTask::kTaskName = "TaskName";
char const* const WorkflowTask::kDescription = "Description";
char const* const WorkflowTask::kDueDate = "DueDate";
char const* const WorkflowTask::kPriority = "Priority";
char const* const WorkflowTask::kStatus = "Status";
char const* const WorkflowTask::kViewedStatus = "ViewedStatus";
char const* const WorkflowTask::kAssignee = "Assignee";
char const* const WorkflowTask::kTransferAssignee = "TransferAssignee";
char const* const WorkflowTask::kActions = "Actions";
char const* const WorkflowTask::kNotes = "Notes";
char const* const WorkflowTask::kDependencies = "Dependencies";
char const* const WorkflowTask::kParent = "Parent";
char const* const WorkflowTask::kProjectSummary = "ProjectSummary";
char const* const WorkflowTask::kShared = "Shared";
char const* const WorkflowTask::kSharedIndex = "SharedIndex";
char const* const WorkflowTask::kShowShared = "ShowShared";
char const* const WorkflowTask::kModified = "Modified";
char const* const WorkflowTask::kNewIDrequired = "NewIDrequired";
char const* const WorkflowTask::kEstimatedTimeInHours = "EstimatedTimeInHours";
char const* const WorkflowTask::kEstimatedDollarCost = "EstimatedDollarCost";
char const* const WorkflowTask::kStatusChanged = "StatusChanged";
char const* const WorkflowTask::kDueDaysAfter = "DueDaysAfter";
char const* const WorkflowTask::kReactivateTask = "ReactivateTask";
char const* const WorkflowTask::kToDelete = "ToDelete";
char const* const WorkflowTask::kRights = "Rights";
char const* const WorkflowTask::kAssignedFullName = "AssignedFullName";
char const* const WorkflowTask::kAssignerFullName = "AssignerFullName";
char const* const WorkflowTask::kTransferFullName = "TransferFullName";
char const* const WorkflowTask::kSecondsUntil = "SecondsUntil";
char const* const WorkflowTask::kNewDueDate = "NewDueDate";
char const* const WorkflowTask::kPriorityChanged = "PriorityChanged";
char const* const WorkflowTask::kNewTask = "NewTask";
char const* const WorkflowTask::kCloseOnClaim = "CloseOnClaim";
char const* const WorkflowTask::kContacts = "Contacts";
char const* const WorkflowTask::kNotifications = "Notifications";
char const* const WorkflowTask::kPreviousAssignee = "PreviousAssignee";
char const* const WorkflowTask::kAssignedToToken = "#AssignedTo#";
char const* const WorkflowTask::kAssignedToContactIDToken = "#AssignedTo:ContactID#";
char const* const WorkflowTask::kAssignedToFirstNameToken = "#AssignedTo:FirstName#";
char const* const WorkflowTask::kAssignedToLastNameToken = "#AssignedTo:LastName#";
char const* const WorkflowTask::kAssignerToken = "#Assigner#";
char const* const WorkflowTask::kFormLinkToken = "#FormLink#";
char const* const WorkflowTask::kTaskModified = "This task has been modified by another user.";
char const* const WorkflowTask::kTaskModifiedDes =
    "This task has been modified by another user.\n"
    "Saving your changes will overwrite the changes made by the other user.\n"
    "Cancelling out of this dialog box and re-opening it will give you the latest changes made "
    "to the task.\n\n"
    "Do you wish to overwrite the changes?";

uint8_t WorkflowTask::kIdLength = 9;
double WorkflowTask::kPriorityDefault = 2.5;
uint8_t WorkflowTask::MgunkIndex = WorkflowTask::kGunkIndex;

namespace {

char const* const kCreationDate = "CreationDate";
char const* const kRevision = "Revision";

char const* const kStatusTexts[] = {"Assigned",
                                    "Available",
                                    "Closed",
                                    "Suspended",
                                    "Waiting On Dependency",
                                    "Waiting On Form Submission",
                                    "Reactivated"};
char const* const kPriorityTexts[] = {"Top", "High", "Normal", "Low", "Bottom"};

void addHoursOf(xcptref<SmartObject> const& task, void const* total)
{
  *static_cast<double*>(const_cast<void*>(total)) +=
      task->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0);
}

} // namespace

bool WorkflowTask::write(char const*, GOODSinOut& out)
{
  if (!(out.write(kCreationDate, creationDate) && out.write(kDescription, description) &&
        out.write(kDueDate, dueDate) && out.write(kPriority, priority) &&
        out.write(kRevision, revision) && out.writeEnum(kStatus, status) &&
        out.write(kTaskName, taskName) && out.writeEnum(kViewedStatus, viewedStatus)))
    return false;
  for (uint32_t value = kAssigned; value <= kReactivated; ++value) {
    static char const* const labels[] = {"kAssigned",  "kAvailable",           "kClosed",
                                         "kSuspended", "kWaitingOnDependency", "kWaitingOnFormSubmission",
                                         "kReactivated"};
    out.addEnumValue(kStatus, value, labels[value]);
  }
  out.addEnumValue(kStatus, kCriticalError, "kCriticalError");
  out.addEnumValue(kStatus, kCriticalErrorAndClosed, "kCriticalErrorAndClosed");
  out.addEnumValue(kStatus, kCriticalErrorAndSuspended, "kCriticalErrorAndSuspended");
  WriteViewedStatusEnum(out);
  return true;
}

XString WorkflowTask::GetTaskID(uint32_t id)
{
  XString text(id, false);
  if (text.getLength() < kIdLength)
    text.padTo(kIdLength, '0', false);
  return text;
}

XString WorkflowTask::GetStatusString(Status value)
{
  if (value <= kReactivated)
    return XString(kStatusTexts[value]);
  if (value == kCriticalErrorAndClosed)
    return XString("Closed With Critical Error");
  return XString("Critical Error");
}

WorkflowTask::Status WorkflowTask::GetFromStatusString(char const* text)
{
  for (uint8_t value = kAssigned; value <= kReactivated; ++value) {
    if (text && GetStatusString(static_cast<Status>(value)) == text)
      return static_cast<Status>(value);
  }
  throw XException() << "Unrecognized status \"" << (text ? text : "") << "\".";
}

char const* WorkflowTask::GetPriorityString(uint8_t value)
{
  return value <= kBottom ? kPriorityTexts[value] : "";
}

XString WorkflowTask::GetPriorityXString(uint8_t value)
{
  return XString(GetPriorityString(value));
}

WorkflowTask::Priority WorkflowTask::GetPriorityEnum(double value)
{
  if (std::isnan(value) || value < 1.0)
    return kTop;
  if (value < 2.0)
    return kHigh;
  if (value < 3.0)
    return kNormal;
  if (value < 4.0)
    return kLow;
  return kBottom;
}

void WorkflowTask::WriteViewedStatusEnum(GOODSinOut& out)
{
  out.addEnumValue(kViewedStatus, kNotViewed, "kNotViewed");
  out.addEnumValue(kViewedStatus, kOpened, "kOpened");
  out.addEnumValue(kViewedStatus, kViewed, "kViewed");
}

void WorkflowTask::SumEstimatedHours(char const*, xcptref<SmartObject> task, void const* total)
{
  addHoursOf(task, total);
}

void WorkflowTask::SumCompletedHours(char const*, xcptref<SmartObject> task, void const* total)
{
  // The stored byte itself: a task closed with a critical error is not counted.
  if (task->getUint8(kStatus, kAvailable) == kClosed)
    addHoursOf(task, total);
}

void WorkflowTask::setPriority(Priority priorityClass)
{
  priority = static_cast<double>(priorityClass) + 0.5;
}

void WorkflowTask::setStatus(uint8_t newStatus)
{
  status = static_cast<uint8_t>((status & ~7u) | newStatus);
}

void WorkflowTask::setCriticalError(bool flag)
{
  if (flag)
    status = static_cast<uint8_t>(status | kCriticalError);
  else
    status = static_cast<uint8_t>(status & ~static_cast<unsigned>(kCriticalError));
}

XString WorkflowTask::getTaskName() const
{
  XString text;
  taskName.copyTo(text);
  return text;
}

XString WorkflowTask::getDescription() const
{
  XString text;
  description.copyTo(text);
  return text;
}

void WorkflowTask::setTaskName(char const* name)
{
  taskName.set(name);
}

void WorkflowTask::setDescription(char const* text)
{
  description.set(text);
}

void WorkflowTask::setFlag(char const* name, bool on)
{
  if (on)
    setValue(name, true);
  else
    deleteChild(name);
}

bool WorkflowTask::hasBeenModified() const
{
  return getBoolean(kModified, false);
}

void WorkflowTask::markAsModified(bool modified)
{
  setFlag(kModified, modified);
}

bool WorkflowTask::isNewIDrequired() const
{
  return getBoolean(kNewIDrequired, false);
}

void WorkflowTask::setNewIDrequired(bool required)
{
  setFlag(kNewIDrequired, required);
}

double WorkflowTask::getTimeInHours() const
{
  return getDouble(kEstimatedTimeInHours, 0.0);
}

double WorkflowTask::getDollarCost() const
{
  return getDouble(kEstimatedDollarCost, 0.0);
}

void WorkflowTask::setTimeInHours(double hours)
{
  if (hours == 0.0)
    deleteChild(kEstimatedTimeInHours);
  else
    setValue(kEstimatedTimeInHours, hours);
}

void WorkflowTask::setDollarCost(double cost)
{
  if (cost == 0.0)
    deleteChild(kEstimatedDollarCost);
  else
    setValue(kEstimatedDollarCost, cost);
}

bool WorkflowTask::get(char const* path, SmartData& value) const
{
  if (!path || std::strcmp(path, WorkflowProject::kProjectName) != 0)
    return SmartObject::get(path, value);
  xcptref<SmartObject> const collection = getParent(1);
  xcptref<SmartObject> const project = collection ? collection->getParent(1) : nullptr;
  if (project)
    project->get(path, value);
  return true;
}

void WorkflowTask::exportTo(XString& text) const
{
  xcptref<SmartObject> const copy = deepClone(true);
  // The copy goes when the export is written, or when it fails.
  SmartHammer const removal(copy);
  if (isAssignedToAnIndividual(nullptr, nullptr, nullptr))
    modify(xcptref<WorkflowTask>(copy))->assignToIndividual(getAssignedTo(false), nullptr, nullptr);
  XString name;
  getName(name);
  modify(copy)->setName(name);
  copy->exportTo(text);
}

xcptref<SmartObject> WorkflowTask::getProject() const
{
  xcptref<SmartObject> const summary = getChildWithName(kProjectSummary);
  if (summary)
    return summary;
  xcptref<SmartObject> const collection = getParent(1);
  return collection ? collection->getParent(1) : nullptr;
}

bool WorkflowTask::canUpdateWithoutConflict(xcptref<SmartObject> other, bool tolerateUnmodified) const
{
  if (!other || other->getUint32(kRevision, 0) == revision)
    return true;
  return tolerateUnmodified && !hasBeenModified();
}
