/*
 * Opens, fills and carries out the dialog that changes the status of tasks or transfers them.
 * OpenTaskStatus() goes through OpenOnce(), which refuses unsuitable selections and keeps a task
 * from being shown in two status dialogs, using the task names stored in each dialog's object
 * name. On OK, changeStatus() runs the transfer first and the status change second; each works
 * through DadavediVuraraAPI for task summaries and directly on the objects for tasks. Afterwards
 * the results are copied to the target tasks, if there are any, and the opener is notified by an
 * event.
 */
#include "workflow/inbox/TaskStatusDlg.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskStatusPanel.h"
#include "workflow/projects/VedureraZeraruvHelp.h"

#include "controls/QtDateEdit.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/TaskNotification.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

char const* const TaskStatusDlg::kDlgName = "TaskStatusDlg";

// A start time shared by all status dialogs. Time 0 means that no time is being measured, and it
// starts in that state.
PTime TaskStatusDlg::MstartTime = [] {
  PTime stopped;
  stopped.setToTime0();
  return stopped;
}();

// Presets the time range from the shared start time. With a start of 09:15:30 the range radio is
// checked, the start field shows 09:15:30 and the end field is told to stay at the current time.
// When the shared time is 0 the three widgets stay as they are.
void TaskStatusDlg::HandleStartTimeSet(QRadioButton* rangeRadio, QTimeEdit* start, QtTimeEdit* end)
{
  if (MstartTime.isTimeSetTo0())
    return;
  rangeRadio->setChecked(true);
  start->setTime(TimeOfDay(MstartTime));
  end->keepSetToNow(true);
}

QTime TaskStatusDlg::TimeOfDay(PTime const& time)
{
  // Only the time of day is kept; the date of the start time is dropped.
  return QTime(int(time.getHour()), int(time.getMinute()), int(time.getSecond()));
}
char const* const TaskStatusDlg::kHelpTopic = "updateTaskStatusScreen.html";

namespace {

constexpr char kNamePrefix[] = "TaskStatusDlg:";

void raiseDialog(QWidget* dialog)
{
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

// The note's HTML as the note lists show it, and its plain text: the reminder's message.
void reminderTexts(xcptref<ProgressNote> note, VedureraZeraruvInbox& inbox, XString& html, XString& plain)
{
  NoteListView::AddToDisplayStr(note, html, inbox, false);
  plain = XString(QtRichTextEditorPanel::GetPlainTextFrom(html.getConst()).toUtf8().constData());
}

} // namespace

// The order matters: prepare() restores the position and sets the object name, the panel is
// created next, and initialize() then reads that panel. This form takes the project itself and may
// carry target tasks that receive the result on OK.
TaskStatusDlg::TaskStatusDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                             bool isTemplate, xcptref<WorkflowProject> project, char const* relatedItemsPath,
                             char const* relatedItemsOwner, xcptref<SmartObject> targetTasks)
  : TaskStatusDlgBase(nullptr, kDlgName, false), mParentWidget(opener), mInbox(inbox), mTargetTasks(targetTasks),
    mTaskCollection(tasks), mIsTemplate(isTemplate)
{
  prepare();
  mStatusPanelWidget = TaskStatusPanel::CreateTaskStatusPanel(this, mStatusPanelGroup, inbox, project,
                                                              relatedItemsPath, relatedItemsOwner, TaskStatusOK);
  initialize();
}

// Used when only the project's ID and state are at hand. No target tasks are set here, so OK has
// nothing to copy back.
TaskStatusDlg::TaskStatusDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                             bool isTemplate, char const* projectID, bool projectActive,
                             xcptref<TaskSummary> summary)
  : TaskStatusDlgBase(nullptr, kDlgName, false), mParentWidget(opener), mInbox(inbox), mTaskCollection(tasks),
    mIsTemplate(isTemplate)
{
  prepare();
  mStatusPanelWidget =
    TaskStatusPanel::CreateTaskStatusPanel(this, mStatusPanelGroup, inbox, projectID, projectActive, summary,
                                           TaskStatusOK);
  initialize();
}

TaskStatusDlg::~TaskStatusDlg()
{
  // Every status dialog keeps its place under the one name.
  setObjectName(QString::fromLatin1(kDlgName));
  Positioner::Save(this);
}

void TaskStatusDlg::prepare()
{
  // The dialog has no Qt parent, so this attribute is what frees it. Qt defers the deletion to the
  // event loop, which is why TaskStatusOkClicked() can still use the members after accept().
  setAttribute(Qt::WA_DeleteOnClose);
  // Must come before the renaming below, while the dialog still goes by kDlgName, the name the
  // destructor saves the position under. Under its task-specific name the stored place would not
  // be found.
  Positioner::Restore(this);
  setObjectName(QString::fromUtf8(BuildDlgName(mTaskCollection).getConst()));
}

void TaskStatusDlg::initialize()
{
  mStatusPanelGroup->setTitle(QString());
  mStatusPanelGroup->setFlat(true);
  auto* const layout = new QHBoxLayout(mStatusPanelGroup);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mStatusPanelWidget);

  QString caption = tr("Update Task Status") + QLatin1Char(' ');
  uint32_t const count = mTaskCollection ? mTaskCollection->getNumChildren() : 0;
  // One task gives "Update Task Status of 'Draft' in 'Plan'", three give "Update Task Status of 3
  // tasks". With none, firstTask() is null and only the opening words remain.
  if (count < 2) {
    xcptref<SmartObject> const first = firstTask();
    if (first) {
      XString taskName;
      XString projectName;
      getCaptionInfo(first, taskName, projectName);
      caption += tr("of '") + QString::fromUtf8(taskName.getConst()) + tr("' in '") +
                 QString::fromUtf8(projectName.getConst()) + QLatin1Char('\'');
    }
  } else {
    caption += tr("of ") + QString::number(count) + tr(" tasks");
  }
  setWindowTitle(caption);

  TaskStatusPanel* const panel = mStatusPanelWidget;
  TaskStatusDlg::HandleStartTimeSet(panel->mTaskStatusTimeRangeCheck, panel->mTaskStatusTimeRangeStart,
                                panel->mTaskStatusTimeRangeEnd);
  panel->enableStatusWidgets();

  RovivevuRichTextEditorPanel* const editor = getRichTextEditorPanel();
  // Each call links one stretch of the tab chain and starts where the one before ended: end time,
  // note text, OK, Cancel, Help, the editor's toolbar, then the reminder fields and the "no
  // change" choice. A new widget has to be linked to both its neighbours.
  editor->setTabOrderForEditField(this, panel->mTaskStatusTimeRangeEnd, TaskStatusOK);
  setTabOrder(TaskStatusOK, TaskStatusCancel);
  setTabOrder(TaskStatusCancel, mHelpButton);
  editor->setTabOrderForToolbarFields(this, mHelpButton, panel->mReminderType);
  setTabOrder(panel->mReminderType, panel->mReminderDate);
  setTabOrder(panel->mReminderDate, panel->mReminderDateTime);
  setTabOrder(panel->mReminderDateTime, panel->mTaskStatusNoChange);

  // Date and time come from one moment, so they cannot fall on different sides of midnight.
  PTime const now;
  panel->mReminderDate->setYMD(now.getDate());
  panel->mReminderDateTime->setHHMMSS(now.getTime());
  enableReminder();
}

// ---- Opening ----

XString TaskStatusDlg::BuildDlgName(xcptref<SmartObject> tasks)
{
  // Tasks named T1 and T2 give "TaskStatusDlg:T1-T2". The names follow the order of the
  // collection, so the same tasks in another order give another name; CheckForStatusDlgAlreadyUp()
  // still catches that case. A null or empty collection gives the bare prefix.
  XStringList names;
  if (tasks)
    tasks->getChildNames(names);
  QStringList identifiers;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    identifiers << QString::fromUtf8(names.getAtIndex(i));
  return XString((QString::fromLatin1(kNamePrefix) + identifiers.join(QLatin1Char('-'))).toUtf8().constData());
}

// Looks for an open status dialog that shares at least one task with the given ones. If
// "TaskStatusDlg:T1-T2" is open and T2 and T3 are asked for, T2 matches: the user is warned, that
// dialog is raised and the result is true. The caller must then open nothing.
bool TaskStatusDlg::CheckForStatusDlgAlreadyUp(xcptref<SmartObject> tasks)
{
  XStringList names;
  if (tasks)
    tasks->getChildNames(names);
  QString const prefix = QString::fromLatin1(kNamePrefix);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    QString const name = widget->objectName();
    qsizetype const at = name.indexOf(prefix);
    // Skips widgets without the prefix and those with nothing after it. For "TaskStatusDlg:T1" the
    // prefix takes 14 of 16 characters, so "T1" is left to compare.
    if (at < 0 || at + prefix.size() >= name.size())
      continue;
    QStringList const held = name.mid(at + prefix.size()).split(QLatin1Char('-'));
    bool overlaps = false;
    // Whole names are compared, so T1 does not match T10. The loop stops at the first hit.
    for (uint32_t i = 0; i < names.getLength() && !overlaps; ++i)
      overlaps = held.contains(QString::fromUtf8(names.getAtIndex(i)));
    if (!overlaps)
      continue;
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Task Status Already Pending"),
                       QStringLiteral("At least one of the the tasks, you are attempting to change the status of, is "
                                      "currently being displayed in a status dialog.\n\nYou must close that dialog, "
                                      "before you can change the status of the currently selected tasks.\n\nThat "
                                      "dialog will be brought up now."));
    raiseDialog(widget);
    return true;
  }
  return false;
}

// Sorts a collection into summaries only, tasks only, none, or mixed. A child that is null or of
// another type makes the whole collection kMixed at once, as do summaries and tasks side by side.
// A null collection yields no names, so the loop never touches it and the result is kNone.
TaskStatusDlg::Kinds TaskStatusDlg::KindsOf(xcptref<SmartObject> tasks)
{
  XStringList names;
  if (tasks)
    tasks->getChildNames(names);
  bool summaries = false;
  bool objects = false;
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    xcptref<SmartObject> const task = tasks->getChildWithName(names.getAtIndex(i));
    if (TaskListView::IsSummary(task))
      summaries = true;
    else if (task && task->isDerivedFrom(WorkflowTask::GetType()))
      objects = true;
    else
      return Kinds::kMixed;
  }
  if (summaries && objects)
    return Kinds::kMixed;
  return summaries ? Kinds::kSummaries : objects ? Kinds::kTasks : Kinds::kNone;
}

// Calls make only after all checks have passed, so no dialog is built for a refused request. The
// checks run from cheap to broad: the kind of the selection, a dialog for exactly these tasks,
// then one that shares some of them.
void TaskStatusDlg::OpenOnce(xcptref<SmartObject> tasks, std::function<TaskStatusDlg*()> const& make)
{
  Kinds const kinds = KindsOf(tasks);
  if (kinds == Kinds::kNone || kinds == Kinds::kMixed) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Update Task Status"),
                       kinds == Kinds::kNone
                         ? QStringLiteral("There are no tasks to change.")
                         : QStringLiteral("The selection holds items that are not tasks, or task summaries "
                                          "together with tasks; nothing was opened."));
    return;
  }
  // The same tasks in the same order are already open: that dialog is simply brought forward,
  // without the warning an overlap gives.
  if (QWidget* const open = QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(BuildDlgName(tasks).getConst()))) {
    raiseDialog(open);
    return;
  }
  if (CheckForStatusDlgAlreadyUp(tasks))
    return;
  // show() returns at once, so the dialog outlives this call and later frees itself through
  // WA_DeleteOnClose.
  make()->show();
}

void TaskStatusDlg::OpenTaskStatus(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                   bool isTemplate, xcptref<WorkflowProject> project, char const* relatedItemsPath,
                                   char const* relatedItemsOwner, xcptref<SmartObject> targetTasks)
{
  // Capturing by reference is fine because OpenOnce() runs the function before it returns and does
  // not keep it.
  OpenOnce(tasks, [&] {
    return new TaskStatusDlg(opener, inbox, tasks, isTemplate, project, relatedItemsPath, relatedItemsOwner,
                             targetTasks);
  });
}

void TaskStatusDlg::OpenTaskStatus(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                   bool isTemplate, char const* projectID, bool projectActive,
                                   xcptref<TaskSummary> summary)
{
  OpenOnce(tasks, [&] {
    return new TaskStatusDlg(opener, inbox, tasks, isTemplate, projectID, projectActive, summary);
  });
}

TaskDialogOpeners::StatusDialog TaskStatusDlg::InboxOpener(InboxOpen open)
{
  // The returned function is stored and called later, so open is captured by value.
  return [open](QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                XString const& projectID, bool projectActive, xcptref<SmartObject> first) {
    // The summary is handed on only if the first task is one; otherwise the dialog gets a null
    // summary.
    open(opener, inbox, tasks, isTemplate, projectID.getConst(), projectActive,
         TaskListView::IsSummary(first) ? xcptref<TaskSummary>(first) : xcptref<TaskSummary>());
  };
}

namespace {
// Registers the opener while this file's static objects are initialized, so other code can open
// the dialog through TaskDialogOpeners. The parameter type of InboxOpener() picks the
// OpenTaskStatus() overload that takes a project ID. The comma expression only serves to give the
// constant a value.
[[maybe_unused]] bool const kStatusOpenerSet =
  (TaskDialogOpeners::Get().taskStatus = TaskStatusDlg::InboxOpener(&TaskStatusDlg::OpenTaskStatus), true);
} // namespace

// ---- Reading the dialog ----

XStringList TaskStatusDlg::taskIdentifiers() const
{
  // The child names serve as keys: the loops below use them to find a task in the collection and
  // its counterpart in the target tasks.
  XStringList names;
  if (mTaskCollection)
    mTaskCollection->getChildNames(names);
  return names;
}

xcptref<SmartObject> TaskStatusDlg::firstTask() const
{
  // Gives null for a missing or empty collection, so callers have to allow for that. Since mixed
  // collections are refused, the kind of this one task stands for all of them.
  if (!mTaskCollection || mTaskCollection->getNumChildren() == 0)
    return {};
  return mTaskCollection->getChildWithName(mTaskCollection->getChildName(0).getConst());
}

// Summaries and tasks offer the same two names through different types. For anything else the
// output strings stay untouched.
void TaskStatusDlg::getCaptionInfo(xcptref<SmartObject> task, XString& taskName, XString& projectName)
{
  if (TaskListView::IsSummary(task)) {
    xcptref<TaskSummary> const summary(task);
    taskName = summary->getTaskName();
    projectName = summary->getProjectName();
  } else if (task && task->isDerivedFrom(WorkflowTask::GetType())) {
    xcptref<WorkflowTask> const object(task);
    taskName = object->getTaskName();
    projectName = object->getProjectName();
  }
}

TaskAssignmentPanel* TaskStatusDlg::getTaskAssignmentPanel() const
{
  return mStatusPanelWidget->getTaskAssigmentPanel();
}

RovivevuRichTextEditorPanel* TaskStatusDlg::getRichTextEditorPanel() const
{
  return mStatusPanelWidget->getRichTextEditorPanel();
}

PTime TaskStatusDlg::getReminderDateTime() const
{
  // Joins the two separate fields into one moment. The fields hold values even while disabled, so
  // the reminder type decides whether the result counts.
  PTime moment;
  moment.setDateTime(mStatusPanelWidget->mReminderDate->getYMD(), mStatusPanelWidget->mReminderDateTime->getHHMMSS());
  return moment;
}

unsigned long TaskStatusDlg::getReminderDateTimeInUTC() const
{
  return static_cast<unsigned long>(getReminderDateTime().getUTC());
}

bool TaskStatusDlg::shouldEnableReminderGroup()
{
  // A reminder always goes with a change, so the group is available only if a status change or a
  // transfer is chosen.
  return mStatusPanelWidget->shouldChangeStatus() || mStatusPanelWidget->shouldTransferTask();
}

void TaskStatusDlg::enableReminder()
{
  bool const enabled = shouldEnableReminderGroup();
  TaskStatusPanel* const panel = mStatusPanelWidget;
  panel->mReminderType->setEnabled(enabled);
  // Entry 0 of the type box means no reminder, and then the date and time have no use. The
  // functions that add reminders also stop at type 0.
  bool const withMoment = enabled && panel->mReminderType->currentIndex() != 0;
  panel->mReminderDate->setEnabled(withMoment);
  panel->mReminderDateTime->setEnabled(withMoment);
}

void TaskStatusDlg::throwMissingGroup()
{
  // Thrown inside transferTask() and caught in changeStatus(), which shows the text and leaves the
  // dialog open.
  throw XException("Please select a group to which to transfer the task.");
}

void TaskStatusDlg::throwMissingMember()
{
  throw XException("Please select a member to which to transfer the task.");
}

// ---- OK ----

bool TaskStatusDlg::event(QEvent* e)
{
  // The panel reports through two custom event types: one asks to apply the changes, the other
  // says that the choices affecting the reminder fields have changed. Both are still passed on to
  // the base class afterwards.
  if (int(e->type()) == TaskStatusPanel::kApplyEvent)
    TaskStatusOkClicked();
  else if (int(e->type()) == TaskStatusPanel::kReminderEvent && mStatusPanelWidget)
    enableReminder();
  return TaskStatusDlgBase::event(e);
}

void TaskStatusDlg::TaskStatusOkClicked()
{
  // Only a change that was carried out reaches the project's tasks and the opener.
  if (!changeStatus())
    return;
  // Brings the project's own tasks up to date when the dialog worked on a separate collection.
  // Tasks are paired by name; a name found on one side only is skipped, and so is a task that is
  // the same object in both collections.
  if (mTargetTasks) {
    SmartTransaction copying(mInbox.getDB());
    XStringList const names = taskIdentifiers();
    for (uint32_t i = 0; i < names.getLength(); ++i) {
      xcptref<SmartObject> const changed = mTaskCollection->getChildWithName(names.getAtIndex(i));
      xcptref<SmartObject> const target = mTargetTasks->getChildWithName(names.getAtIndex(i));
      if (target && changed && target != changed)
        modify(target)->deepCopyFrom(changed);
    }
  }
  // Posted rather than sent, so the opener reacts from the event loop after this function has
  // returned. Qt takes ownership of the event.
  if (mParentWidget)
    QCoreApplication::postEvent(mParentWidget, new QEvent(QEvent::Type(kAppliedEvent)));
}

// Returns true only when everything chosen was carried out and the dialog was accepted. Each false
// leaves it open with the user's entries, so another attempt is possible.
bool TaskStatusDlg::changeStatus()
{
  if (mStatusPanelWidget->mTaskStatusTransferNoTransferCheck->isChecked() &&
      mStatusPanelWidget->mTaskStatusNoChange->isChecked()) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("No change or transfer selected"),
                       QStringLiteral("You have not chosen to change the status of, or transfer this task.\n\nIf you "
                                      "want to simply add a note to this task, you can do so from the "
                                      "Progress/Notes tab in this task's details."));
    return false;
  }
  // The assignment is verified before anything is changed, and only if a transfer is chosen.
  if (mStatusPanelWidget->shouldTransferTask() && !getTaskAssignmentPanel()->verifyAssignment())
    return false;
  try {
    // The functions called below choose between summaries and tasks by looking at the first task
    // only. A mixed collection therefore has to stop here, or the rest would be handled as the
    // wrong type.
    Kinds const kinds = KindsOf(mTaskCollection);
    if (kinds == Kinds::kNone)
      throw XException("There are no tasks to change.");
    if (kinds == Kinds::kMixed)
      throw XException("The tasks to change are task summaries and tasks together; nothing was changed.");
    bool transferred = false;
    // The transfer runs first and reports through transferred. The status change receives that as
    // skipTimeSpent, so the time and the reminder are not entered a second time with its own note.
    if (!transferTask(transferred) || !changeTaskStatus(transferred))
      return false;
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Failed while changing task status"),
                       QString::fromUtf8(failure.what()));
    return false;
  }
  finish();
  return true;
}

void TaskStatusDlg::finish()
{
  // A running start time moves on to now, so the next dialog's range begins where this one ended.
  // A stopped one stays at 0.
  if (!TaskStatusDlg::MstartTime.isTimeSetTo0())
    TaskStatusDlg::MstartTime.setToNow();
  accept();
}

// True means that the caller may go on, which includes the case where no transfer was chosen;
// transferred tells the two apart. False means that the panel made no note. A missing recipient is
// thrown as an exception.
bool TaskStatusDlg::transferTask(bool& transferred)
{
  if (!mStatusPanelWidget->shouldTransferTask())
    return true;
  xcptref<ProgressNote> const note = mStatusPanelWidget->makeNote(ProgressNote::kTaskTransferred, false);
  if (!note)
    return false;
  transferred = true;
  xcptref<Assignee> const assignee = getTaskAssignmentPanel()->getAssignedInfo();
  // An assignee without a name is accepted only as a contact. Anything else without a name counts
  // as no choice.
  if (!assignee || (assignee->getAssignee().isEmpty() && !assignee->isContact())) {
    // The kind has to be read before the assignee is shattered below, because it decides which of
    // the two messages is thrown.
    bool const group = assignee && assignee->isGroup({}, nullptr);
    if (assignee) {
      SmartTransaction discarding(mInbox.getDB());
      modify(assignee)->shatter();
    }
    if (group)
      throwMissingGroup();
    throwMissingMember();
  }
  // Summaries are transferred in one call for the whole collection, with the reminder added by a
  // second call. Tasks are changed one by one, and transferLocal() adds each reminder itself.
  if (TaskListView::IsSummary(firstTask())) {
    DadavediVuraraAPI(mInbox).transferTasks(mTaskCollection, assignee, note, mIsTemplate);
    addActionToTasks(note);
  } else {
    transferLocal(assignee, note);
  }
  return true;
}

bool TaskStatusDlg::changeTaskStatus(bool skipTimeSpent)
{
  auto const status = WorkflowTask::Status(mStatusPanelWidget->getSelectedStatus());
  if (!mStatusPanelWidget->shouldChangeStatus())
    return true;
  // Closed and suspended have actions of their own; every other status is noted as a reactivation.
  ProgressNote::Action const action = status == WorkflowTask::kClosed      ? ProgressNote::kTaskClosed
                                      : status == WorkflowTask::kSuspended ? ProgressNote::kTaskSuspended
                                                                           : ProgressNote::kTaskReactivated;
  xcptref<ProgressNote> const note = mStatusPanelWidget->makeNote(action, skipTimeSpent);
  // Without a note nothing is changed, and the false result keeps the dialog open.
  if (!note)
    return false;
  // A reminder chosen with a status change alone is kept too; with a transfer it went with it.
  if (!skipTimeSpent)
    addReminderWithoutTransfer(note);
  if (TaskListView::IsSummary(firstTask()))
    changeOnServer(status, note);
  else
    changeLocal(status, note);
  return true;
}

void TaskStatusDlg::addReminderWithoutTransfer(xcptref<ProgressNote> note)
{
  // For summaries one call covers all tasks. For tasks each reminder names that task's present
  // assignee as recipient, since no transfer has supplied a new one.
  if (TaskListView::IsSummary(firstTask())) {
    addActionToTasks(note);
    return;
  }
  SmartTransaction adding(mInbox.getDB());
  XStringList const names = taskIdentifiers();
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    xcptref<WorkflowTask> const task(mTaskCollection->getChildWithName(names.getAtIndex(i)));
    addLocalReminder(task, task->getAssignedTo(false).getConst(), note);
  }
}

void TaskStatusDlg::changeOnServer(WorkflowTask::Status status, xcptref<ProgressNote> note)
{
  DadavediVuraraAPI centre(mInbox);
  // Closing has a call of its own; any other status goes through the general update.
  if (status == WorkflowTask::kClosed)
    centre.closeTasks(mTaskCollection, note, mIsTemplate);
  else
    centre.updateTaskStatus(mTaskCollection, status, note, mIsTemplate);
}

void TaskStatusDlg::changeLocal(WorkflowTask::Status status, xcptref<ProgressNote> note)
{
  // Collects refusals across all tasks. If one of three tasks may not change, the other two still
  // do, and the message appears once, after the inner block has ended the transaction.
  bool invalid = false;
  {
    SmartTransaction changing(mInbox.getDB());
    XStringList const names = taskIdentifiers();
    for (uint32_t i = 0; i < names.getLength(); ++i) {
      xcptref<WorkflowTask> const task(mTaskCollection->getChildWithName(names.getAtIndex(i)));
      // A task that was not changed gets no note and is not marked as modified.
      if (!ChangeTaskStatusLocal(task, status, invalid))
        continue;
      // Only tasks that already have their ID get the note, and templates get none.
      if (!mIsTemplate && !task->isNewIDrequired()) {
        // Each task keeps its own copy: a note has one parent.
        xcptref<ProgressNote> const own(note->deepClone(true));
        modify(own)->setServerTimeStampNeeded(true);
        modify(task)->addNote(xcptref<SmartObject>(own));
      }
      modify(task)->markAsModified(true);
    }
  }
  if (invalid)
    TaskStatusPanel::StatusChangeInvalid();
}

// Applies the status to one task and returns whether the caller should add a note and mark it. A
// task that still needs a new ID takes a suspension directly through setStatus(). One that has its
// ID also records the request through setStatusChanged(). Only a refused change sets invalid; it
// is never reset here, so the caller can gather it over many tasks.
bool TaskStatusDlg::ChangeTaskStatusLocal(xcptref<WorkflowTask> task, WorkflowTask::Status status, bool& invalid)
{
  bool const onServer = !task->isNewIDrequired();
  if (onServer || status == WorkflowTask::kClosed) {
    // A closed task cannot go straight to suspended. This is the one case reported to the user.
    if (onServer && task->getStatus() == WorkflowTask::kClosed && status == WorkflowTask::kSuspended) {
      invalid = true;
      return false;
    }
    // Reactivating a task that is neither closed nor suspended changes nothing, so it is skipped
    // without a message.
    if (status == WorkflowTask::kReactivated && !task->hasStatus(WorkflowTask::kClosed) &&
        !task->hasStatus(WorkflowTask::kSuspended))
      return false;
    modify(task)->setStatusChanged(static_cast<signed char>(status));
  }
  // Closing and reactivating are only recorded as requested changes above; the status itself is
  // set for the others. Suspending a task that has its ID therefore does both.
  if (status != WorkflowTask::kReactivated && status != WorkflowTask::kClosed)
    modify(task)->setStatus(status);
  return true;
}

void TaskStatusDlg::transferLocal(xcptref<Assignee> assignee, xcptref<ProgressNote> note)
{
  TaskAssignmentPanel* const assignment = getTaskAssignmentPanel();
  // Only an individual has a display name taken from the selection box; for other choices it is
  // empty.
  XString const displayName(assignment->mIndivCheck->isChecked()
                              ? assignment->mIndivSelect->currentText().toUtf8().constData()
                              : "");
  XString const recipient = assignee->getAssignee();
  SmartTransaction transferring(mInbox.getDB());
  XStringList const names = taskIdentifiers();
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    xcptref<WorkflowTask> const task(mTaskCollection->getChildWithName(names.getAtIndex(i)));
    // Transfer and reminder share the loop and the transaction. The reminder gets the new
    // recipient explicitly instead of asking the task for its assignee.
    TransferTaskLocal(task, assignee, note, mIsTemplate, displayName.getConst());
    addLocalReminder(task, recipient.getConst(), note);
  }
}

void TaskStatusDlg::TransferTaskLocal(xcptref<WorkflowTask> task, xcptref<Assignee> assignee,
                                      xcptref<ProgressNote> note, bool isTemplate, char const* displayName)
{
  // A task that has its ID gets the transfer recorded as a request, together with the name to show
  // for it. One that still needs an ID is assigned at once.
  bool const onServer = !task->isNewIDrequired();
  if (onServer) {
    modify(task)->setTransfer(assignee);
    modify(task)->setValue(WorkflowTask::kTransferFullName, displayName ? displayName : "");
    modify(task)->markAsModified(true);
  } else {
    modify(task)->assignTo(assignee);
    // A task given to one person is assigned; given to anyone else, such as a group, it is
    // available.
    modify(task)->setStatus(assignee->isIndividual({}, nullptr) ? WorkflowTask::kAssigned : WorkflowTask::kAvailable);
  }
  // Templates and tasks without an ID keep no transfer note.
  if (isTemplate || !onServer)
    return;
  // Each task keeps its own copy, from its own assignee.
  xcptref<ProgressNote> const own(note->deepClone(true));
  modify(own)->setServerTimeStampNeeded(true);
  // These two values differ between tasks, so they are set on the copy and not on the shared note.
  modify(own)->setValue(ProgressNote::kFrom, task->getAssignedTo(false).getConst());
  modify(own)->setValue(ProgressNote::kTo, assignee->getAssignee().getConst());
  modify(task)->addNote(xcptref<SmartObject>(own));
}

// ---- Reminders ----

void TaskStatusDlg::addActionToTasks(xcptref<ProgressNote> note)
{
  // The index is cast straight to TransferAction below, so the entries of the type box must stay
  // in the order of that enumeration. Entry 0 means no reminder, and -1, an empty selection, is
  // treated alike.
  int const type = mStatusPanelWidget->mReminderType->currentIndex();
  if (type <= 0)
    return;
  XString html;
  XString plain;
  reminderTexts(note, mInbox, html, plain);
  DadavediVuraraAPI(mInbox).addActionToTasks(taskIdentifiers(), DadavediVuraraAPI::TransferAction(type),
                                             getReminderDateTime(), &html, &plain);
}

// Adds the chosen reminder to one task. A transfer back needs only the moment and the note's
// author. A notification carries the note as HTML and plain text and goes to the recipient for
// kNotifyRecipient, otherwise to the author.
void TaskStatusDlg::addLocalReminder(xcptref<WorkflowTask> task, char const* recipient, xcptref<ProgressNote> note)
{
  int const type = mStatusPanelWidget->mReminderType->currentIndex();
  if (type <= 0)
    return;
  XString const author = note->getXString(ProgressNote::kAddedBy, "");
  unsigned long const moment = getReminderDateTimeInUTC();
  if (type == DadavediVuraraAPI::kTransferBackToMe) {
    TaskNotification::AddTransferReminderTo(task, moment, author.getConst());
    return;
  }
  XString html;
  XString plain;
  reminderTexts(note, mInbox, html, plain);
  XString contact;
  // If the cache is not set up, the contact stays empty and the reminder is added all the same.
  if (ResourceCache::IsInitialized())
    contact = ResourceCache::Get().getContactIDfor(type == DadavediVuraraAPI::kNotifyRecipient ? recipient
                                                                                               : author.getConst());
  TaskNotification::AddDeliveryReminderTo(task, moment, contact.getConst(), &html, &plain, nullptr);
}

void TaskStatusDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpTopic);
}
