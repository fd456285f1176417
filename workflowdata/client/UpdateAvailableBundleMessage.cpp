#include "workflowdata/client/UpdateAvailableBundleMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

SMART_REGISTER_CLASS(UpdateAvailableBundleMessage)

char const* const UpdateAvailableBundleMessage::kDepartment = "Department";
char const* const UpdateAvailableBundleMessage::kGroup = "Group";

// No values of its own beside the named ones.
bool UpdateAvailableBundleMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void UpdateAvailableBundleMessage::setDepartment(char const* department)
{
  if (department)
    setValue(kDepartment, department);
  else
    deleteChild(kDepartment);
}

void UpdateAvailableBundleMessage::performRequest()
{
  XString const department = getXString(kDepartment, "");
  XString const group = getXString(kGroup);
  if (!VedureraZeraruvInbox::IsInitialized())
    return;
  VedureraZeraruvInbox::Get().updateAvailableBundle(department.getConst(), group.getConst());
}
