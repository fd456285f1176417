// The action editor's pages besides delivery: opening a file or running a program, selecting a
// contact, starting a project, and changing the task's status or transferring it.
#include "workflow/templates/ActionSelectorPanel.h"

#include "workflow/templates/InsertIntoMessageDlg.h"
#include "workflow/templates/TemplateListView.h"

#include "controls/LegacyTextEdit.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/GroupListView.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "utility/XException.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskStatusPanel.h"
#include "workflow/inbox/TimeSpentDlg.h"
#include "workflow/projects/AssociatedContactsDlg.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include "objects/model/SmartData.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace {

// The profile branch for the browse folder. Reading and writing must name the same branch, or the
// remembered folder is not found again.
char const* const kSkillBranch = "VedureraZeraruvSkill";

} // namespace

// ---- Open file or run a program ----

bool ActionSelectorPanel::getOpenSelection() const
{
  // True means a data file, false a program. Only the data file radio is asked, so the two radios
  // must be kept opposite by the slots below and by the loader.
  return mRadioOpenLaunchDataFile->isChecked();
}

void ActionSelectorPanel::RadioOpenLaunchDataFileClicked()
{
  // Checking the clicked radio again is needed: a radio outside any exclusive group switches off
  // when it is clicked while on, and both would then be clear.
  mRadioOpenLaunchDataFile->setChecked(true);
  mRadioOpenRunApp->setChecked(false);
  enableWidgets();
}

void ActionSelectorPanel::RadioOpenRunAppClicked()
{
  mRadioOpenRunApp->setChecked(true);
  mRadioOpenLaunchDataFile->setChecked(false);
  enableWidgets();
}

void ActionSelectorPanel::ActionOpenBrowseAppClicked()
{
  try {
    XString const member = mInbox.getMemberName();
    SmartData const none("");
    QString const start = QString::fromUtf8(
      MemberProfile::GetOption(mInbox.getDB(), member.getConst(), kSkillBranch, VedureraZeraruv::kBrowsePath, &none)
        .getString());
    // The program is only named here; nothing of this editor runs it.
    QString const chosen = FileDialog::GetOpenFileNameA(start, tr("Application (*)"), this, nullptr,
                                                        tr("Choose an application to run"));
    // A cancelled dialog gives an empty name; the field and the remembered folder then stay as
    // they were.
    if (chosen.isEmpty())
      return;
    // The field takes the bare file name, and the folder is remembered for the next browse:
    // choosing "/opt/tools/run" shows "run" and stores "/opt/tools" in the member's profile.
    QFileInfo const file(chosen);
    mOpenRunApp->setText(file.fileName());
    MemberProfile::SetOption(mInbox.getDB(), member.getConst(), kSkillBranch, VedureraZeraruv::kBrowsePath,
                             SmartData(Utf8(file.absolutePath()).getConst()));
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Choose Application"),
                       QString::fromUtf8(failure.what()));
  }
}

// Lets the member pick the data file to open. The picked file is kept in a data object of the
// draft, while the field shows only its name, which setOpenFileInfo later stores as the browse
// file.
void ActionSelectorPanel::ActionOpenBrowseDataFileClicked()
{
  try {
    xcptref<SmartObject> data;
    {
      // The inner braces end this transaction before the dialog opens, so it is not held while the
      // member browses.
      SmartTransaction const making(mInbox.getDB());
      data = modify(mDraft)->getBrowseFileDataNoFail();
    }
    if (!AssociatedContactsDlg::SelectFile(mInbox, getProject(), mAction, data, mFolderPath.getConst(),
                                           mFileOwner.getConst(), true, true))
      return;
    XString name;
    // The name comes from the first child of the data object, so this must follow a successful
    // selection.
    data->getFirstAbstractChild(&name);
    mOpenLaunchDataFile->setText(Text(name));
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Choose File"), QString::fromUtf8(failure.what()));
  }
}

bool ActionSelectorPanel::isTextPasteAvailable()
{
  // Asks for the text under the same database and member name that Cut and Copy pass when saving,
  // so text they saved can be offered here.
  return !VedureraZeraruv::GetFromTextClipboard(mInbox.getDB(), mInbox.getMemberName()).isEmpty();
}

// Copy changes nothing and needs only a selection, while Cut, Paste and Insert edit the command
// line and so need the program radio as well. Testing runApp first spares the clipboard lookup
// when a data file is chosen; this matters because the method runs at each change of the
// selection.
void ActionSelectorPanel::enableOpenCCP()
{
  bool const selected = mCmdLine->hasSelectedText();
  bool const runApp = mRadioOpenRunApp->isChecked();
  ActionSelectorOpenCut->setEnabled(selected && runApp);
  ActionSelectorOpenCopy->setEnabled(selected);
  ActionSelectorOpenPaste->setEnabled(runApp && isTextPasteAvailable());
  ActionSelectorOpenInsert->setEnabled(runApp);
}

void ActionSelectorPanel::CmdLineSelectionChanged()
{
  enableOpenCCP();
}

// The shared end of Paste and Insert: the text replaces the selection, or goes in at the cursor if
// there is none. textCursor() returns a copy, but removing through it edits the document itself,
// so the field follows. insertPlainText keeps markup characters as typed, and the focus returns to
// the field so that typing can go on.
void ActionSelectorPanel::insertIntoCmdLine(QString const& text)
{
  mCmdLine->textCursor().removeSelectedText();
  mCmdLine->insertPlainText(text);
  mCmdLine->setFocus();
}

void ActionSelectorPanel::ActionSelectorOpenCutClicked()
{
  // Without this test an empty selection would be saved over the text already on the clipboard.
  if (!mCmdLine->hasSelectedText())
    return;
  // Saved before the removal, since the selected text is gone afterwards.
  VedureraZeraruv::SaveToTextClipboard(mInbox.getDB(), mInbox.getMemberName(),
                                       mCmdLine->selectedText().toUtf8().constData());
  mCmdLine->textCursor().removeSelectedText();
  enableOpenCCP();
}

void ActionSelectorPanel::ActionSelectorOpenCopyClicked()
{
  if (!mCmdLine->hasSelectedText())
    return;
  VedureraZeraruv::SaveToTextClipboard(mInbox.getDB(), mInbox.getMemberName(),
                                       mCmdLine->selectedText().toUtf8().constData());
  // Refreshed because the saved text may make Paste available for the first time.
  enableOpenCCP();
}

void ActionSelectorPanel::ActionSelectorOpenPasteClicked()
{
  insertIntoCmdLine(Text(VedureraZeraruv::GetFromTextClipboard(mInbox.getDB(), mInbox.getMemberName())));
}

void ActionSelectorPanel::ActionSelectorOpenInsertClicked()
{
  // Declared outside the try block because the dialog that supplies it is destroyed at the block's
  // end. Cancelling or a failure returns before the insertion, so the command line stays
  // unchanged.
  XString token;
  try {
    InsertIntoMessageDlg dialog(mInbox, mRelatedItems, xcptref<WorkflowTask>(getOwner()),
                                "Insert into Command Line", "Select a token to insert into the command line parameters.");
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return;
    token = dialog.getSelectedToken();
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Insert Token"), QString::fromUtf8(failure.what()));
    return;
  }
  insertIntoCmdLine(Text(token));
}

// Writes the open-file page into the action. Both kinds share the one browse-file value, and the
// open selection tells which kind it is; the text in the field of the other kind is not stored.
bool ActionSelectorPanel::setOpenFileInfo(xcptref<Action> action)
{
  bool const openFile = getOpenSelection();
  modify(action)->setOpenSelection(openFile);
  // Trimmed, so a field of blanks counts as empty and is refused with the warning for its kind.
  QString const file = (openFile ? mOpenLaunchDataFile : mOpenRunApp)->text().trimmed();
  if (file.isEmpty()) {
    if (openFile)
      warn(tr("File not selected"), tr("You must select a file to launch. "));
    else
      warn(tr("Application not selected"), tr("You must select an application to run. "));
    return false;
  }
  modify(action)->setBrowseFile(Utf8(file));
  modify(action)->setValue(Action::kCloseAfterFileLaunch, mCloseAfterFileLaunch->isChecked());
  modify(action)->setCmdLine(Utf8(mCmdLine->toPlainText()));
  return true;
}

void ActionSelectorPanel::loadOpenFileData()
{
  xcptref<Action> const action = mDraft;
  // Starts as true so that the page shows the data file choice if the getter leaves the variable
  // alone.
  bool openFile = true;
  action->getOpenSelection(openFile);
  mRadioOpenLaunchDataFile->setChecked(openFile);
  mRadioOpenRunApp->setChecked(!openFile);
  XString file;
  action->getBrowseFile(file);
  (openFile ? mOpenLaunchDataFile : mOpenRunApp)->setText(Text(file));
  XString line;
  action->getCmdLine(line);
  mCmdLine->setPlainText(Text(line));
  mCloseAfterFileLaunch->setChecked(action->getBoolean(Action::kCloseAfterFileLaunch, false));
}

// ---- Select contact ----

void ActionSelectorPanel::loadSelectContactList()
{
  mContactFolders = ProjectDigitalFileDlg::AddProjectDigitalFileDlg(mInbox, QString(), mDigitalFileFrame, QString(),
                                                                    true, nullptr, false, false, nullptr);
  // Connected before the load below is started, so that the signal cannot be missed.
  connect(mContactFolders, &DigitalFileDlg::foldersLoaded, this, &ActionSelectorPanel::onFoldersLoaded);
  // The tree starts at the contacts branch below the panel's folder path. Extending the path
  // stands inside the try block, so a failure there leaves the tree without its load but does not
  // stop the panel.
  SmartPath contacts(mFolderPath.getConst());
  try {
    contacts.addBranch(WorkflowProject::kContacts);
    mContactFolders->loadDigitalFiles(Text(contacts), Text(mFileOwner));
  } catch (XException const&) {
    // The tree shows what it could load.
  }
  if (isActionForTask())
    mContactFolders->enableSelectOnlyWidgets();
}

// Puts the stored contact back on the first signal only. Without the flag, a later load of folders
// would replace what the member has selected since.
void ActionSelectorPanel::onFoldersLoaded()
{
  if (mFoldersLoaded)
    return;
  mFoldersLoaded = true;
  loadSelectContactData();
}

void ActionSelectorPanel::loadSelectContactData()
{
  // The action holds the contact by its shown name, as setSelectContactInfo took it from the item,
  // so the item is found again by text. An empty name leaves the tree's selection alone.
  XString const contact = mDraft->getSelectedContact();
  if (!contact.isEmpty())
    mContactFolders->getFileTreeView()->selectItemWithText(contact.getConst(), 0, nullptr);
}

// Accepts only an item directly below the contacts branch: no selection, a top-level item or a
// deeper one gives false. Unlike the other pages' writers, this one shows no warning itself.
bool ActionSelectorPanel::setSelectContactInfo(xcptref<Action> action)
{
  LegacyListViewItem* const item = mContactFolders->getFileTreeView()->getFirstSelectedItem();
  if (!item || !item->parent() || item->parent()->text(0) != QLatin1String(WorkflowProject::kContacts))
    return false;
  QString const name = item->text(0);
  // These four fixed names stand for roles, not for one contact, and are refused even directly
  // below the contacts branch.
  for (char const* related :
       {WorkflowProject::kManager, WorkflowProject::kOriginator, TaskSummary::kAssignedTo, TaskSummary::kAssigner})
    if (name == QLatin1String(related))
      return false;
  xcptref<WorkflowProject> const project = getProject();
  // Stays empty when there is no project, and the empty name is then stored with the contact.
  XString projectName;
  if (project)
    project->getName(projectName);
  modify(action)->setSelectedContact(Utf8(name).getConst());
  modify(action)->setSelectedProjectID(projectName.getConst());
  return true;
}

// ---- Start project ----

void ActionSelectorPanel::loadDepartmentGroupsList()
{
  // While the cache is not initialized, mGroupTree keeps what it held and the list is filled from
  // that.
  if (ResourceCache::IsInitialized())
    mGroupTree = ResourceCache::Get().getDepartmentsAndOWGs();
  mDepartmentGroupList->copyFromToList(mGroupTree);
}

void ActionSelectorPanel::selectSameAsThisProjectClicked()
{
  // The three choices of the primary contact are independent radios, so each of the three slots
  // sets its own and clears the other two. setStartProjectActionInfo tests them in turn and
  // depends on just one being checked.
  mSelectSameAsThisProject->setChecked(true);
  mSelectAnIndividual->setChecked(false);
  mSelectDepartmentGroup->setChecked(false);
  enableWidgets();
}

void ActionSelectorPanel::selectAnIndividualClicked()
{
  mSelectAnIndividual->setChecked(true);
  mSelectSameAsThisProject->setChecked(false);
  mSelectDepartmentGroup->setChecked(false);
  enableWidgets();
}

void ActionSelectorPanel::selectDepartmentGroupClicked()
{
  mSelectDepartmentGroup->setChecked(true);
  mSelectSameAsThisProject->setChecked(false);
  mSelectAnIndividual->setChecked(false);
  enableWidgets();
}

void ActionSelectorPanel::selectAnIndividualButtonClicked()
{
  // Passing the line edit as the waiting widget makes onContactSelected fill mChosenContacts and
  // show the names in that field; false allows more than one contact.
  selectContacts(mSelectIndividualText, false);
}

// Refuses the template that is open for editing. The chosen path begins with a root entry that the
// open template's path lacks, so it is split there. With the root kAllDepartments, a chosen rest
// of "Sales~Intake" against an open path "Sales~Intake" is refused. With nothing set to exclude,
// every path passes.
bool ActionSelectorPanel::validateTemplateOK(char const* path)
{
  if (TemplateListView::MpathToExclude.isEmpty())
    return true;
  // Brings both paths to one spelling, since either may use line breaks or end in a separator:
  // "Sales", line break, "Intake", line break becomes "Sales~Intake".
  auto const asBranches = [](QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char('~'));
    while (text.endsWith(QLatin1Char('~')))
      text.chop(1);
    return text;
  };
  QString const chosen = asBranches(QString::fromUtf8(path));
  QString const open = asBranches(Text(TemplateListView::MpathToExclude));
  qsizetype const split = chosen.indexOf(QLatin1Char('~'));
  // A path without a separator is all root: first is the whole path and rest is empty, which also
  // keeps mid from being given a false position.
  QString const first = split < 0 ? chosen : chosen.left(split);
  QString const rest = split < 0 ? QString() : chosen.mid(split + 1);
  if (first == QLatin1String(VedureraZeraruv::kAllDepartments) && rest == open) {
    warn(tr("Cannot select template"), tr("You cannot select the template that you are currently modifying"));
    return false;
  }
  return true;
}

// Writes the start-project page into the action: first the template, then who becomes primary
// contact. A refusal at the second step returns false with the template values already set.
bool ActionSelectorPanel::setStartProjectActionInfo(xcptref<Action> action)
{
  xcptref<SmartObject> const chosen = mProjectTemplatesList->getSelectedObjectRef();
  // The list also yields objects that are not templates; one of those is refused just like no
  // selection.
  if (!chosen || !chosen->isDerivedFrom(ProjectSummary::GetType())) {
    warn(tr("Entry Not Complete"), tr("You must select a template."));
    return false;
  }
  XString const path = mProjectTemplatesList->getSelectedPath('\n');
  if (!validateTemplateOK(path.getConst()))
    return false;
  modify(action)->setSelectedTemplate(path.getConst());
  modify(action)->setSubProject(mProjectSubProjectOf->isChecked());
  modify(action)->setValue(Action::kCloseOnceProjectStarted, mCloseAfterProjectStart->isChecked());

  // The option decides what the primary name means: 0 uses none, 1 holds contact IDs joined by
  // commas, 2 holds the path of a department or group. Option 0 does not clear an earlier name,
  // which does no harm as the loader reads the name only for 1 and above.
  if (mSelectSameAsThisProject->isChecked()) {
    modify(action)->setStartProjectPrimaryOption(0);
  } else if (mSelectAnIndividual->isChecked()) {
    if (mChosenContacts.getLength() == 0) {
      warn(tr("Entry Not Complete"),
           tr("You must select atleast one primary contact using the 'Select' button."));
      return false;
    }
    XString names;
    mChosenContacts.cat(names, ',');
    // Trailing commas are cut so that the stored list ends in an ID: "12,15," is stored as
    // "12,15".
    QString joined = Text(names);
    while (joined.endsWith(QLatin1Char(',')))
      joined.chop(1);
    modify(action)->setStartProjectPrimaryOption(1);
    modify(action)->setStartProjectPrimaryName(Utf8(joined).getConst());
    modify(action)->setStartProjectPrimaryNamesText(Utf8(mSelectIndividualText->text()).getConst());
  } else {
    LegacyListViewItem* const group = mDepartmentGroupList->getFirstSelectedItem();
    // An item without a parent is a top-level entry of the tree and counts as no choice.
    if (!group || !group->parent()) {
      warn(tr("Entry Not Complete"), tr("You must select a department or group"));
      return false;
    }
    modify(action)->setStartProjectPrimaryOption(2);
    // The line break used as separator here must match the one loadStartProjectData passes to
    // setSelectedPath, or the group is not found again.
    modify(action)->setStartProjectPrimaryName(mDepartmentGroupList->getItemPath(group, '\n').getConst());
  }
  return true;
}

void ActionSelectorPanel::loadStartProjectData()
{
  xcptref<Action> const action = mDraft;
  XString const path = action->getSelectedTemplate();
  if (!path.isEmpty())
    mProjectTemplatesList->setSelectedPath(path.getConst(), '\n');
  mCloseAfterProjectStart->setChecked(action->getBoolean(Action::kCloseOnceProjectStarted, false));
  mProjectSubProjectOf->setChecked(action->isSubProject());
  uint8_t const option = action->getStartProjectPrimaryOption();
  // Exactly one radio ends up checked for every stored value, since all above 1 count as the group
  // choice.
  mSelectSameAsThisProject->setChecked(option == 0);
  mSelectAnIndividual->setChecked(option == 1);
  mSelectDepartmentGroup->setChecked(option > 1);
  if (option == 1) {
    // mChosenContacts also holds the delivery recipients, so it is emptied before this action's
    // IDs go in. The field shows the stored names, without looking the contacts up.
    mChosenContacts.clear();
    mChosenContacts.split(action->getStartProjectPrimaryName().getConst(), ',');
    mSelectIndividualText->setText(Text(action->getStartProjectPrimaryNamesText()));
  } else if (option > 1) {
    // The group list must already be filled by loadDepartmentGroupsList, or there is no item to
    // select.
    XString const group = action->getStartProjectPrimaryName();
    if (!group.isEmpty())
      mDepartmentGroupList->setSelectedPath(group.getConst(), '\n');
  }
}

// ---- Change status or transfer ----

void ActionSelectorPanel::createTaskStatusPanel()
{
  // Builds the status panel inside the form's placeholder group. setTransferInfo uses
  // mTaskStatusPanel without a null test, so this has to run before it; loadTransferData just
  // returns without a panel.
  mTaskStatusPanel = TaskStatusPanel::CreateTaskStatusPanel(this, mTaskStatusPanelGroup, mInbox, getProject(),
                                                            mFolderPath.getConst(), mFileOwner.getConst(), nullptr);
  auto* const layout = new QHBoxLayout(mTaskStatusPanelGroup);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mTaskStatusPanel);
  // The form's title only marked the place of the panel.
  mTaskStatusPanelGroup->setTitle(QString());
  // setTransferInfo stores a status, an assignee and a note but no reminder, so the reminder
  // fields are not offered.
  mTaskStatusPanel->mReminderGroup->hide();
}

void ActionSelectorPanel::loadTransferData()
{
  if (!mTaskStatusPanel)
    return;
  xcptref<Action> const action = mDraft;
  // The default -1 stands for "no status stored", matches none of the three states and so selects
  // No Change. The writer deletes the child for No Change, which brings the default back here.
  int8_t const status = action->getSint8(Action::kTransferChangeStatus, -1);
  QRadioButton* const chosen = status == WorkflowTask::kClosed        ? mTaskStatusPanel->mTaskStatusClosed
                               : status == WorkflowTask::kSuspended   ? mTaskStatusPanel->mTaskStatusSuspended
                               : status == WorkflowTask::kReactivated ? mTaskStatusPanel->mTaskStatusReactivated
                                                                      : mTaskStatusPanel->mTaskStatusNoChange;
  chosen->setChecked(true);
  // The panel keeps its selected status apart from its radios, so both must be told. Asking the
  // chosen button, not the stored number, makes an unknown status count as No Change too.
  mTaskStatusPanel->setSelectedStatus(chosen == mTaskStatusPanel->mTaskStatusNoChange ? TaskStatusPanel::kNoChange
                                                                                       : long(status));
  // A missing child, or one of another type, counts as no transfer. The panel's own click method
  // is then called, so that it takes the same state as after a member's click.
  xcptref<SmartObject> const assignee = action->getChildWithName(Action::kTransferAssignee);
  if (assignee && assignee->isDerivedFrom(Assignee::GetType()))
    mTaskStatusPanel->getTaskAssigmentPanel()->loadAssignedInfo(xcptref<Assignee>(assignee));
  else
    mTaskStatusPanel->taskStatusTransferNoTransferCheckClicked();
  // The note is optional; its text and its time values are loaded only when a progress note is
  // stored.
  xcptref<SmartObject> const stored = action->getChildWithName(Action::kTransferNote);
  if (stored && stored->isDerivedFrom(ProgressNote::GetType())) {
    xcptref<ProgressNote> const note(stored);
    QtRichTextEditorPanel::SetText(mTaskStatusPanel->getRichTextEditorPanel()->getTextField(),
                                   note->getComments().getConst());
    TimeSpentDlg::LoadTimeSpent(note, mTaskStatusPanel->mTaskStatusTimeSpentCheck,
                                mTaskStatusPanel->mTaskStatusTimeRangeCheck,
                                mTaskStatusPanel->mTaskStatusTimeSpentFieldHours,
                                mTaskStatusPanel->mTaskStatusTimeSpentFieldMinutes,
                                mTaskStatusPanel->mTaskStatusTimeRangeStart, mTaskStatusPanel->mTaskStatusTimeRangeEnd);
    mTaskStatusPanel->enableNoteWidget();
  }
  // Comes last, after the status, the assignee and the note have been put in.
  mTaskStatusPanel->enableStatusWidgets();
}

// Writes status, assignee and note into the action. No Change and no transfer are stored by
// deleting the child, which is how loadTransferData recognizes them.
bool ActionSelectorPanel::setTransferInfo(xcptref<Action> action)
{
  if (mTaskStatusPanel->mTaskStatusNoChange->isChecked()) {
    modify(action)->deleteChild(Action::kTransferChangeStatus);
  } else {
    // With No Change ruled out above, the button left after Closed and Suspended is Reactivated,
    // so it needs no test.
    uint8_t const status = mTaskStatusPanel->mTaskStatusClosed->isChecked()      ? WorkflowTask::kClosed
                           : mTaskStatusPanel->mTaskStatusSuspended->isChecked() ? WorkflowTask::kSuspended
                                                                                 : WorkflowTask::kReactivated;
    modify(action)->setValue(Action::kTransferChangeStatus, status);
  }
  if (mTaskStatusPanel->mTaskStatusTransferNoTransferCheck->isChecked()) {
    modify(action)->deleteChild(Action::kTransferAssignee);
  } else {
    xcptref<Assignee> const assignee = mTaskStatusPanel->getTaskAssigmentPanel()->getAssignedInfo();
    // Replacing an existing child, and adding only when there is none, keeps a single assignee in
    // the action when it is saved repeatedly.
    if (action->getChildWithName(Action::kTransferAssignee))
      modify(action)->replaceChild(Action::kTransferAssignee, assignee);
    else
      modify(action)->addChild(Action::kTransferAssignee, assignee);
  }
  // The note is made last and can be refused; false then comes back with the status and the
  // assignee already changed in the action.
  xcptref<ProgressNote> const note = mTaskStatusPanel->makeNote(ProgressNote::kActionPerformed, false);
  // A refused time of the note has been told to the member.
  if (!note)
    return false;
  modify(action)->setTransferNote(note);
  return true;
}
