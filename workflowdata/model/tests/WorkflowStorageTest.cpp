// Projects in a real database: a project with tasks, actions, notes and budget lines is stored
// by one session and read back whole by another.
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
