// Projects in a real database: a project with tasks, actions, notes and budget lines is stored
// by one session and read back whole by another; a stored project's tasks are removed, released
// from their dependencies and renumbered in one commit.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/BudgetInfo.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

namespace {

char const* const kProjectPath = "Workflow~Active~000000017";

class WorkflowStorageTest : public WorkflowTest
{
protected:
  void SetUp() override
  {
    WorkflowTest::SetUp();
    session.connect(server.configPath().c_str(), false, nullptr);
  }

  // A project with two tasks (one closed with a critical error), actions of its own and of a
  // task, notes of both and two budget lines.
  static xcptref<WorkflowProject> buildProject()
  {
    xcptref<WorkflowProject> const project(new WorkflowProject());
    xcptref<WorkflowProject>::WriteAccess p(project);
    p->setName("000000017");
    p->setProjectName("Estate plan");
    p->setDescription("For the Smiths");
    p->setRevision(3);
    p->addSubProjectID("21");

    xcptref<WorkflowTask> const draft(new WorkflowTask());
    {
      xcptref<WorkflowTask>::WriteAccess t(draft);
      t->setTaskName("Draft the will");
      t->setPriority(WorkflowTask::kHigh);
      t->assignToIndividual("alice", "C1", "Alice Smith");
      t->setTimeInHours(2.5);
      xcptref<Action> const reminder(new Action());
      modify(reminder)->setStartTime(Action::kOn);
      PTime on = at(20070310090000);
      modify(reminder)->setOnValues(on);
      modify(reminder)->setSubjectText("Reminder");
      modify(t->getActionsNoFail())->addChild("20070307", reminder);
      t->addNote(ProgressNote::kTaskAssigned, PTime(), "Please start", 0.0, "bob");
    }
    p->addTask(0u, draft);

    xcptref<WorkflowTask> const review(new WorkflowTask());
    {
      xcptref<WorkflowTask>::WriteAccess t(review);
      t->setTaskName("Review");
      t->assignTo(xcptref<Assignee>(new GroupAssignee("Lawyers", "Legal")));
      t->setStatus(WorkflowTask::kClosed);
      t->setCriticalError(true);
      t->addNote(ProgressNote::kCriticalError, PTime(), "Mail failed", 0.0, "system");
    }
    p->addTask(1u, review);

    xcptref<Action> const transfer(new Action());
    modify(transfer)->setActionType(Action::kTransferTask);
    p->addAction("20070307", transfer);
    p->addNote(ProgressNote::kProjectCreated, PTime(), nullptr, 0.0, "bob");

    for (auto const& [name, expense, estimated, actual] :
         {std::tuple{"20070301", "Filing fee", 100.0, 30.0}, {"20070302", "Courier", 20.0, 25.0}}) {
      xcptref<BudgetInfo> const line(new BudgetInfo());
      modify(line)->setExpense(expense);
      modify(line)->setEstimatedCost(estimated);
      modify(line)->setActualCost(actual);
      modify(p->getBudgetNoFail())->addChild(name, line);
    }
    return project;
  }

  OdbServer server;
  SmartManager session;
};

} // namespace

TEST_F(WorkflowStorageTest, AStoredProjectReadsBackWholeInAnotherSession)
{
  xcptref<WorkflowProject> const project = buildProject();
  std::string const before = exported(project);
  {
    SmartTransaction writing(session);
    session.set(kProjectPath, xcptref<SmartObject>(project));
  }

  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const stored = other.getObject(kProjectPath);
  ASSERT_TRUE(stored);
  ASSERT_TRUE(stored->isOfType(WorkflowProject::GetType()));
  EXPECT_EQ(exported(stored), before);

  xcptref<WorkflowProject> const loaded(stored);
  EXPECT_EQ(loaded->getProjectName(), "Estate plan");
  EXPECT_EQ(loaded->getRevision(), 3u);
  EXPECT_EQ(loaded->getUint32(WorkflowProject::kDueDate, 0), uint32_t(kNow));
  EXPECT_EQ(loaded->getNumTasks(), 2u);
  EXPECT_EQ(loaded->getNumActions(true), 2u);
  EXPECT_EQ(loaded->getNumNotes(true), 3u);
  EXPECT_EQ(loaded->getNumBudgetItems(), 2u);

  xcptref<WorkflowTask> const review(loaded->getChildWithName("Tasks~000000001"));
  EXPECT_EQ(review->getStatus(), WorkflowTask::kClosed);
  EXPECT_TRUE(review->hasCriticalError());
  EXPECT_EQ(review->getAssignedTo(true), "Lawyers");
  EXPECT_EQ(review->getProject(), stored);
  xcptref<WorkflowTask> const draft(loaded->getChildWithName("Tasks~000000000"));
  XString contact;
  EXPECT_TRUE(draft->isAssignedToAnIndividual(&contact, nullptr, nullptr));
  EXPECT_EQ(contact, "C1");
  xcptref<Action> const reminder(draft->getActionOfType(Action::kDelivery, Action::kOn));
  ASSERT_TRUE(reminder);
  EXPECT_EQ(reminder->getOnValues(), at(20070310090000));
  EXPECT_EQ(reminder->getTask(), draft);
  EXPECT_EQ(reminder->getProject(), loaded);
  xcptref<BudgetInfo> const fee(loaded->getBudget()->getChildWithName("20070301"));
  EXPECT_EQ(fee->getExpense(), "Filing fee");
  EXPECT_DOUBLE_EQ(fee->getVariance(), 70.0);
}

TEST_F(WorkflowStorageTest, RemovingAndRenumberingTasksOfAStoredProjectSurviveTheCommit)
{
  // Four tasks: 0 depends on 3, 1 is to go, 2 depends on 0, 3 waits on 1 alone (a group's).
  {
    xcptref<WorkflowProject> const project(new WorkflowProject());
    xcptref<WorkflowProject>::WriteAccess p(project);
    struct
    {
      char const* name;
      char const* dependencies;
    } const tasks[] = {{"First", "3"}, {"Gone", nullptr}, {"Third", "0"}, {"Waiting", "1"}};
    for (uint32_t position = 0; position < 4; ++position) {
      xcptref<WorkflowTask> const task(new WorkflowTask());
      xcptref<WorkflowTask>::WriteAccess t(task);
      t->setTaskName(tasks[position].name);
      t->assignToGroup("Lawyers", "Legal");
      if (tasks[position].dependencies)
        t->setValue(WorkflowTask::kDependencies, tasks[position].dependencies);
      if (position == 3)
        t->setStatus(WorkflowTask::kWaitingOnDependency);
      // Identifiers 000000000, 000000005, 000000010, 000000015.
      p->addTask(position * 5, task);
    }
    // Left over from earlier: the release recomputes it from the tasks.
    p->setSuspended(true);
    SmartTransaction writing(session);
    session.set(kProjectPath, xcptref<SmartObject>(project));
  }

  {
    SmartTransaction changing(session);
    xcptref<WorkflowProject> const project(session.getObject(kProjectPath));
    xcptref<WorkflowProject>::WriteAccess p(project);
    XStringList gone;
    gone.addLast("000000005");
    p->markTasksForDelete(SmartObject::CreateCollectionFrom(gone));
    p->deleteMarkedTasks();
    XStringList removed;
    removed.addLast("1");
    p->removeIndexesFromTaskDependencies(removed);
    EXPECT_EQ(p->setTaskIDs(100), 103u);
  }

  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const stored = other.getObject(kProjectPath);
  ASSERT_TRUE(stored && stored->isOfType(WorkflowProject::GetType()));
  xcptref<WorkflowProject> const loaded(stored);
  XStringList ids;
  loaded->getTaskIDs(ids);
  EXPECT_EQ(entriesOf(ids), (std::vector<std::string>{"000000100", "000000101", "000000102"}));
  struct
  {
    char const* name;
    char const* dependencies;
    WorkflowTask::Status status;
    bool modified;
  } const expected[] = {
      {"First", "2", WorkflowTask::kAvailable, true},
      {"Third", "0", WorkflowTask::kAvailable, false},
      {"Waiting", "", WorkflowTask::kAvailable, true},
  };
  for (uint32_t position = 0; position < 3; ++position) {
    SCOPED_TRACE(position);
    xcptref<WorkflowTask> const task = loaded->getTaskAtPosition(position, true);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->getTaskName(), expected[position].name);
    EXPECT_EQ(task->getDependencyList(), expected[position].dependencies);
    EXPECT_EQ(task->getStatus(), expected[position].status);
    EXPECT_EQ(task->hasBeenModified(), expected[position].modified);
    EXPECT_EQ(task->getAssignedTo(true), "Lawyers");
    EXPECT_EQ(task->getProject(), stored);
  }
  EXPECT_FALSE(loaded->getBoolean(WorkflowProject::kSuspended, false));
}

TEST_F(WorkflowStorageTest, DueDatesErrorsAndReactivationOfAStoredProjectSurviveTheCommit)
{
  {
    SmartTransaction writing(session);
    session.set(kProjectPath, xcptref<SmartObject>(buildProject()));
  }
  {
    SmartTransaction changing(session);
    xcptref<WorkflowProject> const project(session.getObject(kProjectPath));
    xcptref<WorkflowTask> const draft(project->getChildWithName("Tasks~000000000"));
    xcptref<WorkflowTask> const review(project->getChildWithName("Tasks~000000001"));
    modify(draft)->setDueDate(at(20070309120000), WorkflowTask::kDoNotChange);
    modify(project)->setDueDate(at(20070310165700).getDateTime(), WorkflowTask::kAdjustBySameAmount);
    modify(project)->recordDueDateChange("bob", true);
    modify(draft)->setCriticalError("Mail failed", "system", "Send mail", true);
    XStringList resolved;
    EXPECT_TRUE(modify(review)->reactivate(&resolved, nullptr));
    EXPECT_TRUE(resolved.isEmpty());
  }

  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  xcptref<WorkflowProject> const loaded(other.getObject(kProjectPath));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->getDueDate(), at(20070310165700));
  EXPECT_TRUE(loaded->hasCriticalError());
  // A task suspended by its error does not mark the project suspended.
  EXPECT_FALSE(loaded->isSuspended());
  EXPECT_EQ(loaded->getNumNotes(false), 2u);
  xcptref<WorkflowTask> const draft(loaded->getChildWithName("Tasks~000000000"));
  // Moved by the project's 259200 seconds, across the start of summer time on 11 March.
  EXPECT_EQ(draft->getDueDate(), at(20070312130000));
  EXPECT_TRUE(draft->hasBeenModified());
  EXPECT_EQ(draft->getUint8(WorkflowTask::kStatus), WorkflowTask::kCriticalErrorAndSuspended);
  EXPECT_EQ(draft->getNumNotes(), 3u);
  xcptref<WorkflowTask> const review(loaded->getChildWithName("Tasks~000000001"));
  EXPECT_EQ(review->getUint8(WorkflowTask::kStatus), WorkflowTask::kAvailable);
  EXPECT_FALSE(ProgressNote::HasCriticalError(review->getNotes()));
  EXPECT_EQ(review->getNumNotes(), 2u);
}
