// The project-building operations against the stand-in contact centre with the clock set in New
// York time: every notification kind's action from the table, repeating reminders, the kinds that
// ask nothing, unique names on one day, refusals that file nothing, the close action, transfer
// notes, assignment by name, dependencies, the project name's check and the inbox jump.
#include "assistants/collaboration/tests/ProjectBuildingTestSupport.h"

#include "assistants/collaboration/wizards/EmailWizard.h"

#include "objects/model/SmartIterator.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"

#include <QMainWindow>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

uint64_t onTime(xcptref<Action> const& action)
{
  PTime const on = action->getOnValues();
  return on.isTimeSetTo0() ? 0 : on.getDateTime();
}

// "Individual:<member>", "Group:<group>" or "" for the transfer assignee.
std::string transferOf(xcptref<Action> const& action)
{
  xcptref<SmartObject> const assignee = action->getChildWithName(Action::kTransferAssignee);
  if (assignee.isNull())
    return "";
  std::string const kind = assignee->isOfType(GroupAssignee::GetType()) ? "Group:" : "Individual:";
  return kind + xcptref<Assignee>(assignee)->getAssignee(nullptr).getConst();
}

std::vector<std::string> namesIn(xcptref<SmartObject> const& folder)
{
  return folder.isNull() ? std::vector<std::string>{} : childNamesOf(folder);
}

// A loaded skill set of that name whose page sits in the main window's skill set tabs.
class TabbedSkillSet : public SkillSet
{
public:
  TabbedSkillSet(char const* name, QMainWindow& window, QWidget* page)
  {
    mName = name;
    mMainWindow = &window;
    mPage = page;
  }
  ~TabbedSkillSet() override = default;
};

} // namespace

class EmailWizardOperationsTest : public ProjectBuildingTest
{
protected:
  void SetUp() override
  {
    ProjectBuildingTest::SetUp();
    makeProject();
  }

  std::vector<std::string> taskActions() const { return namesIn(task->getChildWithName("Actions")); }
  std::vector<std::string> projectActions() const { return namesIn(project->getChildWithName("Actions")); }
};

TEST_F(EmailWizardOperationsTest, EachKindBuildsTheActionOfItsRow)
{
  struct Row
  {
    int kind;
    char const* text;
    uint8_t type;
    uint8_t start;
    uint64_t on;
    char const* to;
    char const* toNames;
    char const* subject;
    std::string transfer;
    bool underProject;
  };
  Row const rows[] = {
    {0, "", Action::kDelivery, Action::kOn, 20260309090000, "101", "Ann Smith", "Task Reminder: Draft", "", false},
    {1, "", Action::kDelivery, Action::kOn, 20260310090005, "101", "Ann Smith", "Past Due Task: Draft", "", false},
    {2, "", Action::kDelivery, Action::kOn, 20260310090005, "900", "Jo Ward", "Past Due Task: Draft", "", false},
    {3, "bob", Action::kTransferTask, Action::kOn, 20260312090000, "", "", "", "Individual:bob", false},
    {4, "", Action::kDelivery, Action::kUponCompletion, 0, "900", "Jo Ward", "Task Closed: Draft", "", false},
    {5, "", Action::kTransferTask, Action::kOn, 20260310090000, "101", "Ann Smith", "", "", false},
    {6, "Cy Jones", Action::kDelivery, Action::kUponCompletion, 0, "303", "Cy Jones", "Task Completed: Draft", "",
     false},
    {7, "", Action::kDelivery, Action::kUponCriticalError, 0, "900", "Jo Ward", "Critical Error: Draft", "", false},
    {8, "bob", Action::kTransferTask, Action::kOn, 20260310090000, "", "", "", "Individual:bob", false},
    // Due at once: a day before now.
    {9, "bob", Action::kTransferTask, Action::kOn, 20260304100000, "", "", "", "Group:Reminders Notifications",
     false},
    // The project's due date plus 30 days, at the same local hour across the change of time.
    {10, "", Action::kDelivery, Action::kOn, 20260322090000, "101", "Ann Smith", "Canceling Project: Launch", "",
     true},
    {11, "", Action::kDelivery, Action::kOn, 20260322090000, "900", "Jo Ward", "Canceling Project: Launch", "",
     true},
  };
  xcptref<Contact> joContact = contactOf(jo);
  for (Row const& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    xcptref<Action> const action = EmailWizard::SetActionOnAttributes(row.kind, task, row.text, 0, project);
    EXPECT_EQ(action->getActionType(), row.type);
    EXPECT_EQ(action->getStartTime(), row.start);
    EXPECT_EQ(onTime(action), row.on);
    EXPECT_EQ(transferOf(action), row.transfer);
    EXPECT_EQ(action->getSubjectText(), row.subject);
    bool const delivers = row.kind != 3 && row.kind != 8 && row.kind != 9;
    EXPECT_EQ(action->hasChild(Action::kContact), delivers);
    if (delivers) {
      EXPECT_EQ(action->getDeliveryContactText(), row.to);
      EXPECT_EQ(action->getDeliveryNamesText(), row.toNames);
      EXPECT_EQ(action->getDeliveryContact(), uint32_t(Action::kIndividuals));
      EXPECT_EQ(action->getDeliveryContactSenderText(), "900");
      EXPECT_EQ(action->getDeliveryNameSenderText(), "Jo Ward");
      EXPECT_EQ(action->getDeliveryContactSender(), uint32_t(Action::kIndividuals));
      EXPECT_EQ(action->getTaskStatusOption(), 0u);
    }
    EXPECT_FALSE(action->hasChild(Action::kDeliveryPlain));
    if (*row.subject) {
      xcptref<Contact> assignee = contactOf(row.kind == 6 ? cy : ann);
      EXPECT_EQ(std::string(action->getMessageText()),
                std::string(EmailWizard::FormatEmailBody(row.kind, task, assignee, joContact, 0)));
    } else {
      EXPECT_EQ(action->getMessageText(), "");
    }
    // Filed where it belongs, under today's date.
    EXPECT_EQ(action->getProject().isNull(), false);
    EXPECT_EQ(action->getTask().isNull(), row.underProject);
  }
  EXPECT_EQ(taskActions().size(), 10u);
  EXPECT_EQ(projectActions(), (std::vector<std::string>{"20260305", "20260305_0"}));
}

// Two contacts named Ann Smith: the centre's name lookup gives the second, so only an identifier
// tells them apart. A notice goes to the contact the assignee or the caller identifies, asking the
// centre by name for the member alone; without an identifier kind 6 still goes by the name.
TEST_F(EmailWizardOperationsTest, NoticesOfContactsOfOneNameGoEachToItsOwnContact)
{
  Person const otherAnn{"102", "Ann", "Smith", nullptr, Contact::kPreferWorkEmail, "", "ann2@work.example", "", ""};
  store(otherAnn);
  struct Case
  {
    int kind;
    char const* assigneeID;
    char const* contactID;
    char const* to;
    size_t nameLookups;
  };
  Case const cases[] = {
    {0, "101", "", "101", 1},   {0, "102", "", "102", 1},  {1, "101", "", "101", 1},
    {5, "101", "", "101", 1},   {5, "102", "", "102", 1},  {10, "101", "", "101", 1},
    {6, "102", "101", "101", 1}, {6, "101", "102", "102", 1}, {6, "101", "", "102", 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " for " + c.assigneeID + "/" + c.contactID);
    makeProject();
    modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee(c.assigneeID, "Ann Smith")));
    size_t const before = requests("getContactID");
    xcptref<Action> const action = EmailWizard::SetActionOnAttributes(c.kind, task, "Ann Smith", 0, project, c.contactID);
    EXPECT_EQ(action->getDeliveryContactText(), c.to);
    EXPECT_EQ(action->getDeliveryNamesText(), "Ann Smith");
    EXPECT_EQ(action->getDeliveryContactSenderText(), "900");
    EXPECT_EQ(requests("getContactID") - before, c.nameLookups);
    if (c.kind != EmailWizard::kCloseWithNote) {
      xcptref<Contact> recipient = contactOf(std::string(c.to) == "101" ? ann : otherAnn);
      xcptref<Contact> joContact = contactOf(jo);
      EXPECT_EQ(std::string(action->getMessageText()),
                std::string(EmailWizard::FormatEmailBody(c.kind, task, recipient, joContact, 0)));
    }
  }
}

TEST_F(EmailWizardOperationsTest, KindFiveClosesTheTaskWithTheMembersTransferNote)
{
  xcptref<Action> const action = EmailWizard::SetActionOnAttributes(5, task, "", 0, project);
  EXPECT_EQ(action->getUint8(Action::kTransferChangeStatus, 99), uint8_t(WorkflowTask::kClosed));
  xcptref<ProgressNote> const note(action->getChildWithName(Action::kTransferNote));
  EXPECT_EQ(note->getComments(), "Task Closed.");
  EXPECT_EQ(note->getAddedBy(), "jo");
  EXPECT_EQ(note->getAction(), ProgressNote::kTaskActionPerformed);
  EXPECT_EQ(note->getNoteType(), ProgressNote::kTaskType);
  PTime date;
  note->getDate(date);
  EXPECT_EQ(date.getDateTime(), 20260305100000u);
}

TEST_F(EmailWizardOperationsTest, RepeatingModeRepeatsEveryThreeDaysWithoutAFixedTime)
{
  for (int kind : {0, 1, 3, 4, 10}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    xcptref<Action> const action = EmailWizard::SetActionOnAttributes(kind, task, "bob", 1, project);
    EXPECT_EQ(action->getStartTime(), Action::kEvery);
    EXPECT_EQ(onTime(action), 0u);
    int32_t count = 0;
    uint32_t unit = 0;
    XString time("x");
    action->getEveryValues(count, unit, time);
    // The task-event kinds are not scheduled by time at all.
    EXPECT_EQ(count, kind == 4 ? 0 : 3);
    EXPECT_EQ(unit, kind == 4 ? 0u : 3u);
    EXPECT_EQ(time, "");
  }
}

TEST_F(EmailWizardOperationsTest, TransfersAtTheDueDateAndToTheGroupAskTheContactCentreNothing)
{
  EmailWizard::SetActionOnAttributes(8, task, "bob", 0, project);
  EmailWizard::SetActionOnAttributes(9, task, "", 0, project);
  EXPECT_EQ(requests("getContactID"), 0u);
  EXPECT_EQ(requests("getContact"), 0u);
  // One day: the second name is made unique.
  EXPECT_EQ(taskActions(), (std::vector<std::string>{"20260305", "20260305_0"}));
}

TEST_F(EmailWizardOperationsTest, ActionsAreFiledUnderTheLocalDate)
{
  // 23:30 in New York is already the next day in UTC.
  clock.setNow(20260305233000);
  EmailWizard::SetActionOnAttributes(8, task, "bob", 0, project);
  EmailWizard::CancelProject(30, project);
  EXPECT_EQ(taskActions(), std::vector<std::string>{"20260305"});
  EXPECT_EQ(projectActions(), std::vector<std::string>{"20260305"});
}

TEST_F(EmailWizardOperationsTest, AFailedLookupThrowsAndFilesNothing)
{
  struct Case
  {
    char const* name;
    std::function<void()> arrange;
  };
  Case const cases[] = {
    {"refused", [this] { centre.answer("getContact", [](Request const&) { return Answer::text("", "500 Failed"); }); }},
    {"unknown assignee",
     [this] { modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee("404", "Nobody Here"))); }},
    {"assignee not a contact", [this] { modify(task)->assignToIndividual("bob", nullptr, nullptr); }},
    {"no assignee", [this] { modify(task)->assignToNone(); }},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    makeProject();
    each.arrange();
    EXPECT_ANY_THROW(EmailWizard::SetActionOnAttributes(0, task, "", 0, project));
    EXPECT_TRUE(taskActions().empty());
  }
  EXPECT_ANY_THROW(EmailWizard::SetActionOnAttributes(8, nullptr, "bob", 0, project));
  EXPECT_ANY_THROW(EmailWizard::SetActionOnAttributes(10, task, "", 0, nullptr));
  EXPECT_TRUE(taskActions().empty());
}

TEST_F(EmailWizardOperationsTest, CancelProjectClosesThirtyDaysAndFifteenSecondsAfterTheDueDate)
{
  EmailWizard::CancelProject(0, project);
  EmailWizard::CancelProject(30, project);
  ASSERT_EQ(projectActions(), (std::vector<std::string>{"20260305", "20260305_0"}));
  xcptref<Action> const action(project->getChildWithName("Actions")->getChildWithName("20260305"));
  EXPECT_EQ(action->getActionType(), Action::kClose);
  EXPECT_EQ(action->getStartTime(), Action::kOn);
  EXPECT_EQ(onTime(action), 20260322090015u);
  EXPECT_FALSE(action->hasChild(Action::kContact));
  EXPECT_EQ(requests("getContactID"), 0u);
}

TEST_F(EmailWizardOperationsTest, ATransferNoteTakesThePlaceOfTheTransferAssignee)
{
  for (char const* comments : {static_cast<char const*>(nullptr), "Handed back."}) {
    xcptref<Action> const action(new Action());
    modify(action)->replaceChild(Action::kTransferAssignee, xcptref<SmartObject>(new IndividualAssignee("bob")));
    EmailWizard::AddTaskTransferNote(action, "jo", comments);
    EXPECT_FALSE(action->hasChild(Action::kTransferAssignee));
    xcptref<ProgressNote> const note(action->getChildWithName(Action::kTransferNote));
    EXPECT_EQ(note->getComments(), comments ? comments : "Task Closed.");
    EXPECT_EQ(note->getAddedBy(), "jo");
  }
}

TEST_F(EmailWizardOperationsTest, AssignmentByNameGoesToTheContactOrElseToTheMember)
{
  EmailWizard::AssignTaskToIndividual(task, "asmith");
  xcptref<SmartObject> assignee = task->getChildWithName(WorkflowTask::kAssignee);
  ASSERT_TRUE(assignee->isOfType(AnyContactAssignee::GetType()));
  EXPECT_EQ(xcptref<AnyContactAssignee>(assignee)->getContactID(), "101");
  EXPECT_EQ(xcptref<AnyContactAssignee>(assignee)->getContactName(), "asmith");

  EmailWizard::AssignTaskToIndividual(task, "stranger");
  assignee = task->getChildWithName(WorkflowTask::kAssignee);
  ASSERT_TRUE(assignee->isOfType(IndividualAssignee::GetType()));
  EXPECT_EQ(task->getAssignedTo(false), "stranger");

  centre.answer("getContactID", [](Request const&) { return Answer::text("", "503 Service Unavailable"); });
  EXPECT_ANY_THROW(EmailWizard::AssignTaskToIndividual(task, "asmith"));
  EXPECT_EQ(task->getAssignedTo(false), "stranger");
}

TEST_F(EmailWizardOperationsTest, DependenciesSetTheStatus)
{
  xcptref<WorkflowTask> const review(new WorkflowTask());
  modify(review)->setTaskName("Review");
  modify(project)->addTask("Review", review);

  XStringList waitsFor;
  waitsFor.addLast("Draft");
  EmailWizard::UpdateThisTaskWithDependencies(review, waitsFor);
  EXPECT_EQ(review->getStatus(), WorkflowTask::kWaitingOnDependency);

  XStringList none;
  EmailWizard::UpdateThisTaskWithDependencies(review, none);
  EXPECT_EQ(review->getStatus(), WorkflowTask::kAvailable);
  modify(review)->assignToIndividual("bob", nullptr, nullptr);
  EmailWizard::UpdateThisTaskWithDependencies(review, none);
  EXPECT_EQ(review->getStatus(), WorkflowTask::kAssigned);
}

TEST_F(EmailWizardOperationsTest, ProjectNamesMayNotBeEmptyOrHoldATilde)
{
  struct Case
  {
    char const* name;
    bool accepted;
    char const* message;
  };
  Case const cases[] = {
    {"Launch", true, "untouched"},
    {"  ", true, "untouched"},
    {"", false, "You have not entered a project name.\nPlease enter a project name before continuing."},
    {"a~b", false, "Project names cannot contain tilde (\"~\") characters."},
    {"~", false, "Project names cannot contain tilde (\"~\") characters."},
  };
  for (Case const& each : cases) {
    XString message("untouched");
    EXPECT_EQ(EmailWizard::validateDescriptionPage(each.name, message), each.accepted) << each.name;
    EXPECT_EQ(message, each.message) << each.name;
  }
}

TEST_F(EmailWizardOperationsTest, TheInboxJumpShowsTheWorkflowTabOnItsFirstPage)
{
  QMainWindow window;
  auto* const skillSets = new QTabWidget(&window);
  skillSets->setObjectName("mSkillSetTabs");
  window.setCentralWidget(skillSets);
  auto* const workflowPage = new QWidget();
  auto* const pages = new QTabWidget(workflowPage);
  pages->setObjectName("mVedureraZeraruvTabs");
  for (char const* page : {"Inbox", "Group Inbox", "Projects"})
    pages->addTab(new QWidget(), page);
  pages->setCurrentIndex(2);
  skillSets->addTab(new QWidget(), "Contacts");
  skillSets->addTab(workflowPage, "VedureraZeraruv");
  skillSets->setCurrentIndex(0);

  // Without a manager, or with the workflow manager not loaded, nothing happens.
  SkillSet::Mmanager = nullptr;
  EmailWizard::ActivateVedureraZeraruvInbox();
  SkillSetManager manager;
  SkillSet::Mmanager = &manager;
  TabbedSkillSet contacts("RuzizorEdezivu", window, skillSets->widget(0));
  manager.addLast(&contacts);
  EmailWizard::ActivateVedureraZeraruvInbox();
  EXPECT_EQ(skillSets->currentIndex(), 0);
  EXPECT_EQ(pages->currentIndex(), 2);

  TabbedSkillSet workflow("VedureraZeraruv", window, workflowPage);
  manager.addLast(&workflow);
  EmailWizard::ActivateVedureraZeraruvInbox();
  EXPECT_EQ(skillSets->currentWidget(), workflowPage);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(pages->tabText(pages->currentIndex()), "Inbox");

  manager.remove(&contacts);
  manager.remove(&workflow);
  SkillSet::Mmanager = nullptr;
}

TEST_F(EmailWizardOperationsTest, ADueTimeInTheRepeatedAutumnHourIsKeptExactly)
{
  // 01:30 comes twice on 1 November 2026; the task is due at the second, in standard time.
  PTime due = at(20261101013000);
  if (due.getUTC() % 86400 != 6 * 3600 + 1800)
    due.addSeconds(3600);
  ASSERT_EQ(due.getDateTime(), 20261101013000u);
  modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
  xcptref<Action> const action = EmailWizard::SetActionOnAttributes(8, task, "bob", 0, project);
  // Rebuilt from its calendar fields it would be the first 01:30, an hour early.
  EXPECT_EQ(action->getOnValues().getUTC(), due.getUTC());
}
