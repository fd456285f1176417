#pragma once
// The refresh messages of the workflow inbox. The inbox (or the resource tasks retriever) queues
// one, sender and recipient the member, as a standing watch; when the server sends one of the
// same class back through the dispatcher, the dispatcher runs the class's static callback with
// the Dispatch. The callbacks are bound by their owners (MupdateProjectStatusCB and
// MretrieveYourDeptsCB by nobody: such messages arrive and do nothing), and bound, unbound and
// copied under RefreshCallBacks::Mlock, as the dispatcher's task copies them while another thread
// may rebind them.
//
// Parameters are named string values of the message; a value one message lacks reads as empty
// in the duplicate rules, and texts are compared exactly.
#include "session/RefreshCallBacks.h"

class UpdateAccountInfoMessage : public RefreshMessage
{
  SMART_CLASS(UpdateAccountInfoMessage, RefreshMessage)

public:
  static CallBack MretrieveAccountInfoCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

// "ForMember": set by the resource tasks retriever for a watched member.
class UpdateAssignedTasksMessage : public RefreshMessage
{
  SMART_CLASS(UpdateAssignedTasksMessage, RefreshMessage)

public:
  static char const* const kForMember;
  static CallBack MretrieveAssignedTasksCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Of the same class and for the same member.
  bool isDuplicate(xcptref<SmartObject> other) const override;
};

// "Department", "Group" and "ForSkillSet": the bundle a retriever watches; none for the inbox.
class UpdateAvailableTasksMessage : public RefreshMessage
{
  SMART_CLASS(UpdateAvailableTasksMessage, RefreshMessage)

public:
  static char const* const kDepartment;
  static char const* const kGroup;
  static char const* const kForSkillSet;
  static CallBack MretrieveAvailableTasksCB;

  // setDepartment(department), setSkillSet(skillSet), then "Group".
  void init(char const* skillSet, char const* group, char const* department);
  // Set the value, or remove it for null.
  void setDepartment(char const* department);
  void setSkillSet(char const* skillSet);
  // "ForSkillSet" (empty when missing) is name.
  bool isForSkillSet(char const* name) const;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Of the same class with the same "Department", "Group" and "ForSkillSet".
  bool isDuplicate(xcptref<SmartObject> other) const override;
};

// "Department" and "PrjStatus": the project bundle watched.
class UpdateProjectBundleMessage : public RefreshMessage
{
  SMART_CLASS(UpdateProjectBundleMessage, RefreshMessage)

public:
  static char const* const kDepartment;
  static char const* const kPrjStatus;
  static CallBack MupdateProjectBundleCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Of exactly this class with the same "Department" and "PrjStatus"; this message's own values
  // must be set (the missing-value error otherwise).
  bool isDuplicate(xcptref<SmartObject> other) const override;
};

class UpdateProjectStatusMessage : public RefreshMessage
{
  SMART_CLASS(UpdateProjectStatusMessage, RefreshMessage)

public:
  static CallBack MupdateProjectStatusCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

class UpdateProjectSummariesMessage : public RefreshMessage
{
  SMART_CLASS(UpdateProjectSummariesMessage, RefreshMessage)

public:
  static CallBack MretrieveProjectSummariesCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

class UpdateProjectTemplatesMessage : public RefreshMessage
{
  SMART_CLASS(UpdateProjectTemplatesMessage, RefreshMessage)

public:
  static CallBack MretrieveProjectTemplatesCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};

class UpdateYourDeptsMessage : public RefreshMessage
{
  SMART_CLASS(UpdateYourDeptsMessage, RefreshMessage)

public:
  static CallBack MretrieveYourDeptsCB;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
};
