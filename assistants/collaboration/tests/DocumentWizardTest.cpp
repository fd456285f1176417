// The Document assistant walked offscreen over jo's office: its form, the page checks and hand-overs,
// Finish queuing one start-project request through the real outbox to the stand-in workflow centre,
// the answers (1025 closes, 1000 shows the error and lets the member finish again without adding
// anything twice), Cancel, the designer hand-over and a failing Finish.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "assistants/collaboration/wizards/DocumentWizard.h"
#include "controls/LegacyListBox.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "workflow/projects/StartProjectDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
class DocumentWizardTest : public AssistantWizardTest<DocumentWizard>
{
protected:
  // The pages filled in: a document, the name, a description, two tasks with three participants.
  void fillIn(std::string const& document)
  {
    page<InsertDocumentsPanel>()->addEmailAttachments(QString::fromStdString(document), 0);
    // A failed ASSERT leaves only this helper, not the calling test, which would then run on with
    // a half-filled wizard.
    ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
    // The outer blanks, the dash and the umlaut are deliberate test data: the Finish test checks
    // that the name is stored exactly as typed, in UTF-8.
    wizard->mSummary->setText(QString::fromUtf8(" Lease review – März "));
    page<QtRichTextEditorPanel>()->getTextField()->setHtml("<b>Renew</b> the lease");
    // nextTo() may cross several pages; the project details page lies between these two and keeps
    // its default values.
    ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
    // Two participants on "Read" and one on "Sign" become three tasks, which is where the expected
    // names Read, Read, Sign come from.
    page<ParticipantsTaskPanel>()->updateTaskList(taskItem("Read", {ann(), carl()}));
    page<ParticipantsTaskPanel>()->updateTaskList(taskItem("Sign", {jo()}));
    ASSERT_TRUE(nextTo(wizard->mSummaryPage));
  }
};
} // namespace

TEST_F(DocumentWizardTest, TheFormAndTheFrame)
{
  EXPECT_EQ(wizard->objectName(), "DocumentWizardBase");
  EXPECT_EQ(wizard->windowTitle(), "Document Assistant");
  // Closing destroys the wizard, so the tests watch for it with closed() and must not touch its
  // pages afterwards.
  EXPECT_TRUE(wizard->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_GE(wizard->width(), 648);
  EXPECT_GE(wizard->height(), 555);
  EXPECT_FALSE(wizard->helpButton()->isVisible());
  for (QPushButton* button : {wizard->backButton(), wizard->nextButton(), wizard->finishButton(),
                              wizard->cancelButton()})
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
  // Must hold before the loop below, which asks for the pages by index and for their titles.
  ASSERT_EQ(wizard->pageCount(), 7);
  QWidget* const pages[] = {wizard->mOpeningPage,        wizard->mAttachmentsPage, wizard->mDescriptionPage,
                            wizard->mProjectDetailsPage, wizard->mCollaboratorPage, wizard->mNotificationsPage,
                            wizard->mSummaryPage};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(wizard->page(i), pages[i]);
    EXPECT_EQ(wizard->title(pages[i]), QString("Step %1 of 7").arg(i + 1));
    // Finish is available on the last page only, which has index 6 of 0 to 6.
    EXPECT_EQ(wizard->finishEnabled(pages[i]), i == 6);
  }
  // Every shared page sits alone in its placeholder, whose title stays the form's.
  struct Placed
  {
    QGroupBox* box;
    char const* title;
    char const* page;
  };
  Placed const placed[] = {
      {wizard->mInsertDocumentsPlaceholder, "", "InsertDocumentsPanel"},
      {wizard->mProjectDescriptionPlaceholder, "", "QtRichTextEditorPanel"},
      {wizard->mProjectInfoPlaceholder, "", "ProjectInfoPanel"},
      {wizard->mParticipantsTaskPlaceholder, "Participants Task", "ParticipantsTaskPanel"},
      {wizard->mNotificationsRemindersPlaceholder, "", "NotificationsRemindersPanel"},
      {wizard->mSummaryPlaceholder, "", "GeneralSummaryPanel"},
  };
  for (Placed const& each : placed) {
    EXPECT_EQ(each.box->title(), each.title);
    QList<QWidget*> const children = each.box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Only direct child widgets are counted. A layout is not a widget, so a placeholder with its
    // page gives exactly one.
    ASSERT_EQ(children.size(), 1) << each.title;
    EXPECT_STREQ(children[0]->metaObject()->className(), each.page);
    EXPECT_EQ(each.box->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
  }
  EXPECT_EQ(wizard->textLabel10_2_2_2->text(), "<h2><b>Document Assistant Overview</b></h2>");
  EXPECT_EQ(wizard->textLabel1_3_2_2_2_2->text(),
            "<b>Step 5</b> - Select the participants responsible for the work and give them instructions.");
  EXPECT_EQ(wizard->textLabel10_2_3->text(), "<h2><b>Select Documents...</b></h2>");
  EXPECT_EQ(wizard->textLabel10_2_3_2_3_2->text(), "<h2><b>Document Assistant Summary...</b></h2>");
  EXPECT_EQ(wizard->textLabel3->size(), QSize(50, 50));
  EXPECT_EQ(wizard->textLabel1_3->size(), QSize(470, 50));
  EXPECT_EQ(wizard->textLabel11_3->size(), QSize(25, 30));
  EXPECT_EQ(wizard->textLabel12_3->size(), QSize(370, 30));

  // Every page looked at.
  int number = 1;
  for (QWidget* shown : pages) {
    // showPage() goes straight to a page without the checks behind Next, so even the pages that
    // need input can be pictured from an empty wizard.
    wizard->showPage(shown);
    saveScreenshot(*wizard, "document-assistant-page" + std::to_string(number++));
  }
}

TEST_F(DocumentWizardTest, NextChecksTheTrimmedNameAndTheTasksAndCarriesTheValuesOn)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  // A widget has focus only in the active window, and an offscreen window may never become active,
  // so either outcome is accepted.
  EXPECT_TRUE(wizard->mSummary->hasFocus() || !wizard->isActiveWindow());
  // Three blanks count as no name because the check trims first; the second value has text but
  // contains the forbidden tilde.
  for (char const* refused : {"   ", "Lease~2024"}) {
    wizard->mSummary->setText(refused);
    wizard->nextButton()->click();
    EXPECT_EQ(wizard->currentPage(), wizard->mDescriptionPage) << refused;
  }
  EXPECT_THAT(takeBoxes(),
              ElementsAre("Additional Information Required: You have not entered a project name.\nPlease enter a "
                          "project name before continuing.",
                          "Additional Information Required: Project names cannot contain tilde (\"~\") characters."));
  // The blanks around the name are accepted here and must be gone from the summary's tab title
  // below.
  wizard->mSummary->setText("  Lease review ");
  ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));

  // No task: the warning, and the page stays.
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  EXPECT_THAT(takeBoxes(), ElementsAre("Warning:: You do not have any tasks to include in this project.\nPlease click "
                                       "the Add Task button and add at least one\ntask for this project before "
                                       "continuing."));
  page<ParticipantsTaskPanel>()->updateTaskList(taskItem("Lease review", {jo(), ann(), carl()}));
  ASSERT_TRUE(nextTo(wizard->mSummaryPage));
  EXPECT_THAT(takeBoxes(), IsEmpty());
  // The summary took the trimmed name and the three lists.
  GeneralSummaryPanel* const summary = page<GeneralSummaryPanel>();
  EXPECT_EQ(summary->mSummaryTab->tabText(summary->mSummaryTab->currentIndex()), "Lease review");
  // One task with three participants gives three entries. Only the sum is checked, not which list
  // each participant lands in.
  EXPECT_EQ(summary->listBox2->count() + summary->listBox3->count() + summary->listBox4->count(), 3);
  saveScreenshot(*wizard, "document-assistant-summary-filled");

  wizard->backButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mNotificationsPage);
}

TEST_F(DocumentWizardTest, FinishQueuesOneProjectWithATaskPerParticipantAndCloses)
{
  std::string const document = TestFolder::make("docs") + "/lease.txt";
  TestFolder::writeFile(document, "terms");
  fillIn(document);
  // Must come before Finish: with a working connection the request could leave the queue before it
  // is examined.
  holdOutbox();
  wizard->finishButton()->click();
  // Finish is switched off while the answer is pending, so a second click cannot queue the project
  // again.
  EXPECT_FALSE(wizard->finishEnabled(wizard->mSummaryPage));
  EXPECT_TRUE(wizard->isVisible()) << "the wizard waits for the answer";

  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_EQ(queued.size(), 1u);
  {
    // The queued objects are read inside a transaction, which ends with this block before the
    // outbox is let go.
    SmartTransaction reading(session);
    xcptref<StartProjectMessage> const start = queued[0];
    EXPECT_STREQ(start->getSender().getConst(), "jo");
    EXPECT_STREQ(start->getRecipient().getConst(), "jo");
    EXPECT_TRUE(start->getBoolean(StartProjectMessage::kStartInUsersDept, false));
    ASSERT_TRUE(start->getRelatedItems());
    // The document is filed under its bare file name, without the folder it came from. The failing
    // Finish test depends on this.
    EXPECT_TRUE(start->getRelatedItems()->getChildWithName("lease.txt"));
    xcptref<WorkflowProject> const project(start->getProject());
    EXPECT_STREQ(project->getProjectName().getConst(), " Lease review – März ") << "stored as typed, in UTF-8";
    EXPECT_THAT(project->getDescription().getConst(), HasSubstr("Renew"));
    std::vector<std::string> const names = taskNamesOf(xcptref<SmartObject>(project));
    // The project holds one task per participant, not one task with several people.
    EXPECT_THAT(names, ElementsAre("Read", "Read", "Sign"));
    xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
    SmartIterator it = tasks->getIterToFirstAbstractChild();
    for (int i = 0; i < 3; ++i) {
      xcptref<WorkflowTask> const task(it.next(nullptr));
      EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kNormal);
      xcptref<SmartObject> const actions = task->getChildWithName(WorkflowTask::kActions);
      ASSERT_TRUE(actions) << "the reminders of the default choice";
      // Four per task on the first Finish. The repeat test expects the same number after finishing
      // twice.
      EXPECT_EQ(actions->getNumChildren(), 4u);
    }
  }
  saveScreenshot(*wizard, "document-assistant-waiting");

  // Lets the held request go out; the wizard closes only once the answer has come back.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(closed());
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_THAT(starts()[0].imported, HasSubstr("Lease review"));
}

TEST_F(DocumentWizardTest, AnErrorIsShownAndFinishingAgainAddsNothingTwice)
{
  // Both functions refuse, so the error appears whichever of the two the request uses.
  for (char const* function : {"addProject", "addProjects"})
    centre.refuse(function, "Project limit reached");
  std::string const document = TestFolder::make("docs") + "/lease.txt";
  TestFolder::writeFile(document, "terms");
  fillIn(document);
  // Throws away boxes recorded while filling in, because the wait below ends as soon as the list
  // is not empty.
  takeBoxes();
  wizard->finishButton()->click();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: Project limit reached"));
  ASSERT_FALSE(wizard.isNull());
  // After a refusal the wizard stays open and Finish is available again, unlike during the wait
  // for the answer.
  EXPECT_TRUE(wizard->finishEnabled(wizard->mSummaryPage));
  // The second Finish works on this same project object, so it would show tasks or reminders that
  // were added twice.
  xcptref<WorkflowProject> const project = wizard->getProject();
  std::vector<std::string> const first = taskNamesOf(xcptref<SmartObject>(project));

  // Back to the priority, then Finish again: the same tasks, now all High.
  wizard->showPage(wizard->mProjectDetailsPage);
  // The enumerator is used as the list index, so the order of the entries in the priority box has
  // to match the enum.
  page<ProjectInfoPanel>()->mPriority->setCurrentIndex(WorkflowTask::kHigh);
  wizard->showPage(wizard->mSummaryPage);
  // The second request is held back, so no further answer arrives while the project is compared.
  holdOutbox();
  wizard->finishButton()->click();
  SmartTransaction reading(session);
  // Read, Read, Sign once more; building the tasks anew without removing the old ones would give
  // six names.
  EXPECT_EQ(taskNamesOf(xcptref<SmartObject>(project)), first);
  xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
  xcptref<WorkflowTask> const task(tasks->getFirstAbstractChild(nullptr));
  EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kHigh);
  // Still four reminders and not eight, so the second Finish did not add a further set.
  EXPECT_EQ(task->getChildWithName(WorkflowTask::kActions)->getNumChildren(), 4u);
}

TEST_F(DocumentWizardTest, CancelDismantlesTheProjectAndWithdrawsThePendingRequest)
{
  std::string const document = TestFolder::make("docs") + "/lease.txt";
  TestFolder::writeFile(document, "terms");
  fillIn(document);
  holdOutbox();
  wizard->finishButton()->click();
  // The request and the project are fetched before Cancel, since the wizard that hands out the
  // project is deleted by it.
  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_EQ(queued.size(), 1u);
  xcptref<WorkflowProject> const project = wizard->getProject();
  wizard->cancelButton()->click();
  ASSERT_TRUE(closed());
  SmartTransaction reading(session);
  // The request object still exists through this reference, but it no longer names the window as
  // receiver of the answer.
  EXPECT_FALSE(queued[0]->hasTarget()) << "no answer reaches the deleted window";
  EXPECT_FALSE(project->getChildWithName(WorkflowProject::kTasks));
}

TEST_F(DocumentWizardTest, TheDesignerTakesACopyAndNothingIsQueued)
{
  std::string const document = TestFolder::make("docs") + "/lease.txt";
  TestFolder::writeFile(document, "terms");
  fillIn(document);
  // With the outbox held, an empty queue below means that nothing was queued, and not that a
  // request has already been sent.
  holdOutbox();
  page<NotificationsRemindersPanel>()->mDesignerCheckBox->setChecked(true);
  wizard->finishButton()->click();
  ASSERT_TRUE(closed());
  EXPECT_THAT(queuedStarts(), IsEmpty());
  // The wizard is gone by now and gives no pointer to the designer, so the dialog is looked up by
  // its object name.
  auto* const designer =
    qobject_cast<StartProjectDlg*>(QtObjectFinder::FindTopLevelWidget(StartProjectDlg::kStartProjectDlg));
  ASSERT_TRUE(designer);
  saveScreenshot(*designer, "document-assistant-designer");
  // The wizard's clean-up left the dialog's project whole: it starts with the tasks.
  Outbox::Get().setInternetConnection(true);
  designer->mStartProjectOK->click();
  // The request now comes from the designer's own OK, so its arrival shows that the copied project
  // survived the wizard's deletion.
  ASSERT_TRUE(runEventsUntil([&] { return !starts().empty(); }));
  EXPECT_THAT(starts()[0].imported, HasSubstr("Sign"));
}

TEST_F(DocumentWizardTest, AFailingFinishLeavesFinishEnabled)
{
  std::string const first = TestFolder::make("one") + "/same.txt";
  // The same file name in another folder: both files can exist on disk, but they collide as
  // related items, which go by file name.
  std::string const second = TestFolder::make("two") + "/same.txt";
  TestFolder::writeFile(first, "1");
  TestFolder::writeFile(second, "2");
  page<InsertDocumentsPanel>()->addEmailAttachments(QString::fromStdString(second), 1);
  fillIn(first);
  holdOutbox();
  try {
    // accept() is called directly so that the exception reaches the catch below; Qt does not
    // support exceptions thrown through a button's signal.
    wizard->accept();
    // Reached only if nothing was thrown, which would otherwise go unnoticed.
    ADD_FAILURE() << "two documents of one name were taken";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), StartProjectMessage::kSameFileNameError);
  }
  // Finish was not left switched off by the exception, so the member can correct the documents and
  // try again.
  EXPECT_TRUE(wizard->finishEnabled(wizard->mSummaryPage));
  EXPECT_THAT(queuedStarts(), IsEmpty());
}
