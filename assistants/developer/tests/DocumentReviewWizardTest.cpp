// The document review assistant over jo's office and the stand-in workflow centre: its pages, the
// item it reviews (a message's subject and text, the text made safe), the reviewers and their
// tasks, Finish sending one project through the real outbox, and the answers.
#include "assistants/developer/DocumentReviewWizard.h"
#include "assistants/developer/tests/DeveloperTestSupport.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "session/Message.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflow/requests/StartProjectMessage.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
// Runs with the clock held at a known moment, so that the due date a wizard starts with can be
// compared with a fixed day.
class DocumentReviewWizardTest : public DeveloperTest
{
protected:
  void SetUp() override
  {
    DeveloperTest::SetUp();
    // 3 June 2024, 10:20 local time. It is set before any wizard is made, because the due date is
    // filled from it.
    PTime::SetClockOverride(QDateTime(QDate(2024, 6, 3), QTime(10, 20)).toSecsSinceEpoch());
  }

  void TearDown() override
  {
    // The base deletes the remaining windows first, while the clock is still fixed. Clearing the
    // override afterwards keeps the fixed time out of later tests.
    DeveloperTest::TearDown();
    PTime::ClearClockOverride();
  }

  // A new wizard for the item, shown.
  DocumentReviewWizard* open(xcptref<SmartObject> item)
  {
    // keep() makes the wizard delete itself on closing, so the returned pointer is good only until
    // then. Tests that close the wizard watch it through a QPointer.
    auto* const made = keep(new DocumentReviewWizard(item));
    made->show();
    return made;
  }

  xcptref<SmartObject> message(char const* subject, char const* html)
  {
    SmartTransaction making(session);
    xcptref<Message> const made(new Message());
    modify(made)->setSubject(subject);
    modify(made)->setBody(0, html, "text/html", nullptr, "");
    return xcptref<SmartObject>(made);
  }

  // A selection of the contact selector: summaries of first name and member name.
  xcptref<SmartObject> selection(std::vector<std::pair<char const*, char const*>> const& people)
  {
    // An empty member name stands for a contact who is not a member. The last name is the same for
    // everyone, so Dee appears as "Smith, Dee" in messages.
    SmartTransaction making(session);
    xcptref<SmartObject> const chosen(new SmartObject());
    int number = 0;
    for (auto const& [first, member] : people) {
      xcptref<ContactSummary> const contact(new ContactSummary());
      modify(contact)->setValue(ContactSummary::kFirstName, first);
      modify(contact)->setValue(ContactSummary::kLastName, "Smith");
      modify(contact)->setValue(ContactSummary::kVeskmemberName, member);
      // The key comes from the position, c1, c2 and so on, not from the person. Someone listed
      // twice is therefore two children, and the repetition reaches the wizard.
      modify(chosen)->addChild(("c" + std::to_string(++number)).c_str(), contact);
    }
    return chosen;
  }

  // Names come in the order of the project's task list, so a comparison checks the order of the
  // tasks as well.
  static std::vector<std::string> taskNames(xcptref<WorkflowProject> const& project)
  {
    std::vector<std::string> names;
    for (xcptref<WorkflowTask> const& task : tasksOf(project))
      names.emplace_back(task->getTaskName().getConst());
    return names;
  }
};
} // namespace

TEST_F(DocumentReviewWizardTest, ThePagesTheirFocusAndFinishOnlyWithAReviewer)
{
  DocumentReviewWizard* const wizard = open(message("Contract draft", "<p>Please read the draft.</p>"));
  EXPECT_EQ(wizard->windowTitle(), "Document Review ...");
  EXPECT_EQ(wizard->title(wizard->mDescriptionPage), "Step 1 of 3: describe the work to be done ...");
  EXPECT_EQ(wizard->focusWidget(), wizard->mSummary);
  EXPECT_EQ(wizard->mSummary->text(), "Contract draft");
  EXPECT_THAT(wizard->projectDescriptionEditor()->text().toStdString(), HasSubstr("Please read the draft."));
  screenshot(*wizard, "document-review-page1");
  wizard->nextButton()->click();
  // A date edit may hand the focus to a widget inside it. If it has such an inner focus widget,
  // that one is expected, otherwise the edit itself.
  EXPECT_EQ(wizard->focusWidget(), wizard->mDueDate->focusWidget() ? wizard->mDueDate->focusWidget() : wizard->mDueDate);
  // The day of the fixed clock.
  EXPECT_EQ(wizard->mDueDate->date(), QDate(2024, 6, 3));
  EXPECT_EQ(wizard->mPriority->count(), 5);
  EXPECT_EQ(wizard->mPriority->currentText(), "Normal");
  screenshot(*wizard, "document-review-page2");
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->focusWidget(), wizard->mChangeResource);
  // Finish depends on there being a reviewer: it is off with none, still off after an empty
  // selection and on after the first one added.
  EXPECT_FALSE(wizard->finishEnabled(wizard->mCollaboratorPage));
  wizard->newResourceSelected(selection({}));
  EXPECT_FALSE(wizard->finishEnabled(wizard->mCollaboratorPage));
  wizard->newResourceSelected(selection({{"Ann", "ann"}}));
  EXPECT_TRUE(wizard->finishEnabled(wizard->mCollaboratorPage));
  // Adding a reviewer moves the focus from the button to the task's summary, ready for typing.
  EXPECT_EQ(wizard->focusWidget(), wizard->mTaskSummary);
  screenshot(*wizard, "document-review-page3");
  wizard->backButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mProjectDetailsPage);
}

TEST_F(DocumentReviewWizardTest, OnlyAMessageFillsThePagesAndItsTextIsMadeSafe)
{
  // Declared outside the block so that the objects outlive the transaction, which ends before a
  // wizard opens on them.
  xcptref<SmartObject> derived;
  xcptref<SmartObject> contact;
  {
    SmartTransaction making(session);
    xcptref<StartProjectMessage> const request(new StartProjectMessage());
    // The request has a subject of its own, so the empty summary below means that it was passed
    // over, not that there was nothing to take.
    modify(request)->setSubject("A request");
    derived = xcptref<SmartObject>(request);
    contact = xcptref<SmartObject>(new ContactSummary());
  }
  for (xcptref<SmartObject> const& other : {derived, contact}) {
    DocumentReviewWizard* const wizard = open(other);
    EXPECT_EQ(wizard->mSummary->text(), "");
    EXPECT_TRUE(wizard->projectDescriptionEditor()->getTextField()->toPlainText().isEmpty());
  }

  // One body holds a script element, an event attribute, a remote image, a script link, an
  // ordinary link and a form, so each kind of removal is checked at once.
  DocumentReviewWizard* const wizard =
    open(message("Hello", "<script>alert('x')</script><p onclick=\"steal()\">Hi <b>there</b></p>"
                          "<img src=\"http://tracker.example/p.png\"><a href=\"javascript:steal()\">click</a>"
                          "<a href=\"https://example.com/\">site</a><form action=\"http://x\"><input name=\"q\"></form>"));
  std::string const text = wizard->projectDescriptionEditor()->text().toStdString();
  // "steal" occurs both in the onclick attribute and in the script link, so its absence covers the
  // two. "alert" shows that the content of a script goes along with its tag.
  for (char const* gone : {"<script", "alert", "onclick", "steal", "<img", "tracker", "<form", "<input"})
    EXPECT_THAT(text, Not(HasSubstr(gone)));
  // Readable words survive the removal. "click" stays although its link target is gone, and the
  // https link keeps its address.
  for (char const* kept : {"Hi", "there", "click", "https://example.com/"})
    EXPECT_THAT(text, HasSubstr(kept));
  // An empty mail leaves an empty description.
  DocumentReviewWizard* const empty = open(message("Empty", ""));
  EXPECT_EQ(empty->mSummary->text(), "Empty");
}

TEST_F(DocumentReviewWizardTest, AMessageReadsNoFileThatItsBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const body = untouched.backgroundsPage(TestFolder::make("named"));
  DocumentReviewWizard* const wizard = open(message("Backgrounds", body.c_str()));
  // The window is drawn before the check, which gives the editor its occasion to load the
  // backgrounds. Asking earlier could miss a file opened only on painting.
  saveScreenshot(*wizard, "backgrounds");
  // The cell's text proves that the page was really loaded; an empty editor would open no files
  // either.
  EXPECT_TRUE(wizard->projectDescriptionEditor()->getTextField()->toPlainText().contains(QStringLiteral("cell")));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(DocumentReviewWizardTest, EachReviewerGetsACopyOfTheTaskShownAndMembersOnly)
{
  DocumentReviewWizard* const wizard = open(message("Contract draft", "<p>Read.</p>"));
  wizard->showPage(wizard->mCollaboratorPage);
  // The first reviewer gets a task with an empty summary. What is typed next belongs to that task
  // and is the pattern copied for reviewers added later.
  wizard->newResourceSelected(selection({{"Ann", "ann"}}));
  EXPECT_EQ(wizard->mTaskSummary->text(), "");
  wizard->mTaskSummary->setText("Review the draft");
  write(wizard->taskDescriptionEditor(), "<p>Mark every change.</p>");
  // Two at once, one of them twice, and one who is no member.
  wizard->newResourceSelected(selection({{"Bob", "bob"}, {"Dee", ""}, {"Bob", "bob"}}));
  // Dee is reported once and left out, without stopping Bob, who follows her in the same
  // selection.
  EXPECT_THAT(takeAsked(), ElementsAre("Reviewer Not Added: Smith, Dee is not a Vesk member: only members can be "
                                       "given a review task."));
  EXPECT_EQ(wizard->mTaskSummary->text(), "Review the draft");
  // Ann's one task plus two for Bob makes three. Repeated people are not merged: each mention gets
  // its own task.
  EXPECT_EQ(wizard->project()->getNumTasks(), 3u);
  EXPECT_THAT(taskNames(wizard->project()), ElementsAre("Review the draft", "Review the draft", "Review the draft"));
  XStringList ids;
  wizard->project()->getChildWithName(WorkflowProject::kTasks)->getChildNames(ids);
  EXPECT_EQ(ids.getLength(), 3u);
  // Task names are nine-digit numbers counted from zero, so the third is 000000002. Dee, who was
  // refused, leaves no gap.
  EXPECT_STREQ(ids.getAtIndex(0), "000000000");
  EXPECT_STREQ(ids.getAtIndex(2), "000000002");

  // Another reviewer's row shows that reviewer's task; the texts typed stay with the task.
  SmartListView* const list = wizard->resourceList();
  // The row is taken while the task added last is still the one shown, so the next text typed
  // changes the third task and not Ann's.
  LegacyListViewItem* const annRow = list->lastItem();
  wizard->mTaskSummary->setText("Check the figures");
  list->setSelected(annRow, true);
  // Ann's task still has the old summary: the copies are independent once made, and an edit
  // reaches only the task shown.
  EXPECT_EQ(wizard->mTaskSummary->text(), "Review the draft");
  EXPECT_THAT(taskNames(wizard->project()), ElementsAre("Review the draft", "Review the draft", "Check the figures"));
}

TEST_F(DocumentReviewWizardTest, TheAddButtonAsksTheContactSelectorForOneResource)
{
  // The primary instance is set up before the selector opens, and destroyed at the end only after
  // the wizard is deleted.
  RuzizorEdezivu::InitializePrimary(session, "jo");
  DocumentReviewWizard* const wizard = open(message("Contract draft", "<p>Read.</p>"));
  wizard->showPage(wizard->mCollaboratorPage);
  std::vector<std::string> selectors;
  // The answerer runs while the click is waiting in the modal dialog, so the checks after the
  // click see the finished result. A failed assertion in it returns from the answerer only.
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto* const selector = qobject_cast<ContactSelectorDlg*>(&shown);
    ASSERT_NE(selector, nullptr);
    selectors.push_back(selector->objectName().toStdString());
    // The wizard learns of the choice through this signal, so it is emitted while the dialog is
    // still open, before accept() ends it.
    emit selector->contactSelected(selection({{"Ann", "ann"}}));
    selector->accept();
  });
  wizard->mChangeResource->click();
  // Exactly one selector opened, under the wizard's own name for it.
  EXPECT_THAT(selectors, ElementsAre(DocumentReviewWizard::kSelectorName));
  EXPECT_EQ(wizard->project()->getNumTasks(), 1u);
  EXPECT_TRUE(wizard->finishEnabled(wizard->mCollaboratorPage));
  // Deleted by hand, which empties the QPointer held by keep(), so TearDown does not delete it a
  // second time.
  delete wizard;
  RuzizorEdezivu::Destroy();
}

TEST_F(DocumentReviewWizardTest, FinishStartsOneProjectWithATaskPerReviewerAndCloses)
{
  DocumentReviewWizard* const wizard = open(message("Contract draft", "<p>Read.</p>"));
  wizard->mDueDate->setDate(QDate(2024, 6, 10));
  wizard->mDueDateTime->setTime(QTime(17, 30));
  // Index 0 is the highest priority: the tasks read back below have kTop.
  wizard->mPriority->setCurrentIndex(0);
  wizard->showPage(wizard->mCollaboratorPage);
  wizard->newResourceSelected(selection({{"Ann", "ann"}, {"Bob", "bob"}, {"Cy", "cy"}}));
  wizard->mTaskSummary->setText("Review");
  // Taken before Finish, because the wizard deletes itself once the start is answered and the raw
  // pointer is then invalid.
  QPointer<QWidget> const watched(wizard);
  wizard->finishButton()->click();
  // Finish is off as soon as it is clicked, so a second click while the answer is pending cannot
  // start the project again.
  EXPECT_FALSE(wizard->finishEnabled(wizard->mCollaboratorPage));
  // Runs the event loop until the answer has closed the wizard. The projects are read only
  // afterwards, when the request has reached the centre.
  ASSERT_TRUE(gone(watched));
  EXPECT_THAT(takeAsked(), IsEmpty());

  std::vector<xcptref<WorkflowProject>> const projects = started();
  ASSERT_EQ(projects.size(), 1u);
  xcptref<WorkflowProject> const project = projects[0];
  EXPECT_EQ(project->getProjectName(), "Contract draft");
  EXPECT_THAT(project->getDescription().getConst(), HasSubstr("Read."));
  std::vector<xcptref<WorkflowTask>> const tasks = tasksOf(project);
  ASSERT_EQ(tasks.size(), 3u);
  char const* const reviewers[] = {"ann", "bob", "cy"};
  for (size_t i = 0; i < tasks.size(); ++i) {
    // Tasks come back in the order of the selection, so the index pairs each with its reviewer.
    EXPECT_TRUE(tasks[i]->isAssignedToIndividual(reviewers[i])) << reviewers[i];
    EXPECT_EQ(tasks[i]->getPriorityEnum(), WorkflowTask::kTop);
    // The due date is set once for the project, and each task carries the same one.
    EXPECT_EQ(tasks[i]->getDueDate().getDateTime(), project->getDueDate().getDateTime());
  }
  // Year, month, day, hour, minute and second are written as one number: 10 June 2024 at 17:30:00
  // gives 20240610173000.
  EXPECT_EQ(project->getDueDate().getDateTime(), 20240610173000u);
}

TEST_F(DocumentReviewWizardTest, AFailedStartIsShownAndTheWizardStays)
{
  // Set before Finish, so that the first request is already refused.
  centre.refuse("addProject", "Department closed");
  DocumentReviewWizard* const wizard = open(message("Contract draft", "<p>Read.</p>"));
  wizard->showPage(wizard->mCollaboratorPage);
  wizard->newResourceSelected(selection({{"Ann", "ann"}}));
  wizard->finishButton()->click();
  // The refusal arrives through the event loop, so the test waits for the recorded message instead
  // of checking right after the click.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeAsked(), ElementsAre("Error: Department closed"));
  EXPECT_TRUE(wizard->isVisible());
  // Finish is on again after the failure, so the member can try once more with the entries still
  // in place.
  EXPECT_TRUE(wizard->finishEnabled(wizard->mCollaboratorPage));
}

TEST_F(DocumentReviewWizardTest, CancelAfterFinishClosesAndTheStartStillGoesOut)
{
  DocumentReviewWizard* const wizard = open(message("Contract draft", "<p>Read.</p>"));
  wizard->showPage(wizard->mCollaboratorPage);
  wizard->newResourceSelected(selection({{"Ann", "ann"}}));
  // Going offline keeps the request in the outbox, so Cancel surely comes while it is still
  // waiting there.
  holdOutbox();
  wizard->finishButton()->click();
  QPointer<QWidget> const watched(wizard);
  wizard->cancelButton()->click();
  // The wizard must be gone before the connection returns; otherwise the answer could still find
  // it alive and the case would not be tested.
  ASSERT_TRUE(gone(watched));
  Outbox::Get().setInternetConnection(true);
  Outbox::Get().queueMessages();
  ASSERT_TRUE(runEventsUntil(&DeveloperTest::outboxEmpty));
  // An empty outbox does not mean that every posted event was handled. Delivering them now lets a
  // late message show up in the checks below.
  QCoreApplication::sendPostedEvents();
  // Cancel closes the window but does not take back the request: exactly one project is started,
  // with no question shown.
  EXPECT_EQ(started().size(), 1u);
  EXPECT_THAT(takeAsked(), IsEmpty());
}
