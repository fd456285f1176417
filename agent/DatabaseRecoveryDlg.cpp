#include "agent/DatabaseRecoveryDlg.h"

DatabaseRecoveryDlg::DatabaseRecoveryDlg()
  : DatabaseRecoveryDlgBase(nullptr, nullptr, false, {})
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("DatabaseRecoveryDlg"));
}

DatabaseRecoveryDlg::~DatabaseRecoveryDlg() = default;

void DatabaseRecoveryDlg::tryAgain()
{
  retry = true;
  accept();
}
