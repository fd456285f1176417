// The share-project wizard over jo's office, whose workflow centre answers the department Tax's
// project summaries: the project list syncing until the summaries arrive, then the department's
// projects in single selection without the details command, and Finish queuing one task request
// per participant for the chosen project.
#include "guides/ShareProjectDlg.h"
#include "guides/SimpleProjectSelectPanel.h"
#include "guides/tests/projects/ProjectWizardsTestSupport.h"

#include "workflow/projects/ProjectListView.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using wizardtest::screenshot;
using wizardtest::select;
using wizardtest::shownStep;

namespace
{
// Runs the share-project wizard against project summaries that the test itself keeps as bundles.
// SetUp registers the bundle answers, puts two projects into the department Tax, holds the outbox
// and only then opens the dialog, so each test starts with the list still syncing. goOnline lets
// the refresh through and lists the contacts, after which a test can select participants and a
// project. Before Finish the outbox is held again, so that the task requests can be read from it.
class ShareProjectDlgTest : public ProjectWizardsTest, protected BundleMasters
{
protected:
  // Bases are built in the order of their declaration, so the session inherited through
  // ProjectWizardsTest exists by the time it is passed on here.
  ShareProjectDlgTest() : BundleMasters(session) {}

  void SetUp() override
  {
    ProjectWizardsTest::SetUp();
    for (char const* function : kBundleFunctions) {
      // The same functions are answered at the post office and at the workflow centre behind it,
      // both from this one set of bundles.
      postOffice.on(function, [this](Request const& request) { return BundleMasters::answer(request); });
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function,
                              [this](Request const& request) { return BundleMasters::answer(request); });
    }
    putSummary(7, "Audit");
    putSummary(8, "Payroll");
    // The summaries' refresh waits in the outbox until the test lets it go.
    holdOutbox();
    // The fixture's open() would not do here: its search waits for an empty outbox, which the held
    // refresh prevents. The contacts are listed in goOnline instead.
    dialog = std::make_unique<ShareProjectDlg>();
    dialog->show();
    contactsPanel = dialog->findChild<ContactsPanel*>();
    projects = dialog->findChild<SimpleProjectSelectPanel*>();
    ASSERT_TRUE(contactsPanel && projects);
  }

  void TearDown() override
  {
    dialog.reset();
    ProjectWizardsTest::TearDown();
  }

  void putSummary(uint32_t id, char const* name)
  {
    // The key does not contain the project's id, so both calls reach the same bundle and the
    // second project joins the first.
    std::string const key = keyOf("getProjectSummaries", "Tax", "", "Active");
    putProject(key, id, 0);
    xcptref<SyncedBundle> const bundle = master(key, ProjectBundle::GetType());
    SmartTransaction changing(session);
    // The summary is found in the bundle by its id written as text.
    xcptref<SmartObject> const summary = modify(bundle)->getBundledChildWithNameNoFail(XString(id, false).getConst());
    modify(summary)->setValue(ProjectSummary::kProjectName, name);
    modify(bundle)->recordRevision(summary);
  }

  std::vector<std::string> projectRows()
  {
    std::vector<std::string> rows;
    for (LegacyListViewItem* row = projects->mProjectList->firstChild(); row; row = row->nextSibling())
      rows.push_back(row->text(0).toStdString());
    return rows;
  }

  // The summaries arrive; the contacts are listed.
  void goOnline()
  {
    Outbox::Get().setInternetConnection(true);
    // Both conditions count: while syncing, the list is disabled and holds a single placeholder
    // row, which projectRows would return like a project.
    ASSERT_TRUE(runEventsUntil([&] { return projects->mProjectList->isEnabled() && projectRows().size() == 2; }));
    ASSERT_TRUE(search(*contactsPanel, "Smith", 3));
  }

  int step() { return shownStep(*dialog, *dialog); }

  std::unique_ptr<ShareProjectDlg> dialog;
  ContactsPanel* contactsPanel = nullptr;
  SimpleProjectSelectPanel* projects = nullptr;
};
} // namespace

TEST_F(ShareProjectDlgTest, TheProjectListSyncsThenShowsTheDepartmentsProjects)
{
  EXPECT_EQ(dialog->objectName(), "ShareProjectDlgBase");
  EXPECT_EQ(ShareProjectDlg(nullptr, "").objectName(), "ShareProjectDlgBase");
  EXPECT_EQ(dialog->windowTitle(), "Share a project");
  std::string department;
  {
    XString saved;
    VedureraZeraruv::GetDepartment(session, "jo", saved);
    department = saved.getConst();
  }
  EXPECT_EQ(department, "Tax");
  // The held outbox keeps the list in this state for as long as the test needs to look at it.
  EXPECT_THAT(projectRows(), ElementsAre(ServerComm::kSyncingWithServer));
  EXPECT_FALSE(projects->mProjectList->isEnabled());
  EXPECT_FALSE(projects->mProjectList2->isVisibleTo(projects));
  EXPECT_FALSE(projects->Toolbar->isVisibleTo(projects));
  EXPECT_FALSE(projects->statusBar()->isVisibleTo(projects));
  EXPECT_EQ(projects->mProjectList->selectionMode(), LegacyListView::Single);

  goOnline();
  EXPECT_THAT(projectRows(), ElementsAre("Audit", "Payroll"));
  select(*contactsPanel, {"Smith"});
  dialog->mNextButton->click();
  EXPECT_EQ(step(), 2);
  EXPECT_TRUE(projects->isVisibleTo(dialog.get()));
  // The panel has a tool bar and a status bar of its own, yet it has to sit inside the step and
  // not open as a separate window.
  EXPECT_FALSE(projects->isWindow());
  EXPECT_TRUE(dialog->mBackButton->isVisibleTo(dialog.get()));
  projects->mProjectList->setSelected(projects->mProjectList->firstChild(), true);
  // Stays disabled even with a project selected.
  EXPECT_FALSE(projects->mProjectDetailsButton->isEnabled());
  screenshot(*dialog, "share-project-step2");
  dialog->mStep1text->click();
  EXPECT_EQ(step(), 1);
}

TEST_F(ShareProjectDlgTest, FinishQueuesATaskRequestPerParticipantForTheChosenProject)
{
  goOnline();
  // Ann Smith has e-mail addresses and Dee Smithson has none; one incomplete participant is enough
  // to keep the wizard on step 1.
  select(*contactsPanel, {"Smith", "Smithson"});
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Participant(s) missing required information: In order to share")));
  EXPECT_EQ(step(), 1);

  select(*contactsPanel, {"Smith", "Smithers"});
  dialog->mNextButton->click();
  ASSERT_EQ(step(), 2);
  // goOnline switched the connection on, so it has to be held again before Finish.
  holdOutbox();
  // Makes sure that no row is selected, whatever the list did by itself, so that Finish has to ask
  // for a project.
  projects->mProjectList->clearSelection();
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre("No project selected: You must select a project."));
  EXPECT_TRUE(queued().empty());

  // The second row is Payroll with id 8. Taking the first row by mistake would give 7, so the id
  // checked below tells the chosen project from the first.
  LegacyListViewItem* const payroll = projects->mProjectList->firstChild()->nextSibling();
  projects->mProjectList->setSelected(payroll, true);
  EXPECT_FALSE(projects->mProjectDetailsButton->isEnabled());
  dialog->mNextButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  std::vector<xcptref<SmartObject>> const messages = queued();
  ASSERT_EQ(messages.size(), 2u);
  SmartTransaction reading(session);
  std::vector<std::string> names;
  for (xcptref<SmartObject> const& message : messages) {
    xcptref<CreateTaskMessage> const request(message);
    EXPECT_EQ(request->getAddToType(), CreateTaskMessage::kAddToSelectedProject);
    EXPECT_EQ(request->getSelectedProjectID(), 8u);
    xcptref<WorkflowTask> const task(request->getChildWithName(CreateTaskMessage::kTaskToCreate));
    names.push_back(task->getTaskName().getConst());
    EXPECT_STREQ(task->getDescription().getConst(), "You have been designated as a participant of this project.");
  }
  // Compared in order: the requests were queued in the order in which the contact list shows the
  // participants.
  EXPECT_THAT(names, ElementsAre("Participant: Ann Smith", "Participant: Bob Smithers"));
}
