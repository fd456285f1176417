#pragma once
// The form of the new member dialog: a new account (names, member name, password, phone and
// whether it is a home or work number) or unclaimed members picked from a list, and the buttons
// OK, Cancel and Help. Its slots only warn; the dialog built on it decides.
#include <QDialog>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class SmartListView;

class NewResourceDlgBase : public QDialog
{
  Q_OBJECT

public:
  NewResourceDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                     Qt::WindowFlags flags = {});
  ~NewResourceDlgBase() override;

  QFrame* Frame6;
  QRadioButton* mNewAccountRadioButton;
  QLabel* mFirstNameTextLabel;
  QLabel* mLastNameTextLabel;
  QLineEdit* mFirstNameLineEdit;
  QLineEdit* mLastNameLineEdit;
  QLabel* mMemberNameTextLabel;
  QLabel* mPasswordTextLabel;
  QLineEdit* mMemberNameLineEdit;
  QLineEdit* mPasswordLineEdit;
  QLabel* mPhoneNumberTextLabel;
  QLabel* mExtTextLabel;
  QLineEdit* mPhoneNumberLineEdit;
  QLineEdit* mPhoneExtLineEdit;
  QGroupBox* mPreferButtonGroup;
  QRadioButton* mHomeRadioButton;
  QRadioButton* mWorkRadioButton;
  QFrame* Frame5;
  QRadioButton* mSelectMemberRadioButton;
  SmartListView* mMemberListView;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onOKButtonClicked();
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onNewAccountRadioButtonClicked();
  virtual void onSelectMemberRadioButtonClicked();

protected:
  QVBoxLayout* NewResourceDlgBaseLayout;
  QVBoxLayout* Frame6Layout;
  QHBoxLayout* Layout38;
  QHBoxLayout* Layout37;
  QHBoxLayout* Layout36;
  QHBoxLayout* Layout35;
  QHBoxLayout* Layout34;
  QVBoxLayout* Layout7;
  QHBoxLayout* Layout5;
  QHBoxLayout* Layout6;
  QVBoxLayout* Frame5Layout;
  QHBoxLayout* Layout33;
  QSpacerItem* spacer;
  // Home and Work exclude each other; so do the two modes.
  QButtonGroup* mPreferButtons;
  QButtonGroup* mModeButtons;

protected slots:
  virtual void languageChange();
};
