#pragma once
// The form of the Document assistant: seven pages from the documents to work on to a shared
// workflow project. The subclass puts the shared panels into the placeholder group boxes, checks the
// pages and builds the project. Its documents page comes second, ahead of the description; the
// rest are the shared pages of the assistant forms.
#include "assistants/collaboration/wizards/AssistantWizardForm.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

class DocumentWizardBase : public AssistantWizardForm
{
  Q_OBJECT

public:
  DocumentWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                     Qt::WindowFlags flags = Qt::WindowFlags());
  ~DocumentWizardBase() override;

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
  QWidget* mAttachmentsPage;
  QLabel* textLabel9_2_3;
  QLabel* textLabel10_2_3;
  QLabel* textLabel11_3;
  QLabel* textLabel12_3;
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

protected:
  QGridLayout* mOpeningPageLayout;
  QGridLayout* mAttachmentsPageLayout;
  QGridLayout* mDescriptionPageLayout;

protected slots:
  virtual void languageChange();
};
