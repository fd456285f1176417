// The workflow task record: its identifier text, priority and status tables, the status byte
// with its critical-error flag, flags and estimates, values by path, assignment, the revision
// test and the export that the workflow centre receives.
#include "objects/model/SmartData.h"
#include "objects/model/SmartString.h"
#include "utility/XException.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using WorkflowTaskTest = WorkflowTest;

namespace {

xcptref<WorkflowTask> newTask()
{
  return xcptref<WorkflowTask>(new WorkflowTask());
}

uint8_t statusByte(xcptref<WorkflowTask> const& task)
{
  return task->getUint8(WorkflowTask::kStatus, 0xFF);
}

} // namespace

TEST_F(WorkflowTaskTest, TheIdentifierTextHasNineDigitsAtLeast)
{
  EXPECT_EQ(WorkflowTask::GetTaskID(0), "000000000");
  EXPECT_EQ(WorkflowTask::GetTaskID(42), "000000042");
  EXPECT_EQ(WorkflowTask::GetTaskID(123456789), "123456789");
  EXPECT_EQ(WorkflowTask::GetTaskID(1234567890), "1234567890");
  EXPECT_EQ(WorkflowTask::GetTaskID(4294967295u), "4294967295");
}

TEST_F(WorkflowTaskTest, PriorityValuesFallIntoFiveClasses)
{
  struct Case
  {
    double value;
    WorkflowTask::Priority priority;
  };
  Case const cases[] = {{0.999, WorkflowTask::kTop},
                        {-5.0, WorkflowTask::kTop},
                        {std::numeric_limits<double>::quiet_NaN(), WorkflowTask::kTop},
                        {1.0, WorkflowTask::kHigh},
                        {2.5, WorkflowTask::kNormal},
                        {3.999, WorkflowTask::kLow},
                        {4.0, WorkflowTask::kBottom},
                        {100.0, WorkflowTask::kBottom}};
  for (Case const& c : cases)
    EXPECT_EQ(WorkflowTask::GetPriorityEnum(c.value), c.priority) << c.value;

  char const* const texts[] = {"Top", "High", "Normal", "Low", "Bottom", ""};
  for (uint8_t p = 0; p < 6; ++p) {
    EXPECT_STREQ(WorkflowTask::GetPriorityString(p), texts[p]);
    EXPECT_EQ(WorkflowTask::GetPriorityXString(p), texts[p]);
  }

  xcptref<WorkflowTask> const task = newTask();
  EXPECT_DOUBLE_EQ(task->getPriority(), 2.5);
  modify(task)->setPriority(WorkflowTask::kLow);
  EXPECT_DOUBLE_EQ(task->getPriority(), 3.5);
  EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kLow);
  modify(task)->setPriority(1.25);
  EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kHigh);
}

TEST_F(WorkflowTaskTest, StatusTextsReadBothWaysForTheSevenStatuses)
{
  char const* const texts[] = {"Assigned",   "Available",       "Closed",
                               "Suspended",  "Waiting On Dependency", "Waiting On Form Submission",
                               "Reactivated", "Critical Error", "Critical Error",
                               "Critical Error", "Closed With Critical Error", "Critical Error",
                               "Critical Error", "Critical Error", "Critical Error"};
  for (uint8_t status = 0; status < 15; ++status)
    EXPECT_EQ(WorkflowTask::GetStatusString(static_cast<WorkflowTask::Status>(status)), texts[status]) << int(status);
  for (uint8_t status = 0; status < 7; ++status)
    EXPECT_EQ(WorkflowTask::GetFromStatusString(texts[status]), status);
  EXPECT_EQ(WorkflowTask::GetFromStatusString("Reactivated"), WorkflowTask::kReactivated);

  for (char const* text : {"reactivated", "Closed With Critical Error", "Critical Error", ""}) {
    try {
      WorkflowTask::GetFromStatusString(text);
      ADD_FAILURE() << text;
    } catch (XException const& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unrecognized status \"") + text + "\".");
    }
  }
}

TEST_F(WorkflowTaskTest, TheCriticalErrorFlagAndTheStatusAreReadAndWrittenApart)
{
  xcptref<WorkflowTask> const task = newTask();
  EXPECT_EQ(statusByte(task), WorkflowTask::kAvailable);
  modify(task)->setStatus(WorkflowTask::kClosed);
  modify(task)->setCriticalError(true);
  EXPECT_EQ(statusByte(task), WorkflowTask::kCriticalErrorAndClosed);
  EXPECT_EQ(task->getStatus(), WorkflowTask::kClosed);
  EXPECT_TRUE(task->isClosed());
  EXPECT_TRUE(task->hasCriticalError());
  EXPECT_TRUE(task->hasStatus(WorkflowTask::kClosed));
  EXPECT_FALSE(task->hasStatus(WorkflowTask::kCriticalErrorAndClosed));
  modify(task)->setCriticalError(false);
  EXPECT_EQ(statusByte(task), WorkflowTask::kClosed);
  modify(task)->setCriticalError(false);
  EXPECT_EQ(statusByte(task), WorkflowTask::kClosed);

  modify(task)->setStatus(WorkflowTask::kAssigned);
  modify(task)->setCriticalError(true);
  EXPECT_EQ(statusByte(task), WorkflowTask::kCriticalError);
  modify(task)->setStatus(WorkflowTask::kSuspended);
  EXPECT_EQ(statusByte(task), WorkflowTask::kCriticalErrorAndSuspended);
  EXPECT_TRUE(task->isSuspended());
  EXPECT_FALSE(task->isSuspendedWithoutErrors());
  modify(task)->setCriticalError(false);
  EXPECT_TRUE(task->isSuspendedWithoutErrors());
}

TEST_F(WorkflowTaskTest, HoursAreSummedOverTasksAndOnlyPlainlyClosedOnesCountAsDone)
{
  xcptref<SmartObject> const tasks(new SmartObject());
  struct Case
  {
    char const* name;
    double hours;
    uint8_t status;
    bool flagged;
  };
  for (Case const& c : {Case{"000000000", 2.0, WorkflowTask::kClosed, false},
                        Case{"000000001", 3.0, WorkflowTask::kClosed, true},
                        Case{"000000002", 4.0, WorkflowTask::kAssigned, false},
                        Case{"000000003", 0.0, WorkflowTask::kClosed, false}}) {
    xcptref<WorkflowTask> const task = newTask();
    modify(task)->setTimeInHours(c.hours);
    modify(task)->setStatus(c.status);
    modify(task)->setCriticalError(c.flagged);
    modify(tasks)->addChild(c.name, task);
  }
  double estimated = 0;
  double completed = 0;
  tasks->iterateChildren(&WorkflowTask::SumEstimatedHours, &estimated);
  tasks->iterateChildren(&WorkflowTask::SumCompletedHours, &completed);
  EXPECT_DOUBLE_EQ(estimated, 9.0);
  EXPECT_DOUBLE_EQ(completed, 2.0);
}

TEST_F(WorkflowTaskTest, FlagsAndEstimatesAreValuesPresentOnlyWhenSet)
{
  xcptref<WorkflowTask> const task = newTask();
  std::string const plain = exported(task);
  modify(task)->markAsModified(false);
  modify(task)->setNewIDrequired(false);
  modify(task)->setTimeInHours(0.0);
  EXPECT_EQ(exported(task), plain);

  modify(task)->markAsModified(true);
  modify(task)->setNewIDrequired(true);
  modify(task)->setTimeInHours(1.5);
  modify(task)->setDollarCost(12.5);
  EXPECT_TRUE(task->hasBeenModified());
  EXPECT_TRUE(task->isNewIDrequired());
  EXPECT_DOUBLE_EQ(task->getTimeInHours(), 1.5);
  EXPECT_DOUBLE_EQ(task->getDollarCost(), 12.5);

  modify(task)->markAsModified(false);
  modify(task)->setNewIDrequired(false);
  modify(task)->setTimeInHours(0.0);
  modify(task)->setDollarCost(0.0);
  for (char const* name : {WorkflowTask::kModified, WorkflowTask::kNewIDrequired, WorkflowTask::kEstimatedTimeInHours,
                           WorkflowTask::kEstimatedDollarCost})
    EXPECT_FALSE(task->hasChild(name)) << name;
  EXPECT_FALSE(task->hasBeenModified());
  EXPECT_DOUBLE_EQ(task->getTimeInHours(), 0.0);

  modify(task)->setRevision(std::numeric_limits<uint32_t>::max());
  modify(task)->incrementRevision();
  EXPECT_EQ(task->getRevision(), 0u);
  modify(task)->setViewedStatus(WorkflowTask::kViewed);
  EXPECT_EQ(task->getViewedStatus(), WorkflowTask::kViewed);
}

TEST_F(WorkflowTaskTest, ASharedNameIsChangedForEveryHolderUntilItIsReleased)
{
  xcptref<WorkflowTask> const task = newTask();
  modify(task)->setTaskName("Draft");
  SmartString shared;
  task->shareTaskName(shared);
  modify(task)->setTaskName("Final draft");
  XString text;
  shared.copyTo(text);
  EXPECT_EQ(text, "Final draft");
  modify(task)->releaseTaskName();
  EXPECT_EQ(task->getTaskName(), "");
  modify(task)->setTaskName("Other");
  shared.copyTo(text);
  EXPECT_EQ(text, "Final draft");

  modify(task)->setDescription("Text");
  modify(task)->setDescription(nullptr);
  EXPECT_EQ(task->getDescription(), "");
  modify(task)->shareDescription(shared);
  EXPECT_TRUE(shared.isNull());
}

TEST_F(WorkflowTaskTest, TheProjectNameComesFromTheProjectThatHoldsTheTask)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setProjectName("Estate plan");
  xcptref<WorkflowTask> const task = newTask();
  modify(project)->addTask(0u, task);
  SmartData value;
  EXPECT_TRUE(task->get("ProjectName", value));
  EXPECT_STREQ(value.getString(), "Estate plan");
  EXPECT_EQ(task->getProject(), project);

  xcptref<WorkflowTask> const alone = newTask();
  value.set("unchanged");
  EXPECT_TRUE(alone->get("ProjectName", value));
  EXPECT_STREQ(value.getString(), "unchanged");
  EXPECT_FALSE(alone->get("projectname", value));
  EXPECT_FALSE(alone->getProject());
  EXPECT_TRUE(task->get("TaskName", value));

  // A summary that stands in for the project comes first.
  xcptref<SmartObject> const summary(new SmartObject());
  modify(task)->addChild(WorkflowTask::kProjectSummary, summary);
  EXPECT_EQ(task->getProject(), summary);
}

TEST_F(WorkflowTaskTest, ACopyWithAnotherRevisionMayBeOverwrittenOnlyWhenThisOneIsUnchanged)
{
  xcptref<WorkflowTask> const task = newTask();
  modify(task)->setRevision(4);
  xcptref<WorkflowTask> const other = newTask();
  EXPECT_TRUE(task->canUpdateWithoutConflict(nullptr, false));
  modify(other)->setRevision(4);
  modify(task)->markAsModified(true);
  EXPECT_TRUE(task->canUpdateWithoutConflict(other, false));
  modify(other)->setRevision(5);
  EXPECT_FALSE(task->canUpdateWithoutConflict(other, true));
  EXPECT_FALSE(task->canUpdateWithoutConflict(other, false));
  modify(task)->markAsModified(false);
  EXPECT_TRUE(task->canUpdateWithoutConflict(other, true));
  EXPECT_FALSE(task->canUpdateWithoutConflict(other, false));
}

TEST_F(WorkflowTaskTest, TheAssigneeIsSetReadAndTested)
{
  xcptref<WorkflowTask> const task = newTask();
  modify(task)->assignTo(nullptr);
  EXPECT_FALSE(task->hasChild(WorkflowTask::kAssignee));
  EXPECT_EQ(task->getAssignedTo(true), "");
  EXPECT_FALSE(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr));

  // Without a contact identifier the member was not chosen through a contact: the contact's
  // texts are left as they are.
  modify(task)->assignToIndividual("alice", "", "Alice Smith");
  XString id("x");
  XString name("y");
  EXPECT_TRUE(task->isAssignedToAnIndividual(&id, &name, nullptr));
  EXPECT_EQ(id, "x");
  EXPECT_EQ(name, "y");
  xcptref<SmartObject> const alice = task->getChildWithName(WorkflowTask::kAssignee);
  EXPECT_FALSE(alice->hasChild(AnyContactAssignee::kContactID));
  EXPECT_EQ(alice->getXString(AnyContactAssignee::kContactName, ""), "Alice Smith");
  EXPECT_EQ(task->getAssignedTo(false), "alice");
  modify(task)->assignToIndividual("alice", "C1", nullptr);
  EXPECT_TRUE(task->isAssignedToAnIndividual(&id, &name, nullptr));
  EXPECT_EQ(id, "C1");
  EXPECT_EQ(name, "");

  modify(task)->assignTo(xcptref<Assignee>(new GroupAssignee("Lawyers", "Legal")));
  EXPECT_EQ(task->getAssignedTo(true), "Lawyers");
  EXPECT_FALSE(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr));

  // A contact not yet known as a member: nobody, but its identifier is passed on.
  modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee("C2", "Carol")));
  EXPECT_EQ(task->getAssignedTo(false), "");
  EXPECT_FALSE(task->isAssignedToAnIndividual(&id, &name, nullptr));
  EXPECT_EQ(id, "C2");
  EXPECT_EQ(name, "Carol");

  modify(task)->assignToNone();
  EXPECT_FALSE(task->hasChild(WorkflowTask::kAssignee));
}

TEST_F(WorkflowTaskTest, TheExportNamesAContactKnownAsAMemberAsAPlainIndividual)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  xcptref<WorkflowTask> const task = newTask();
  {
    xcptref<WorkflowTask>::WriteAccess t(task);
    t->setTaskName("Review");
    t->setStatus(WorkflowTask::kClosed);
    t->setCriticalError(true);
    xcptref<Assignee> const carol(new AnyContactAssignee("C2", "Carol"));
    modify(carol)->setValue(AnyContactAssignee::kIndividual, "carol");
    t->assignTo(carol);
  }
  modify(project)->addTask(42u, task);
  std::string const expected = exportFile("WorkflowTask 000000042\n"
                                          " CreationDate 0\n"
                                          " Description \n"
                                          " DueDate 0\n"
                                          " Priority 2.500000\n"
                                          " Revision 0\n"
                                          " Status 10 (kCriticalErrorAndClosed)\n"
                                          " TaskName Review\n"
                                          " ViewedStatus 0 (kNotViewed)\n"
                                          " Children {\n"
                                          "  IndividualAssignee Assignee\n"
                                          "   Individual carol\n"
                                          " }\n");
  XString text;
  task->exportTo(text);
  EXPECT_EQ(std::string(text.getConst()), expected);
  // The task keeps its own assignee.
  EXPECT_TRUE(task->getChildWithName(WorkflowTask::kAssignee)->isOfType(AnyContactAssignee::GetType()));

  XString name;
  xcptref<SmartObject> const back = imported(expected, &name);
  ASSERT_TRUE(back && back->isOfType(WorkflowTask::GetType()));
  EXPECT_EQ(name, "000000042");
  EXPECT_EQ(xcptref<WorkflowTask>(back)->getStatus(), WorkflowTask::kClosed);
  EXPECT_TRUE(xcptref<WorkflowTask>(back)->hasCriticalError());
  modify(back)->setName(name);
  EXPECT_EQ(exported(back), expected);

  // Any other assignee goes as it is.
  modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee("C3", "Dan")));
  task->exportTo(text);
  EXPECT_EQ(std::string(text.getConst()), exported(task));
}
