#pragma once
// The form of the bug report assistant: three pages (the product, operating system, name and
// description; the steps to reproduce and to work around; the impacts on the customer and on the
// company), the rich-text editors going into the placeholder group boxes.
#include "controls/LegacyWizard.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

class BugReportWizardBase : public LegacyWizard
{
  Q_OBJECT

public:
  BugReportWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                      Qt::WindowFlags flags = Qt::WindowFlags());
  ~BugReportWizardBase() override;

  QWidget* mNameAndDescriptionPage;
  QLabel* mTextHeader;
  QLabel* mTextHeader2;
  QLabel* mTextSelectProduct;
  QComboBox* mProductComboBox;
  QLabel* mTextOperatingSystem;
  QComboBox* mOperatingSystemComboBox;
  QLabel* mTextEnterProjectName;
  QLineEdit* mProjectName;
  QLabel* mTextEnterProjectDescription;
  QGroupBox* mProjectDescriptionPlaceholder;
  QWidget* mStepsReproduceAndWorkaroundPage;
  QLabel* mTextEnterStepsToReproduce;
  QGroupBox* mStepsToReproducePlaceholder;
  QLabel* mTextEnterStepsToWorkaround;
  QGroupBox* mStepsToWorkaroundPlaceholder;
  QWidget* mImpactsPage;
  QLabel* mTextEnterImpactOnCustomer;
  QGroupBox* mImpactOnCustomerPlaceholder;
  QLabel* mTextEnterImpactOnCompany;
  QGroupBox* mImpactOnCompanyPlaceholder;

protected:
  QGridLayout* mNameAndDescriptionPageLayout;
  QGridLayout* mStepsReproduceAndWorkaroundPageLayout;
  QGridLayout* mImpactsPageLayout;

protected slots:
  virtual void languageChange();
};
