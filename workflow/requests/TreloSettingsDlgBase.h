#pragma once
// The form of the workflow settings dialog: the two notification sounds, the Quick Task area, the
// task inbox's highlighting mode, the "IP Addresses" group (the list of authorised masks with Add
// and Remove) and OK, Cancel and Help. Its slots do nothing; TreloSettingsDlg overrides them.
#include <QDialog>

class LegacyListViewItem;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SmartListView;

class TreloSettingsDlgBase : public QDialog
{
  Q_OBJECT

public:
  static constexpr int kMinimumWidth = 489;
  static constexpr int kMinimumHeight = 262;

  TreloSettingsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = {});
  ~TreloSettingsDlgBase() override;

  QCheckBox* mPlayInboxSound;
  QCheckBox* mPlayGroupInboxSound;
  QCheckBox* mShowQuickTaskPane;
  QComboBox* mTaskHiliteMode;
  QLabel* textLabel1;
  QGroupBox* mIPaddressGroup;
  QPushButton* mAddAddressButton;
  QPushButton* mRemoveAddressButton;
  SmartListView* mAddresses;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void addAddressButtonClicked();
  virtual void addressesItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void addressesMouseButtonClicked(int button, LegacyListViewItem* item, QPoint const& position, int column);
  virtual void cancelButtonClicked();
  virtual void helpButtonClicked();
  virtual void okButtonClicked();
  virtual void removeAddressButtonClicked();

protected:
  QVBoxLayout* TreloSettingsDlgBaseLayout;
  QGridLayout* mIPaddressGroupLayout;

protected slots:
  virtual void languageChange();

private:
  QPushButton* addButton(char const* name, char const* icon);
  void connectWidgets();
};
