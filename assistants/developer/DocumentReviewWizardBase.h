#pragma once
// The form of the document review assistant: the work to be done, its due date, priority and
// department, and the reviewers ("resources") with their tasks; the editors and the reviewer list
// go into the placeholder group boxes.
#include "controls/LegacyWizard.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QtDateEdit;
class QtTimeEdit;

class DocumentReviewWizardBase : public LegacyWizard
{
  Q_OBJECT

public:
  DocumentReviewWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~DocumentReviewWizardBase() override;

  QWidget* mDescriptionPage;
  QLabel* textLabel1;
  QLineEdit* mSummary;
  QLabel* textLabel2;
  QGroupBox* mProjectDescriptionPlaceholder;
  QWidget* mProjectDetailsPage;
  QLabel* textLabel5;
  QtDateEdit* mDueDate;
  QtTimeEdit* mDueDateTime;
  QLabel* textLabel6;
  QComboBox* mPriority;
  QLabel* textLabel7;
  QComboBox* mDepartment;
  QWidget* mCollaboratorPage;
  QLabel* textLabel12;
  QPushButton* mChangeResource;
  QGroupBox* mResourcesPlaceholder;
  QLabel* textLabel10;
  QLineEdit* mTaskSummary;
  QLabel* textLabel9;
  QGroupBox* mTaskDescriptionPlaceholder;

public slots:
  virtual void changeResource();
  virtual void nextResource();

protected slots:
  virtual void languageChange();
};
