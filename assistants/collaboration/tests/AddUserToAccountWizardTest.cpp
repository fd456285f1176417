// The Add User assistant walked offscreen over jo's office: the user type and its confirmation,
// the task named on the first Next, Finish refusing without contacts or, for internal resources,
// without administrator rights, and the queued project of one task per contact with its three
// scheduled actions.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistants/collaboration/pages/AddRemoveParticipantsPanel.h"
#include "assistants/collaboration/wizards/AddUserToAccountWizard.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/model/Action.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

// The assistant with its project steps open to the tests.
class OpenAddUserWizard : public AddUserToAccountWizard
{
public:
  using AddUserToAccountWizard::AddUserToAccountWizard;
  using AddUserToAccountWizard::cancelProject;
  using AddUserToAccountWizard::copyDlgToProject;
};

// Each test sets the account up first if it needs to and then calls open(), so the wizard is not
// made in SetUp. That also lets the last test put a subclass of the wizard in the same member.
class AddUserToAccountWizardTest : public AssistantWalkTest
{
protected:
  void TearDown() override
  {
    // The wizard goes before the base class clears the fixed clock and unloads the embedded
    // pictures, so it never outlives them. A test that made no wizard leaves a null pointer here,
    // which delete ignores.
    delete wizard.data();
    AssistantWalkTest::TearDown();
  }

  void open()
  {
    wizard = new AddUserToAccountWizard(SmartRef());
    wizard->show();
  }

  void account(AccountInfo::ResourceType type)
  {
    // The account is exported to text once, and the handler below keeps its own copy of that text,
    // because it may be called after this function has returned.
    std::string const info = exportOf([type] {
      xcptref<AccountInfo> const made(new AccountInfo());
      modify(made)->setValue(AccountInfo::kYourResourceType, int32_t(type));
      return xcptref<SmartObject>(made);
    });
    postOffice.on("getAccountInfo", [info](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(info); });
    // The answer is registered before the old information is invalidated, so that the next fetch
    // finds it. The wait ends at the first account information that isn't null. A failed ASSERT
    // leaves only this helper, not the test that called it.
    inbox().invalidateAccountInfo();
    ASSERT_TRUE(eventually([] { return !VedureraZeraruvInbox::Get().getAccountInfo().isNull(); }));
  }

  // Ann and Carl chosen on the contacts page.
  void chooseAnnAndCarl()
  {
    auto* const page = wizard->findChild<AddRemoveParticipantsPanel*>();
    ASSERT_NE(page, nullptr);
    // The selection is handed straight to the panel, without clicking through its contact list.
    // The panel is found by type among the wizard's children, so the wizard has to be open
    // already.
    page->existingResourceSelected(annAndCarl());
  }

  void chooseResources()
  {
    // Both are needed to get past the opening page: with the radio button alone, Next stays there
    // and shows a box.
    wizard->mRadioButtonResources->setChecked(true);
    wizard->mCheckBoxUnderstand->setChecked(true);
  }

  std::string taskName()
  {
    // The task is read inside a transaction. The name is returned as a std::string, a copy that
    // stays valid once the transaction has ended.
    SmartTransaction reading(session);
    return wizard->getTask()->getTaskName().getConst();
  }

  QPointer<AddUserToAccountWizard> wizard;
};

TEST_F(AddUserToAccountWizardTest, TheFormOpensWithParticipantsOnlyAndATaskDueInThreeDays)
{
  open();
  EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Add User to Vesk Account Assistant"));
  EXPECT_EQ(wizard->currentPage(), wizard->mOpeningPage);
  EXPECT_TRUE(wizard->mRadioButtonParticipants->isChecked());
  EXPECT_FALSE(wizard->mRadioButtonResources->isChecked());
  EXPECT_FALSE(wizard->mCheckBoxUnderstand->isChecked());
  EXPECT_FALSE(wizard->helpButton()->isVisible());
  EXPECT_EQ(wizard->title(wizard->mCollaboratorPage), QStringLiteral("Step 2 of 2"));
  // The expected text contains a carriage return with each line feed and a dash outside ASCII, so
  // both the line ends and the UTF-8 encoding of this source matter to the match.
  EXPECT_THAT(wizard->textLabel3_2->text().toStdString(), HasSubstr("<ul>\r\n<li><b>Access Your Contact List</b> –"));
  EXPECT_EQ(taskName(), AddUserToAccountWizard::kParticipantTaskName);
  {
    SmartTransaction reading(session);
    PTime const due = wizard->getTask()->getDueDate();
    // The fixture's clock stands at 3 June 2024, and three days later is 20240606.
    EXPECT_EQ(due.getDate(), 20240606u);
    std::string const description = wizard->getTask()->getDescription().getConst();
    EXPECT_THAT(description, HasSubstr("Instructions for installing Vesk"));
    EXPECT_THAT(description, HasSubstr("Debian 12"));
  }
  saveScreenshot(*wizard, "add-user-opening");
}

TEST_F(AddUserToAccountWizardTest, InternalResourcesNeedTheConfirmationAndNameTheTaskOnTheFirstNext)
{
  open();
  wizard->mRadioButtonResources->setChecked(true);
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mOpeningPage);
  // takeBoxes() joins caption and text with a colon and empties its list, so a later call sees
  // only newer boxes.
  EXPECT_THAT(takeBoxes(), ElementsAre("Incomplete data: You have not checked the read and understand checkbox. You "
                                       "must check this box before proceeding."));
  wizard->mCheckBoxUnderstand->setChecked(true);
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  EXPECT_EQ(taskName(), AddUserToAccountWizard::kResourceTaskName);
  saveScreenshot(*wizard, "add-user-contacts");

  // A later visit changes the type but no longer the task's name.
  wizard->backButton()->click();
  wizard->mRadioButtonParticipants->setChecked(true);
  wizard->nextButton()->click();
  EXPECT_EQ(wizard->currentPage(), wizard->mCollaboratorPage);
  EXPECT_EQ(taskName(), AddUserToAccountWizard::kResourceTaskName);
}

TEST_F(AddUserToAccountWizardTest, FinishRefusesWithoutContactsAndInternalResourcesWithoutAnAdministrator)
{
  account(AccountInfo::kResource);
  open();
  chooseResources();
  wizard->nextButton()->click();
  // The outbox is held before Finish is clicked. Otherwise a queued project could already have
  // been sent, and the empty list checked below would prove nothing.
  holdOutbox();
  wizard->finishButton()->click();
  // The first Finish has no contacts and must show exactly one box. Taking it here keeps it out of
  // the comparison after the second Finish.
  ASSERT_EQ(takeBoxes().size(), 1u);
  chooseAnnAndCarl();
  wizard->finishButton()->click();
  // The doubled colon is no slip: the caption is "Warning:" and takeBoxes() adds ": " after it.
  EXPECT_THAT(takeBoxes(), ElementsAre("Warning:: Only an administrator of this Vesk account can add Internal "
                                       "Resources. Please choose Participant Only."));
  EXPECT_THAT(queuedStarts(), IsEmpty());
  // A refusal leaves Finish enabled, so the user can correct the choice and try again. After a
  // successful Finish the next test expects it to be disabled.
  EXPECT_TRUE(wizard->finishEnabled(wizard->mCollaboratorPage));
  EXPECT_THAT(contacts.requestsFor("changeContact"), IsEmpty());
}

TEST_F(AddUserToAccountWizardTest, FinishQueuesOneHighPriorityTaskPerContactWithThreeActions)
{
  account(AccountInfo::kAdmin);
  open();
  chooseResources();
  wizard->nextButton()->click();
  chooseAnnAndCarl();
  holdOutbox();
  wizard->finishButton()->click();
  EXPECT_FALSE(wizard->finishEnabled(wizard->mCollaboratorPage));
  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  // Two contacts still make a single request, whose project holds a task for each. The ASSERT
  // protects the queued[0] accesses that follow.
  ASSERT_EQ(queued.size(), 1u);
  SmartTransaction reading(session);
  xcptref<WorkflowProject> const project(queued[0]->getProject());
  EXPECT_STREQ(project->getProjectName().getConst(), AddUserToAccountWizard::kResourceTaskName);
  EXPECT_FALSE(queued[0]->getRelatedItems());
  EXPECT_EQ(PTime(project->getDueDate()).getDate(), 20240606u);
  // Both tasks carry the same name, since the contact's name is not part of it. Two equal entries
  // therefore stand for Ann and Carl.
  EXPECT_THAT(taskNamesOf(xcptref<SmartObject>(project)),
              ElementsAre(AddUserToAccountWizard::kResourceTaskName, AddUserToAccountWizard::kResourceTaskName));
  xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
  // The loop has no increment because next() both returns the child and advances the iterator. The
  // null argument says that the child's name isn't wanted.
  for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<WorkflowTask> const task(it.next(nullptr));
    EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kHigh);
    xcptref<SmartObject> const actions = task->getChildWithName(WorkflowTask::kActions);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->getNumChildren(), 3u);
  }
  // Ann is an internal resource already: only Carl's contact changes.
  EXPECT_EQ(contacts.requestsFor("changeContact").size(), 1u);
}

TEST_F(AddUserToAccountWizardTest, ParticipantsOnlyLeavesTheContactsAlone)
{
  // The form opens on participants only, so Next needs no confirmation and no account type is set
  // up first.
  open();
  wizard->nextButton()->click();
  chooseAnnAndCarl();
  holdOutbox();
  wizard->finishButton()->click();
  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_EQ(queued.size(), 1u);
  {
    SmartTransaction reading(session);
    xcptref<WorkflowProject> const project(queued[0]->getProject());
    EXPECT_STREQ(project->getProjectName().getConst(), AddUserToAccountWizard::kParticipantTaskName);
    EXPECT_THAT(taskNamesOf(xcptref<SmartObject>(project)),
                ElementsAre(AddUserToAccountWizard::kParticipantTaskName, AddUserToAccountWizard::kParticipantTaskName));
  }
  EXPECT_THAT(contacts.requestsFor("changeContact"), IsEmpty());
}

TEST_F(AddUserToAccountWizardTest, CancellingClosesTheProjectThatManyDaysAfterItsDueDate)
{
  // The local name hides the fixture's open() within this test. Storing the pointer in the
  // fixture's member as well leaves the deletion to TearDown.
  auto* const open = new OpenAddUserWizard(SmartRef());
  wizard = open;
  // The project is filled from the form first, as the closing date is counted from the project's
  // due date.
  open->copyDlgToProject();
  open->cancelProject(5);
  SmartTransaction reading(session);
  xcptref<SmartObject> const actions = open->getProject()->getChildWithName(WorkflowProject::kActions);
  ASSERT_TRUE(actions);
  ASSERT_EQ(actions->getNumChildren(), 1u);
  XString name;
  xcptref<Action> const action(actions->getIterToFirstAbstractChild().next(&name));
  EXPECT_STREQ(name.getConst(), "20240603") << "named by the date it was filed";
  EXPECT_EQ(action->getActionType(), Action::kClose);
  EXPECT_EQ(action->getStartTime(), Action::kOn);
  // The due date is 6 June, and five days more give 20240611. Counting from the clock's 3 June
  // would have given 20240608.
  EXPECT_EQ(action->getOnValues().getDate(), 20240611u);
}

} // namespace
