#pragma once
// The form of the enhancement request assistant: one page with the product, the name and the
// summary, whose rich-text editor goes into the placeholder group box.
#include "controls/LegacyWizard.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

class EnhancementRequestWizardBase : public LegacyWizard
{
  Q_OBJECT

public:
  EnhancementRequestWizardBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                               Qt::WindowFlags flags = Qt::WindowFlags());
  ~EnhancementRequestWizardBase() override;

  QWidget* mNameAndSummaryPage;
  QLabel* mTextHeader;
  QLabel* mTextHeader2;
  QLabel* mTextSelectProduct;
  QComboBox* mProductComboBox;
  QLabel* mTextEnterProjectName;
  QLineEdit* mProjectName;
  QLabel* mTextEnterProjectSummary;
  QGroupBox* mProjectSummaryPlaceholder;

protected:
  QGridLayout* mNameAndSummaryPageLayout;

protected slots:
  virtual void languageChange();
};
