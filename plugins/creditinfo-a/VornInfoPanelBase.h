/*
 * Holds the widgets of one applicant's credit tab as plain public pointers, so that subclasses and
 * tests can read and fill the fields directly. The button slots are virtual, so a signal connected
 * to them here reaches the override in the subclass. VornInfoCoPanel is also a VornInfoPanel, so a
 * change to this form shows on both the applicant's and the co-applicant's tab. The pointers have
 * no initial value in the class, so a new one must be set while the form is being built, before
 * anything reads it.
 */
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QSplitter;
class QVBoxLayout;
class QtDateEdit;
class SmartComboBox;
class SmartLineEdit;

// The form of the Vorn credit-repair tab of one applicant: identification, bureau scores, the letter
// and agreement buttons, current and previous address, the quick-add row of credit items and the
// frame that receives the history panel. Its slots are empty; VornInfoPanel gives them their work.
class VornInfoPanelBase : public QWidget
{
  Q_OBJECT

public:
  VornInfoPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~VornInfoPanelBase() override;

  QSplitter* splitter4;
  QWidget* layout57Widget;
  QGroupBox* mIdentification;
  QLabel* mFirstNameLabel;
  SmartLineEdit* mFirstName;
  QLabel* mMiddleNameLabel;
  SmartLineEdit* mMiddleName;
  QLabel* mLastNameLabel;
  SmartLineEdit* mLastName;
  QLabel* mBirthDateLabel;
  QtDateEdit* mBirthDate;
  QLabel* mSSNlabel;
  SmartLineEdit* mSSN;
  // A titled frame around the scores and the declination letter's buttons.
  QGroupBox* mCreditScores;
  QLabel* mEquiFaxScoreLabel;
  // A spin box holds some whole number at all times, so a score that nobody entered still reads as
  // a number and not as blank.
  QSpinBox* mEquiFaxScore;
  QLabel* mExperianScoreLabel;
  QSpinBox* mExperianScore;
  QLabel* mTransUnionScoreLabel;
  QSpinBox* mTransUnionScore;
  QGroupBox* mDeclinationGroup;
  QPushButton* mPreviewDeclination;
  QPushButton* mPrintDeclination;
  QGroupBox* groupBox8;
  QPushButton* mPreviewClientTermAgreement;
  QPushButton* mPrintClientTermAgreement;
  QPushButton* mPreviewLetters;
  QPushButton* mPrintLetters;
  QPushButton* mNotifyClient;
  QWidget* layout19Widget;
  QPushButton* mCopyAddress;
  QGroupBox* mCurrentAddress;
  QLabel* mAddressLine1label;
  // The current address uses the Smart field classes and the previous address plain Qt ones:
  // mState is a SmartComboBox, mPrevState a QComboBox. Code that handles both groups has to allow
  // for the two types.
  SmartLineEdit* mAddressLine1;
  QLabel* mAddressLine2label;
  SmartLineEdit* mAddressLine2;
  QLabel* mCityLabel;
  SmartLineEdit* mCity;
  QLabel* mStateLabel;
  SmartComboBox* mState;
  QLabel* mZipLabel;
  SmartLineEdit* mZip;
  QLabel* mHomeNumberLabel;
  SmartLineEdit* mHomeNumber;
  QLabel* mWorkNumberLabel;
  SmartLineEdit* mWorkNumber;
  QLabel* mCellNumberLabel;
  SmartLineEdit* mCellNumber;
  QGroupBox* mPreviousAddress;
  QLabel* mPrevAddressLine1label;
  QLineEdit* mPrevAddressLine1;
  QLabel* mPrevAddressLine2label;
  QLineEdit* mPrevAddressLine2;
  QLabel* mPrevCityLabel;
  QLineEdit* mPrevCity;
  QLabel* mPrevStateLabel;
  QComboBox* mPrevState;
  QLabel* mPrevZipLabel;
  QLineEdit* mPrevZip;
  QGroupBox* mQuickAddGroup;
  QLabel* mQuickAddBureaLabel;
  // Separate check boxes instead of one choice, so a quick-add can name several bureaus at once.
  QCheckBox* mQuickAddEquiFax;
  QCheckBox* mQuickAddExperian;
  QCheckBox* mQuickAddTransUnion;
  QLabel* mQuickAddAccountTypeLabel;
  QComboBox* mQuickAddAccountType;
  QLabel* mQuickAddCompanyNameLabel;
  QLineEdit* mQuickAddCompanyName;
  QLabel* mQuickAddAccountNoLabel;
  QLineEdit* mQuickAddAccountNo;
  QLabel* mQuickAddBalanceLabel;
  // Free text, so whoever reads the balance has to deal with an empty or non-numeric entry.
  QLineEdit* mQuickAddBalance;
  QPushButton* mQuickAddButton;
  QGroupBox* mHistoryGroup;
  QGroupBox* mHistoryPlaceholder;

public slots:
  virtual void notifyClientClicked();
  virtual void copyAddressClicked();
  virtual void quickAdd();
  virtual void previewDeclination();
  virtual void previewLetters();
  virtual void printDeclination();
  virtual void printLetters();
  virtual void previewClientTermAgreement();
  virtual void printClientTermAgreement();

protected:
  QVBoxLayout* VornInfoPanelBaseLayout;
  QVBoxLayout* layout57;
  QHBoxLayout* layout56;
  QHBoxLayout* mCreditScoresLayout;
  QGridLayout* layout32;
  QHBoxLayout* layout43;
  QSpacerItem* spacer43;
  QVBoxLayout* layout19;
  QSpacerItem* cellNumberSpacer;
  QHBoxLayout* mQuickAddGroupLayout;
  QSpacerItem* bureauLabelSpacer;
  QSpacerItem* quickAddButtonSpacer;

protected slots:
  // When called from this class's constructor, this runs the version here and not an override,
  // because the subclass part does not exist yet.
  virtual void languageChange();

private:
  void buildLeftColumn();
  void buildRightColumn();
  void buildQuickAddGroup();
  // Connections and tab order need widgets that already exist, so both steps belong after the
  // build steps above.
  void connectSlots();
  void chainTabOrder();
};
