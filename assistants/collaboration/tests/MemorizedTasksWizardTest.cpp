// The Memorized Tasks assistant walked offscreen over jo's office on a private Marlobase2: the
// checklist loaded unticked, saved on every pass forwards over its page (also when the page then
// refuses), the ticked tasks handed to the participants page once per tick, the ticks cleared by
// going back, and the participant check.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistants/collaboration/pages/AddMemorizedTask.h"
#include "assistants/collaboration/pages/AddTaskParticipants.h"
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/MemorizedTaskPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskListView.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/tests/MemorizedTaskTestSupport.h"
#include "assistants/collaboration/wizards/MemorizedTasksWizard.h"
#include "objectwidgets/SmartListView.h"

#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Drives one assistant at a time, held in wizard. A test calls open() before the page helpers,
// because they dereference that pointer unchecked. The helpers act through the buttons and the
// panels' handlers, while storedNames() reads the saved checklist, so a test can compare what the
// page shows with what was stored.
class MemorizedTasksAssistant : public AssistantWalkTest
{
protected:
  void SetUp() override
  {
    AssistantWalkTest::SetUp();
    initEmbeddedImages();
  }
  void TearDown() override
  {
    // The pointer is null if the assistant has already deleted itself or was never opened;
    // deleting null does nothing.
    delete wizard.data();
    // Carries out pending deleteLater() calls now. No event loop is running here to do it, and the
    // objects would otherwise outlive the images and the base fixture's set-up.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cleanupEmbeddedImages();
    AssistantWalkTest::TearDown();
  }

  // Replaces an assistant left from an earlier call, so a test can call this again to play a
  // second run over the same stored data.
  MemorizedTasksWizard& open()
  {
    delete wizard.data();
    wizard = new MemorizedTasksWizard(nullptr);
    wizard->show();
    return *wizard;
  }
  // Next from the opening page to the memorized task page, with a project name.
  void toTaskPage()
  {
    // Four clicks in all: opening, description, project details, documents, memorized tasks. The
    // name goes in after the first, once the description page is in front. A failed ASSERT at the
    // end returns from this helper, not from the test that called it.
    wizard->nextButton()->click();
    wizard->mSummary->setText("  Quarter close  ");
    wizard->nextButton()->click();
    wizard->nextButton()->click();
    wizard->nextButton()->click();
    ASSERT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  }

  SmartListView& taskList() const { return *wizard->memorizedTaskPanel()->taskListView(); }
  // A snapshot of the list's items in display order. Adding or removing a task can leave its
  // pointers stale, so tests call this again after a change instead of keeping the result.
  std::vector<LegacyListViewItem*> rows() const
  {
    std::vector<LegacyListViewItem*> all;
    for (LegacyListViewItem* row = taskList().firstChild(); row; row = row->nextSibling())
      all.push_back(row);
    return all;
  }
  // Makes the row current and calls the panel's double-click handler directly, without a mouse
  // event. The index counts from zero in the present order and must be below rows().size().
  void tick(int index)
  {
    LegacyListViewItem* const row = rows()[size_t(index)];
    taskList().setCurrentItem(row);
    wizard->memorizedTaskPanel()->onTaskDoubleClicked(row);
  }
  int participantRows() const { return wizard->participantsTaskPanel()->taskListView()->childCount(); }
  std::vector<std::string> storedNames()
  {
    // Loads the checklist by its path and not from the page, so it shows what was really saved. A
    // null result becomes an empty list, which a checklist without tasks would also give.
    xcptref<SmartObject> const stored = MemorizedTasksWizard::CloneSmartRefOption(
      session, "jo", MemorizedTasksWizard::ChecklistPathFor("jo"));
    if (!stored)
      return {};
    std::vector<std::string> names = ::taskNamesOf(stored);
    // Sorted so that expectations do not depend on the stored child order; tests must therefore
    // list their names alphabetically.
    std::sort(names.begin(), names.end());
    // Comes last because the names have been copied into strings by then and no longer need the
    // loaded objects.
    modify(stored)->shatter();
    return names;
  }
  // The next memorized task dialog saves a task of that name.
  void addTask(char const* name)
  {
    // The answerer has to be in place before the handler below opens the dialog. The cast is
    // unchecked and holds as long as the next dialog shown is an AddMemorizedTask.
    ModalQuestion::SetDialogAnswerer([name](QDialog& shown) {
      auto& dialog = static_cast<AddMemorizedTask&>(shown);
      dialog.mTaskNameLineEdit->setText(QString::fromUtf8(name));
      dialog.mSaveButton->click();
    });
    wizard->memorizedTaskPanel()->onAddTaskButtonClicked();
    // Removed at once, so that a later dialog of another type does not reach the cast above.
    ModalQuestion::SetDialogAnswerer(nullptr);
  }

  // A QPointer becomes null when the assistant is deleted, including when it deletes itself on
  // closing. That keeps TearDown and open() from deleting it twice.
  QPointer<MemorizedTasksWizard> wizard;
};

} // namespace

TEST_F(MemorizedTasksAssistant, AFirstPassCreatesTheChecklistAndHandsTheTickedTaskOn)
{
  open();
  EXPECT_EQ(wizard->windowTitle(), "Memorized Tasks Assistant");
  EXPECT_FALSE(wizard->helpButton()->isVisible());
  toTaskPage();
  EXPECT_TRUE(rows().empty()) << "nothing stored yet";
  addTask("Reconcile accounts");
  ASSERT_EQ(rows().size(), 1u);
  tick(0);
  saveScreenshot(*wizard, "memorized-tasks");
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mParticipantsPage);
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Reconcile accounts"});
  EXPECT_EQ(participantRows(), 1);
  saveScreenshot(*wizard, "participants");

  // The task from the checklist has no participants: the page refuses until it has.
  asked.clear();
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mParticipantsPage);
  // An ASSERT, because asked[0] is read next and must exist.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Warning:");
  // rfind with position 0 can match at the very start alone, so this checks how the message begins
  // and leaves the rest of the text open.
  EXPECT_EQ(asked[0].text.rfind("You do not have any participants assigned for one or more tasks.\n", 0), 0u)
    << asked[0].text;
}

TEST_F(MemorizedTasksAssistant, NothingTickedIsRefusedButTheChecklistIsSaved)
{
  open();
  toTaskPage();
  addTask("Archive mail");
  addTask("Backup");
  asked.clear();
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Warning:");
  EXPECT_EQ(asked[0].text, "You do not have any tasks checked to include in this project.\n"
                           "Please check at least one task by double-clicking on the task\n"
                           "and then click the next button to continue with the wizard.");
  // The page refused to move on, yet both tasks are stored: saving does not depend on the check
  // for ticks.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Archive mail", "Backup"}));

  // A task removed and the assistant cancelled before the next pass: the stored list keeps it.
  taskList().setCurrentItem(rows()[0]);
  wizard->memorizedTaskPanel()->onRemoveTaskButtonClicked();
  EXPECT_EQ(rows().size(), 1u);
  // A second guarded pointer to the same assistant, which still reports its deletion whatever
  // wizard is set to later.
  QPointer<MemorizedTasksWizard> const closing = wizard;
  wizard->reject();
  // Closing leaves the deletion to a posted event, so it has to be delivered before the pointer
  // can be expected to be null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull()) << "closing deletes the assistant";
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Archive mail", "Backup"}));

  // The next run shows the saved tasks, none ticked; removing one and passing the page drops it.
  open();
  toTaskPage();
  ASSERT_EQ(rows().size(), 2u);
  for (LegacyListViewItem* row : rows())
    EXPECT_FALSE(MemorizedTaskPanel::IsTicked(row));
  // Row 0 is "Archive mail", as the final check shows. After its removal "Backup" moves up to
  // index 0, which is the row ticked next.
  taskList().setCurrentItem(rows()[0]);
  wizard->memorizedTaskPanel()->onRemoveTaskButtonClicked();
  tick(0);
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mParticipantsPage);
  // The saved list replaces the stored one and is not merged into it; a merge would have kept
  // "Archive mail".
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Backup"});
}

TEST_F(MemorizedTasksAssistant, GoingBackClearsTheTicksAndOnlyNewTicksAreAdded)
{
  open();
  toTaskPage();
  addTask("One");
  addTask("Two");
  tick(0);
  wizard->nextButton()->click();
  ASSERT_EQ(participantRows(), 1);

  wizard->backButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  for (LegacyListViewItem* row : rows())
    EXPECT_FALSE(MemorizedTaskPanel::IsTicked(row));
  // With rows on the participants page, nothing ticked moves on and adds nothing.
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mParticipantsPage);
  EXPECT_EQ(participantRows(), 1);
  wizard->backButton()->click();
  tick(1);
  wizard->nextButton()->click();
  // Two rows, not three: "One" was handed over on the first pass and its tick was cleared by going
  // back, so this pass adds "Two" alone.
  EXPECT_EQ(participantRows(), 2);
}

TEST_F(MemorizedTasksAssistant, ClosingOnTheOpeningPageDeletesItQuietly)
{
  open();
  QPointer<MemorizedTasksWizard> const closing = wizard;
  // showPage() brings up the pages without a click on Next. The last check of the test shows that
  // neither this tour nor the closing stored a task.
  for (int index = 0; index < wizard->pageCount(); ++index) {
    wizard->showPage(wizard->page(index));
    saveScreenshot(*wizard, wizard->page(index)->objectName().toStdString());
  }
  wizard->showPage(wizard->mOpeningPage);
  wizard->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
  EXPECT_TRUE(storedNames().empty());
}

TEST_F(MemorizedTasksAssistant, FinishQueuesTheTickedTaskWhileTheChecklistKeepsItWithoutLinks)
{
  open();
  // Walks by hand instead of through toTaskPage(), since the documents must be added on the way,
  // before Next leaves their page.
  wizard->nextButton()->click();
  wizard->mSummary->setText(" Quarter close ");
  wizard->nextButton()->click();
  wizard->nextButton()->click();
  ASSERT_EQ(wizard->currentPage(), wizard->mDocumentPage);
  std::string const folder = TestFolder::make("docs");
  auto* const documents = wizard->findChild<InsertDocumentsPanel*>();
  for (char const* name : {"brief.txt", "plan.txt"}) {
    TestFolder::writeFile(folder + "/" + name, "figures");
    documents->addEmailAttachments(QString::fromStdString(folder + "/" + name), 0);
  }
  documents->mIncludeDocumentCheckBox->setChecked(true);
  wizard->nextButton()->click();
  addTask("Reconcile accounts");
  tick(0);
  wizard->nextButton()->click();
  ASSERT_EQ(wizard->currentPage(), wizard->mParticipantsPage);

  // The participants page's task carries the links; the stored checklist does not.
  LegacyListViewItem* const row = wizard->participantsTaskPanel()->taskListView()->firstChild();
  ASSERT_NE(row, nullptr);
  std::string const described = taskOf(SmartListView::ObjectOf(row))->getDescription().getConst();
  // The file names are searched from this heading onwards, so a name that stood earlier in the
  // description would not count as a link.
  size_t const links = described.find("<BR/>Document(s) provided to complete this task:<BR/>");
  ASSERT_NE(links, std::string::npos) << described;
  EXPECT_NE(described.find("brief.txt", links), std::string::npos);
  EXPECT_NE(described.find("plan.txt", links), std::string::npos);
  {
    xcptref<SmartObject> const stored = MemorizedTasksWizard::CloneSmartRefOption(
      session, "jo", MemorizedTasksWizard::ChecklistPathFor("jo"));
    ASSERT_TRUE(stored);
    std::vector<NamedRecord> const records = childrenOf(stored);
    ASSERT_EQ(records.size(), 1u);
    std::string const kept = taskOf(records[0].record)->getDescription().getConst();
    // The task handed to the participants page has the heading and the stored one does not, so
    // adding the links must not change the checklist's description.
    EXPECT_EQ(kept.find("Document(s)"), std::string::npos) << "no links stored";
    modify(stored)->shatter();
  }

  // Jo is given the task in the task participants dialog; then the project goes out.
  ModalQuestion::SetDialogAnswerer([this](QDialog& shown) {
    auto& dialog = static_cast<AddTaskParticipants&>(shown);
    xcptref<SmartObject> const chosen(new SmartObject());
    modify(chosen)->addChild("c1", jo());
    // Hands the dialog a collection with one child, standing in for a choice made by hand. The
    // participant must be set before Save is clicked, or the page would refuse again.
    dialog.existingResourceSelected(chosen);
    saveScreenshot(dialog, "participant-given");
    dialog.mSaveButton->click();
  });
  // The edit handler takes no row, so the task to edit is made current first.
  wizard->participantsTaskPanel()->taskListView()->setCurrentItem(row);
  wizard->participantsTaskPanel()->onEditTaskButtonClicked();
  ModalQuestion::SetDialogAnswerer(nullptr);
  // Emptied so that, if the walk stops before the summary page, the failure message below quotes
  // the question that stopped it.
  asked.clear();
  wizard->nextButton()->click();
  wizard->nextButton()->click();
  ASSERT_EQ(wizard->currentPage(), wizard->mSummaryPage) << (asked.empty() ? "" : asked[0].text);
  // Called before Finish, because the test reads the start message back from the queue afterwards.
  holdOutbox();
  wizard->finishButton()->click();

  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_EQ(queued.size(), 1u);
  SmartTransaction reading(session);
  xcptref<WorkflowProject> const project(queued[0]->getProject());
  EXPECT_STREQ(project->getProjectName().getConst(), " Quarter close ") << "stored as typed";
  // Qualified because the base fixture has its own taskNamesOf, which hides the free function of
  // that name inside the fixture; storedNames() writes :: to reach the free one.
  EXPECT_EQ(AssistantWalkTest::taskNamesOf(xcptref<SmartObject>(project)),
            std::vector<std::string>{"Reconcile accounts"});
  xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
  xcptref<WorkflowTask> const task(tasks->getFirstAbstractChild(nullptr));
  xcptref<SmartObject> const actions = task->getChildWithName(WorkflowTask::kActions);
  // The collection may be absent, so it is checked before its children are counted.
  ASSERT_TRUE(actions) << "the reminders of the default choice";
  EXPECT_EQ(actions->getNumChildren(), 4u);
  // The links seen on the participants page must also survive the edit in the dialog and reach the
  // queued project.
  EXPECT_NE(std::string(task->getDescription().getConst()).find("plan.txt"), std::string::npos);
}
