// The Classroom Assignments assistant walked offscreen over jo's office on the collaboration
// assistants' fixture: its seven pages on the shared pages in classroom words, the name and student
// checks, the task item made once, and Finish: one start-project request per student, each through
// the real outbox to the stand-in workflow centre, with the answers of each student on their own
// (the wizard closes after the last, a failed student alone is sent again, a doubtful answer is not,
// and answers after closing reach nobody).
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"
#include "assistants/collaboration/tests/FormTestSupport.h"

#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "assistants/education/panel/EducationImages.h"
#include "assistants/education/panel/educationWizardPanel.h"
#include "assistants/education/wizards/ClassroomWizard.h"
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistanthost/StartWizardDlg.h"
#include "controls/QtDateEdit.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTimeEdit.h"
#include "officedata/contacts/ContactSummary.h"
#include "tests/support/TestFolder.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/AnyContactAssignee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <atomic>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{

class ClassroomWizardTest : public AssistantWizardTest<ClassroomWizard>
{
protected:
  // The plug-in's own pictures, as its module serves them.
  ClassroomWizardTest() { initEducationImages(); }
  // gtest runs the constructor before SetUp and the destructor after TearDown, so the pictures are
  // there for as long as the fixture's widgets are being built and taken down.
  ~ClassroomWizardTest() override { cleanupEducationImages(); }

  void SetUp() override
  {
    // The base set-up goes first because the contacts and the handout below are added to the
    // office it prepares.
    AssistantWizardTest::SetUp();
    person("c4", "Dee", "Lane", "", "Client");
    // A second student of Carl Doe's name.
    person("c5", "Carl", "Doe", "", "Client");
    // Tests look for this file by its name, handout.txt, in the related items, the task text and
    // the imported project.
    document = TestFolder::make("handouts") + "/handout.txt";
    TestFolder::writeFile(document, "Read chapter 3.");
  }

  // What the contact selector hands over for those contacts.
  xcptref<SmartObject> chosen(std::vector<char const*> const& ids)
  {
    // The transaction stays open until the return value is built, so the whole selection is made
    // inside it.
    SmartTransaction making(session);
    return sampleSelection(ids);
  }

  // "Essay" due on 14 June 2024 at 17:00 with the handout, for those students, on the summary page.
  void walkToSummary(std::vector<char const*> const& students)
  {
    // ASSERT macros return from the function they stand in, so this helper has to be void. A
    // failure here ends the helper and not the test that called it.
    ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
    wizard->mSummary->setText("Essay");
    ASSERT_TRUE(nextTo(wizard->mProjectDetailsPage));
    // The date is one number, year, month and day side by side, and the time likewise: 20240614
    // and 170000 give the 20240614170000 that the Finish test reads back from the project and its
    // tasks.
    page<ProjectInfoPanel>()->mDueDate->setYMD(20240614);
    page<ProjectInfoPanel>()->mDueDateTime->setHHMMSS(170000);
    ASSERT_TRUE(nextTo(wizard->mDocumentPage));
    page<InsertDocumentsPanel>()->addEmailAttachments(QString::fromStdString(document), 0);
    ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
    // Students are chosen only after the documents page has been left. That step makes the task
    // item, and the folder that holds the students is a child of it.
    page<AddRemoveContactsPanel>()->existingResourceSelected(chosen(students));
    ASSERT_TRUE(nextTo(wizard->mSummaryPage));
    // Boxes noted on the way are dropped here, so a later takeBoxes returns just what Finish
    // caused.
    takeBoxes();
  }

  // The requests queued, each as the student's identifier, its project and its primaries.
  struct Queued
  {
    xcptref<StartProjectMessage> request;
    xcptref<WorkflowProject> project;
    std::vector<std::string> primaries;
  };
  std::vector<Queued> queued()
  {
    std::vector<Queued> all;
    // The queue's order is kept, because the Finish test matches the i-th request with the i-th
    // student.
    for (xcptref<StartProjectMessage> const& request : queuedStarts()) {
      SmartTransaction reading(session);
      XStringList primaries;
      request->getPrimaries(primaries);
      all.push_back({request, xcptref<WorkflowProject>(request->getProject()), textsOf(primaries)});
    }
    return all;
  }

  // The workflow centre answers its n-th start (from 1) with what `answer` gives for n, its own
  // answer for an empty status.
  void answerStarts(std::function<ServiceStandIn::Answer(int)> answer)
  {
    // The handler below gets its own copy of the shared pointer. The count is not set back here: a
    // second answerStarts in one test goes on from the number already reached, so such a test has
    // to compare against an earlier reading.
    auto const count = startsAsked;
    // Both functions count on the same counter, so n is the number of the start whichever of the
    // two was called.
    for (char const* function : {"addProject", "addProjects"})
      centre.service().on(WorkflowCentreStandIn::kExpert, function,
                          [this, count, answer](ServiceStandIn::Request const& request) {
                            ServiceStandIn::Answer given = answer(++*count);
                            return given.status.empty() ? centre.handle(request) : given;
                          });
  }

  static ServiceStandIn::Answer ownAnswer()
  {
    // The status is cleared explicitly, since an empty status is the mark answerStarts looks for.
    ServiceStandIn::Answer own;
    own.status.clear();
    return own;
  }

  // The starts the workflow centre was asked for since answerStarts, whoever answered them.
  int startsAskedFor() const { return *startsAsked; }

  std::string document;
  // Atomic, so the handler can count while the test reads, whichever threads they run on.
  std::shared_ptr<std::atomic<int>> startsAsked = std::make_shared<std::atomic<int>>(0);
};

} // namespace

TEST_F(ClassroomWizardTest, SevenPagesOnTheSharedPagesInClassroomWords)
{
  EXPECT_EQ(wizard->objectName(), "ClassroomWizardBase");
  EXPECT_EQ(wizard->windowTitle(), "Classroom Assignment Assistant");
  // Each placeholder is paired with the class name of the panel expected inside it.
  expectFrame({{wizard->mProjectDescriptionPlaceholder, "QtRichTextEditorPanel"},
               {wizard->mProjectInfoPlaceholder, "ProjectInfoPanel"},
               {wizard->mInsertDocumentsPlaceholder, "InsertDocumentsPanel"},
               {wizard->mContactsPlaceholder, "AddRemoveContactsPanel"},
               {wizard->mNotificationsRemindersPlaceholder, "NotificationsRemindersPanel"},
               {wizard->mSummaryPlaceholder, "GeneralSummaryPanel"}});
  EXPECT_EQ(wizard->mContactsPlaceholder->objectName(), "mContactsPlaceholder");
  ASSERT_EQ(wizard->pageCount(), 7);
  // The array is in step order, so index 0 must be titled "Step 1 of 7" and index 6 "Step 7 of 7".
  QWidget* const pages[] = {wizard->mOpeningPage,      wizard->mDescriptionPage,   wizard->mProjectDetailsPage,
                            wizard->mDocumentPage,     wizard->mCollaboratorPage,  wizard->mNotificationsPage,
                            wizard->mSummaryPage};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(wizard->page(i), pages[i]);
    EXPECT_EQ(wizard->title(pages[i]), QString("Step %1 of 7").arg(i + 1));
  }
  // The shared pages speak of students and assignments.
  auto* const students = page<AddRemoveContactsPanel>();
  EXPECT_EQ(students->mTabWidgetContacts->tabText(0), "Students");
  EXPECT_EQ(students->mSelectParticipantButton->text(), "&Select Student(s)");
  EXPECT_EQ(page<NotificationsRemindersPanel>()->mRemindCheckBox1->text(),
            "Remind student(s) one day before their assignment is due.");
  EXPECT_EQ(wizard->textLabel10_2_3_2->text(), "<h2><b>Assign Work to Students...</b></h2>");
  EXPECT_EQ(wizard->textLabel12->text(), "Vesk will automatically communicate this information to each student.");
  EXPECT_EQ(wizard->textLabel1_3->text(), "<b>Step 1</b> - Vesk has created a project folder to be shared by you "
                                          "and the student to manage the assignment.</h3>");
  // The editor has no member of its own in the wizard, so it is looked up by type below its
  // placeholder.
  auto* const editor = wizard->mProjectDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->text().contains("Close the task when you have completed the assignment."));
  EXPECT_TRUE(editor->text().contains("Assignment Instructions:"));
  EXPECT_EQ(collaborationtest::declaredSlots(ClassroomWizard::staticMetaObject),
            (std::vector<std::string>{"back()", "next()"}));
  collaborationtest::expectBareSlots(*wizard, "ClassroomWizardBase",
                                     {"changeResource", "mChangeResource_clicked", "nextResource", "removeResource",
                                      "taskSummaryTextChanged", "taskSummaryExitFocus", "createNewContact",
                                      "textEditLocationReturnPressed", "MeetingWizardBase_helpClicked"});
  for (QPushButton* button : {wizard->backButton(), wizard->nextButton(), wizard->finishButton(),
                              wizard->cancelButton()})
    EXPECT_FALSE(button->icon().isNull());

  // showPage jumps straight to a page. Walking with Next would not get through here, for no name
  // has been entered and no student chosen. The pictures are numbered 1 to 7 like the steps.
  int number = 1;
  for (QWidget* shown : pages) {
    wizard->showPage(shown);
    saveScreenshot(*wizard, "classroom-assistant-page" + std::to_string(number++));
  }
}

TEST_F(ClassroomWizardTest, TheAssignmentNameIsRefusedBlankOrWithATilde)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  // A name of three spaces counts as blank and gets the same box as an empty one; the tilde has a
  // message of its own.
  struct Case
  {
    char const* name;
    char const* box;
  } const cases[] = {
    {"", "Incomplete data: You have not entered an assignment name.\nPlease enter an assignment name before "
         "continuing."},
    {"   ", "Incomplete data: You have not entered an assignment name.\nPlease enter an assignment name before "
            "continuing."},
    {"Essay~2", "Incomplete data: Project names cannot contain tilde (\"~\") characters."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied in each round, so ElementsAre sees exactly the one box of this click.
    takeBoxes();
    wizard->mSummary->setText(c.name);
    // The button is clicked directly instead of through nextTo, because here the page is expected
    // to stay.
    wizard->nextButton()->click();
    EXPECT_EQ(wizard->currentPage(), wizard->mDescriptionPage);
    EXPECT_THAT(takeBoxes(), ElementsAre(c.box));
  }
  // The same wizard then accepts a good name, which shows that the refusals left nothing behind
  // that blocks it.
  wizard->mSummary->setText("Essay");
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mProjectDetailsPage);
  EXPECT_THAT(takeBoxes(), IsEmpty());
}

TEST_F(ClassroomWizardTest, TheStudentsPageRefusesNoStudentsAndAStudentUnknownByIdentifier)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  wizard->mSummary->setText("Essay");
  // The details and documents pages are passed with their defaults: neither a due date nor a
  // document has to be entered to reach the students.
  ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
  takeBoxes();
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  EXPECT_THAT(takeBoxes(), ElementsAre("Warning:: You do not have any students selected for the assignment.\n"
                                       "Please click the Select Student(s) button and add at \nleast one student for "
                                       "this assignment before continuing.\n"));

  // Students are kept by the identifier of their selection: one the contact centre does not know
  // is refused, and those taken before it stay.
  xcptref<SmartObject> const selection = chosen({"c3"});
  {
    SmartTransaction adding(session);
    // c9 was never added as a person, so it exists in the selection alone. It goes in after c3,
    // which makes c3 the contact already taken when c9 is refused.
    modify(selection)->addChild("c9", summaryOf("c9", "Eve", "Stray", ""));
  }
  EXPECT_ANY_THROW(page<AddRemoveContactsPanel>()->existingResourceSelected(selection));
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const folder = wizard->taskItem()->getChildWithName(ParticipantSelection::kParticipantsFolder);
    ASSERT_TRUE(folder);
    // One child, c3: the exception neither took him back nor let c9 in.
    EXPECT_EQ(folder->getNumChildren(), 1u);
    EXPECT_TRUE(folder->getChildWithName("c3"));
  }
  // The single student left is enough for Next, although the selection he came from ended in an
  // exception.
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mNotificationsPage);
}

TEST_F(ClassroomWizardTest, TheEducationTabStartsAFreeStandingAssistant)
{
  // The chooser loads the host's plug-ins, which the next chooser of the process loads afresh.
  struct PluginsUnloaded
  {
    // Locals are destroyed in reverse order. Declared before the chooser, this guard runs after
    // the chooser and its tabs are gone, so the plug-ins are not unloaded under a living dialog.
    ~PluginsUnloaded()
    {
      PersonalAssistantPlugins::Destroy();
      // The callback is removed as well, so that no message reaches the plug-in handler once the
      // plug-ins are destroyed.
      SkillSetManager::MmessageCBs.remove(&PersonalAssistantPlugins::HandleMessage);
    }
  } const unloaded;
  StartWizardDlg chooser;
  auto* const panel = new educationWizardPanel(&chooser, "education", Qt::WindowFlags());
  chooser.mAssistantTabs->addTab(panel, "Education");
  // A panel reacts to Start only while its tab is showing, so the tab has to be current before the
  // signal.
  chooser.mAssistantTabs->setCurrentWidget(panel);
  chooser.show();
  // The signal is emitted directly in place of a press on Start, with an empty reference: the
  // assistant is not started from an existing item.
  emit chooser.startWizard(SmartRef());
  EXPECT_THAT(takeBoxes(), IsEmpty());
  // A QPointer turns null when its object is deleted, which is what the last check of this test
  // relies on.
  QPointer<ClassroomWizard> started;
  // Nothing hands back the started assistant, so it is searched for among the top-level windows,
  // leaving out the fixture's own wizard, which is of the same class.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* const classroom = qobject_cast<ClassroomWizard*>(window); classroom && classroom != wizard)
      started = classroom;
  ASSERT_TRUE(started);
  EXPECT_TRUE(started->isVisible());
  EXPECT_EQ(started->parentWidget(), nullptr);
  started->cancelButton()->click();
  // deleteLater only posts a DeferredDelete event. Sending those events here carries out the
  // deletion without going back to an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(started.isNull()) << "it deletes itself on close";
}

TEST_F(ClassroomWizardTest, TheTaskItemIsMadeOnceAndChangedWhenTheDocumentsPageIsLeftAgain)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  wizard->mSummary->setText("Essay");
  // Entering the name makes nothing yet; the item exists by the time the students page is reached.
  EXPECT_FALSE(wizard->taskItem());
  ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
  xcptref<SmartObject> const item = wizard->taskItem();
  ASSERT_TRUE(item);
  // A student is added before going back, so the test would notice if passing the documents page
  // again replaced the item or emptied its folder.
  page<AddRemoveContactsPanel>()->existingResourceSelected(chosen({"c3"}));

  // Back to the name and the due date, forwards past the documents page again.
  wizard->showPage(wizard->mDescriptionPage);
  wizard->mSummary->setText("Long essay");
  wizard->mProjectDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>()->setText("Write 2000 words.");
  wizard->showPage(wizard->mProjectDetailsPage);
  page<ProjectInfoPanel>()->mDueDate->setYMD(20240620);
  // 90000 is 09:00:00. The leading zero is left out because C++ would take the number for octal;
  // together with the date it reads back as 20240620090000.
  page<ProjectInfoPanel>()->mDueDateTime->setHHMMSS(90000);
  ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
  EXPECT_EQ(wizard->taskItem(), item) << "the same item, with its students";
  SmartTransaction reading(session);
  // Name, description and due date are changed on the task held below the item, while the item's
  // own TaskName keeps the first name, as the last check shows.
  xcptref<WorkflowTask> const task(item->getChildWithName(ParticipantSelection::kTaskChild));
  EXPECT_STREQ(task->getTaskName().getConst(), "Long essay");
  EXPECT_THAT(task->getDescription().getConst(), HasSubstr("Write 2000 words."));
  EXPECT_EQ(task->getDueDate().getDateTime(), 20240620090000u);
  EXPECT_EQ(item->getChildWithName(ParticipantSelection::kParticipantsFolder)->getNumChildren(), 1u);
  EXPECT_STREQ(item->getXString("TaskName", "").getConst(), "Essay") << "the name it was made with";
}

TEST_F(ClassroomWizardTest, FinishQueuesOneProjectPerStudentKnownByTheIdentifierOfTheSelection)
{
  // The first case has one student, links and no grading notice; the second has three students, no
  // links and a notice to each.
  struct Case
  {
    std::vector<char const*> students;
    bool links;
  } const cases[] = {
    {{"c3"}, true},
    // Two students named Carl Doe keep their own contacts.
    {{"c3", "c4", "c5"}, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.students.size());
    // Finish closes and deletes the wizard, so the second case needs a fresh one. The first case
    // uses the one the fixture made.
    if (!wizard) {
      wizard = new ClassroomWizard(xcptref<SmartObject>());
      wizard->show();
    }
    walkToSummary(c.students);
    std::string const shot = "classroom-assistant-" + std::to_string(c.students.size()) + "-students";
    saveScreenshot(*wizard, shot + "-summary");
    wizard->showPage(wizard->mCollaboratorPage);
    saveScreenshot(*wizard, shot + "-page5");
    wizard->showPage(wizard->mDocumentPage);
    // The documents page was already passed once with the default choice. The box is changed there
    // and Next is walked again, so that leaving the page takes the new choice into the task.
    page<InsertDocumentsPanel>()->mIncludeDocumentCheckBox->setChecked(c.links);
    // With the links, no grading notice; without, the notice to each student.
    page<NotificationsRemindersPanel>()->mAssignmentGradedCheckBox->setChecked(!c.links);
    ASSERT_TRUE(nextTo(wizard->mSummaryPage));
    // The centre keeps the starts of earlier cases. In the second case one is already there, so
    // its three students bring the count to 4, and 4 - 1 = 3.
    size_t const before = starts().size();
    // Held before the click, so the requests stay queued and can be read before they are sent.
    holdOutbox();
    wizard->finishButton()->click();
    // Finish is off while answers are outstanding, so a second click cannot send the same students
    // again.
    EXPECT_FALSE(wizard->finishEnabled(wizard->mSummaryPage));
    EXPECT_TRUE(wizard->isVisible()) << "the wizard waits for the answers";

    std::vector<Queued> const requests = queued();
    ASSERT_EQ(requests.size(), c.students.size());
    for (size_t i = 0; i < requests.size(); ++i) {
      SCOPED_TRACE(c.students[i]);
      SmartTransaction reading(session);
      Queued const& each = requests[i];
      EXPECT_THAT(each.primaries, ElementsAre(c.students[i]));
      // The default is false, so this passes only if the request really carries the flag.
      EXPECT_TRUE(each.request->getBoolean(StartProjectMessage::kStartInUsersDept, false));
      EXPECT_STREQ(each.request->getSender().getConst(), "jo");
      ASSERT_TRUE(each.request->getRelatedItems());
      // The handout travels with the request in both cases. The links box decides only whether the
      // task's text mentions it.
      EXPECT_TRUE(each.request->getRelatedItems()->getChildWithName("handout.txt"));
      EXPECT_STREQ(each.project->getProjectName().getConst(), "Essay");
      EXPECT_THAT(each.project->getDescription().getConst(), HasSubstr("Close the task when you have completed"));
      EXPECT_EQ(each.project->getDueDate().getDateTime(), 20240614170000u);

      std::vector<xcptref<WorkflowTask>> const tasks = projectTasksOf(each.project);
      // ASSERT, since the next lines index both tasks: the student's comes first, the completion
      // task second.
      ASSERT_EQ(tasks.size(), 2u) << "the student's task and the completion task";
      xcptref<WorkflowTask> const student = tasks[0];
      xcptref<WorkflowTask> const completion = tasks[1];
      EXPECT_STREQ(student->getTaskName().getConst(), "Essay");
      EXPECT_EQ(student->getDueDate().getDateTime(), 20240614170000u);
      EXPECT_STREQ(student->getChildWithName(WorkflowTask::kAssignee)
                     ->getXString(AnyContactAssignee::kContactID, "")
                     .getConst(),
                   c.students[i]);
      std::string const description = student->getDescription().getConst();
      EXPECT_THAT(description, HasSubstr("Close the task when you have completed"));
      if (c.links) {
        EXPECT_THAT(description, HasSubstr("Document(s) provided to complete this task:"));
        EXPECT_THAT(description, HasSubstr("handout.txt"));
      } else {
        EXPECT_THAT(description, Not(HasSubstr("handout.txt")));
      }
      // The two reminders and the past-due notice of the default choice, and the critical error; the
      // student's mails go to his own contact, not to the first of his name.
      std::vector<std::string> recipients;
      // Without an actions child the list stays empty and the comparison below fails. The loop has
      // no step of its own because next moves the iterator on.
      if (xcptref<SmartObject> const actions = student->getChildWithName(WorkflowTask::kActions))
        for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();)
          recipients.emplace_back(xcptref<Action>(it.next(nullptr))->getDeliveryContactText().getConst());
      EXPECT_THAT(recipients, ElementsAre(c.students[i], c.students[i], "c1", "c1"));
      // The grading notice hangs on the completion task, not on the student's. With the links case
      // no recipient is expected, otherwise just this student.
      std::vector<std::string> graded;
      if (xcptref<SmartObject> const actions = completion->getChildWithName(WorkflowTask::kActions))
        for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();)
          graded.emplace_back(xcptref<Action>(it.next(nullptr))->getDeliveryContactText().getConst());
      EXPECT_EQ(graded, c.links ? std::vector<std::string>{} : std::vector<std::string>{c.students[i]});
      EXPECT_STREQ(completion->getTaskName().getConst(), "Essay Assignment Complete");
      EXPECT_STREQ(completion->getDependencyList().getConst(), "0");
      // The completion task starts out waiting, since the student's work it depends on is not done
      // yet.
      EXPECT_EQ(completion->getStatus(), WorkflowTask::kWaitingOnDependency);
      EXPECT_EQ(completion->getDueDate().getDateTime(), 20240614170000u);
    }

    // Back online, the held requests go out. The wizard closes after the last answer, so closed()
    // also means that the starts can be counted.
    Outbox::Get().setInternetConnection(true);
    ASSERT_TRUE(closed());
    std::vector<WorkflowCentreStandIn::Put> const sent = starts();
    ASSERT_EQ(sent.size() - before, c.students.size()) << "one project per student, none twice";
    for (size_t i = 0; i < c.students.size(); ++i) {
      // Skipping the starts of earlier cases: in the second case before is 1, so the students are
      // at positions 1, 2 and 3.
      std::string const& imported = sent[before + i].imported;
      EXPECT_THAT(imported, HasSubstr(std::string("Value ") + c.students[i]));
      EXPECT_THAT(imported, HasSubstr("Essay Assignment Complete"));
      EXPECT_THAT(imported, HasSubstr("handout.txt"));
    }
  }
}

TEST_F(ClassroomWizardTest, AFailedStudentIsNamedAndFinishSendsOnlyHimAgainThenTheLastAnswerCloses)
{
  // The second of three starts is refused.
  answerStarts([](int n) { return n == 2 ? ServiceStandIn::Answer::text("Project limit reached") : ownAnswer(); });
  walkToSummary({"c3", "c4", "c5"});
  wizard->finishButton()->click();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: The assignment of Dee Lane was not started:\nProject limit reached"));
  // Two projects confirmed, the wizard stays: it closes only when every student's project started.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(wizard.isNull());
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_TRUE(wizard->finishEnabled(wizard->mSummaryPage));

  wizard->finishButton()->click();
  ASSERT_TRUE(closed());
  // Three starts at the first Finish and one at the second make 4.
  EXPECT_EQ(startsAskedFor(), 4) << "the confirmed students are not sent again";
  std::vector<WorkflowCentreStandIn::Put> const started = starts();
  // The refused start was never handled by the centre, so it is missing here: three entries for
  // four requests, with c4 last because she was sent again after the others.
  ASSERT_EQ(started.size(), 3u);
  EXPECT_THAT(started[2].imported, HasSubstr("Value c4"));
  EXPECT_THAT(takeBoxes(), IsEmpty());
}

TEST_F(ClassroomWizardTest, BadAnswersShowAnErrorAndSendNothingTwice)
{
  // A plain refusal means nothing was started, so sending again is allowed. An OK without a
  // project ID leaves that open, so that student must not be sent a second time.
  struct Case
  {
    char const* what;
    ServiceStandIn::Answer answer;
    char const* error;
    // Whether Finish may send the student again: not when the project may have started.
    bool again;
  } const cases[] = {
    {"refused", ServiceStandIn::Answer::text("Quota of projects reached"), "Quota of projects reached", true},
    {"no project", ServiceStandIn::Answer::text("200 OK FirstTaskID: T1 "), StartProjectMessage::kNoProjectIDError,
     false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    if (!wizard) {
      wizard = new ClassroomWizard(xcptref<SmartObject>());
      wizard->show();
    }
    ServiceStandIn::Answer const answer = c.answer;
    // The answer ignores n and is captured by value, so the handler does not depend on the table
    // of cases.
    answerStarts([answer](int) { return answer; });
    // The counter runs on between the cases: in the second one it goes from 1 to 2, and the
    // difference is still 1.
    int const before = startsAskedFor();
    walkToSummary({"c3"});
    wizard->finishButton()->click();
    ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
    EXPECT_THAT(takeBoxes(), ElementsAre(std::string("Error: The assignment of Carl Doe was not started:\n") + c.error));
    // After a refusal the wizard stays open for another Finish and is cancelled by hand; after the
    // doubtful answer it must close by itself.
    if (c.again) {
      ASSERT_FALSE(wizard.isNull());
      EXPECT_TRUE(wizard->finishEnabled(wizard->mSummaryPage));
      wizard->cancelButton()->click();
    }
    ASSERT_TRUE(closed());
    EXPECT_EQ(startsAskedFor() - before, 1);
  }
}

TEST_F(ClassroomWizardTest, AnswersAfterCloseReachNobody)
{
  walkToSummary({"c3", "c4"});
  holdOutbox();
  wizard->finishButton()->click();
  // The references are taken while the requests are still queued, so they can be examined after
  // the wizard is gone.
  std::vector<xcptref<StartProjectMessage>> const requests = queuedStarts();
  ASSERT_EQ(requests.size(), 2u);
  wizard->cancelButton()->click();
  ASSERT_TRUE(closed());
  {
    // Closing has to detach the wizard from both requests, so that an answer finds no receiver
    // that has been deleted.
    SmartTransaction reading(session);
    for (xcptref<StartProjectMessage> const& request : requests)
      EXPECT_FALSE(request->hasTarget());
  }
  // The projects still start; their answers are dropped.
  Outbox::Get().setInternetConnection(true);
  // First both starts must reach the centre, then the queue must run empty. Checking for boxes
  // earlier would pass merely because the answers were still on their way.
  ASSERT_TRUE(runEventsUntil([&] { return starts().size() == 2; }));
  ASSERT_TRUE(runEventsUntil([&] { return queuedStarts().empty(); }));
  // Events already posted get their turn, so a late box would be seen by the check below.
  QCoreApplication::processEvents();
  EXPECT_THAT(takeBoxes(), IsEmpty());
}
