// New tasks, dependent tasks and task details windows opened from the project details panel: one
// window per task (one for a new task), the names new tasks get, the due value handed over, the
// refresh after a window committed, and the hosts' question whether a window is still open.
#include "workflow/projects/tests/ProjectTasksTestSupport.h"

#include "controls/QtObjectFinder.h"
#include "workflow/inbox/TaskAdvancedDlg.h"
#include "workflow/inbox/TaskDetailsPanel.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Adds the handling of open task windows to the shared fixture. The windows are looked up across
// the whole application, so one left open by a test would be counted by the next.
class ProjectTaskWindowsTest : public ProjectTasksTest
{
protected:
  void TearDown() override
  {
    // Comes before the base class's TearDown, which destroys the panels: the windows they opened
    // are closed and deleted while the panels still exist.
    closeWindows();
    ProjectTasksTest::TearDown();
  }

  // Hidden windows are skipped, so one that was closed but not yet deleted no longer counts as
  // open.
  static QList<TaskAdvancedDlg*> windows()
  {
    QList<TaskAdvancedDlg*> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<TaskAdvancedDlg*>(widget); window && window->isVisible())
        open.append(window);
    return open;
  }

  static void closeWindows()
  {
    // Iterates over a list built beforehand, so closing a window cannot disturb the loop.
    for (TaskAdvancedDlg* window : windows())
      window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Copies the entries into standard strings so that a whole list can be compared in one
  // expectation, order included.
  static std::vector<std::string> names(XStringList const& list)
  {
    std::vector<std::string> all;
    for (uint32_t i = 0; i < list.getLength(); ++i)
      all.emplace_back(list.getAtIndex(i));
    return all;
  }
};

TEST_F(ProjectTaskWindowsTest, NewTaskOpensOneWindowAndNamesTheTasksItAdds)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  xcptref<WorkflowProject> const project = show(shown, {{"000000012", "Survey"}});
  shown.mProjectNewTask->click();
  // The button has already opened the window; the action asks for a second new task and must end
  // up with the same one.
  shown.mTaskNewAction->trigger();
  ASSERT_EQ(windows().size(), 1);
  EXPECT_EQ(windows()[0]->objectName(), QString::fromLatin1(TaskAdvancedDlg::kDlgName));
  EXPECT_EQ(names(shown.mTaskDetailsWindows), (std::vector<std::string>{"TaskAdvancedDlg"}));
  saveScreenshot(*windows()[0], "TaskAdvancedDlg-newTask");
  // After a task named by the service the base is "NewTask" and the member; then its variants.
  for (int added = 0; added < 2; ++added) {
    xcptref<WorkflowTask> task;
    {
      SmartTransaction making(inbox().getDB());
      task = xcptref<WorkflowTask>(new WorkflowTask());
    }
    // Called directly, in place of the open window, with a task that has no name yet; the panel
    // names it and puts it into the project.
    shown.addNewTaskToProject(xcptref<SmartObject>(task));
    EXPECT_TRUE(task->isNewIDrequired());
  }
  std::vector<std::string> const ids = taskIDs(project);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[1], "NewTaskjo");
  // rfind with position 0 is a prefix test. "NewTaskjo" is taken by the first task, so the second
  // must extend it; how it does so is left open.
  EXPECT_TRUE(ids[2].rfind("NewTaskjo", 0) == 0 && ids[2] != "NewTaskjo") << ids[2];
  // A template's new task needs no identifier from the service.
  ProjectDetailsPanel& templ = make(true, false, 0);
  show(templ, {});
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(inbox().getDB());
    task = xcptref<WorkflowTask>(new WorkflowTask());
  }
  templ.addNewTaskToProject(xcptref<SmartObject>(task));
  EXPECT_FALSE(task->isNewIDrequired());
  // The project started empty, so the first name is the plain base without a suffix.
  EXPECT_EQ(taskIDs(templ.getProject()), (std::vector<std::string>{"NewTaskjo"}));
}

// canCreateNewTask hands back the due value in the form that suits the panel: a number of days for
// a template, the due date's UTC value for a project.
TEST_F(ProjectTaskWindowsTest, TheDueValueAndTheNameAreCheckedFirst)
{
  ProjectDetailsPanel& templ = make(true, false, 0);
  struct Case
  {
    char const* days;
    long due;
  };
  // Leading digits count and the rest is ignored: "7x" gives 7, while "ab" and an empty field give
  // 0. None of these texts prevents the new task.
  for (Case const& each : {Case{"ab", 0}, Case{"", 0}, Case{"12", 12}, Case{"7x", 7}}) {
    SCOPED_TRACE(each.days);
    templ.mNumDaysFromStart->setText(QString::fromLatin1(each.days));
    // Starts at -1, so that an expected 0 proves the value was written.
    long due = -1;
    EXPECT_TRUE(templ.canCreateNewTask(due));
    EXPECT_EQ(due, each.due);
  }
  ProjectDetailsPanel& project = make(false, true, 0);
  PTime when;
  when.buildDateTime(2026, 3, 10, 9, 0, 0);
  project.setDueDate(when);
  long due = 0;
  EXPECT_TRUE(project.canCreateNewTask(due));
  EXPECT_EQ(due, long(project.getDueDate().getUTC()));
  // A new project without a valid name: the member is told, and no window opens.
  project.setNew(true);
  project.mProjectName->setText(QStringLiteral("Au~dit"));
  EXPECT_FALSE(project.createNewTask(false));
  // Also shows that the earlier canCreateNewTask calls raised no message.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Project must have a valid name");
  EXPECT_TRUE(windows().isEmpty());
}

TEST_F(ProjectTaskWindowsTest, ADependentTaskDependsOnTheSelectedOne)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  xcptref<WorkflowProject> const project = show(shown, {{"000000001", "Survey"}, {"000000002", "Zoning"}});
  // Nothing selected: nothing happens.
  shown.mTaskList->clearSelection();
  shown.ProjectNewDependentTaskClicked();
  EXPECT_TRUE(windows().isEmpty());
  select(shown, {"000000002"});
  shown.mProjectNewDependentTask->click();
  ASSERT_EQ(windows().size(), 1);
  TaskDetailsPanel* const editor = windows()[0]->getTaskDetailsPanel();
  // Dependencies are positions in the project counted from 0, not object names: 000000001 is at 0
  // and the selected 000000002 at 1.
  EXPECT_STREQ(xcptref<WorkflowTask>(editor->getTask())->getDependencyList().getConst(), "1");
  // Closed here so that the last expectation sees only windows opened after this point.
  closeWindows();
  // A task that left the project since the list was filled cannot be depended on.
  {
    // The panel is not reloaded after the removal, so its list still has the selected row of a
    // task the project no longer holds.
    SmartTransaction removing(inbox().getDB());
    modify(project->getChildWithName(WorkflowProject::kTasks))->deleteChild("000000002");
  }
  shown.ProjectNewDependentTaskClicked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot add task as a dependent task");
  EXPECT_EQ(asked[0].text, "The task you are attempting to create a dependency on does not exist.");
  EXPECT_TRUE(windows().isEmpty());
}

// Asks for details three times in three ways, by button, double click and action, with the third
// request repeating the first task.
TEST_F(ProjectTaskWindowsTest, EachTaskHasOneDetailsWindowAndHostsWaitForThemToClose)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  xcptref<WorkflowProject> const project = show(shown, {{"000000012", "Survey"}, {"000000013", "Zoning"}});
  PTime when;
  when.buildDateTime(2026, 5, 1, 12, 0, 0);
  // Changes only the panel's field; opening a details window is what carries the date over to the
  // project.
  shown.setDueDate(when);
  select(shown, {"000000012"});
  shown.mProjectTaskDetails->click();
  // The window sees the due date being edited.
  EXPECT_EQ(project->getDueDate().getDateTime(), when.getDateTime());
  select(shown, {"000000013"});
  shown.projectTaskListDoubleClicked(rowOf(shown, "000000013"));
  select(shown, {"000000012"});
  shown.mTaskDetailsAction->trigger();
  QStringList open;
  for (TaskAdvancedDlg* window : windows())
    open << window->objectName();
  // The order of QApplication's top-level widgets is unspecified, so the names are sorted before
  // they are compared.
  open.sort();
  // A window is named after its task without the leading zeros, 000000012 becoming "12". The
  // repeated request added no second window.
  EXPECT_EQ(open, (QStringList{"12", "13"}));
  EXPECT_EQ(names(shown.mTaskDetailsWindows), (std::vector<std::string>{"12", "13"}));
  EXPECT_TRUE(shown.areAnyTaskDetailsShowing());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Task Details still open");
  EXPECT_EQ(asked[0].text, "At least one of this project's task details are still open.\nAll of these task detail "
                           "dialogs must be closed before leaving this project.");
  closeWindows();
  EXPECT_FALSE(shown.areAnyTaskDetailsShowing());
  EXPECT_EQ(asked.size(), 1u);
  // The recorded names outlast their windows, so the length of this list does not tell whether a
  // window is open.
  EXPECT_EQ(shown.mTaskDetailsWindows.getLength(), 2u);
}

// Calls the panel's handler directly with what a committed window would report, first on a
// template that counts days and then on a project that has a date.
TEST_F(ProjectTaskWindowsTest, ACommittedWindowRefreshesDatesWithoutCountingAsAnEdit)
{
  ProjectDetailsPanel& templ = make(true, false, 0);
  show(templ, {{"000000001", "Survey"}});
  struct Case
  {
    char const* days;
    long shift;
    long dueDays;
    bool refresh;
    char const* shown;
  };
  // A shift other than 0 wins over the day count: 3 + 2 gives 5 although 9 is passed, and 3 - 10
  // stops at 0. With shift 0 the day count replaces the field, giving 9, unless it is -1, which
  // keeps 3. Without refresh, even a shift of 4 leaves 3.
  Case const cases[] = {
    {"3", -10, -1, true, "0"}, {"3", 2, 9, true, "5"}, {"3", 0, 9, true, "9"},
    {"3", 0, -1, true, "3"},   {"3", 4, -1, false, "3"},
  };
  for (Case const& each : cases) {
    for (bool const changed : {false, true}) {
      SCOPED_TRACE(std::string(each.days) + " shift " + std::to_string(each.shift) + " days " +
                   std::to_string(each.dueDays) + (changed ? " changed" : ""));
      templ.mNumDaysFromStart->setText(QString::fromLatin1(each.days));
      // Assigned after setText, so whatever filling the field does to the flag is overwritten
      // before the call.
      templ.mDueDateChanged = changed;
      templ.projectTaskDetailsChanged(each.shift, PTime(), each.dueDays, each.refresh);
      EXPECT_EQ(templ.mNumDaysFromStart->text(), QString::fromLatin1(each.shown));
      if (each.refresh) {
        EXPECT_EQ(templ.mDueDateChanged, changed);
      }
    }
  }
  // A project shows the project's own due date.
  ProjectDetailsPanel& shown = make(false, true, 0);
  xcptref<WorkflowProject> const project = show(shown, {{"000000001", "Survey"}});
  PTime when;
  when.buildDateTime(2026, 7, 4, 8, 30, 0);
  {
    SmartTransaction dating(inbox().getDB());
    // Dates the project behind the panel's back, so the panel can only show this date by reading
    // it from the project.
    modify(project)->setDueDate(when.getDateTime(), WorkflowTask::kDoNotChange);
  }
  shown.mDueDateChanged = false;
  // No shift, an empty time and no day count: none of the arguments supplies the expected date.
  shown.projectTaskDetailsChanged(0, PTime(), -1, true);
  EXPECT_EQ(shown.getDueDate().getDateTime(), when.getDateTime());
  EXPECT_FALSE(shown.mDueDateChanged);
}

} // namespace
