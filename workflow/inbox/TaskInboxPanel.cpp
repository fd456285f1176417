/*
 * Runs the member's inbox on the form that TaskInboxPanelBase builds: it puts a task list and a
 * details pane into the form's placeholders and overrides its slots. A change of selection passes
 * through taskSelectionChanged, which feeds the pane and then enableActions. Commands work on the
 * selected rows, either through a window from TaskDialogOpeners or through a message queued in the
 * Outbox, whose answer comes back to event(). The quick-task bar keeps its state in its fields,
 * the due last preset and the member's stored option.
 */
#include "workflow/inbox/TaskInboxPanel.h"

#include "workflow/inbox/TaskDetailsPane.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/requests/TaskMessages.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtTimeEdit.h"
#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/VeskmainWindow.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/TaskSummary.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QWhatsThis>

#include <cmath>
#include <optional>

namespace
{
// The quick bar's height while it is shown; hidden, it is 0.
constexpr int kQuickTaskHeight = 50;

// The hours as the C library's atof reads them: the longest number at the start after blanks,
// 0 when there is none.
// The hours typed, none for an empty field; nothing for a text that is no number of hours.
std::optional<double> hoursOf(QString const& text)
{
  // An empty field is a valid entry: blanks alone give 0 hours, so a quick task needs no estimate.
  if (text.trimmed().isEmpty())
    return 0.0;
  bool number = false;
  // The C locale keeps the point as the decimal sign whatever the system's language: "1.5" gives
  // 1.5. The number must fill the whole trimmed text, so "1.5h" fails.
  double const hours = QLocale::c().toDouble(text.trimmed(), &number);
  // Qt also reads "inf" and "nan" as numbers. The finite test turns those away, and the sign test
  // a text such as "-2"; zero passes.
  if (!number || hours < 0.0 || !std::isfinite(hours))
    return std::nullopt;
  return hours;
}

// Without resources enableActions keeps the project and contact commands off. IsInitialized is
// asked first, so Get is reached only once the cache is set up.
bool noResources()
{
  return !ResourceCache::IsInitialized() || ResourceCache::Get().isEmpty();
}

// Fetched anew at each use, so the panel holds no reference to the inbox as a member.
VedureraZeraruvInbox& session()
{
  return VedureraZeraruvInbox::Get();
}

// A new task's due time: the end of today, as the clock reads now; due now, the task would be
// overdue the moment it is saved.
PTime endOfToday()
{
  // Only the date is taken from the current time: at 14:05 on 3 March the due becomes 3 March,
  // 23:59:00.
  PTime const now;
  PTime due;
  due.buildDateTime(now.getYear(), now.getMonth(), now.getDayOfMonth(), 23, 59, 0);
  return due;
}

// Reads the option that collapseExpandQuickTask writes. Both must use the same key and member, or
// the bar would not come back as the member left it.
bool quickTaskOption()
{
  return VedureraZeraruv::GetBooleanOption(session().getDB(), session().getMemberName(),
                                           VedureraZeraruv::kOptionShowQuickTaskArea, false, nullptr);
}
} // namespace

// The base constructor has already built the placeholders, actions and quick-task fields when this
// body runs. The list is made first, then the pane, then the quick-task defaults are set; the
// wizard callback is registered last, when enableActions has all the widgets that it reads.
TaskInboxPanel::TaskInboxPanel(QWidget* parent, char const* name, Qt::WindowFlags flags)
    : TaskInboxPanelBase(parent, name, flags)
{
  // The placeholders only hold the list and the pane: their design titles are not shown.
  for (QGroupBox* placeholder : {mTaskInboxListPlaceholder, mTaskDetailsPlaceholder}) {
    placeholder->setTitle(QString());
    placeholder->setFlat(true);
  }
  // A layout of its own makes the list fill the placeholder, and zero margins keep it flush with
  // the frame.
  auto* const listLayout = new QHBoxLayout(mTaskInboxListPlaceholder);
  listLayout->setContentsMargins(0, 0, 0, 0);
  mYourTasksList = new TaskListView(mTaskInboxListPlaceholder, "YourTasksListView");
  // Wide enough at first for the usual names and dates; the member resizes them.
  struct Column
  {
    char const* title;
    int width;
  };
  // Column 0 also carries the text of the syncing placeholder, which selectionCounts reads, so a
  // new column must not be put before it.
  for (Column const& column : {Column{"From", 100}, Column{"Task Name", 200}, Column{"Project", 120},
                               Column{"Due Date", 130}, Column{"Priority", 70}, Column{"Hours", 110},
                               Column{"Primary Contact", 120}})
    mYourTasksList->addColumn(tr(column.title), column.width);
  mYourTasksList->setAllColumnsShowFocus(true);
  // Several rows can be selected at once. The status dialogs take the whole selection; commands on
  // a single task take the first selected row.
  mYourTasksList->setSelectionMode(LegacyListView::Extended);
  listLayout->addWidget(mYourTasksList);
  mYourTasksList->setWhatsThis(
    tr("This list displays the tasks that are included on your Inbox list. These are the tasks assigned to you "
       "and the tasks you have claimed from your Group Inbox. Select a task to see its details below; right-click "
       "it for the commands on it, or double-click it to open it or to launch its action."));
  connect(mYourTasksList, &LegacyListView::contextMenuRequested, this, &TaskInboxPanel::contextMenuRequested);
  // The overload without an argument is chosen, since taskSelectionChanged reads the selection
  // from the list itself.
  connect(mYourTasksList, qOverload<>(&LegacyListView::selectionChanged), this,
          &TaskInboxPanel::taskSelectionChanged);
  connect(mYourTasksList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &TaskInboxPanel::taskDoubleClicked);
  connect(mYourTasksList, &LegacyListView::currentChanged, this, &TaskInboxPanel::taskCurrentChanged);

  auto* const detailsLayout = new QHBoxLayout(mTaskDetailsPlaceholder);
  detailsLayout->setContentsMargins(0, 0, 0, 0);
  // The list is connected already, and taskSelectionChanged uses the pane without a null test. The
  // list has no rows yet, so no selection can arrive before this line; fill it only after the pane
  // exists.
  mTaskDetailsPane = new TaskDetailsPane(mTaskDetailsPlaceholder, "TaskDetailsPane");
  detailsLayout->addWidget(mTaskDetailsPane);

  // The base leaves the bar open, and this call closes it when the stored option is off.
  setQuickTaskToDefault(true);
  // The callback is tied to this panel, so the destructor has to take it out again.
  StartWizardDlg::MwizardEnabled.add(this, static_cast<CallBack::Method>(&TaskInboxPanel::wizardEnabled), nullptr);
}

TaskInboxPanel::~TaskInboxPanel()
{
  // The menu is made without a parent, so Qt does not delete it with the panel. It is null when it
  // was never opened, which delete accepts. Its actions belong to the panel and are not deleted
  // with it.
  delete mContextMenu;
  StartWizardDlg::MwizardEnabled.removeFor(this);
}

// ---- The selection ----

bool TaskInboxPanel::selectionCounts()
{
  LegacyListViewItem* const first = mYourTasksList->getFirstSelectedItem();
  // The placeholder stands for no task, so the commands stay off while it is the first selected
  // row.
  return first && first->text(0) != QLatin1String(ServerComm::kSyncingWithServer);
}

// Judges by the first selected row alone: with three rows selected, the other two do not change
// the answer.
bool TaskInboxPanel::doesYourTaskHaveAction()
{
  LegacyListViewItem* const first = mYourTasksList->getFirstSelectedItem();
  return first && TaskListView::DoesTaskHaveDblClickAction(SmartListView::ObjectOf(first));
}

// Makes and fills the collection within one transaction, which ends as the method returns. Each
// call builds a new collection, so a caller's copy is not refilled by a later call.
xcptref<SmartObject> TaskInboxPanel::selectedCollection()
{
  SmartTransaction collecting(session().getDB());
  xcptref<SmartObject> const collection(new SmartObject());
  mYourTasksList->getSelectedCollection(collection, false, false);
  return collection;
}

// Collects the projects as map keys, so duplicates fall together: tasks of projects 7, 7 and 9
// leave two keys. openStatusDialog finds a common project by a count of 1. An object that is no
// TaskSummary counts under project 0.
bool TaskInboxPanel::getSelectedTaskProjectIDs(XString2XStringMap& projectIDs)
{
  xcptref<SmartObject> const collection = selectedCollection();
  bool active = false;
  bool first = true;
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const task = it.next(nullptr);
    if (!task)
      continue;
    // Only the first task decides the flag; when all the tasks share one project, the first speaks
    // for the others.
    if (first)
      active = task->getBoolean(TaskSummary::kProjectActive, true);
    first = false;
    uint32_t const projectID = task->isDerivedFrom(TaskSummary::GetType()) ? xcptref<TaskSummary>(task)->getProjectID()
                                                                          : 0;
    projectIDs.setAt(XString(projectID, false).getConst(), "");
  }
  return active;
}

unsigned long TaskInboxPanel::firstSelectedProjectID()
{
  // Zero also stands for a first row whose object is no TaskSummary.
  xcptref<SmartObject> const first = SmartListView::ObjectOf(mYourTasksList->getFirstSelectedItem());
  return first && first->isDerivedFrom(TaskSummary::GetType()) ? xcptref<TaskSummary>(first)->getProjectID() : 0;
}

// Runs after changes of the selection, updates of the list and the wizard callback, since those
// change what it reads. It only sets states, so it can be repeated at will. Suspend, reactivate
// and start work are not switched here.
void TaskInboxPanel::enableActions()
{
  bool const counts = selectionCounts();
  // The action is asked for only when the selection counts, so the syncing placeholder does not
  // reach DoesTaskHaveDblClickAction.
  bool const hasAction = counts && doesYourTaskHaveAction();
  bool const empty = noResources();
  for (QAction* action : {mRecordProgressAction, mCloseTaskAction, mForwardTaskAction, mReplyTaskAction,
                          mTaskStatusAction, mEditTaskAction, mDuviZoviAction})
    action->setEnabled(counts);
  mLaunchTaskAction->setEnabled(hasAction);
  // New tasks are barred only when both a counting selection and resources are missing. A
  // selection with an empty cache still allows them, but the quick task's project choice is then
  // fixed at its present row.
  if (!counts && empty) {
    mNewTaskAction->setEnabled(false);
    mQuickTaskBox->setEnabled(false);
  } else {
    mNewTaskAction->setEnabled(true);
    mQuickTaskBox->setEnabled(true);
    mQuickTaskProject->setEnabled(!empty);
  }
  // Project and contact commands need the resource cache as well as a task; the contact command
  // also needs a selected task with a primary contact.
  for (QAction* action : {mSelectProjectAction, mEditProjectAction, mEditRelatedItemsAction})
    action->setEnabled(!empty && counts);
  mOpenContactAction->setEnabled(counts && mYourTasksList->isTaskWithPrimarySelected() && !empty);
  mStartWizardAction->setEnabled(StartWizardDlg::MenableWizard);
}

// Brings the panel in line with the selection: the quick task's project choice, the pane, the
// commands, the status note, and then the memory of the shown task. That memory is written last
// because the comparison needs the previous one.
void TaskInboxPanel::taskSelectionChanged()
{
  LegacyListViewItem* const first = mYourTasksList->getFirstSelectedItem();
  // A selected row offers its project to the quick task at once, which replaces a choice the
  // member made earlier in the combo box.
  mQuickTaskProject->setCurrentIndex(first ? CreateTaskMessage::kAddToSelectedProject
                                           : CreateTaskMessage::kAddToNewProject);
  unsigned long firstID = 0;
  // While the first selected task is still the one remembered, the pane is left as it is: with 42
  // remembered, adding rows after task 42 does not reload it. updateListItems therefore reloads
  // the pane itself when the shown task has changed.
  bool const sameTask = mHasLastTaskID && mYourTasksList->getFirstSelectedTaskID(firstID) && firstID == mLastTaskID;
  if (!sameTask)
    mTaskDetailsPane->newTaskSelected(first);
  enableActions();
  SkillSet::ShowStatusNote(mYourTasksList->getStatusMessage().getConst(), false, mYourTasksList);
  if (!first) {
    // Forgotten, so that selecting the same task again fills the pane.
    mHasLastTaskID = false;
    return;
  }
  mHasLastTaskID = true;
  xcptref<SmartObject> const object = SmartListView::ObjectOf(first);
  if (object && object->isDerivedFrom(TaskSummary::GetType()))
    mLastTaskID = xcptref<TaskSummary>(object)->getID();
}

// Acts only when the list has no current row left, so that the panel drops what it shows. A move
// to another row is left to the selection signal.
void TaskInboxPanel::taskCurrentChanged(LegacyListViewItem* iItem)
{
  if (!iItem)
    taskSelectionChanged();
}

// Selects the first row on the first update and whenever the list held no rows before. With a
// previousCount of 5 on a later update nothing happens, so a member who cleared his selection
// keeps it cleared. An existing selection is not replaced.
void TaskInboxPanel::handleInitialSelection(unsigned long previousCount)
{
  if (!mIsFirstUpdate && previousCount != 0)
    return;
  // Cleared even if the list is still empty; the next fill then comes with a previous count of 0
  // and selects a row all the same.
  mIsFirstUpdate = false;
  if (!mYourTasksList->getFirstSelectedItem())
    if (LegacyListViewItem* const first = mYourTasksList->firstChild())
      mYourTasksList->setSelected(first, true);
}

// ---- The list ----

void TaskInboxPanel::enableLists(bool enable, QColor const& color)
{
  mYourTasksList->setEnabled(enable);
  // A copy of the palette is changed in the Base role only and set back, so the list keeps its
  // other colours.
  QPalette colours = mYourTasksList->palette();
  colours.setColor(QPalette::Base, color);
  mYourTasksList->setPalette(colours);
}

// The list stays in the panel's widget tree: callers must not delete it or keep the pointer beyond
// the panel's life.
TaskListView* TaskInboxPanel::getTaskList()
{
  return mYourTasksList;
}

void TaskInboxPanel::handleFind(FindDlg* dlg)
{
  if (!mYourTasksList->isVisible())
    return;
  if (dlg)
    dlg->find(mYourTasksList);
  else
    FindDlg::Find(mYourTasksList);
}

void TaskInboxPanel::updateList()
{
  // Counted before the refill, because handleInitialSelection must know whether the list was
  // empty.
  unsigned long const previous = unsigned(mYourTasksList->childCount());
  TaskListView::CopyAssignedTo(session(), mYourTasksList);
  // Only a fill made while the inbox has its summaries counts as whole; until then updateListItems
  // goes on refilling.
  if (session().getAssignedTaskSummaries())
    mFilledWhole = true;
  handleInitialSelection(previous);
  // The refill may leave the selection as it was, and then no signal would bring the commands up
  // to date.
  enableActions();
}

void TaskInboxPanel::updateListItems(XStringList& taskIDs)
{
  // The changes name only what changed since the update before, which the panel may have missed:
  // the inbox synchronized before the panel was there to hear it, when the service had news for
  // the member before his program started. Until the list holds every summary, it takes them all.
  if (!mFilledWhole) {
    updateList();
  } else {
    unsigned long const previous = unsigned(mYourTasksList->childCount());
    {
      // Each row put in moves the selected rows, and the list would tell of its selection once a
      // row: the panel hears of it once, below.
      QSignalBlocker const quiet(mYourTasksList);
      mYourTasksList->updateItems(taskIDs, session().getAssignedTaskSummaries(), session());
    }
    // Runs after the blocker has ended, so that a selection made here is signalled as usual.
    handleInitialSelection(previous);
    // Makes up for the signals held back above; the pane is reloaded here only if the first
    // selected task is a different one.
    taskSelectionChanged();
  }
  // A change of the task the lower pane shows (a progress note, a new description) shows there.
  LegacyListViewItem* const shown = mYourTasksList->getFirstSelectedItem();
  // taskSelectionChanged skips a task that it remembers, so a change to that task needs this
  // explicit reload. The loop stops at the first identifier that names the shown row, and does not
  // run when no row is selected.
  for (uint32_t i = 0; shown && i < taskIDs.getLength(); ++i) {
    if (mYourTasksList->getItemWithID(taskIDs.getAtIndex(i)) == shown) {
      mTaskDetailsPane->newTaskSelected(shown);
      break;
    }
  }
}

void TaskInboxPanel::updateToolbar()
{
  SmartManager& db = session().getDB();
  bool const big = MemberProfile::GetShowBigToolbars(db, session().getMemberName());
  // The actions belong to the panel and not to the bar, so clearing takes them off without
  // deleting them, and they can be added again.
  Toolbar->clear();
  Toolbar->addActions({mNewTaskAction, mReplyTaskAction, mForwardTaskAction, mRecordProgressAction, mCloseTaskAction});
  Toolbar->addSeparator();
  // The big bar leaves out what the list's menu and keys also reach.
  if (!big)
    Toolbar->addAction(mLaunchTaskAction);
  Toolbar->addAction(mEditTaskAction);
  if (!big)
    Toolbar->addActions({mDuviZoviAction, mTaskStatusAction});
  Toolbar->addActions({mEditProjectAction, mEditRelatedItemsAction, mOpenContactAction});
  Toolbar->addSeparator();
  if (!big)
    Toolbar->addAction(mStartWorkAction);
  Toolbar->addAction(mStartWizardAction);
  Toolbar->addSeparator();
  Toolbar->addActions({mWhatsThisAction, mHelpButton});
  VeskmainWindow::ResizeToolbarButtons(this, Toolbar, big);
}

void TaskInboxPanel::wizardEnabled(void const*)
{
  enableActions();
}

void TaskInboxPanel::whatsThis()
{
  QWhatsThis::enterWhatsThisMode();
}

// ---- Commands through the status dialogs ----

void TaskInboxPanel::openStatusDialog(TaskDialogOpeners::StatusDialog const& opener)
{
  XString2XStringMap projectIDs(127);
  bool const projectActive = getSelectedTaskProjectIDs(projectIDs);
  XString projectID;
  // A project is named only if the map has one key: tasks of projects 7 and 7 give "7", tasks of 7
  // and 9 leave the text empty.
  if (projectIDs.getCount() == 1) {
    XStringList keys;
    projectIDs.getKeyList(keys);
    projectID = keys.getAtIndex(0);
  }
  xcptref<SmartObject> const collection = selectedCollection();
  xcptref<SmartObject> const first = mYourTasksList->getSelectedObjectRef();
  // Calling an empty std::function would throw, so an entry that no window has set is skipped.
  if (opener)
    opener(this, session(), collection, false, projectID, projectActive, first);
}

// The five status commands differ only in the table entry; openStatusDialog gathers the selection
// for them. The entry is looked up at the click, so a window may register after the panel was
// made.
void TaskInboxPanel::closeTask()
{
  openStatusDialog(TaskDialogOpeners::Get().closeTask);
}

void TaskInboxPanel::replyTask()
{
  openStatusDialog(TaskDialogOpeners::Get().replyTask);
}

void TaskInboxPanel::forwardTask()
{
  openStatusDialog(TaskDialogOpeners::Get().forwardTask);
}

void TaskInboxPanel::recordProgress()
{
  openStatusDialog(TaskDialogOpeners::Get().recordProgress);
}

void TaskInboxPanel::editTaskStatus()
{
  openStatusDialog(TaskDialogOpeners::Get().taskStatus);
}

// ---- Details, double click, launch, projects and contacts ----

void TaskInboxPanel::editTask()
{
  // The same call as for a double click, but for the last argument, which is false here and true
  // there.
  TaskListView::PickTask(mYourTasksList, session(), true, false, true, false, false);
}

void TaskInboxPanel::taskDoubleClicked(LegacyListViewItem*)
{
  // The edit action is enabled only for a selection that counts, so a double click on the syncing
  // placeholder does nothing.
  if (mEditTaskAction->isEnabled())
    TaskListView::PickTask(mYourTasksList, session(), true, false, true, false, true);
}

void TaskInboxPanel::launchTask()
{
  // Launching takes the path of the double click, but only when the first selected task has an
  // action to launch.
  if (mLaunchTaskAction->isEnabled())
    taskDoubleClicked(nullptr);
}

void TaskInboxPanel::editProject()
{
  if (TaskDialogOpeners::Get().projectForTask)
    TaskDialogOpeners::Get().projectForTask(mYourTasksList, 0);
}

void TaskInboxPanel::editRelatedItemsActionActivated()
{
  if (TaskDialogOpeners::Get().projectForTask)
    TaskDialogOpeners::Get().projectForTask(mYourTasksList, 1);
}

void TaskInboxPanel::openContact()
{
  mYourTasksList->openPrimaryContact();
}

// ---- Time slips ----

void TaskInboxPanel::editDuviZovis()
{
  // The row holds only a summary, and the time slips need the loaded task. A request goes out now,
  // and showTimeSlips goes on when the answer reaches event().
  xcptref<SmartObject> const first = SmartListView::ObjectOf(mYourTasksList->getFirstSelectedItem());
  if (!TaskListView::IsSummary(first))
    return;
  xcptref<LoadTaskMessage> request;
  {
    // The request is filled completely inside the transaction, which ends before the message is
    // queued.
    SmartTransaction making(session().getDB());
    request = new LoadTaskMessage(this, kLoadedTaskEvent);
    modify(request)->addressToSelf();
    modify(request)->setAssigned(true);
    modify(request)->setID(xcptref<TaskSummary>(first)->getID());
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

void TaskInboxPanel::showTimeSlips(QEvent* e)
{
  auto* const answer = dynamic_cast<SmartEvent*>(e);
  if (!answer || !answer->getObjectRef())
    return;
  // The selection may have moved since the request, so the task comes from the answer and not from
  // the list.
  if (TaskDialogOpeners::Get().timeSlips)
    TaskDialogOpeners::Get().timeSlips(answer->getObjectRef(), session());
}

bool TaskInboxPanel::event(QEvent* e)
{
  // kLoadedTaskEvent is 1031, in the range from QEvent::User (1000) that Qt leaves to programs. It
  // is no enumerator of QEvent::Type, hence the switch over int.
  switch (int(e->type())) {
  case kLoadedTaskEvent:
    showTimeSlips(e);
    break;
  case QtRequestMessage::kErrorEvent:
    // The time slips' task could not be loaded: as the task lists do, the member is told why.
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e))
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"), error->getErrorMsg());
    break;
  default:
    break;
  }
  // Handled above or not, the event goes on to QMainWindow, on which painting, layout and input
  // depend.
  return QMainWindow::event(e);
}

// ---- Suspend and reactivate ----

void TaskInboxPanel::suspendTask()
{
  updateTaskStatus(WorkflowTask::kSuspended);
}

void TaskInboxPanel::reactivateTask()
{
  updateTaskStatus(WorkflowTask::kReactivated);
}

void TaskInboxPanel::updateTaskStatus(WorkflowTask::Status status)
{
  // One progress note serves the whole selection. It is filled within the transaction below and
  // handed over after that has ended.
  xcptref<SmartObject> const collection = selectedCollection();
  xcptref<ProgressNote> note;
  {
    SmartTransaction making(session().getDB());
    note = new ProgressNote();
    // The note records what the change does: kSuspended becomes kTaskSuspended, kReactivated
    // becomes kTaskReactivated.
    ProgressNote::Action const action = status == WorkflowTask::kReactivated ? ProgressNote::kTaskReactivated
                                        : status == WorkflowTask::kSuspended ? ProgressNote::kTaskSuspended
                                                                             : ProgressNote::kTaskClosed;
    modify(note)->setAction(action);
    modify(note)->setNoteType(ProgressNote::kTaskType);
    modify(note)->setAddedBy(MemberProfile::GetMemberName(session().getDB(), true).getConst());
    modify(note)->setDate(PTime());
  }
  DadavediVuraraAPI centre(session());
  // Closing has a call of its own, which takes no status.
  if (status == WorkflowTask::kClosed)
    centre.closeTasks(collection, note, false);
  else
    centre.updateTaskStatus(collection, status, note, false);
}

// ---- New task, start work, personal assistants ----

void TaskInboxPanel::newTaskActionActivated()
{
  // Worked out at the click, so a program left running overnight still gives the end of the new
  // day.
  PTime const due = endOfToday();
  TaskListView::TaskEditorArguments arguments;
  arguments.inbox = &session();
  {
    SmartTransaction making(session().getDB());
    arguments.task = xcptref<SmartObject>(new WorkflowTask());
  }
  arguments.isNew = true;
  arguments.assigned = true;
  // One test sets both the project and the editor's choice, so the two agree: a selected row of
  // project 7 gives "7" and true, no row gives "0" and false.
  bool const selected = mYourTasksList->getFirstSelectedItem() != nullptr;
  arguments.projectID = selected ? XString(uint32_t(firstSelectedProjectID()), false) : XString("0");
  if (TaskDialogOpeners::Get().newTask)
    TaskDialogOpeners::Get().newTask(this, arguments, due, selected);
}

void TaskInboxPanel::startWork()
{
  // The time is static state of the status dialog and not tied to a task: a second click replaces
  // the first start time, whatever is selected.
  TaskStatusDlg::MstartTime.setToNow();
  SkillSet::ShowStatusNote("Start time recorded.", true);
}

void TaskInboxPanel::startWizard()
{
  (new StartWizardDlg())->show();
}

// ---- The quick task ----

bool TaskInboxPanel::isQuickTaskShown() const
{
  // The height limit is the bar's state, as the box is not hidden by hide(). The base sets 50, so
  // the bar counts as shown from the start.
  return mQuickTaskBox->maximumHeight() > 0;
}

// With `all` false only the name is cleared, so a series of similar tasks keeps its due, hours and
// priority. With true the bar must be open: collapseExpandQuickTask toggles, and would open a
// closed one.
void TaskInboxPanel::setQuickTaskToDefault(bool all)
{
  mQuickTaskName->clear();
  if (!all)
    return;
  presetQuickTaskDue();
  mQuickTaskHours->clear();
  mQuickTaskPriority->setCurrentIndex(WorkflowTask::kNormal);
  if (!quickTaskOption())
    collapseExpandQuickTask();
}

void TaskInboxPanel::presetQuickTaskDue()
{
  PTime const due = endOfToday();
  mQuickTaskDueDate->setDate(QtDateEdit::GetFromYMD(due.getDate()));
  mQuickTaskDueTime->setTime(QTime(int(due.getHour()), int(due.getMinute()), 0));
  // Read back from the fields rather than kept from `due`, so that followTheClock compares like
  // with like, should a field cut or round the time.
  mQuickTaskPreset = shownQuickTaskDue();
}

QDateTime TaskInboxPanel::shownQuickTaskDue() const
{
  return QDateTime(mQuickTaskDueDate->date(), mQuickTaskDueTime->time());
}

void TaskInboxPanel::followTheClock()
{
  // A due the member set himself stays; the preset one is for the day the member makes the task.
  if (shownQuickTaskDue() == mQuickTaskPreset)
    presetQuickTaskDue();
}

void TaskInboxPanel::collapseExpandQuickTask()
{
  bool const show = !isQuickTaskShown();
  // Runs before the bar opens, so that the member does not meet a preset from an earlier day.
  if (show)
    followTheClock();
  mQuickTaskBox->setMaximumHeight(show ? kQuickTaskHeight : 0);
  // When showOrHideQuickTask made the toggle, this only writes back the value already stored.
  VedureraZeraruv::SetOption(session().getDB(), session().getMemberName(), VedureraZeraruv::kOptionShowQuickTaskArea,
                             show, nullptr);
}

void TaskInboxPanel::showOrHideQuickTask()
{
  // A toggle is right only when bar and option disagree: option on and bar closed opens it, while
  // both on leaves it alone.
  if (quickTaskOption() != isQuickTaskShown())
    collapseExpandQuickTask();
}

bool TaskInboxPanel::isValidQuickTaskName(QString const& name)
{
  // The task editor's own checks: a task needs a name, and "~" separates the parts of an address.
  if (name.trimmed().isEmpty()) {
    // Blanks alone count as no name.
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("No name for task"), tr("You must enter a  name for this task."));
    return false;
  }
  if (name.contains(QLatin1Char('~'))) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Illegal character in task name"),
                       tr("You cannot include the '~' character in your task name"));
    return false;
  }
  return true;
}

void TaskInboxPanel::startQuickTask()
{
  // A preset due from yesterday moves to today before it is read. The checks that follow run in
  // the order date, hours, project, name; a failed one returns before any object is made and
  // leaves the fields as typed.
  followTheClock();
  QDate const date = mQuickTaskDueDate->date();
  if (!date.isValid()) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Invalid due date"),
                       tr("Enter the quick task's due date as month/day/year."));
    return;
  }
  QTime const time = mQuickTaskDueTime->time();
  PTime due;
  due.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(time.hour()),
                    uint32_t(time.minute()), uint32_t(time.second()));
  std::optional<double> const hours = hoursOf(mQuickTaskHours->text());
  if (!hours) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Invalid hours"),
                       tr("Enter the quick task's hours as a number, such as 1.5."));
    mQuickTaskHours->setFocus();
    return;
  }
  // The casts rely on the rows of the combo boxes standing in the order of the enumerators;
  // languageChange in the base fills them.
  auto const priority = static_cast<WorkflowTask::Priority>(mQuickTaskPriority->currentIndex());
  QString const name = mQuickTaskName->text();
  auto const addTo = static_cast<CreateTaskMessage::AddToType>(mQuickTaskProject->currentIndex());
  unsigned long projectID = 0;
  if (addTo == CreateTaskMessage::kAddToSelectedProject) {
    // The member can choose the selected project by hand while no row is selected; without this
    // stop projectID would stay 0.
    if (!mYourTasksList->getFirstSelectedItem()) {
      ModalQuestion::Box(QMessageBox::Information, this, tr("No Project Selected"),
                         tr("You cannot add this new task to a selected project\nbecause no project was selected.\n\n"
                            "To use this option, select a task from the list;\nthe new task will be added to the "
                            "selected task's project."));
      return;
    }
    projectID = firstSelectedProjectID();
  }
  if (!isValidQuickTaskName(name))
    return;

  xcptref<CreateTaskMessage> request;
  {
    SmartTransaction making(session().getDB());
    xcptref<WorkflowTask> const task(new WorkflowTask());
    {
      // Write access lasts for this block only and is given up before the task goes into the
      // message.
      xcptref<WorkflowTask>::WriteAccess const write(task);
      write->assignTo(xcptref<Assignee>(new IndividualAssignee(session().getMemberName().getConst())));
      write->setDueDate(due, WorkflowTask::kDoNotChange);
      write->setPriority(priority);
      write->setTaskName(name.toUtf8().constData());
      // The dereference is valid because an empty `hours` has returned above.
      write->setTimeInHours(*hours);
    }
    // For a new project projectID is still 0 here.
    request = new CreateTaskMessage(addTo, projectID);
    modify(request)->setSender(session().getMemberName().getConst());
    modify(request)->setRecipient(session().getMemberName().getConst());
    modify(request)->addChild(CreateTaskMessage::kTaskToCreate, xcptref<SmartObject>(task));
  }
  // The message is only queued; no row is added to the list here.
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  setQuickTaskToDefault(false);
  mQuickTaskName->setFocus();
}

// ---- The context menu ----

void TaskInboxPanel::contextMenuRequested(LegacyListViewItem*, QPoint const& iPoint, int)
{
  // Suspend and reactivate have no key and are not switched by enableActions, so this test is what
  // keeps them from running on an empty selection.
  if (!selectionCounts())
    return;
  if (!mContextMenu) {
    // Built once and then reused. The menu shares its actions with the tool bar, so the states set
    // by enableActions show in both.
    mContextMenu = new QMenu();
    mContextMenu->setObjectName(QStringLiteral("TaskInboxMenu"));
    mContextMenu->addAction(mStartWorkAction);
    mContextMenu->addSeparator();
    mContextMenu->addActions({mReplyTaskAction, mForwardTaskAction, mCloseTaskAction, mTaskStatusAction,
                              mSuspendTaskAction, mReactivateTaskAction});
    mContextMenu->addSeparator();
    mContextMenu->addActions({mEditTaskAction, mLaunchTaskAction, mDuviZoviAction, mEditProjectAction,
                              mEditRelatedItemsAction, mOpenContactAction, mSelectProjectAction});
  }
  // popup returns at once while the menu is still open, so the menu has to outlive this call,
  // which is why a member holds it.
  mContextMenu->popup(iPoint);
}
