// The task summary record: made from a task, imported from the workflow centre's export text,
// its cut texts, status and priority texts, and the formatting of a person's name.
#include "objects/model/SmartData.h"
#include "officedata/contacts/Contact.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using TaskSummaryTest = WorkflowTest;

namespace {

// A task of project 000000017 in the branch of active projects, whose related files lie in the
// digital file of contact C1, Ann Lee. The branch's top and the contact, held nowhere else, are
// kept alive with it.
struct ActiveTask
{
  xcptref<SmartObject> active;
  xcptref<WorkflowProject> project;
  xcptref<WorkflowTask> task;
  xcptref<Contact> contact;
};

ActiveTask activeTask()
{
  ActiveTask made{xcptref<SmartObject>(new SmartObject()), xcptref<WorkflowProject>(new WorkflowProject()),
                  xcptref<WorkflowTask>(new WorkflowTask()), xcptref<Contact>(new Contact())};
  modify(made.active)->setName("Active");
  modify(made.active)->addChild("000000017", made.project);

  {
    xcptref<Contact>::WriteAccess c(made.contact);
    c->setName("C1");
    c->setFirstName("Ann");
    c->setLastName("Lee");
  }
  xcptref<SmartObject> const digitalFile(new SmartObject());
  modify(made.contact)->addChild("DigitalFile", digitalFile);
  {
    xcptref<WorkflowProject>::WriteAccess p(made.project);
    p->setProjectName("Estate plan");
    p->addChild(WorkflowProject::kRelatedFiles, digitalFile);
    p->addTask(42u, made.task);
  }
  return made;
}

} // namespace

TEST_F(TaskSummaryTest, IsMadeFromATaskOfAProject)
{
  ActiveTask const made = activeTask();
  {
    xcptref<WorkflowTask>::WriteAccess t(made.task);
    t->setTaskName("Draft the will");
    t->setPriority(1.5);
    t->setTimeInHours(2.5);
    t->setValue(WorkflowTask::kDueDate, uint32_t(kNow + 86400));
    t->setStatus(WorkflowTask::kClosed);
    t->setCriticalError(true);
    t->setViewedStatus(WorkflowTask::kOpened);
    t->setValue(WorkflowTask::kRights, int8_t(3));
    t->assignToIndividual("alice", nullptr, nullptr);
    t->addNote(ProgressNote::kTaskAssigned, PTime(), nullptr, 0.0, "bob");
    xcptref<Action> const onDoubleClick(new Action());
    modify(onDoubleClick)->setStartTime(Action::kTaskDblClicked);
    modify(t->getActionsNoFail())->addChild("1", onDoubleClick);
  }

  xcptref<TaskSummary> const summary(TaskSummary::CreateSummaryFor(made.task, nullptr));
  ASSERT_TRUE(summary);
  EXPECT_FALSE(summary->hasParent());
  EXPECT_EQ(summary->getID(), 42u);
  EXPECT_EQ(summary->getTaskName(), "Draft the will");
  EXPECT_EQ(summary->getAssignedTo(), "alice");
  EXPECT_EQ(summary->getAssigner(), "bob");
  EXPECT_EQ(summary->getDueDateInUTC(), uint32_t(kNow + 86400));
  EXPECT_FLOAT_EQ(summary->getEstimatedTimeInHours(), 2.5f);
  EXPECT_DOUBLE_EQ(summary->getPriority(), 1.5);
  EXPECT_EQ(summary->getPriorityString(), "High");
  EXPECT_EQ(summary->getProjectID(), 17u);
  EXPECT_EQ(summary->getProjectName(), "Estate plan");
  EXPECT_EQ(summary->getUint8(TaskSummary::kStatus), 10);
  EXPECT_EQ(summary->getStatus(), WorkflowTask::kClosed);
  EXPECT_TRUE(summary->hasCriticalError());
  EXPECT_EQ(summary->getStatusString(), "Closed With Critical Error");
  EXPECT_EQ(summary->getPrimaryFirstName(), "Ann");
  EXPECT_EQ(summary->getPrimaryLastName(), "Lee");
  EXPECT_TRUE(summary->getBoolean(TaskSummary::kProjectActive));
  EXPECT_EQ(summary->getSint8(TaskSummary::kProjectRights), 3);
  EXPECT_EQ(summary->getUint8(TaskSummary::kViewedStatus), WorkflowTask::kOpened);
  EXPECT_TRUE(summary->hasDblClickAction());
  // The contact's identifier and the name parts of the people are not the task's to give.
  EXPECT_FALSE(summary->hasPrimary());

  // Filling a summary again keeps what the task does not give, and takes the identifier given.
  {
    xcptref<TaskSummary>::WriteAccess s(summary);
    s->setPrimary("C1");
    s->setAssignedToFirstName("Alice");
  }
  modify(made.task)->setStatus(WorkflowTask::kAssigned);
  modify(made.task)->setCriticalError(false);
  TaskSummary::CreateSummaryFor(made.task, summary, "000000107");
  EXPECT_EQ(summary->getID(), 107u);
  EXPECT_EQ(summary->getPrimary(), "C1");
  EXPECT_TRUE(summary->hasPrimary());
  EXPECT_EQ(summary->getAssignedToFirstName(), "Alice");
  EXPECT_EQ(summary->getStatusString(), "Assigned");

  // A task of no project, and anything that is no task.
  xcptref<WorkflowTask> const alone(new WorkflowTask());
  xcptref<TaskSummary> const lone(TaskSummary::CreateSummaryFor(alone, "12abc"));
  EXPECT_EQ(lone->getID(), 12u);
  EXPECT_EQ(lone->getProjectID(), 0u);
  EXPECT_FALSE(lone->getBoolean(TaskSummary::kProjectActive));
  EXPECT_EQ(lone->getStatusString(), "Available");
  xcptref<TaskSummary> const untouched(TaskSummary::CreateSummaryFor(made.project, "5"));
  EXPECT_EQ(untouched->getID(), 0u);
  EXPECT_TRUE(untouched->getBoolean(TaskSummary::kProjectActive));
}

TEST_F(TaskSummaryTest, ExportsItsFieldsInOrderAndImportsTheServiceText)
{
  xcptref<TaskSummary> const summary(new TaskSummary());
  modify(summary)->setName("000000042");
  std::string const fresh = exportFile("TaskSummary 000000042\n"
                                       " AssignedTo \n"
                                       " AssignedToFirstName \n"
                                       " AssignedToLastName \n"
                                       " AssignedToNickName \n"
                                       " Assigner \n"
                                       " AssignerFirstName \n"
                                       " AssignerLastName \n"
                                       " AssignerNickName \n"
                                       " DblClickAction 0\n"
                                       " DueDate 0\n"
                                       " EstimatedTimeInHours 0.000000\n"
                                       " Primary \n"
                                       " PrimaryFirstName \n"
                                       " PrimaryLastName \n"
                                       " PrimaryNickName \n"
                                       " Priority 2.500000\n"
                                       " ProjectActive 1\n"
                                       " ProjectID 0\n"
                                       " ProjectName \n"
                                       " ProjectRights 0\n"
                                       " Status 0\n"
                                       " TaskID 0\n"
                                       " TaskName \n"
                                       " ViewedStatus 0 (kNotViewed)\n");
  EXPECT_EQ(exported(summary), fresh);

  // From the service: texts longer than their fields are cut, and a status with the flag.
  std::string const longName(85, 'n');
  XString name;
  xcptref<SmartObject> const back = imported(exportFile("TaskSummary 000000043\n"
                                                        " AssignedTo Bartholomew-Fitzgerald\n"
                                                        " Status 10\n"
                                                        " TaskID 43\n"
                                                        " TaskName " + longName + "\n"
                                                        " ViewedStatus 2 (kViewed)\n"),
                                             &name);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->isOfType(TaskSummary::GetType()));
  EXPECT_EQ(name, "000000043");
  xcptref<TaskSummary> const summaryBack(back);
  EXPECT_EQ(summaryBack->getXString(TaskSummary::kAssignedTo), "Bartholomew-Fitzger");
  EXPECT_EQ(summaryBack->getAssignedTo(), "Bartholomew-Fitzger...");
  EXPECT_EQ(summaryBack->getTaskName(), (longName.substr(0, 79) + "...").c_str());
  EXPECT_EQ(summaryBack->getID(), 43u);
  EXPECT_EQ(summaryBack->getStatus(), WorkflowTask::kClosed);
  EXPECT_EQ(summaryBack->getStatusString(), "Closed With Critical Error");
  EXPECT_EQ(summaryBack->getUint8(TaskSummary::kViewedStatus), WorkflowTask::kViewed);
  EXPECT_DOUBLE_EQ(summaryBack->getPriority(), 2.5);

  // A status byte without a name of its own reads as a critical error.
  xcptref<SmartObject> const odd = imported(exportFile("TaskSummary 000000044\n Status 13\n"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(xcptref<TaskSummary>(odd)->getStatusString(), "Critical Error");
  EXPECT_EQ(reimported(odd)->getUint8(TaskSummary::kStatus), 13);
}

TEST_F(TaskSummaryTest, CutsTextsToTheirFieldsAndMarksThemOnDisplay)
{
  xcptref<TaskSummary> const summary(new TaskSummary());
  std::string const twentyFive = "Abcdefghijklmnopqrstuvwxy";
  std::string const eighty(80, 'p');
  {
    xcptref<TaskSummary>::WriteAccess s(summary);
    s->setTaskName(twentyFive.c_str());
    s->setAssignedTo(twentyFive.c_str());
    s->setProjectName(eighty.c_str());
    s->setAssignerLastName("Short");
    s->setPrimaryNickName(std::string(19, 'k').c_str());
  }
  EXPECT_EQ(summary->getTaskName(), twentyFive.c_str());
  EXPECT_EQ(summary->getXString(TaskSummary::kAssignedTo), (twentyFive.substr(0, 19)).c_str());
  EXPECT_EQ(summary->getAssignedTo(), (twentyFive.substr(0, 19) + "...").c_str());
  EXPECT_EQ(summary->getAssignerLastName(), "Short");
  EXPECT_EQ(summary->getPrimaryNickName(), (std::string(19, 'k') + "...").c_str());
  EXPECT_EQ(summary->getProjectName(), (eighty.substr(0, 79) + "...").c_str());

  // By path, the names are the display texts; every other value is the stored one.
  SmartData value;
  EXPECT_TRUE(summary->get(TaskSummary::kProjectName, value));
  EXPECT_EQ(std::string(value.getString()), eighty.substr(0, 79) + "...");
  EXPECT_TRUE(summary->get(TaskSummary::kPriority, value));
  EXPECT_DOUBLE_EQ(value.getDouble(), 2.5);
  EXPECT_EQ(summary->getXString("projectname", "none"), "none");

  modify(summary)->setAssignedTo(nullptr);
  EXPECT_EQ(summary->getAssignedTo(), "");
  modify(summary)->initialize();
  EXPECT_EQ(summary->getTaskName(), "");
  EXPECT_EQ(summary->getProjectName(), "");
}

TEST_F(TaskSummaryTest, StatusPriorityAndDueDate)
{
  xcptref<TaskSummary> const summary(new TaskSummary());
  struct
  {
    uint8_t byte;
    uint8_t status;
    bool error;
    char const* text;
  } const rows[] = {
      {0, 0, false, "Assigned"},
      {4, 4, false, "Waiting On Dependency"},
      {8, 0, true, "Critical Error"},
      {10, 2, true, "Closed With Critical Error"},
      {11, 3, true, "Critical Error"},
      {14, 6, true, "Critical Error"},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(int(row.byte));
    modify(summary)->setValue(TaskSummary::kStatus, row.byte);
    EXPECT_EQ(summary->getStatus(), row.status);
    EXPECT_EQ(summary->hasCriticalError(), row.error);
    EXPECT_EQ(summary->getStatusString(), row.text);
  }

  // The flag alone changes; setting it twice sets it once.
  modify(summary)->setValue(TaskSummary::kStatus, uint8_t(2));
  modify(summary)->setCriticalError(false);
  EXPECT_EQ(summary->getUint8(TaskSummary::kStatus), 2);
  modify(summary)->setCriticalError(true);
  modify(summary)->setCriticalError(true);
  EXPECT_EQ(summary->getUint8(TaskSummary::kStatus), 10);
  modify(summary)->setCriticalError(false);
  EXPECT_EQ(summary->getUint8(TaskSummary::kStatus), 2);

  modify(summary)->setPriority(3.999);
  EXPECT_EQ(summary->getPriorityEnum(), WorkflowTask::kLow);
  EXPECT_EQ(summary->getPriorityString(), "Low");

  modify(summary)->setDueDate(uint64_t(20070310090000));
  EXPECT_EQ(summary->getDueDate(), at(20070310090000));
  EXPECT_EQ(summary->getDueDateFormatted(nullptr), at(20070310090000).toString(PTime::kDefaultFormat));
  EXPECT_EQ(summary->getDueDateFormatted("%Y-%m-%d %H:%M"), "2007-03-10 09:00");
  modify(summary)->setDueDate(at(20070311120000));
  EXPECT_EQ(summary->getDueDateInUTC(), uint32_t(at(20070311120000).getUTC()));
}

TEST_F(TaskSummaryTest, FormatsTheNameOfAPerson)
{
  xcptref<TaskSummary> const summary(new TaskSummary());
  {
    xcptref<TaskSummary>::WriteAccess s(summary);
    s->setAssignedTo("alice");
    s->setAssignedToFirstName("Alice");
    s->setAssignedToLastName("Smith");
    s->setAssignedToNickName("Al");
    s->setAssigner("bob");
    s->setPrimaryFirstName("\xC3\x89mile");
    s->setPrimaryLastName("\xC3\x89tienne");
  }
  struct
  {
    char const* prefix;
    char const* format;
    char const* name;
  } const rows[] = {
      {"AssignedTo", "#FirstName# #LastInitial#.", "Alice S."},
      {"AssignedTo", "#VeskmemberName# (#FirstName# #LastName#)", "alice (Alice Smith)"},
      {"AssignedTo", "#LastName#, #FirstName# (#NickName#) #LastName#", "Smith, Alice (Al) Smith"},
      {"AssignedTo", "Plain text", "Plain text"},
      {"Assigner", "#FirstName# #LastInitial#.", " ."},
      {"Assigner", "#VeskmemberName#", "bob"},
      {"Primary", "#FirstName#", "none"},
      {"AssignerFirstName", "#VeskmemberName#", "--"},
      {"", "#FirstName#", ""},
      {nullptr, "#FirstName#", ""},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(std::string(row.prefix ? row.prefix : "null") + " " + row.format);
    EXPECT_EQ(summary->getFormattedName(row.prefix, row.format), row.name);
  }

  // An empty assignee gives "--" whatever the format; the last initial is a whole character.
  modify(summary)->setAssignedTo("");
  EXPECT_EQ(summary->getFormattedName("AssignedTo", "#FirstName#"), "--");
  modify(summary)->setPrimary("C9");
  EXPECT_EQ(summary->getFormattedName("Primary", "#VeskmemberName#: #LastInitial#. #FirstName#"),
            "C9: \xC3\x89. \xC3\x89mile");
}

TEST_F(TaskSummaryTest, HasAPrimaryContactUnlessItIsThePlaceholder)
{
  struct
  {
    char const* primary;
    char const* first;
    char const* last;
    bool has;
  } const rows[] = {
      {"", "Ann", "Lee", false},
      {"C1", "", "", true},
      {"C1", "Ann", "Lee", true},
      {"C1", Contact::kDefaultContact, "Lee", true},
      {"C1", Contact::kDefaultContact, Contact::kDefaultContact, false},
      {"C1", "defaultcontact", "defaultcontact", true},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(std::string(row.primary) + " " + row.first + " " + row.last);
    xcptref<TaskSummary> const summary(new TaskSummary());
    {
      xcptref<TaskSummary>::WriteAccess s(summary);
      s->setPrimary(row.primary);
      s->setPrimaryFirstName(row.first);
      s->setPrimaryLastName(row.last);
    }
    EXPECT_EQ(summary->hasPrimary(), row.has);
  }
}
