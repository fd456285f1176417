#pragma once
// The "Report a Bug" assistant: three checked pages, then Finish files the bug from the chosen
// product's template on the service as a sub-project of the parent project (ProductRequestFiling).
// Finish stays disabled while the filing is under way; an error shows "Error" and enables it again.
#include "assistants/developer/BugReportWizardBase.h"
#include "assistants/developer/ProductRequestWizard.h"

#include "utility/XString.h"

#include <span>

class QtRichTextEditorPanel;

class BugReportWizard : public ProductRequestWizard<BugReportWizardBase>
{
  Q_OBJECT

public:
  static constexpr char const* kFirstTaskName =
    "01) rename this project & complete 5 sections of project's description";
  static std::span<ProductRequestFiling::Product const> Products();

  BugReportWizard(char const* department, char const* memberName, char const* parentProjectID,
                  QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                  Qt::WindowFlags flags = Qt::WindowFlags());
  ~BugReportWizard() override;

  void show();

protected slots:
  void back() override;
  void next() override;
  void help() override;

protected:
  QWidget* finishPage() const override;
  bool validateFinish(XString& message) override;
  void closeTask1() override;
  void copyDlgToProject() override;
  void setInitialPageFocus();
  bool validatePage1(XString& message);
  bool validatePage2(XString& message);
  bool validatePage3(XString& message);

  QtRichTextEditorPanel* mDescriptionEditor;
  QtRichTextEditorPanel* mImpactOnCompanyEditor;
  QtRichTextEditorPanel* mImpactOnCustomerEditor;
  QtRichTextEditorPanel* mStepsToReproduceEditor;
  QtRichTextEditorPanel* mStepsToWorkaroundEditor;

private:
  // Shows the page and focuses the field; false with the message.
  bool missing(QWidget* page, QWidget* field, char const* text, XString& message);
};
