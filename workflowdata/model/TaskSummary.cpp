#include "workflowdata/model/TaskSummary.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "officedata/contacts/Contact.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstring>

SMART_REGISTER_CLASS(TaskSummary)

char const* const TaskSummary::kAssignedTo = "AssignedTo";
char const* const TaskSummary::kAssignedToFirstName = "AssignedToFirstName";
char const* const TaskSummary::kAssignedToLastName = "AssignedToLastName";
char const* const TaskSummary::kAssignedToNickName = "AssignedToNickName";
char const* const TaskSummary::kAssigner = "Assigner";
char const* const TaskSummary::kAssignerFirstName = "AssignerFirstName";
char const* const TaskSummary::kAssignerLastName = "AssignerLastName";
char const* const TaskSummary::kAssignerNickName = "AssignerNickName";
char const* const TaskSummary::kDblClickAction = "DblClickAction";
char const* const TaskSummary::kDueDate = "DueDate";
char const* const TaskSummary::kEstimatedTimeInHours = "EstimatedTimeInHours";
char const* const TaskSummary::kPrimary = "Primary";
char const* const TaskSummary::kPrimaryFirstName = "PrimaryFirstName";
char const* const TaskSummary::kPrimaryLastName = "PrimaryLastName";
char const* const TaskSummary::kPrimaryNickName = "PrimaryNickName";
char const* const TaskSummary::kPriority = "Priority";
char const* const TaskSummary::kProjectActive = "ProjectActive";
char const* const TaskSummary::kProjectID = "ProjectID";
char const* const TaskSummary::kProjectName = "ProjectName";
char const* const TaskSummary::kProjectRights = "ProjectRights";
char const* const TaskSummary::kStatus = "Status";
char const* const TaskSummary::kTaskID = "TaskID";
char const* const TaskSummary::kTaskName = "TaskName";
char const* const TaskSummary::kViewedStatus = "ViewedStatus";
char const* const TaskSummary::kGroup = "Group";

namespace {

// A fixed text field read up to its width, with "..." when it fills the field: a text that
// reaches the last place but one was cut when it was stored.
template <size_t N>
XString displayTextOf(char const (&field)[N])
{
  XString text;
  text.copyString(field, static_cast<uint32_t>(N));
  if (text.getLength() >= N - 1)
    text += "...";
  return text;
}

template <size_t N>
void storeText(char (&field)[N], char const* text)
{
  std::memset(field, 0, N);
  Stringer::Copy(field, text, static_cast<int32_t>(N));
}

// The first character of a UTF-8 text (its lead byte and continuation bytes); empty for an
// empty text.
XString firstCharacterOf(XString const& text)
{
  uint32_t length = text.isEmpty() ? 0 : 1;
  while (length < text.getLength() && (static_cast<unsigned char>(text.getAt(length)) & 0xC0) == 0x80)
    ++length;
  return text.left(length);
}

// The decimal number at the start of text (leading zeros allowed); 0 when there is none.
uint32_t leadingNumberOf(char const* text)
{
  uint32_t number = 0;
  for (char const* c = text ? text : ""; *c >= '0' && *c <= '9'; ++c)
    number = number * 10 + static_cast<uint32_t>(*c - '0');
  return number;
}

} // namespace

TaskSummary::TaskSummary() : SmartObject(self_class)
{
  priority = WorkflowTask::kPriorityDefault;
}

TaskSummary::TaskSummary(class_descriptor& descriptor) : SmartObject(descriptor)
{
  priority = WorkflowTask::kPriorityDefault;
}

TaskSummary::TaskSummary(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

bool TaskSummary::write(char const*, GOODSinOut& out)
{
  if (!(out.write(kAssignedTo, assignedTo) && out.write(kAssignedToFirstName, assignedToFirstName) &&
        out.write(kAssignedToLastName, assignedToLastName) &&
        out.write(kAssignedToNickName, assignedToNickName) && out.write(kAssigner, assigner) &&
        out.write(kAssignerFirstName, assignerFirstName) &&
        out.write(kAssignerLastName, assignerLastName) &&
        out.write(kAssignerNickName, assignerNickName) && out.write(kDblClickAction, dblClickAction) &&
        out.write(kDueDate, dueDate) && out.write(kEstimatedTimeInHours, estimatedTimeInHours) &&
        out.write(kPrimary, primary) && out.write(kPrimaryFirstName, primaryFirstName) &&
        out.write(kPrimaryLastName, primaryLastName) && out.write(kPrimaryNickName, primaryNickName) &&
        out.write(kPriority, priority) && out.write(kProjectActive, projectActive) &&
        out.write(kProjectID, projectID) && out.write(kProjectName, projectName) &&
        out.write(kProjectRights, projectRights) && out.write(kStatus, status) &&
        out.write(kTaskID, taskID) && out.write(kTaskName, taskName) &&
        out.writeEnum(kViewedStatus, viewedStatus)))
    return false;
  WorkflowTask::WriteViewedStatusEnum(out);
  return true;
}

void TaskSummary::initialize()
{
  for (char* field : {assignedTo, assignedToFirstName, assignedToLastName, assignedToNickName, assigner,
                      assignerFirstName, assignerLastName, assignerNickName, primary, primaryFirstName,
                      primaryLastName, primaryNickName, projectName, taskName})
    field[0] = 0;
  dblClickAction = false;
  dueDate = 0;
  estimatedTimeInHours = 0.0f;
  priority = WorkflowTask::kPriorityDefault;
  projectActive = true;
  projectID = 0;
  projectRights = 0;
  status = 0;
  taskID = 0;
  viewedStatus = 0;
}

xcptref<SmartObject> TaskSummary::CreateSummaryFor(xcptref<SmartObject> task, char const* id)
{
  xcptref<SmartObject> const summary(new TaskSummary());
  CreateSummaryFor(task, summary, id);
  return summary;
}

void TaskSummary::CreateSummaryFor(xcptref<SmartObject> task, xcptref<SmartObject> summary, char const* id)
{
  if (!task || !summary || !task->isDerivedFrom(WorkflowTask::GetType()) ||
      !summary->isDerivedFrom(GetType()))
    return;
  xcptref<WorkflowTask> const from(task);
  XString name;
  if (id)
    name = id;
  else
    from->getName(name);

  xcptref<TaskSummary>::WriteAccess const s{xcptref<TaskSummary>(summary)};
  s->setAssignedTo(from->getAssignedTo(false));
  s->setAssigner(from->getAssigner());
  s->dueDate = from->getUint32(WorkflowTask::kDueDate, 0);
  s->estimatedTimeInHours = static_cast<float>(from->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0));
  s->priority = from->getDouble(WorkflowTask::kPriority, WorkflowTask::kPriorityDefault);
  s->projectID = from->getProjectID();
  s->setProjectName(from->getProjectName());
  // The whole byte: the critical-error flag is the task's.
  s->status = from->getUint8(WorkflowTask::kStatus, WorkflowTask::kAvailable);
  s->taskID = leadingNumberOf(name);
  s->setTaskName(from->getXString(WorkflowTask::kTaskName, ""));
  s->setPrimaryFirstName(from->getPrimaryFirstName());
  s->setPrimaryLastName(from->getPrimaryLastName());
  s->projectActive = from->isUnderActiveBranch();
  s->projectRights = from->getSint8(WorkflowTask::kRights, 0);
  s->viewedStatus = from->getUint8(WorkflowTask::kViewedStatus, WorkflowTask::kNotViewed);
  s->dblClickAction = from->hasDblClickActions();
}

XString TaskSummary::getAssignedTo() const { return displayTextOf(assignedTo); }
XString TaskSummary::getAssignedToFirstName() const { return displayTextOf(assignedToFirstName); }
XString TaskSummary::getAssignedToLastName() const { return displayTextOf(assignedToLastName); }
XString TaskSummary::getAssignedToNickName() const { return displayTextOf(assignedToNickName); }
XString TaskSummary::getAssigner() const { return displayTextOf(assigner); }
XString TaskSummary::getAssignerFirstName() const { return displayTextOf(assignerFirstName); }
XString TaskSummary::getAssignerLastName() const { return displayTextOf(assignerLastName); }
XString TaskSummary::getAssignerNickName() const { return displayTextOf(assignerNickName); }
XString TaskSummary::getPrimary() const { return displayTextOf(primary); }
XString TaskSummary::getPrimaryFirstName() const { return displayTextOf(primaryFirstName); }
XString TaskSummary::getPrimaryLastName() const { return displayTextOf(primaryLastName); }
XString TaskSummary::getPrimaryNickName() const { return displayTextOf(primaryNickName); }
XString TaskSummary::getProjectName() const { return displayTextOf(projectName); }
XString TaskSummary::getTaskName() const { return displayTextOf(taskName); }

void TaskSummary::setAssignedTo(char const* text) { storeText(assignedTo, text); }
void TaskSummary::setAssignedToFirstName(char const* text) { storeText(assignedToFirstName, text); }
void TaskSummary::setAssignedToLastName(char const* text) { storeText(assignedToLastName, text); }
void TaskSummary::setAssignedToNickName(char const* text) { storeText(assignedToNickName, text); }
void TaskSummary::setAssigner(char const* text) { storeText(assigner, text); }
void TaskSummary::setAssignerFirstName(char const* text) { storeText(assignerFirstName, text); }
void TaskSummary::setAssignerLastName(char const* text) { storeText(assignerLastName, text); }
void TaskSummary::setAssignerNickName(char const* text) { storeText(assignerNickName, text); }
void TaskSummary::setPrimary(char const* text) { storeText(primary, text); }
void TaskSummary::setPrimaryFirstName(char const* text) { storeText(primaryFirstName, text); }
void TaskSummary::setPrimaryLastName(char const* text) { storeText(primaryLastName, text); }
void TaskSummary::setPrimaryNickName(char const* text) { storeText(primaryNickName, text); }
void TaskSummary::setProjectName(char const* text) { storeText(projectName, text); }
void TaskSummary::setTaskName(char const* text) { storeText(taskName, text); }

PTime TaskSummary::getDueDate() const
{
  PTime time;
  time.setUTC(dueDate);
  return time;
}

XString TaskSummary::getDueDateFormatted(char const* format) const
{
  return getDueDate().toString(format ? format : PTime::kDefaultFormat, PTime::kDefaultMaxDateStringLen);
}

void TaskSummary::setDueDate(PTime const& time)
{
  dueDate = static_cast<uint32_t>(time.getUTC());
}

void TaskSummary::setDueDate(uint64_t dateTime)
{
  PTime time;
  time.setDateTime(dateTime);
  setDueDate(time);
}

uint8_t TaskSummary::getPriorityEnum() const
{
  return WorkflowTask::GetPriorityEnum(priority);
}

XString TaskSummary::getPriorityString() const
{
  return WorkflowTask::GetPriorityXString(getPriorityEnum());
}

XString TaskSummary::getStatusString() const
{
  return WorkflowTask::GetStatusString(static_cast<WorkflowTask::Status>(status));
}

void TaskSummary::setCriticalError(bool flag)
{
  if (flag)
    status = static_cast<uint8_t>(status | 8);
  else
    status = static_cast<uint8_t>(status & ~8u);
}

bool TaskSummary::hasPrimary() const
{
  if (primary[0] == 0)
    return false;
  return !(getPrimaryFirstName() == Contact::kDefaultContact &&
           getPrimaryLastName() == Contact::kDefaultContact);
}

struct TaskSummary::Person
{
  char const* member = nullptr;
  char const* firstName = nullptr;
  char const* lastName = nullptr;
  char const* nickName = nullptr;
};

TaskSummary::Person TaskSummary::personOf(char const* prefix) const
{
  // The fields themselves, as the values by path read them: a list formats several names a row,
  // and a read by name looks each field up.
  if (std::strcmp(prefix, kAssignedTo) == 0)
    return {assignedTo, assignedToFirstName, assignedToLastName, assignedToNickName};
  if (std::strcmp(prefix, kAssigner) == 0)
    return {assigner, assignerFirstName, assignerLastName, assignerNickName};
  if (std::strcmp(prefix, kPrimary) == 0)
    return {primary, primaryFirstName, primaryLastName, primaryNickName};
  return {};
}

XString TaskSummary::getFormattedName(char const* prefix, char const* format) const
{
  if (!prefix || !*prefix)
    return XString();
  Person const person = personOf(prefix);
  auto const stored = [](char const* field) {
    XString text;
    text.copyString(field, kNameWidth);
    return text;
  };
  XString const member = person.member ? stored(person.member) : XString();
  if (member.isEmpty())
    return XString(std::strcmp(prefix, kPrimary) == 0 ? "none" : "--");
  XString name(format);
  // A part is replaced only while the text still holds its token: a format names few of them.
  auto const replace = [&name, &stored](char const* token, char const* field) {
    if (std::strstr(name.getConst(), token))
      Stringer::Replace(name, token, stored(field));
  };
  if (std::strstr(name.getConst(), "#LastInitial#"))
    Stringer::Replace(name, "#LastInitial#", firstCharacterOf(stored(person.lastName)));
  Stringer::Replace(name, "#VeskmemberName#", member);
  replace("#NickName#", person.nickName);
  replace("#FirstName#", person.firstName);
  replace("#LastName#", person.lastName);
  return name;
}

void TaskSummary::appendNameKey(char const* prefix, std::string& key) const
{
  key.append(prefix ? prefix : "").push_back('\0');
  Person const person = prefix ? personOf(prefix) : Person();
  for (char const* field : {person.member, person.firstName, person.lastName, person.nickName})
    if (field)
      key.append(field, ::strnlen(field, kNameWidth)).push_back('\0');
}

bool TaskSummary::get(char const* path, SmartData& value) const
{
  if (path && std::strcmp(path, kProjectName) == 0) {
    value.set(getProjectName().getConst());
    return true;
  }
  if (path && std::strcmp(path, kTaskName) == 0) {
    value.set(getTaskName().getConst());
    return true;
  }
  return SmartObject::get(path, value);
}
