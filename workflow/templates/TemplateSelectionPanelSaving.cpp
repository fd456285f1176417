// Saving the open template to the workflow centre, the change test and the question about
// unsaved changes, and removing templates and folders.
#include "workflow/templates/TemplateSelectionPanel.h"

#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/requests/TemplateSaveMessages.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtListViewCombo.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Reads the edit field and not mProject, so the name is the one typed, even before copyTo has
// moved the field's contents into the project.
XString typedName(ProjectDetailsPanel* details)
{
  return XString(details->mProjectName->text().toUtf8().constData());
}

// The save and removal messages get a path with one branch per line: "Sales~Offers" becomes
// "Sales", a line feed and "Offers". A path without "~" stays as it is.
XString linesOf(char const* path)
{
  XString lines(path);
  lines.replace("~", "\n");
  return lines;
}

// The related-files folder of a template: the tree, the department or vendor, the name.
XString relatedFilesFolder(bool vendor, char const* department, char const* name)
{
  SmartPath path(vendor ? DefaultContact::kVendorTemplates : DefaultContact::kTemplates);
  path.addBranch(department);
  path.addBranch(name);
  return XString(path.getConst());
}

// Null counts as empty and outer blanks are dropped, so the two rename checks below see "Offer "
// and "Offer" as the same name and rename nothing.
XString trimmed(char const* text)
{
  XString value(text ? text : "");
  value.trim();
  return value;
}

} // namespace

// Checks and fills in one go: copyTo writes the widgets into mProject, so the project may already
// be altered when the answer is false. The assignment test has to follow it, or it would judge the
// tasks as they were before the latest edits.
bool TemplateSelectionPanel::canSaveTemplate()
{
  if (!mDetails || !mProject)
    return false;
  if (!mDetails->verifyProjectHasName(true) || !mDetails->copyTo(mProject, true, false))
    return false;
  if (!mProject->doAllTasksHaveAssignments()) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Cannot Save Template"),
                       tr("This project has tasks with no assignments") + QLatin1Char('\n') +
                         tr("All tasks must have a valid assignment."));
    return false;
  }
  return true;
}

// Fills a deep clone from the widgets, so asking does not write the edits into mProject. Input
// that copyTo refuses counts as changed and sets *invalid; without mOrigProject there is nothing
// to compare with and the answer is false. The invalid pointer may be null.
bool TemplateSelectionPanel::hasTemplateChanged(bool* invalid)
{
  if (invalid)
    *invalid = false;
  if (!mProject || !mDetails)
    return false;
  SmartTransaction comparing(db());
  xcptref<WorkflowProject> const copy(mProject->deepClone(true));
  bool changed = true;
  if (!mDetails->copyTo(copy, false, mNewTemplate)) {
    if (invalid)
      *invalid = true;
  } else if (!mOrigProject) {
    changed = false;
  } else {
    makeBranchesPresent(copy);
    // A rename alone is no change: both carry the edited project's object name and the loaded
    // project name.
    XString const name = NameOf(xcptref<SmartObject>(mProject));
    modify(copy)->setName(name.getConst());
    modify(mOrigProject)->setName(name.getConst());
    // With "Offer" loaded and "Offer 2" typed, the clone gets "Offer" back here, so only
    // differences other than the name can make isDeepClone fail.
    modify(copy)->setProjectName(mOrigProject->getProjectName().getConst());
    changed = !copy->isDeepClone(xcptref<SmartObject>(mOrigProject));
  }
  // All three branches meet here, so the temporary clone is broken up whatever the outcome. An
  // early return from one of them would skip this.
  modify(copy)->shatter();
  return changed;
}

// True lets the caller leave the template: no project was in view, a third-party vendor's template
// was open and needs no saving, or the request was queued. It does not mean that the workflow
// centre has accepted the save. False means the caller must stay, for instance while task details
// are showing or when the name is not unique.
bool TemplateSelectionPanel::commitTemplate(char const* origName, bool checkName, char const* location, bool closing)
{
  if (mDetails && mDetails->areAnyTaskDetailsShowing())
    return false;
  if (!viewingProject()) {
    if (closing)
      removeCutTemplateFromClipboard();
    mNewTemplate = false;
    return true;
  }
  if (!isTemplateNameUnique(true, nullptr, false) || !storeLastSelection(true))
    return false;
  if (isTemplateFromThirdPartyVendor()) {
    removeCutTemplateFromClipboard();
    mNewTemplate = false;
    return true;
  }
  // Mind the order: saveTemplate takes location before checkName, the reverse of this method, and
  // its last argument is the opposite of closing.
  if (!saveTemplate(origName, location, checkName, !closing)) {
    displayDetailsPanel(-1);
    return false;
  }
  removeCutTemplateFromClipboard();
  // Cleared only after saveTemplate, which reads the flag to choose between adding and modifying.
  // The failure branch above leaves it alone, so a retry takes the same route.
  mNewTemplate = false;
  return true;
}

bool TemplateSelectionPanel::saveTemplate(char const* origName, char const* location, bool checkName, bool goOn)
{
  if (!canSaveTemplate())
    return false;
  // The buttons stay disabled after a successful queueing; the failure paths below enable them
  // again before returning false.
  enableHostButtons(false);
  try {
    bool withinDept = true;
    // Besides the path this call settles withinDept, which both kinds of request carry.
    XString const destination = getTemplateDestination(location, withinDept);
    saveSelectedAddress();
    // The caller's checkName counts only for a new template; an existing one is sent with true in
    // its place.
    if (mNewTemplate) {
      addNewTemplate(destination.getConst(), withinDept, goOn, checkName, origName);
    } else if (!modifyTemplate(destination.getConst(), withinDept, goOn, true, origName)) {
      enableHostButtons(true);
      return false;
    }
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Cannot Save Template Information"),
                       QString::fromUtf8(failure.what()));
    displayDetailsPanel(-1);
    enableHostButtons(true);
    // Nothing was queued: a caller must not go on as if the template were saved.
    return false;
  }
  return true;
}

// Sends the project as a new object whose object name is the typed name. The answer goes to mHost
// as kNewTemplateAnswer, so returning from here only means that the request is in the outbox.
void TemplateSelectionPanel::addNewTemplate(char const* destination, bool withinDept, bool goOn, bool checkName,
                                            char const* origName)
{
  XString const name = typedName(mDetails);
  xcptref<NewTemplateMessage> const request(new NewTemplateMessage(mHost, kNewTemplateAnswer));
  XString const lines = linesOf(destination);
  // linesOf worked on a copy, so destination still has its "~" when SmartPath takes the first
  // branch as the department.
  XString const department(SmartPath(destination).getBranch(0).getConst());
  mDetails->createDigitalFileForProject(true);
  {
    // The project must have its final name before the request takes it below. The block ends this
    // transaction before the related files are renamed.
    SmartTransaction naming(db());
    modify(mProject)->setName(name.getConst());
  }
  // Comes before the queueing on purpose of order: an XException from the rename ends in
  // saveTemplate's handler and no request is sent.
  checkForNewNameChange(name.getConst(), department.getConst(), withinDept);
  {
    SmartTransaction filling(db());
    modify(request)->setCheckName(checkName);
    modify(request)->setContinue(goOn);
    modify(request)->setDestination(lines.getConst());
    modify(request)->setObjectName(name.getConst());
    modify(request)->setOrigProjectName(origName);
    modify(request)->setProject(xcptref<SmartObject>(mProject));
    modify(request)->setRecipient(member().getConst());
    modify(request)->setSender(member().getConst());
    modify(request)->setWithinDept(withinDept);
  }
  setEnabled(false);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// An existing template keeps its object name, and the typed name travels separately as the project
// name: object "Offer" retyped as "Offer 2" sends both. Failure shows as an exception, not as a
// false result.
bool TemplateSelectionPanel::modifyTemplate(char const* destination, bool withinDept, bool goOn, bool checkName,
                                            char const* origName)
{
  XString const name = typedName(mDetails);
  xcptref<ModifyTemplateMessage> const request(new ModifyTemplateMessage(mHost, kModifyTemplateAnswer));
  XString const lines = linesOf(destination);
  {
    SmartTransaction filling(db());
    modify(request)->setCheckName(checkName);
    modify(request)->setContinue(goOn);
    modify(request)->setDepartment(SmartPath(destination).getBranch(0).getConst());
    modify(request)->setDestination(lines.getConst());
    modify(request)->setObjectName(NameOf(xcptref<SmartObject>(mProject)).getConst());
    modify(request)->setOrigProjectName(origName);
    modify(request)->setProject(xcptref<SmartObject>(mProject));
    modify(request)->setProjectName(name.getConst());
    modify(request)->setRecipient(member().getConst());
    modify(request)->setSender(member().getConst());
    modify(request)->setWithinDept(withinDept);
  }
  setEnabled(false);
  mModifyRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}

// Does nothing and succeeds unless a new template is open. Otherwise the name check and the
// digital file come first, and commitTemplate is reached only when both succeed.
bool TemplateSelectionPanel::saveNewTemplateInfo()
{
  if (!mNewTemplate)
    return true;
  if (!mDetails->verifyProjectHasName(true) || !mDetails->createDigitalFileForProject(true))
    return false;
  return commitTemplate(WorkflowProject::kNewTemplate, true, nullptr, false);
}

// Moves the related files from the pending name to the typed one. Exceptions are not caught here,
// unlike in checkForNameChange, so a failed rename reaches the caller.
void TemplateSelectionPanel::checkForNewNameChange(char const* newName, char const* department, bool withinDept)
{
  XString const oldName = trimmed(mDetails->mPendingProjectName.getConst());
  XString const wanted = trimmed(newName);
  if (oldName == wanted.getConst())
    return;
  XString place(department ? department : "");
  // Without a department the lookup fills place and also replaces the withinDept passed in, so
  // folder tree and department come from the same source.
  if (place.isEmpty())
    withinDept = VedureraZeraruv::GetTemplateDepartment(db(), member(), place);
  DigitalFileAPI files(db(), member().getConst(), mInbox->getMemberPassword().getConst());
  // relatedFilesFolder asks for "vendor", hence the negation: withinDept true selects kTemplates,
  // false kVendorTemplates.
  files.renameDigitalItem(Contact::kDefaultContact, relatedFilesFolder(!withinDept, place, oldName).getConst(),
                          Contact::kDefaultContact, relatedFilesFolder(!withinDept, place, wanted).getConst(), true);
}

// Counterpart for a name the caller supplies. An XException from the rename is swallowed, so
// callers cannot tell whether a folder was moved.
void TemplateSelectionPanel::checkForNameChange(char const* oldName, char const* department, bool vendor)
{
  XString const before = trimmed(oldName);
  XString const after = trimmed(typedName(mDetails).getConst());
  if (before == after.getConst())
    return;
  // A template need not have such a folder.
  try {
    DigitalFileAPI files(db(), member().getConst(), mInbox->getMemberPassword().getConst());
    files.renameDigitalItem(Contact::kDefaultContact, relatedFilesFolder(vendor, department, before).getConst(),
                            Contact::kDefaultContact, relatedFilesFolder(vendor, department, after).getConst(), false);
  } catch (XException const&) {
  }
}

// Settles the open template before starting another: first an unsaved new one, then changes to a
// loaded one. If either save is refused, no new project is begun.
void TemplateSelectionPanel::newProjectTemplateActivated()
{
  if (!saveNewTemplateInfo())
    return;
  if (!mNewTemplate && hasTemplateChanged()) {
    XString const loadedName = mOrigProject ? mOrigProject->getProjectName() : XString();
    if (!commitTemplate(loadedName.getConst(), true, nullptr, false)) {
      // The combo box may already show the new choice, so it is set back to mTemplateName, the
      // template still open. findText gives -1 for a name not in the list; then only the edit text
      // is restored.
      mTemplateComboBox->setEditText(QString::fromUtf8(mTemplateName.getConst()));
      int const index = mTemplateComboBox->findText(QString::fromUtf8(mTemplateName.getConst()));
      if (index >= 0)
        mTemplateComboBox->setCurrentIndex(index);
      return;
    }
  }
  if (mTemplateComboBox->count() == 0)
    mRememberedEntry = nullptr;
  // Must not move up: the refusal branch above still needs the old mTemplateName.
  mTemplateName = WorkflowProject::kNewTemplate;
  if (storeLastSelection(true)) {
    mNewTemplate = false;
    if (mProjectMode)
      mRememberedEntry = nullptr;
    newProject();
  }
}

// Returns true for the three known answers and false for any other value. Yes is passed to the
// host in both modes; No is passed on only outside project mode and is otherwise handled here.
bool TemplateSelectionPanel::handleConfirmation(signed char answer, bool closing)
{
  // The event's data pointer carries the closing flag itself, 1 or 0, and must not be
  // dereferenced.
  void* const flag = reinterpret_cast<void*>(quintptr(closing ? 1 : 0));
  switch (answer) {
  case kAnswerYes:
    postToHost(kAnsweredYesEvent, flag);
    return true;
  case kAnswerNo:
    if (!mProjectMode) {
      postToHost(kAnsweredNoEvent, flag);
      return true;
    }
    // Declining the save while the panel stays open drops the new-template state and reloads the
    // list for the name now in the combo box. When closing, none of this is needed.
    if (!closing) {
      mNewTemplate = false;
      mTemplateName = mTemplateComboBox->currentText().toUtf8().constData();
      loadTemplateList();
      enableTemplateWidgets();
    }
    return true;
  case kAnswerCancel:
    selectLastItem();
    return true;
  default:
    return false;
  }
}

// Without a selected location it fails silently; a selected one that has no object brings a
// warning and ends the new-template state.
bool TemplateSelectionPanel::addTemplateToCollection(xcptref<SmartObject> summary, char const* name)
{
  if (mLocationComboBox->getListView()->selectedItems().isEmpty())
    return false;
  xcptref<SmartObject> const location = selectedLocationObject();
  if (!location) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Cannot create new template"),
                       tr("Address path does not exist."));
    mNewTemplate = false;
    return false;
  }
  SmartTransaction adding(db());
  modify(modify(location)->getChildWithNameNoFail(kTemplates, nullptr))->addChild(name, summary);
  return true;
}

// Removes just the kNewTemplate entry. A missing location or template collection ends it quietly,
// as there is nothing to remove.
void TemplateSelectionPanel::removeNewTemplateFromSummaries()
{
  xcptref<SmartObject> const location = selectedLocationObject();
  xcptref<SmartObject> const templates = location ? location->getChildWithName(kTemplates) : xcptref<SmartObject>();
  if (!templates)
    return;
  SmartTransaction removing(db());
  modify(templates)->deleteChild(WorkflowProject::kNewTemplate);
}

void TemplateSelectionPanel::removeCutTemplateFromClipboard()
{
  if (!mTemplateWasCut)
    return;
  // The paste moves a cut template; only a record that holds nothing is dropped here.
  xcptref<SmartObject> const clipboard = VedureraZeraruv::GetFromProjectClipboard(db(), member());
  SmartHammer const dropCopy(clipboard);
  if (clipboard && clipboard->getNumChildren() == 0)
    VedureraZeraruv::ClearProjectClipboard(db(), member());
}

// The caller fills in what is to be removed; this adds the addressing and queues. The buttons go
// off until event() receives the removal answer or an error.
void TemplateSelectionPanel::queueRemoval(xcptref<RemoveTemplateMessage> const& queued)
{
  {
    SmartTransaction addressing(db());
    modify(queued)->setRecipient(member().getConst());
    modify(queued)->setSender(member().getConst());
  }
  enableHostButtons(false);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(queued));
}

void TemplateSelectionPanel::deleteActivated()
{
  // Outside the all-departments view the designer deletes the selected entry.
  if (!showsAllDepartments()) {
    deleteFromOverview();
    return;
  }
  if (!areOnlyProjectsSelected())
    return;
  if (ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Delete Project(s) "),
                         tr("Are you sure you want to delete the selected project(s)?"), tr("&Yes"), tr("&No"),
                         QString(), 0, 1) != 0)
    return;
  XStringList locations;
  // The locations are collected now, but the entries leave the list only when
  // kTemplatesRemovedEvent arrives.
  mOverviewList->getSelectedLocations(locations);
  xcptref<RemoveTemplateMessage> const request(new RemoveTemplateMessage(this, kTemplatesRemovedEvent));
  {
    SmartTransaction filling(db());
    modify(request)->setLocations(locations);
  }
  queueRemoval(request);
}

void TemplateSelectionPanel::deleteFolder()
{
  SmartPath path = getCurrentLocationPath();
  // The tree and its departments cannot be deleted here: a path of two branches stops, one of
  // three, such as tree, "Sales", "Old", goes on.
  if (path.getDepth() <= 2)
    return;
  if (ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Delete Folder "),
                         tr("Are you sure you want to delete this folder and all of its contents?"), tr("&Yes"),
                         tr("&No"), QString(), 0, 1) != 0)
    return;
  // Has to be read before removeFirstBranch, which takes away the branch being tested. The example
  // path then goes out as "Sales" and "Old" on two lines.
  bool const vendor = path.getBranch(0) != VedureraZeraruv::kAllDepartments;
  path.removeFirstBranch(nullptr);
  xcptref<RemoveTemplateMessage> const request(new RemoveTemplateMessage(this, kFolderRemovedEvent));
  {
    SmartTransaction filling(db());
    modify(request)->setFolder(true);
    modify(request)->setLocation(linesOf(path.getConst()).getConst());
    modify(request)->setVendor(vendor);
  }
  queueRemoval(request);
}

// Answers to queued requests come back here as events, along with the panel's own selection
// events. Types not listed go to the base class.
bool TemplateSelectionPanel::event(QEvent* e)
{
  switch (int(e->type())) {
  case kErrorEvent:
    if (auto const* error = dynamic_cast<QtErrorEvent const*>(e))
      ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Error"), error->getErrorMsg());
    enableHostButtons(true);
    return true;
  case kFolderRemovedEvent:
    enableHostButtons(true);
    locationPushButtonClicked();
    // Set before selectSavedDepartment so that the reload is already pending when the selection
    // runs; the template removal below keeps the same order.
    mReloadPending = true;
    selectSavedDepartment();
    return true;
  case kTemplateLoadedEvent:
    if (auto const* answer = dynamic_cast<SmartEvent const*>(e)) {
      enableHostButtons(true);
      // The finished request is forgotten before templateLoaded runs, so a load started from there
      // is not wiped out afterwards.
      mLoadRequest = "";
      templateLoaded(answer->getObjectRef(),
                     answer->getValueFor(LoadTemplateMessage::kLocation).toUtf8().constData());
    }
    return true;
  case LoadTemplateMessage::kLoadFailedEvent:
    // Nothing was loaded: the details give up their syncing texts and the member may choose again.
    enableHostButtons(true);
    mLoadRequest = "";
    emptyDetails();
    enableTemplateWidgets();
    if (auto const* error = dynamic_cast<QtErrorEvent const*>(e))
      ModalQuestion::Box(QMessageBox::Warning, this, tr(StartProjectDlg::kCannotDisplayTemplateData),
                         error->getErrorMsg());
    return true;
  case kTemplateRemovedEvent:
    enableHostButtons(true);
    mReloadPending = true;
    selectSavedAddress();
    return true;
  case kTemplatesRemovedEvent:
    mReloadPending = true;
    mOverviewList->removeSelectedItems();
    enableHostButtons(true);
    return true;
  case kSelectFirstEntryEvent:
    if (LegacyListViewItem* const first = mOverviewList->firstChild())
      mOverviewList->setSelected(first, true);
    return true;
  case kReselectEntryEvent:
    // Blocking signals keeps the reselection from being reported as a new choice by the member. A
    // null mRememberedEntry leaves the selection alone.
    mOverviewList->blockSignals(true);
    if (mRememberedEntry)
      mOverviewList->setSelected(mRememberedEntry, true);
    mOverviewList->blockSignals(false);
    return true;
  default:
    return TemplateSelectionPanelBase::event(e);
  }
}
