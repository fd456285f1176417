#pragma once
// The form of the Classroom Assignments assistant: seven pages from an assignment's name and
// instructions to one workflow project per student. The subclass puts the collaboration plug-in's
// shared pages into the placeholder group boxes, checks the pages and sends the projects.
#include "assistants/collaboration/wizards/AssistantWizardForm.h"

class QLineEdit;

class ClassroomWizardBase : public AssistantWizardForm
{
  Q_OBJECT

public:
  ClassroomWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                      Qt::WindowFlags flags = Qt::WindowFlags());
  ~ClassroomWizardBase() override;

  QWidget* mOpeningPage;
  QLabel* textLabel9_2_2_2;
  QLabel* textLabel10_2_2_2;
  QLabel* textLabel3;
  QLabel* textLabel1_3;
  QLabel* textLabel3_2;
  QLabel* textLabel1_3_2;
  QLabel* textLabel3_2_2_2_2_2;
  QLabel* textLabel1_3_2_2_2_2_2;
  QLabel* textLabel3_2_2;
  QLabel* textLabel1_3_2_2;
  QLabel* textLabel3_2_2_2;
  QLabel* textLabel1_3_2_2_2;
  QLabel* textLabel3_2_2_2_2_2_2;
  QLabel* textLabel1_3_2_2_2_2_2_2;
  QWidget* mDescriptionPage;
  QLabel* textLabel9_2_2;
  QLabel* textLabel10_2_2;
  QLabel* textLabel11_2;
  QLabel* textLabel12_2;
  QLabel* textLabel1;
  QLineEdit* mSummary;
  QLabel* textLabel2;
  QGroupBox* mProjectDescriptionPlaceholder;
  // The students page's box on page 5 (the shared form's work box, under this form's name).
  QGroupBox* mContactsPlaceholder;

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

protected:
  QGridLayout* mOpeningPageLayout;
  QGridLayout* mDescriptionPageLayout;

protected slots:
  virtual void languageChange();
};
