/*
 * Turns a choice of participants and one project into queued requests. The shared wizard code
 * moves between the steps and asks this class for the panel of step 2 and for the work of Finish.
 * Finish reads the selected project, then builds one message per chosen contact and hands each to
 * the outbox. The button slots merely pass clicks on to the shared code.
 */
#include "guides/ShareProjectDlg.h"

#include "guides/ParticipantTask.h"
#include "guides/SimpleProjectSelectPanel.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "workflow/projects/ProjectListView.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QStatusBar>

// There are two steps, so the third icon pair is empty and the third description null.
StepWizard::Look const ShareProjectDlg::kLook = {
  "ShareProjectDlg",
  {{"contact24.png", "contact32.png"}, {"project24.png", "project32.png"}, {}},
  {false, true, false},
  {"Using the list below, select the participant(s) with whom to share the project.",
   "Using the list below, select the project to share with the participants you selected in step #1.<BR><BR><I>When "
   "you click 'Finish', the participants will be notified by email (unless they have Vesk Office installed).  The "
   "email will include a hyperlink to their Private Client Site; clicking this link will open the project using "
   "their web browser.</I>",
   nullptr},
  nullptr,
  nullptr,
  "Participant(s) missing required information",
  "In order to share a project, selected participants are required to have an\nemail address.\n\nYou can enter this "
  "information from RuzizorEdezivu.",
  false,
};

ShareProjectDlg::ShareProjectDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : ShareProjectDlgBase(parent, name, modal, fl), StepWizard(*this, *this, kLook)
{
  // Named after the form, under which its geometry is kept.
  if (!name || !*name)
    setObjectName(QStringLiteral("ShareProjectDlgBase"));
  // Comes after the naming above, since the geometry is looked up under the object name.
  Positioner::Restore(this);
  readStepTextLook();
  initialize();
}

ShareProjectDlg::~ShareProjectDlg()
{
  Positioner::Save(this);
}

// The order matters: the contacts step creates the list connected here and the layout that the
// projects panel joins.
void ShareProjectDlg::initialize()
{
  QHBoxLayout* const layout = initializeContacts();
  connect(mContactsPanel->getContactListView(), qOverload<>(&LegacyListView::selectionChanged), this,
          &ShareProjectDlg::onContactSelectionChanged);
  initializeProjectsPanel(layout);
  finishInitializing();
}

void ShareProjectDlg::initializeProjectsPanel(QHBoxLayout* layout)
{
  mProjectsPanel = new SimpleProjectSelectPanel(mSettingsGroup);
  // A main window is a window of its own unless told otherwise.
  mProjectsPanel->setWindowFlags(Qt::Widget);
  mProjectsPanel->statusBar()->hide();
  layout->addWidget(mProjectsPanel, 0);
}

QWidget* ShareProjectDlg::panelOfStep(int step) const
{
  // Step 1 falls through to the shared contacts panel.
  return step == 2 ? mProjectsPanel : StepWizard::panelOfStep(step);
}

bool ShareProjectDlg::finish()
{
  // The list allows a single selection, so the first selected row is the only one. No row, or a
  // row without an object, ends in the warning below, and returning false leaves the wizard open.
  LegacyListViewItem* const row = mProjectsPanel->mProjectList->getFirstSelectedItem();
  xcptref<SmartObject> const project = row ? SmartListView::ObjectOf(row) : xcptref<SmartObject>();
  if (!project) {
    warn("No project selected", "You must select a project.");
    return false;
  }
  addTasksToProject(xcptref<ProjectSummary>(project));
  return true;
}

// Reads everything it needs first, then writes one message per contact. With project ID 42 and
// three participants, it queues three messages, each carrying 42 and one task of its own; with no
// contacts it queues none.
void ShareProjectDlg::addTasksToProject(xcptref<ProjectSummary> project)
{
  SmartManager& db = SkillSetManager::GetDB();
  PTime due;
  uint32_t projectID = 0;
  {
    // The due date and ID are copied out in one short transaction, so the loop below need not read
    // the project again.
    SmartTransaction reading(db);
    due = project->getDueDate();
    projectID = project->getProjectID();
  }
  xcptref<SmartObject> const collection = selectedContacts();
  // Gathering the contacts first ends the iteration and its transaction before any message is
  // built; null entries are skipped.
  std::vector<xcptref<SmartObject>> contacts;
  {
    SmartTransaction reading(db);
    for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const contact = it.next(nullptr))
        contacts.push_back(contact);
  }
  // One request per participant, in the order of the selection.
  for (xcptref<SmartObject> const& contact : contacts) {
    // Declared outside the block so that the message outlives the building transaction and is
    // queued after it has ended.
    xcptref<Message> request;
    {
      SmartTransaction building(db);
      xcptref<WorkflowTask> const task = ParticipantTask::For(xcptref<ContactSummary>(contact), due);
      xcptref<CreateTaskMessage> const message(
        new CreateTaskMessage(CreateTaskMessage::kAddToSelectedProject, projectID));
      modify(message)->addChild(CreateTaskMessage::kTaskToCreate, xcptref<SmartObject>(task));
      request = xcptref<Message>(message);
    }
    Outbox::Get().saveMessageToOutbox(request);
  }
  // Emptied last, once a request for each contact is in the outbox.
  SmartTransaction emptying(db);
  modify(collection)->deleteChildren();
}

void ShareProjectDlg::step1textClicked()
{
  step1Clicked();
}

void ShareProjectDlg::step2textClicked()
{
  step2Clicked();
}

void ShareProjectDlg::backButtonClicked()
{
  goBack();
}

void ShareProjectDlg::nextButtonClicked()
{
  goNext();
}

void ShareProjectDlg::cancelButtonClicked()
{
  cancel();
}

bool ShareProjectDlg::event(QEvent* e)
{
  return ShareProjectDlgBase::event(e);
}

void ShareProjectDlg::onContactSelectionChanged()
{
  // Shows the current step afresh after a change of selection, without moving to another one.
  highlightStep(mStep);
}
