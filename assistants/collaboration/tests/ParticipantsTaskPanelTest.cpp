// The participants task page over jo's office: rows bound to copies of the task items and shown with
// their participants, the buttons and their boxes, the summary lists from the contact centre, and
// the project tasks made per participant in the order the rows are shown.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistants/collaboration/pages/AddTaskParticipants.h"
#include "assistants/collaboration/pages/ParticipantsTaskListView.h"
#include "objectwidgets/SmartListViewItem.h"

#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Drives the participants page over a project named "Lease" and reads what it did in three places:
// the rows of its list, the tasks in the project's folder and the boxes it raised. Task items
// enter through updateTaskList, setTaskList or the task dialog, and leave through
// addTasksToProject and setSummaryLists. Each test starts with a fresh project and a shown, empty
// page. Dialogs and questions are modal, so a test installs the function that answers them before
// the call that opens them.
class ParticipantsTaskPanelTest : public AssistantWalkTest
{
protected:
  void SetUp() override
  {
    // The base is set up first, because the project is made with what it provides, and the page in
    // turn needs the project.
    AssistantWalkTest::SetUp();
    lease = project("Lease");
    panel = std::make_unique<ParticipantsTaskPanel>(lease, XString("Document"));
    panel->resize(640, 300);
    panel->show();
  }

  // Takes things down in reverse: the page goes before the project it was built over. The inner
  // block ends the transaction before the base is taken down.
  void TearDown() override
  {
    panel.reset();
    {
      SmartTransaction dismantling(session);
      modify(lease)->shatter();
    }
    AssistantWalkTest::TearDown();
  }

  // The next task dialog runs act (then closes as act left it: a dialog still open is rejected).
  void onNextDialog(std::function<void(AddTaskParticipants&)> act)
  {
    // The answerer keeps its own copy of act, since the dialog opens only after this method has
    // returned. The cast is unchecked, so the next dialog must really be an AddTaskParticipants.
    ModalQuestion::SetDialogAnswerer([act](QDialog& dialog) { act(static_cast<AddTaskParticipants&>(dialog)); });
  }

  // What the contact selector hands over for these contacts.
  xcptref<SmartObject> chosen(std::vector<xcptref<SmartObject>> const& people)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const selection(new SmartObject());
    // Each contact is filed under its contact identifier, Ann under "c2" for example, so every
    // element of people has to be a ContactSummary.
    for (xcptref<SmartObject> const& someone : people)
      modify(selection)->addChild(xcptref<ContactSummary>(someone)->getContactID().getConst(), someone);
    return selection;
  }

  ParticipantsTaskListView* list() const { return panel->taskListView(); }

  // The rows' two texts, from the top.
  std::vector<std::string> rows() const
  {
    std::vector<std::string> texts;
    // Walking by itemBelow gives the order on screen, not the order of adding. An empty list has
    // no first child and yields an empty vector.
    for (LegacyListViewItem* row = list()->firstChild(); row; row = row->itemBelow())
      texts.push_back(row->text(0).toStdString() + " | " + row->text(1).toStdString());
    return texts;
  }

  // Reads the project's tasks back as "task -> identifier name", for example "Beta -> c3 Carl
  // Doe". A project without the tasks folder counts as one without tasks.
  std::vector<std::string> projectTasks()
  {
    SmartTransaction reading(session);
    std::vector<std::string> tasks;
    xcptref<SmartObject> const folder = lease->getChildWithName(WorkflowProject::kTasks);
    if (!folder)
      return tasks;
    // The loop head has no step: next() hands over the child and moves the iterator on, so it must
    // be called exactly once per turn.
    for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<WorkflowTask> const task(it.next(nullptr));
      // Declared inside the loop, so that a task which fills neither string cannot show the
      // assignee of the task before it.
      XString contactID;
      XString contactName;
      task->isAssignedToAnIndividual(&contactID, &contactName, nullptr);
      std::string const assignee = std::string(contactID.getConst()) + " " + contactName.getConst();
      tasks.push_back(std::string(task->getTaskName().getConst()) + " -> " + assignee);
    }
    return tasks;
  }

  // Declared before the page, so the page is destroyed first even if TearDown has not reset it.
  xcptref<WorkflowProject> lease;
  std::unique_ptr<ParticipantsTaskPanel> panel;
};
} // namespace

TEST_F(ParticipantsTaskPanelTest, AnEmptyListAddsNothingAndAsksForNothing)
{
  EXPECT_TRUE(panel->isTaskListEmpty());
  // True means that no task lacks participants, which also holds when there are no tasks.
  EXPECT_TRUE(panel->checkForParticipants());
  EXPECT_TRUE(panel->mAddTaskButton->isEnabled());
  EXPECT_FALSE(panel->mEditTaskButton->isEnabled());
  EXPECT_FALSE(panel->mRemoveTaskButton->isEnabled());
  panel->addTasksToProject();
  EXPECT_THAT(projectTasks(), IsEmpty());
  XStringList originators, internal, others;
  panel->setSummaryLists(originators, internal, others);
  EXPECT_TRUE(originators.isEmpty() && internal.isEmpty() && others.isEmpty());

  // Edit and Remove without a row only say so.
  panel->onEditTaskButtonClicked();
  // The slots are called directly, because a click on a disabled button emits nothing.
  panel->onRemoveTaskButtonClicked();
  EXPECT_THAT(takeBoxes(), ElementsAre("Warning:: You have not selected a task to edit.",
                                       "Warning:: You must select a valid task to remove."));
  EXPECT_EQ(list()->childCount(), 0);
  saveScreenshot(*panel, "participants-task-page-empty");
}

TEST_F(ParticipantsTaskPanelTest, RowsShowCopiesSortedByTaskWithParticipantsByLastName)
{
  // Kept in a variable so that the row's object can be compared with it below.
  xcptref<SmartObject> const beta = taskItem("Beta", {carl(), ann()});
  panel->updateTaskList(beta);
  panel->updateTaskList(taskItem("Alpha", {jo()}));
  panel->updateTaskList(taskItem("Gamma", {}, true));
  EXPECT_THAT(rows(), ElementsAre("Alpha | Jo Member", "Beta | Ann Baker, Carl Doe", "Gamma | None"));
  // The columns grow to their texts as they are painted.
  panel->grab();
  // The row added last is the current one. The std::string on the right makes this a comparison of
  // text, not of pointers.
  EXPECT_EQ(SmartListView::ObjectOf(list()->currentItem())->getXString("TaskName", "").getConst(),
            std::string("Gamma"));
  {
    SmartTransaction reading(session);
    for (LegacyListViewItem* row = list()->firstChild(); row; row = row->itemBelow())
      EXPECT_FALSE(SmartListView::ObjectOf(row) == beta) << "rows hold copies";
  }
  // Gamma alone has no participants, and one such row is enough for the check to fail.
  EXPECT_FALSE(panel->checkForParticipants());
  EXPECT_FALSE(panel->isTaskListEmpty());
  panel->setPushButtonStatus();
  EXPECT_TRUE(panel->mEditTaskButton->isEnabled());
  saveScreenshot(*panel, "participants-task-page-rows");
}

TEST_F(ParticipantsTaskPanelTest, ParticipantsOfOneNameAndNamesWithTildesAreAllShown)
{
  // The twin shares Ann's first and last name but not her identifier, so participants keyed by
  // name would lose one of the two. The other contact has a tilde inside the last name, which must
  // not split it.
  xcptref<SmartObject> const twin = summaryOf("c9", "Ann", "Baker", "ann2");
  xcptref<SmartObject> const odd = summaryOf("c8", "Zoe", "Ti~lde", "");
  panel->updateTaskList(taskItem("Twins", {ann(), twin, odd}));
  EXPECT_THAT(rows(), ElementsAre("Twins | Ann Baker, Ann Baker, Zoe Ti~lde"));
}

TEST_F(ParticipantsTaskPanelTest, TasksAreMadePerParticipantInTheShownOrderAndAssigned)
{
  panel->updateTaskList(taskItem("Beta", {carl(), ann()}));
  panel->updateTaskList(taskItem("Alpha", {jo()}));
  panel->updateTaskList(taskItem("Gamma", {}, true));
  panel->addTasksToProject();
  // Alpha sorts first; a row without participants makes no task; the participants come in the
  // container's order (by contact identifier here).
  EXPECT_THAT(projectTasks(), ElementsAre("Alpha -> c1 jo", "Beta -> c2 ann", "Beta -> c3 Carl Doe"));
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const folder = lease->getChildWithName(WorkflowProject::kTasks);
    for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<WorkflowTask> const task(it.next(nullptr));
      // Every task made from an item carries that item's description and due date, whoever it is
      // assigned to.
      EXPECT_STREQ(task->getDescription().getConst(), "Read it through.");
      EXPECT_EQ(task->getDueDate().getDate(), 20240610u);
    }
  }
  // The rows stay: a second call adds every task again.
  panel->addTasksToProject();
  // Each call makes three tasks: one for Alpha, two for Beta and none for Gamma.
  EXPECT_EQ(projectTasks().size(), 6u);
}

TEST_F(ParticipantsTaskPanelTest, SummaryListsSortTheParticipantsByWhoTheyAre)
{
  panel->updateTaskList(taskItem("Lease review", {jo(), ann(), carl()}));
  XStringList originators, internal, others;
  panel->setSummaryLists(originators, internal, others);
  // Jo is the originator, so the task stands here without a name. Ann, a member, and Carl, who is
  // none, each get their first name in front.
  EXPECT_THAT(textsOf(originators), ElementsAre("Lease review"));
  EXPECT_THAT(textsOf(internal), ElementsAre("Ann- Lease review"));
  EXPECT_THAT(textsOf(others), ElementsAre("Carl- Lease review"));

  // A participant the contact centre does not know ends the call with its error; what came before
  // stays.
  panel->updateTaskList(taskItem("Zeta", {summaryOf("c7", "Nobody", "Known", "")}));
  // Zeta sorts after "Lease review", so that row has already been entered when the unknown contact
  // throws.
  XStringList again, internalAgain, othersAgain;
  EXPECT_THROW(panel->setSummaryLists(again, internalAgain, othersAgain), std::exception);
  EXPECT_THAT(textsOf(again), ElementsAre("Lease review"));
}

TEST_F(ParticipantsTaskPanelTest, RemoveAsksByNameAndKeepsTheRowOnNo)
{
  panel->updateTaskList(taskItem("Review file", {ann()}));
  panel->updateTaskList(taskItem("Another", {ann()}));
  // The rows are sorted, so "Another" is on top and the one below it is "Review file".
  list()->setCurrentItem(list()->firstChild()->itemBelow());
  panel->setPushButtonStatus();
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::No, 1, {}};
  });
  panel->onRemoveTaskButtonClicked();
  EXPECT_THAT(takeBoxes(), ElementsAre("Delete Task : Are you sure you want to delete the task \"Review file\"?"));
  EXPECT_EQ(list()->childCount(), 2);
  EXPECT_TRUE(panel->mRemoveTaskButton->isEnabled());

  // This answer stays installed for both removals that follow.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Yes, 0, {}};
  });
  panel->onRemoveTaskButtonClicked();
  EXPECT_THAT(rows(), ElementsAre("Another | Ann Baker"));
  // The remaining row becomes current by itself, so the next removal has a row to act on.
  EXPECT_EQ(list()->currentItem(), list()->firstChild());
  panel->onRemoveTaskButtonClicked();
  EXPECT_EQ(list()->childCount(), 0);
  EXPECT_FALSE(panel->mEditTaskButton->isEnabled());
  EXPECT_FALSE(panel->mRemoveTaskButton->isEnabled());
}

TEST_F(ParticipantsTaskPanelTest, SetTaskListAddsCopiesBesideTheRowsThere)
{
  panel->updateTaskList(taskItem("Kept", {ann()}));
  xcptref<SmartObject> collection;
  {
    SmartTransaction making(session);
    collection = xcptref<SmartObject>(new SmartObject());
  }
  xcptref<SmartObject> const first = taskItem("From list", {});
  xcptref<SmartObject> const second = taskItem("Also from list", {jo()});
  {
    SmartTransaction linking(session);
    // Both items are linked under the same name, and both must arrive as rows.
    modify(collection)->addChild("Task", first);
    modify(collection)->addChild("Task", second);
  }
  panel->setTaskList(collection);
  // A null collection adds nothing and leaves the rows alone.
  panel->setTaskList(xcptref<SmartObject>());
  EXPECT_THAT(rows(), ElementsAre("Also from list | Jo Member", "From list | None", "Kept | Ann Baker"));
  // The rows hold copies, so the collection can be taken apart while they exist. This transaction
  // ends with the test body, before TearDown opens its own.
  SmartTransaction dismantling(session);
  modify(collection)->shatter();
}

TEST_F(ParticipantsTaskPanelTest, TheTaskDialogAddsAndEditsRowsAndCancellingChangesNothing)
{
  // Add: the dialog's save arrives as the new current row.
  onNextDialog([this](AddTaskParticipants& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Add task and assign participants");
    // Stands in for the contact selector by handing the dialog its result directly.
    dialog.existingResourceSelected(chosen({ann()}));
    dialog.mTaskNameLineEdit->setText("Review lease");
    saveScreenshot(dialog, "participants-task-add");
    dialog.mSaveButton->click();
  });
  panel->mAddTaskButton->click();
  EXPECT_THAT(rows(), ElementsAre("Review lease | Ann Baker"));
  EXPECT_TRUE(panel->mEditTaskButton->isEnabled());

  // Edit, cancelled: the row stays as it was.
  onNextDialog([](AddTaskParticipants& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Edit task and assign participants");
    dialog.mTaskNameLineEdit->setText("Changed");
    dialog.mCancelButton->click();
  });
  panel->mEditTaskButton->click();
  EXPECT_THAT(rows(), ElementsAre("Review lease | Ann Baker"));

  // A double-click edits the current row; the saved task replaces it.
  onNextDialog([this](AddTaskParticipants& dialog) {
    // The dialog opens with the name the row holds, which shows that "Changed" from the cancelled
    // edit was not kept.
    EXPECT_EQ(dialog.mTaskNameLineEdit->text(), "Review lease");
    // The selection adds to the participants already there: Ann stays and Carl joins her.
    dialog.existingResourceSelected(chosen({carl()}));
    dialog.mTaskNameLineEdit->setText("Sign lease");
    dialog.mSaveButton->click();
  });
  emit list()->doubleClicked(list()->firstChild());
  EXPECT_THAT(rows(), ElementsAre("Sign lease | Ann Baker, Carl Doe"));
  EXPECT_EQ(list()->currentItem(), list()->firstChild());
  EXPECT_THAT(takeBoxes(), IsEmpty());
}
