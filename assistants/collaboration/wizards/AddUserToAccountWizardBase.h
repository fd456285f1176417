#pragma once
// The form of the Add User assistant: the user type with its access rights and the confirmation
// for internal resources, then the contacts to invite.
#include "controls/LegacyWizard.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

class AddUserToAccountWizardBase : public LegacyWizard
{
  Q_OBJECT

public:
  AddUserToAccountWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                             Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddUserToAccountWizardBase() override;

  QWidget* mOpeningPage;
  QLabel* textLabel9_2_2_2;
  QLabel* textLabel10_2_2_2;
  QLabel* textLabel1_2;
  QLabel* textLabel3;
  QLabel* textLabel1_3;
  QLabel* textLabel3_2_2_2;
  QLabel* textLabel1_3_2_2_2;
  QFrame* line1;
  QLabel* textLabel1_4;
  QGroupBox* buttonGroup1;
  QRadioButton* mRadioButtonParticipants;
  QLabel* textLabel1;
  QRadioButton* mRadioButtonResources;
  QLabel* textLabel3_2;
  QCheckBox* mCheckBoxUnderstand;
  QLabel* textLabel3_3;
  QLabel* textLabel1_5;
  QWidget* mCollaboratorPage;
  QLabel* textLabel9_2_3_2;
  QLabel* textLabel10_2_3_2;
  QLabel* textLabel11_3_2;
  QLabel* textLabel12_3_2;
  QGroupBox* mAddRemoveParticipantsPlaceholder;

public slots:
  virtual void changeResource();
  virtual void mChangeResource_clicked();
  virtual void nextResource();
  virtual void removeResource();
  virtual void taskSummaryTextChanged();
  virtual void taskSummaryExitFocus();
  virtual void createNewContact();
  virtual void textEditLocationReturnPressed();
  virtual void MeetingWizardBase_helpClicked();
  virtual void browseButtonClicked();
  virtual void removeButtonClicked();

protected:
  QGridLayout* mOpeningPageLayout;
  QGridLayout* mCollaboratorPageLayout;
  // Keeps the two user types exclusive.
  QButtonGroup* mUserTypes;

protected slots:
  virtual void languageChange();
};
