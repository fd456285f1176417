/*
 * Declares the widgets, layouts and slots that the telephone call form shares with its subclass.
 * The constructor creates the form's own widgets and stores them in the public pointers, which the
 * subclass then reads when it builds the project. The virtual slots are points for a subclass to
 * override.
 */
#pragma once
// The form of the Telephone Call assistant: seven pages from the notes of a telephone call to a shared
// workflow project. The subclass puts the shared pages into the placeholder group boxes, checks the
// pages and writes the call into the project.
#include "assistants/collaboration/wizards/AssistantWizardForm.h"

// The form holds these classes by pointer only, so their full headers are needed just where the
// widgets are created or used.
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

class TelephoneCallWizardBase : public AssistantWizardForm
{
  Q_OBJECT

public:
  // All arguments have defaults; a null name is replaced by the class name.
  TelephoneCallWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          Qt::WindowFlags flags = Qt::WindowFlags());
  ~TelephoneCallWizardBase() override;

  // Valid once the constructor has finished. Qt's parent widgets own the objects, so nobody may
  // delete them through these pointers.
  QWidget* mOpeningPage;
  QLabel* textLabel9_2_2_2;
  QLabel* textLabel10_2_2_2;
  QLabel* textLabel3;
  QLabel* textLabel1_3;
  QLabel* textLabel3_2;
  QLabel* textLabel1_3_2;
  QLabel* textLabel3_2_2;
  QLabel* textLabel1_3_2_2;
  QLabel* textLabel3_2_2_2;
  QLabel* textLabel1_3_2_2_2;
  QLabel* textLabel3_2_2_2_2;
  QLabel* textLabel1_3_2_2_2_2;
  QLabel* textLabel3_2_2_2_2_2;
  QLabel* textLabel1_3_2_2_2_2_2;
  QWidget* mDescriptionPage;
  QWidget* layout34_3_2_2_2;
  QLabel* textLabel9_2_3_2_2_2;
  QLabel* textLabel10_2_3_2_2_2;
  QLabel* textLabel11_3_2_2_2;
  QLabel* textLabel12_3_2_2_2;
  QWidget* layout55;
  QLabel* textLabel1;
  QLineEdit* mSummary;
  QLabel* textLabel4_2;
  QtDateEdit* mDueDateProjectDesc;
  QtTimeEdit* mDueDateTimeProjectDesc;
  QLabel* textLabel4;
  QLineEdit* mtextEditWhom;
  QLabel* textLabel4_4;
  QLineEdit* mEditTitle;
  QLabel* textLabel4_4_2_2_4;
  LegacyTextEdit* mtextEditCompany;
  QLabel* textLabel4_4_4;
  QLineEdit* mEditPhone;
  QLabel* textLabel4_4_4_2;
  QLineEdit* mEditAddress;
  QLabel* textLabel4_4_2_2;
  LegacyTextEdit* mtextEditAttendees;
  QLabel* textLabel4_4_2_2_2;
  LegacyTextEdit* mtextEditTopic;
  QLabel* textLabel4_4_2_2_3;
  LegacyTextEdit* mtextEditGoals;
  QLabel* textLabel6_2_2;
  // Parent of the two radio buttons below, which makes them exclude each other.
  QGroupBox* buttonGroup3;
  QRadioButton* mRadioButtonNo;
  QRadioButton* mRadioButtonYes;
  QtDateEdit* mDueDateFollowUp;
  QtTimeEdit* mDueDateTimeFollowUp;

public slots:
  virtual void changeResource();
  virtual void mChangeResource_clicked();
  virtual void nextResource();
  virtual void removeResource();
  virtual void taskSummaryTextChanged();
  virtual void taskSummaryExitFocus();
  virtual void createNewContact();
  virtual void mtextEditLocation_returnPressed();
  virtual void textEditLocationReturnPressed();
  virtual void MeetingWizardBase_helpClicked();
  virtual void browseButtonClicked();
  virtual void removeButtonClicked();

protected:
  QGridLayout* mOpeningPageLayout;
  QVBoxLayout* layout55Layout;

protected slots:
  // Sets every text again; an override should call this version, or the form's own labels keep
  // their old texts.
  virtual void languageChange();
};
