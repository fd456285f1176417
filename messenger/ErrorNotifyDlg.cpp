/*
 * Stores the member's choice about further notices whenever one of the two buttons is pressed, and
 * for the Outbox button then runs the shared callback.
 */
#include "messenger/ErrorNotifyDlg.h"

#include "messenger/MsgrSettingsDlg.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"

#include <QCheckBox>

CallBack ErrorNotifyDlg::MgotoOutboxCB;

ErrorNotifyDlg::ErrorNotifyDlg(char const* member, SmartManager& db, QWidget* parent, char const* name, bool modal,
                               Qt::WindowFlags f)
  : ErrorNotifyDlgBase(parent, name, modal, f)
  , mDB(db)
  , mMemberName(member)
{
}

ErrorNotifyDlg::~ErrorNotifyDlg() = default;

void ErrorNotifyDlg::btnClose()
{
  // The option says "warn", the box says the opposite.
  mDB.set(MsgrSettingsDlg::GetOptionPath(mMemberName, MsgrSettingsDlg::kNotification, MsgrSettingsDlg::kUndelivered),
          !mDoNotWarn->isChecked());
  accept();
}

void ErrorNotifyDlg::btnTakeOutbox()
{
  // Goes first, so the choice is stored and the notice closed before the callback opens the
  // folder.
  btnClose();
  MgotoOutboxCB.execute();
}
