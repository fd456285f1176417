#pragma once
// The form of the Outlook integration set-up: the maintainer of the account's master Outlook
// database and the Outlook folders to import. Its slots do nothing; OutlookIntegrationSetupDlg
// gives them their work.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SmartListView;

class OutlookIntegrationSetupDlgBase : public QDialog
{
  Q_OBJECT

public:
  OutlookIntegrationSetupDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                 Qt::WindowFlags flags = {});
  ~OutlookIntegrationSetupDlgBase() override;

  QGroupBox* mMaintainerOfMasterOutlookDatabaseGroup;
  QComboBox* mMaintainerSelect;
  QGroupBox* groupBox2;
  SmartListView* mFolderListView;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onOKButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* OutlookIntegrationSetupDlgBaseLayout;
  QHBoxLayout* Layout1;
};
