#pragma once
// GroupAssignee: a group of a department, or an office-wide group (no department). Its members
// may claim a task assigned to it.
#include "objects/model/SmartString.h"
#include "workflowdata/model/Assignee.h"

class GroupAssignee : public Assignee
{
  SMART_CLASS(GroupAssignee, Assignee)

public:
  static char const* const kDepartment;
  static char const* const kGroup;

  // A null or empty department makes an office-wide group.
  GroupAssignee(char const* group, char const* department);

  using Assignee::getAssignee;
  // The group's name.
  XString getAssignee(xcptref<SmartObject> project) const override;
  // The group's and the department's names (empty for an office-wide group); true.
  bool getGroup(xcptref<SmartObject> project, XString& group, XString& department) const override;
  bool isGroup(xcptref<SmartObject> project, XString2XStringMap* visited) const override;

  // Empty for an office-wide group.
  XString getDepartment() const;
  bool isDepartmentalGroup() const;

private:
  SmartString department;
  SmartString group;
};
