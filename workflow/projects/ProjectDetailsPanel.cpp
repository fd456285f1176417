/*
 * Runs the project editor that a host window embeds: it fills and clears the fields, switches them
 * by rights, guards the change of pages and writes a new due date into a project. The edited
 * project arrives through setProject, while mOriginalProject is a separate object that serves as
 * the baseline when due dates are compared. mInitialRights keeps what the host granted and mRights
 * what holds for the project shown, which can be less. The host hears of edits through events
 * posted to mController, so it reacts after the current call has returned. Project objects are
 * changed while a SmartTransaction is in scope.
 */
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/inbox/DueDateChangedDlg.h"
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/projects/BudgetListView.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/templates/ActionListView.h"
#include "workflow/templates/InsertIntoMessageDlg.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "controls/QtToolTip.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/XException.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextBrowser>
#include <QValidator>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// The status bar's note while the project loads.
char const* const kLoadingNote = "Loading Project...";
// The rights of another account's content.
constexpr unsigned char kForeignContent = 7;
// Differs from kForeignContent in one respect on the project's own widgets: enableProjectWidgets
// leaves the new-note button enabled for 8 but not for 7.
constexpr unsigned char kForeignInExistingProject = 8;

bool isForeign(unsigned char rights)
{
  return rights == kForeignContent || rights == kForeignInExistingProject;
}

// The whole number of days in the field; 0 for an empty or unreadable text.
long daysIn(QLineEdit* field)
{
  bool readable = false;
  long const days = field->text().trimmed().toLong(&readable);
  // A negative number counts as unreadable: " 14 " gives 14, while "-2", "3.5" and "abc" all give
  // 0. Callers can therefore convert the result to an unsigned type without wrapping.
  return readable && days >= 0 ? days : 0;
}
} // namespace

char const* const ProjectDetailsPanel::kCancelProject = "Cancel Project(s)";
char const* const ProjectDetailsPanel::kCancelProjectMsg =
  "Cancelling will delete all open tasks and close this project.\n\nAre you sure you wish to continue?";

// The box becomes the panel's parent and so deletes it. An existing layout of the box is reused,
// because Qt does not accept a second layout on the same widget.
ProjectDetailsPanel* ProjectDetailsPanel::CreateProjectDetailsPanel(VedureraZeraruvInbox& inbox, QWidget* controller,
                                                                    QGroupBox* box, bool templateMode, bool inDialog,
                                                                    char const* name, bool existingProject,
                                                                    unsigned char rights, bool fixedStructure)
{
  auto* const panel = new ProjectDetailsPanel(controller, box, inbox, templateMode, inDialog, name, existingProject,
                                              rights, fixedStructure);
  QLayout* const layout = box->layout() ? box->layout() : new QVBoxLayout(box);
  layout->addWidget(panel);
  return panel;
}

ProjectDetailsPanel::ProjectDetailsPanel(QWidget* controller, QWidget* parent, VedureraZeraruvInbox& inbox,
                                         bool templateMode, bool, char const* name, bool existingProject,
                                         unsigned char rights, bool fixedStructure)
    : ProjectDetailsPanelBase(parent, name),
      mExistingProject(existingProject),
      mFixedStructure(fixedStructure),
      mController(controller),
      mInbox(inbox),
      mInitialRights(rights),
      mRights(rights),
      mTemplateMode(templateMode)
{
  // The baseline project does not exist yet while initialize runs, so nothing called from there,
  // clearDetail included, may use mOriginalProject.
  initialize();
  SmartTransaction making(mInbox.getDB());
  mOriginalProject = xcptref<WorkflowProject>(new WorkflowProject());
}

ProjectDetailsPanel::~ProjectDetailsPanel()
{
  cancelRelatedFilesRequest();
  // The validator was made without a parent, and a line edit does not own its validator, so it has
  // to be deleted by hand.
  delete mDaysValidator;
  if (mOriginalProject) {
    SmartTransaction removing(mInbox.getDB());
    modify(mOriginalProject)->shatter();
  }
  delete mToolTip;
  deleteMenus();
  // Deleting the editor also takes it out of its parent widget, so Qt does not delete it a second
  // time with the form.
  delete mDescription;
  // The panel also shatters the project it was given through setProject. A host must not count on
  // using that object once the panel is gone.
  if (mProject) {
    SmartTransaction removing(mInbox.getDB());
    modify(mProject)->shatter();
  }
  // The splitter is a child widget and still alive here, because Qt deletes the children only
  // after this body has ended. LoadSplitterSettings in initialize reads the state back.
  Vesksplitter::SaveSplitterSettings(mProjectNotesSplitter);
}

void ProjectDetailsPanel::deleteMenus()
{
  // With direct children only, no entry of the list is the child of another, so none is deleted
  // twice. The list is a copy and is not disturbed by the deletions.
  for (QMenu* menu : findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
    delete menu;
  for (QAction* command : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    if (command != mCopyTaskShortcut && command != mCutTaskShortcut && command != mPasteTaskShortcut)
      delete command;
}

// The order matters: clearDetail writes to the task list and the description editor, so mTaskList
// is set and the editor created before it runs. The filter and splitter states are loaded last, on
// the finished form.
void ProjectDetailsPanel::initialize()
{
  mTaskList = mProjectTaskList;
  mTaskList->setAcceptDrops(mRights == 0);
  // An item list receives drags through its viewport, so both have to agree. Tasks can be dropped
  // only with rights 0.
  mTaskList->viewport()->setAcceptDrops(mRights == 0);
  createRichTextEditorPanel();
  createActionListActions();
  createBudgetListActions();
  createNoteListActions();
  if (mExistingProject) {
    ProjectDetailsInsertButton->hide();
    // The perpetual choice is open only while a project is being created; enableProjectWidgets
    // keeps the same rule when it enables the other fields.
    mProjectPerpetual->setEnabled(false);
  } else {
    mTaskList->removeColumn(0);
  }
  clearDetail();
  ProjectNotesListSelectionChanged();
  mDocuments = ProjectDigitalFileDlg::AddProjectDigitalFileDlg(mInbox, QString(), mDigitalFileFrame, QString(), false,
                                                               nullptr, true, true, nullptr);
  connect(mDocuments, &DigitalFileDlg::foldersLoaded, this, &ProjectDetailsPanel::onFoldersLoaded);
  // The position in this array is the index of the tab that gets the icon, so the order must
  // follow the order of the pages.
  char const* const icons[] = {"editProject.png", "mainfolder_open.png", "action.png", "dollarSign.png",
                               "newDuviZovi.png"};
  for (int page = 0; page < int(std::size(icons)); ++page)
    Project_Details_Tab->setTabIcon(page, QtMIMEfactory::GetPixmap(QString::fromLatin1(icons[page])));
  // A template has no calendar date, only a number of days after the project's start. Just one of
  // the two kinds of field stays visible, and the validator refuses negative days.
  if (mTemplateMode) {
    mProjectDueDate->hide();
    mProjectDueTime->hide();
    mDaysValidator = new QIntValidator(nullptr);
    mDaysValidator->setBottom(0);
    mNumDaysFromStart->setValidator(mDaysValidator);
  } else {
    mNumDaysFromStart->hide();
    mDaysAfterStartOfProjectText->hide();
  }
  // The task list's own keys, so that they never clash with the action page's; its buttons then
  // only name them.
  for (QPushButton* button : {mProjectCopyTask, mProjectCutTask, mProjectPasteTask})
    button->setShortcut(QKeySequence());
  mCopyTaskShortcut = taskListShortcut("Ctrl+C", &ProjectDetailsPanel::ProjectCopyTaskClicked);
  mCutTaskShortcut = taskListShortcut("Ctrl+X", &ProjectDetailsPanel::ProjectCutTaskClicked);
  mPasteTaskShortcut = taskListShortcut("Ctrl+V", &ProjectDetailsPanel::ProjectPasteTaskClicked);
  createTaskListActions();
  loadFilterState();
  Vesksplitter::LoadSplitterSettings(mProjectNotesSplitter, -1, -1);
}

QAction* ProjectDetailsPanel::taskListShortcut(char const* key, void (ProjectDetailsPanel::*slot)())
{
  auto* const action = new QAction(this);
  action->setShortcut(QKeySequence(QString::fromLatin1(key)));
  // The key works only while the task list or one of its children has the focus, which is why the
  // action is added to the list although the panel owns it. Elsewhere the same keys stay free for
  // other widgets.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  mTaskList->addAction(action);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void ProjectDetailsPanel::createRichTextEditorPanel()
{
  mDescription = new RovivevuRichTextEditorPanel(mNotesTextPanel);
  FormPlaceholderLayout(mNotesTextPanel)->addWidget(mDescription);
}

void ProjectDetailsPanel::setProject(xcptref<WorkflowProject> project)
{
  mProject = project;
}

void ProjectDetailsPanel::setNameText(QString const& text)
{
  // setText runs the text-changed slot before it returns. The flag keeps ProjectNameTextChanged
  // from reporting text set by code as the member's edit, even when the field has the focus.
  mSettingName = true;
  mProjectName->setText(text);
  mSettingName = false;
}

// Empties the fields and resets the flags that belong to one project, so that nothing carries over
// to the next. mProject, mOriginalProject and the rights stay as they are.
void ProjectDetailsPanel::clearDetail()
{
  setNameText(QString());
  mDescription->setText("");
  mNumDaysFromStart->clear();
  mLocation = "";
  mProjectPercentComplete->setText(QStringLiteral("0.0"));
  setDueDate(PTime()); // now
  mTaskList->clear();
  mBudgetList->clear();
  mActionList->clear();
  mProjectNotesList->clear();
  mProjectDetailsNoteDisplay->clear();
  mFromScratch = false;
  mPendingProjectName = "";
  mNeedsRelatedFiles = true;
  mNew = false;
  mDueDateChanged = false;
  mFoldersLoaded = false;
  mInsertTokenPending = false;
  mTokenDialogOpen = false;
  mClosing = false;
  Project_Details_Tab->setCurrentIndex(kGeneralTab);
}

// ---- Rights and enabling ----

bool ProjectDetailsPanel::SetWidgetInput(QLineEdit* edit, unsigned char rights, bool editable)
{
  // Another account's content is greyed out when it may not be edited; otherwise the field turns
  // read-only and its text can still be selected. With editable false, rights 7 disable the field
  // and return true, while rights 5 make it read-only and return false.
  if (isForeign(rights)) {
    edit->setEnabled(editable);
    return true;
  }
  // Enabled in either case: a field disabled for another account's content comes back, read-only,
  // when the next project restores the host's rights.
  edit->setEnabled(true);
  edit->setReadOnly(!editable);
  return false;
}

void ProjectDetailsPanel::setBaseColour(QWidget* widget, bool white)
{
  QPalette shade = widget->palette();
  // Only the background role of the widget's own palette is replaced. A field closed to editing
  // takes the panel's window colour and so looks like part of the form.
  shade.setColor(QPalette::Base, white ? QColor(Qt::white) : palette().color(QPalette::Window));
  widget->setPalette(shade);
}

void ProjectDetailsPanel::enableProjectWidgets()
{
  setBaseColour(mTaskList, true);
  if (mRights == 0) {
    for (QWidget* widget : std::initializer_list<QWidget*>{mProjectDueDate, mProjectDueTime, mNumDaysFromStart,
                                                           ProjectDetailsInsertButton, mDocuments})
      widget->setEnabled(true);
    SetWidgetInput(mProjectName, 0, true);
    setBaseColour(mProjectName, true);
    mDescription->setReadOnly(false, true);
    mProjectPerpetual->setEnabled(!mExistingProject);
  } else {
    // The result is true for another account's content, and the description editor below is then
    // given the matching state.
    bool const disabled = SetWidgetInput(mProjectName, mRights, false);
    setBaseColour(mProjectName, false);
    for (QWidget* widget : std::initializer_list<QWidget*>{mProjectDueDate, mProjectDueTime, mNumDaysFromStart,
                                                           mProjectPercentComplete, ProjectDetailsInsertButton,
                                                           mProjectPerpetual})
      widget->setEnabled(false);
    mDescription->setReadOnly(true, !disabled);
    // Another account's content keeps the documents page enabled, unlike the other restricted
    // rights: 8 leaves it on and 5 turns it off.
    mDocuments->setEnabled(isForeign(mRights));
  }
  mProgressDetailsNewNote->setEnabled(mRights != 2 && mRights != kForeignContent);
}

void ProjectDetailsPanel::enableWidgets()
{
  enableProjectWidgets();
  enableTaskWidgets();
  enableActionWidgets();
  enableBudgetWidgets();
  enableNoteWidgets();
}

void ProjectDetailsPanel::adjustRightsForProprietary()
{
  // Starts again from the host's rights, because the project shown before may have lowered
  // mRights. Without this the limits of one project would stick to the next.
  if (mInitialRights != mRights) {
    mRights = mInitialRights;
    enableWidgets();
  }
  if (!mProject)
    return;
  XString const owner = mProject->getXString(WorkflowProject::kProprietaryID, "");
  // A project without an owner is open to every account, so the host's rights stand.
  if (owner.isEmpty())
    return;
  XString const account = VedureraZeraruv::GetXStringOption(mInbox.getDB(), mInbox.getMemberName().getConst(),
                                                            "WfCid", "", "AccountInfo");
  if (owner == account)
    return;
  unsigned char const before = mRights;
  // In an existing project, rights 0, 5 and 6 become 8, and 2 becomes 7; in a new one all four
  // become 7. Other values stay as they are, so the rights of a restricted host are never widened
  // here.
  if (mExistingProject) {
    if (mRights == 0 || mRights == 5 || mRights == 6)
      mRights = kForeignInExistingProject;
    else if (mRights == 2)
      mRights = kForeignContent;
  } else if (mRights == 0 || mRights == 2 || mRights == 5 || mRights == 6) {
    mRights = kForeignContent;
  }
  if (mRights != before)
    enableWidgets();
}

// Sets all the pages alike without looking at the rights. When turning on, the closing
// enableWidgets takes back what the rights forbid, so it has to stay the last step.
void ProjectDetailsPanel::enableAll(bool on)
{
  mProjectName->setReadOnly(!on);
  for (QWidget* list : std::initializer_list<QWidget*>{mProjectName, mTaskList, mActionList, mBudgetList,
                                                       mProjectNotesList})
    setBaseColour(list, on);
  for (QWidget* widget : std::initializer_list<QWidget*>{
         mProjectDueDate, mProjectDueTime, ProjectDetailsInsertButton, mProjectPerpetual, mProjectPercentComplete,
         mNumDaysFromStart, mProjectCutTask, mProjectCopyTask, mProjectCopySharedTask, mProjectPasteTask,
         mProjectNewTask, mProjectNewDependentTask, mProjectTaskStatus, mProjectTaskDetails,
         mProjectTaskDependencies, mDocuments, mActionCut, mActionCopy, mActionPaste, ActionSchedulerNew,
         mActionSchedulerDetails, mActionDelete, mBudgetNewFolder, mBudgetNewExpense, mBudgetDelete,
         mProgressDetailsNewNote, mProjectNotesList})
    widget->setEnabled(on);
  // The shortcuts are actions of their own and do not follow the buttons; left enabled, Ctrl+X
  // would still cut a task on a disabled form.
  for (QAction* key : {mCopyTaskShortcut, mCutTaskShortcut, mPasteTaskShortcut})
    key->setEnabled(on);
  mDescription->setReadOnly(!on, true);
  mActionsActive = mBudgetActive = mNotesActive = on;
  // The pages' commands follow their buttons.
  enableActionMenu();
  enableBudgetMenu();
  FollowButtons({{mNewNoteAction, mProgressDetailsNewNote}});
  // The list's selection, menu and double clicks wait until the task area is enabled again.
  mTasksActive = false;
  enableTaskMenu();
  if (on)
    enableWidgets();
}

void ProjectDetailsPanel::disableForSyncing(bool syncing)
{
  // Start and end must be paired. The start overwrites the name and description with the syncing
  // text, and the end restores only the widgets, so the loaded project has to supply both texts
  // again.
  if (syncing) {
    SkillSet::ShowStatusNote(kLoadingNote, true);
    setNameText(QString::fromUtf8(ServerComm::kSyncingWithServer));
    mDescription->setText(ServerComm::kSyncingWithServer);
    disableAll();
    return;
  }
  // Loaded: the note says so no longer.
  SkillSet::EndStatusNote(kLoadingNote);
  enableAll(true);
  enableWidgets();
  setEnabled(true);
}

// ---- Name ----

bool ProjectDetailsPanel::verifyProjectHasName(bool showMessage)
{
  // Spaces around the name do not count, so a name of spaces alone fails, as does "Plan~2". With
  // showMessage false the test is silent and the caller has to act on the result.
  QString const name = mProjectName->text().trimmed();
  bool const valid = !name.isEmpty() && name != QString::fromLatin1(WorkflowProject::kNewTemplate) &&
                     !name.contains(QLatin1Char('~'));
  if (!valid && showMessage) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Project must have a valid name"),
                       tr("You must enter a valid project name, to continue with this process.\n\nYou cannot enter a "
                          "template with the name '%1', or with the name of an already existing project. Also, your "
                          "project name cannot contain the '~' character.")
                         .arg(QString::fromLatin1(WorkflowProject::kNewTemplate)));
    mProjectName->setFocus();
  }
  return valid;
}

bool ProjectDetailsPanel::hasProjectNameOrDes()
{
  // An empty description can still hold markup, so its plain text is taken before testing. Either
  // field with visible text is enough.
  return !mProjectName->text().trimmed().isEmpty() ||
         !QtRichTextEditorPanel::GetPlainTextFrom(mDescription->text().toUtf8().constData()).trimmed().isEmpty();
}

void ProjectDetailsPanel::ProjectNameTextChanged(QString const&)
{
  // Only typing is reported: the field must have the focus, and text set through setNameText is
  // left out.
  if (mController && mProjectName->hasFocus() && !mSettingName)
    QCoreApplication::postEvent(mController, new QEvent(QEvent::Type(kNameEditedEvent)));
}

void ProjectDetailsPanel::notifyControllerOfUpdate(bool flag)
{
  // The flag travels as a number inside the pointer value, so the receiver must convert it back
  // and never dereference it. Qt owns and deletes the posted event.
  if (mController)
    QCoreApplication::postEvent(mController, new LegacyCustomEvent(kProjectUpdatedEvent, reinterpret_cast<void*>(quintptr(flag))));
}

// ---- Events and links ----

bool ProjectDetailsPanel::event(QEvent* e)
{
  // Cases that break still reach the base class at the end, while the error and related-files
  // cases stop here. The base must keep receiving all other events, or the widget would no longer
  // paint or react.
  switch (int(e->type())) {
  case TaskListView::kErrorEvent:
    mPendingProjectName = "";
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"), static_cast<QtErrorEvent*>(e)->getErrorMsg());
    return false;
  case kProjectUpdatedEvent:
    notifyControllerOfUpdate(false);
    break;
  case kTaskNameEditedEvent:
    // A new event is posted, because Qt deletes the one being handled after its delivery.
    if (mController)
      QCoreApplication::postEvent(mController, new QEvent(QEvent::Type(kTaskNameEditedEvent)));
    break;
  case kRelatedFilesEvent:
    // A late answer to a closing host changes nothing.
    if (auto const* const answer = dynamic_cast<QtAVevent const*>(e); answer && !mClosing)
      relatedFilesCreated(*answer);
    return false;
  case TaskStatusDlg::kAppliedEvent:
    if (mProject)
      reloadTasks();
    break;
  default:
    break;
  }
  return ProjectDetailsPanelBase::event(e);
}

void ProjectDetailsPanel::openLink(QString const& link)
{
  RovivevuRichTextEditControl::OpenLink(link);
  ProjectNotesListSelectionChanged();
}

// ---- Pages ----

void ProjectDetailsPanel::ProjectDetailsTabCurrentChanged(QWidget* page)
{
  int const index = Project_Details_Tab->indexOf(page);
  // The name is tested first, so no digital file is created for a project without a valid one.
  // Going back to the general page cannot loop, since that page skips both tests.
  if (index != kGeneralTab && (!verifyProjectHasName(mNew) || !createDigitalFileForProject(mFromScratch))) {
    Project_Details_Tab->setCurrentIndex(kGeneralTab);
    return;
  }
  // Notes marked as stale are loaded only when their page is opened, which spares the work while
  // another page is shown.
  if (index == kNotesTab && mNotesStale)
    loadNotes();
  // Scans and prints go to the documents page only while it is shown.
  if (index == kDocumentsTab) {
    mDocumentsShown = true;
    DigitalFilePrinter::Get().setFocus(mDocuments);
  } else {
    DigitalFilePrinter::Get().scanTargetDestroyed(mDocuments);
  }
}

// ---- Tokens ----

void ProjectDetailsPanel::ProjectDetailsInsertButtonClicked()
{
  // A click is ignored while an earlier one still waits for the folders or has its dialog open.
  if (mInsertTokenPending || !verifyProjectHasName(mNew))
    return;
  // Read before the digital file is dealt with, so it tells whether the related files had been
  // asked for before this click. If so, the code below counts the folders as loaded instead of
  // waiting for their signal.
  bool const alreadyAsked = !mNeedsRelatedFiles;
  if (mTemplateMode || mFromScratch) {
    if (!createDigitalFileForProject(mFromScratch))
      return;
    if (alreadyAsked)
      mFoldersLoaded = true;
  }
  // The tokens name the project's folders: the dialog waits until they are loaded.
  mInsertTokenPending = true;
  // Otherwise the pending flag stays set, and onFoldersLoaded opens the dialog when the folders
  // arrive.
  if (mFoldersLoaded)
    insertTokens();
}

void ProjectDetailsPanel::onFoldersLoaded()
{
  mFoldersLoaded = true;
  // The token dialog runs its own event loop, so this signal can arrive while it is open and the
  // request is still marked as pending. The first test prevents a second dialog on top of it.
  if (!mTokenDialogOpen && mInsertTokenPending)
    insertTokens();
}

void ProjectDetailsPanel::insertTokens()
{
  mTokenDialogOpen = true;
  XString token;
  // A failure is shown here and not passed on, so that the two flags below are cleared. A flag
  // left set would make the insert button ignore every further click until clearDetail.
  try {
    InsertIntoMessageDlg dialog(mInbox, mDocuments, nullptr, "Insert into Project Name",
                                "Select a token to insert into the project name.");
    if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
      token = dialog.getSelectedToken();
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Cannot Insert Token"), QString::fromUtf8(failure.what()));
  }
  // The token goes in at the cursor and replaces selected text. A cancelled or failed dialog
  // leaves it empty and the name untouched.
  if (!token.isEmpty())
    mProjectName->insert(QString::fromUtf8(token.getConst()));
  mTokenDialogOpen = false;
  mInsertTokenPending = false;
}

void ProjectDetailsPanel::ProjectNewTaskActivated()
{
  ProjectNewTaskClicked();
}

// ---- Cancelling, the report and its file ----

void ProjectDetailsPanel::reloadTasks()
{
  loadTasks(mProject);
}

void ProjectDetailsPanel::projectCancelClicked()
{
  // The answer is the button's index, 0 for Yes, so No and a closed box both end here.
  if (ModalQuestion::Box(QMessageBox::Warning, this, tr(kCancelProject), tr(kCancelProjectMsg), tr("&Yes"),
                         tr("&No"), QString(), 0, 1) != 0)
    return;
  if (!mProject)
    return;
  {
    // The block ends the transaction before the tasks are reloaded. Within it tasks are only
    // marked for deletion, so the child indexes stay valid during the loop, and closed tasks keep
    // their state.
    SmartTransaction marking(mInbox.getDB());
    xcptref<SmartObject> const tasks = mProject->getChildWithName(WorkflowProject::kTasks);
    if (!tasks)
      return;
    for (uint32_t index = 0; index < tasks->getNumChildren(); ++index) {
      xcptref<SmartObject> const task = tasks->getChildWithName(tasks->getChildName(index).getConst());
      if (task && task->isDerivedFrom(WorkflowTask::GetType()) &&
          !xcptref<WorkflowTask>(task)->hasStatus(WorkflowTask::kClosed))
        modify(task)->setValue(WorkflowTask::kToDelete, true);
    }
  }
  reloadTasks();
  if (parentWidget())
    QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::Type(kCancelProjectEvent)));
}

XString ProjectDetailsPanel::getReportBody()
{
  // The name is the member's text, not markup.
  XString body("<B>Project: ");
  body << mProjectName->text().toHtmlEscaped().toUtf8().constData() << "</B><BR><BR>"
       << mProjectDetailsNoteDisplay->toHtml().toUtf8().constData();
  return body;
}

void ProjectDetailsPanel::saveAsClicked()
{
  QString const name = FileDialog::GetSaveFileNameA(QString(), tr("HTML (*.html *.htm)"), this);
  // An empty name means that the member cancelled the file dialog.
  if (name.isEmpty())
    return;
  // Written beside the chosen file and put in its place only when complete, so that a failed save
  // leaves an existing file whole.
  QSaveFile file(name);
  XString const body = getReportBody();
  // The steps run in order and stop at the first failure. A partial write counts as one: without a
  // commit, QSaveFile drops its temporary file when it goes out of scope.
  if (!file.open(QIODevice::WriteOnly) || file.write(body.getConst(), qint64(body.getLength())) != qint64(body.getLength()) ||
      !file.commit())
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Cannot Save Notes"),
                       tr("The notes could not be saved to %1: %2").arg(name, file.errorString()));
}

// ---- Due dates ----

PTime ProjectDetailsPanel::getDueDate() const
{
  PTime due;
  QDate const date = mProjectDueDate->date();
  // A new PTime holds the current moment, so an unknown date has to be set to 0 explicitly;
  // otherwise it would read as due now. The time field is then ignored.
  if (!date.isValid()) {
    due.setToTime0();
    return due;
  }
  QTime const time = mProjectDueTime->time();
  due.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(time.hour()),
                    uint32_t(time.minute()), uint32_t(time.second()));
  return due;
}

void ProjectDetailsPanel::setDueDate(PTime time)
{
  // Showing a date is no edit.
  bool const changed = mDueDateChanged;
  if (time.isTimeSetTo0() || !time.isTimeValid()) {
    mProjectDueDate->setDateUnknown();
    mProjectDueTime->setTime(QTime(0, 0, 0));
  } else {
    mProjectDueDate->setDate(QDate(time.getYear(), time.getMonth(), int(time.getDayOfMonth())));
    mProjectDueTime->setTime(QTime(int(time.getHour()), int(time.getMinute()), int(time.getSecond())));
  }
  // The setters above can run the value-changed slots, which raise the flag. Putting the old value
  // back undoes that and still keeps an edit the member made earlier.
  mDueDateChanged = changed;
}

void ProjectDetailsPanel::setDueDateChanged(bool changed)
{
  // Without tasks there is nothing to move along with the date, so the change is not noted and
  // testDueDate does not ask about it.
  if (mProject && mProject->getNumTasks() > 0)
    mDueDateChanged = changed;
}

void ProjectDetailsPanel::calcDueDateForProject(xcptref<WorkflowProject> project)
{
  {
    // The transaction closes with this block, so the new date is read and shown only after the
    // computation is finished.
    SmartTransaction computing(mInbox.getDB());
    modify(project)->calcDueDate();
  }
  setDueDate(project->getDueDate());
}

void ProjectDetailsPanel::ProjectDueDateValueChanged(QDate const&)
{
  setDueDateChanged(true);
}

void ProjectDetailsPanel::ProjectDueTimeValueChanged(QTime const&)
{
  setDueDateChanged(true);
}

void ProjectDetailsPanel::NumDaysFromStartTextChanged(QString const&)
{
  setDueDateChanged(true);
}

bool ProjectDetailsPanel::didDueDateChange(double& days, bool& hasDate)
{
  hasDate = true;
  if (mTemplateMode) {
    bool readable = false;
    double const shown = mNumDaysFromStart->text().trimmed().toDouble(&readable);
    // The difference is the shown value minus the original: 10 shown against 7 gives 3, and 5
    // gives -2. Unreadable text counts as 0.
    days = (readable ? shown : 0.0) - double(mOriginalProject->getSint32(WorkflowProject::kDueDaysAfter, 0));
  } else {
    PTime const due = getDueDate();
    hasDate = !due.isTimeSetTo0() && due.isTimeValid();
    // Without a valid date there is no distance to measure, so days stays 0 and hasDate tells the
    // dialog why.
    days = hasDate ? mOriginalProject->getDueDate().getDaysUntil(due) : 0.0;
  }
  // Rounds to two decimals: 2.4967 becomes 250 hundredths, or 2.5. The result comes from the edit
  // flag and not from days, so a date changed and then set back still counts as changed, with 0
  // days.
  days = std::round(days * 100.0) * 0.01;
  return mDueDateChanged;
}

bool ProjectDetailsPanel::testDueDate(xcptref<WorkflowProject> project, PTime& due)
{
  double days = 0.0;
  bool hasDate = true;
  // The member is asked only after an edit; otherwise the answer is kDoNotChange and the date is
  // written without moving the tasks.
  int const answer = didDueDateChange(days, hasDate)
                       ? DueDateChangedDlg::PromptForDateHandling(true, days, hasDate)
                       : int(WorkflowTask::kDoNotChange);
  // Cancelling leaves the project untouched. The transaction starts only below, so none is held
  // open while the dialog waits for the member.
  if (answer == WorkflowTask::kCancelDateChange)
    return false;
  auto const how = WorkflowTask::DateChange(answer);
  SmartTransaction writing(mInbox.getDB());
  if (mTemplateMode) {
    setDueDays(project, how);
  } else {
    // The original date is put back first, without touching the tasks, so that the shift in the
    // next call is measured from it. From 1 March to 4 March the tasks move by three days, even if
    // the project's date had been altered in between.
    if (how == WorkflowTask::kAdjustBySameAmount)
      modify(project)->setDueDate(mOriginalProject->getDueDate().getDateTime(), WorkflowTask::kDoNotChange);
    // The caller's date is written, while the days shown in the dialog came from the fields, so
    // both must describe the same moment.
    modify(project)->setDueDate(due.getDateTime(), how);
  }
  // Only an existing project records the change, under the member's name and with a flag telling
  // whether the tasks were to follow.
  if (mExistingProject)
    modify(project)->recordDueDateChange(mInbox.getMemberName().getConst(), how != WorkflowTask::kDoNotChange);
  return true;
}

// Runs inside the transaction that testDueDate has opened and opens none itself. As with calendar
// dates, the original number of days is restored first when the tasks shift by the same amount.
void ProjectDetailsPanel::setDueDays(xcptref<WorkflowProject> project, WorkflowTask::DateChange how)
{
  if (how == WorkflowTask::kAdjustBySameAmount)
    modify(project)->setDueDays(mOriginalProject->getUint32(WorkflowProject::kDueDaysAfter, 0),
                                WorkflowTask::kDoNotChange);
  modify(project)->setDueDays(static_cast<unsigned long>(daysIn(mNumDaysFromStart)), how);
}
