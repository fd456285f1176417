#pragma once
// The developer tab of a chooser. Start (or a double click) opens the selected assistant while the
// tab is on screen: a document review per item the chooser was given, or a bug report or an
// enhancement request filed under the member's developer settings. Entries are known by their
// untranslated texts. "Document Processor" is listed and opens nothing.
#include "assistants/developer/DeveloperWizardPanelBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"

class StartWizardDlg;

using SmartRef = xcptref<SmartObject>;

class DeveloperWizardPanel : public DeveloperWizardPanelBase
{
  Q_OBJECT

public:
  static constexpr char const* kDocumentReview = "Document Review";
  static constexpr char const* kDocumentProcessor = "Document Processor";
  static constexpr char const* kReportABug = "Report a Bug";
  static constexpr char const* kRequestAnEnhancement = "Request an Enhancement";
  static constexpr char const* kSelectFirst = "Please select a wizard first.";
  static constexpr char const* kNothingToReview =
    "Select the messages or contacts to review, then start the Document Review from that list.";

  // Connects the chooser's startWizard; the first entry is current and the list has the focus.
  DeveloperWizardPanel(StartWizardDlg* dialog, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
  // "Document Review" without an object (the chooser of the start-up) says what to select first.
  virtual void startWizard(SmartRef object);
  // What the chooser's Start does.
  void wizardDoubleClicked(QListWidgetItem* item) override;
  // The entry's description; an entry of another text leaves it.
  void wizardSelectionChanged(QListWidgetItem* item) override;

private:
  StartWizardDlg* mDialog;
};
