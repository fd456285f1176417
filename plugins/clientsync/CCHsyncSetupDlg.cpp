#include "plugins/clientsync/CCHsyncSetupDlg.h"

#include "plugins/clientsync/CCHdbSlavePlugin.h"

#include <QPushButton>

CCHsyncSetupDlg::CCHsyncSetupDlg(CCHdbSlavePlugin* plugin) : CCHsyncSetupDlgBase(nullptr, nullptr, false), mPlugin(plugin)
{
}

CCHsyncSetupDlg::~CCHsyncSetupDlg() = default;

void CCHsyncSetupDlg::synchronizeNowClicked()
{
  if (!mPlugin)
    return;
  mSynchronizeNow->setEnabled(false);
  mPlugin->commitSettings(true, "Synchronization has begun.\n\n You can track the sychronization process from the "
                                "'Log' tab.\n\nClosing the Setup dialog will not interrupt the synchronization.");
  // Greyed only while a run goes on: its end enables the button again, and settings refused or
  // without a schedule start none.
  if (!mPlugin->isSyncInProgress())
    mSynchronizeNow->setEnabled(true);
}
