#pragma once
// The form of the Meeting assistant: seven pages from the record of a meeting to a shared workflow
// project. The subclass puts the shared pages into the placeholder group boxes, checks the pages and
// writes the meeting into the project.
#include "assistants/collaboration/wizards/AssistantWizardForm.h"

class LegacyTextEdit;
class QLineEdit;
class QtDateEdit;
class QtTimeEdit;

class MeetingWizardBase : public AssistantWizardForm
{
  Q_OBJECT

public:
  MeetingWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = Qt::WindowFlags());
  ~MeetingWizardBase() override;

  QWidget* mOpeningPage;
  QLabel* textLabel9_2_2_2;
  QLabel* textLabel9_2_2_2_2;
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
  QLabel* textLabel9_2_3_2_2_2;
  QLabel* textLabel10_2_3_2_2_2;
  QLabel* textLabel11_3_2_2_2;
  QLabel* textLabel12_3_2_2_2;
  QLabel* textLabel1;
  QLineEdit* mSummary;
  QLabel* textLabel4_2;
  QtDateEdit* mDueDateProjectDesc;
  QtTimeEdit* mDueDateTimeProjectDesc;
  QLabel* textLabel4;
  QLineEdit* mtextEditLocation;
  QLabel* textLabel5_2;
  LegacyTextEdit* mtextEditAttendees;
  QLabel* textLabel6_2;
  LegacyTextEdit* mtextEditTopic;
  QLabel* textLabel7_2;
  LegacyTextEdit* mtextEditGoals;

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

protected:
  QGridLayout* mOpeningPageLayout;
  QGridLayout* mDescriptionPageLayout;

protected slots:
  virtual void languageChange();
};
