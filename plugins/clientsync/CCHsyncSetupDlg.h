#pragma once
// The set-up dialog of the practice-database plug-in: the form, linked to its plug-in, whose
// "Synchronize Now" stores the settings and starts a synchronisation at once, one time per dialog.
#include "plugins/clientsync/CCHsyncSetupDlgBase.h"

class CCHdbSlavePlugin;

class CCHsyncSetupDlg : public CCHsyncSetupDlgBase
{
  Q_OBJECT

public:
  // Without parent and not modal: the plug-in runs it modally.
  explicit CCHsyncSetupDlg(CCHdbSlavePlugin* plugin);
  ~CCHsyncSetupDlg() override;

public slots:
  void synchronizeNowClicked() override;

private:
  CCHdbSlavePlugin* mPlugin;
};
