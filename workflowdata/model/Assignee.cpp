#include "workflowdata/model/Assignee.h"

SMART_REGISTER_CLASS(Assignee)

bool Assignee::write(char const*, GOODSinOut&)
{
  return true;
}

XString Assignee::getAssignee(xcptref<SmartObject>) const
{
  return XString();
}

XString Assignee::getAssignee() const
{
  return getAssignee(xcptref<SmartObject>());
}

bool Assignee::getGroup(xcptref<SmartObject>, XString&, XString&) const
{
  return false;
}

bool Assignee::isContact() const
{
  return false;
}

bool Assignee::isGroup(xcptref<SmartObject>, XString2XStringMap*) const
{
  return false;
}

bool Assignee::isIndividual(xcptref<SmartObject>, XString2XStringMap*) const
{
  return false;
}

bool Assignee::wasContact() const
{
  return false;
}
