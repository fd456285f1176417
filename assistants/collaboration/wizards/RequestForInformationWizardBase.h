#pragma once
// The form of the Request for Information assistant: seven pages from a request addressed to other
// people to a shared workflow project. The subclass puts the shared pages into the placeholder group
// boxes, checks the pages and builds the project.
#include "assistants/collaboration/wizards/AssistantWizardForm.h"

class QLineEdit;

class RequestForInformationWizardBase : public AssistantWizardForm
{
  Q_OBJECT

public:
  RequestForInformationWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                  Qt::WindowFlags flags = Qt::WindowFlags());
  ~RequestForInformationWizardBase() override;

  QWidget* mOpeningPage;
  QLabel* textLabel9_2_2_2;
  QLabel* textLabel9_2_2_2_2;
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
