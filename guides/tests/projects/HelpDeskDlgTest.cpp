// The help-desk dialog over jo's office: the person who needs help preset from the resource cache
// and changed through the contact selector, Request Help filling the firm's template (description,
// due in an hour, the first task passed on to the category's IT group) and queuing one start of a
// project in the outbox, the request kept once it was told as sent, and the template answers that
// hold no project.
#include "guides/HelpDeskDlg.h"
#include "guides/tests/projects/ProjectWizardsTestSupport.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/model/GroupAssignee.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Drives the help-desk dialog through its own buttons and judges it by what leaves it: the boxes
// recorded by the fixture, the queries that reached the workflow centre, and the messages left in
// the outbox. The two parties the dialog turns to, the centre with its template and the contact
// selector, get their answers set before the click that needs them. The outbox is held before
// Request Help is clicked, so that a queued start can still be read afterwards. Objects made for
// the selector stay in a list of the fixture until it is torn down.
class HelpDeskDlgTest : public ProjectWizardsTest
{
protected:
  void TearDown() override
  {
    // The answerer goes first, since its lambda still holds a reference to the selection that is
    // shattered next.
    ModalQuestion::SetDialogAnswerer(nullptr);
    {
      // The inner braces end this transaction before the base fixture starts to take down what it
      // set up.
      SmartTransaction dropping(session);
      for (xcptref<SmartObject> const& selection : selections)
        modify(selection)->shatter();
    }
    ProjectWizardsTest::TearDown();
  }

  // The centre's help-desk template: a project with one task, or one without tasks.
  void serveTemplate(bool withTask)
  {
    centre.answerObjects("exportProjectTemplate", exportOf([withTask] {
                           xcptref<SmartObject> const answer(new SmartObject());
                           modify(answer)->setName("Answer");
                           xcptref<WorkflowProject> const project(new WorkflowProject());
                           modify(project)->setProjectName(HelpDeskDlg::kTemplateName);
                           if (withTask) {
                             xcptref<WorkflowTask> const task(new WorkflowTask());
                             modify(task)->setTaskName("Triage");
                             modify(project)->addTask(0u, task);
                           }
                           // The project hangs below the template node under its name. The refused
                           // case of the last test sets a bare "Template" node instead, with no
                           // project below it.
                           modify(answer)->setNode("Template~Help Desk", xcptref<SmartObject>(project));
                           return answer;
                         }));
  }

  // The contact selector answers with Kim Lee; cancelled, it answers nothing.
  void answerSelector(bool choose)
  {
    // Stays null when nothing is chosen, and the answerer below then does no more than reject the
    // selector.
    xcptref<SmartObject> selection;
    if (choose) {
      SmartTransaction making(session);
      selection = new SmartObject();
      xcptref<ContactSummary> const kim(new ContactSummary());
      modify(kim)->setValue(ContactSummary::kContactID, "c2");
      modify(kim)->setValue(ContactSummary::kFirstName, "Kim");
      modify(kim)->setValue(ContactSummary::kLastName, "Lee");
      modify(selection)->addChild("c2", xcptref<SmartObject>(kim));
      // Kept so that TearDown can shatter it; the test itself never sees this object.
      selections.push_back(selection);
    }
    // Captures the selection by value, because the lambda runs at a later click, when this method
    // has long returned.
    ModalQuestion::SetDialogAnswerer([selection](QDialog& dialog) {
      auto* const selector = dynamic_cast<ContactSelectorDlg*>(&dialog);
      if (selector && selection)
        emit selector->contactSelected(selection);
      // The selector is rejected in both cases, even after Kim was emitted. A changed name in the
      // dialog therefore comes from the contactSelected signal and not from the selector's result.
      dialog.reject();
    });
  }

  std::vector<xcptref<SmartObject>> selections;
};
} // namespace

TEST_F(HelpDeskDlgTest, TheMembersOwnContactIsPresetAndTheSelectorReplacesIt)
{
  HelpDeskDlg dialog;
  EXPECT_EQ(dialog.objectName(), "HelpDeskDlg");
  EXPECT_EQ(dialog.windowTitle(), "Help Desk");
  EXPECT_GE(dialog.width(), 464);
  EXPECT_GE(dialog.height(), 362);
  QStringList categories;
  for (int i = 0; i < dialog.mCategory->count(); ++i)
    categories << dialog.mCategory->itemText(i);
  EXPECT_EQ(categories, QStringList({"Hardware", "Software", "Network", "Internet Connection", "Other"}));
  EXPECT_TRUE(dialog.mResource->isReadOnly());
  // "Jo" is contact c1 of the resource cache. The whole text is kept to compare it after the
  // cancelled selector.
  QString const own = dialog.mResource->text();
  EXPECT_THAT(own.toStdString(), HasSubstr("Jo"));
  dialog.show();
  wizardtest::screenshot(dialog, "help-desk");

  // The cancelled round has to come first: once Kim is taken over, the text could no longer equal
  // the preset one.
  answerSelector(false);
  dialog.mResourceSelectButton->click();
  EXPECT_EQ(dialog.mResource->text(), own);
  answerSelector(true);
  dialog.mResourceSelectButton->click();
  EXPECT_THAT(dialog.mResource->text().toStdString(), HasSubstr("Kim"));
  EXPECT_THAT(dialog.mResource->text().toStdString(), HasSubstr("Lee"));
}

TEST_F(HelpDeskDlgTest, RequestHelpQueuesTheFilledTemplateAndTheSentRequestStays)
{
  serveTemplate(true);
  holdOutbox();
  // On the heap, so that the test can destroy the dialog before it reads the outbox.
  auto dialog = std::make_unique<HelpDeskDlg>();
  dialog->mCategory->setCurrentText("Internet Connection");
  dialog->mDescription->setPlainText("The modem blinks red.");
  dialog->show();
  dialog->mRequestHelpButton->click();
  // takeBoxes empties the record as it returns it, so this matches exactly the one box shown since
  // the start.
  EXPECT_THAT(takeBoxes(), ElementsAre("Request has been sent: Your request for help has been sent.\n\nYou will be "
                                       "contacted by a technician shortly."));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->mRequestHelpButton->isEnabled());
  // The location is URL-encoded: "%0A" is a line feed, "+" a space, "%23" a "#" and "%3A" a colon.
  // It reads "IT", then on a new line "Help Desk Request for #Primary:FirstName#", with the
  // placeholder still unfilled.
  EXPECT_THAT(centre.queriesFor("exportProjectTemplate"),
              ElementsAre(HasSubstr("location=IT%0AHelp+Desk+Request+for+%23Primary%3AFirstName%23")));
  // Told as sent, the request outlives the dialog.
  dialog.reset();

  std::vector<xcptref<SmartObject>> const messages = queued();
  // Must be fatal, as messages[0] is read below.
  ASSERT_EQ(messages.size(), 1u);
  SmartTransaction reading(session);
  xcptref<StartProjectMessage> const start(messages[0]);
  EXPECT_STREQ(start->getSender().getConst(), "jo");
  EXPECT_STREQ(start->getRecipient().getConst(), "jo");
  EXPECT_STREQ(start->getDepartment().getConst(), "IT");
  EXPECT_FALSE(start->shouldContinue());
  EXPECT_FALSE(start->getBoolean(StartProjectMessage::kStartInUsersDept, false));
  XStringList primaries;
  start->getPrimaries(primaries);
  ASSERT_EQ(primaries.getLength(), 1u);
  // The preset person, jo's own contact c1, becomes the only primary of the project.
  EXPECT_STREQ(primaries.getFirst(), "c1");

  xcptref<WorkflowProject> const project(start->getProject());
  EXPECT_STREQ(project->getDescription().getConst(), "Category: Internet Connection\n\nProblem: The modem blinks red.");
  // The fixture's clock stands at 10:20 on 3 June 2024, so an hour later is 11:20:00, written as
  // 20240603112000. The task below carries the same time.
  EXPECT_EQ(project->getDueDate().getDateTime(), 20240603112000u);
  SmartIterator tasks = project->getChildWithName(WorkflowProject::kTasks)->getIterToFirstAbstractChild();
  xcptref<WorkflowTask> const task(tasks.next(nullptr));
  EXPECT_STREQ(task->getAssignedTo(false).getConst(), "#Originator#");
  EXPECT_EQ(task->getDueDate().getDateTime(), 20240603112000u);
  XString actionName;
  SmartIterator actions = task->getActions()->getIterToFirstAbstractChild();
  xcptref<Action> const action(actions.next(&actionName));
  // The action is named by the day of the overridden clock; next() fills the name in as it returns
  // the action.
  EXPECT_STREQ(actionName.getConst(), "20240603");
  EXPECT_EQ(action->getActionType(), Action::kTransferTask);
  EXPECT_EQ(action->getStartTime(), Action::kImmediately);
  xcptref<GroupAssignee> const group(action->getChildWithName(Action::kTransferAssignee));
  XString groupName;
  XString department;
  group->getGroup(xcptref<SmartObject>(), groupName, department);
  // The group bears the name of the category chosen above, so another category would lead to
  // another group.
  EXPECT_STREQ(groupName.getConst(), "Internet Connection");
  EXPECT_STREQ(department.getConst(), "IT");
}

TEST_F(HelpDeskDlgTest, ATemplateWithoutTasksIsStillSentAndOneWithoutAProjectIsRefused)
{
  holdOutbox();
  struct Case
  {
    char const* name;
    std::function<void()> serve;
    size_t queued;
  };
  // The order matters: the outbox is held for the whole loop and not emptied between cases, so
  // each count is a running total, 0, 0, then 1. A further sending case at the end would have to
  // expect 2.
  std::vector<Case> const cases = {
    {"no project", [this] { centre.answerObjects("exportProjectTemplate", exportOf([] {
                                                   xcptref<SmartObject> const answer(new SmartObject());
                                                   modify(answer)->setName("Answer");
                                                   modify(answer)->setNode("Template", new SmartObject());
                                                   return answer;
                                                 })); },
     0},
    {"empty answer", [this] { centre.answerText("exportProjectTemplate", "200 OK"); }, 0},
    {"no tasks", [this] { serveTemplate(false); }, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.serve();
    HelpDeskDlg dialog;
    dialog.show();
    dialog.mRequestHelpButton->click();
    std::vector<std::string> const shown = takeBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(queued().size(), c.queued);
    if (c.queued == 0) {
      // Only the common start and end of the text are matched, so the two refusals may differ in
      // between. The dialog stays open with its button enabled, and the member can ask again.
      EXPECT_THAT(shown[0], HasSubstr("Request not sent: The "));
      EXPECT_THAT(shown[0], HasSubstr("so no request was sent"));
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_TRUE(dialog.mRequestHelpButton->isEnabled());
      wizardtest::screenshot(dialog, std::string("refused-") + c.name);
    } else {
      EXPECT_THAT(shown[0], HasSubstr("Request has been sent"));
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
}
