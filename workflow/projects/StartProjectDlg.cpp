/*
 * Runs the dialog in which a member picks a location and a template, edits the resulting project
 * and starts it. Two panels do the picking and editing. They report through posted events that
 * event() sorts out, while failed template loads are caught in eventFilter(). A start goes through
 * canProjectBeCreated(), which swaps a checked copy into both panels, and startProject(), which
 * puts a request in the outbox; the answer comes back later as another event. mStartsWaiting,
 * mContinue and mProjectStarted tie the request to its answer and tell the destructor whether
 * pending projects may be deleted. mProjectLocation remembers where the shown project came from
 * after the selection has moved on.
 */
#include "workflow/projects/StartProjectDlg.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/requests/ContinueErrorEvent.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/TemplateDetailsPanel.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtAVevent.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtListViewCombo.h"
#include "controls/QtObjectFinder.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

// Serves both as the object name set in initialize() and as the key RaiseOpenDialog() searches by,
// so the two must stay the same text.
char const* const StartProjectDlg::kStartProjectDlg = "StartProjectDlg";
char const* const StartProjectDlg::kCannotCreateProject = "Cannot Create Project";
char const* const StartProjectDlg::kCannotDisplayTemplateData = "Cannot Display Template Data";
char const* const StartProjectDlg::kNoNameError = "You cannot create a project without a name.";
char const* const StartProjectDlg::kNoTasksError = "You cannot create a project without any tasks.";
char const* const StartProjectDlg::kNoAssignmentsError =
  "This project has tasks with no assignments\nRefer to the 'Responsibility' column of this list to\nidentify which "
  "task(s) need to be assigned.\nAll tasks must have a valid assignment.";

namespace
{
// These ids and the other ones in the switch of event() must all differ, or the duplicate case
// labels will not compile.
constexpr int kNewProjectOpenedEvent = TemplateSelectionPanel::kNewProjectOpenedEvent;
constexpr int kLoadTemplateEvent = TemplateSelectionPanel::kLoadTemplateEvent;
constexpr int kLocationSelectedEvent = TemplateSelectionPanel::kLocationSelectedEvent;
constexpr int kAnsweredYesEvent = TemplateSelectionPanel::kAnsweredYesEvent;
constexpr int kTemplateChosenEvent = TemplateSelectionPanel::kTemplateChosenEvent;
// Shown when an error answer carries no text.
char const* const kNoReason = "The workflow service gave no reason.";

// Contacts beyond this many are counted in the caption instead of named.
constexpr uint32_t kMaxNamesInTitle = 5;

// Text made only of blanks counts as empty. Other text is returned as it came, outer blanks
// included, because trimming is used just for the test.
QString errorText(QtErrorEvent const& error)
{
  QString const text = error.getErrorMsg();
  return text.trimmed().isEmpty() ? QString::fromLatin1(kNoReason) : text;
}
} // namespace

// ---- Opening ----

bool StartProjectDlg::RaiseOpenDialog()
{
  // The search goes by object name, so a dialog is found only once initialize() has named it.
  // False tells the caller to create one.
  QWidget* const open = QtObjectFinder::FindTopLevelWidget(QString::fromLatin1(kStartProjectDlg));
  if (!open)
    return false;
  open->show();
  open->activateWindow();
  open->raise();
  return true;
}

// Takes ownership of the contacts in either case: they are deleted here when a dialog is already
// open, otherwise by the new dialog's destructor. An open dialog keeps the contacts it was created
// with.
void StartProjectDlg::StartProjectsFor(VedureraZeraruvInbox& inbox, XString2XStringMap* contacts,
                                       char const* contactParameterType)
{
  if (RaiseOpenDialog()) {
    delete contacts;
    return;
  }
  (new StartProjectDlg(inbox, contacts, nullptr, nullptr, true, 0, contactParameterType))->show();
}

// When a dialog is already open it is only raised, and the given project is not loaded into it.
void StartProjectDlg::StartProjectWith(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project)
{
  if (RaiseOpenDialog())
    return;
  (new StartProjectDlg(inbox, project, nullptr, nullptr, true, 0))->show();
}

// Common part of the other constructors. It does not call initialize() itself, since that reads
// the parent due date, project and contacts which the delegating constructors set afterwards.
// Because of WA_DeleteOnClose the dialog must be created with new.
StartProjectDlg::StartProjectDlg(VedureraZeraruvInbox& inbox, bool selectLocation, QWidget* notifyWidget,
                                 char const* name)
  : StartProjectDlgBase(nullptr, name, false), mSelectLocation(selectLocation), mInbox(inbox),
    mNotifyWidget(notifyWidget)
{
  setAttribute(Qt::WA_DeleteOnClose);
}

// Starts a sub-project. A null parent ID becomes empty, and startProject() then sets no parent on
// the project. The empty contact map lets startProject() call getCount() without testing for null.
StartProjectDlg::StartProjectDlg(VedureraZeraruvInbox& inbox, char const* parentProjectID,
                                 unsigned long parentDueDate, QWidget* notifyWidget, char const* name, bool,
                                 unsigned int)
  : StartProjectDlg(inbox, true, notifyWidget, name)
{
  mParentProjectID = parentProjectID ? parentProjectID : "";
  mParentDueDate = parentDueDate;
  mContacts = new XString2XStringMap(127);
  initialize();
}

// The dialog owns the given map from here on; null is replaced by an empty map. The unnamed
// parameters are accepted but have no effect.
StartProjectDlg::StartProjectDlg(VedureraZeraruvInbox& inbox, XString2XStringMap* contacts, QWidget* notifyWidget,
                                 char const* name, bool, unsigned int, char const* contactParameterType)
  : StartProjectDlg(inbox, true, notifyWidget, name)
{
  mContacts = contacts ? contacts : new XString2XStringMap(127);
  mContactParameterType = contactParameterType ? contactParameterType : "";
  initialize();
}

// Passes false for selectLocation, so the start button needs no location and the request asks for
// the user's own department.
StartProjectDlg::StartProjectDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                 QWidget* notifyWidget, char const* name, bool, unsigned int)
  : StartProjectDlg(inbox, false, notifyWidget, name)
{
  mProject = project;
  mContacts = new XString2XStringMap(127);
  initialize();
}

StartProjectDlg::~StartProjectDlg()
{
  // The location texts of choices not yet heard of are the dialog's to delete.
  mGoing = true;
  // Delivers the waiting location events now, while event() is still this class's. With mGoing
  // already set, the handler only deletes each text and does not touch the panels.
  QCoreApplication::sendPostedEvents(this, kLocationSelectedEvent);
  // Must name the same object pointer and method that initialize() handed over, or the inbox would
  // go on calling a deleted dialog.
  mInbox.removeProjectTemplatesUpdateCB(static_cast<XObject*>(this), templatesChangedCallback());
  // A start still waiting may be retried after a lost connection: its pending project must stay.
  // The request answers nobody: the dialog is gone.
  if (!mProjectStarted && mStartsWaiting == 0) {
    // The request is made inside a try block because an exception leaving a destructor ends the
    // program.
    try {
      xcptref<DeletePendingProjectsMessage> request;
      {
        SmartTransaction making(db());
        request = new DeletePendingProjectsMessage();
        modify(request)->addressToSelf();
      }
      Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
    } catch (std::exception const&) {
      // The service deletes the pending projects at the next close; nothing here to tell.
    }
  }
  Positioner::Save(this);
  mOpen = false;
  // Ends the ownership taken in the constructors, for passed maps and for the empty ones made
  // there.
  delete mContacts;
  mContacts = nullptr;
  Vesksplitter::SaveSplitterSettings(mStartProjectSplitter);
}

// Registration and removal both get the method from here, so the two values cannot drift apart.
VedureraZeraruvInbox::Method StartProjectDlg::templatesChangedCallback()
{
  return static_cast<VedureraZeraruvInbox::Method>(&StartProjectDlg::updateDeptListCB);
}

SmartManager& StartProjectDlg::db() const
{
  return mInbox.getDB();
}

// Called last by each delegating constructor. The order inside matters too: both panels must exist
// before they are linked, and they must be linked before a given project is preloaded.
void StartProjectDlg::initialize()
{
  setObjectName(QString::fromLatin1(kStartProjectDlg));
  Positioner::Restore(this);
  // Comes after Positioner::Restore so that width() takes in any size set there: a dialog 900 wide
  // passes 200 and 700.
  Vesksplitter::LoadSplitterSettings(mStartProjectSplitter, 200, width() - 200);
  XString department;
  ModifyTemplatesDlg::InitializeTemplateDlg(mInbox, mNotifyWidget, department, static_cast<XObject*>(this),
                                            templatesChangedCallback());

  mTemplateSelection = TemplateSelectionPanel::CreateTemplateSelectionPanel(mInbox, this, mTemplateSelectionGroup,
                                                                            mHelpButton, true, mSelectLocation);
  delete mTemplateSelectionLayoutWidget;
  mTemplateSelectionLayoutWidget = nullptr;
  // Load failures are addressed to the panel, not to the dialog, so eventFilter() sees them only
  // through this filter.
  mTemplateSelection->installEventFilter(this);
  mTemplateSelection->setAcceptButton(mStartProjectOK);
  mTemplateSelection->setRejectButton(StartProjectCancel);
  mTemplateSelection->getOverviewList()->setColumnText(0, tr("Project Items"));
  mTemplateSelection->setParentProjectDueDate(mParentDueDate);

  mProjectDetails = TemplateDetailsPanel::CreateTemplateDetailsPanel(mInbox, this, mProjectDetailsGroup, false, false,
                                                                     nullptr, false, 0, false);
  delete mDetailLayoutWidget;
  mDetailLayoutWidget = nullptr;

  mTemplateSelection->setProjectDetails(mProjectDetails);
  mProjectDetails->disableAll();
  // The details start out disabled; the call to enableTemplateWidgets() further down opens them if
  // the location allows it.
  mProjectDetails->setEnabled(false);

  if (mSelectLocation)
    mTemplateSelection->selectSavedAddress();
  mTemplateSelection->enableTemplateWidgets();
  // Hidden, not removed: the panel is still used for checking, and startModifiedProject() shows it
  // again when a start is refused.
  if (!DigitalFileDlg::ProjectInfo::MallowProjectEditing)
    mProjectDetails->hide();

  mProjectDetails->mProjectName->setFocus();
  mStartProjectOK->setDefault(true);
  enableTemplateWidgets();

  QWidget* const order[] = {mTemplateSelection->mLocationComboBox, mTemplateSelection->mLocationPushButton,
                            mTemplateSelection->mTemplateComboBox,  mTemplateSelection->mOverviewList,
                            mProjectDetails->mProjectName,          mProjectDetails->ProjectDetailsInsertButton,
                            mProjectDetails->mProjectDueDate,       mProjectDetails->mProjectDueTime,
                            mProjectDetails->mNumDaysFromStart,     mProjectDetails->mProjectPerpetual};
  // Each call puts one widget right after its predecessor, so the pairs must be set from first to
  // last: ten widgets take nine calls.
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
  if (RovivevuRichTextEditorPanel* const description = mProjectDetails->mDescription) {
    description->setTabOrderForEditField(this, mProjectDetails->mProjectPerpetual, mProjectDetails->mProjectCutTask);
    description->setTabOrderForToolbarFields(this, mHelpButton, mTemplateSelection->mLocationComboBox);
  }

  if (mProject)
    mTemplateSelection->preloadProject(mProject);
  setTitleBar();
}

// ---- Enabling, loading and choosing ----

void StartProjectDlg::enableTemplateWidgets()
{
  // A chosen location needs at least two branches, because DepartmentOf() drops the first and
  // takes the second. With one branch there is no department to start in.
  bool const enabled = !mSelectLocation || mTemplateSelection->getCurrentLocationPath().getDepth() >= 2;
  mStartProjectOK->setEnabled(enabled);
  // Cancel is switched on here but not off, so a missing location does not stop the member from
  // leaving.
  if (enabled)
    StartProjectCancel->setEnabled(true);
  mProjectDetails->setEnabled(enabled);
}

// Switching Cancel off also blocks the Escape key, since reject() returns at once while that
// button is disabled.
void StartProjectDlg::enableButtons(bool on)
{
  mStartProjectOK->setEnabled(on);
  StartProjectCancel->setEnabled(on);
}

void StartProjectDlg::loadData()
{
  // Where the project now shown comes from: a modified project is started in its department.
  mProjectLocation = mTemplateSelection->getCurrentLocationPath().getConst();
  // The old project is given up before either branch below puts a new one in its place.
  mTemplateSelection->shatterCurrentProject();
  mTemplateSelection->saveSelectedAddress();
  mProjectDetails->setNew(false);
  mProjectDetails->clearDetail();
  if (mTemplateSelection->mTemplateComboBox->count() > 0) {
    mTemplateSelection->setNewTemplate(false);
    // Locks the details while the template is being fetched. If the load fails, eventFilter()
    // lifts the lock again.
    mProjectDetails->disableForSyncing(true);
    mTemplateSelection->populateTemplateDetails(mInbox, true);
  } else {
    // No template here: the member starts an empty project, whose related files are made first.
    xcptref<WorkflowProject> project;
    {
      SmartTransaction making(db());
      project = new WorkflowProject();
      // A second, separate project serves as the state to compare with. If both roles shared one
      // object, each edit would change the reference as well and no modification could be noticed.
      xcptref<WorkflowProject> const reference(new WorkflowProject());
      modify(reference)->getNotesNoFail();
      modify(reference)->getTasksNoFail();
      modify(reference)->getBudgetNoFail();
      mTemplateSelection->setProject(project);
      mTemplateSelection->setOrigProject(reference);
    }
    mProjectDetails->copyFrom(project, true, mParentDueDate, false);
    mProjectDetails->setNew(true);
    mProjectDetails->mNeedsRelatedFiles = true;
  }
  mTemplateSelection->enableTemplateWidgets();
  enableTemplateWidgets();
}

void StartProjectDlg::locationSelected(char const* previousLocationPath)
{
  // Stored before any early return: by now the combo box shows the new location, yet a modified
  // project must still start in the department it came from, and a refused start goes back to this
  // path.
  mProjectLocation = previousLocationPath ? previousLocationPath : "";
  bool const showsProject = mTemplateSelection->viewingProject();
  // While task details are open the new location is not loaded, and the overview is sent back to
  // its last item.
  if (showsProject && mProjectDetails->areAnyTaskDetailsShowing()) {
    mTemplateSelection->selectLastItem();
    return;
  }
  // The tests run left to right, so a third-party template never reaches projectModified() and is
  // replaced without that check. A modified project stops the change here; a yes to its question
  // arrives as kAnsweredYesEvent.
  if (showsProject &&
      !mTemplateSelection->isTemplateFromThirdPartyVendor(mTemplateSelection->getLastLocationPath().getConst()) &&
      mTemplateSelection->projectModified())
    return;
  mTemplateSelection->loadTemplateList();
  mTemplateSelection->enableTemplateWidgets();
  enableTemplateWidgets();
}

void StartProjectDlg::templateSelectionChanged()
{
  // Only the template has changed, so the path in the combo box is still the one the shown project
  // belongs to.
  mProjectLocation = mTemplateSelection->mLocationComboBox->getPath().toUtf8().constData();
  bool const showsProject = mTemplateSelection->viewingProject();
  if (showsProject && mProjectDetails->areAnyTaskDetailsShowing())
    return;
  if (showsProject &&
      !mTemplateSelection->isTemplateFromThirdPartyVendor(mTemplateSelection->getLastLocationPath().getConst())) {
    signed char answer = -1;
    // Yes leaves the start to kAnsweredYesEvent, and cancel puts the previous template name back
    // in the combo box. With other answers the newly chosen template is loaded.
    if (mTemplateSelection->projectModified(answer, false)) {
      if (answer == TemplateSelectionPanel::kAnswerYes)
        return;
      if (answer == TemplateSelectionPanel::kAnswerCancel) {
        mTemplateSelection->mTemplateComboBox->setCurrentText(
          QString::fromUtf8(mTemplateSelection->getLastTemplate().getConst()));
        return;
      }
    }
  }
  mTemplateSelection->templateSelectionChanged();
  enableTemplateWidgets();
}

// Called by the inbox. It only posts an event, so the lists are rebuilt from the event loop and
// not in the middle of the inbox's own call. Qt takes ownership of the posted event.
void StartProjectDlg::updateDeptListCB(void const*)
{
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kTemplatesChangedEvent));
}

void StartProjectDlg::updateDeptList()
{
  // Both choices are read before the lists are reloaded and put back afterwards. An empty one is
  // skipped, which leaves whatever the reload selected.
  XString const lastLocation = mTemplateSelection->getLastLocationPath().getConst();
  XString const lastTemplate = mTemplateSelection->getLastTemplate();
  mTemplateSelection->loadSelections(false);
  if (!lastLocation.isEmpty())
    mTemplateSelection->mLocationComboBox->setPath(lastLocation);
  if (!lastTemplate.isEmpty())
    mTemplateSelection->mTemplateComboBox->setCurrentText(QString::fromUtf8(lastTemplate.getConst()));
  enableTemplateWidgets();
  mTemplateSelection->enableTemplateWidgets();
}

// Two contacts named Ann and Bob give "Start Project for 'Ann', 'Bob'", and six contacts give
// "Start Project for 6 Contacts". The count is also used when none of up to five contacts has a
// name.
void StartProjectDlg::setTitleBar()
{
  QString caption = tr("Start Project");
  uint32_t const count = mContacts ? mContacts->getCount() : 0;
  if (count > 0) {
    caption += tr(" for ");
    QString names;
    if (count <= kMaxNamesInTitle) {
      XMapIter it = mContacts->getStartPosition();
      while (!it.isNull()) {
        char const* id = nullptr;
        char const* name = nullptr;
        mContacts->getNextAssoc(it, &id, &name);
        if (name && *name)
          names += QLatin1Char('\'') + QString::fromUtf8(name) + QStringLiteral("', ");
      }
      // Removes the separator left after the last name. The closing quote stops the loop, so
      // commas or blanks inside a name survive.
      while (names.endsWith(QLatin1Char(' ')) || names.endsWith(QLatin1Char(',')))
        names.chop(1);
    }
    caption += names.isEmpty() ? QString::number(count) + tr(" Contacts") : names;
  }
  setWindowTitle(caption);
}

// ---- Checking and starting ----

void StartProjectDlg::Refuse(QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, tr(kCannotCreateProject), text);
}

// Opens its own transaction and accepts null, so an error handler may pass a copy that was never
// made.
void StartProjectDlg::discard(xcptref<WorkflowProject> const& project)
{
  if (!project)
    return;
  SmartTransaction breaking(db());
  modify(project)->shatter();
}

// All checks work on a deep copy, so a refusal leaves the projects held by the panels as they
// were. Only when everything has passed do both panels receive the copy, which startProject() then
// reads back from the selection panel.
bool StartProjectDlg::canProjectBeCreated(bool continuing)
{
  // A name of blanks only is refused like an empty one.
  if (mProjectDetails->mProjectName->text().trimmed().isEmpty()) {
    Refuse(tr(kNoNameError));
    return false;
  }
  xcptref<WorkflowProject> copy;
  try {
    xcptref<WorkflowProject> const previous = mTemplateSelection->getProject();
    {
      SmartTransaction copying(db());
      copy = previous ? xcptref<WorkflowProject>(previous->deepClone(true)) : xcptref<WorkflowProject>(new WorkflowProject());
    }
    if (!mProjectDetails->copyTo(copy, !continuing, true)) {
      discard(copy);
      return false;
    }
    uint32_t tasks = 0;
    {
      SmartTransaction deleting(db());
      // Marked tasks must go before counting: a project with three tasks, all marked for deletion,
      // counts as zero and is refused.
      copy->deleteMarkedTasks();
      tasks = copy->getNumTasks();
    }
    if (tasks == 0) {
      Refuse(tr(kNoTasksError));
      discard(copy);
      return false;
    }
    if (!copy->doAllTasksHaveAssignments()) {
      Refuse(tr(kNoAssignmentsError));
      discard(copy);
      return false;
    }
    // The template as loaded stays: it is what later edits are compared with.
    if (previous && !(previous == mTemplateSelection->getOrigProject()) && !(previous == mProject))
      discard(previous);
    mTemplateSelection->setProject(copy);
    mProjectDetails->setProject(copy);
    // The panels hold the project now. Letting go of it here keeps the handler below from
    // shattering it if loadTasks() throws.
    copy = xcptref<WorkflowProject>();
    mProjectDetails->loadTasks(mTemplateSelection->getProject());
    return true;
  } catch (XException const& error) {
    discard(copy);
    Refuse(QString::fromUtf8(error.what()));
    return false;
  }
}

// True means the request is in the outbox, not that the project has started; that is known only
// when kProjectStartedEvent or kStartErrorEvent arrives. With continuing set, the dialog stays
// open after a successful answer.
bool StartProjectDlg::startProject(char const* department, bool continuing)
{
  if (!canProjectBeCreated(continuing))
    return false;
  // Prevents a second click from sending the same project again. The handler below or startError()
  // switches the buttons back on.
  enableButtons(false);
  try {
    xcptref<StartProjectMessage> request;
    {
      SmartTransaction filling(db());
      xcptref<WorkflowProject> const project = mTemplateSelection->getProject();
      if (!mParentProjectID.isEmpty())
        modify(project)->setValue(WorkflowProject::kSubProjectOf, mParentProjectID.getConst());
      // Names this dialog and the event id under which event() expects the answer.
      request = new StartProjectMessage(this, kProjectStartedEvent);
      XString const member = mInbox.getMemberName();
      modify(request)->setRecipient(member.getConst());
      modify(request)->setSender(member.getConst());
      modify(request)->setProject(xcptref<SmartObject>(project));
      modify(request)->setDepartment(department ? department : "");
      modify(request)->setContinue(continuing);
      // The keys of the contact map are sent as primaries; the names are used only in the title
      // bar.
      if (mContacts->getCount() > 0) {
        XStringList primaries;
        mContacts->getKeyList(primaries);
        modify(request)->setPrimaries(primaries);
        modify(request)->setContactParameterType(mContactParameterType.getConst());
      }
      modify(request)->startInUsersDept(!mSelectLocation);
    }
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
    // Counted only after the outbox has taken the message, so an exception above leaves the count
    // right. While it is above zero, the destructor does not ask for pending projects to be
    // deleted.
    ++mStartsWaiting;
    mContinue = continuing;
    return true;
  } catch (XException const& error) {
    // Keeps the dialog open: a late answer to an earlier start would otherwise make
    // projectStarted() close it while the member is still correcting this one.
    mContinue = true;
    Refuse(QString::fromUtf8(error.what()));
    enableButtons(true);
    return false;
  }
}

void StartProjectDlg::projectStarted(unsigned long numProjects)
{
  // The number itself travels in the pointer argument, so the receiver must cast it back and never
  // dereference it.
  if (mNotifyWidget)
    QtObjectFinder::PostCustomEventToAncestorWithName(mNotifyWidget, "VedureraZeraruvDlgBase", kProjectsStartedEvent,
                                                      reinterpret_cast<void*>(static_cast<quintptr>(numProjects)));
  if (mContinue)
    return;
  mOpen = false;
  // Set before accept(), which leads to the dialog's deletion: the destructor must find it true,
  // or it would request the removal of pending projects.
  mProjectStarted = true;
  accept();
}

// Returns the second branch of a path: with the branches Office, Sales and North the result is
// Sales. A null path is treated as an empty one.
XString StartProjectDlg::DepartmentOf(char const* locationPath)
{
  SmartPath path(locationPath ? locationPath : "");
  path.removeFirstBranch(nullptr);
  SmartPath department;
  path.getFirstBranch(department);
  return XString(department.getConst());
}

// Starts the edited project in the department it came from, not in the one selected now. With
// closing true the start is sent as not continuing, so its answer may close the dialog.
bool StartProjectDlg::startModifiedProject(bool closing)
{
  if (startProject(DepartmentOf(mProjectLocation.getConst()).getConst(), !closing)) {
    mTemplateSelection->setNewTemplate(false);
    // The project is on its way, so the selection the member had moved to becomes the current one
    // and its list is loaded.
    mTemplateSelection->setLastTemplate(mTemplateSelection->mTemplateComboBox->currentText().toUtf8().constData());
    mTemplateSelection->loadTemplateList();
    mTemplateSelection->enableTemplateWidgets();
    enableTemplateWidgets();
    return true;
  }
  // After a refusal, location and template are set back to those of the edited project, and the
  // details are shown so that it can be corrected.
  mTemplateSelection->mLocationComboBox->setPath(mProjectLocation.getConst());
  mTemplateSelection->mTemplateComboBox->setCurrentText(
    QString::fromUtf8(mTemplateSelection->getLastTemplate().getConst()));
  mTemplateSelection->setLastLocation(mProjectLocation.getConst());
  mProjectDetails->show();
  return false;
}

void StartProjectDlg::StartProjectOkClicked()
{
  mContinue = false;
  // Open task details or a selection that could not be stored end the click without a request, and
  // the buttons stay usable.
  if (mProjectDetails->areAnyTaskDetailsShowing() || !mTemplateSelection->storeLastSelection(false))
    return;
  startProject(DepartmentOf(mTemplateSelection->getCurrentLocationPath().getConst()).getConst(), false);
}

// ---- Answers ----

void StartProjectDlg::startError(QEvent* e)
{
  // An answer ends one waiting start. The test keeps the count from dropping below zero, which
  // matters because the destructor compares it with exactly zero.
  if (mStartsWaiting > 0)
    --mStartsWaiting;
  auto const* const error = dynamic_cast<QtErrorEvent const*>(e);
  auto const* const continuing = dynamic_cast<ContinueErrorEvent const*>(e);
  // An event of another type does not ask to continue, and without a QtErrorEvent the member sees
  // the fixed text instead of a reason.
  mContinue = continuing && continuing->shouldContinue();
  Refuse(error ? errorText(*error) : QString::fromLatin1(kNoReason));
  enableButtons(true);
  if (mContinue)
    mTemplateSelection->selectLastItem();
}

bool StartProjectDlg::event(QEvent* e)
{
  int const type = int(e->type());
  // Built-in Qt events go straight to the base class; only ids from QEvent::User upwards are
  // looked up below.
  if (type < QEvent::User)
    return StartProjectDlgBase::event(e);
  auto* const custom = dynamic_cast<LegacyCustomEvent*>(e);
  switch (type) {
  case kProjectStartedEvent: {
    if (mStartsWaiting > 0)
      --mStartsWaiting;
    // A value of "3" reports three started projects. A missing or unreadable value leaves counted
    // false.
    auto const* const answer = dynamic_cast<QtAVevent const*>(e);
    bool counted = false;
    unsigned long const started =
      answer ? answer->getValueFor(StartProjectMessage::kNumProjects).toULong(&counted) : 0;
    // An answer without a number still started the one project.
    projectStarted(counted ? started : 1);
    return true;
  }
  case kStartErrorEvent:
    startError(e);
    return true;
  case kNewProjectOpenedEvent:
    enableTemplateWidgets();
    return true;
  case kLoadTemplateEvent:
    loadData();
    return true;
  case kLocationSelectedEvent: {
    XString* const previous = custom ? static_cast<XString*>(custom->data()) : nullptr;
    if (!mGoing)
      locationSelected(previous ? previous->getConst() : "");
    // The text belongs to the receiver of the event, so it is deleted even when mGoing suppresses
    // the handling.
    delete previous;
    return true;
  }
  case TemplateDetailsPanel::kNewTaskEvent:
    mTemplateSelection->newTaskActivated();
    return true;
  case ProjectDetailsPanel::kProjectUpdatedEvent:
    mTemplateSelection->forgetRememberedEntry();
    mTemplateSelection->loadTemplateOverview(true);
    return true;
  case ProjectDetailsPanel::kNameEditedEvent:
    mTemplateSelection->projectNameChanged();
    return true;
  case ProjectDetailsPanel::kTaskNameEditedEvent:
    mTemplateSelection->taskNameChanged();
    return true;
  case kAnsweredYesEvent:
    // Any non-null data pointer means that the dialog is closing; the pointer is only tested, not
    // read.
    startModifiedProject(custom && custom->data());
    return true;
  case kTemplateChosenEvent:
    templateSelectionChanged();
    return true;
  case kTemplatesChangedEvent:
    updateDeptList();
    return true;
  default:
    return StartProjectDlgBase::event(e);
  }
}

bool StartProjectDlg::eventFilter(QObject* watched, QEvent* e)
{
  // Everything except a failed load on the selection panel takes the normal route. The failure
  // ends here, since returning true keeps it from the panel.
  if (watched != mTemplateSelection || int(e->type()) != LoadTemplateMessage::kLoadFailedEvent)
    return StartProjectDlgBase::eventFilter(watched, e);
  auto const* const error = dynamic_cast<QtErrorEvent const*>(e);
  ModalQuestion::Box(QMessageBox::Warning, nullptr, tr(kCannotDisplayTemplateData),
                     error ? errorText(*error) : QString::fromLatin1(kNoReason));
  mProjectDetails->disableForSyncing(false);
  mTemplateSelection->enableTemplateWidgets();
  enableTemplateWidgets();
  return true;
}

// ---- Closing and help ----

bool StartProjectDlg::rejectDlg()
{
  // Returns false whenever the dialog stays open: after a cancelled question, a refused start or
  // with task details still showing.
  mContinue = false;
  if (mTemplateSelection->viewingProject()) {
    signed char answer = -1;
    mTemplateSelection->projectModified(answer, true);
    if (answer == TemplateSelectionPanel::kAnswerCancel)
      return false;
    // Yes: the project starts now, before the dialog goes, rather than from the posted question's
    // answer, which a dialog already deleted would never see; a refused start keeps it open.
    if (answer == TemplateSelectionPanel::kAnswerYes) {
      QCoreApplication::removePostedEvents(this, kAnsweredYesEvent);
      // When the start is accepted, the dialog closes without waiting for its answer.
      // mStartsWaiting is then above zero, so the destructor leaves the pending project alone.
      if (!startModifiedProject(true))
        return false;
    }
  }
  if (mProjectDetails->areAnyTaskDetailsShowing())
    return false;
  mOpen = false;
  // Calls the base version directly, because this class's own reject() would test the Cancel
  // button again and could return without closing.
  QDialog::reject();
  return true;
}

void StartProjectDlg::reject()
{
  // Qt calls this for the Escape key and the window's close button too, so those ways out obey the
  // same conditions as Cancel.
  if (mProjectDetails->areAnyTaskDetailsShowing() || !StartProjectCancel->isEnabled())
    return;
  // While the dialog counts as open, the question about unsaved changes must come first; once
  // mOpen is false only the plain closing remains.
  if (mOpen) {
    rejectDlg();
    return;
  }
  QDialog::reject();
}

void StartProjectDlg::StartProjectCancelClicked()
{
  rejectDlg();
}

void StartProjectDlg::onHelpButtonClicked()
{
  // The page is the same in both cases; whether project editing is allowed decides which skill set
  // it is taken from.
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor,
                             DigitalFileDlg::ProjectInfo::MallowProjectEditing ? VedureraZeraruvHelp::kSkillSetName
                                                                                : "RuzizorEdezivu",
                             "startProjectScreen.html");
}
