#pragma once
// The form of a contact's General tab: the client-file label at the top, the identity rows, the
// preference band with the account executive and the comments, and a tab widget with the Home,
// Work and (empty) Other pages. The form only builds and labels the widgets: its slots do nothing,
// the state and time-zone lists stay empty, and GeneralInfoPanel moves the contact in and out.
#include "utility/XObject.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;
class QtDateEdit;
class QtLineEdit;
class QtTextEditControl;

class GeneralInfoPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  explicit GeneralInfoPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~GeneralInfoPanelBase() override;

  // The client-file label.
  QFrame* Frame5;
  QLabel* PixmapLabel1;
  QWidget* mLayout30Widget;
  QLineEdit* mStickyLabel;
  QPushButton* mEditStickyLabel;
  QTextEdit* mStickyTextEdit;

  QFrame* Frame7;
  // Identity rows.
  QLabel* mContactTypeTextLabel;
  QComboBox* mContactTypeComboBox;
  QLabel* mClientIDTextLabel;
  QLineEdit* mClientIDLineEdit;
  QLabel* mSSNTINTextLabel;
  QLineEdit* mSSNTINLineEdit;
  QLabel* mBirthDateTextLabel;
  QtDateEdit* mBirthDateEdit;
  QLabel* mPrefixTextLabel;
  QComboBox* mPrefixComboBox;
  QLabel* mFirstNameTextLabel;
  QLineEdit* mFirstNameLineEdit;
  QLabel* mMiddleNameTextLabel;
  QLineEdit* mMiddleNameLineEdit;
  QLabel* mLastNameTextLabel;
  QLineEdit* mLastNameLineEdit;
  QLabel* mSuffixTextLabel;
  QComboBox* mSuffixComboBox;
  QLabel* mNicknameTextLabel;
  QLineEdit* mNicknameLineEdit;
  QLabel* mSalutationStyleTextLabel;
  QLineEdit* mSalutationStyleLineEdit;
  QLabel* mSignatureTextLabel;
  QLineEdit* mSignatureLineEdit;
  // Preference band.
  QLabel* mContactMediumTextLabel;
  QComboBox* mContactMediumComboBox;
  QLabel* mPreferredEmailTextLabel;
  QComboBox* mPreferredEmailComboBox;
  QLabel* mPreferredAddressTextLabel;
  QComboBox* mPreferredAddressComboBox;
  QLabel* mResetPCSpasswordLabel;
  QPushButton* mResetPCSpasswordButton;
  QLabel* textLabel1;
  QLineEdit* mAccountExecutive;
  QPushButton* mAccountExecutiveButton;
  QLabel* mCommentsTextLabel;
  QtTextEditControl* mCommentsTextEdit;

  QTabWidget* mTabWidget;
  // The Home page.
  QWidget* Widget8;
  QGroupBox* mHomeGroupBox;
  QLabel* mHomeAddress1TextLabel;
  QLineEdit* mHomeAddress1LineEdit;
  QLineEdit* mHomeAddress2LineEdit;
  QLabel* mHomeCityTextLabel;
  QLineEdit* mHomeCityLineEdit;
  QLabel* mHomeStateTextLabel;
  QComboBox* mHomeStateComboBox;
  QLabel* mHomeZipTextLabel;
  QLineEdit* mHomeZipLineEdit;
  QLabel* mHomeTimeZoneTextLabel;
  QComboBox* mHomeTimeZoneComboBox;
  QLabel* mHomePhoneTextLabel;
  QLabel* mHomePhoneTextLabel_2;
  QLineEdit* mHomePhoneLineEdit;
  QCheckBox* mHomeIsSharedCkBox;
  QPushButton* mHomeSearchPushButton;
  QLabel* mHomeMobilePhoneTextLabel;
  QtLineEdit* mHomeMobilePhoneLineEdit;
  QLabel* mHomeEmailTextLabel;
  QLineEdit* mHomeEmailLineEdit;
  QLabel* mHomeWebSiteTextLabel;
  QtLineEdit* mHomeWebSiteLineEdit;
  QLabel* mHomeTextMessagingEmailTextLabel;
  QLineEdit* mHomeTextMessagingEmailEdit;
  // The Work page.
  QWidget* Widget9;
  QGroupBox* mWorkGroupBox;
  QLabel* mCompanyNameTextLabel;
  QLineEdit* mCompanyNameLineEdit;
  QLabel* mCompanyAddress1TextLabel;
  QLineEdit* mCompanyAddress1LineEdit;
  QLineEdit* mCompanyAddress2LineEdit;
  QLabel* mCompanyCityTextLabel;
  QLineEdit* mCompanyCityLineEdit;
  QLabel* mCompanyStateTextLabel;
  QComboBox* mCompanyStateComboBox;
  QLabel* mCompanyZipTextLabel;
  QLineEdit* mCompanyZipLineEdit;
  QLabel* mCompanyTimeZoneTextLabel;
  QComboBox* mCompanyTimeZoneComboBox;
  QLabel* mCompanyFaxTextLabel;
  QLineEdit* mCompanyFaxLineEdit;
  QCheckBox* mOfficeIsSharedCkBox;
  QPushButton* mCompanySearchPushButton;
  QLabel* mCompanyWebSiteTextLabel;
  QtLineEdit* mCompanyWebSiteLineEdit;
  QLabel* mJobTitleTextLabel;
  QLineEdit* mJobTitleLineEdit;
  QLabel* mWorkPhoneTextLabel;
  QLineEdit* mWorkPhoneLineEdit;
  QLabel* mWorkPhoneExtTextLabel;
  QLineEdit* mWorkPhoneExtLineEdit;
  QLabel* mWorkMobilePhoneTextLabel;
  QtLineEdit* mWorkMobilePhoneLineEdit;
  QLabel* mWorkEmailTextLabel;
  QLineEdit* mWorkEmailLineEdit;
  QLabel* mWorkTextMessagingEmailTextLabel;
  QLineEdit* mWorkTextMessagingEmailEdit;
  // The Other page.
  QWidget* tab;

public slots:
  virtual void OnHomeSearchClicked();
  virtual void OnCompanySearchClicked();
  virtual void OnStickyLabelClicked();
  virtual void onHomeIsSharedCkBoxToggled(bool);
  virtual void onOfficeIsSharedCkBoxToggled(bool);
  virtual void onTabWidgetCurrentChanged(QWidget*);
  virtual void homeTextMessagingEmailEditTextChanged(QString const&);
  virtual void workTextMessagingEmailEditTextChanged(QString const&);
  virtual void resetPCSpassword();
  virtual void accountExecutiveButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* GeneralInfoPanelBaseLayout;
  QHBoxLayout* mLayout30;
  QVBoxLayout* Frame7Layout;
  QHBoxLayout* Layout3;
  QHBoxLayout* Layout4;
  QHBoxLayout* Layout5;
  QHBoxLayout* layout33;
  QVBoxLayout* layout32;
  QVBoxLayout* layout31;
  QGridLayout* Layout20;
  QHBoxLayout* layout30;
  QHBoxLayout* Layout21;
  QVBoxLayout* Widget8Layout;
  QHBoxLayout* layout66;
  QGridLayout* mHomeGroupBoxLayout;
  QGridLayout* Layout21_2;
  QVBoxLayout* Layout17;
  QVBoxLayout* layout65;
  QVBoxLayout* layout63;
  QVBoxLayout* Widget9Layout;
  QHBoxLayout* layout75;
  QGridLayout* mWorkGroupBoxLayout;
  QVBoxLayout* Layout21_3;
  QHBoxLayout* Layout18;
  QHBoxLayout* Layout20_2;
  QVBoxLayout* layout74;
  QVBoxLayout* layout73;

private:
  void buildClientFileLabel();
  void buildIdentityRows();
  void buildPreferenceBand();
  void buildHomePage();
  void buildWorkPage();
  void connectSlots();
  void setFocusChain();
  void homePageTexts();
  void workPageTexts();
};
