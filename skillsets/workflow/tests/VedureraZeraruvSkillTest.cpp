// The workflow skill set and its tab offscreen against the stand-in centres: what adding the tab
// puts where, the menu, the command-line messages, the actions, the claim of a group task, the
// tray frames of unseen tasks and the status notes of started projects.
#include "skillsets/workflow/tests/WorkflowSkillTestSupport.h"

#include "skillsets/workflow/WorkflowPageEvent.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyItemRef.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "session/RequestMessage.h"
#include "tests/support/CapturedLog.h"
#include "windows/TrayIcon.h"
#include "workflow/inbox/TaskListView.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <gmock/gmock.h>

using namespace workflow_skill_test;
using ::testing::ElementsAre;

namespace
{
std::vector<std::string> tabLabels(QTabWidget* tabs)
{
  std::vector<std::string> labels;
  for (int i = 0; i < tabs->count(); ++i)
    labels.push_back(tabs->tabText(i).toStdString());
  return labels;
}

// The frames of the skill set's tray rebuild; each found frame is taken out.
std::vector<std::string> framesOf(VedureraZeraruvSkill& skill)
{
  TrayIcon icon;
  skill.updateTrayIcon(icon);
  std::vector<std::string> frames;
  for (char const* frame : {VedureraZeraruvSkill::kAssignedFrame, VedureraZeraruvSkill::kAvailableFrame})
    if (icon.removeFrame(frame))
      frames.push_back(frame);
  return frames;
}
} // namespace

TEST_F(WorkflowSkillTest, TheTabComesAfterTheContactsWithTheMembersTasksTheGroupsTasksAndTheDepartments)
{
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kAssignedKey, 502, "Sign the deed");
  putTask(kGroupKey, 601, "Value the house");
  // Lists of an earlier run are not kept.
  VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kAssignedTasks, "stale", nullptr);
  start();
  EXPECT_THAT(tabLabels(tabs), ElementsAre("RuzizorEdezivu", "VedureraZeraruv", "Messenger"));
  EXPECT_EQ(VedureraZeraruv::GetXStringOption(session, "jo", VedureraZeraruv::kAssignedTasks, "none", nullptr), "none");
  EXPECT_THAT(inboxRows(), ::testing::UnorderedElementsAre("Draft the will", "Sign the deed"));
  EXPECT_THAT(groupRows(), ElementsAre("Value the house"));
  ASSERT_TRUE(runEventsUntil([&] { return page->mDepartmentList->findItem(QStringLiteral("Estates"), 0) != nullptr; }));
  // Online, the lists are no longer greyed.
  EXPECT_TRUE(runEventsUntil([&] { return page->AvailableTasksListView->isEnabled(); }));

  QMenu* const menu = skill->createMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QStringLiteral("VedureraZeraruv Bar Menu"));
  QStringList entries;
  for (QAction* action : menu->actions())
    entries << action->text();
  EXPECT_EQ(entries, (QStringList{QStringLiteral("View &Time Sheet"), QStringLiteral("&Settings...")}));
  EXPECT_EQ(skill->createMenu(), menu);

  char const* const shots[] = {"inbox", "group-inbox", "projects"};
  for (int index = 0; index < 3; ++index) {
    page->mVedureraZeraruvTabs->setCurrentIndex(index);
    saveScreenshot(window, std::string("workflow-tab-") + shots[index]);
  }
  // The tab shown last is the member's "LastTab".
  EXPECT_EQ(VedureraZeraruv::GetUint32Option(session, "jo", VedureraZeraruv::kLastTab, 9, nullptr), 2u);
}

TEST_F(WorkflowSkillTest, ClaimingSendsEachSelectedTaskAndTheFirstRefusalEndsItWithABox)
{
  ASSERT_NO_FATAL_FAILURE(startWithTwoGroupTasks());
  TaskListView* const list = page->AvailableTasksListView;
  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kGroupInboxTab);
  EXPECT_FALSE(page->AvailableTasksClaim->isEnabled());
  list->setSelected(list->firstChild(), true);
  EXPECT_TRUE(page->AvailableTasksClaim->isEnabled());
  page->AvailableTasksClaim->click();
  EXPECT_EQ(centre->queriesFor("claimAvailableTask").size(), 1u);

  // A double click claims too; with both selected a refusal stops at the first.
  centre->refuse("claimAvailableTask", "403 Someone claimed it first.");
  list->selectAll(true);
  page->availableTasksListViewDoubleClicked(list->firstChild());
  EXPECT_EQ(centre->queriesFor("claimAvailableTask").size(), 2u);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().caption, "Cannot claim task");
  EXPECT_NE(asked.back().text.find("Someone claimed it first."), std::string::npos) << asked.back().text;
}

// An update that names only the latest change reaches a Group Inbox that was never filled (the
// page missed the updates before it): the list shows every task of the group.
TEST_F(WorkflowSkillTest, TheGroupInboxsFirstFillListsEveryTaskAlsoWhenTheUpdateNamesOnlyTheLatest)
{
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kGroupKey, 601, "Value the house");
  start();
  page->AvailableTasksListView->showSyncingWithServer();
  putTask(kGroupKey, 602, "Read the will");
  VedureraZeraruvInbox::Get().updateAvailableBundle("Estates", "Probate");
  ASSERT_TRUE(runEventsUntil([&] { return !groupRows().empty(); }));
  EXPECT_THAT(groupRows(), ::testing::UnorderedElementsAre("Value the house", "Read the will"));
}

TEST_F(WorkflowSkillTest, UnseenTasksFlashTheTrayUntilTheMemberViewsTheInbox)
{
  start(false);
  // Nothing assigned and no snapshot: nothing is counted and nothing flashes.
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("getAssignedTaskSummaries").empty(); }));
  ASSERT_TRUE(sync());
  EXPECT_EQ(skill->assignedUpdates(), 0u);
  EXPECT_TRUE(framesOf(*skill).empty());

  // On another tab a new task counts and flashes.
  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kProjectsTab);
  putTask(kAssignedKey, 501, "Draft the will");
  deliverAssignedUpdate();
  ASSERT_TRUE(runEventsUntil([&] { return !inboxRows().empty(); }));
  EXPECT_EQ(skill->assignedUpdates(), 1u);
  // The page asked the main window to rebuild the tray, whose rebuild adds the frame.
  QCoreApplication::sendPostedEvents(&window);
  EXPECT_GT(window.trayRefreshes, 0);
  EXPECT_THAT(framesOf(*skill), ElementsAre(VedureraZeraruvSkill::kAssignedFrame));

  // Viewing the Inbox renews the snapshot: no frame until the centre changes a task again.
  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kInboxTab);
  EXPECT_EQ(page->assignedSeen(), 1u);
  EXPECT_TRUE(framesOf(*skill).empty());
  EXPECT_FALSE(skill->shouldAssignedIconFlash(false));

  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kGroupInboxTab);
  putTask(kAssignedKey, 501, "Draft the new will");
  deliverAssignedUpdate();
  ASSERT_TRUE(runEventsUntil([&] { return inboxRows() == std::vector<std::string>{"Draft the new will"}; }));
  EXPECT_EQ(skill->assignedUpdates(), 2u);
  EXPECT_TRUE(skill->shouldAssignedIconFlash(false));
}

// The page's events of one type, counted.
class PageEventCounter : public QObject
{
public:
  explicit PageEventCounter(int counted) : type(counted) {}
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override
  {
    count += int(e->type()) == type ? 1 : 0;
    return false;
  }

private:
  int type;
};

// Updates of the inbox that come while the page is busy reach it as one event, and the Inbox shows
// every change of them; a row no change touched stays the row it was.
TEST_F(WorkflowSkillTest, UpdatesThatComeWhileThePageIsBusyAreShownInOneRefresh)
{
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kAssignedKey, 502, "Read the will");
  putTask(kGroupKey, 601, "Value the house");
  start();
  ASSERT_TRUE(runEventsUntil([&] { return inboxRows().size() == 2; }));
  TaskListView* const list = page->getTaskInboxPanel()->getTaskList();
  LegacyItemRef const untouched(list->getItemWithID(WorkflowTask::GetTaskID(501).getConst()));
  ASSERT_TRUE(untouched);
  PageEventCounter counter(WorkflowPageEvent::AssignedTasksChanged);
  page->installEventFilter(&counter);
  putTask(kAssignedKey, 502, "Read the new will");
  VedureraZeraruvInbox::Get().updateAssignedTaskBundle(nullptr);
  putTask(kAssignedKey, 503, "Sign the will");
  VedureraZeraruvInbox::Get().updateAssignedTaskBundle(nullptr);
  putTask(kAssignedKey, 504, "File the will");
  VedureraZeraruvInbox::Get().updateAssignedTaskBundle(nullptr);
  QCoreApplication::sendPostedEvents(page);
  EXPECT_EQ(counter.count, 1);
  EXPECT_THAT(inboxRows(), ::testing::UnorderedElementsAre("Draft the will", "Read the new will", "Sign the will",
                                                           "File the will"));
  EXPECT_TRUE(untouched);
  page->removeEventFilter(&counter);
}

// Updates of a group's tasks that come while the page is busy reach it as one event: the Group
// Inbox then lists each task once, the changed one as changed, and the selected row stays the
// same row, selected.
TEST_F(WorkflowSkillTest, GroupUpdatesThatComeWhileThePageIsBusyAreShownInOneRefreshKeepingTheSelection)
{
  ASSERT_NO_FATAL_FAILURE(startWithTwoGroupTasks());
  TaskListView* const list = page->AvailableTasksListView;
  LegacyItemRef const selected(list->getItemWithID(WorkflowTask::GetTaskID(601).getConst()));
  ASSERT_TRUE(selected);
  list->setSelected(selected.get(), true);
  PageEventCounter counter(WorkflowPageEvent::AvailableTasksChanged);
  page->installEventFilter(&counter);
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  putTask(kGroupKey, 602, "Read the new will");
  inbox.updateAvailableBundle("Estates", "Probate");
  putTask(kGroupKey, 603, "Sign the will");
  inbox.updateAvailableBundle("Estates", "Probate");
  // A task changed twice in the burst is still one row.
  putTask(kGroupKey, 603, "Sign the new will");
  inbox.updateAvailableBundle("Estates", "Probate");
  putTask(kGroupKey, 604, "File the will");
  inbox.updateAvailableBundle("Estates", "Probate");
  QCoreApplication::sendPostedEvents(page);
  EXPECT_EQ(counter.count, 1);
  EXPECT_THAT(groupRows(), ::testing::UnorderedElementsAre("Value the house", "Read the new will", "Sign the new will",
                                                           "File the will"));
  ASSERT_TRUE(selected);
  EXPECT_TRUE(selected->isSelected());
  EXPECT_EQ(list->getFirstSelectedItem(), selected.get());
  page->removeEventFilter(&counter);
}

// An update shown in the Group Inbox counts as seen at once, and the summaries the member saw are
// stored soon after, as the baseline a later start takes new group tasks against.
TEST_F(WorkflowSkillTest, AGroupUpdateShownInTheGroupInboxIsSeenAtOnceAndStoredSoonAfter)
{
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kGroupKey, 601, "Value the house");
  start();
  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kGroupInboxTab);
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  putTask(kGroupKey, 602, "Read the will");
  inbox.updateAvailableBundle("Estates", "Probate");
  ASSERT_TRUE(runEventsUntil([&] { return groupRows().size() == 2; }));
  EXPECT_EQ(page->availableSeen(), skill->availableUpdates());
  EXPECT_FALSE(skill->shouldAvailableIconFlash(false));
  EXPECT_TRUE(runEventsUntil([&] {
    xcptref<SmartObject> const stored =
      VedureraZeraruv::CloneSmartRefOption(session, "jo", VedureraZeraruv::kAvailableTasksNew, nullptr);
    SmartHammer const shatterer(stored);
    bool removed = false;
    return !stored.isNull() && stored->getNumChildren() > 0 && inbox.doAvailableTasksMatch(stored, removed);
  }));
}

// An update that finds no page to tell (one that came while the page was being made, or after it
// went) leaves nothing noted: the next update tells the page again.
TEST_F(WorkflowSkillTest, AnUpdateWithNoPageToTellLeavesNothingThatKeepsTheNextFromTellingIt)
{
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kGroupKey, 601, "Value the house");
  start();
  skill->closePage();
  putTask(kAssignedKey, 502, "Read the will");
  VedureraZeraruvInbox::Get().updateAssignedTaskBundle(nullptr);
  putTask(kGroupKey, 602, "Read the will");
  VedureraZeraruvInbox::Get().updateAvailableBundle("Estates", "Probate");
  XStringList untold;
  EXPECT_EQ(skill->assignedChanges().take(untold), PendingTaskChanges::Taken::Nothing);
  EXPECT_EQ(skill->availableChanges().take(untold), PendingTaskChanges::Taken::Nothing);
}

// An update the member sees in the Inbox counts as seen at once, and the revisions he saw are
// stored soon after, as the baseline a later start takes new tasks against.
TEST_F(WorkflowSkillTest, AnUpdateShownInTheInboxIsSeenAtOnceAndStoredSoonAfter)
{
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kGroupKey, 601, "Value the house");
  start();
  ASSERT_EQ(page->mVedureraZeraruvTabs->currentIndex(), VedureraZeraruvDlg::kInboxTab);
  putTask(kAssignedKey, 502, "Read the will");
  deliverAssignedUpdate();
  ASSERT_TRUE(runEventsUntil([&] { return inboxRows().size() == 2; }));
  EXPECT_EQ(page->assignedSeen(), skill->assignedUpdates());
  EXPECT_FALSE(skill->shouldAssignedIconFlash(false));
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  EXPECT_TRUE(runEventsUntil([&] {
    xcptref<SmartObject> const stored =
      VedureraZeraruv::CloneSmartRefOption(session, "jo", VedureraZeraruv::kAssignedTasksNew, nullptr);
    SmartHammer const shatterer(stored);
    return !stored.isNull() && inbox.doAssignedTasksMatch(stored);
  }));
}

TEST_F(WorkflowSkillTest, ProjectParentsAreSentOnlyWithBothIdentifiersAndTheProjectsTabComesToTheFront)
{
  start(false);
  auto subProjectRequests = [&] {
    int found = 0;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();) {
      XString text;
      it.next(nullptr)->exportTo(text);
      found += std::string(text.getConst()).find("makeSubProject") != std::string::npos;
    }
    return found;
  };
  Outbox::Get().setInternetConnection(false);
  for (char const* line : {"--newProjectParent 12", "--newProjectParent :34", "--newProjectParent 12:",
                           "--newProjectParent"})
    skill->handleMessage(line);
  EXPECT_EQ(subProjectRequests(), 0);
  EXPECT_EQ(page->mVedureraZeraruvTabs->currentIndex(), VedureraZeraruvDlg::kInboxTab);

  skill->handleMessage("--newProjectParent 12:34 --showProjectsTab");
  EXPECT_EQ(subProjectRequests(), 1);
  EXPECT_EQ(page->mVedureraZeraruvTabs->currentIndex(), VedureraZeraruvDlg::kProjectsTab);
}

TEST_F(WorkflowSkillTest, AProjectReportLineBeforeTheTabOnlyLeavesALogLine)
{
  // Before the tab there is no office data through which a report could be asked.
  skill = new LoadedSkill();
  CapturedLog log;
  skill->handleMessage("--showProjectReport Summary --projectIDs 12");
  EXPECT_NE(log.text().find("project report of a command line is skipped"), std::string::npos) << log.text();
}

TEST_F(WorkflowSkillTest, TheSkillSetBrandsTheProgramUnlessTheResourceManagerDoesAndNeverVetoesAnExitAlone)
{
  start(false);
  SkillSet::MappName = "";
  EXPECT_TRUE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  EXPECT_EQ(SkillSet::MappName, "VedureraZeraruv (powered by Vesk Office)");
  EXPECT_EQ(SkillSet::MappNameAsHTML, "<b>VedureraZeraruv</b>");
  EXPECT_FALSE(skill->processAction(SkillSet::kQueryExit, nullptr));
  EXPECT_FALSE(skill->processAction(SkillSet::kFastFind, nullptr));
  SkillSet::MappName = "";
  SkillSet::MappNameAsHTML = "";
}

TEST_F(WorkflowSkillTest, StartedProjectsAreCountedInTheStatusBar)
{
  start(false);
  for (unsigned long count : {1ul, 0ul, 3ul})
    QCoreApplication::postEvent(page, new LegacyCustomEvent(WorkflowPageEvent::ProjectsStarted,
                                                            reinterpret_cast<void*>(uintptr_t(count))));
  ASSERT_TRUE(runEventsUntil([&] { return window.notes.size() >= 3; }));
  std::vector<std::string> const started(window.notes.end() - 3, window.notes.end());
  EXPECT_THAT(started, ElementsAre("1 project created.", "0 projects created.", "3 projects created."));
}

TEST_F(WorkflowSkillTest, AnAccountWithoutDepartmentsKeepsOnlyTheInboxEvenWhenTheCacheReportsAgain)
{
  xcptref<SmartObject> const none(new SmartObject());
  resources.answer(ResourceCentreTrees::officeExport(xcptref<SmartObject>::WriteAccess(none), {}, {}));
  start(false);
  ASSERT_TRUE(runEventsUntil([&] { return page->mVedureraZeraruvTabs->count() == 1; }));
  EXPECT_EQ(page->mVedureraZeraruvTabs->tabText(0), QStringLiteral("Inbox"));
  QCoreApplication::postEvent(page, new LegacyCustomEvent(WorkflowPageEvent::ResourcesChanged));
  QCoreApplication::sendPostedEvents(page);
  EXPECT_EQ(page->mVedureraZeraruvTabs->count(), 1);

  // Without a department no template file is imported.
  skill->handleMessage("--importTemplate /nowhere/template.ptx");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().caption, "Unable to import");
  EXPECT_EQ(asked.back().text, "Unable to import .PTX file. Logged-in Vesk user MUST belong to a department in order "
                               "to import a template.");
}

namespace
{
struct SoundCase
{
  char const* name;
  int inboxOption; // "PlaySoundInbox": -1 unset, else its value
  int groupOption; // "PlaySoundGroupInbox"
  int plays;       // when both frames start
};

void PrintTo(SoundCase const& given, std::ostream* out)
{
  *out << given.name;
}

int gNewTaskSounds = 0;

class WorkflowSoundTest : public WorkflowSkillTest, public ::testing::WithParamInterface<SoundCase>
{
protected:
  void SetUp() override
  {
    WorkflowSkillTest::SetUp();
    gNewTaskSounds = 0;
    VedureraZeraruvSkill::MplayNewTaskAudio = [](VedureraZeraruvSkill&) { ++gNewTaskSounds; };
  }

  void TearDown() override
  {
    VedureraZeraruvSkill::MplayNewTaskAudio = &VedureraZeraruvSkill::PlayNewTaskAudio;
    WorkflowSkillTest::TearDown();
  }
};
} // namespace

TEST_P(WorkflowSoundTest, TheSoundPlaysOnlyWhenAFrameStartsAndTheMemberWantsIt)
{
  SoundCase const& given = GetParam();
  // Both lists hold a task the member's (empty) snapshots lack, and the page opens on Projects.
  for (char const* snapshot : {VedureraZeraruv::kAssignedTasksNew, VedureraZeraruv::kAvailableTasksNew})
    VedureraZeraruv::SetOption(session, "jo", snapshot, xcptref<SmartObject>(new SmartObject()), nullptr);
  VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kLastTab, uint32_t(VedureraZeraruvDlg::kProjectsTab),
                             nullptr);
  if (given.inboxOption >= 0)
    VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionPlaySoundInbox, uint32_t(given.inboxOption),
                               nullptr);
  if (given.groupOption >= 0)
    VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionPlaySoundGroupInbox,
                               uint32_t(given.groupOption), nullptr);
  putTask(kAssignedKey, 501, "Draft the will");
  putTask(kGroupKey, 601, "Value the house");
  start();
  ASSERT_EQ(page->mVedureraZeraruvTabs->currentIndex(), int(VedureraZeraruvDlg::kProjectsTab));

  // A tray refresh only asks; it never plays.
  skill->refreshTrayIcon();
  QCoreApplication::sendPostedEvents(&window);
  EXPECT_EQ(gNewTaskSounds, 0);

  // Both frames start whatever the options say; the sound follows the options.
  EXPECT_THAT(framesOf(*skill),
              ElementsAre(VedureraZeraruvSkill::kAssignedFrame, VedureraZeraruvSkill::kAvailableFrame));
  EXPECT_EQ(gNewTaskSounds, given.plays);

  // Frames that go on, and refreshes meanwhile, stay silent.
  skill->refreshTrayIcon();
  EXPECT_EQ(framesOf(*skill).size(), 2u);
  skill->refreshTrayIcon();
  EXPECT_EQ(gNewTaskSounds, given.plays);

  // Once the Inbox is seen its frame stops; a later change starts it again, with the sound again.
  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kInboxTab);
  EXPECT_THAT(framesOf(*skill), ElementsAre(VedureraZeraruvSkill::kAvailableFrame));
  page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kProjectsTab);
  putTask(kAssignedKey, 501, "Draft the new will");
  deliverAssignedUpdate();
  ASSERT_TRUE(runEventsUntil([&] { return inboxRows() == std::vector<std::string>{"Draft the new will"}; }));
  skill->refreshTrayIcon();
  EXPECT_EQ(gNewTaskSounds, given.plays);
  EXPECT_THAT(framesOf(*skill),
              ElementsAre(VedureraZeraruvSkill::kAssignedFrame, VedureraZeraruvSkill::kAvailableFrame));
  EXPECT_EQ(gNewTaskSounds, given.plays + (given.inboxOption > 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Options, WorkflowSoundTest,
                         ::testing::Values(SoundCase{"Both", 1, 1, 2}, SoundCase{"InboxOnly", 1, 0, 1},
                                           SoundCase{"GroupInboxOnly", 0, 1, 1}, SoundCase{"Neither", 0, 0, 0},
                                           SoundCase{"Unset", -1, -1, 0}),
                         [](::testing::TestParamInfo<SoundCase> const& info) { return std::string(info.param.name); });

// A task the member makes that the service does not create is told to him in a box, as the outbox
// worker fails it, instead of being dropped without a trace.
TEST_F(WorkflowSkillTest, ATaskTheServiceDoesNotCreateIsToldInABox)
{
  start(false);
  postOffice.service().on(WorkflowCentreStandIn::kExpert, "createTask", [](Request const&) {
    return Answer::text("The service does not keep tasks for Kim.", "501 Not Implemented");
  });
  xcptref<CreateTaskMessage> message;
  {
    SmartTransaction making(Outbox::Get().getDB());
    message = xcptref<CreateTaskMessage>(new CreateTaskMessage(CreateTaskMessage::kAddToSelectedProject, 1201));
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName("Inspect the Kerr flat");
    modify(task)->assignToIndividual("kim", nullptr, nullptr);
    modify(message)->addChild(CreateTaskMessage::kTaskToCreate, xcptref<SmartObject>(task));
  }
  size_t const before = asked.size();
  modify(message)->performRequest();
  ASSERT_TRUE(runEventsUntil([&] { return asked.size() > before; }));
  EXPECT_EQ(asked.back().caption, "New Task");
  EXPECT_EQ(asked.back().text, "The task could not be created: The service does not keep tasks for Kim.");
  SmartTransaction removing(Outbox::Get().getDB());
  modify(message)->shatter();
}
