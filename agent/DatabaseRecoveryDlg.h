#pragma once
// The question put to the member when the database server cannot be reached at start-up: try to
// connect again, exit, or restore the local database from its backup. The dialog only records
// the answer; the start-up carries it out. Of exec()'s result: rejected is Exit Program (also the
// title bar's close button and Escape), accepted with wantsRetry() Try Again (also Enter),
// accepted without it Restore from Backup.
#include "agent/DatabaseRecoveryDlgBase.h"

class DatabaseRecoveryDlg : public DatabaseRecoveryDlgBase
{
  Q_OBJECT

public:
  DatabaseRecoveryDlg();
  ~DatabaseRecoveryDlg() override;

  bool wantsRetry() const { return retry; }

public slots:
  void tryAgain() override;

private:
  bool retry = false;
};
