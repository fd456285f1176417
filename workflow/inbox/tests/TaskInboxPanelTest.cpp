// The inbox panel on real summaries, the real outbox worker and the stand-in workflow centre: the
// commands as the selection and the resource cache allow them, the details request per new first
// task, the initial selection, the quick task with its checks, suspend and reactivate with their
// notes, start work, the time slips' request, what the status dialogs and the task editor are
// opened with, the context menu and the tool bar; and the paste question.
#include "workflow/inbox/PasteItemDlg.h"
#include "workflow/inbox/TaskDetailsPane.h"
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskInboxPanel.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/inbox/tests/InboxTestSupport.h"
#include "workflow/requests/TaskMessages.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/QtComboBox.h"
#include "controls/QtDateEdit.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtTimeEdit.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/tests/OdbServer.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/FindDlg.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"
#include "tests/support/PostOfficeStandIn.h"
#include "tests/support/ResourceCentreStandIn.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/Assignee.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <gmock/gmock.h>

#include <optional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// Opens the protected steps to the tests.
class ProbedInboxPanel : public TaskInboxPanel
{
public:
  // Without a parent the panel is a top-level window, which each test owns and destroys itself.
  ProbedInboxPanel() : TaskInboxPanel(nullptr, "TaskInboxPanel") {}
  using TaskInboxPanel::getSelectedTaskProjectIDs;
  using TaskInboxPanel::handleInitialSelection;
};

// What a status dialog was opened with.
struct Opened
{
  // Child names of the collection handed to the opener, in the collection's own order.
  std::vector<std::string> tasks;
  // Empty when the selected tasks do not share one project, or when nothing is selected.
  std::string projectID;
  bool projectActive = false;
  // Name of the task handed over as the first one, or empty when that reference is null.
  std::string first;
};

class TaskInboxPanelTest : public InboxTest
{
protected:
  // The built-in openers are saved before the shared set is emptied; in the reverse order TearDown
  // would put back an empty set and later tests would lose their dialogs.
  void SetUp() override
  {
    InboxTest::SetUp();
    builtInOpeners = TaskDialogOpeners::Get();
    TaskDialogOpeners::Get() = TaskDialogOpeners();
    summaries = folder("summaries", base);
    // The three rows differ on purpose: 501 has a primary contact but no double-click action, 502
    // has the action but no contact, and 503 belongs to another project. The tests of the commands
    // and of the shared project rest on these differences.
    addSummary(summaries, {.id = 501, .name = "Draft the will", .project = "Estate", .assigner = "Smith",
                           .primary = "Lee", .projectID = 1001});
    addSummary(summaries, {.id = 502, .name = "File the deed", .project = "Estate", .dblClick = true,
                           .projectID = 1001});
    addSummary(summaries, {.id = 503, .name = "Call the bank", .project = "Loan", .projectID = 1002});
    centre.answerText("getTaskDetails", "Details of the task");
  }

  // Resets the statics and singletons that would outlive the test, before the base fixture goes.
  void TearDown() override
  {
    TaskDialogOpeners::Get() = builtInOpeners;
    // The answerers installed by the tests capture the fixture or local variables by reference, so
    // they must not stay behind when the test ends.
    ModalQuestion::SetAnswerer({});
    ModalQuestion::SetDialogAnswerer({});
    StartWizardDlg::MenableWizard = false;
    // Back to the unset state, which the start-work test takes as its starting point.
    TaskStatusDlg::MstartTime.setToTime0();
    ResourceCache::DestroyPrimary();
    Dispatcher::Destroy();
    InboxTest::TearDown();
  }

  // The panel with the summaries in its list, none selected.
  // jo's assigned tasks 601 and 602 as the centre keeps them, fetched into the session as the
  // workflow window has them fetched; the key of their bundle.
  std::string serveTwoAssignedTasks(BundleMasters& masters)
  {
    // The handler keeps a reference to masters, so the caller's object has to live for as long as
    // the centre may still be asked for summaries.
    centre.service().on(WorkflowCentreStandIn::kExpert, "getAssignedTaskSummaries",
                        [&masters](Request const& request) { return masters.answer(request); });
    std::string const assigned = BundleMasters::keyOf("getAssignedTaskSummaries", "", "", "");
    masters.putTask(assigned, 601, "Sign the forms");
    masters.putTask(assigned, 602, "Post the letters");
    // Fetches what the centre holds at this moment, so both tasks have to be put before it. A
    // later putTask() likewise reaches the session only after another call.
    inbox().updateAssignedTaskBundle(nullptr);
    return assigned;
  }

  // Fills the list straight from the local summaries, without asking the centre. enableActions()
  // then brings the commands in line with a list that has rows but no selection.
  std::unique_ptr<ProbedInboxPanel> makePanel()
  {
    auto panel = std::make_unique<ProbedInboxPanel>();
    TaskListView::PopulateList(summaries, panel->getTaskList(), inbox(), false, 0, nullptr);
    panel->enableActions();
    return panel;
  }

  // The resource cache of jo holding a small office, fetched by jo's dispatcher for a watch the
  // post office delivers.
  void fillResourceCache()
  {
    std::string const office = exportOf(&ResourceCentreTrees::taxOffice);
    postOffice.addMember("jo", "s3cret");
    postOffice.on("getResourceCache", [office](Request const&) { return Answer::text(office); });
    ResourceCache::InitializePrimary(session, "jo");
    Dispatcher::InitializePrimary(session, "jo", "s3cret");
    Dispatcher::Get().setInternetConnection(true);
    // The watch is a message from jo to jo, exported to text because the post office's queue takes
    // it in that form.
    std::string const watch = exportOf([] {
      xcptref<Message> const message(new GetResourcesMessage());
      modify(message)->setSender("jo");
      modify(message)->setRecipient("jo");
      return xcptref<SmartObject>(message);
    });
    postOffice.queue("jo", watch);
    // Delivery and fetch both run through the event loop, so the helper has to wait for the data.
    // A failing ASSERT leaves only this helper and not the calling test.
    ASSERT_TRUE(runEventsUntil([] { return ResourceCache::Get().hasData(); }));
    ASSERT_FALSE(ResourceCache::Get().isEmpty());
  }

  // Rows made from the local summaries are found by plain identifiers such as 501; rows fetched
  // from the centre are looked up with nine digits, such as 000000601.
  LegacyListViewItem* row(ProbedInboxPanel& panel, char const* id) { return panel.getTaskList()->getItemWithID(id); }

  // Replaces the selection: the old one is cleared and the rows are then added one at a time, in
  // the order given. The identifiers must belong to rows of the list.
  void select(ProbedInboxPanel& panel, std::initializer_list<char const*> ids)
  {
    TaskListView* const list = panel.getTaskList();
    list->clearSelection();
    for (char const* id : ids)
      list->setSelected(row(panel, id), true);
  }

  // Looks the command up by its object name, so the spelling must match the form's exactly; the
  // callers use the result without a null check.
  static QAction* action(QMainWindow& panel, char const* name) { return panel.findChild<QAction*>(name); }

  // The enabled state of each named command, as "name" or "-name".
  static std::vector<std::string> states(QMainWindow& panel, std::initializer_list<char const*> names)
  {
    std::vector<std::string> out;
    for (char const* name : names)
      out.push_back((action(panel, name)->isEnabled() ? "" : "-") + std::string(name));
    return out;
  }

  // The messages waiting in the outbox, of that class.
  std::vector<xcptref<SmartObject>> queuedOf(char const* type)
  {
    // Reads the outbox without taking anything out. A message that has been sent is gone from it,
    // so this is of use only before the outbox is emptied; callers take back() as the newest
    // message.
    std::vector<xcptref<SmartObject>> out;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    // it.next() both returns the child and moves on, which is why the loop header has no step of
    // its own.
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const message = it.next(nullptr); message && message->isOfType(type))
        out.push_back(message);
    return out;
  }

  // Every box asked, as "caption: text"; answered with its default.
  void keepBoxes()
  {
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      boxes.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{};
    });
  }

  // Replaces the close opener alone; the others stay empty unless a test fills them. What arrives
  // is copied into strings, so the test can compare it after the command has returned.
  void recordStatusDialogs()
  {
    TaskDialogOpeners::Get().closeTask = [this](QWidget* opener, VedureraZeraruvInbox&, xcptref<SmartObject> tasks,
                                                bool isTemplate, XString const& projectID, bool projectActive,
                                                xcptref<SmartObject> first) {
      Opened got;
      XStringList names;
      tasks->getChildNames(names);
      for (uint32_t i = 0; i < names.getLength(); ++i)
        got.tasks.push_back(names.getAtIndex(i));
      got.projectID = projectID.getConst();
      got.projectActive = projectActive;
      // The first task is null when nothing was selected, so its name is asked for only when there
      // is one.
      got.first = first ? SmartListView::NameOf(first).getConst() : "";
      EXPECT_FALSE(isTemplate);
      EXPECT_NE(opener, nullptr);
      opened.push_back(got);
    };
  }

  // Has to be declared before postOffice, which takes its configuration path: members are
  // constructed in the order of declaration and destroyed in reverse, so the server also outlives
  // its user.
  OdbServer postOfficeServer;
  PostOfficeStandIn postOffice{postOfficeServer.configPath(), centre.service(), {}};
  // The openers the library fills: the tests start without them, and they come back after.
  TaskDialogOpeners builtInOpeners;
  xcptref<SmartObject> summaries;
  // Filled only after keepBoxes() has been called; tests clear it between cases to see the boxes
  // of one case alone.
  std::vector<std::string> boxes;
  std::vector<Opened> opened;
};
} // namespace

TEST_F(TaskInboxPanelTest, ThePanelHoldsItsListAndPaneAndTheQuickBarFollowsTheOption)
{
  // Here the outbox may send at once, unlike after start(false), so the details request made
  // further down is answered without goOnline().
  start();
  {
    // In the workflow window's placeholder the panel is a page, not a window of its own.
    QWidget placeholder;
    TaskInboxPanel page(&placeholder, "TaskInboxPanel");
    EXPECT_FALSE(page.isWindow());
    EXPECT_EQ(page.objectName(), "TaskInboxPanel");
  }
  {
    auto panel = makePanel();
    TaskListView* const list = panel->getTaskList();
    EXPECT_EQ(list->objectName(), "YourTasksListView");
    EXPECT_EQ(list->parentWidget(), panel->mTaskInboxListPlaceholder);
    std::vector<std::string> columns;
    for (int column = 0; column < list->columns(); ++column)
      columns.push_back(list->columnText(column).toStdString());
    // The hours heading carries the total of the listed tasks, which is 0.00 for these summaries.
    EXPECT_THAT(columns, ElementsAre("From", "Task Name", "Project", "Due Date", "Priority", "Hours (0.00 Total)",
                                     "Primary Contact"));
    EXPECT_EQ(list->selectionMode(), LegacyListView::Extended);
    EXPECT_TRUE(list->whatsThis().startsWith("This list displays the tasks that are included on your Inbox list."));
    auto* const pane = panel->findChild<TaskDetailsPane*>("TaskDetailsPane");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->parentWidget(), panel->mTaskDetailsPlaceholder);
    // Hidden by default, with the fields at their defaults.
    EXPECT_EQ(panel->mQuickTaskBox->maximumHeight(), 0);
    // The panel sets its own default: the bare form starts with "Top", the first entry, while the
    // panel moves to "Normal".
    EXPECT_EQ(panel->mQuickTaskPriority->currentText(), "Normal");
    // The day on which the tests' clock stands; the preset due is the end of it.
    EXPECT_EQ(panel->mQuickTaskDueDate->date(), QDate(2026, 3, 10));
    EXPECT_EQ(panel->mQuickTaskDueTime->time(), QTime(23, 59, 0));
    // The click does two things, both checked: it opens the bar from height 0 to 50 and stores the
    // choice in the member's option.
    panel->mQuickTaskCollapser->click();
    EXPECT_EQ(panel->mQuickTaskBox->maximumHeight(), 50);
    EXPECT_TRUE(VedureraZeraruv::GetBooleanOption(session, "jo", VedureraZeraruv::kOptionShowQuickTaskArea, false,
                                                  nullptr));
    // The settings dialog changed the option: the bar follows it.
    VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionShowQuickTaskArea, false, nullptr);
    panel->showOrHideQuickTask();
    EXPECT_EQ(panel->mQuickTaskBox->maximumHeight(), 0);
    // The second call shows that the method follows the option and does not toggle: with the
    // option still false the height stays 0.
    panel->showOrHideQuickTask();
    EXPECT_EQ(panel->mQuickTaskBox->maximumHeight(), 0);
    // Turns the option on again, so that the panel made next has something stored to start from.
    panel->mQuickTaskCollapser->click();
  }
  // Kept for the next panel: the bar stays shown.
  auto panel = makePanel();
  EXPECT_EQ(panel->mQuickTaskBox->maximumHeight(), 50);
  panel->mQuickTaskName->setText("Call the bank");
  panel->mQuickTaskHours->setText("1.5");
  panel->handleInitialSelection(0);
  panel->resize(900, 520);
  panel->show();
  // Selecting the first row asked for its details. The request has to leave the outbox and its
  // answer has to be delivered before the picture is taken, or the pane would lack the text.
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  QApplication::processEvents();
  saveScreenshot(*panel, "InboxWithQuickTask");
}

TEST_F(TaskInboxPanelTest, CommandsFollowTheSelectionAndAnEmptyResourceCache)
{
  start(false);
  char const* const selectionCommands[] = {"mRecordProgressAction", "mCloseTaskAction", "mForwardTaskAction",
                                           "mReplyTaskAction",      "mTaskStatusAction", "mEditTaskAction",
                                           "mDuviZoviAction"};
  auto panel = makePanel();
  // No cache at all counts as an empty one.
  for (char const* name : selectionCommands)
    EXPECT_FALSE(action(*panel, name)->isEnabled()) << name;
  // Suspend, Reactivate and Start Work stay enabled with nothing selected, whereas Launch, New
  // Task and the project commands are off.
  EXPECT_THAT(states(*panel, {"mLaunchTaskAction", "mNewTaskAction", "mEditProjectAction", "mOpenContactAction",
                              "mSuspendTaskAction", "mReactivateTaskAction", "mStartWorkAction"}),
              ElementsAre("-mLaunchTaskAction", "-mNewTaskAction", "-mEditProjectAction", "-mOpenContactAction",
                          "mSuspendTaskAction", "mReactivateTaskAction", "mStartWorkAction"));
  EXPECT_FALSE(panel->mQuickTaskBox->isEnabled());

  // With a selection: the commands, New Task and the bar, but "Add To:" and the project commands
  // wait for the organisation.
  select(*panel, {"501"});
  for (char const* name : selectionCommands)
    EXPECT_TRUE(action(*panel, name)->isEnabled()) << name;
  EXPECT_THAT(states(*panel, {"mNewTaskAction", "mEditProjectAction", "mEditRelatedItemsAction",
                              "mSelectProjectAction", "mOpenContactAction"}),
              ElementsAre("mNewTaskAction", "-mEditProjectAction", "-mEditRelatedItemsAction",
                          "-mSelectProjectAction", "-mOpenContactAction"));
  EXPECT_TRUE(panel->mQuickTaskBox->isEnabled());
  // The box is disabled while it stands on "Selected Project", so without the organisation a quick
  // task can go only into the project of the selected task.
  EXPECT_FALSE(panel->mQuickTaskProject->isEnabled());
  EXPECT_EQ(panel->mQuickTaskProject->currentText(), "Selected Project");

  // The personal assistants arrive.
  StartWizardDlg::MenableWizard = true;
  // Setting the flag alone changes nothing on the panel; the action is enabled once MwizardEnabled
  // is executed.
  EXPECT_FALSE(action(*panel, "mStartWizardAction")->isEnabled());
  StartWizardDlg::MwizardEnabled.execute();
  EXPECT_TRUE(action(*panel, "mStartWizardAction")->isEnabled());
}

TEST_F(TaskInboxPanelTest, WithTheOrganisationKnownTheProjectAndContactCommandsFollowTheRow)
{
  start(false);
  fillResourceCache();
  auto panel = makePanel();
  // With the cache filled, New Task no longer depends on a selection, while the commands that act
  // on a task still do.
  EXPECT_THAT(states(*panel, {"mNewTaskAction", "mEditProjectAction", "mLaunchTaskAction", "mCloseTaskAction"}),
              ElementsAre("mNewTaskAction", "-mEditProjectAction", "-mLaunchTaskAction", "-mCloseTaskAction"));
  EXPECT_TRUE(panel->mQuickTaskBox->isEnabled());
  EXPECT_TRUE(panel->mQuickTaskProject->isEnabled());
  EXPECT_EQ(panel->mQuickTaskProject->currentText(), "New Project");

  struct Case
  {
    char const* id;
    std::vector<std::string> expected;
  };
  // The two rows share a project, so the three project commands are on for both. Contact and
  // Launch swap: 501 has only a contact, 502 only an action.
  Case const cases[] = {
    {"501", {"mEditProjectAction", "mEditRelatedItemsAction", "mSelectProjectAction", "mOpenContactAction",
             "-mLaunchTaskAction"}},
    {"502", {"mEditProjectAction", "mEditRelatedItemsAction", "mSelectProjectAction", "-mOpenContactAction",
             "mLaunchTaskAction"}},
  };
  for (Case const& c : cases) {
    select(*panel, {c.id});
    EXPECT_EQ(states(*panel, {"mEditProjectAction", "mEditRelatedItemsAction", "mSelectProjectAction",
                              "mOpenContactAction", "mLaunchTaskAction"}),
              c.expected)
      << c.id;
  }
  // enableActions() is not called here: the panel has to hear of the change from the list itself.
  panel->getTaskList()->clearSelection();
  EXPECT_EQ(panel->mQuickTaskProject->currentText(), "New Project");
  EXPECT_FALSE(action(*panel, "mEditProjectAction")->isEnabled());
}

TEST_F(TaskInboxPanelTest, TheSyncingPlaceholderIsNoSelectionAndOpensNoMenu)
{
  start(false);
  fillResourceCache();
  auto panel = makePanel();
  TaskListView* const list = panel->getTaskList();
  list->showSyncingWithServer();
  // The list is enabled by hand so that the placeholder row can be selected; the commands must
  // then be off because of the row and not because the list is disabled.
  list->setEnabled(true);
  list->setSelected(list->firstChild(), true);
  panel->enableActions();
  EXPECT_FALSE(action(*panel, "mCloseTaskAction")->isEnabled());
  EXPECT_FALSE(action(*panel, "mEditProjectAction")->isEnabled());
  // A menu would appear among the top-level widgets under its object name, which is how the
  // context menu test finds it, so looking through the windows proves that none was opened.
  panel->contextMenuRequested(list->firstChild(), QPoint(10, 10), 0);
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_NE(window->objectName(), "TaskInboxMenu");
}

TEST_F(TaskInboxPanelTest, TheContextMenuHoldsTheTaskCommands)
{
  start(false);
  auto panel = makePanel();
  panel->show();
  select(*panel, {"501"});
  // The call returns while the menu is still open, so the test can go on to find it, read its
  // entries and hide it at the end.
  panel->contextMenuRequested(row(*panel, "501"), panel->mapToGlobal(QPoint(40, 80)), 0);
  QMenu* menu = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "TaskInboxMenu")
      menu = qobject_cast<QMenu*>(window);
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> entries;
  for (QAction* entry : menu->actions())
    entries.push_back(entry->isSeparator() ? "|" : entry->objectName().toStdString());
  EXPECT_THAT(entries, ElementsAre("mStartWorkAction", "|", "mReplyTaskAction", "mForwardTaskAction",
                                   "mCloseTaskAction", "mTaskStatusAction", "mSuspendTaskAction",
                                   "mReactivateTaskAction", "|", "mEditTaskAction", "mLaunchTaskAction",
                                   "mDuviZoviAction", "mEditProjectAction", "mEditRelatedItemsAction",
                                   "mOpenContactAction", "mSelectProjectAction"));
  QApplication::processEvents();
  saveScreenshot(*menu, "InboxMenu");
  menu->hide();
}

TEST_F(TaskInboxPanelTest, EachNewFirstTaskAsksForItsDetailsOnce)
{
  start();
  auto panel = makePanel();
  auto* const pane = panel->findChild<TaskDetailsPane*>("TaskDetailsPane");
  // The rows stand newest first: 503, 502, 501.
  select(*panel, {"503"});
  // Adding a row below keeps the first task: no second request.
  panel->getTaskList()->setSelected(row(*panel, "501"), true);
  // Waiting for the outbox covers the sending only; the answer reaches the pane once the posted
  // events are delivered.
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  // One query although the selection changed twice: with 503 and 501 selected, 503 is still the
  // first task.
  EXPECT_THAT(centre.queriesFor("getTaskDetails"), ElementsAre("&function=getTaskDetails&taskID=503&includeDesc=yes"));
  EXPECT_EQ(pane->toPlainText(), "Details of the task");
  select(*panel, {"501"});
  ASSERT_TRUE(waitForEmptyOutbox());
  // 501 was already part of the selection before, but only now is it the first task, which makes
  // this the second request.
  EXPECT_EQ(centre.queriesFor("getTaskDetails").size(), 2u);
  // Cleared: the pane empties and asks nothing.
  panel->getTaskList()->clearSelection();
  EXPECT_EQ(pane->toPlainText(), "");
  EXPECT_EQ(panel->mQuickTaskProject->currentText(), "New Project");
}

TEST_F(TaskInboxPanelTest, TheFirstUpdateSelectsTheFirstRowAndLaterOnesKeepTheSelection)
{
  start(false);
  // jo's assigned tasks as the centre keeps them, fetched into the session as the workflow
  // window has them fetched.
  BundleMasters masters(session);
  centre.service().on(WorkflowCentreStandIn::kExpert, "getAssignedTaskSummaries",
                      [&](Request const& request) { return masters.answer(request); });
  std::string const assigned = BundleMasters::keyOf("getAssignedTaskSummaries", "", "", "");
  auto panel = std::make_unique<ProbedInboxPanel>();
  TaskListView* const list = panel->getTaskList();
  // Nothing fetched yet: an empty list and nothing to act on.
  panel->updateList();
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_FALSE(action(*panel, "mCloseTaskAction")->isEnabled());

  masters.putTask(assigned, 601, "Sign the forms");
  masters.putTask(assigned, 602, "Post the letters");
  inbox().updateAssignedTaskBundle(nullptr);
  panel->updateList();
  // The list was empty before this update, so the update also selects its first row and enables
  // the commands.
  ASSERT_EQ(list->childCount(), 2);
  ASSERT_NE(list->getFirstSelectedItem(), nullptr);
  EXPECT_EQ(list->getFirstSelectedItem(), list->firstChild());
  EXPECT_TRUE(action(*panel, "mCloseTaskAction")->isEnabled());

  // A later update keeps what the member chose.
  LegacyListViewItem* const chosen = list->firstChild()->itemBelow();
  ASSERT_NE(chosen, nullptr);
  // The name is kept for the later comparisons and not the row's pointer, because an update may
  // replace the list's items.
  XString const chosenName = SmartListView::NameOf(SmartListView::ObjectOf(chosen));
  list->clearSelection();
  list->setSelected(chosen, true);
  masters.putTask(assigned, 603, "File the returns");
  inbox().updateAssignedTaskBundle(nullptr);
  panel->updateList();
  EXPECT_EQ(list->childCount(), 3);
  ASSERT_NE(list->getFirstSelectedItem(), nullptr);
  EXPECT_EQ(SmartListView::NameOf(SmartListView::ObjectOf(list->getFirstSelectedItem())), chosenName);

  // One row brought up to date by its identifier keeps the selection too.
  masters.putTask(assigned, 601, "Sign the forms twice");
  inbox().updateAssignedTaskBundle(nullptr);
  XStringList ids = listOf({"000000601"});
  panel->updateListItems(ids);
  ASSERT_NE(list->getItemWithID("000000601"), nullptr);
  EXPECT_EQ(list->getItemWithID("000000601")->text(1), "Sign the forms twice");
  EXPECT_EQ(SmartListView::NameOf(SmartListView::ObjectOf(list->getFirstSelectedItem())), chosenName);

  // A list that was empty before an update selects its first row again.
  list->clear();
  list->clearSelection();
  // With no rows there is nothing to select, and the call has to leave it at that. The same call
  // after the list is filled again selects the first row.
  panel->handleInitialSelection(0);
  EXPECT_EQ(list->getFirstSelectedItem(), nullptr);
  TaskListView::PopulateList(summaries, list, inbox(), false, 0, nullptr);
  panel->handleInitialSelection(0);
  EXPECT_EQ(list->getFirstSelectedItem(), list->firstChild());
}

// An update by name that takes the selected task away leaves nothing selected to act on: the
// panel hears of the selection once the rows are changed, not once a row.
TEST_F(TaskInboxPanelTest, ASelectedTaskGoneByNameLeavesNothingToActOn)
{
  start(false);
  BundleMasters masters(session);
  std::string const assigned = serveTwoAssignedTasks(masters);
  auto panel = std::make_unique<ProbedInboxPanel>();
  TaskListView* const list = panel->getTaskList();
  panel->updateList();
  list->clearSelection();
  list->setSelected(list->getItemWithID("000000601"), true);
  ASSERT_TRUE(action(*panel, "mCloseTaskAction")->isEnabled());

  {
    // The block ends the transaction before the next task is put and the bundle is fetched again.
    SmartTransaction deleting(session);
    modify(masters.master(assigned, TaskBundle::GetType()))->deleteBundledChild("000000601");
  }
  // The same update takes 601 away and brings 603. The new row must not inherit the selection of
  // the one that went, so the commands have to end up disabled.
  masters.putTask(assigned, 603, "File the returns");
  inbox().updateAssignedTaskBundle(nullptr);
  XStringList ids = listOf({"000000601", "000000603"});
  panel->updateListItems(ids);
  EXPECT_EQ(list->getItemWithID("000000601"), nullptr);
  ASSERT_NE(list->getItemWithID("000000603"), nullptr);
  EXPECT_EQ(list->getFirstSelectedItem(), nullptr);
  EXPECT_FALSE(action(*panel, "mCloseTaskAction")->isEnabled());
  EXPECT_EQ(panel->mQuickTaskProject->currentText(), "New Project");
}

// The inbox synchronized before the panel was there (the service had news for the member before
// his program started): the panel's first update names only what changed since, and the list
// still shows every task.
TEST_F(TaskInboxPanelTest, TheFirstUpdateListsEveryTaskAlsoWhenItNamesOnlyTheLatestChange)
{
  start(false);
  BundleMasters masters(session);
  std::string const assigned = serveTwoAssignedTasks(masters);
  auto panel = std::make_unique<ProbedInboxPanel>();
  TaskListView* const list = panel->getTaskList();
  // 603 is fetched before the panel's first update, which then names 603 alone. Rows 601 and 602
  // can therefore come only from the bundle already held in the session.
  masters.putTask(assigned, 603, "File the returns");
  inbox().updateAssignedTaskBundle(nullptr);
  XStringList latest = listOf({"000000603"});
  panel->updateListItems(latest);
  EXPECT_EQ(list->childCount(), 3);
  for (char const* id : {"000000601", "000000602", "000000603"})
    EXPECT_NE(list->getItemWithID(id), nullptr) << id;
  EXPECT_EQ(list->getFirstSelectedItem(), list->firstChild());

  // Once it has held them all, an update touches only the rows it names.
  list->getItemWithID("000000602")->setText(1, "untouched");
  masters.putTask(assigned, 601, "Sign the forms twice");
  inbox().updateAssignedTaskBundle(nullptr);
  XStringList changed = listOf({"000000601"});
  panel->updateListItems(changed);
  EXPECT_EQ(list->getItemWithID("000000601")->text(1), "Sign the forms twice");
  EXPECT_EQ(list->getItemWithID("000000602")->text(1), "untouched");
}

TEST_F(TaskInboxPanelTest, TheLowerPaneShowsTheTaskAgainWhenTheTaskItShowsChanges)
{
  start(false);
  BundleMasters masters(session);
  std::string const assigned = serveTwoAssignedTasks(masters);
  auto panel = std::make_unique<ProbedInboxPanel>();
  TaskListView* const list = panel->getTaskList();
  auto* const pane = panel->findChild<TaskDetailsPane*>("TaskDetailsPane");
  panel->updateList();
  list->clearSelection();
  list->setSelected(list->getItemWithID("000000601"), true);
  // The notes as the pane showed them before a progress was recorded on the task.
  pane->setPlainText(QStringLiteral("The notes before"));
  // The order matters: 602 changes first while the pane shows 601, so the marker text has to stay.
  // Then 601 itself changes and the marker has to go, which would leave nothing to check the other
  // way round.
  for (auto const& [id, number, stays] : {std::tuple{"000000602", 602u, true}, std::tuple{"000000601", 601u, false}}) {
    SCOPED_TRACE(id);
    masters.putTask(assigned, number, "Changed");
    inbox().updateAssignedTaskBundle(nullptr);
    XStringList changed = listOf({id});
    panel->updateListItems(changed);
    // Only the marker's survival is compared. What replaces it is left open, as the session is
    // offline here and the new details have not been fetched.
    EXPECT_EQ(pane->toPlainText() == "The notes before", stays);
  }
}

TEST_F(TaskInboxPanelTest, AQuickTaskIsQueuedWithItsHoursAndOnlyItsNameIsCleared)
{
  start(false);
  fillResourceCache();
  auto panel = makePanel();
  panel->mQuickTaskDueDate->setDate(QDate(2026, 3, 20));
  panel->mQuickTaskDueTime->setTime(QTime(17, 30, 0));
  // Index 1 is "High" in the list Top, High, Normal, Low, Bottom, and the task is expected to
  // carry kHigh.
  panel->mQuickTaskPriority->setCurrentIndex(1);
  struct Case
  {
    char const* hours;
    double expected;
  };
  // An empty field counts as 0 hours. Blanks around a number are ignored when it is read, so "
  // 3.25 " gives 3.25, yet the field itself keeps them.
  for (Case const& c : {Case{"", 0.0}, Case{"12.5", 12.5}, Case{" 3.25 ", 3.25}}) {
    SCOPED_TRACE(c.hours);
    panel->mQuickTaskName->setText(QStringLiteral("Größe prüfen"));
    panel->mQuickTaskHours->setText(QString::fromLatin1(c.hours));
    panel->mQuickTaskGo->click();
    // The session is offline, so the messages of earlier cases are still queued and the one just
    // made is the last.
    std::vector<xcptref<SmartObject>> const queued = queuedOf(CreateTaskMessage::GetType());
    ASSERT_FALSE(queued.empty());
    xcptref<CreateTaskMessage> const message(queued.back());
    EXPECT_EQ(message->getAddToType(), CreateTaskMessage::kAddToNewProject);
    // A new project has no identifier yet, so 0 is sent.
    EXPECT_EQ(message->getSelectedProjectID(), 0u);
    xcptref<WorkflowTask> const task(message->getChildWithName(CreateTaskMessage::kTaskToCreate));
    ASSERT_FALSE(task.isNull());
    EXPECT_EQ(task->getTaskName(), "Größe prüfen");
    EXPECT_DOUBLE_EQ(task->getTimeInHours(), c.expected);
    EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kHigh);
    EXPECT_EQ(xcptref<Assignee>(task->getChildWithName(WorkflowTask::kAssignee))->getAssignee(), "jo");
    PTime due;
    due.buildDateTime(2026, 3, 20, 17, 30, 0);
    EXPECT_EQ(task->getDueDate().getUTC(), due.getUTC());
    // Only the name goes; the rest is ready for the next task.
    EXPECT_TRUE(panel->mQuickTaskName->text().isEmpty());
    EXPECT_EQ(panel->mQuickTaskHours->text(), c.hours);
    EXPECT_EQ(panel->mQuickTaskPriority->currentIndex(), 1);
    EXPECT_EQ(panel->mQuickTaskDueDate->date(), QDate(2026, 3, 20));
  }

  // Into the selected task's project; the centre creates it there.
  select(*panel, {"503"});
  panel->mQuickTaskName->setText("Sign the loan");
  panel->mQuickTaskGo->click();
  // The project box was not touched: selecting row 503 moved it to "Selected Project", and the
  // message takes the project 1002 from that row.
  xcptref<CreateTaskMessage> const intoProject(queuedOf(CreateTaskMessage::GetType()).back());
  EXPECT_EQ(intoProject->getAddToType(), CreateTaskMessage::kAddToSelectedProject);
  EXPECT_EQ(intoProject->getSelectedProjectID(), 1002u);
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  std::vector<WorkflowCentreStandIn::Put> const created = centre.putsFor("createTask");
  // Three tasks from the loop and the one for the selected project. The last of them is examined,
  // since the puts arrive in the order in which they were queued.
  ASSERT_EQ(created.size(), 4u);
  EXPECT_THAT(created.back().query, HasSubstr("addToType=1"));
  EXPECT_THAT(created.back().query, HasSubstr("projectID=1002"));
  EXPECT_THAT(created.back().imported, HasSubstr("Sign the loan"));
}

// The preset due follows the clock from the panel's making to the member's GO!: the end of the
// day he makes the task, never a moment already past; a due he set himself stays.
TEST_F(TaskInboxPanelTest, AQuickTasksPresetDueIsTheEndOfTheDayItIsMadeOn)
{
  start(false);
  fillResourceCache();
  auto panel = makePanel();
  // Gives the due date of the newest queued task. With nothing queued it returns the present
  // moment, which cannot equal the 23:59 that the cases expect, so a missing task fails the
  // comparison.
  auto lastQueuedDue = [&] {
    std::vector<xcptref<SmartObject>> const queued = queuedOf(CreateTaskMessage::GetType());
    if (queued.empty())
      return PTime();
    return xcptref<WorkflowTask>(queued.back()->getChildWithName(CreateTaskMessage::kTaskToCreate))->getDueDate();
  };
  // Date and time are plain numbers, yyyymmdd and hhmmss, so a morning hour loses its leading
  // zero: 90000 is 09:00:00 and 235800 is 23:58:00.
  auto at = [](uint32_t date, uint32_t time) {
    PTime moment;
    moment.setDateTime(date, time);
    return moment;
  };
  struct Case
  {
    char const* when;
    uint32_t date;
    uint32_t time; // the clock at GO!
  };
  // The clock moves on while the panel stays the same. In the last case GO! comes at 23:58 and the
  // due is 23:59 of that day, one minute ahead.
  for (Case const& c : {Case{"minutes later", 20260310, 121000}, Case{"the next morning", 20260311, 90000},
                        Case{"a week on, late", 20260317, 235800}}) {
    SCOPED_TRACE(c.when);
    PTime::SetClockOverride(at(c.date, c.time).getUTC());
    panel->mQuickTaskName->setText(QStringLiteral("Ring the bank"));
    panel->mQuickTaskGo->click();
    PTime const due = lastQueuedDue();
    EXPECT_EQ(due.getUTC(), at(c.date, 235900).getUTC());
    EXPECT_GT(due.getUTC(), PTime().getUTC()) << "due in the future, not overdue when made";
  }

  // Shown on a later day, the bar shows that day's end.
  ASSERT_EQ(panel->mQuickTaskBox->maximumHeight(), 0) << "hidden, as the member's option says";
  PTime::SetClockOverride(at(20260320, 80000).getUTC());
  panel->collapseExpandQuickTask();
  ASSERT_GT(panel->mQuickTaskBox->maximumHeight(), 0);
  EXPECT_EQ(panel->mQuickTaskDueDate->date(), QDate(2026, 3, 20));
  EXPECT_EQ(panel->mQuickTaskDueTime->time(), QTime(23, 59, 0));

  // A due the member chose is his, whatever the clock says.
  panel->mQuickTaskDueDate->setDate(QDate(2026, 4, 2));
  panel->mQuickTaskDueTime->setTime(QTime(10, 0, 0));
  PTime::SetClockOverride(at(20260321, 80000).getUTC());
  panel->mQuickTaskName->setText(QStringLiteral("Sign the lease"));
  panel->mQuickTaskGo->click();
  // The clock stands on 21 March, but the task keeps 2 April at 10:00: once the member has set the
  // fields, they are no longer moved to the end of the day.
  EXPECT_EQ(lastQueuedDue().getUTC(), at(20260402, 100000).getUTC());
}

TEST_F(TaskInboxPanelTest, AQuickTaskThatCannotBeMadeIsRefusedWithABoxAndNothingQueued)
{
  start(false);
  fillResourceCache();
  auto panel = makePanel();
  keepBoxes();
  // Valid hours, so that the box in each case comes from the name or the project. The text also
  // shows afterwards that a refusal leaves the fields as they were.
  panel->mQuickTaskHours->setText("2");
  struct Case
  {
    char const* name;
    // Index in the project box: 0 for a new project, 1 for the selected task's project.
    int addTo;
    char const* box;
  };
  Case const cases[] = {
    {"", 0, "No name for task: You must enter a  name for this task."},
    {"   ", 0, "No name for task: You must enter a  name for this task."},
    {"Tax ~ 2026", 0, "Illegal character in task name: You cannot include the '~' character in your task name"},
    {"Fine name", 1,
     "No Project Selected: You cannot add this new task to a selected project\nbecause no project was selected.\n\n"
     "To use this option, select a task from the list;\nthe new task will be added to the selected task's project."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    panel->mQuickTaskName->setText(QString::fromUtf8(c.name));
    panel->mQuickTaskProject->setCurrentIndex(c.addTo);
    panel->startQuickTask();
    EXPECT_THAT(boxes, ElementsAre(c.box));
    EXPECT_THAT(queuedOf(CreateTaskMessage::GetType()), IsEmpty());
    // Unlike after a successful GO!, the name stays in its field, so the member can correct it.
    EXPECT_EQ(panel->mQuickTaskName->text(), c.name);
    EXPECT_EQ(panel->mQuickTaskHours->text(), "2");
  }
  // A due date that is no date is refused too.
  boxes.clear();
  // The last case left the box on "Selected Project" with no row selected, which is refused for a
  // reason of its own; the date can be tested only with a new project.
  panel->mQuickTaskProject->setCurrentIndex(0);
  panel->mQuickTaskName->setText("Fine name");
  panel->mQuickTaskDueDate->setDateUnknown();
  panel->startQuickTask();
  EXPECT_THAT(boxes, ElementsAre("Invalid due date: Enter the quick task's due date as month/day/year."));
  EXPECT_THAT(queuedOf(CreateTaskMessage::GetType()), IsEmpty());
  // So are hours that are no number of hours.
  panel->mQuickTaskDueDate->setDate(QDate(2026, 3, 20));
  // The text as a whole has to be a number that is not negative: "3.25h" is not read as 3.25, nor
  // "1,5" as 1.
  for (char const* hours : {"abc", "3.25h", "-1", "1,5"}) {
    SCOPED_TRACE(hours);
    boxes.clear();
    panel->mQuickTaskHours->setText(QString::fromLatin1(hours));
    panel->startQuickTask();
    EXPECT_THAT(boxes, ElementsAre("Invalid hours: Enter the quick task's hours as a number, such as 1.5."));
    EXPECT_THAT(queuedOf(CreateTaskMessage::GetType()), IsEmpty());
    EXPECT_EQ(panel->mQuickTaskName->text(), "Fine name");
    EXPECT_EQ(panel->mQuickTaskHours->text(), hours);
  }
}

TEST_F(TaskInboxPanelTest, SuspendAndReactivateQueueTheStatusWithTheirNotes)
{
  start(false);
  auto panel = makePanel();
  // The two tasks belong to different projects; a status change does not need a common one.
  select(*panel, {"501", "503"});
  panel->suspendTask();
  panel->reactivateTask();
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  std::vector<WorkflowCentreStandIn::Put> const changes = centre.putsFor("updateTaskStatus");
  // One message for each command and not for each task: both changes carry 501 and 503 together.
  ASSERT_EQ(changes.size(), 2u);
  struct Expected
  {
    char const* status;
    int action;
  };
  Expected const expected[] = {{"status=Suspended", ProgressNote::kTaskSuspended},
                               {"status=Reactivated", ProgressNote::kTaskReactivated}};
  // The commands were queued as suspend, then reactivate, and the expected entries stand in the
  // same order.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_THAT(changes[i].query, HasSubstr(expected[i].status));
    EXPECT_THAT(changes[i].error, IsEmpty());
    EXPECT_THAT(changes[i].imported, HasSubstr("501"));
    EXPECT_THAT(changes[i].imported, HasSubstr("503"));
    EXPECT_THAT(changes[i].imported, HasSubstr("Action " + std::to_string(expected[i].action) + " ("));
    EXPECT_THAT(changes[i].imported, HasSubstr("jo"));
  }
}

TEST_F(TaskInboxPanelTest, StartWorkRecordsTheTimeAndTimeSlipsLoadTheTask)
{
  start(false);
  auto panel = makePanel();
  EXPECT_TRUE(TaskStatusDlg::MstartTime.isTimeSetTo0());
  panel->startWork();
  // Equality to the moment holds because the tests' clock stands still between startWork() and
  // this line.
  EXPECT_EQ(TaskStatusDlg::MstartTime.getUTC(), PTime().getUTC());

  // Without a selection nothing is asked.
  panel->editDuviZovis();
  EXPECT_THAT(queuedOf(LoadTaskMessage::GetType()), IsEmpty());
  select(*panel, {"502"});
  panel->editDuviZovis();
  std::vector<xcptref<SmartObject>> const loads = queuedOf(LoadTaskMessage::GetType());
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(xcptref<LoadTaskMessage>(loads[0])->getID(), 502u);
  EXPECT_TRUE(xcptref<LoadTaskMessage>(loads[0])->isAssigned());

  // The loaded task opens the time slips; a failure is told.
  std::vector<std::string> slips;
  TaskDialogOpeners::Get().timeSlips = [&](xcptref<SmartObject> task, VedureraZeraruvInbox&) {
    slips.push_back(SmartListView::NameOf(task).getConst());
  };
  // The answer has to be in place before goOnline() sends the request that is already queued.
  centre.answerObjects("getTask", exportOf([] {
                         xcptref<WorkflowTask> const task(new WorkflowTask());
                         modify(task)->setName("000000502");
                         modify(task)->setTaskName("File the deed");
                         return xcptref<SmartObject>(task);
                       }));
  keepBoxes();
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  // Waits for either outcome, so that a failed load ends the wait with its box, which the checks
  // below then show, and does not run into the time limit.
  ASSERT_TRUE(runEventsUntil([&] { return !slips.empty() || !boxes.empty(); }));
  // The task was loaded under the name 000000502, and NameOf gives it as 502.
  EXPECT_THAT(slips, ElementsAre("502"));
  EXPECT_THAT(boxes, IsEmpty());
  // From now on the same request fails. The second attempt has to end in a box, and the number of
  // slips opened has to stay at one.
  centre.refuse("getTask", "Task with ID:502 cannot be found.");
  panel->editDuviZovis();
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_TRUE(runEventsUntil([&] { return !boxes.empty(); }));
  EXPECT_THAT(boxes[0], HasSubstr("Error: "));
  EXPECT_EQ(slips.size(), 1u);
}

TEST_F(TaskInboxPanelTest, ADoubleClickLaunchesTheTasksActionOrLoadsItForItsDetails)
{
  start(false);
  auto panel = makePanel();
  // Nothing selected: the details command is off, so a double click does nothing.
  panel->taskDoubleClicked(nullptr);
  panel->launchTask();
  EXPECT_THAT(queuedOf(LoadTaskMessage::GetType()), IsEmpty());
  select(*panel, {"502"});
  panel->launchTask();
  std::vector<xcptref<SmartObject>> const launched = queuedOf(LaunchActionsMessage::GetType());
  // Counts launches in the outbox, which is offline and keeps them. The later launchTask() on 501,
  // a row without an action, must leave this count at one.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(xcptref<LaunchActionsMessage>(launched[0])->getID(), 502u);
  select(*panel, {"501"});
  // Without an action Launch is off; the double click and View Details load the task read-only.
  panel->launchTask();
  EXPECT_EQ(queuedOf(LaunchActionsMessage::GetType()).size(), 1u);
  panel->taskDoubleClicked(row(*panel, "501"));
  action(*panel, "mEditTaskAction")->trigger();
  std::vector<xcptref<SmartObject>> const loads = queuedOf(LoadTaskMessage::GetType());
  // One load from the double click and one from the View Details command, both for 501.
  ASSERT_EQ(loads.size(), 2u);
  for (xcptref<SmartObject> const& load : loads) {
    EXPECT_EQ(xcptref<LoadTaskMessage>(load)->getID(), 501u);
    EXPECT_TRUE(xcptref<LoadTaskMessage>(load)->isReadOnly());
  }
}

TEST_F(TaskInboxPanelTest, StatusDialogsOpenOnTheSelectedTasksWithTheirOneProject)
{
  start(false);
  recordStatusDialogs();
  auto panel = makePanel();
  // Called directly with nothing selected: an empty collection and no project.
  panel->closeTask();
  // 501 and 502 both belong to project 1001, so that project is passed on. The pair 501 and 503
  // spans 1001 and 1002, so the project stays empty.
  select(*panel, {"501", "502"});
  action(*panel, "mCloseTaskAction")->trigger();
  select(*panel, {"501", "503"});
  panel->closeTask();
  // An ASSERT, because the entries are read by index below and a missing one would be read past
  // the end.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_THAT(opened[0].tasks, IsEmpty());
  EXPECT_EQ(opened[0].projectID, "");
  EXPECT_FALSE(opened[0].projectActive);
  EXPECT_EQ(opened[0].first, "");
  EXPECT_THAT(opened[1].tasks, ElementsAre("501", "502"));
  EXPECT_EQ(opened[1].projectID, "1001");
  EXPECT_TRUE(opened[1].projectActive);
  // Either task is accepted as the first, so this test does not depend on how the list orders its
  // rows.
  EXPECT_THAT(opened[1].first, ::testing::AnyOf("501", "502"));
  EXPECT_EQ(opened[2].projectID, "");
  // Commands whose dialog is not built in do nothing.
  panel->replyTask();
  panel->editTaskStatus();
  panel->editProject();
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(TaskInboxPanelTest, TheCommandsOpenTheBuiltInStatusDialogsOnTheSelection)
{
  start(false);
  // SetUp emptied the shared openers; this test needs the real dialogs, so it puts the saved ones
  // back.
  TaskDialogOpeners::Get() = builtInOpeners;
  auto panel = makePanel();
  select(*panel, {"501", "503"});
  struct Case
  {
    // Pointer to the panel's command, so that the five commands can run through the same steps.
    void (TaskInboxPanel::*command)();
    char const* caption;
  };
  for (Case const& c : {Case{&TaskInboxPanel::closeTask, "Close 2 tasks ..."},
                        Case{&TaskInboxPanel::replyTask, "Reply to 2 tasks ..."},
                        Case{&TaskInboxPanel::forwardTask, "Forward 2 tasks ..."},
                        Case{&TaskInboxPanel::recordProgress, "Record Progress made on 2 tasks ..."},
                        Case{&TaskInboxPanel::editTaskStatus, "Update Task Status of 2 tasks"}}) {
    SCOPED_TRACE(c.caption);
    (panel.get()->*c.command)();
    // The dialog's object name is built from the identifiers of its tasks joined by a hyphen, so
    // the selection 501 and 503 gives TaskStatusDlg:501-503.
    QWidget* const dialog = QtObjectFinder::FindTopLevelWidget(QStringLiteral("TaskStatusDlg:501-503"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    // The five dialogs share one object name, so each has to go before the next command runs;
    // otherwise the search could find the former one.
    delete dialog;
  }
}

TEST_F(TaskInboxPanelTest, NewTaskOpensTheEditorOnTheSelectedProjectOrProjectZero)
{
  start(false);
  struct Editor
  {
    std::string projectID;
    bool isNew;
    bool assigned;
    bool selected;
    int64_t due;
  };
  std::vector<Editor> editors;
  // Keeps plain copies of the arguments, since they are compared only after both commands have
  // returned.
  TaskDialogOpeners::Get().newTask = [&](QWidget*, TaskListView::TaskEditorArguments const& arguments,
                                         PTime const& due, bool selected) {
    editors.push_back({arguments.projectID.getConst(), arguments.isNew, arguments.assigned, selected, due.getUTC()});
    EXPECT_FALSE(arguments.task.isNull());
    EXPECT_FALSE(arguments.readOnly);
  };
  // In the morning, the new task is due by the end of the day.
  PTime morning;
  morning.buildDateTime(2031, 3, 14, 9, 26, 53);
  PTime endOfDay;
  endOfDay.buildDateTime(2031, 3, 14, 23, 59, 0);
  // The clock is set before the panel is made and stays so for both commands: at 09:26:53 on 14
  // March the due has to be 23:59 of the same day.
  PTime::SetClockOverride(morning.getUTC());
  auto panel = makePanel();
  panel->newTaskActionActivated();
  select(*panel, {"503"});
  panel->newTaskActionActivated();
  // Cleared before the ASSERT below, which would leave the test on failure and skip anything after
  // it.
  PTime::ClearClockOverride();
  ASSERT_EQ(editors.size(), 2u);
  // With nothing selected the editor gets project "0" and the selected flag false; with row 503 it
  // gets that task's project.
  EXPECT_EQ(editors[0].projectID, "0");
  EXPECT_FALSE(editors[0].selected);
  EXPECT_EQ(editors[1].projectID, "1002");
  EXPECT_TRUE(editors[1].selected);
  EXPECT_TRUE(editors[1].isNew && editors[1].assigned);
  EXPECT_EQ(editors[0].due, endOfDay.getUTC());
  EXPECT_EQ(editors[1].due, endOfDay.getUTC());
}

TEST_F(TaskInboxPanelTest, TheToolBarFollowsTheMembersButtonSize)
{
  start(false);
  auto panel = makePanel();
  auto names = [&] {
    std::vector<std::string> out;
    for (QAction* each : panel->Toolbar->actions())
      out.push_back(each->isSeparator() ? "|" : each->objectName().toStdString());
    return out;
  };
  MemberProfile::SetShowBigToolbars(session, "jo", false);
  panel->updateToolbar();
  // The small bar has the same 19 entries as the bare form's: 16 commands and 3 separators.
  EXPECT_EQ(names().size(), 19u);
  EXPECT_EQ(panel->toolButtonStyle(), Qt::ToolButtonIconOnly);
  MemberProfile::SetShowBigToolbars(session, "jo", true);
  panel->updateToolbar();
  // The big buttons make a shorter bar of 15 entries: Launch, the time slips, Task Status and
  // Start Work are left out. The exact list also shows that the former entries were removed before
  // the new ones were added.
  EXPECT_THAT(names(), ElementsAre("mNewTaskAction", "mReplyTaskAction", "mForwardTaskAction",
                                   "mRecordProgressAction", "mCloseTaskAction", "|", "mEditTaskAction",
                                   "mEditProjectAction", "mEditRelatedItemsAction", "mOpenContactAction", "|",
                                   "mStartWizardAction", "|", "mWhatsThisAction", "mHelpButton"));
  EXPECT_EQ(panel->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(TaskInboxPanelTest, TheListIsGreyedAndSearchedOnlyWhileShownAndAGonePanelHearsNothing)
{
  start(false);
  auto panel = makePanel();
  TaskListView* const list = panel->getTaskList();
  panel->enableLists(false, QColor(212, 208, 200));
  EXPECT_FALSE(list->isEnabled());
  // The colour passed in is expected as the list's background, whether or not the list is enabled.
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(212, 208, 200));
  panel->enableLists(true, Qt::white);
  EXPECT_TRUE(list->isEnabled());

  // The member's profile, where the find settings are kept.
  MemberProfile::SetStartMinimized(session, "jo", false);
  FindDlg dialog(nullptr);
  // Matches only "File the deed", the name of 502, so the row found is unambiguous.
  dialog.mSearchComboBox->setEditText("File the");
  // Hidden, the list is not searched.
  panel->handleFind(&dialog);
  EXPECT_EQ(list->getFirstSelectedItem(), nullptr);
  panel->show();
  panel->handleFind(&dialog);
  EXPECT_EQ(list->getFirstSelectedItem(), row(*panel, "502"));
  // Find again, with the settings the search stored.
  list->clearSelection();
  panel->handleFind(nullptr);
  EXPECT_EQ(list->getFirstSelectedItem(), row(*panel, "502"));

  // The time slips' task arrives after the panel has gone: nobody is told.
  bool told = false;
  TaskDialogOpeners::Get().timeSlips = [&](xcptref<SmartObject>, VedureraZeraruvInbox&) { told = true; };
  centre.answerObjects("getTask", exportOf([] {
                         xcptref<WorkflowTask> const task(new WorkflowTask());
                         modify(task)->setName("502");
                         return xcptref<SmartObject>(task);
                       }));
  // The request is queued while the panel lives, and the panel goes before anything is sent. The
  // message still reaches the centre, but its answer must not call the opener.
  panel->editDuviZovis();
  panel.reset();
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  // Without delivering what was posted, the check below would pass merely because the answer had
  // not arrived yet.
  deliverPosted();
  EXPECT_FALSE(told);
}

TEST_F(TaskInboxPanelTest, ThePasteQuestionAnswersTheKindChosenAndKeepsItsPlace)
{
  PasteItemDlg first;
  EXPECT_EQ(first.objectName(), "PasteItemDlg");
  // metaObject() names the nearest class that has its own meta-object, which here is the base
  // form, although the object name is the derived one.
  EXPECT_STREQ(first.metaObject()->className(), "PasteItemDlgBase");
  EXPECT_EQ(first.mPasteType, PasteItemDlg::kProjects);
  first.mActions->hide();
  struct Case
  {
    char const* button;
    int result;
    int type;
  };
  // Cancel and closing the window, which the empty button name stands for, both end with result 0.
  // The type is compared only for result 1, as it says nothing after a refusal.
  for (Case const& c : {Case{"mTasks", 1, 1}, Case{"mProjects", 1, 0}, Case{"mCancel", 0, 0}, Case{"", 0, 0}}) {
    SCOPED_TRACE(c.button);
    PasteItemDlg dialog;
    dialog.mActions->hide();
    // The answerer captures the current case by reference, so it is installed anew in each round
    // and removed after the loop.
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      if (*c.button) {
        saveScreenshot(shown, "PasteQuestion");
        shown.findChild<QPushButton*>(c.button)->click();
      } else {
        shown.close();
      }
    });
    EXPECT_EQ(ModalQuestion::Run(&dialog), c.result);
    if (c.result == 1) {
      EXPECT_EQ(dialog.mPasteType, c.type);
    }
  }
  ModalQuestion::SetDialogAnswerer({});

  {
    // The dialog is never shown: its geometry has to be stored by the time it is destroyed at the
    // end of this block, and the next dialog has to start with it.
    PasteItemDlg moved;
    moved.setGeometry(120, 90, 420, 140);
  }
  PasteItemDlg again;
  EXPECT_EQ(again.pos(), QPoint(120, 90));
  EXPECT_EQ(again.size(), QSize(420, 140));
}
