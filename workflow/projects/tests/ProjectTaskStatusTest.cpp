// Status, reactivation and priorities of the tasks selected in the project details panel.
#include "workflow/projects/tests/ProjectTasksTestSupport.h"

#include "controls/QtObjectFinder.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/model/ProgressNote.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using ProjectTaskStatusTest = ProjectTasksTest;

// Shows what the status dialog was handed.
class OpenedStatusDlg : public TaskStatusDlg
{
public:
  // Takes any TaskStatusDlg, not just an OpenedStatusDlg: the dialog under test is created by the
  // panel, so this class is never instantiated and only lends its access.
  static xcptref<SmartObject> TasksOf(TaskStatusDlg* dialog)
  {
    // A protected member may be named only through the derived class, yet the resulting pointer
    // has type TaskStatusDlg::*. It can therefore be applied to a plain TaskStatusDlg without a
    // cast.
    xcptref<SmartObject> TaskStatusDlg::*const tasks = &OpenedStatusDlg::mTaskCollection;
    return dialog->*tasks;
  }
};

// Each round runs one priority twice: the slot on three selected tasks, with 000000003 as the
// untouched control, then the action on 000000003 alone. Lower numbers are the higher priorities,
// from 0.5 for top to 4.5 for bottom.
TEST_F(ProjectTaskStatusTest, PrioritiesAreStoredInTheMiddleOfTheirBand)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  show(shown, {{"000000001", "A"}, {"000000002", "B"}, {"000000003", "C"}, {"000000004", "D"}});
  struct Case
  {
    void (ProjectDetailsPanel::*slot)();
    QAction* ProjectDetailsPanel::*command;
    double stored;
  };
  Case const cases[] = {
    {&ProjectDetailsPanel::setPriorityTop, &ProjectDetailsPanel::mPriorityTopAction, 0.5},
    {&ProjectDetailsPanel::setPriorityHigh, &ProjectDetailsPanel::mPriorityHighAction, 1.5},
    {&ProjectDetailsPanel::setPriorityNormal, &ProjectDetailsPanel::mPriorityNormalAction, 2.5},
    {&ProjectDetailsPanel::setPriorityLow, &ProjectDetailsPanel::mPriorityLowAction, 3.5},
    {&ProjectDetailsPanel::setPriorityBottom, &ProjectDetailsPanel::mPriorityBottomAction, 4.5},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.stored);
    // Read anew each round, because the action at the end of a round changes this task too: the
    // second round starts with the 0.5 that the first one stored.
    double const unselected = taskOf(shown, "000000003")->getPriority();
    select(shown, {"000000001", "000000002", "000000004"});
    (shown.*each.slot)();
    for (char const* id : {"000000001", "000000002", "000000004"}) {
      EXPECT_DOUBLE_EQ(taskOf(shown, id)->getPriority(), each.stored) << id;
      EXPECT_TRUE(taskOf(shown, id)->hasBeenModified());
    }
    EXPECT_DOUBLE_EQ(taskOf(shown, "000000003")->getPriority(), unselected);
    // The command does the same; the selection survives the reload.
    select(shown, {"000000003"});
    (shown.*each.command)->trigger();
    EXPECT_DOUBLE_EQ(taskOf(shown, "000000003")->getPriority(), each.stored);
    // The row is looked up again after the trigger, since an item pointer taken before the reload
    // need not belong to the list any more.
    EXPECT_TRUE(shown.mTaskList->isSelected(rowOf(shown, "000000003")));
  }
  // Nothing selected: nothing changes.
  shown.mTaskList->clearSelection();
  shown.setPriorityTop();
  // 4.5 is what the last round left here; had the call reached this task, it would read 0.5.
  EXPECT_DOUBLE_EQ(taskOf(shown, "000000003")->getPriority(), 4.5);
}

// A closed or suspended task records the reactivation, even in a template. The progress note has
// two more conditions: the panel is not in template mode and the task does not still require a new
// ID.
TEST_F(ProjectTaskStatusTest, ReactivationNotesOnlyTasksTheServiceKnows)
{
  struct Case
  {
    char const* what;
    bool templateMode;
    bool newTask;
    uint8_t status;
    // Signed, so that a row can expect -1 where no reactivation is recorded.
    signed char recorded;
    bool note;
  };
  Case const cases[] = {
    {"closed", false, false, WorkflowTask::kClosed, WorkflowTask::kReactivated, true},
    {"suspended", false, false, WorkflowTask::kSuspended, WorkflowTask::kReactivated, true},
    {"only a critical error", false, false, WorkflowTask::kCriticalError, -1, false},
    {"not on the service yet", false, true, WorkflowTask::kClosed, -1, false},
    {"in a template", true, false, WorkflowTask::kClosed, WorkflowTask::kReactivated, false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    ProjectDetailsPanel& shown = make(each.templateMode, !each.templateMode, 0);
    // Set before the list is filled: a closed task has no row while this filter is off, and
    // select() would then fail to find it.
    shown.mTaskClosed->setChecked(true);
    show(shown, {{"000000001", "Survey", each.status}});
    xcptref<WorkflowTask> const task = taskOf(shown, "000000001");
    if (each.newTask) {
      // The flag can only be set after show(), which creates the task; the transaction goes out of
      // scope before the action is triggered.
      SmartTransaction flagging(inbox().getDB());
      modify(task)->setNewIDrequired(true);
    }
    select(shown, {"000000001"});
    shown.mReactivateTaskAction->trigger();
    EXPECT_EQ(task->getStatusChanged(), each.recorded);
    // Holds for the critical error row as well, although that one expects neither a recorded
    // reactivation nor a note.
    EXPECT_TRUE(task->hasBeenModified());
    xcptref<SmartObject> const notes = task->getNotes();
    // A missing note collection and an empty one both count as no note.
    if (!each.note) {
      EXPECT_TRUE(!notes || notes->getNumChildren() == 0);
      continue;
    }
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->getNumChildren(), 1u);
    xcptref<ProgressNote> const note(NamedChildrenOf(notes)[0].second);
    EXPECT_EQ(note->getAction(), ProgressNote::kTaskReactivated);
    EXPECT_EQ(note->getNoteType(), ProgressNote::kTaskType);
    EXPECT_TRUE(note->getBoolean(ProgressNote::kNeedsServerTimeStamp, false));
    EXPECT_STREQ(note->getXString(ProgressNote::kAddedBy, "").getConst(), "jo");
  }
  // Nothing selected: nothing happens.
  ProjectDetailsPanel& none = make(false, true, 0);
  // A closed task would qualify for reactivation, so it stays unmodified only because the
  // selection is empty.
  show(none, {{"000000001", "Survey", WorkflowTask::kClosed}});
  none.mTaskList->clearSelection();
  none.ReactivateTask();
  EXPECT_FALSE(taskOf(none, "000000001")->hasBeenModified());
}

TEST_F(ProjectTaskStatusTest, TheStatusDialogWorksOnTheTasksThemselves)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  show(shown, {{"000000001", "Survey"}, {"000000002", "Zoning"}, {"000000003", "Plans"}});
  select(shown, {"000000001", "000000003"});
  shown.mProjectTaskStatus->click();
  // The object name joins the selected tasks' names with a dash, so finding it already shows that
  // 000000002 was left out. The cast gives null if no such window exists.
  auto* const dialog =
    dynamic_cast<TaskStatusDlg*>(QtObjectFinder::FindTopLevelWidget(QStringLiteral("TaskStatusDlg:000000001-000000003")));
  ASSERT_NE(dialog, nullptr);
  xcptref<SmartObject> const handed = OpenedStatusDlg::TasksOf(dialog);
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->getNumChildren(), 2u);
  EXPECT_TRUE(handed->getChildWithName("000000001") == xcptref<SmartObject>(taskOf(shown, "000000001")));
  EXPECT_TRUE(handed->getChildWithName("000000003") == xcptref<SmartObject>(taskOf(shown, "000000003")));
  saveScreenshot(*dialog, "TaskStatusDlg-fromProject");
  dialog->close();
  // Deferred deletions otherwise wait for the event loop, which the test does not run; this
  // carries them out at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // What the dialog reports back reloads the list.
  {
    SmartTransaction closing(inbox().getDB());
    modify(taskOf(shown, "000000002"))->setStatus(WorkflowTask::kClosed);
  }
  QEvent applied{QEvent::Type(TaskStatusDlg::kAppliedEvent)};
  // sendEvent delivers synchronously and takes no ownership, which is why the event can live on
  // the stack.
  QCoreApplication::sendEvent(&shown, &applied);
  // The reload drops the row because the task is now closed and this panel's closed filter was
  // never switched on.
  EXPECT_EQ(rowOf(shown, "000000002"), nullptr);
}

} // namespace
