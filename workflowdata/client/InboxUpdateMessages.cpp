#include "workflowdata/client/InboxUpdateMessages.h"

#include <initializer_list>

REFRESH_MESSAGE_WITH_CALLBACK(UpdateAccountInfoMessage, MretrieveAccountInfoCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateAssignedTasksMessage, MretrieveAssignedTasksCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateAvailableTasksMessage, MretrieveAvailableTasksCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateProjectBundleMessage, MupdateProjectBundleCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateProjectStatusMessage, MupdateProjectStatusCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateProjectSummariesMessage, MretrieveProjectSummariesCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateProjectTemplatesMessage, MretrieveProjectTemplatesCB)
REFRESH_MESSAGE_WITH_CALLBACK(UpdateYourDeptsMessage, MretrieveYourDeptsCB)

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
