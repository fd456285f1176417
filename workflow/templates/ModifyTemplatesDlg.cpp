/*
 * Runs the template designer, a window in which one panel chooses a template and the other shows
 * its details. The panels report back through events, which event() hands to the matching method.
 * Saving is spread over time: a request is started, the window stays open, and a later answer
 * event finishes the work. Two flags carry the closing across that gap: mCloseAfterSave marks a
 * window that should close once the answer is in, and mConfirmOnClose makes reject() ask about
 * changes first. A change to the template list also arrives as an event and waits while a new
 * template is being made.
 */
#include "workflow/templates/ModifyTemplatesDlg.h"

#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/requests/ContinueErrorEvent.h"
#include "workflow/templates/TemplateDetailsPanel.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtListViewCombo.h"
#include "controls/QtObjectFinder.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/XException.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

char const* const ModifyTemplatesDlg::kModifyTemplatesDlg = "ModifyTemplatesDlg";

namespace {

// The least width the left pane gets when no sizes were saved.
constexpr int kLeftPaneWidth = 200;
constexpr QSize kDefaultSize(1000, 620);
// The workflow window that the designer belongs to.
constexpr char const* kWorkflowWindow = "VedureraZeraruvDlgBase";

using Method = void (XObject::*)(void const*);

// Registration and removal both take the pointer from here, so they pass the same one. The cast to
// the base class's member type is valid because the receiver handed over with it is this window.
Method templateListCallback()
{
  return static_cast<Method>(&ModifyTemplatesDlg::updateTemplateListCB);
}

// The data pointer serves as a yes or no and is never followed: null means no, and so does an
// event of another type.
bool flagOf(QEvent const* e)
{
  auto const* custom = dynamic_cast<LegacyCustomEvent const*>(e);
  return custom && custom->data() != nullptr;
}

} // namespace

// ---- Opening and set-up ----

ModifyTemplatesDlg* ModifyTemplatesDlg::OpenTemplateDesigner(QWidget* widget, VedureraZeraruvInbox& inbox)
{
  // Only one designer is open at a time. It is found by its object name, and the inbox and widget
  // passed in are not used when one is already there.
  if (QWidget* const open = QtObjectFinder::FindTopLevelWidget(QString::fromLatin1(kModifyTemplatesDlg))) {
    open->show();
    open->raise();
    open->activateWindow();
    return qobject_cast<ModifyTemplatesDlg*>(open);
  }
  auto* const designer = new ModifyTemplatesDlg(inbox, widget);
  designer->show();
  return designer;
}

ModifyTemplatesDlg::ModifyTemplatesDlg(VedureraZeraruvInbox& inbox, QWidget* notifyWidget, char const*, bool,
                                       Qt::WindowFlags)
  : ModifyTemplatesDlgBase(nullptr, kModifyTemplatesDlg, false, {}), mInbox(inbox), mNotifyWidget(notifyWidget)
{
  // The window is made with new and has no parent, so closing it is what frees it. A pointer kept
  // from OpenTemplateDesigner() is not valid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  // The form's size leaves the two panes cramped; a saved place and size win.
  resize(kDefaultSize.expandedTo(minimumSizeHint()));
  Positioner::Restore(this);
  initialize();
  // Without saved sizes the left pane takes two fifths, so that the choosers' bars show whole.
  int const left = std::max(kLeftPaneWidth, width() * 2 / 5);
  // At a width of 1000 the left pane gets 400 and the right one 600; below 500 the floor of 200
  // takes over.
  Vesksplitter::LoadSplitterSettings(mModifyTemplatesSplitter, left, width() - left);
}

ModifyTemplatesDlg::~ModifyTemplatesDlg()
{
  // Comes first, so that no list update is delivered to a window that is being taken down.
  mInbox.removeProjectTemplatesUpdateCB(static_cast<XObject*>(this), templateListCallback());
  mConfirmOnClose = false;
  Positioner::Save(this);
  mSelection->shatterCurrentProject();
  mSelection->removeNewTemplateFromSummaries();
  Vesksplitter::SaveSplitterSettings(mModifyTemplatesSplitter);
}

void ModifyTemplatesDlg::InitializeTemplateDlg(VedureraZeraruvInbox& inbox, QWidget* widget, XString& department,
                                               XObject* receiver, void (XObject::*callback)(void const*))
{
  if (widget)
    QtObjectFinder::PostCustomEventToAncestorWithName(widget, kWorkflowWindow, kDesignerOpenedEvent, nullptr);
  // When no department can be read the string is emptied, so the caller never goes on with an old
  // value.
  if (!VedureraZeraruv::GetTemplateDepartment(inbox.getDB(), inbox.getMemberName(), department))
    department = "";
  inbox.addProjectTemplatesUpdateCB(receiver, callback, nullptr);
}

void ModifyTemplatesDlg::initialize()
{
  // Fills mDepartment and registers for list changes before the panels exist; that works because
  // the callback only posts an event.
  InitializeTemplateDlg(mInbox, mNotifyWidget, mDepartment, static_cast<XObject*>(this), templateListCallback());
  mSelection = TemplateSelectionPanel::CreateTemplateSelectionPanel(mInbox, this, mTemplateSelectionGroup, mHelpButton,
                                                                   false, true);
  // The form's own layout widget gives way to the panel just made in the same group. The pointer
  // is cleared so that it does not dangle.
  delete mTemplateSelectionLayoutWidget;
  mTemplateSelectionLayoutWidget = nullptr;
  mSelection->setAcceptButton(mProjectTemplatesOK);
  mSelection->setRejectButton(mModifyTemplatesCancel);
  mSelection->mOverviewList->setColumnText(0, tr("Template Items"));
  mDetails = TemplateDetailsPanel::CreateTemplateDetailsPanel(mInbox, this, mProjectDetailsGroup, true, false, nullptr,
                                                              false, 0, false);
  delete mDetailLayoutWidget;
  mDetailLayoutWidget = nullptr;
  // Links the panels before a saved address is selected.
  mSelection->setProjectDetails(mDetails);
  // No template is open yet, so there is nothing to edit.
  mDetails->disableAll();
  mDetails->setEnabled(false);
  mSelection->selectSavedAddress();
  mSelection->enableTemplateWidgets();
}

void ModifyTemplatesDlg::updateTemplateListCB(void const*)
{
  // Only posts, so the list is reloaded from the event loop and not in the middle of the caller's
  // work. The event queue takes ownership of the event.
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kTemplateListChangedEvent));
}

void ModifyTemplatesDlg::updateTemplateList()
{
  // Reloading now would disturb the template being made. The request is remembered, and loadData()
  // posts it again once the new template is done with.
  if (mSelection->isNewTemplate()) {
    mListUpdatePending = true;
    return;
  }
  mListUpdatePending = false;
  // Read before the reload and put back after it, so the details panel does not lose its state as
  // a new template.
  bool const wasNew = mDetails->mNew;
  mSelection->loadSelections(false);
  if (wasNew)
    mDetails->setNew(true);
  mSelection->enableTemplateWidgets();
}

void ModifyTemplatesDlg::loadData()
{
  mSelection->saveSelectedAddress();
  mDetails->setNew(false);
  // Lets go of the project shown so far before the chosen one is filled in.
  mSelection->shatterCurrentProject();
  // An empty chooser means this location has no template to show, so the details are only
  // disabled.
  if (mSelection->mTemplateComboBox->count() > 0) {
    mSelection->setNewTemplate(false);
    mDetails->disableForSyncing(true);
    mSelection->populateTemplateDetails(mInbox, false);
  } else {
    mDetails->disableAll();
  }
  mSelection->enableTemplateWidgets();
  // Takes up the list change that updateTemplateList() put off. It is posted, so it runs after
  // this load has finished.
  if (mListUpdatePending && !mSelection->isNewTemplate())
    QCoreApplication::postEvent(this, new LegacyCustomEvent(kTemplateListChangedEvent));
}

// ---- Closing ----

void ModifyTemplatesDlg::ProjectTemplatesOKclicked()
{
  // With no project open there is nothing to save, and the window closes at once.
  xcptref<WorkflowProject> const open = mSelection->getOrigProject();
  if (!open) {
    accept();
    return;
  }
  XString const name = open->getProjectName();
  // A refused commit leaves the window open with the entries as they are.
  if (!mSelection->commitTemplate(name.getConst(), false, nullptr, true))
    return;
  // The save is only under way here. The answer event calls accept(), and an error event clears
  // this flag so that the window stays.
  mCloseAfterSave = true;
  mDetails->mClosing = true;
}

void ModifyTemplatesDlg::accept()
{
  // An open task window belongs to the details shown here, so the designer stays until it is
  // closed.
  if (mDetails->areAnyTaskDetailsShowing())
    return;
  ModifyTemplatesDlgBase::accept();
}

void ModifyTemplatesDlg::reject()
{
  // Escape and the title bar come through here as well as Cancel. A save that is being waited for,
  // or a disabled Cancel button, blocks them all.
  if (mDetails->areAnyTaskDetailsShowing() || mCloseAfterSave || !mModifyTemplatesCancel->isEnabled())
    return;
  // The first pass goes to the question about changes. rejectDlg() clears the flag before it calls
  // reject() again, which is what keeps the two from calling each other forever.
  if (mConfirmOnClose) {
    ModifyTemplatesCancelClicked();
    return;
  }
  // When the panel answers no, the window stays for now; the answer to the modify request closes
  // it later if the panel asks for that.
  if (mSelection->closeNowOrLater())
    ModifyTemplatesDlgBase::reject();
}

void ModifyTemplatesDlg::ModifyTemplatesCancelClicked()
{
  rejectDlg();
}

// Returns true when it went on to reject() and false when the window has to stay, be it for an
// open task, a cancelled question or a save still running.
bool ModifyTemplatesDlg::rejectDlg()
{
  if (mDetails->areAnyTaskDetailsShowing())
    return false;
  // True for a new template that has not yet asked for its folder of related files.
  bool const unsavedNew = mSelection->isNewTemplate() && mDetails->mNeedsRelatedFiles;
  // In these three cases no question is asked: a vendor's template, a new one without a folder, or
  // no project in view.
  if (mSelection->isTemplateFromThirdPartyVendor() || unsavedNew || !mSelection->viewingProject()) {
    mConfirmOnClose = false;
    reject();
    return true;
  }
  signed char answer = -1;
  mSelection->projectModified(answer, true);
  if (answer == TemplateSelectionPanel::kAnswerCancel)
    return false;
  // Yes starts a save, so closing is left to its answer event. Any answer other than Yes and
  // Cancel falls through and closes now.
  if (answer == TemplateSelectionPanel::kAnswerYes) {
    mCloseAfterSave = true;
    return false;
  }
  mConfirmOnClose = false;
  reject();
  return true;
}

void ModifyTemplatesDlg::modifyTemplatesHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "projectTemplateScreen.html");
}

// ---- The answers to the question about changes ----

void ModifyTemplatesDlg::restoreLastChoice(char const* location)
{
  // The location is set first, and the template name is then looked up in the chooser.
  mSelection->mLocationComboBox->setPath(location);
  QString const last = QString::fromUtf8(mSelection->getLastTemplate().getConst());
  // A name that is not in the list gives -1 and is shown as typed text instead.
  int const index = mSelection->mTemplateComboBox->findText(last);
  if (index >= 0)
    mSelection->mTemplateComboBox->setCurrentIndex(index);
  else
    mSelection->mTemplateComboBox->setEditText(last);
}

void ModifyTemplatesDlg::handleYes(bool closing)
{
  xcptref<WorkflowProject> const open = mSelection->getProject();
  XString const name = open ? open->getProjectName() : XString();
  // The choosers may already show the member's next choice, so the save goes to the last location
  // and not to the current one.
  SmartPath const last = mSelection->getLastLocationPath();
  if (!mSelection->saveTemplate(name.getConst(), last.getConst(), true, !closing)) {
    // A failed save calls off the closing and puts the choosers back on the template that still
    // has the changes.
    mCloseAfterSave = false;
    restoreLastChoice(last.getConst());
    return;
  }
  // The changes are saved, so the template chosen next can be shown; a closing window needs no
  // such load.
  if (!closing)
    loadData();
  mSelection->setNewTemplate(false);
}

void ModifyTemplatesDlg::handleNo(bool closing)
{
  if (closing) {
    XString const name = mSelection->getLastTemplate();
    if (xcptref<SmartObject> const summary = mSelection->getTemplateSummaryWithName(name.getConst())) {
      SmartTransaction naming(mInbox.getDB());
      modify(summary)->setValue(ProjectSummary::kProjectName, name.getConst());
    }
    deleteNewItem(true);
    return;
  }
  // Must precede loadData(), which can clear the new-template mark that deleteNewItem() tests; in
  // the other order the folder would be left behind.
  deleteNewItem(false);
  loadData();
  mSelection->setNewTemplate(false);
}

void ModifyTemplatesDlg::deleteNewItem(bool closing)
{
  if (!mSelection->isNewTemplate())
    return;
  // On closing, the choosers still point at the new template. On a switch they have moved on, so
  // the last location is the right one.
  SmartPath const location = closing ? mSelection->getCurrentLocationPath() : mSelection->getLastLocationPath();
  if (closing) {
    int const current = mSelection->mTemplateComboBox->currentIndex();
    if (current >= 0)
      mSelection->mTemplateComboBox->removeItem(current);
  }
  // Only the folder this designer asked for is deleted: the one made under the name the details
  // panel gave the new template, never the folder of a template that merely has the same name.
  mDetails->cancelRelatedFilesRequest();
  // Taken before the two fields are reset below. It is empty when no folder was asked for, and
  // then nothing is deleted.
  XString const made = mDetails->mNeedsRelatedFiles ? XString() : mDetails->mPendingProjectName;
  mDetails->mPendingProjectName = "";
  mDetails->mNeedsRelatedFiles = true;
  // Both of the first two branches are used below, so a shorter location cannot name a folder.
  if (made.isEmpty() || location.getDepth() < 2)
    return;
  // For the location kAllDepartments, Sales and the name Onboarding, the path is kTemplates,
  // Sales, Onboarding. Any other first branch leads to the vendor templates.
  SmartPath folder(location.getBranch(0) == VedureraZeraruv::kAllDepartments ? DefaultContact::kTemplates
                                                                               : DefaultContact::kVendorTemplates);
  folder.addBranch(location.getBranch(1).getConst());
  // A failure is swallowed: the folder may remain, but closing or switching goes on.
  try {
    folder.addBranch(made.getConst());
    DigitalFileAPI files(mInbox.getDB(), mInbox.getMemberName().getConst(), mInbox.getMemberPassword().getConst());
    files.deleteDigitalItem(Contact::kDefaultContact, folder.getConst());
  } catch (XException const&) {
  }
}

void ModifyTemplatesDlg::templateSelectionChanged()
{
  // Leaving an open project that has changed, or whose details are hidden, commits it before the
  // new choice is taken up.
  if ((mSelection->hasTemplateChanged() || mDetails->isHidden()) && mSelection->getOrigProject()) {
    XString const name = mSelection->getOrigProject()->getProjectName();
    if (!mSelection->commitTemplate(name.getConst(), true, nullptr, false)) {
      // The commit was refused, so the template chooser returns to the template that is still
      // open.
      restoreLastChoice(mSelection->getCurrentLocationPath().getConst());
      return;
    }
  }
  mSelection->templateSelectionChanged();
}

void ModifyTemplatesDlg::locationSelected(char const* location)
{
  // The argument is the place being left, not the new one. Null or empty text falls back to the
  // last known location.
  XString const place = location && *location ? XString(location) : XString(mSelection->getLastLocationPath().getConst());
  bool invalid = false;
  // The test also reports through invalid whether the entries can be saved at all. Vendor
  // templates are skipped and never committed from here.
  if (mSelection->getOrigProject() && mSelection->hasTemplateChanged(&invalid) &&
      !mSelection->isTemplateFromThirdPartyVendor(place.getConst())) {
    XString const name = mSelection->getOrigProject()->getProjectName();
    // Invalid entries are not even offered for saving; either way the choosers go back to the old
    // place and its details are shown again.
    if (invalid || !mSelection->commitTemplate(name.getConst(), true, place.getConst(), false)) {
      restoreLastChoice(place.getConst());
      mSelection->displayDetailsPanel(-1);
      return;
    }
  }
  // The old project is released before the list of the new location replaces the one it came from.
  mSelection->shatterCurrentProject();
  mSelection->loadTemplateList();
  mSelection->enableTemplateWidgets();
}

void ModifyTemplatesDlg::handleTemplateError(QString const& text, bool restore)
{
  // Only the modify request writes its template's place in front of its text; any other text
  // with a colon is shown whole.
  bool const placed = !mSelection->getModifyRequest().isEmpty() &&
                      (text.startsWith(QString::fromUtf8(VedureraZeraruv::kAllDepartments)) ||
                       text.startsWith(QString::fromUtf8(VedureraZeraruv::kAllVendors))) &&
                      text.contains(QLatin1Char(':'));
  // An error without a place says nothing about which template to return to, so the cached
  // templates are invalidated instead.
  if (!placed) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Error"), text);
    mSelection->displayDetailsPanel(-1);
    mInbox.invalidateProjectTemplates(true);
    return;
  }
  // Cuts at the first colon: with P for the leading department text, "P/Sales:Name in use" gives
  // the location "P/Sales" and the message "Name in use". Later colons stay in the message.
  int const colon = int(text.indexOf(QLatin1Char(':')));
  QString const location = text.left(colon);
  // The request is over. Were it kept, a later unrelated error could be taken for one with a
  // place.
  mSelection->clearModifyRequest();
  mRestoreOnError = restore;
  // The save failed, so no later answer may close the window on its account.
  mCloseAfterSave = false;
  ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Error"), text.mid(colon + 1));
  mProjectTemplatesOK->setEnabled(true);
  // reject() refuses while this button is disabled, so without this the window could not be
  // dismissed.
  mModifyTemplatesCancel->setEnabled(true);
  mSelection->setEnabled(true);
  if (restore)
    restoreLastChoice(location.toUtf8().constData());
  else
    mSelection->displayDetailsPanel(-1);
}

bool ModifyTemplatesDlg::event(QEvent* e)
{
  int const type = int(e->type());
  switch (type) {
  case TemplateSelectionPanel::kErrorEvent:
    if (auto const* error = dynamic_cast<QtErrorEvent const*>(e)) {
      // A plain error event carries no flag and counts as not to be restored.
      auto const* withFlag = dynamic_cast<ContinueErrorEvent const*>(e);
      handleTemplateError(error->getErrorMsg(), withFlag && withFlag->shouldContinue());
    }
    break;
  case TemplateSelectionPanel::kLoadTemplateEvent:
    loadData();
    break;
  case TemplateSelectionPanel::kLocationSelectedEvent: {
    // The receiver owns the string sent with the event. It is copied and then deleted here, so the
    // event must not be handled twice.
    auto* const previous = static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data());
    XString const location = previous ? *previous : XString();
    delete previous;
    locationSelected(location.getConst());
    break;
  }
  case kNewTaskEvent:
    mSelection->newTaskActivated();
    break;
  case kReloadOverviewEvent:
    mSelection->forgetRememberedEntry();
    // The flag is passed on inverted: an event without data loads with true.
    mSelection->loadTemplateOverview(!flagOf(e));
    break;
  case kProjectNameChangedEvent:
    mSelection->projectNameChanged();
    break;
  case kTaskNameChangedEvent:
    mSelection->taskNameChanged();
    break;
  case TemplateSelectionPanel::kNewTemplateAnswer:
    mSelection->setEnabled(true);
    // A new template is saved. The window closes only if OK or Yes asked for it, otherwise it just
    // becomes usable again.
    if (mCloseAfterSave) {
      mConfirmOnClose = false;
      accept();
    }
    break;
  case kInsertTemplateAnswer:
    // The clipboard is emptied only once the insertion has been answered, and only after a cut; a
    // copied template can be inserted again.
    if (mSelection->wasTemplateCut()) {
      mSelection->setTemplateWasCut(false);
      VedureraZeraruv::ClearProjectClipboard(mInbox.getDB(), mInbox.getMemberName());
    }
    break;
  case TemplateSelectionPanel::kModifyTemplateAnswer:
    mSelection->clearModifyRequest();
    mSelection->setEnabled(true);
    // Either the panel put the closing off, or this window was waiting for its own save.
    if (mSelection->isToCloseWhenAnswered() || mCloseAfterSave) {
      mConfirmOnClose = false;
      mCloseAfterSave = false;
      accept();
    }
    break;
  case TemplateSelectionPanel::kAnsweredNoEvent:
    handleNo(flagOf(e));
    break;
  case TemplateSelectionPanel::kAnsweredYesEvent:
    handleYes(flagOf(e));
    break;
  case TemplateSelectionPanel::kTemplateChosenEvent:
    templateSelectionChanged();
    break;
  case kTemplateListChangedEvent:
    updateTemplateList();
    break;
  default:
    break;
  }
  // Every event goes on to the form, handled or not, since painting, keys and closing depend on
  // it. After an accept() above the window still exists, because Qt defers the deletion.
  return ModifyTemplatesDlgBase::event(e);
}
