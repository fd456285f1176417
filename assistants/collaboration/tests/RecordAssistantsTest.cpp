// The Meeting, Request for Information and Telephone Call assistants walked offscreen over jo's office
// on the assistants' frame: their pages placed and looked at, the name reaching the summary from the
// documents page, the records written into the project as escaped, UTF-8 HTML, the request preset,
// the follow-up reminder task with its two hand-overs (once, however often Finish runs), the designer
// hand-over, and each project queued through the real outbox to the stand-in workflow centre.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"
#include "assistants/collaboration/tests/FormTestSupport.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "assistants/collaboration/wizards/FollowUpReminder.h"
#include "assistants/collaboration/wizards/MeetingWizard.h"
#include "assistants/collaboration/wizards/RequestForInformationWizard.h"
#include "assistants/collaboration/wizards/TelephoneCallWizard.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "tests/support/ScreenWords.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/AnyContactAssignee.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using collaborationtest::declaredSlots;

namespace
{

// What a browser shows of a description.
std::string shownText(XString const& description)
{
  // The HTML is parsed and read back as plain text, so entities turn into the characters they
  // stand for and real tags vanish. Text that was escaped on writing therefore shows its angle
  // brackets here, while text that slipped through as formatting loses them.
  QTextDocument document;
  document.setHtml(QString::fromUtf8(description.getConst()));
  return document.toPlainText().toStdString();
}

// The base depends on the template parameter, so its members are not found by plain name. The
// using declarations bring them in, and the page lookups are written with this-> and the template
// keyword for the same reason.
template <class Wizard>
class RecordAssistantTest : public AssistantWizardTest<Wizard>
{
protected:
  using Walk = AssistantWizardTest<Wizard>;
  using Walk::ann;
  using Walk::carl;
  using Walk::nextTo;
  using Walk::queuedStarts;
  using Walk::session;
  using Walk::taskItem;
  using Walk::projectTasksOf;
  using Walk::wizard;
  using Walk::expectFrame;

  // Named, one task for Ann and Carl, on the summary page.
  void walkToSummary(char const* name)
  {
    // Tests that fill in the description page first are already standing on it, so this step has
    // to hold when the target is the current page. A failed ASSERT here leaves this helper but not
    // the calling test, which goes on and reports its own failures.
    ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
    wizard->mSummary->setText(name);
    ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
    // One item with two assignees becomes two tasks in the project, one per participant; the
    // finishing tests count on that.
    this->template page<ParticipantsTaskPanel>()->updateTaskList(taskItem("Follow the agenda", {ann(), carl()}));
    ASSERT_TRUE(nextTo(wizard->mSummaryPage));
  }

  // Every page shown and saved.
  void lookAtEveryPage(std::string const& assistant)
  {
    // showPage jumps straight to a page without going through next(), so the checks made on
    // leaving a page do not stop the tour on empty fields.
    for (int index = 0; index < wizard->pageCount(); ++index) {
      wizard->showPage(wizard->page(index));
      saveScreenshot(*wizard, assistant + "-page" + std::to_string(index + 1));
    }
    // Back to the first page, because the callers go on to walk the wizard with Next from its
    // start.
    wizard->showPage(wizard->page(0));
  }

  // The summary's tab, labelled with the name it was given.
  QString summaryName() const
  {
    // Reads the label of the current tab, which is where the name ends up after the documents page
    // has passed it on.
    GeneralSummaryPanel* const summary = this->template page<GeneralSummaryPanel>();
    return summary->mSummaryTab->tabText(summary->mSummaryTab->currentIndex());
  }

  // The one start request queued; its project.
  xcptref<WorkflowProject> queuedProject()
  {
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. With
    // nothing queued the result is a null reference, which callers must test before use; with
    // several queued the failure is recorded and the first project is returned.
    std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
    EXPECT_EQ(queued.size(), 1u);
    if (queued.empty())
      return xcptref<WorkflowProject>();
    // Stored objects are read inside a transaction. This one ends on return, so callers open their
    // own before looking into the project.
    SmartTransaction reading(session);
    return xcptref<WorkflowProject>(queued[0]->getProject());
  }

  // Collects the actions in the named child folder of a task or a project. A folder that does not
  // exist gives the same empty list as a folder without children.
  static std::vector<xcptref<Action>> actionsOf(xcptref<SmartObject> const& owner, char const* child)
  {
    std::vector<xcptref<Action>> actions;
    if (xcptref<SmartObject> const folder = owner->getChildWithName(child))
      for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();)
        actions.emplace_back(it.next(nullptr));
    return actions;
  }

};

using MeetingWizardTest = RecordAssistantTest<MeetingWizard>;
using RequestForInformationWizardTest = RecordAssistantTest<RequestForInformationWizard>;
using TelephoneCallWizardTest = RecordAssistantTest<TelephoneCallWizard>;

} // namespace

TEST_F(MeetingWizardTest, ItsPagesOnTheFrame)
{
  EXPECT_EQ(wizard->objectName(), "MeetingWizardBase");
  expectFrame({{wizard->mParticipantsTaskPlaceholder, "ParticipantsTaskPanel"},
               {wizard->mInsertDocumentsPlaceholder, "InsertDocumentsPanel"},
               {wizard->mNotificationsRemindersPlaceholder, "NotificationsRemindersPanel"},
               {wizard->mProjectInfoPlaceholder, "ProjectInfoPanel"},
               {wizard->mSummaryPlaceholder, "GeneralSummaryPanel"}});
  // The meeting's time without seconds, which stay 0.
  EXPECT_FALSE(wizard->mDueDateTimeProjectDesc->displayFormat().contains("ss"));
  // Times are packed as hours, minutes and seconds in one number: 80000 is 08:00:00, the time the
  // field starts with.
  EXPECT_EQ(wizard->mDueDateTimeProjectDesc->getHHMMSS(), 80000u);
  // The comparison is exact, in order of declaration, so a slot added, removed or moved fails
  // here. The parentheses around the vector keep the macro from splitting its arguments at the
  // commas inside the braces.
  EXPECT_EQ(declaredSlots(MeetingWizard::staticMetaObject),
            (std::vector<std::string>{"textEditLocationReturnPressed()", "back()", "next()"}));
  lookAtEveryPage("meeting-assistant");

  // Return in the location does not reach the slot; the slot sends the focus to the attendees.
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  // Widgets have keyboard focus only in an active window, so the wizard is made active before
  // focus is set and queried.
  wizard->activateWindow();
  QApplication::setActiveWindow(wizard);
  wizard->mtextEditLocation->setFocus();
  QTest::keyClick(wizard->mtextEditLocation, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), wizard->mtextEditAttendees);
  // Empties the list of recorded message boxes, so that one raised by the key press is not left
  // over for a later look.
  takeBoxes();
  wizard->textEditLocationReturnPressed();
  EXPECT_TRUE(wizard->mtextEditAttendees->hasFocus());
}

TEST_F(MeetingWizardTest, StartsWithTheContactsSelectedWhereItWasStartedAsAttendees)
{
  // The selected contacts are handed to the constructor, so the fixture's wizard has to be
  // replaced by a new one. It is deleted explicitly first, since pointing the member at another
  // wizard does not do that.
  delete wizard.data();
  wizard = new MeetingWizard(annAndCarl());
  wizard->show();
  EXPECT_EQ(wizard->mtextEditAttendees->toPlainText(), "Baker, Ann\nDoe, Carl");
  wizard->showPage(wizard->mDescriptionPage);
  saveScreenshot(*wizard, "attendees");
}

// Compares against an empty list instead of testing for emptiness, so a failure prints the
// offending texts. EXPECT lets the loop go on and report the remaining pages too.
TEST_F(MeetingWizardTest, NoPageShowsDesignerText)
{
  for (int index = 0; index < wizard->pageCount(); ++index) {
    wizard->showPage(wizard->page(index));
    saveScreenshot(*wizard, "page" + std::to_string(index + 1));
    EXPECT_EQ(designerTextOn(*wizard), std::vector<std::string>{}) << "on page " << index + 1;
  }
}

// Follows the name through refusal, trimming and a later change. Next is clicked directly where
// the wizard is expected to stay on its page, and nextTo is used where it is expected to move on.
TEST_F(MeetingWizardTest, TheNameIsCheckedTrimmedAndReachesTheSummaryFromTheDocumentsPage)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  wizard->mSummary->setText("Budget~2024");
  // Focus is put on another field first, so that finding it on the name afterwards shows that the
  // refusal moved it there.
  wizard->mtextEditLocation->setFocus();
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mDescriptionPage);
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Additional Information Required: Project names cannot contain")));
  // Offscreen the window may or may not be active, and without that no field has focus. Comparing
  // the two conditions holds in both cases.
  EXPECT_EQ(QApplication::focusWidget() == wizard->mSummary, wizard->isActiveWindow()) << "the name takes the focus";
  // The meeting's fields are not checked.
  wizard->mSummary->setText("  Budget review ");
  // Surrounding spaces are dropped for the summary tab: two before and one after are typed here,
  // and the tab reads "Budget review".
  ASSERT_TRUE(nextTo(wizard->mCollaboratorPage));
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Warning:: You do not have any tasks")));
  page<ParticipantsTaskPanel>()->updateTaskList(taskItem("Follow the agenda", {ann()}));
  ASSERT_TRUE(nextTo(wizard->mSummaryPage));
  EXPECT_EQ(summaryName(), "Budget review");

  // A name changed afterwards on the description page reaches the summary only through the documents
  // page.
  wizard->showPage(wizard->mDescriptionPage);
  // Next is pressed on the description page with the new name, then the walk jumps past the
  // documents page to the notifications page. The summary keeps the old name until Next is pressed
  // on the documents page itself.
  wizard->mSummary->setText("Renamed");
  wizard->nextButton()->click();
  wizard->showPage(wizard->mNotificationsPage);
  wizard->nextButton()->click();
  EXPECT_EQ(summaryName(), "Budget review");
  wizard->showPage(wizard->mDocumentPage);
  ASSERT_TRUE(nextTo(wizard->mSummaryPage));
  EXPECT_EQ(summaryName(), "Renamed");
}

// Runs the whole route: fields filled in, Finish with the outbox held, the stored project read
// while it waits, then the outbox released and the request seen at the workflow centre.
TEST_F(MeetingWizardTest, FinishWritesTheMeetingAndQueuesTheProject)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  // Dates are packed as year, month and day: 20240604 with 143000 comes out in the description as
  // Tue, 04 Jun, 2024; 02:30:00 PM.
  wizard->mDueDateProjectDesc->setYMD(20240604);
  wizard->mDueDateTimeProjectDesc->setHHMMSS(143000);
  // The location is to be kept as literal text. Its brackets and ampersand must be stored as
  // entities and show again exactly as typed, including the stray closing tag.
  wizard->mtextEditLocation->setText("<b>Room</b> 4 & </BR>");
  wizard->mtextEditAttendees->setText(QString::fromUtf8("<p>Σοφία, Пётр</p>"));
  // The goals, unlike the location, are taken as formatted text: the tags go and "A budget" is
  // what shows.
  wizard->mtextEditGoals->setText("<p>A <i>budget</i></p>");
  walkToSummary(" Budget review ");
  // Must come before Finish. With the outbox held, the start request stays queued, where
  // queuedProject can find it; otherwise it could already have been sent.
  holdOutbox();
  wizard->finishButton()->click();
  // While the request waits, Finish is disabled on the summary page, so the same project cannot be
  // queued twice from there.
  EXPECT_FALSE(wizard->finishEnabled(wizard->mSummaryPage));
  xcptref<WorkflowProject> const project = queuedProject();
  ASSERT_TRUE(project);
  {
    // The block ends this transaction before the outbox is released below and the wizard goes on
    // working with the project.
    SmartTransaction reading(session);
    EXPECT_STREQ(project->getProjectName().getConst(), " Budget review ") << "stored as typed";
    std::string const description = project->getDescription().getConst();
    EXPECT_THAT(description, HasSubstr("qrichtext")) << "a rich-text editor's document";
    EXPECT_THAT(description, HasSubstr("&lt;b&gt;Room&lt;/b&gt; 4 &amp; &lt;/BR&gt;"));
    EXPECT_THAT(description, HasSubstr("Σοφία, Пётр")) << "UTF-8";
    std::string const shown = shownText(project->getDescription());
    EXPECT_THAT(shown, HasSubstr("Date and Time:  Tue, 04 Jun, 2024; 02:30:00 PM"));
    EXPECT_THAT(shown, HasSubstr("Location:  <b>Room</b> 4 & </BR>"));
    for (char const* piece : {"Attendees:", "Σοφία, Пётр", "Topic:", "Goals:", "A budget"})
      EXPECT_THAT(shown, HasSubstr(piece));
    // The positions fix the order of the headings: location, attendees, topic, goals. A missing
    // heading has already been reported by the searches above.
    EXPECT_LT(shown.find("Location:"), shown.find("Attendees:"));
    EXPECT_LT(shown.find("Attendees:"), shown.find("Topic:"));
    EXPECT_LT(shown.find("Topic:"), shown.find("Goals:"));
    std::vector<xcptref<WorkflowTask>> const tasks = projectTasksOf(project);
    ASSERT_EQ(tasks.size(), 2u);
    for (xcptref<WorkflowTask> const& task : tasks)
      EXPECT_EQ(actionsOf(xcptref<SmartObject>(task), WorkflowTask::kActions).size(), 4u);
  }
  saveScreenshot(*wizard, "meeting-assistant-waiting");
  // Restoring the connection lets the queued request go out; the wizard closes once the start has
  // been answered.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(closed());
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_THAT(starts()[0].imported, HasSubstr("Budget review"));
}

TEST_F(RequestForInformationWizardTest, TheDescriptionStartsAsARequestForInformation)
{
  EXPECT_EQ(wizard->objectName(), "RequestForInformationWizardBase");
  expectFrame({{wizard->mParticipantsTaskPlaceholder, "ParticipantsTaskPanel"},
               {wizard->mInsertDocumentsPlaceholder, "InsertDocumentsPanel"},
               {wizard->mProjectDescriptionPlaceholder, "QtRichTextEditorPanel"},
               {wizard->mNotificationsRemindersPlaceholder, "NotificationsRemindersPanel"},
               {wizard->mProjectInfoPlaceholder, "ProjectInfoPanel"},
               {wizard->mSummaryPlaceholder, "GeneralSummaryPanel"}});
  // The preset is checked before anything is typed, and the walk below leaves the editor alone, so
  // the same words must come back as the project's description.
  EXPECT_EQ(page<QtRichTextEditorPanel>()->getTextField()->toPlainText(), "Request For Information");
  EXPECT_EQ(declaredSlots(RequestForInformationWizard::staticMetaObject),
            (std::vector<std::string>{"back()", "help()", "next()"}));
  lookAtEveryPage("request-for-information-assistant");

  // Two participants: two tasks of four reminders each, and the editor's text as the description.
  walkToSummary("Q3 figures ");
  EXPECT_EQ(summaryName(), "Q3 figures");
  holdOutbox();
  wizard->finishButton()->click();
  xcptref<WorkflowProject> const project = queuedProject();
  ASSERT_TRUE(project);
  {
    SmartTransaction reading(session);
    EXPECT_STREQ(project->getProjectName().getConst(), "Q3 figures ");
    // Compares the stored description byte for byte with the editor's own HTML in UTF-8, so
    // nothing may be added or escaped on the way. The wizard is still open while the outbox is
    // held, so the editor can still be asked.
    EXPECT_STREQ(project->getDescription().getConst(), page<QtRichTextEditorPanel>()->text().toUtf8().constData());
    EXPECT_EQ(shownText(project->getDescription()), "Request For Information");
    std::vector<xcptref<WorkflowTask>> const tasks = projectTasksOf(project);
    ASSERT_EQ(tasks.size(), 2u);
    for (xcptref<WorkflowTask> const& task : tasks)
      EXPECT_EQ(actionsOf(xcptref<SmartObject>(task), WorkflowTask::kActions).size(), 4u);
    // The reminders hang on the tasks; the project itself carries no actions.
    EXPECT_THAT(actionsOf(xcptref<SmartObject>(project), WorkflowProject::kActions), IsEmpty());
  }
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(closed());
  ASSERT_EQ(starts().size(), 1u);
}

TEST_F(TelephoneCallWizardTest, ItsPagesOnTheFrame)
{
  EXPECT_EQ(wizard->objectName(), "TelephoneCallWizardBase");
  expectFrame({{wizard->mParticipantsTaskPlaceholder, "ParticipantsTaskPanel"},
               {wizard->mInsertDocumentsPlaceholder, "InsertDocumentsPanel"},
               {wizard->mNotificationsRemindersPlaceholder, "NotificationsRemindersPanel"},
               {wizard->mProjectInfoPlaceholder, "ProjectInfoPanel"},
               {wizard->mSummaryPlaceholder, "GeneralSummaryPanel"}});
  for (QtTimeEdit* time : {wizard->mDueDateTimeProjectDesc, wizard->mDueDateTimeFollowUp}) {
    EXPECT_FALSE(time->displayFormat().contains("ss")) << time->objectName().toStdString();
    EXPECT_TRUE(time->displayFormat().contains("AP")) << time->objectName().toStdString();
  }
  EXPECT_EQ(declaredSlots(TelephoneCallWizard::staticMetaObject),
            (std::vector<std::string>{"textEditLocationReturnPressed()", "back()", "help()", "next()"}));
  // Sets 100 characters in one go and expects the field to cut them to its limit, instead of
  // refusing the text.
  wizard->mSummary->setText(QString(100, QLatin1Char('x')));
  EXPECT_EQ(wizard->mSummary->text().size(), 80) << "the subject takes at most 80 characters";
  wizard->mSummary->clear();
  lookAtEveryPage("telephone-call-assistant");
  wizard->textEditLocationReturnPressed();
  // Equal on both sides whether or not the offscreen window is active, as focus can only be on the
  // attendees when it is.
  EXPECT_EQ(QApplication::focusWidget() == wizard->mtextEditAttendees, wizard->isActiveWindow());
}

TEST_F(TelephoneCallWizardTest, NoFollowUpAddsNoReminderTask)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  wizard->mRadioButtonNo->setChecked(true);
  walkToSummary("Supplier call");
  holdOutbox();
  wizard->finishButton()->click();
  xcptref<WorkflowProject> const project = queuedProject();
  ASSERT_TRUE(project);
  SmartTransaction reading(session);
  // Two entries of the same name are the two participants' tasks. A reminder task would show up as
  // a third.
  EXPECT_THAT(taskNamesOf(xcptref<SmartObject>(project)), ElementsAre("Follow the agenda", "Follow the agenda"));
  std::string const shown = shownText(project->getDescription());
  EXPECT_THAT(shown, HasSubstr("Follow up call required?  No"));
  // With No chosen, the follow-up date must not be printed after the answer. The text searched for
  // is the one the Yes case ends its notes with, apart from the answer itself.
  EXPECT_EQ(shown.find("Follow up call required?  No  \n\nDate and Time:"), std::string::npos);
}

TEST_F(TelephoneCallWizardTest, AFollowUpAddsTheMembersReminderTaskOnceWithItsTwoHandOvers)
{
  // Both function names are refused, so the first Finish fails whichever of them carries the
  // request.
  for (char const* function : {"addProject", "addProjects"})
    centre.refuse(function, "Project limit reached");
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  wizard->mtextEditWhom->setText(QString::fromUtf8("Ζωή <Ivan>"));
  wizard->mEditPhone->setText("+1 555 0100");
  wizard->mRadioButtonYes->setChecked(true);
  wizard->mDueDateFollowUp->setYMD(20240612);
  wizard->mDueDateTimeFollowUp->setHHMMSS(143000);
  walkToSummary("Supplier call");
  // Clears what the walk may have raised, so the exact match after Finish sees the error box
  // alone.
  takeBoxes();

  // Finish, the error answer, and Finish again.
  wizard->finishButton()->click();
  // The refusal arrives through the event loop, so events are run until the centre has been asked.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: Project limit reached"));
  // After the error Finish must be enabled again, or the second click would do nothing and the
  // test would prove nothing about repeating it.
  ASSERT_TRUE(wizard->finishEnabled(wizard->mSummaryPage));
  // Held from here on, so the second request waits in the queue instead of meeting the refusal
  // again.
  holdOutbox();
  wizard->finishButton()->click();

  // Taken from the wizard itself, since this is the project that both runs of Finish worked on. A
  // reminder added twice would make a fourth task in the list below.
  xcptref<WorkflowProject> const project = wizard->getProject();
  SmartTransaction reading(session);
  EXPECT_THAT(taskNamesOf(xcptref<SmartObject>(project)),
              ElementsAre("Follow the agenda", "Follow the agenda", FollowUpReminder::kTaskName));
  std::vector<xcptref<WorkflowTask>> const tasks = projectTasksOf(project);
  ASSERT_EQ(tasks.size(), 3u);
  // The reminder comes after the participants' tasks, so it is the last of the three.
  xcptref<WorkflowTask> const reminder = tasks.back();
  EXPECT_STREQ(reminder->getDescription().getConst(), FollowUpReminder::kDescription);
  PTime due;
  // The due moment is built from the same packed date and time that were set in the follow-up
  // fields, so the task must take over both.
  due.setDateTime(20240612, 143000);
  EXPECT_EQ(reminder->getDueDate().getDateTime(), due.getDateTime());
  // Jo, through the contact that the contact centre knows for jo.
  xcptref<SmartObject> const assignee = reminder->getChildWithName(WorkflowTask::kAssignee);
  ASSERT_TRUE(assignee);
  EXPECT_TRUE(assignee->isOfType(AnyContactAssignee::GetType()));
  EXPECT_STREQ(assignee->getXString(AnyContactAssignee::kContactID, "").getConst(), "c1");
  EXPECT_STREQ(assignee->getXString(AnyContactAssignee::kContactName, "").getConst(), "jo");
  EXPECT_EQ(reminder->getPriorityEnum(), WorkflowTask::kNormal);
  // Only the two hand-overs: to the reminders group at once (a day before Finish), to jo when due.
  std::vector<xcptref<Action>> const actions = actionsOf(xcptref<SmartObject>(reminder), WorkflowTask::kActions);
  ASSERT_EQ(actions.size(), 2u);
  PTime dayBefore;
  dayBefore.subtractDays(1);
  std::vector<uint64_t> moments;
  std::vector<bool> toGroup;
  for (xcptref<Action> const& action : actions) {
    EXPECT_EQ(action->getActionType(), Action::kTransferTask);
    EXPECT_EQ(action->getStartTime(), Action::kOn);
    moments.push_back(action->getOnValues().getDateTime());
    // The two hand-overs are told apart by the type of their new assignee: a group for one, a
    // single contact for the other.
    toGroup.push_back(action->getChildWithName(Action::kTransferAssignee)->isOfType("GroupAssignee"));
  }
  // Compared without regard to order, so the test does not depend on which hand-over is stored
  // first.
  EXPECT_THAT(moments, ::testing::UnorderedElementsAre(dayBefore.getDateTime(), due.getDateTime()));
  EXPECT_THAT(toGroup, ::testing::UnorderedElementsAre(true, false));
  // Stops before the last task, the reminder, which has two actions. With three tasks the indexes
  // are 0 and 1, the participants' tasks with their usual four.
  for (size_t index = 0; index + 1 < tasks.size(); ++index)
    EXPECT_EQ(actionsOf(xcptref<SmartObject>(tasks[index]), WorkflowTask::kActions).size(), 4u);

  // The notes, with the follow-up line.
  std::string const description = project->getDescription().getConst();
  // The brackets typed around the name are stored as entities, so the name is not taken for a tag
  // and shows in full below.
  EXPECT_THAT(description, HasSubstr("Ζωή &lt;Ivan&gt;"));
  std::string const shown = shownText(project->getDescription());
  EXPECT_THAT(shown, HasSubstr("To whom did you speak?  Ζωή <Ivan>"));
  EXPECT_THAT(shown, HasSubstr("Telephone Number:  +1 555 0100"));
  EXPECT_THAT(shown, HasSubstr("Follow up call required?  Yes  \n\nDate and Time:  Wed, 12 Jun, 2024; 02:30:00 PM"));
}

// With the designer box ticked, Finish closes the wizard without queuing a start and opens the
// start dialog instead. The project is sent when that dialog is confirmed, and must still carry
// the notes and the reminder.
TEST_F(TelephoneCallWizardTest, TheDesignerGetsTheNotesAndTheReminderTask)
{
  ASSERT_TRUE(nextTo(wizard->mDescriptionPage));
  wizard->mRadioButtonYes->setChecked(true);
  walkToSummary("Supplier call");
  // Held so that a start sent by the wizard itself would stay in the queue and be caught by the
  // check that it is empty.
  holdOutbox();
  page<NotificationsRemindersPanel>()->mDesignerCheckBox->setChecked(true);
  wizard->finishButton()->click();
  ASSERT_TRUE(closed());
  EXPECT_THAT(queuedStarts(), IsEmpty());
  auto* const designer =
    qobject_cast<StartProjectDlg*>(QtObjectFinder::FindTopLevelWidget(StartProjectDlg::kStartProjectDlg));
  // The lookup and the cast give null if the dialog is not there or is of another type, so this
  // stops the test before it is used.
  ASSERT_TRUE(designer);
  saveScreenshot(*designer, "telephone-call-assistant-designer");
  // The connection is restored before the dialog is confirmed, so its start request can go out,
  // and the loop below waits for it to reach the centre.
  Outbox::Get().setInternetConnection(true);
  designer->mStartProjectOK->click();
  ASSERT_TRUE(runEventsUntil([&] { return !starts().empty(); }));
  EXPECT_THAT(starts()[0].imported, HasSubstr(FollowUpReminder::kTaskName));
  EXPECT_THAT(starts()[0].imported, HasSubstr("Follow up call required?"));
}
