#pragma once
// The "Request an Enhancement" assistant: one checked page, then Finish files the request from the
// chosen product's template as the bug report does (ProductRequestFiling). The filed description is
// the member's summary under "SUMMARY:" followed by the four headed sections the developers fill in
// later; they go into a copy of the summary, so the editor keeps what the member typed.
#include "assistants/developer/EnhancementRequestWizardBase.h"
#include "assistants/developer/ProductRequestWizard.h"

#include "utility/XString.h"

#include <span>

class QtRichTextEditorPanel;

class EnhancementRequestWizard : public ProductRequestWizard<EnhancementRequestWizardBase>
{
  Q_OBJECT

public:
  static constexpr char const* kFirstTaskName = "01) rename this project & provide summary";
  static std::span<ProductRequestFiling::Product const> Products();
  // The four headed sections, in order.
  static char const* const kSections;

  EnhancementRequestWizard(char const* department, char const* memberName, char const* parentProjectID,
                           QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~EnhancementRequestWizard() override;

  void show();

protected slots:
  void help() override;

protected:
  QWidget* finishPage() const override;
  bool validateFinish(XString& message) override;
  void closeTask1() override;
  void copyDlgToProject() override;
  void setInitialPageFocus();
  bool validatePage1(XString& message);

  QtRichTextEditorPanel* mSummaryEditor;
};
