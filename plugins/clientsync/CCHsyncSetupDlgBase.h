#pragma once
// The form of the practice-database synchronisation set-up: the ODBC data source, user, password
// and host on the "Settings" page with how often to synchronise, and the "Log" page. Its slot does
// nothing; CCHsyncSetupDlg gives it its work. The plug-in fills and reads the fields directly.
#include "utility/XObject.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;
class QWidget;

class CCHsyncSetupDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  CCHsyncSetupDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                      Qt::WindowFlags flags = {});
  ~CCHsyncSetupDlgBase() override;

  QTabWidget* tabWidget3;
  QWidget* tab;
  QLabel* textLabel1;
  QLineEdit* mDBname;
  QLabel* textLabel2;
  QLineEdit* mUsername;
  QLabel* textLabel3;
  QLineEdit* mPassword;
  QLabel* textLabel4;
  QLineEdit* mHostname;
  QLabel* textLabel1_2;
  QLineEdit* mExportIncrement;
  QComboBox* mExportInterval;
  QWidget* tab_2;
  QTextEdit* textEdit2;
  QLabel* textLabel2_2;
  QLineEdit* lineEdit10;
  QLabel* textLabel3_2;
  QPushButton* mSynchronizeNow;
  QPushButton* mOK;
  QPushButton* mCancel;
  QPushButton* mHelp;

public slots:
  virtual void synchronizeNowClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* CCHsyncSetupDlgBaseLayout;
  QSpacerItem* spacer5;
  QHBoxLayout* layout31;
  QSpacerItem* spacer4;
  QVBoxLayout* tabLayout;
  QGridLayout* layout4;
  QHBoxLayout* layout29;
  QSpacerItem* spacer2;
  QVBoxLayout* tabLayout_2;
  QHBoxLayout* layout30;
  QSpacerItem* spacer3;
};
