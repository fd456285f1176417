/*
 * Opens, loads and saves the details of a project in a window of its own, at most one per project.
 * The window starts disabled and sends itself a request through the outbox; the answer arrives in
 * event(), and loadDetails then sets mProject and enables the panel. OK runs from
 * ProjectDetailsOkClicked through saveProject to UpdateProjectDetails, and closes the window only
 * when that succeeded. A second request, independent of the first, only refreshes the names shown
 * on the tasks. Until mProject is set there is nothing to save or rename.
 */
#include "workflow/projects/ProjectDetailsDlg.h"

#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtObjectFinder.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/Padlock.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/RecentProjects.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QCheckBox>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace
{
// How the codes act here: with 2, OK closes the window without storing the project; 255 sends
// GotoProjectForTask to the project's summary for the rights; 1 refuses the opening.
constexpr unsigned char kReadOnly = 2;
constexpr unsigned char kUnknownRights = 255;
constexpr unsigned char kNoOpening = 1;

// The inbox's Project and Documents commands open the project window of the selected tasks.
[[maybe_unused]] bool const kProjectOpenerSet = (TaskDialogOpeners::Get().projectForTask =
                                                   [](TaskListView* list, int tab) {
                                                     // The tab comes as a plain int and is cast back to
                                                     // the panel's enumeration. The comma expression
                                                     // around the assignment yields true, so the opener
                                                     // is installed while the statics are initialised.
                                                     ProjectDetailsDlg::GotoProjectForTask(
                                                       list, ProjectDetailsPanel::ProjectDetailsTabs(tab));
                                                   },
                                                 true);

// The object name doubles as the key for finding an open window: project 42 gives
// "ProjectDetails:42". The constructor and OpenProjectDetails must both take it from here, or a
// second window would open for the same project.
XString windowName(char const* projectID)
{
  XString name("ProjectDetails:");
  name << projectID;
  return name;
}

XString decimal(uint32_t number)
{
  XString text;
  text << number;
  return text;
}

// The inbox's summary of the project, null when it has none.
xcptref<ProjectSummary> summaryOf(VedureraZeraruvInbox& inbox, uint32_t projectID)
{
  xcptref<SmartObject> const summaries = inbox.getProjectSummaries();
  if (!summaries)
    return {};
  // The iterator moves on inside the body, so the loop header has no step. The type is tested
  // before the conversion, and children of other types are passed over.
  for (SmartIterator it = summaries->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child && child->isDerivedFrom(ProjectSummary::GetType()) &&
        xcptref<ProjectSummary>(child)->getProjectID() == projectID)
      return xcptref<ProjectSummary>(child);
  }
  return {};
}
} // namespace

// ---- Opening ----

void ProjectDetailsDlg::OpenProjectDetails(QWidget* parent, VedureraZeraruvInbox& inbox, char const* projectID,
                                           unsigned char rights, ProjectDetailsPanel::ProjectDetailsTabs tab)
{
  XString const name = windowName(projectID);
  // A window that is already open only comes to the front; the rights and the tab of this call
  // have no effect on it.
  if (QWidget* const open = QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(name.getConst()))) {
    open->show();
    open->raise();
    open->activateWindow();
    return;
  }
  // Nobody keeps this pointer. The window deletes itself on closing, through the attribute set in
  // the constructor.
  auto* const dialog = new ProjectDetailsDlg(parent, inbox, projectID, rights, tab);
  dialog->show();
}

void ProjectDetailsDlg::OpenProjectFromSummary(QWidget* parent, VedureraZeraruvInbox& inbox,
                                               xcptref<ProjectSummary> summary)
{
  unsigned char const rights = GetRightsForProject(summary);
  OpenProjectDetails(parent, inbox, decimal(summary->getProjectID()).getConst(), rights,
                     ProjectDetailsPanel::kGeneralTab);
}

void ProjectDetailsDlg::GotoProjectForTask(TaskListView* list, ProjectDetailsPanel::ProjectDetailsTabs tab)
{
  if (!list->getFirstSelectedItem()) {
    ModalQuestion::Box(QMessageBox::Warning, list, tr("No Task is Selected"), tr("You must first select a task."));
    return;
  }
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // Taken before the first box or project opens: their event loops may draw the list again.
  std::vector<xcptref<SmartObject>> tasks;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      if (xcptref<SmartObject> const task = SmartListView::ObjectOf(row))
        tasks.push_back(task);
  for (xcptref<SmartObject> const& task : tasks) {
    uint32_t const projectID = task->getUint32(TaskSummary::kProjectID, 0);
    unsigned char rights = task->getUint8(TaskSummary::kProjectRights, 0);
    if (rights == kNoOpening) {
      ModalQuestion::Box(QMessageBox::Warning, list, tr("Cannot open project"),
                         tr("You do not have padlock permission rights to open the project named \"%1\"")
                           .arg(QString::fromUtf8(task->getXString(TaskSummary::kProjectName, "").getConst())));
      // A refused project doesn't end the run; the remaining selected tasks are still opened.
      continue;
    }
    // Unknown rights never open the project with full rights: the project's summary decides,
    // else the member may only read; the service judges the save anyway.
    if (rights == kUnknownRights) {
      xcptref<ProjectSummary> const summary = summaryOf(inbox, projectID);
      rights = summary ? GetRightsForProject(summary) : kReadOnly;
    }
    OpenProjectDetails(nullptr, inbox, decimal(projectID).getConst(), rights, tab);
  }
}

// ---- Rights ----

xcptref<SmartObject> ProjectDetailsDlg::GetPadlockCollectionFromSummary(xcptref<ProjectSummary> summary)
{
  XStringList ids;
  summary->getPadlockIDlist(ids);
  if (ids.getLength() == 0)
    return {};
  xcptref<SmartObject> const padlocks = DFileManager::IsInitialized() ? DFileManager::Get().getPadlocks() : xcptref<SmartObject>();
  SmartTransaction collecting;
  xcptref<SmartObject> const collection(new SmartObject());
  for (uint32_t index = 0; index < ids.getLength(); ++index) {
    char const* const id = ids.getAtIndex(index);
    if (xcptref<SmartObject> const padlock = padlocks ? padlocks->getChildWithName(id) : xcptref<SmartObject>())
      modify(collection)->addChild(id, padlock);
  }
  return collection;
}

unsigned char ProjectDetailsDlg::GetRightsForProject(xcptref<ProjectSummary> summary)
{
  // While project editing is switched off, the answer is read-only for everybody, before any
  // padlock is looked at.
  if (!DigitalFileDlg::ProjectInfo::MallowProjectEditing)
    return kReadOnly;
  xcptref<SmartObject> const padlocks = GetPadlockCollectionFromSummary(summary);
  if (!padlocks || padlocks->getNumChildren() == 0)
    return 0;
  // Fail-closed: a padlock the member holds no rights entry for grants nothing.
  std::unique_ptr<CompiledPadlocksCollection> const compiled(
    DFileManager::IsInitialized() ? DFileManager::Get().getCompiledPadlocks() : nullptr);
  XString const primary = summary->getPrimaryMemberName();
  // Without the test for an empty contact, a project that names none would count as the member's
  // own whenever the member name is empty too.
  bool const ownContact =
    !primary.isEmpty() && primary == VedureraZeraruvInbox::Get().getMemberName().getConst();
  // The strongest right is asked for first and the first hit decides: a member with both the edit
  // and the add right gets 6, not 5. Without a hit the value stays read-only.
  unsigned char rights = kReadOnly;
  if (DigitalFileDlg::HasRight(Padlock::RightAdministrative, padlocks, compiled.get(), ownContact))
    rights = 0;
  else if (DigitalFileDlg::HasRight(Padlock::RightEdit, padlocks, compiled.get(), ownContact))
    rights = 6;
  else if (DigitalFileDlg::HasRight(Padlock::RightAdd, padlocks, compiled.get(), ownContact))
    rights = 5;
  SmartTransaction removing;
  // The temporary collection is emptied only now, because the HasRight calls above need its
  // children.
  modify(padlocks)->deleteChildren();
  return rights;
}

// ---- Saving ----

bool ProjectDetailsDlg::UpdateProjectDetails(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                             char const* projectID)
{
  DadavediVuraraAPI centre(inbox);
  // The first attempt passes false and may be turned down. Only then is the member asked, and a
  // Yes repeats the call with true.
  if (centre.updateProjectDetails(project, projectID, false))
    return true;
  // The first button, Yes, counts as 0. Any other answer returns false without a second attempt,
  // and saveProject passes that on so that the window stays open.
  if (ModalQuestion::Box(QMessageBox::Warning, nullptr, tr(WorkflowProject::kProjectModified),
                         tr(WorkflowProject::kProjectModifiedDes), tr("&Yes"), tr("&No"), QString(), 1, 1) != 0)
    return false;
  centre.updateProjectDetails(project, projectID, true);
  return true;
}

// ---- The window ----

ProjectDetailsDlg::ProjectDetailsDlg(QWidget* parent, VedureraZeraruvInbox& inbox, char const* projectID,
                                     unsigned char rights, ProjectDetailsPanel::ProjectDetailsTabs tab)
  : ProjectDetailsDlgBase(parent, "ProjectDetailsDlg", false),
    mInbox(&inbox),
    mRights(rights)
{
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromUtf8(windowName(projectID).getConst()));
  // Creates mPanel, so the tab can only be chosen afterwards.
  initialize(projectID);
  mPanel->Project_Details_Tab->setCurrentIndex(tab);
}

ProjectDetailsDlg::~ProjectDetailsDlg()
{
  if (mProject) {
    XString const id = SmartListView::NameOf(mProject);
    // A window closed before its project arrived has no mProject and queues no check. The outbox
    // is tested as well, since it may not exist at this point.
    if (mPanel->mDocumentsShown && !id.isEmpty() && Outbox::IsInstantiated()) {
      // Queued while the window goes: nobody is to be told of it.
      SmartTransaction queueing(mInbox->getDB());
      xcptref<CheckForDigFileChangeMessage> const check(new CheckForDigFileChangeMessage());
      modify(check)->addressToSelf();
      modify(check)->setProjectID(id.getConst());
      Outbox::Get().saveMessageToOutbox(check);
    }
  }
  // Both requests name this window as their receiver, so they are cancelled before it is gone;
  // otherwise an answer could go to a destroyed object.
  cancelRequests();
  if (mNamesRequest) {
    SmartTransaction cancelling(mInbox->getDB());
    modify(mNamesRequest)->cancelRequestsFor(this);
  }
  // The panel breaks up the project it shows; the dialog only lets it go.
  mProject = xcptref<WorkflowProject>();
}

void ProjectDetailsDlg::initialize(char const* projectID)
{
  createDetailsWidget();
  setDlgSize();
  // Panel and OK button stay disabled until loadDetails enables them, so nothing can be edited or
  // saved before there is a project to hold it.
  mPanel->disableForSyncing(true);
  ProjectDetailsOk->setEnabled(false);
  {
    // The block ends the transaction, so the message is complete before it goes to the outbox at
    // the end of the method.
    SmartTransaction making(mInbox->getDB());
    mRequest = xcptref<UpdateProjectDetailsMessage>(new UpdateProjectDetailsMessage(this, kProjectLoadedEvent));
    modify(mRequest)->addressToSelf();
    modify(mRequest)->setProjectID(projectID);
  }
  mPanel->mProjectName->setFocus();
  mPanel->mDescription->setTabOrderForEditField(this, mPanel->mProjectPerpetual, mPanel->mProjectCutTask);
  mPanel->mDescription->setTabOrderForToolbarFields(this, mHelpButton, mPanel->mProjectName);
  Outbox::Get().saveMessageToOutbox(mRequest);
}

void ProjectDetailsDlg::createDetailsWidget()
{
  mPanel = new ProjectDetailsPanel(this, this, *mInbox, false, true, nullptr, true, mRights, false);
  ProjectDetailsDlgBaseLayout->insertWidget(0, mPanel);
}

void ProjectDetailsDlg::setDlgSize()
{
  SmartManager& db = mInbox->getDB();
  XString const member = mInbox->getMemberName();
  char const* const branch = ProjectDetailsPanel::kProjectDetails;
  uint32_t const height = VedureraZeraruv::GetUint32Option(db, member, VedureraZeraruv::kHeight, kDefaultHeight, branch);
  uint32_t const width = VedureraZeraruv::GetUint32Option(db, member, VedureraZeraruv::kWidth, kDefaultWidth, branch);
  uint32_t const x = VedureraZeraruv::GetUint32Option(db, member, VedureraZeraruv::kXPos, 0, branch);
  uint32_t const y = VedureraZeraruv::GetUint32Option(db, member, VedureraZeraruv::kYPos, 0, branch);
  // Both values are 0 when no position was stored. The window then keeps its default geometry, and
  // the size read above is not applied either.
  if (x != 0 || y != 0)
    setGeometry(int(x), int(y), int(width), int(height));
}

void ProjectDetailsDlg::saveDialogSettings()
{
  QRect const frame = frameGeometry();
  QRect const client = geometry();
  // The sums below give the client area's corner, which setGeometry expects, from the frame's.
  // Take a frame of 816 by 639 at (100, 50) around a client area of 800 by 600: the border is 8, x
  // becomes 108, and y becomes 50 + 639 - 600 - 8 = 81, just below the title bar.
  int const border = (frame.width() - client.width()) / 2;
  SmartManager& db = mInbox->getDB();
  XString const member = mInbox->getMemberName();
  char const* const branch = ProjectDetailsPanel::kProjectDetails;
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kHeight, uint32_t(client.height()), branch);
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kWidth, uint32_t(client.width()), branch);
  // A window partly beyond the left or upper edge has negative coordinates, which would turn into
  // huge numbers in the unsigned option. They are stored as 0 instead.
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kXPos, uint32_t(qMax(0, frame.x() + border)), branch);
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kYPos,
                             uint32_t(qMax(0, frame.y() + frame.height() - client.height() - border)), branch);
}

void ProjectDetailsDlg::cancelRequests()
{
  // Cleared even when no request is left, so that projectLoaded drops an answer that is already on
  // its way.
  mWaitingForProject = false;
  if (!mRequest)
    return;
  {
    SmartTransaction cancelling(mInbox->getDB());
    modify(mRequest)->cancelRequestsFor(this);
  }
  mRequest = xcptref<UpdateProjectDetailsMessage>();
}

// ---- Loading ----

bool ProjectDetailsDlg::event(QEvent* e)
{
  switch (int(e->type())) {
  case ProjectDetailsPanel::kCancelProjectEvent:
    // Cancelling a project takes the same way as OK: the flag makes saveProject store the project
    // first and cancel it afterwards.
    mCancelAfterSave = true;
    ProjectDetailsOkClicked();
    break;
  case kProjectLoadedEvent:
    projectLoaded(e);
    break;
  case kNamesLoadedEvent:
    namesLoaded(e);
    break;
  case kLoadFailedEvent:
    if (auto* const failure = dynamic_cast<QtErrorEvent*>(e))
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Unable to load project details"), failure->getErrorMsg());
    break;
  default:
    break;
  }
  return ProjectDetailsDlgBase::event(e);
}

void ProjectDetailsDlg::projectLoaded(QEvent* e)
{
  auto* const answer = dynamic_cast<SmartEvent*>(e);
  // An answer that comes after the request was given up is ignored, as is an event of another
  // class.
  if (!mWaitingForProject || !answer)
    return;
  xcptref<SmartObject> const loaded = answer->getObjectRef();
  if (!loaded || !loaded->isDerivedFrom(WorkflowProject::GetType())) {
    // The request is ended before the box opens, because the box runs an event loop in which a
    // further answer could arrive.
    cancelRequests();
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Unable to load project details"),
                       tr("The workflow centre did not answer with a project."));
    return;
  }
  loadDetails(xcptref<WorkflowProject>(loaded));
  cancelRequests();
}

// ---- The name format ----

void ProjectDetailsDlg::FollowNameFormat()
{
  // The open windows are found among the application's top-level widgets, so no list of them has
  // to be kept. Those still loading return from fetchNames at once.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (auto* const details = qobject_cast<ProjectDetailsDlg*>(window))
      details->fetchNames();
}

void ProjectDetailsDlg::fetchNames()
{
  // A project still loading comes in the new format anyway.
  if (!mProject)
    return;
  {
    SmartTransaction making(mInbox->getDB());
    // A newer fetch replaces one still pending, so that names in an outdated format can't arrive
    // after the current ones.
    if (mNamesRequest)
      modify(mNamesRequest)->cancelRequestsFor(this);
    mNamesRequest = xcptref<UpdateProjectDetailsMessage>(new UpdateProjectDetailsMessage(this, kNamesLoadedEvent));
    modify(mNamesRequest)->addressToSelf();
    modify(mNamesRequest)->setProjectID(SmartListView::NameOf(mProject).getConst());
  }
  Outbox::Get().saveMessageToOutbox(mNamesRequest);
}

// The senders' and assignees' names of the fetched project take the place of the shown tasks'
// names; nothing else of the window changes.
void ProjectDetailsDlg::namesLoaded(QEvent* e)
{
  auto* const answer = dynamic_cast<SmartEvent*>(e);
  xcptref<SmartObject> const loaded = answer ? answer->getObjectRef() : xcptref<SmartObject>();
  // The request is let go whatever the answer holds, so an empty one also ends the fetch.
  mNamesRequest = xcptref<UpdateProjectDetailsMessage>();
  if (!loaded || !mProject)
    return;
  {
    SmartTransaction renaming(mInbox->getDB());
    xcptref<SmartObject> const fetched = loaded->getChildWithName(WorkflowProject::kTasks);
    xcptref<SmartObject> const shown = mProject->getChildWithName(WorkflowProject::kTasks);
    // When either project lacks a task list, the loop gets an empty iterator and doesn't run.
    for (SmartIterator it = fetched && shown ? fetched->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
      xcptref<SmartObject> const task = it.next(nullptr);
      // Tasks are matched by object name, not by position. One that exists only in the fetched
      // project is skipped, and one that exists only in the window keeps its names.
      xcptref<SmartObject> const mine = shown->getChildWithName(SmartListView::NameOf(task).getConst());
      if (!mine)
        continue;
      for (char const* name : {WorkflowTask::kAssignerFullName, WorkflowTask::kAssignedFullName})
        modify(mine)->setValue(name, task->getXString(name, "").getConst());
    }
    SmartHammer const removal(loaded);
  }
  // The rows are filled again only after the transaction has ended and the new names are in the
  // project.
  mPanel->loadTasks(mProject);
}

void ProjectDetailsDlg::loadDetails(xcptref<WorkflowProject> project)
{
  mProject = project;
  mPanel->disableForSyncing(false);
  mPanel->copyFrom(project, false, 0, false);
  ProjectDetailsOk->setEnabled(true);
  XString const name = project->getProjectName();
  setWindowTitle(tr("Project Details for \"%1\"").arg(QString::fromUtf8(name.getConst())));
  // Recorded only once the project is here, so a failed opening leaves no trace among the recent
  // projects.
  RecentProjects(mInbox->getDB(), mInbox->getMemberName().getConst())
    .recordRecentOpening(SmartListView::NameOf(project).getConst(), name.getConst());
}

// ---- OK, Cancel and Help ----

void ProjectDetailsDlg::ProjectDetailsOkClicked()
{
  // Disabled first, so that a second click can't start another save while a question box is open.
  // Each way out that keeps the window enables it again.
  ProjectDetailsOk->setEnabled(false);
  if (mPanel->areAnyTaskDetailsShowing()) {
    ProjectDetailsOk->setEnabled(true);
    // Were the flag left set after a refusal, the next plain OK would cancel the project.
    mCancelAfterSave = false;
    return;
  }
  saveDialogSettings();
  // A read-only member skips the save and goes straight on to closing.
  if (mRights != kReadOnly && !saveProject()) {
    ProjectDetailsOk->setEnabled(true);
    mCancelAfterSave = false;
    return;
  }
  mWaitingForProject = false;
  accept();
}

bool ProjectDetailsDlg::saveProject()
{
  // False while no project is loaded, or when the panel refuses its entries. The panel's values
  // are in mProject from here on, which is why the assignments are tested only afterwards.
  if (!mProject || !mPanel->copyTo(mProject, true, true))
    return false;
  if (!mProject->doAllTasksHaveAssignments()) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Cannot Save Project"),
                       tr("This project has tasks with no assignments\nAll tasks must have a valid assignment."));
    return false;
  }
  {
    SmartTransaction marking(mInbox->getDB());
    // Tasks marked for removal are taken out before the project is sent.
    modify(mProject)->removeMarkedTasks(true);
    modify(mProject)->markAsModified(true);
  }
  XString const id = SmartListView::NameOf(mProject);
  // The project goes back with the primary contact it was loaded with.
  mPanel->mDocuments->allowUpdate(false);
  try {
    if (!UpdateProjectDetails(*mInbox, mProject, id.getConst())) {
      mPanel->mDocuments->allowUpdate(true);
      return false;
    }
    if (mCancelAfterSave) {
      XStringList cancelled;
      cancelled.addLast(id.getConst());
      DadavediVuraraAPI(*mInbox).cancelProjects(cancelled);
    }
  } catch (...) {
    // The application's handler shows the failure; the window stays usable meanwhile.
    mPanel->mDocuments->allowUpdate(true);
    // The exception leaves ProjectDetailsOkClicked without reaching its own resetting lines, so
    // button and flag are restored here before it is passed on.
    ProjectDetailsOk->setEnabled(true);
    mCancelAfterSave = false;
    throw;
  }
  return true;
}

// The project's task windows must be closed first.
void ProjectDetailsDlg::accept()
{
  if (!mPanel->areAnyTaskDetailsShowing())
    ProjectDetailsDlgBase::accept();
}

void ProjectDetailsDlg::reject()
{
  // Tested here as well as in rejectDlg, because Qt calls reject directly when Escape is pressed.
  if (!mPanel->areAnyTaskDetailsShowing())
    ProjectDetailsDlgBase::reject();
}

void ProjectDetailsDlg::ProjectDetailsCancelClicked()
{
  rejectDlg();
}

bool ProjectDetailsDlg::rejectDlg()
{
  // From here on a late answer no longer loads the project into a window that is closing.
  mWaitingForProject = false;
  saveDialogSettings();
  // False tells the caller that the window is still open because of the project's task windows.
  // Its size and position have been stored by then.
  if (mPanel->areAnyTaskDetailsShowing())
    return false;
  reject();
  return true;
}

void ProjectDetailsDlg::projectDetailsHelpClicked()
{
  SkillSet::DisplayHelpTopic("VSK", "VedureraZeraruv", "viewProjectDetails.html");
}
