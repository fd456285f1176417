#include "workflowdata/model/AnyContactAssignee.h"

#include "objects/model/SmartConstructionHold.h"

SMART_REGISTER_CLASS(AnyContactAssignee)

char const* const AnyContactAssignee::kContactID = "ContactID";
char const* const AnyContactAssignee::kContactName = "ContactName";
char const* const AnyContactAssignee::kIndividual = "Individual";

AnyContactAssignee::AnyContactAssignee(char const* contactID, char const* contactName)
  : AnyContactAssignee()
{
  SmartConstructionHold const hold(this);
  xcptref<AnyContactAssignee>::WriteAccess const self(this);
  setValue(kContactID, contactID ? contactID : "");
  if (contactName)
    setValue(kContactName, contactName);
}

bool AnyContactAssignee::write(char const*, GOODSinOut&)
{
  return true;
}

XString AnyContactAssignee::getAssignee(xcptref<SmartObject>) const
{
  return getXString(kIndividual, "");
}

bool AnyContactAssignee::isIndividual(xcptref<SmartObject> project, XString2XStringMap*) const
{
  return !getAssignee(project).isEmpty();
}

bool AnyContactAssignee::isContact() const
{
  return true;
}

XString AnyContactAssignee::getContactID() const
{
  return getXString(kContactID, "");
}

XString AnyContactAssignee::getContactName() const
{
  return getXString(kContactName, "");
}
