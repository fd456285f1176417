#pragma once
// The form of the Email assistant: seven pages from an e-mail to a shared workflow project. The
// subclass puts the shared panels into the placeholder group boxes, checks the pages and builds the
// project. Pages 3 to 7 are the shared ones of the assistant forms.
#include "assistants/collaboration/wizards/AssistantWizardForm.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

class EmailWizardBase : public AssistantWizardForm
{
  Q_OBJECT

public:
  EmailWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                  Qt::WindowFlags flags = Qt::WindowFlags());
  ~EmailWizardBase() override;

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
  virtual void removeResource();
  virtual void taskSummaryTextChanged();
  virtual void taskSummaryExitFocus();
  virtual void createNewContact();
  virtual void pushButtonRemove_clicked();

protected:
  QGridLayout* mOpeningPageLayout;
  QGridLayout* mDescriptionPageLayout;

protected slots:
  virtual void languageChange();
};
