#pragma once
// The form of the Internet connection settings: the connection type, the proxy to use and the
// secure connection to the service.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ProxyDlgBase : public QDialog
{
  Q_OBJECT

public:
  ProxyDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});

  QGroupBox* GroupBox8;
  QRadioButton* mDialupConnection;
  QRadioButton* mDirectConnection;
  QGroupBox* GroupBox7;
  QRadioButton* mNoProxy;
  QRadioButton* mUseMSIEsettings;
  QRadioButton* mUseNetscapeSettings;
  QRadioButton* mUseAutomaticScript;
  QLabel* TextLabel1;
  QLineEdit* mAutoScriptURLedit;
  QRadioButton* mUseManualSettings;
  QLabel* TextLabel2;
  QLineEdit* mServerEdit;
  QLabel* TextLabel3;
  QLineEdit* mPortEdit;
  QGroupBox* SecurityGroupBox;
  QCheckBox* mSecurityCheckBox;
  // Under the box: says that the command line keeps this session unsecured whatever the box says.
  QLabel* mSecurityOverrideNote;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void enableWidgets(int state);
  virtual void help();

protected slots:
  virtual void languageChange();
};
