/*
 * Turns the chooser's start signal into open assistant windows. startWizard matches the text of
 * the current row with the header's constants and opens the wizard that belongs to it. kEntries
 * ties the same constants to the descriptions, which follow the current row through
 * wizardSelectionChanged.
 */
#include "assistants/developer/DeveloperWizardPanel.h"

#include "assistants/developer/BugReportWizard.h"
#include "assistants/developer/DeveloperSettings.h"
#include "assistants/developer/DocumentReviewWizard.h"
#include "assistants/developer/EnhancementRequestWizard.h"
#include "assistanthost/StartWizardDlg.h"
#include "objects/model/SmartIterator.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QLabel>
#include <QListWidget>

#include <vector>

namespace
{
struct Entry
{
  char const* text;
  char const* description;
};

Entry const kEntries[] = {
  {DeveloperWizardPanel::kDocumentReview, "Use this wizard to review documents."},
  {DeveloperWizardPanel::kDocumentProcessor, "Use this wizard to process documents."},
  {DeveloperWizardPanel::kReportABug, "Use this wizard to report a bug."},
  {DeveloperWizardPanel::kRequestAnEnhancement, "Use this wizard to request an enhancement."},
};

// The match is exact, including case. The rows are filled with separate literals in
// DeveloperWizardPanelBase::languageChange, so a renamed entry must be changed there and in the
// header together.
bool is(QListWidgetItem const* item, char const* text)
{
  return item->text() == QLatin1String(text);
}

// A free-standing assistant, deleted when it closes.
void open(QWidget* wizard)
{
  wizard->setAttribute(Qt::WA_DeleteOnClose);
  wizard->show();
}
} // namespace

DeveloperWizardPanel::DeveloperWizardPanel(StartWizardDlg* dialog, char const* name, Qt::WindowFlags flags)
  : DeveloperWizardPanelBase(dialog, name, flags), mDialog(dialog)
{
  connect(dialog, &StartWizardDlg::startWizard, this, &DeveloperWizardPanel::startWizard);
  // The base constructor has already filled and connected the list, so this sends the change to
  // this class's wizardSelectionChanged and replaces the initial description text.
  mWizards->setCurrentRow(0);
  mWizards->setFocus();
}

void DeveloperWizardPanel::startWizard(SmartRef object)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const department = DeveloperSettings::Department(db, member);
  XString const parentProject = DeveloperSettings::ParentProjectID(db, member);
  // The signal arrives even when another tab is in front, and then this panel must not open
  // anything.
  if (!isVisible())
    return;
  QListWidgetItem* const item = mWizards->currentItem();
  // A row can be current without being selected, for instance after a Ctrl-click on it, so both
  // are checked.
  if (!item || !item->isSelected()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QString::fromLatin1(kSelectFirst),
                       QString::fromLatin1(kSelectFirst));
    return;
  }
  if (is(item, kDocumentReview)) {
    if (!object) {
      ModalQuestion::Box(QMessageBox::Information, nullptr, QString::fromLatin1(kDocumentReview),
                         tr(kNothingToReview));
      return;
    }
    // The children are collected first so that no window is created while the iterator is still
    // walking the object. Three children give three review windows, and an object without children
    // gives none.
    std::vector<xcptref<SmartObject>> items;
    for (SmartIterator it = object->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr))
        items.push_back(child);
    for (xcptref<SmartObject> const& reviewed : items)
      open(new DocumentReviewWizard(reviewed, nullptr, nullptr, false, Qt::WindowFlags()));
  } else if (is(item, kReportABug)) {
    open(new BugReportWizard(department, member, parentProject, nullptr, nullptr, false, Qt::WindowFlags()));
  } else if (is(item, kRequestAnEnhancement)) {
    open(new EnhancementRequestWizard(department, member, parentProject, nullptr, nullptr, false, Qt::WindowFlags()));
  }
}

void DeveloperWizardPanel::wizardDoubleClicked(QListWidgetItem*)
{
  mDialog->accept();
}

void DeveloperWizardPanel::wizardSelectionChanged(QListWidgetItem* item)
{
  // The list reports a null current item when it is cleared.
  if (!item)
    return;
  for (Entry const& entry : kEntries)
    if (is(item, entry.text)) {
      mDescription->setText(tr(entry.description));
      return;
    }
}
