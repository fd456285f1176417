#include "workflowdata/client/InboxUpdateMessages.h"

#include <initializer_list>

// Registers a class, defines its callback, declares no fields of its own (the parameters are
// named values) and answers its callback to the dispatcher.
#define INBOX_REFRESH_MESSAGE(Class, callBack)                                                    \
  SMART_REGISTER_CLASS(Class)                                                                     \
  CallBack Class::callBack;                                                                       \
  bool Class::write(char const*, GOODSinOut&)                                                     \
  {                                                                                               \
    return true;                                                                                  \
  }                                                                                               \
  void Class::getDispatcher(CallBack& out, Dispatch* dispatch) const                              \
  {                                                                                               \
    InboxCallBacks::Copy(callBack, out, dispatch);                                                \
  }

INBOX_REFRESH_MESSAGE(UpdateAccountInfoMessage, MretrieveAccountInfoCB)
INBOX_REFRESH_MESSAGE(UpdateAssignedTasksMessage, MretrieveAssignedTasksCB)
INBOX_REFRESH_MESSAGE(UpdateAvailableTasksMessage, MretrieveAvailableTasksCB)
INBOX_REFRESH_MESSAGE(UpdateProjectBundleMessage, MupdateProjectBundleCB)
INBOX_REFRESH_MESSAGE(UpdateProjectStatusMessage, MupdateProjectStatusCB)
INBOX_REFRESH_MESSAGE(UpdateProjectSummariesMessage, MretrieveProjectSummariesCB)
INBOX_REFRESH_MESSAGE(UpdateProjectTemplatesMessage, MretrieveProjectTemplatesCB)
INBOX_REFRESH_MESSAGE(UpdateYourDeptsMessage, MretrieveYourDeptsCB)
#undef INBOX_REFRESH_MESSAGE

std::mutex InboxCallBacks::Mlock;

char const* const UpdateAssignedTasksMessage::kForMember = "ForMember";
char const* const UpdateAvailableTasksMessage::kDepartment = "Department";
char const* const UpdateAvailableTasksMessage::kGroup = "Group";
char const* const UpdateAvailableTasksMessage::kForSkillSet = "ForSkillSet";
char const* const UpdateProjectBundleMessage::kDepartment = "Department";
char const* const UpdateProjectBundleMessage::kPrjStatus = "PrjStatus";

namespace {

// The value at name, empty when missing.
XString inboxMessageValue(xcptref<SmartObject> const& message, char const* name)
{
  return message->getXString(name, "");
}

// Whether message and other hold the same text (a missing one empty) under each name.
bool inboxMessageValuesEqual(SmartObject const& message, xcptref<SmartObject> const& other,
                             std::initializer_list<char const*> names)
{
  for (char const* name : names) {
    if (message.getXString(name, "") != inboxMessageValue(other, name).getConst())
      return false;
  }
  return true;
}

// Sets name to value, or removes it for null.
void setOrRemoveInboxValue(SmartObject& message, char const* name, char const* value)
{
  if (value)
    message.setValue(name, value);
  else
    message.deleteChild(name);
}

} // namespace

void InboxCallBacks::Copy(CallBack const& callBack, CallBack& out, Dispatch* dispatch)
{
  {
    std::lock_guard<std::mutex> const guard(Mlock);
    out = callBack;
  }
  out.setArgument(dispatch);
}

void InboxCallBacks::Bind(CallBack& callBack, CallBack const& to)
{
  std::lock_guard<std::mutex> const guard(Mlock);
  callBack = to;
}

bool UpdateAssignedTasksMessage::isDuplicate(xcptref<SmartObject> other) const
{
  return inboxMessageValuesEqual(*this, other, {kForMember}) && RefreshMessage::isDuplicate(other);
}

void UpdateAvailableTasksMessage::init(char const* skillSet, char const* group, char const* department)
{
  setDepartment(department);
  setSkillSet(skillSet);
  setValue(kGroup, group ? group : "");
}

void UpdateAvailableTasksMessage::setDepartment(char const* department)
{
  setOrRemoveInboxValue(*this, kDepartment, department);
}

void UpdateAvailableTasksMessage::setSkillSet(char const* skillSet)
{
  setOrRemoveInboxValue(*this, kForSkillSet, skillSet);
}

bool UpdateAvailableTasksMessage::isForSkillSet(char const* name) const
{
  return getXString(kForSkillSet, "") == (name ? name : "");
}

bool UpdateAvailableTasksMessage::isDuplicate(xcptref<SmartObject> other) const
{
  return inboxMessageValuesEqual(*this, other, {kDepartment, kGroup, kForSkillSet}) &&
         RefreshMessage::isDuplicate(other);
}

bool UpdateProjectBundleMessage::isDuplicate(xcptref<SmartObject> other) const
{
  XString const department = getXString(kDepartment);
  XString const status = getXString(kPrjStatus);
  return other->isOfType(GetType()) && inboxMessageValue(other, kDepartment) == department.getConst() &&
         inboxMessageValue(other, kPrjStatus) == status.getConst();
}
