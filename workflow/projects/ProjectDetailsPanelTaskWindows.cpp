// New tasks, dependent tasks and the task details windows of the project details panel. Each
// window lives on its own and reports back through the task editor's owner interface; the panel
// keeps the windows' names so that its hosts can refuse to leave while one is open.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/inbox/TaskAdvancedDlg.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectWithoutMarkedTasks.h"

#include "controls/QtObjectFinder.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QLineEdit>

#include <algorithm>

namespace
{
// The whole number at the start of the field's text; 0 when it starts with none.
long leadingDays(QLineEdit* field)
{
  // "14 days" gives 14. "-3" gives 0 because the sign is no digit, and so does a number too large
  // for a long, for which toLong returns 0.
  QString const text = field->text().trimmed();
  qsizetype digits = 0;
  while (digits < text.size() && text.at(digits).isDigit())
    ++digits;
  return digits == 0 ? 0 : text.left(digits).toLong();
}

// Serves new windows and ones already open. The window is shown first because a hidden one cannot
// become the active window.
void bringToFront(QWidget* window)
{
  window->show();
  window->raise();
  window->activateWindow();
}
} // namespace

// The project needs a name first and then, for a template or a project made from scratch, its
// digital file. When either step fails, due keeps the caller's value.
bool ProjectDetailsPanel::canCreateNewTask(long& due)
{
  if (!verifyProjectHasName(mNew))
    return false;
  if ((mTemplateMode || mFromScratch) && !createDigitalFileForProject(mFromScratch))
    return false;
  // The unit depends on the mode: a number of days from the start for a template, a UTC time
  // otherwise. The editor is given the template mode along with it.
  due = mTemplateMode ? leadingDays(mNumDaysFromStart) : long(getDueDate().getUTC());
  return true;
}

// Returns null when the project is not ready for a task, so callers must test the result before
// they use it.
xcptref<WorkflowTask> ProjectDetailsPanel::createNewTask(bool dependent)
{
  long due = 0;
  if (!canCreateNewTask(due))
    return xcptref<WorkflowTask>();
  xcptref<WorkflowTask> task;
  {
    // This transaction covers just the making of the task and is closed before a window is looked
    // up or built.
    SmartTransaction making(mInbox.getDB());
    task = xcptref<WorkflowTask>(new WorkflowTask());
  }
  // New-task windows share one fixed object name, so one that is already open is found here and
  // brought forward instead of a second one being built.
  QWidget* window = QtObjectFinder::FindTopLevelWidget(QString::fromLatin1(TaskAdvancedDlg::kDlgName));
  if (!window) {
    window = new TaskAdvancedDlg(this, mInbox, xcptref<SmartObject>(task), true, false, mProject, true,
                                 mExistingProject, dependent, mTemplateMode, mFromScratch, 0, due, mDocuments, false,
                                 nullptr);
    // The name is recorded, not the pointer, because the window can close on its own at any time.
    // areAnyTaskDetailsShowing looks the name up again.
    mTaskDetailsWindows.addLast(window->objectName().toUtf8().constData());
  }
  bringToFront(window);
  // Showing the window does not wait for it to close, so the callers get the task while the member
  // may still be editing it.
  return task;
}

void ProjectDetailsPanel::addNewTaskToProject(xcptref<SmartObject> task)
{
  if (!task || !task->isDerivedFrom(WorkflowTask::GetType()) || !mProject)
    return;
  XString last;
  // The name of the last child decides the base of the new one. If it contains kNewTask it is used
  // again as the base, else the base is kNewTask followed by the member's name. In a project
  // without tasks the name stays empty and the second case applies.
  if (xcptref<SmartObject> const tasks = mProject->getChildWithName(WorkflowProject::kTasks))
    tasks->getLastAbstractChild(&last);
  XString base(WorkflowTask::kNewTask);
  if (last.find(WorkflowTask::kNewTask) >= 0)
    base = last;
  else
    base << mInbox.getMemberName();
  SmartTransaction adding(mInbox.getDB());
  // The base may already be taken; addUniqueTask is given it as a starting point for a name of its
  // own.
  modify(mProject)->addUniqueTask(base.getConst(), xcptref<WorkflowTask>(task));
  // ReactivateTask reads this mark and adds no note to a task that still has it.
  if (!mTemplateMode)
    modify(xcptref<WorkflowTask>(task))->setNewIDrequired(true);
}

void ProjectDetailsPanel::ProjectNewTaskClicked()
{
  if (createNewTask(false))
    loadTasks(mProject);
}

void ProjectDetailsPanel::ProjectNewDependentTaskClicked()
{
  xcptref<SmartObject> const selected = mTaskList->getSelectedObjectRef();
  if (!selected)
    return;
  // Stays at -1 when there is no project or the task is not found in it, and both cases end in the
  // warning below.
  int32_t position = -1;
  {
    // The position is counted without the tasks marked for deletion, as it is when dependencies
    // are read. With A, a marked B and C, task C is at 1 and not at 2. The block ends the working
    // project before a new task is made.
    ProjectWithoutMarkedTasks const lookup(mInbox.getDB(), mProject);
    if (lookup.get())
      position = lookup.get()->getTaskPosition(SmartListView::NameOf(selected).getConst(), true);
  }
  if (position < 0) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Cannot add task as a dependent task"),
                       tr("The task you are attempting to create a dependency on does not exist."));
    return;
  }
  // The position is settled before this call, so a failed lookup leaves no stray task or window
  // behind.
  xcptref<WorkflowTask> const task = createNewTask(true);
  if (!task)
    return;
  {
    SmartTransaction depending(mInbox.getDB());
    modify(task)->addDependency(uint32_t(position));
  }
  loadTasks(mProject);
}

void ProjectDetailsPanel::ProjectTaskDetailsClicked()
{
  // As with a new task, a template or a project made from scratch needs its digital file before a
  // task window may open.
  if ((mTemplateMode || mFromScratch) && !createDigitalFileForProject(mFromScratch))
    return;
  LegacyListViewItem* const first = mTaskList->getFirstSelectedItem();
  xcptref<SmartObject> const task = first ? SmartListView::ObjectOf(first) : xcptref<SmartObject>();
  if (!task)
    return;
  if (!mTemplateMode && mProject) {
    SmartTransaction dating(mInbox.getDB());
    // The panel may show a due date that the project does not have yet. It is stored first because
    // the window works from mProject.
    modify(mProject)->setDueDate(getDueDate().getDateTime(), WorkflowTask::kDoNotChange);
  }
  // The window names itself so.
  XString name = SmartListView::NameOf(task);
  // Leading zeros are taken off before the search, so a task named "000120" is looked for as
  // window "120". If this and the window's own naming differed, a second window would open for the
  // same task.
  name.trimLeft(name.getNumLeading('0'));
  QWidget* window = QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(name.getConst()));
  if (!window) {
    window = new TaskAdvancedDlg(this, mInbox, task, false, false, mProject, true, mExistingProject, false,
                                 mTemplateMode, mFromScratch, mRights, 0, mDocuments, false, nullptr);
    mTaskDetailsWindows.addLast(window->objectName().toUtf8().constData());
  }
  bringToFront(window);
}

// A name in the list may belong to a window that has since closed, so each is looked up among the
// top-level widgets. The first one still open brings up a single warning and ends the search.
bool ProjectDetailsPanel::areAnyTaskDetailsShowing()
{
  for (uint32_t i = 0; i < mTaskDetailsWindows.getLength(); ++i) {
    if (!QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(mTaskDetailsWindows.getAtIndex(i))))
      continue;
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Task Details still open"),
                       tr("At least one of this project's task details are still open.\nAll of these task detail "
                          "dialogs must be closed before leaving this project."));
    return true;
  }
  return false;
}

void ProjectDetailsPanel::projectTaskDetailsChanged(long dueShift, PTime, long dueDays, bool refresh)
{
  // The due date flag is kept and put back at the end, because filling the field from the project
  // is not a change made by the member.
  bool const dueDateChanged = mDueDateChanged;
  if (refresh && mProject) {
    setDueDate(mProject->getDueDate());
    if (mTemplateMode) {
      // A shift takes precedence over an absolute number of days, and -1 stands for no number
      // given. A field of "5" with a shift of 2 becomes 7; with a shift of -8 it stops at 0.
      if (dueShift != 0)
        mNumDaysFromStart->setText(QString::number(std::max(0L, leadingDays(mNumDaysFromStart) + dueShift)));
      else if (dueDays != -1)
        mNumDaysFromStart->setText(QString::number(dueDays));
    }
  }
  // The list is reloaded whatever refresh says; that argument governs the due date and days fields
  // and the flag.
  loadTasks(mProject);
  if (refresh)
    setDueDateChanged(dueDateChanged);
}
