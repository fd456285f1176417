#include "assistants/collaboration/pages/AccountAdministrator.h"

#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

bool isAccountAdministrator()
{
  if (!VedureraZeraruvInbox::IsInitialized())
    return false;
  xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
  return info && info->isAdmin();
}
