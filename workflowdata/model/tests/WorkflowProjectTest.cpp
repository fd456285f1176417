// The workflow project record: its fields and their export, names and descriptions shared with
// other records, the sharing counter, sub-projects, collections, notes and the conflict check.
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartString.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/BudgetInfo.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using WorkflowProjectTest = WorkflowTest;

namespace {

xcptref<WorkflowProject> newProject()
{
  return xcptref<WorkflowProject>(new WorkflowProject());
}

std::vector<std::string> subProjects(xcptref<WorkflowProject> const& project)
{
  XStringList ids;
  project->getSubProjectIDs(ids);
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < ids.getLength(); ++i)
    texts.emplace_back(ids.getAtIndex(i));
  return texts;
}

// A task with that many notes, added at the present time.
xcptref<WorkflowTask> taskWithNotes(int notes)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  for (int i = 0; i < notes; ++i)
    modify(task)->addNote(ProgressNote::kManual, PTime(), "note", 0.0, "bob");
  return task;
}

} // namespace

TEST_F(WorkflowProjectTest, ExportsTheDueDateTwiceAndImportsItAsOneValue)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  {
    xcptref<WorkflowProject>::WriteAccess p(project);
    p->setName("000000017");
    p->setProjectName("Estate plan");
    p->setDescription("Two\nlines");
    p->setRevision(4);
  }
  std::string const text = exported(project);
  EXPECT_EQ(text, exportFile("WorkflowProject 000000017\n"
                             " Contacts NULL\n"
                             " Description Two\x01lines\n"
                             " DueDate 1173304620\n"
                             " EstimatedHoursDone 0.000000\n"
                             " EstimatedHoursTotal 0.000000\n"
                             " DueDate 1173304620\n"
                             " ProjectName Estate plan\n"
                             " Revision 4\n"
                             " Template NULL\n"));
  xcptref<SmartObject> const back = reimported(project);
  ASSERT_TRUE(back && back->isOfType(WorkflowProject::GetType()));
  EXPECT_TRUE(back->isDeepClone(project));

  // Either line sets the one due date; the last one read stays.
  xcptref<SmartObject> const twoDates = imported(exportFile("WorkflowProject 000000017\n"
                                                            " DueDate 1000\n"
                                                            " ProjectName Other\n"
                                                            " DueDate 2000\n"));
  ASSERT_TRUE(twoDates);
  EXPECT_EQ(twoDates->getUint32(WorkflowProject::kDueDate, 0), 2000u);
  EXPECT_NE(exported(twoDates).find(" DueDate 2000\n EstimatedHoursDone 0.000000\n EstimatedHoursTotal 0.000000\n"
                                    " DueDate 2000\n"),
            std::string::npos);
}

TEST_F(WorkflowProjectTest, ANewProjectIsDueNowAndMakesItsCollectionsOnFirstNeed)
{
  xcptref<WorkflowProject> const project = newProject();
  EXPECT_EQ(project->getUint32(WorkflowProject::kDueDate, 0), uint32_t(kNow));
  EXPECT_EQ(project->getProjectName(), "");
  EXPECT_EQ(project->getRevision(), 0u);
  EXPECT_DOUBLE_EQ(project->getEstimatedHoursDone(), 0.0);
  EXPECT_FALSE(project->getChildWithName(WorkflowProject::kContacts));
  for (char const* name : {"Tasks", "Actions", "Notes", "Budget"})
    EXPECT_FALSE(project->hasChild(name)) << name;
  EXPECT_EQ(project->getNumTasks(), 0u);
  EXPECT_EQ(project->getNumBudgetItems(), 0u);
  EXPECT_EQ(project->getNumActions(true), 0u);
  EXPECT_EQ(project->getNumNotes(true), 0u);
  EXPECT_FALSE(project->getActions());
  EXPECT_FALSE(project->getBudget());
  EXPECT_FALSE(project->getNotes(false));

  xcptref<SmartObject> const tasks = modify(project)->getTasksNoFail();
  EXPECT_TRUE(tasks->isOfType("SmartObject"));
  EXPECT_EQ(modify(project)->getTasksNoFail(), tasks);
  EXPECT_EQ(project->getChildWithName("Tasks"), tasks);
  xcptref<SmartObject> const actions = modify(project)->getActionsNoFail();
  EXPECT_EQ(project->getActions(), actions);
  xcptref<SmartObject> const budget = modify(project)->getBudgetNoFail();
  EXPECT_EQ(project->getBudget(), budget);
  xcptref<SmartObject> const notes = modify(project)->getNotesNoFail();
  EXPECT_EQ(project->getNotes(false), notes);

  modify(project)->setEstimatedHoursDone(3.5);
  EXPECT_DOUBLE_EQ(project->getEstimatedHoursDone(), 3.5);
  modify(project)->setRevision(0xFFFFFFFF);
  modify(project)->incrementRevision();
  EXPECT_EQ(project->getRevision(), 0u);
}

TEST_F(WorkflowProjectTest, TheDocumentationSizeCountsTheBytesOfNameAndDescription)
{
  xcptref<WorkflowProject> const project = newProject();
  SmartData size;
  EXPECT_TRUE(project->get("DocumentationSize", size));
  EXPECT_EQ(size.getType(), SmartData::Uint64);
  EXPECT_EQ(size.getUint64(), 0u);
  modify(project)->setProjectName("Estate");
  modify(project)->setDescription("Smiths\u00e9");
  EXPECT_TRUE(project->get("DocumentationSize", size));
  EXPECT_EQ(size.getUint64(), 14u);
  EXPECT_FALSE(project->get("documentationSize", size));
  EXPECT_TRUE(project->get("ProjectName", size));
  EXPECT_STREQ(size.getString(), "Estate");
}

TEST_F(WorkflowProjectTest, ASharedNameChangesForEveryHolderUntilItIsReleased)
{
  xcptref<WorkflowProject> const project = newProject();
  SmartString name;
  project->shareProjectName(name);
  EXPECT_TRUE(name.isNull());
  modify(project)->setProjectName("Estate plan");
  project->shareProjectName(name);
  SmartString description;
  modify(project)->setDescription("First");
  project->shareDescription(description);

  // Written through the project or through the other holder, both see it.
  modify(project)->setProjectName("Estate plan II");
  XString text;
  name.copyTo(text);
  EXPECT_EQ(text, "Estate plan II");
  description.set("Second");
  EXPECT_EQ(project->getDescription(), "Second");

  modify(project)->releaseProjectName();
  modify(project)->releaseDescription();
  EXPECT_EQ(project->getProjectName(), "");
  EXPECT_EQ(project->getDescription(), "");
  modify(project)->setProjectName("Own name");
  name.copyTo(text);
  EXPECT_EQ(text, "Estate plan II");
  modify(project)->setProjectName(nullptr);
  EXPECT_EQ(project->getProjectName(), "");
}

TEST_F(WorkflowProjectTest, TheSharingCounterCountsDownAndGoesAtOne)
{
  struct Case
  {
    int increments;
    int unlinks;
    uint32_t left; // 0: no value
  };
  for (Case const& c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{1, 1, 0}, Case{3, 1, 2}, Case{3, 3, 0}, Case{2, 5, 0}}) {
    xcptref<WorkflowProject> const project = newProject();
    for (int i = 0; i < c.increments; ++i)
      modify(project)->incrementSharedIndex();
    for (int i = 0; i < c.unlinks; ++i)
      modify(project)->unlinkIfShared();
    EXPECT_EQ(project->hasChild(WorkflowProject::kSharedIndex), c.left != 0) << c.increments << "-" << c.unlinks;
    EXPECT_EQ(project->getUint32(WorkflowProject::kSharedIndex, 0), c.left);
  }

  xcptref<WorkflowProject> const project = newProject();
  modify(project)->markAsModified(false);
  EXPECT_FALSE(project->hasChild(WorkflowProject::kModified));
  modify(project)->markAsModified(true);
  EXPECT_TRUE(project->hasBeenModified());
  modify(project)->markAsModified(false);
  EXPECT_FALSE(project->hasChild(WorkflowProject::kModified));
  EXPECT_FALSE(project->hasBeenModified());
}

TEST_F(WorkflowProjectTest, SubProjectIdentifiersAreKeptAsLinesOfText)
{
  xcptref<WorkflowProject> const project = newProject();
  EXPECT_TRUE(subProjects(project).empty());
  struct Step
  {
    bool add;
    char const* id;
    char const* text;
    std::vector<std::string> ids;
  };
  Step const steps[] = {
      {true, "7", "7", {"7"}},
      {true, "7", "7", {"7"}},
      {true, "8", "7\n8\n", {"7", "8"}},
      {true, "8", "7\n8\n", {"7", "8"}},
      {false, "7", "8\n", {"8"}},
      {false, "9", "8\n", {"8"}},
      {false, "8", "", {}},
      {true, "10", "10", {"10"}},
  };
  for (Step const& step : steps) {
    if (step.add)
      modify(project)->addSubProjectID(step.id);
    else
      modify(project)->removeSubProjectID(step.id);
    EXPECT_EQ(project->getXString(WorkflowProject::kSubProjects, "absent"), step.text) << step.id;
    EXPECT_EQ(subProjects(project), step.ids) << step.id;
  }
  // Removing from a project without the value writes it, empty.
  xcptref<WorkflowProject> const other = newProject();
  modify(other)->removeSubProjectID("7");
  EXPECT_EQ(other->getXString(WorkflowProject::kSubProjects, "absent"), "");
}

TEST_F(WorkflowProjectTest, NotesOfOneSecondKeepApartAndAllNotesGatherTheTasksNotes)
{
  xcptref<WorkflowProject> const project = newProject();
  xcptref<ProgressNote> const created =
      modify(project)->addNote(ProgressNote::kProjectCreated, PTime(), nullptr, 0.0, "bob");
  xcptref<ProgressNote> const second = modify(project)->addNote(ProgressNote::kManual, at(20070301080000), "Met",
                                                                30.0, "alice");
  xcptref<SmartObject> const notes = project->getNotes(false);
  ASSERT_EQ(notes->getNumChildren(), 2u);
  EXPECT_EQ(notes->getChildName(0), "20070307165700");
  EXPECT_EQ(notes->getChildName(1), "20070307165700_0");
  EXPECT_EQ(notes->getChildWithName("20070307165700_0"), second);
  EXPECT_EQ(created->getNoteType(), ProgressNote::kProjectType);
  PTime date;
  second->getDate(date);
  EXPECT_EQ(date, at(20070301080000));

  // The tasks' notes follow the project's own, in task order; all stay where they are.
  xcptref<WorkflowTask> const first = taskWithNotes(1);
  PTime::SetClockOverride(kNow + 60);
  xcptref<WorkflowTask> const later = taskWithNotes(2);
  modify(project)->addTask(1u, later);
  modify(project)->addTask(0u, first);
  xcptref<SmartObject> const all = project->getNotes(true);
  ASSERT_EQ(all->getNumChildren(), 5u);
  EXPECT_FALSE(all->hasParent());
  EXPECT_EQ(all->getChildName(4), "20070307165800_0");
  EXPECT_EQ(created->getParent(1), notes);
  EXPECT_EQ(first->getNumNotes(), 1u);
  EXPECT_EQ(project->getNumNotes(false), 2u);
  EXPECT_EQ(project->getNumNotes(true), 5u);

  xcptref<WorkflowProject> const noNotes = newProject();
  modify(noNotes)->addTask(0u, taskWithNotes(3));
  EXPECT_EQ(noNotes->getNotes(true)->getNumChildren(), 3u);
  EXPECT_FALSE(noNotes->getNotes(false));
}

TEST_F(WorkflowProjectTest, TasksAndActionsAreAddedUnderTheirNamesAndCounted)
{
  xcptref<WorkflowProject> const project = newProject();
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(project)->addTask(0u, task);
  modify(project)->addTask("NewTaskalice", xcptref<WorkflowTask>(new WorkflowTask()));
  modify(project)->addUniqueTask("NewTaskalice", xcptref<WorkflowTask>(new WorkflowTask()));
  xcptref<SmartObject> const tasks = project->getChildWithName("Tasks");
  ASSERT_EQ(project->getNumTasks(), 3u);
  EXPECT_EQ(tasks->getChildName(0), "000000000");
  EXPECT_EQ(tasks->getChildName(1), "NewTaskalice");
  EXPECT_EQ(tasks->getChildName(2), "NewTaskalice_0");
  EXPECT_EQ(task->getParent(2), project);

  for (int i = 0; i < 2; ++i)
    modify(project)->addAction("20070307", xcptref<Action>(new Action()));
  xcptref<Action> const ofTask(new Action());
  modify(modify(task)->getActionsNoFail())->addChild("20070307", ofTask);
  EXPECT_EQ(project->getActions()->getChildName(1), "20070307_0");
  EXPECT_EQ(project->getNumActions(false), 2u);
  EXPECT_EQ(project->getNumActions(true), 3u);
}

TEST_F(WorkflowProjectTest, ALocalCopyConflictsWhenItOrOneOfItsTasksChangedAgainstAnotherRevision)
{
  auto projectWith = [](uint32_t revision, uint32_t taskRevision, bool modified, bool taskModified) {
    xcptref<WorkflowProject> const project = newProject();
    modify(project)->setRevision(revision);
    modify(project)->markAsModified(modified);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setRevision(taskRevision);
    modify(task)->markAsModified(taskModified);
    modify(project)->addTask(0u, task);
    return project;
  };
  xcptref<WorkflowProject> const server = projectWith(5, 5, false, false);
  struct Case
  {
    char const* what;
    xcptref<WorkflowProject> local;
    bool canUpdate;
  };
  xcptref<WorkflowProject> const bare = newProject();
  modify(bare)->setRevision(1);
  Case const cases[] = {
      {"the same revisions, all changed", projectWith(5, 5, true, true), true},
      {"another revision, changed", projectWith(4, 5, true, false), false},
      {"another revision, unchanged", projectWith(4, 5, false, false), true},
      {"a task of another revision, changed", projectWith(5, 4, false, true), false},
      {"a task of another revision, unchanged", projectWith(5, 4, false, false), true},
      {"no tasks, another revision, unchanged", bare, true},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.local->canUpdateWithoutConflict(server), c.canUpdate) << c.what;
  EXPECT_TRUE(projectWith(4, 4, true, true)->canUpdateWithoutConflict(nullptr));
  // A task that the server's copy lacks conflicts with nothing.
  EXPECT_TRUE(projectWith(5, 4, false, true)->canUpdateWithoutConflict(newProject()));
}

// Records come from the service as export text: what cannot be read is refused whole, what is
// missing takes its default.
TEST_F(WorkflowProjectTest, BadExportTextIsRefusedWholeAndMissingFieldsTakeTheirDefaults)
{
  for (char const* body : {"WorkflowTask 000000001\n Status 3 (kSuspended)\n Bogus 3\n",
                           "WorkflowTask 000000001\n Status abc\n",
                           "WorkflowProject 000000017\n Children {\n  WorkflowTask 000000001\n   Bogus x\n }\n",
                           "WorkflowProject 000000017\n Children {\n  SmartObject Tasks\n"}) {
    SmartException const refused = [&] {
      try {
        imported(exportFile(body));
      } catch (SmartException const& e) {
        return e;
      }
      return SmartException();
    }();
    EXPECT_EQ(refused.getErrorID(), 15u) << body;
  }
  EXPECT_FALSE(imported(exportFile("Unheardof 000000001\n DueDate 5\n")));

  xcptref<SmartObject> const sparse = imported(exportFile("WorkflowTask 000000001\n TaskName Call\n Revision x\n"));
  ASSERT_TRUE(sparse && sparse->isOfType(WorkflowTask::GetType()));
  xcptref<WorkflowTask> const task(sparse);
  EXPECT_EQ(task->getTaskName(), "Call");
  EXPECT_DOUBLE_EQ(task->getPriority(), 2.5);
  EXPECT_EQ(task->getStatus(), WorkflowTask::kAvailable);
  EXPECT_EQ(task->getRevision(), 0u);

  // A long text goes and comes back whole.
  xcptref<WorkflowTask> const wordy(new WorkflowTask());
  std::string const text(100000, 'w');
  modify(wordy)->setDescription(text.c_str());
  EXPECT_EQ(std::string(xcptref<WorkflowTask>(reimported(wordy))->getDescription().getConst()), text);
}

TEST_F(WorkflowProjectTest, ABudgetLineComputesItsVarianceAndExportsItsFields)
{
  xcptref<BudgetInfo> const line(new BudgetInfo());
  EXPECT_DOUBLE_EQ(line->getEstimatedCost(), 0.0);
  EXPECT_DOUBLE_EQ(line->getActualCost(), 0.0);
  EXPECT_DOUBLE_EQ(line->getVariance(), 0.0);
  EXPECT_EQ(line->getExpense(), "");
  {
    xcptref<BudgetInfo>::WriteAccess l(line);
    l->setName("20070301");
    l->setExpense("Filing fee");
    l->setEstimatedCost(100.0);
    l->setActualCost(30.0);
  }
  EXPECT_DOUBLE_EQ(line->getVariance(), 70.0);
  EXPECT_EQ(line->getXString(BudgetInfo::kExpense, ""), "Filing fee");
  EXPECT_EQ(exported(line), exportFile("BudgetInfo 20070301\n"
                                       " ActualCost 30.000000\n"
                                       " Expense Filing fee\n"
                                       " EstimatedCost 100.000000\n"));
  EXPECT_TRUE(reimported(line)->isDeepClone(line));

  xcptref<WorkflowProject> const project = newProject();
  modify(modify(project)->getBudgetNoFail())->addChild("20070301", line);
  EXPECT_EQ(project->getNumBudgetItems(), 1u);
}
