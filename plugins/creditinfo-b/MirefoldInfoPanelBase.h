/*
 * Declares the form as a plain widget whose fields are public, so that a subclass or its helpers
 * can fill and read them directly. The constructor creates everything through the private
 * builders; afterwards, input reaches a subclass by way of the three virtual public slots.
 */
#pragma once
#include <QWidget>

// Forward declarations are enough for the pointers below; code that uses a widget must include its
// header.
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSplitter;
class QVBoxLayout;
class QtDateEdit;

// The form of the Mirefold info tab: the customer's and spouse's identification, the service bought,
// current and previous address, the customer term agreement's buttons and the frame that receives the
// master-delete history panel. Its slots only warn; MirefoldInfoPanel gives them their work.
class MirefoldInfoPanelBase : public QWidget
{
  Q_OBJECT

public:
  // The name may be null; a default object name is then used.
  MirefoldInfoPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~MirefoldInfoPanelBase() override;

  // The pointers have no initial value and are set during construction. Qt's parent tree owns the
  // widgets, so nobody deletes them through these members.
  QSplitter* splitter2;
  QWidget* leftColumn;
  QGroupBox* groupBox1;
  QLabel* textLabel1;
  QLineEdit* mFirstName;
  QLabel* textLabel2;
  QLineEdit* mMiddleName;
  QLabel* textLabel3;
  QLineEdit* mLastName;
  QLabel* textLabel3_2;
  QtDateEdit* mBirthDate;
  QLabel* textLabel3_2_2;
  QLineEdit* mSSN;
  QGroupBox* groupBox6;
  QLabel* textLabel3_2_2_2;
  QLineEdit* mSpouseFirstName;
  QLabel* textLabel3_2_2_2_2;
  QLineEdit* mSpouseLastName;
  QLabel* textLabel3_2_2_2_2_3;
  QLineEdit* mSpouseSSN;
  // A titled frame around the service's fields.
  QGroupBox* buttonGroup1;
  QLabel* textLabel1_2;
  // Refilled by languageChange, which resets the selection.
  QComboBox* mPackage;
  QLabel* textLabel2_2;
  QLineEdit* mRepresentative;
  QLabel* textLabel3_3;
  QLineEdit* mTitle;
  QLabel* textLabel4;
  QtDateEdit* mSetupDate;
  QLabel* textLabel5;
  QtDateEdit* mCancelDate;
  QWidget* rightColumn;
  QGroupBox* groupBox2;
  QLabel* textLabel3_2_2_2_2_2;
  QLineEdit* mAddressLine1;
  QLabel* textLabel3_2_2_2_2_2_2;
  QLineEdit* mAddressLine2;
  QLabel* textLabel3_2_2_2_2_2_2_2;
  QLineEdit* mCity;
  QLabel* textLabel3_2_2_2_2_2_2_2_2;
  QComboBox* mState;
  QLabel* textLabel3_2_2_2_2_2_2_2_2_2;
  QLineEdit* mZip;
  QLabel* textLabel3_2_2_2_2_2_2_2_2_2_3;
  QLineEdit* mHomeNumber;
  QLabel* textLabel3_2_2_2_2_2_2_2_2_2_3_2;
  QLineEdit* mWorkNumber;
  QLabel* textLabel3_2_2_2_2_2_2_2_2_2_3_2_2;
  QLineEdit* mCellNumber;
  QGroupBox* groupBox3;
  QLabel* textLabel3_2_2_2_2_2_3;
  QLineEdit* mPrevAddressLine1;
  QLabel* textLabel3_2_2_2_2_2_2_3;
  QLineEdit* mPrevAddressLine2;
  QLabel* textLabel3_2_2_2_2_2_2_2_3;
  QLineEdit* mPrevCity;
  QLabel* textLabel3_2_2_2_2_2_2_2_2_3;
  QComboBox* mPrevState;
  QLabel* textLabel3_2_2_2_2_2_2_2_2_2_2;
  QLineEdit* mPrevZip;
  QPushButton* mPreviewAgreement;
  QPushButton* mPrintAgreement;
  QGroupBox* mHistoryGroup;
  // Fills mHistoryGroup until the history panel takes its place.
  QGroupBox* mHistoryPlaceholder;

public slots:
  // The constructor connects these three slots itself; a subclass only overrides them.
  virtual void setupDateChanged(QDate const& date);
  virtual void printAgreement();
  virtual void previewAgreement();

protected:
  QVBoxLayout* MirefoldInfoPanelBaseLayout;
  QVBoxLayout* layout18;
  QVBoxLayout* layout18_2;
  QGridLayout* groupBox2Layout;
  QGridLayout* groupBox3Layout;
  QHBoxLayout* agreementRow;
  // Owned by agreementRow, not by the widget tree.
  QSpacerItem* agreementSpacer;

protected slots:
  // An override is not called during construction, so it cannot set the first texts.
  virtual void languageChange();

private:
  // Both builders need splitter2, and chainTabOrder needs both builders done.
  void buildLeftColumn();
  void buildRightColumn();
  void chainTabOrder();
};
