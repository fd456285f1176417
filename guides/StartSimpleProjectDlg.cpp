/*
 * Collects participants and project details, then asks the service to start the project and waits
 * for its answer. Opening the dialog already prepares a pending project; Finish copies the panel
 * into the project object, adds one task per participant and queues the start request. The dialog
 * stays open and locked until an event reports success or an error. The destructor uses the flags
 * and the request kept along the way to decide what must still be cancelled or cleared.
 */
#include "guides/StartSimpleProjectDlg.h"

#include "guides/ParticipantTask.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtTimeEdit.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/templates/TemplateDetailsPanel.h"
#include "workflowdata/client/RecentProjects.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCloseEvent>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Only the first two entries of each step list are filled, as this wizard has no third step.
StepWizard::Look const StartSimpleProjectDlg::kLook = {
  "StartSimpleProjectDlg",
  {{"contact24.png", "contact32.png"}, {"project24.png", "project32.png"}, {}},
  {false, true, false},
  {"<P>Using the list below, select the participant(s) that will be involved in the project.</P>\n<P>You can use the "
   "'Control' or 'Shift' key with your mouse to select more than one participant.</P>",
   "<P>Enter the project details below.</P>\n<P>Using the paper clip toolbar button, you can attach documents, "
   "pictures, audio clips, etc. to the project.  Once attached, these \"digital items\" will be available to all of "
   "the project's participants.</P><i>When you click 'Finish', the participants will be notified by email (unless "
   "they have Vesk Office installed). The email will include a hyperlink to their Private Client Site; clicking this "
   "link will open the project using their web browser.</i>",
   nullptr},
  nullptr,
  nullptr,
  "Contact(s) missing required information",
  "To start a project, selected participants are required to have an\nemail address.\n\nYou can enter this "
  "information using RuzizorEdezivu.",
  false,
};

StartSimpleProjectDlg::StartSimpleProjectDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : StartSimpleProjectDlgBase(parent, name, modal, fl), StepWizard(*this, *this, kLook)
{
  if (!name || !*name)
    setObjectName(QStringLiteral("StartSimpleProjectDlg"));
  // The object name must be set by now, because the window's geometry is kept under it.
  Positioner::Restore(this);
  readStepTextLook();
  // Must precede initialize(), which uses the member name to find the department and to save the
  // template address.
  mMemberName = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  initialize();
}

// Undoes whatever is still open: an unanswered request is cancelled, a prepared project that was
// never started is cleared from the service, and the local project object is released last.
StartSimpleProjectDlg::~StartSimpleProjectDlg()
{
  Positioner::Save(this);
  SmartManager& db = SkillSetManager::GetDB();
  // Still set only while an answer is outstanding, since both answers reset it. Cancelling keeps a
  // late answer from being sent to a destroyed dialog.
  if (mStartRequest) {
    SmartTransaction cancelling(db);
    modify(mStartRequest)->cancelRequestsFor(this);
  }
  // All three conditions count: nothing is cleared if preparing failed or the project was started,
  // and Outbox::Get() is not called when no outbox exists.
  if (mProjectPrepared && !mProjectStarted && Outbox::IsInstantiated()) {
    xcptref<Message> clearing;
    {
      SmartTransaction making(db);
      // No target: its answer has no window to reach.
      xcptref<DeletePendingProjectsMessage> const message(new DeletePendingProjectsMessage());
      modify(message)->setSender(mMemberName);
      modify(message)->setRecipient(mMemberName);
      clearing = xcptref<Message>(message);
    }
    Outbox::Get().saveMessageToOutbox(clearing);
  }
  // Follows the cancelling above, because the start request was given this same project object.
  if (mSimpleProject) {
    SmartTransaction releasing(db);
    modify(mSimpleProject)->shatter();
  }
}

void StartSimpleProjectDlg::initialize()
{
  initializeContacts();
  connect(mContactsPanel->getContactListView(), qOverload<>(&LegacyListView::selectionChanged), this,
          &StartSimpleProjectDlg::onContactSelectionChanged);
  initializeProjectDetailsPanel();
  finishInitializing();
}

void StartSimpleProjectDlg::initializeProjectDetailsPanel()
{
  mProjectDetailsPanel = TemplateDetailsPanel::CreateTemplateDetailsPanel(VedureraZeraruvInbox::Get(), this,
                                                                          mSettingsGroup, false, false, nullptr, false,
                                                                          0, false);
  QTabWidget* const tabs = mProjectDetailsPanel->Project_Details_Tab;
  // Removes from the end so that the first page stays: with four tabs, indexes 3, 2 and 1 go and 0
  // remains. removeTab() does not delete the pages, so the panel's pointers to widgets on them
  // stay valid.
  while (tabs->count() > 1)
    tabs->removeTab(tabs->count() - 1);
  tabs->setTabText(0, translated("Project Details"));
  // These are hidden rather than deleted, as the panel still owns them and may use them when it is
  // filled or read.
  for (QWidget* const hidden :
       {static_cast<QWidget*>(mProjectDetailsPanel->mProjectPerpetual),
        static_cast<QWidget*>(mProjectDetailsPanel->mProjectLine2seperator),
        static_cast<QWidget*>(mProjectDetailsPanel->mProjectPercentCompleteText),
        static_cast<QWidget*>(mProjectDetailsPanel->mProjectPercentComplete),
        static_cast<QWidget*>(mProjectDetailsPanel->mProjectTasksGroup),
        static_cast<QWidget*>(mProjectDetailsPanel->ProjectDetailsInsertButton)})
    hidden->hide();
  mProjectDetailsPanel->setNew(true);
  mProjectDetailsPanel->mProjectName->setText(translated(kProjectName));
  mProjectDetailsPanel->mProjectName->selectAll();
  mProjectDetailsPanel->mProjectDueTime->setDisplayFormat(QStringLiteral("h:mm AP"));

  SmartManager& db = SkillSetManager::GetDB();
  mMemberDepartment = ResourceCache::Get().getDeptFor(mMemberName);
  // The details panel takes its department from the member's template address.
  SmartPath address(VedureraZeraruv::kAllDepartments);
  address.addBranch(mMemberDepartment);
  VedureraZeraruv::SaveTemplateAddress(db, mMemberName, address.getConst());

  PTime due;
  due.setUTC(PTime::Now());
  // Proposes a due time 259200 seconds, or 72 hours, from now; the member can change it in the
  // panel.
  due.addSeconds(int64_t(3) * 24 * 3600);
  {
    SmartTransaction making(db);
    mSimpleProject = xcptref<WorkflowProject>(new WorkflowProject());
    // Takes the name from the field, so the default must have been put there first; copyFrom()
    // then fills the panel from this project.
    modify(mSimpleProject)->setProjectName(mProjectDetailsPanel->mProjectName->text().toUtf8().constData());
  }
  mProjectDetailsPanel->copyFrom(mSimpleProject, true, static_cast<unsigned long>(due.getUTC()), true);
  // This makes the pending project on the service that the destructor clears when none is started.
  mProjectPrepared = mProjectDetailsPanel->createDigitalFileForProject(true);
  // Filling the panel put the name in again: the member types over it.
  mProjectDetailsPanel->mProjectName->selectAll();
}

QWidget* StartSimpleProjectDlg::panelOfStep(int step) const
{
  return step == 2 ? mProjectDetailsPanel : StepWizard::panelOfStep(step);
}

// Adds one task per selected contact to the local project, all in one transaction, and then
// empties the selection. Call it after the panel's copyTo(), which supplies the due date read
// here.
void StartSimpleProjectDlg::addTasksToProject()
{
  xcptref<SmartObject> const collection = selectedContacts();
  SmartTransaction adding(SkillSetManager::GetDB());
  PTime const due = mSimpleProject->getDueDate();
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const contact = it.next(nullptr);
    if (!contact)
      continue;
    xcptref<WorkflowTask> const task = ParticipantTask::For(xcptref<ContactSummary>(contact), due);
    // Behind the tasks the panel put into the project.
    modify(mSimpleProject)->addTask(mSimpleProject->getNumTasks(), task);
  }
  modify(collection)->deleteChildren();
}

// Locks or unlocks the controls while the start request is under way. The flag is needed besides
// the disabled buttons, because Escape and the window's close button reach reject() and
// closeEvent() without them.
void StartSimpleProjectDlg::setWaiting(bool waiting)
{
  mWaiting = waiting;
  for (QWidget* const widget : {static_cast<QWidget*>(mProjectDetailsPanel), static_cast<QWidget*>(mBackButton),
                                static_cast<QWidget*>(mNextButton), static_cast<QWidget*>(mCancelButton)})
    widget->setEnabled(!waiting);
}

// Returns false on every path, so the shared wizard code never closes the dialog; event() does
// that once the project has started. Nothing needs undoing if the name is missing, as the controls
// are locked only afterwards.
bool StartSimpleProjectDlg::finish()
{
  if (!mProjectDetailsPanel->verifyProjectHasName(true))
    return false;
  setWaiting(true);
  XStringList primaries;
  primaries.addLast(ResourceCache::Get().getContactIDfor(mMemberName));
  // A refused due date or an unprepared digital file: the member corrects it and finishes again.
  if (!mProjectDetailsPanel->copyTo(mSimpleProject, true, true)) {
    setWaiting(false);
    return false;
  }
  // Comes after copyTo(), so that the tasks carry the due date just entered and follow those of
  // the panel.
  addTasksToProject();
  SmartManager& db = SkillSetManager::GetDB();
  {
    SmartTransaction building(db);
    // Kept in a member so that the destructor can cancel it. The dialog and event number passed in
    // tell where the answer goes.
    mStartRequest = xcptref<StartProjectMessage>(new StartProjectMessage(this, kStartedEvent));
    auto const write = modify(mStartRequest);
    write->setRecipient(mMemberName);
    write->setSender(mMemberName);
    write->setProject(xcptref<SmartObject>(mSimpleProject));
    write->setDepartment(mMemberDepartment);
    write->setContinue(false);
    write->setPrimaries(primaries);
    write->startInUsersDept(true);
  }
  // Queued once the building transaction has ended, with the request complete.
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(mStartRequest));
  // The answer comes as an event.
  return false;
}

// Receives the outcome of the start request. Each case checks the event's class as well as its
// number, and every event then goes on to the base class.
bool StartSimpleProjectDlg::event(QEvent* e)
{
  if (int(e->type()) == kStartedEvent) {
    if (auto* const answer = dynamic_cast<QtAVevent*>(e)) {
      RecentProjects recent(SkillSetManager::GetDB(), MemberProfile::GetMemberName(SkillSetManager::GetDB(), true));
      // The ID comes from the answer, the name from the field. The panel has been disabled since
      // Finish, so the name is still the one submitted.
      recent.recordRecentOpening(answer->getValueFor(StartProjectMessage::kProjectID).toUtf8().constData(),
                                 mProjectDetailsPanel->mProjectName->text().toUtf8().constData());
      // Set before accept(), since the destructor would otherwise ask the service to delete
      // pending projects.
      mProjectStarted = true;
      mStartRequest = xcptref<StartProjectMessage>();
      setWaiting(false);
      accept();
    }
  } else if (int(e->type()) == kErrorEvent) {
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e)) {
      // The dialog stays open for another try. As mProjectStarted is still false, cancelling now
      // clears the prepared project.
      mStartRequest = xcptref<StartProjectMessage>();
      setWaiting(false);
      ModalQuestion::Box(QMessageBox::Warning, nullptr, translated("Error"), error->getErrorMsg());
    }
  }
  return StartSimpleProjectDlgBase::event(e);
}

// Ignored while waiting, so that Escape cannot close the dialog before the answer arrives.
void StartSimpleProjectDlg::reject()
{
  if (!mWaiting)
    StartSimpleProjectDlgBase::reject();
}

void StartSimpleProjectDlg::closeEvent(QCloseEvent* e)
{
  // Ignoring the event keeps the window open while the request is pending; otherwise closing takes
  // its usual course.
  if (mWaiting)
    e->ignore();
  else
    StartSimpleProjectDlgBase::closeEvent(e);
}

void StartSimpleProjectDlg::backButtonClicked()
{
  goBack();
}

void StartSimpleProjectDlg::nextButtonClicked()
{
  goNext();
}

void StartSimpleProjectDlg::cancelButtonClicked()
{
  cancel();
}

void StartSimpleProjectDlg::step1textClicked()
{
  step1Clicked();
}

void StartSimpleProjectDlg::step2textClicked()
{
  step2Clicked();
}

void StartSimpleProjectDlg::onContactSelectionChanged()
{
  // Redraws the current step's highlighting for the new selection; the step itself does not
  // change.
  highlightStep(mStep);
}
