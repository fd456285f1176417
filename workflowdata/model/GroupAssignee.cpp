#include "workflowdata/model/GroupAssignee.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(GroupAssignee)

char const* const GroupAssignee::kDepartment = "Department";
char const* const GroupAssignee::kGroup = "Group";

GroupAssignee::GroupAssignee(char const* groupName, char const* departmentName) : GroupAssignee()
{
  if (groupName && *groupName)
    group.set(groupName);
  if (departmentName && *departmentName)
    department.set(departmentName);
}

bool GroupAssignee::write(char const*, GOODSinOut& out)
{
  // The department comes first, as the assignee's text shows it.
  return out.write(kDepartment, department) && out.write(kGroup, group);
}

XString GroupAssignee::getAssignee(xcptref<SmartObject>) const
{
  XString text;
  group.copyTo(text);
  return text;
}

bool GroupAssignee::getGroup(xcptref<SmartObject>, XString& groupName, XString& departmentName) const
{
  group.copyTo(groupName);
  department.copyTo(departmentName);
  return true;
}

bool GroupAssignee::isGroup(xcptref<SmartObject>, XString2XStringMap*) const
{
  return true;
}

XString GroupAssignee::getDepartment() const
{
  XString text;
  department.copyTo(text);
  return text;
}

bool GroupAssignee::isDepartmentalGroup() const
{
  return !getDepartment().isEmpty();
}
