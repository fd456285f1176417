// The task area of the project details panel: its commands and their enabling, the status filters
// kept in the member's options, the list, hours edited in place, dependency tool tips, status,
// reactivation and priorities.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtToolTip.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "skillsdk/SkillSet.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <iterator>

namespace
{
// A task's dependency positions that are numbers; anything else in the list is passed over.
QList<uint32_t> readablePositions(xcptref<WorkflowTask> const& task)
{
  // A text like " 4 " reads as 4, while "x" and "-1" are dropped. Whether a task exists at the
  // position is not tested here; setToolTip does that.
  XStringList texts;
  task->getDependencyList(texts);
  QList<uint32_t> positions;
  for (uint32_t i = 0; i < texts.getLength(); ++i) {
    bool readable = false;
    uint const position = QString::fromUtf8(texts.getAtIndex(i)).trimmed().toUInt(&readable);
    if (readable)
      positions.append(position);
  }
  return positions;
}
// The task names of the project as it will be once its marked tasks are gone, by position; none
// where a child is no task.
ProjectDetailsPanel::TaskNames namesByPosition(xcptref<WorkflowProject> const& project)
{
  // Positions stored in dependencies leave marked tasks out, so a marked child takes up no slot,
  // whereas a child that is no task gets an empty one. Children A, a marked B, a non-task and C
  // give A, nothing, C, which puts C at position 2.
  ProjectDetailsPanel::TaskNames names;
  xcptref<SmartObject> const tasks = project ? project->getChildWithName(WorkflowProject::kTasks) : nullptr;
  if (!tasks)
    return names;
  // The loop has no step of its own: next moves the iterator on, so the continue below cannot get
  // stuck.
  for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child || child->getBoolean(WorkflowTask::kToDelete, false))
      continue;
    if (child->isDerivedFrom(WorkflowTask::GetType()))
      names.emplace_back(QString::fromUtf8(xcptref<WorkflowTask>(child)->getTaskName().getConst()));
    else
      names.emplace_back();
  }
  return names;
}
} // namespace

// The filters are saved and loaded under this text. Both sides must use the same one, or a
// member's saved filters would not be found.
char const* const ProjectDetailsPanel::kProjectDetails = "ProjectDetails";

// Builds the commands from one table, so that a new command needs a row here and, if it has a key,
// a place in one of the shortcut lists below. mTaskList must exist already, as the keyed actions
// are added to it.
void ProjectDetailsPanel::createTaskListActions()
{
  using Slot = void (ProjectDetailsPanel::*)();
  struct Command
  {
    // The address of the panel's member that receives the action, through which the menu and the
    // enabling code reach it later.
    QAction** member;
    // Shown as icon text and tool tip. The menu text is separate because it carries the ampersand
    // that marks the access key.
    char const* text;
    char const* menuText;
    // An empty text makes an empty key sequence, which leaves the command without a shortcut.
    char const* key;
    char const* icon;
    char const* name;
    Slot slot;
  };
  Command const commands[] = {
    {&mTaskCutAction, "Cut", "C&ut", "Ctrl+X", "cut.png", "cut", &ProjectDetailsPanel::ProjectCutTaskClicked},
    {&mTaskCopyAction, "Copy", "&Copy", "Ctrl+C", "copy.png", "copy", &ProjectDetailsPanel::ProjectCopyTaskClicked},
    {&mTaskCopySharedAction, "Copy As Shared", "Copy As Sha&red", "Ctrl+Shift+C", "copyAsShared.png",
     "copy as shared", &ProjectDetailsPanel::ProjectCopySharedTaskClicked},
    {&mTaskPasteAction, "Paste", "&Paste", "Ctrl+V", "paste.png", "paste",
     &ProjectDetailsPanel::ProjectPasteTaskClicked},
    {&mTaskNewAction, "New Task", "&New Task", "Ctrl+N", "newTask.png", "new task",
     &ProjectDetailsPanel::ProjectNewTaskActivated},
    {&mTaskNewDependentAction, "New Dependent Task", "New Dependent Task", "Ctrl+Shift+N", "newSubTask.png",
     "new dependent task", &ProjectDetailsPanel::ProjectNewDependentTaskClicked},
    {&mTaskStatusAction, "Edit Status", "&Edit Status", "Ctrl+S", "status.png", "edit status",
     &ProjectDetailsPanel::ProjectTaskStatusClicked},
    {&mTaskDetailsAction, "View Details", "View &Details", "Ctrl+D", "editTask.png", "view details",
     &ProjectDetailsPanel::ProjectTaskDetailsClicked},
    {&mTaskDependenciesAction, "Edit Dependencies", "Ed&it Dependencies", "Ctrl+I", "taskDependencies.png",
     "edit dependencies", &ProjectDetailsPanel::ProjectTaskDependenciesClicked},
    {&mPriorityTopAction, "Set Priority to Top", "Set Priority to &Top", "Ctrl+1", "priorityTop.png",
     "priority top", &ProjectDetailsPanel::setPriorityTop},
    {&mPriorityHighAction, "Set Priority to High", "Set Priority to &High", "Ctrl+2", "priorityHigh.png",
     "priority high", &ProjectDetailsPanel::setPriorityHigh},
    {&mPriorityNormalAction, "Set Priority to Normal", "Set Priority to N&ormal", "Ctrl+3", "priorityNormal.png",
     "priority normal", &ProjectDetailsPanel::setPriorityNormal},
    {&mPriorityLowAction, "Set Priority to Low", "Set Priority to &Low", "Ctrl+4", "priorityLow.png",
     "priority low", &ProjectDetailsPanel::setPriorityLow},
    {&mPriorityBottomAction, "Set Priority to Bottom", "Set Priority to &Bottom", "Ctrl+5", "priorityBottom.png",
     "priority bottom", &ProjectDetailsPanel::setPriorityBottom},
    {&mShowAssignedAction, "Toggle Show Assigned", "Toggle Show Assigned", "", "assignedTask.png",
     "toggle show assigned", &ProjectDetailsPanel::ContextMenuTaskAssignedToggled},
    {&mShowAvailableAction, "Toggle Show Available", "Toggle Show Available", "", "availableTask.png",
     "toggle show available", &ProjectDetailsPanel::ContextMenuTaskAvailableToggled},
    {&mShowClosedAction, "Toggle Show Closed", "Toggle Show Closed", "", "closedTask.png", "toggle show closed",
     &ProjectDetailsPanel::ContextMenuTaskClosedToggled},
    {&mShowSuspendedAction, "Toggle Show Suspended", "Toggle Show Suspended", "", "suspendedTask.png",
     "toggle show suspended", &ProjectDetailsPanel::ContextMenuTaskSuspendedToggled},
    {&mShowWaitingOnDependencyAction, "Toggle Show Waiting On Dependency", "Toggle Show Waiting On Dependency", "",
     "waitingTask.png", "toggle show waiting on dependency",
     &ProjectDetailsPanel::ContextMenuTaskWaitingOnDependencyToggled},
    {&mShowWaitingOnFormAction, "Toggle Show Waiting On Form Submission", "Toggle Show Waiting On Form Submission",
     "", "waitingTaskOnForm.png", "toggle show waiting on form submission",
     &ProjectDetailsPanel::ContextMenuTaskWaitingOnFormSubmissionToggled},
    {&mReactivateTaskAction, "Re-activate Task", "&Re-activate Task", "Ctrl+Shift+R", "reactivateTask.png",
     "reactivate task action", &ProjectDetailsPanel::ReactivateTask},
  };
  for (Command const& command : commands) {
    // The panel is the parent and deletes the actions with itself.
    auto* const action =
      new QAction(QtMIMEfactory::GetPixmap(QString::fromLatin1(command.icon)), tr(command.menuText), this);
    // Without these two calls Qt would derive the icon text and the tool tip from the menu text.
    action->setIconText(tr(command.text));
    action->setToolTip(tr(command.text));
    action->setShortcut(QKeySequence(QString::fromLatin1(command.key)));
    action->setObjectName(QString::fromLatin1(command.name));
    // The signal carries a checked flag. The slots take no argument, and Qt drops it.
    connect(action, &QAction::triggered, this, command.slot);
    *command.member = action;
  }
  // The keys work where the list is. Cut, copy and paste have the list's own keys already, so
  // that their commands only name them.
  for (QAction* clipboard : {mTaskCutAction, mTaskCopyAction, mTaskPasteAction})
    clipboard->setShortcutContext(Qt::WidgetShortcut);
  // A shortcut with a widget context works through the widgets its action was added to, so setting
  // the context without adding the action to the list would leave the key dead. Child widgets are
  // included so that the keys also work when the focus is inside the list.
  for (QAction* keyed : {mTaskCopySharedAction, mTaskNewAction, mTaskNewDependentAction, mTaskStatusAction,
                         mTaskDetailsAction, mTaskDependenciesAction, mPriorityTopAction, mPriorityHighAction,
                         mPriorityNormalAction, mPriorityLowAction, mPriorityBottomAction, mReactivateTaskAction}) {
    keyed->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mTaskList->addAction(keyed);
  }
}

// ---- Filters ----

void ProjectDetailsPanel::loadFilter(XStringList& out, QPushButton* button, WorkflowTask::Status status)
{
  // The status goes into the list as decimal text when its button is down; a button that is up
  // adds nothing.
  if (button->isChecked())
    out.addLast(QByteArray::number(int(status)).constData());
}

// Collects the statuses to show, read from the buttons and not from the stored options. The
// entries are appended, so callers start with an empty list. loadTasks and storeHours both use it,
// which keeps the hours total in line with the rows shown.
void ProjectDetailsPanel::getTaskFilters(XStringList& out)
{
  loadFilter(out, mTaskAssigned, WorkflowTask::kAssigned);
  loadFilter(out, mTaskAvailable, WorkflowTask::kAvailable);
  loadFilter(out, mTaskClosed, WorkflowTask::kClosed);
  loadFilter(out, mTaskSuspended, WorkflowTask::kSuspended);
  loadFilter(out, mTaskWaitingOnDependency, WorkflowTask::kWaitingOnDependency);
  loadFilter(out, mTaskWaitingOnFormSubmission, WorkflowTask::kWaitingOnFormSubmission);
}

void ProjectDetailsPanel::loadFilterState()
{
  struct Filter
  {
    QPushButton* button;
    char const* key;
    // The value used when the member has no stored option: closed tasks start hidden, the other
    // five statuses shown.
    uint32_t on;
  };
  Filter const filters[] = {
    {mTaskAssigned, VedureraZeraruv::kFilterAssigned, 1},
    {mTaskAvailable, VedureraZeraruv::kFilterAvailable, 1},
    {mTaskClosed, VedureraZeraruv::kFilterClosed, 0},
    {mTaskSuspended, VedureraZeraruv::kFilterSuspended, 1},
    {mTaskWaitingOnDependency, VedureraZeraruv::kFilterDependency, 1},
    {mTaskWaitingOnFormSubmission, VedureraZeraruv::kFilterWaitingForm, 1},
  };
  XString const member = mInbox.getMemberName();
  // A stored value other than 0 counts as on. A checkable button emits toggled when its state
  // changes here, so a slot connected to that signal can run during this loop.
  for (Filter const& filter : filters)
    filter.button->setChecked(
      VedureraZeraruv::GetUint32Option(mInbox.getDB(), member.getConst(), filter.key, filter.on, kProjectDetails) !=
      0);
}

void ProjectDetailsPanel::saveFilterState(char const* key, unsigned char on)
{
  VedureraZeraruv::SetOption(mInbox.getDB(), mInbox.getMemberName().getConst(), key, uint32_t(on), kProjectDetails);
}

// Saves the new state first and then reloads. Without a project the choice is still stored and
// takes effect with the next load.
void ProjectDetailsPanel::filterToggled(char const* key, QPushButton* button)
{
  saveFilterState(key, button->isChecked() ? 1 : 0);
  if (mProject)
    loadTasks(mProject);
}

// The argument is ignored in this slot and its five siblings, because filterToggled reads the
// state from the button itself. Option key and button must belong to the same status in each of
// them.
void ProjectDetailsPanel::TaskAssignedToggled(bool)
{
  filterToggled(VedureraZeraruv::kFilterAssigned, mTaskAssigned);
}

void ProjectDetailsPanel::TaskAvailableToggled(bool)
{
  filterToggled(VedureraZeraruv::kFilterAvailable, mTaskAvailable);
}

void ProjectDetailsPanel::TaskClosedToggled(bool)
{
  filterToggled(VedureraZeraruv::kFilterClosed, mTaskClosed);
}

void ProjectDetailsPanel::TaskSuspendedToggled(bool)
{
  filterToggled(VedureraZeraruv::kFilterSuspended, mTaskSuspended);
}

void ProjectDetailsPanel::TaskWaitingOnDependencyToggled(bool)
{
  filterToggled(VedureraZeraruv::kFilterDependency, mTaskWaitingOnDependency);
}

void ProjectDetailsPanel::TaskWaitingOnFormSubmissionToggled(bool)
{
  filterToggled(VedureraZeraruv::kFilterWaitingForm, mTaskWaitingOnFormSubmission);
}

// The menu commands hold no state of their own. They flip the button, so that one place decides
// what is shown and the button's own toggled signal carries the change on.
void ProjectDetailsPanel::ContextMenuTaskAssignedToggled()
{
  mTaskAssigned->toggle();
}

void ProjectDetailsPanel::ContextMenuTaskAvailableToggled()
{
  mTaskAvailable->toggle();
}

void ProjectDetailsPanel::ContextMenuTaskClosedToggled()
{
  mTaskClosed->toggle();
}

void ProjectDetailsPanel::ContextMenuTaskSuspendedToggled()
{
  mTaskSuspended->toggle();
}

void ProjectDetailsPanel::ContextMenuTaskWaitingOnDependencyToggled()
{
  mTaskWaitingOnDependency->toggle();
}

void ProjectDetailsPanel::ContextMenuTaskWaitingOnFormSubmissionToggled()
{
  mTaskWaitingOnFormSubmission->toggle();
}

// ---- The list ----

void ProjectDetailsPanel::loadTasks(xcptref<WorkflowProject> project)
{
  // Fills the list with the tasks that pass the present filters. The rights and the template mode
  // are set before the rows are copied in. A null project is allowed: the list is still told, and
  // the notes are left alone.
  XStringList filters;
  getTaskFilters(filters);
  mTaskList->setRights(mRights);
  mTaskList->setIsTemplate(mTemplateMode);
  mTaskList->copyFromToList(project, mInbox, &filters);
  // The notes page shows the tasks' notes too: reloaded now when shown, else when next shown.
  mNotesStale = Project_Details_Tab->currentIndex() != kNotesTab;
  if (!mNotesStale && project)
    setNotes(project, mProjectTaskNotes->isChecked());
  // Comes last because reloading can change the selection, on which most of the enabling depends.
  enableTaskWidgets();
}

// Walks down the rows from the first selected one, so the tasks come in the order shown. Selected
// rows that hold no task are left out, and without a selection the result is empty.
QList<xcptref<WorkflowTask>> ProjectDetailsPanel::selectedTasks() const
{
  QList<xcptref<WorkflowTask>> tasks;
  for (LegacyListViewItem* row = mTaskList->getFirstSelectedItem(); row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
    if (object && object->isDerivedFrom(WorkflowTask::GetType()))
      tasks.append(xcptref<WorkflowTask>(object));
  }
  return tasks;
}

// The result is a new collection and not null, even with nothing selected. Callers that ask for
// copies shatter it when done; ProjectTaskStatusClicked asks for the tasks themselves and hands
// the collection on.
xcptref<SmartObject> ProjectDetailsPanel::selectionCollection(bool copies) const
{
  xcptref<SmartObject> collection;
  {
    // The collection is made in a transaction of its own, which is closed before the next one
    // fills it.
    SmartTransaction making(mInbox.getDB());
    collection = xcptref<SmartObject>(new SmartObject());
  }
  SmartTransaction filling(mInbox.getDB());
  mTaskList->getSelectedCollection(collection, copies, false);
  return collection;
}

// Sets the buttons and the clipboard shortcuts from the rights, the kind of project, the clipboard
// and the first selected row, then lets the menu follow. It has to run again after a change to one
// of these.
void ProjectDetailsPanel::enableTaskWidgets()
{
  // Until the first call the list's selection, double-click and context menu slots return without
  // doing anything.
  mTasksActive = true;
  xcptref<SmartObject> const selected = mTaskList->getFirstSelectedItem()
                                          ? SmartListView::ObjectOf(mTaskList->getFirstSelectedItem())
                                          : xcptref<SmartObject>();
  bool const sel = !selected.isNull();
  // With rights other than 0 nothing can be added, removed or shared, whatever is selected.
  // Viewing details does not depend on the rights, and copying has a test of its own below.
  if (mRights != 0) {
    for (QPushButton* button : {mProjectCutTask, mProjectCopySharedTask, mProjectPasteTask, mProjectNewTask,
                                mProjectNewDependentTask, mProjectCancel})
      button->setEnabled(false);
    mCutTaskShortcut->setEnabled(false);
    mPasteTaskShortcut->setEnabled(false);
  } else {
    xcptref<SmartObject> const clipboard =
      VedureraZeraruv::GetFromTaskClipboard(mInbox.getDB(), mInbox.getMemberName().getConst(), false);
    // A fixed structure rules out the commands that change which tasks there are. Copying as
    // shared leaves the project as it is, so it is decided after this branch.
    if (mFixedStructure) {
      for (QPushButton* button : {mProjectCutTask, mProjectPasteTask, mProjectNewDependentTask, mProjectNewTask,
                                  mProjectCancel})
        button->setEnabled(false);
      mCutTaskShortcut->setEnabled(false);
      mPasteTaskShortcut->setEnabled(false);
    } else {
      mProjectCutTask->setEnabled(sel);
      mCutTaskShortcut->setEnabled(sel);
      // A clipboard that exists but holds nothing keeps paste off, as a missing one does.
      mProjectPasteTask->setEnabled(clipboard && clipboard->getNumChildren() > 0);
      mPasteTaskShortcut->setEnabled(mProjectPasteTask->isEnabled());
      mProjectNewDependentTask->setEnabled(sel);
      mProjectNewTask->setEnabled(true);
    }
    // The selection is tested first so that isSelectedShareable builds its temporary collection
    // only when there is something to look at.
    mProjectCopySharedTask->setEnabled(sel && isSelectedShareable());
  }
  // Rights 7 and 8 forbid copying even though other non-zero rights allow it.
  bool const copyable = sel && mRights != 7 && mRights != 8;
  mProjectCopyTask->setEnabled(copyable);
  mCopyTaskShortcut->setEnabled(copyable);
  mProjectTaskDetails->setEnabled(sel);
  // A task that shows either trace of sharing cannot have its dependencies edited here. These are
  // the same two values that areAnyTasksShared tests.
  mProjectTaskDependencies->setEnabled(sel && selected->getUint32(WorkflowTask::kSharedIndex, 0) == 0 &&
                                       !selected->getBoolean(WorkflowTask::kShowShared, false));
  // Off unless the conditions below turn it on: a single kind of row, an existing project and no
  // template.
  mProjectTaskStatus->setEnabled(false);
  if (sel && !mTemplateMode && mExistingProject && selected->isOfType(WorkflowTask::GetType())) {
    uint8_t const status = xcptref<WorkflowTask>(selected)->getStatus();
    // The comparison relies on the numeric order of the statuses: those up to kSuspended can be
    // edited. A status inserted into that order would shift this limit.
    mProjectTaskStatus->setEnabled(status <= WorkflowTask::kSuspended && mRights != 2 && mRights != 7);
  }
  if (!mExistingProject)
    mProjectCancel->setEnabled(false);
  // Has to come after the buttons are settled, because the menu copies their state.
  enableTaskMenu();
}

// Makes the actions follow the buttons, so that the rules live in enableTaskWidgets alone. A
// disabled action also stops its shortcut.
void ProjectDetailsPanel::enableTaskMenu()
{
  std::pair<QAction*, QPushButton*> const follows[] = {
    {mTaskCutAction, mProjectCutTask},
    {mTaskCopyAction, mProjectCopyTask},
    {mTaskCopySharedAction, mProjectCopySharedTask},
    {mTaskPasteAction, mProjectPasteTask},
    {mTaskNewDependentAction, mProjectNewDependentTask},
    {mTaskStatusAction, mProjectTaskStatus},
    {mTaskDetailsAction, mProjectTaskDetails},
    {mTaskDependenciesAction, mProjectTaskDependencies},
  };
  // isEnabled is false as well when a parent of the button is disabled, so the commands go off
  // together with the area that holds the buttons.
  for (auto const& [action, button] : follows)
    action->setEnabled(button->isEnabled());
  LegacyListViewItem* const first = mTaskList->getFirstSelectedItem();
  // The priority commands have no buttons to follow and need nothing but a selected row.
  for (QAction* priority :
       {mPriorityTopAction, mPriorityHighAction, mPriorityNormalAction, mPriorityLowAction, mPriorityBottomAction})
    priority->setEnabled(first != nullptr);
  xcptref<SmartObject> const task = first ? SmartListView::ObjectOf(first) : xcptref<SmartObject>();
  // The first selected row decides here, whereas ReactivateTask goes through the whole selection.
  // A task qualifies when it has a critical error, is closed or is suspended.
  bool reactivatable = false;
  if (task && task->isDerivedFrom(WorkflowTask::GetType())) {
    xcptref<WorkflowTask> const selected(task);
    reactivatable = selected->hasCriticalError() || selected->isClosed() || selected->isSuspended();
  }
  mReactivateTaskAction->setEnabled(reactivatable);
}

void ProjectDetailsPanel::ProjectTaskListSelectionChanged()
{
  if (!mTasksActive)
    return;
  if (LegacyListViewItem* const first = mTaskList->getFirstSelectedItem()) {
    int const hours = mTaskList->getColumnWithText(TaskListView::kHours, true);
    // Remembers the hours as they stand before an edit. ProjectTaskListItemRenamed passes this
    // text to the check of the new entry. A list without an hours column leaves it alone.
    if (hours >= 0)
      mHoursBeforeEdit = first->text(hours).toUtf8().constData();
  }
  SkillSet::ShowStatusNote(mTaskList->getStatusMessage().getConst(), false, mTaskList);
  enableTaskWidgets();
}

void ProjectDetailsPanel::projectTaskListDoubleClicked(LegacyListViewItem*)
{
  if (mTasksActive)
    ProjectTaskDetailsClicked();
}

void ProjectDetailsPanel::ProjectTaskListContextMenuRequested(LegacyListViewItem*, QPoint const& point, int)
{
  if (!mTasksActive)
    return;
  // Built at the first request and kept, so createTaskListActions must have run by then. The same
  // actions serve the keys, and enableTaskMenu keeps them current, so nothing is enabled or
  // disabled here.
  if (!mTaskListMenu) {
    mTaskListMenu = new QMenu(this);
    mTaskListMenu->setObjectName(QStringLiteral("ProjectTaskListMenu"));
    mTaskListMenu->addActions({mTaskCutAction, mTaskCopyAction, mTaskCopySharedAction, mTaskPasteAction});
    mTaskListMenu->addSeparator();
    mTaskListMenu->addActions(
      {mTaskNewAction, mTaskNewDependentAction, mTaskStatusAction, mTaskDetailsAction, mTaskDependenciesAction});
    mTaskListMenu->addSeparator();
    mPriorityMenu = new QMenu(tr("C&hange Priority to..."), mTaskListMenu);
    mPriorityMenu->addActions({mPriorityTopAction, mPriorityHighAction, mPriorityNormalAction, mPriorityLowAction,
                               mPriorityBottomAction});
    mTaskListMenu->addMenu(mPriorityMenu);
    mTaskListMenu->addSeparator();
    mTaskListMenu->addActions({mShowAssignedAction, mShowAvailableAction, mShowClosedAction, mShowSuspendedAction,
                               mShowWaitingOnDependencyAction, mShowWaitingOnFormAction});
    mTaskListMenu->addSeparator();
    mTaskListMenu->addAction(mReactivateTaskAction);
  }
  // The point must be in screen coordinates, as popup expects. The call returns at once and does
  // not wait for a choice.
  mTaskListMenu->popup(point);
}

// ---- Hours ----

void ProjectDetailsPanel::ProjectTaskListItemRenamed(LegacyListViewItem* item, int, QString const& text)
{
  // The key that ended the edit is taken and reset before anything can return. Left in place after
  // a rejected entry, it would move the next edit to another row.
  int const key = TaskListView::MkeyEvent;
  TaskListView::MkeyEvent = -1;
  int const hours = mTaskList->getColumnWithText(TaskListView::kHours, true);
  // An entry that is not a number is not stored and does not move the editing on. The check gets
  // the text from before the edit.
  if (!item || hours < 0 || !SmartListView::AssureItemIsFloat(item, uint32_t(hours), mHoursBeforeEdit.getConst()))
    return;
  // Stores before moving on, because selecting the next row replaces mHoursBeforeEdit through
  // ProjectTaskListSelectionChanged.
  storeHours(item, hours, text);
  continueHoursEditing(key);
}

void ProjectDetailsPanel::storeHours(LegacyListViewItem* item, int column, QString const& text)
{
  xcptref<SmartObject> const object = SmartListView::ObjectOf(item);
  if (!object || !object->isDerivedFrom(WorkflowTask::GetType()))
    return;
  xcptref<WorkflowTask> const task(object);
  // Commas separate thousands.
  QString plain = text.trimmed();
  plain.remove(QLatin1Char(','));
  {
    SmartTransaction storing(mInbox.getDB());
    modify(task)->setTimeInHours(plain.toDouble());
    modify(task)->markAsModified(true);
  }
  // The cell is filled again from the stored task, so that it shows the list's own format and not
  // what was typed.
  item->setText(column, QString::fromUtf8(
                          mTaskList->getValue(xcptref<SmartObject>(task), TaskListView::kHours, mInbox, nullptr)
                            .getConst()));
  // Only the total is worked out again. A full reload would replace the rows, and
  // continueHoursEditing still needs the one being edited and its neighbours.
  XStringList filters;
  getTaskFilters(filters);
  mTaskList->calculateHoursTotal(mProject, filters);
}

// Lets the member go through the hours column with the arrow keys: Up or Down opens the cell above
// or below for editing. Another key, no selection or the end of the list stops it.
void ProjectDetailsPanel::continueHoursEditing(int key)
{
  LegacyListViewItem* const selected = mTaskList->getFirstSelectedItem();
  if ((key != Qt::Key_Up && key != Qt::Key_Down) || !selected)
    return;
  LegacyListViewItem* const next = key == Qt::Key_Up ? selected->itemAbove() : selected->itemBelow();
  if (!next)
    return;
  // In single mode selecting the next row lets go of the previous one, so that edits do not build
  // up a multiple selection. The former mode is put back at once.
  LegacyListView::SelectionMode const mode = mTaskList->selectionMode();
  mTaskList->setSelectionMode(LegacyListView::Single);
  mTaskList->setSelected(next, true);
  mTaskList->setSelectionMode(mode);
  int const hours = mTaskList->getColumnWithText(TaskListView::kHours, true);
  if (hours >= 0)
    next->startRename(hours);
}

// ---- Tool tips ----

void ProjectDetailsPanel::ProjectTaskListOnItem(LegacyListViewItem* item)
{
  // The tips are tied to row rectangles, which move when the list scrolls or is filled again, so
  // they are rebuilt as the pointer reaches an item. This call also creates mToolTip when it is
  // missing.
  setToolTips();
  if (mToolTip && item)
    mToolTip->setRect(mTaskList->itemRect(item));
}

void ProjectDetailsPanel::setToolTips()
{
  // The tool tip belongs to the viewport because itemRect gives rectangles in the viewport's
  // coordinates.
  if (!mToolTip)
    mToolTip = new QtToolTip(mTaskList->viewport());
  // The old tips go first, or tips for rows that have moved would remain beside the new ones.
  mToolTip->removeTips();
  // One walk for the whole pass.
  TaskNames const names = namesByPosition(mProject);
  for (LegacyListViewItem* row = mTaskList->firstChild(); row; row = row->nextSibling())
    setToolTip(row, names);
}

// For a single row. It collects the names of the whole project, so a loop over rows should call
// the overload that takes them. Tips already added are kept.
void ProjectDetailsPanel::setToolTip(LegacyListViewItem* item)
{
  if (!mToolTip)
    mToolTip = new QtToolTip(mTaskList->viewport());
  setToolTip(item, namesByPosition(mProject));
}

// Expects mToolTip to exist; both callers make sure of that. A row without a task gets no tip.
void ProjectDetailsPanel::setToolTip(LegacyListViewItem* item, TaskNames const& names)
{
  xcptref<SmartObject> const object = SmartListView::ObjectOf(item);
  if (!object || !object->isDerivedFrom(WorkflowTask::GetType()))
    return;
  xcptref<WorkflowTask> const task(object);
  QList<uint32_t> const positions = readablePositions(task);
  QString text;
  if (positions.isEmpty()) {
    text = tr("No Dependencies");
  } else {
    text = tr("Dependent on:\n");
    for (uint32_t const position : positions)
      if (position < names.size() && names[position])
        text += QLatin1Char('\n') + *names[position];
  }
  mToolTip->addTip(mTaskList->itemRect(item), text);
}

// ---- Status, reactivation and priorities ----

void ProjectDetailsPanel::ProjectTaskStatusClicked()
{
  // Asks for the tasks themselves and not for copies, so that a status set in the window reaches
  // the project. The collection is passed on and not discarded here.
  xcptref<SmartObject> const collection = selectionCollection(false);
  XString contact;
  // The call receives contact as well, which is handed to the status window together with the
  // path.
  SmartPath const folder = ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, contact, mProject, mTemplateMode,
                                                                     mExistingProject, mFromScratch);
  xcptref<SmartObject> tasks;
  {
    SmartTransaction making(mInbox.getDB());
    // Called on the modifiable project, which needs an open transaction even though the tasks are
    // only passed on.
    tasks = modify(mProject)->getTasksNoFail();
  }
  TaskStatusDlg::OpenTaskStatus(this, mInbox, collection, mTemplateMode, mProject, folder.getConst(),
                                contact.getConst(), tasks);
}

// Reactivates the selected tasks in one transaction and records a progress note for those whose
// status did change. The list is reloaded after the transaction has closed.
void ProjectDetailsPanel::ReactivateTask()
{
  QList<xcptref<WorkflowTask>> const tasks = selectedTasks();
  if (tasks.isEmpty())
    return;
  XString const member = mInbox.getMemberName();
  {
    SmartTransaction reactivating(mInbox.getDB());
    for (xcptref<WorkflowTask> const& task : tasks) {
      bool invalid = false;
      if (TaskStatusDlg::ChangeTaskStatusLocal(task, WorkflowTask::kReactivated, invalid)) {
        xcptref<ProgressNote> const note(new ProgressNote(xcptref<SmartObject>(task),
                                                          ProgressNote::kTaskReactivated, PTime(), nullptr, 0.0,
                                                          member.getConst()));
        modify(note)->setNoteType(0);
        // Only the service stamps a note of a task it knows.
        if (!mTemplateMode && !task->isNewIDrequired()) {
          modify(note)->setServerTimeStampNeeded(true);
          modify(task)->addNote(xcptref<SmartObject>(note));
        } else {
          // The note was made before it was known whether it can be attached. In a template, or
          // for a task that still needs its ID, it is shattered so that no ownerless object stays
          // behind.
          modify(note)->shatter();
        }
      }
      // Runs for each selected task, including those whose status was not changed.
      modify(task)->markAsModified(true);
    }
  }
  if (mProject)
    loadTasks(mProject);
}

// The changes share one transaction, and the list is reloaded once after it and not per task. An
// empty selection returns early and keeps the list as it is.
void ProjectDetailsPanel::setSelectedTasksPriorityTo(WorkflowTask::Priority priority)
{
  QList<xcptref<WorkflowTask>> const tasks = selectedTasks();
  if (tasks.isEmpty())
    return;
  {
    SmartTransaction prioritising(mInbox.getDB());
    for (xcptref<WorkflowTask> const& task : tasks) {
      modify(task)->setPriority(priority);
      // Setting the priority is followed by this mark, as with the other edits of a task in this
      // panel.
      modify(task)->markAsModified(true);
    }
  }
  loadTasks(mProject);
}

// The command table takes slots without arguments, so each of the five priorities has its own slot
// that passes on its value.
void ProjectDetailsPanel::setPriorityTop()
{
  setSelectedTasksPriorityTo(WorkflowTask::kTop);
}

void ProjectDetailsPanel::setPriorityHigh()
{
  setSelectedTasksPriorityTo(WorkflowTask::kHigh);
}

void ProjectDetailsPanel::setPriorityNormal()
{
  setSelectedTasksPriorityTo(WorkflowTask::kNormal);
}

void ProjectDetailsPanel::setPriorityLow()
{
  setSelectedTasksPriorityTo(WorkflowTask::kLow);
}

void ProjectDetailsPanel::setPriorityBottom()
{
  setSelectedTasksPriorityTo(WorkflowTask::kBottom);
}
