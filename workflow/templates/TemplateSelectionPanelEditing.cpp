// The designer's editing commands: a new folder of the library, new tasks, dependencies and
// actions, deleting the selected entry, and cut, copy and paste through the program clipboards.
#include "workflow/templates/TemplateSelectionPanel.h"

#include "workflow/templates/NewFolderDlg.h"

#include "controls/QtListViewCombo.h"
#include "platform/modal/ModalQuestion.h"

void TemplateSelectionPanel::newFolderActivated()
{
  SmartPath const location = getCurrentLocationPath();
  NewFolderDlg dialog(*mInbox, *mLocationComboBox, location, mLastLocation, this);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
    mReloadPending = true;
}
