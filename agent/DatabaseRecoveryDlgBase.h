#pragma once
// The form of the database recovery dialog: the explanation of the trouble, and Try Again, Exit
// Program and Restore from Backup in one row below it.
#include <QDialog>

class QLabel;
class QPushButton;

class DatabaseRecoveryDlgBase : public QDialog
{
  Q_OBJECT

public:
  DatabaseRecoveryDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          Qt::WindowFlags f = {});
  ~DatabaseRecoveryDlgBase() override;

  QLabel* TextLabel1;
  QPushButton* mTryAgainButton;
  QPushButton* mExitButton;
  QPushButton* mRestoreButton;

public slots:
  virtual void tryAgain();

protected slots:
  virtual void languageChange();
};
