// The rules by which a task list turns a task into what the member sees: cell texts, the effective
// status and the tests built on it, status and priority icons, and the highlighting of tasks the
// member has or has not looked at.
#include "workflow/inbox/TaskListView.h"

#include "workflow/inbox/TaskListViewItem.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace
{
// The stored status byte, critical-error flag included.
uint8_t storedStatusByte(xcptref<SmartObject> const& task)
{
  // A task that stores no status counts as available.
  return task->getUint8(WorkflowTask::kStatus, WorkflowTask::kAvailable);
}

bool isClosed(uint8_t stored)
{
  // The status sits in the low three bits. Without the mask a closed task that also carries the
  // critical-error flag would not compare equal to kClosed.
  return (stored & 7) == WorkflowTask::kClosed;
}

bool hasCriticalError(uint8_t stored)
{
  return (stored & WorkflowTask::kCriticalError) != 0;
}

// Time 0 stands for "no due date"; without that test it would count as a moment long past and make
// the task overdue. The closed test belongs here too, because the icon of a summary is made from
// this function without any test before it.
bool isOverdue(uint8_t stored, PTime const& due)
{
  return !isClosed(stored) && !due.isTimeSetTo0() && due.isTimeValid() && PTime() > due;
}

// Accepts types derived from WorkflowTask and gives false for null, so a cast to WorkflowTask may
// follow a true result.
bool isFullTask(xcptref<SmartObject> const& task)
{
  return task && task->isDerivedFrom(WorkflowTask::GetType());
}

PTime dueDateOf(xcptref<SmartObject> const& task)
{
  if (TaskListView::IsSummary(task))
    return xcptref<TaskSummary>(task)->getDueDate();
  PTime due;
  // A default-constructed PTime is what isOverdue takes as the present, so a due date that could
  // not be read is reset to time 0, which the callers test for.
  if (!isFullTask(task) || !xcptref<WorkflowTask>(task)->getDueDate(due))
    due.setToTime0();
  return due;
}

// The level text of a stored priority cut to an integer: "Top" to "Bottom" for 0 to 4, empty for
// any other value (5 and above, negative or not a number).
char const* priorityLevelOf(double priority)
{
  // The range is tested before the cast, as converting a double that does not fit a uint8_t is
  // undefined. 4.9 passes and is cut to 4, "Bottom"; 5.0 and -0.5 give the empty text.
  if (!std::isfinite(priority) || priority < 0.0 || priority >= 5.0)
    return "";
  return WorkflowTask::GetPriorityString(uint8_t(priority));
}

// The trailing space is part of the cell text. TaskRowTexts::hours builds its text by the same
// steps, so a change here belongs there too.
XString hoursText(double hours)
{
  XString text;
  text.fromFloat(hours, 2);
  text << " ";
  return text;
}

// The name of a full task's project's primary contact in the name format; "none" without one.
XString primaryContactOf(xcptref<WorkflowTask> const& task, char const* nameFormat)
{
  // A temporary summary carries the contact's ID and names, so that a full task's contact goes
  // through the same getFormattedName as a summary's.
  xcptref<TaskSummary> const names(new TaskSummary());
  modify(names)->setPrimary(task->getPrimaryContactID());
  modify(names)->setPrimaryFirstName(task->getPrimaryFirstName());
  modify(names)->setPrimaryLastName(task->getPrimaryLastName());
  return names->getFormattedName(TaskSummary::kPrimary, nameFormat);
}
} // namespace

// Gives false for null. Other methods use the result to choose between the accessors of
// TaskSummary and those of WorkflowTask.
bool TaskListView::IsSummary(xcptref<SmartObject> task)
{
  return task && task->isOfType(TaskSummary::GetType());
}

// The effective status: for anything but a summary, a changed status other than -1 wins over the
// stored one. A task stored as available whose changed status is closed counts as closed here.
WorkflowTask::Status TaskListView::GetTaskStatus(xcptref<SmartObject> task)
{
  if (!IsSummary(task)) {
    signed char const changed = task->getSint8(WorkflowTask::kStatusChanged, -1);
    if (changed != -1)
      return WorkflowTask::Status(uint8_t(changed));
  }
  return WorkflowTask::Status(storedStatusByte(task) & 7);
}

bool TaskListView::IsTaskOfStatus(xcptref<SmartObject> task, WorkflowTask::Status status)
{
  return GetTaskStatus(task) == status;
}

// Goes by the stored status, not by the effective one of GetTaskStatus: a task whose change to
// closed is not yet in the stored byte can still be overdue.
bool TaskListView::IsTaskOverdue(xcptref<SmartObject> task)
{
  uint8_t const stored = storedStatusByte(task);
  // A closed task's due date is not read.
  return !isClosed(stored) && isOverdue(stored, dueDateOf(task));
}

bool TaskListView::IsTaskStuckWithCriticalError(xcptref<SmartObject> task)
{
  uint8_t const stored = storedStatusByte(task);
  return !isClosed(stored) && hasCriticalError(stored);
}

bool TaskListView::IsTaskClosedWithCriticalError(xcptref<SmartObject> task)
{
  uint8_t const stored = storedStatusByte(task);
  return isClosed(stored) && hasCriticalError(stored);
}

// An object that is neither a summary nor a full task has no action.
bool TaskListView::DoesTaskHaveDblClickAction(xcptref<SmartObject> task)
{
  if (IsSummary(task))
    return xcptref<TaskSummary>(task)->hasDblClickAction();
  return isFullTask(task) && xcptref<WorkflowTask>(task)->hasDblClickActions();
}

QPixmap TaskListView::GetStatusIcon(WorkflowTask::Status status)
{
  switch (status) {
  case WorkflowTask::kAssigned:
    return QtMIMEfactory::GetPixmap("assignedTask.png");
  case WorkflowTask::kAvailable:
    return QtMIMEfactory::GetPixmap("availableTask.png");
  case WorkflowTask::kClosed:
    return QtMIMEfactory::GetPixmap("closedTask.png");
  case WorkflowTask::kSuspended:
    return QtMIMEfactory::GetPixmap("suspendedTask.png");
  case WorkflowTask::kWaitingOnDependency:
    return QtMIMEfactory::GetPixmap("waitingTask.png");
  case WorkflowTask::kWaitingOnFormSubmission:
    return QtMIMEfactory::GetPixmap("waitingTaskOnForm.png");
  case WorkflowTask::kReactivated:
    return QtMIMEfactory::GetPixmap("reactivateTask.png");
  default:
    return QtMIMEfactory::GetPixmap("assignedTask.png");
  }
}

// The stored byte decides on the error pictures, while the plain picture follows the effective
// status, so a changed status shows unless the critical-error flag is set. noOverdueMark
// suppresses the red background whatever the due date.
QPixmap TaskListView::GetStatusIcon(xcptref<SmartObject> task, bool shared, bool noOverdueMark)
{
  uint8_t const stored = storedStatusByte(task);
  bool const lightning = DoesTaskHaveDblClickAction(task);
  bool const overdue = !noOverdueMark && IsTaskOverdue(task);
  QPixmap const icon = MarkedStatusIcon(stored, GetTaskStatus(task), lightning, overdue);
  return shared ? GetSharedPixmap(icon) : icon;
}

// Puts the status and the error flag of the summary back into one byte, so that the same bit tests
// serve summaries and stored tasks. A closed summary with an error becomes kClosed |
// kCriticalError and gets the closed error picture.
QPixmap TaskListView::GetStatusIcon(TaskSummary const& summary)
{
  uint8_t const stored =
    uint8_t(summary.getStatus() | (summary.hasCriticalError() ? WorkflowTask::kCriticalError : 0));
  return MarkedStatusIcon(stored, WorkflowTask::Status(summary.getStatus()), summary.hasDblClickAction(),
                          isOverdue(stored, summary.getDueDate()));
}

// Chooses the base picture, with the critical error going before the status, then adds the
// lightning and the red background. Marked pictures are kept in a map for the life of the process;
// unmarked ones are returned as they come.
QPixmap TaskListView::MarkedStatusIcon(uint8_t stored, WorkflowTask::Status status, bool lightning, bool overdue)
{
  QPixmap icon;
  if (!isClosed(stored) && hasCriticalError(stored))
    icon = QtMIMEfactory::GetPixmap("taskWithError.png");
  else if (isClosed(stored) && hasCriticalError(stored))
    icon = QtMIMEfactory::GetPixmap("closedTaskWithError.png");
  else
    icon = GetStatusIcon(status);
  // A null picture cannot be painted on, and one without marks needs no entry in the map.
  if (icon.isNull() || (!lightning && !overdue))
    return icon;

  QPixmap const lightningIcon = lightning ? QtMIMEfactory::GetPixmap("lightning.png") : QPixmap();
  // A list of many tasks shares one picture per kind of mark; the pictures' keys change with them.
  using MarkKey = std::tuple<qint64, qint64, bool>;
  // Never deleted, so that no pixmap is destroyed after the application object at exit. Nothing
  // locks the map, and pixmaps belong to the GUI thread, so call this from there.
  static auto* const marked = new std::map<MarkKey, QPixmap>;
  // Taken before any painting, because painting on the icon gives it a new cacheKey. An overdue
  // task without lightning has the key {icon, 0, true}.
  MarkKey const key{icon.cacheKey(), lightning ? lightningIcon.cacheKey() : 0, overdue};
  if (auto const found = marked->find(key); found != marked->end())
    return found->second;

  if (lightning) {
    // Drawn over the corner, the lightning adds its opaque pixels to the icon's.
    QPainter painter(&icon);
    // QPixmap shares its data until it is written to: painting detaches this copy and leaves the
    // plain picture that other rows show unchanged.
    painter.drawPixmap(QRect(0, 0, 16, 16), lightningIcon, QRect(0, 0, 16, 16));
  }
  if (overdue) {
    // The red shows through wherever the icon is transparent. This comes after the lightning, so
    // that the lightning lies on top of the red as well.
    QPixmap red(icon.size());
    red.setDevicePixelRatio(icon.devicePixelRatio());
    red.fill(Qt::red);
    QPainter painter(&red);
    painter.drawPixmap(0, 0, icon);
    // Painting has to end before the pixmap is copied into icon, as a pixmap should not be copied
    // while a painter is active on it.
    painter.end();
    icon = red;
  }
  marked->emplace(key, icon);
  return icon;
}

// "Top" gives "priorityTop.png"; null and the empty text both give "priority.png". The level must
// be the untranslated one, since it forms a file name.
QString TaskListView::PriorityIconName(char const* priorityText)
{
  // Every row shows one of a few levels: each level's name is made once.
  static auto* const names = new std::map<std::string, QString, std::less<>>;
  // The map's std::less<> compares a string_view with its string keys directly, so a level already
  // known is found without building a std::string.
  std::string_view const level(priorityText ? priorityText : "");
  auto found = names->find(level);
  if (found == names->end()) {
    QString const name = QStringLiteral("priority") + QString::fromUtf8(level.data(), qsizetype(level.size())) +
                         QStringLiteral(".png");
    found = names->emplace(std::string(level), name).first;
  }
  return found->second;
}

void TaskListView::showTaskIcon(LegacyListViewItem* row, xcptref<SmartObject> task, bool shared)
{
  // Column 1 is the task name column. Tasks of a template get no overdue mark.
  row->setPixmap(1, GetStatusIcon(task, shared, mIsTemplate));
}

void TaskListView::showPriorityIcon(LegacyListViewItem* row, unsigned char column, char const* priorityText)
{
  row->setPixmap(column, QtMIMEfactory::GetPixmap(PriorityIconName(priorityText)));
}

void TaskListView::showPriorityIcon(TaskListViewItem* row, unsigned char column)
{
  xcptref<SmartObject> const task = row->getObjectRef();
  char const* const level =
    WorkflowTask::GetPriorityString(WorkflowTask::GetPriorityEnum(task->getDouble(WorkflowTask::kPriority, 0.0)));
  showPriorityIcon(static_cast<LegacyListViewItem*>(row), column, level);
  // Only the shown text is translated; the icon above was looked up by the untranslated level.
  row->setText(column, QCoreApplication::translate("TaskListView", level));
}

// Turns one column key into its cell text. The branches are tried in order, and a key that none of
// them takes goes to the base class. With hoursTotal given, the hours are added to what it already
// holds, so the caller sets it to its starting value first.
XString TaskListView::getValue(xcptref<SmartObject> task, char const* key, VedureraZeraruvInbox& inbox,
                               double* hoursTotal)
{
  bool const summary = IsSummary(task);
  if (std::strcmp(key, kResponsibility) == 0)
    return getResponsibilityText(task);
  if (std::strcmp(key, kTaskName) == 0 || std::strcmp(key, kName) == 0 ||
      std::strcmp(key, WorkflowTask::kTaskName) == 0) {
    XString name = SmartListView::getValue(task, WorkflowTask::kTaskName);
    if (mIsTemplate && (task->getBoolean(WorkflowTask::kShowShared, false) ||
                        task->getBoolean(WorkflowTask::kSharedIndex, false)))
      name << " (Shared Task)";
    return name;
  }
  // For a full task the stored full name is preferred, with the assigner itself as the default. An
  // object of neither kind ends up with the pending text.
  if (std::strcmp(key, kFrom) == 0) {
    XString from;
    if (summary)
      from = xcptref<TaskSummary>(task)->getFormattedName(TaskSummary::kAssigner, mNameFormat);
    else if (isFullTask(task))
      from = task->getXString(WorkflowTask::kAssignerFullName, xcptref<WorkflowTask>(task)->getAssigner());
    return from.isEmpty() ? XString("<Sender Pending>") : from;
  }
  if (std::strcmp(key, TaskSummary::kDueDate) == 0)
    return getDateTime(task, key, inbox);
  if (std::strcmp(key, kProject) == 0)
    return SmartListView::getValue(task, TaskSummary::kProjectName);
  if (std::strcmp(key, TaskSummary::kPriority) == 0)
    return XString(priorityLevelOf(task->getDouble(WorkflowTask::kPriority, 0.0)));
  // Any key that contains kHours matches, not just the exact one, so this test stays behind the
  // exact tests above.
  if (std::strstr(key, kHours)) {
    double const hours = task->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0);
    if (hoursTotal)
      *hoursTotal += hours;
    return hoursText(hours);
  }
  if (std::strcmp(key, TaskSummary::kStatus) == 0) {
    // A changed status wins over the stored byte. Unlike in GetTaskStatus, the stored byte is
    // passed on whole, with its critical-error flag.
    signed char const changed = task->getSint8(WorkflowTask::kStatusChanged, -1);
    uint8_t const status = changed != -1 ? uint8_t(changed) : storedStatusByte(task);
    return WorkflowTask::GetStatusString(WorkflowTask::Status(status));
  }
  if (std::strcmp(key, "PrimaryContact") == 0) {
    if (summary)
      return xcptref<TaskSummary>(task)->getFormattedName(TaskSummary::kPrimary, mNameFormat);
    return isFullTask(task) ? primaryContactOf(xcptref<WorkflowTask>(task), mNameFormat) : XString();
  }
  return SmartListView::getValue(task, key);
}

// Builds the text in two steps: who holds the task now, then, if a transfer is pending, whom it
// goes to. A summary takes neither step, as its formatted name is the whole answer.
XString TaskListView::getResponsibilityText(xcptref<SmartObject> task)
{
  if (IsSummary(task))
    return xcptref<TaskSummary>(task)->getFormattedName(TaskSummary::kAssignedTo, mNameFormat);
  if (!isFullTask(task))
    return XString("Needs Assignment");

  xcptref<WorkflowTask> const full(task);
  xcptref<Assignee> const assignee(task->getChildWithName(WorkflowTask::kAssignee));
  XString text = assignee ? assignee->getAssignee() : XString();
  // A missing assignee leaves the text empty and so is caught here; the branches below may
  // therefore use assignee without a null test. A contact passes even with an empty text, because
  // its name is read next.
  if (text.isEmpty() && (!assignee || !assignee->isContact())) {
    text = "Needs Assignment";
  } else if (assignee->isContact()) {
    text = xcptref<AnyContactAssignee>(assignee)->getContactName();
  } else if (!assignee->isOfType(SameAsAssignee::GetType())) {
    // An individual shows the stored full name, or the assignee text if none is stored. Anyone
    // else, and any text containing "#", shows what getAssignedTo gives.
    if (full->isAssignedToAnIndividual(nullptr, nullptr, nullptr) && text.find("#") < 0) {
      XString const fullName = task->getXString(WorkflowTask::kAssignedFullName, "");
      if (!fullName.isEmpty())
        text = fullName;
    } else {
      text = full->getAssignedTo(false);
    }
  } else {
    // If the leader task is not found, the assignee's own text stays.
    xcptref<WorkflowTask> const leader = xcptref<SameAsAssignee>(assignee)->getLeaderTask(full->getProject(), true);
    if (leader)
      text = XString("Same As Task: \"") << leader->getTaskName() << "\"";
  }

  xcptref<Assignee> const transfer(task->getChildWithName(WorkflowTask::kTransferAssignee));
  if (transfer) {
    XString target = transfer->isContact() ? xcptref<AnyContactAssignee>(transfer)->getContactName()
                                           : task->getXString(WorkflowTask::kTransferFullName, "");
    // Covers a contact without a name as well as a missing full name.
    if (target.isEmpty())
      target = transfer->getAssignee();
    text << "- (pending transfer to " << target << ")";
  }
  return text;
}

// A template has no calendar dates, so its tasks show an offset: 0 gives the "Same day" text, 3
// gives "3 days after start of project". Other tasks show the due date in the member's own time
// format, or "none".
XString TaskListView::getDateTime(xcptref<SmartObject> task, char const*, VedureraZeraruvInbox& inbox)
{
  if (mIsTemplate) {
    uint32_t const days = IsSummary(task) ? 0 : task->getUint32(WorkflowTask::kDueDaysAfter, 0);
    if (days == 0)
      return XString("Same day as the start of project");
    return XString() << days << " days after start of project";
  }
  PTime const due = dueDateOf(task);
  if (due.isTimeSetTo0() || !due.isTimeValid())
    return XString("none");
  return due.toString(MemberProfile::GetTimeFormatString(inbox.getDB(), inbox.getMemberName()),
                      PTime::kDefaultMaxDateStringLen);
}

XString TaskListView::getSafeColumnTitle(unsigned char column) const
{
  XString const title = SmartListView::getSafeColumnTitle(column);
  // Only the whole title: "Project Name" already is "ProjectName".
  return title == kProject ? XString("ProjectName") : title;
}

// Adds up the estimates of the tasks that pass the filter for the given statuses. Without a
// project or a task list, a total of 0 is shown.
void TaskListView::calculateHoursTotal(xcptref<SmartObject> project, XStringList& statuses)
{
  double total = 0.0;
  xcptref<SmartObject> const tasks = project ? project->getChildWithName(WorkflowProject::kTasks) : nullptr;
  if (tasks) {
    XString2XStringMap hidden(127);
    // Fills hidden before the loop, because shouldShowTask consults it for each child.
    filterTasks(tasks, &statuses, hidden);
    SmartIterator children = tasks->getIterToFirstAbstractChild();
    XString name;
    while (!children.isNull()) {
      xcptref<SmartObject> const child = children.next(&name);
      if (shouldShowTask(name, child, &hidden))
        total += child->getXString(WorkflowTask::kEstimatedTimeInHours, "").toFloat();
    }
  }
  showHoursTotal(total);
}

// Run this before rows are highlighted: hiliteViewedStatus reads the cached mode and not the
// option. The mode is 1 when the member has not set one.
void TaskListView::cacheHilitingMode(VedureraZeraruvInbox& inbox)
{
  mHilitingMode = VedureraZeraruv::GetUint32Option(inbox.getDB(), inbox.getMemberName(),
                                                   VedureraZeraruv::kOptionTaskHiliting, 1, nullptr);
}

void TaskListView::hiliteViewedStatus(TaskListViewItem* row, xcptref<SmartObject> task, VedureraZeraruvInbox&)
{
  hiliteViewedStatus(row, NameOf(task), task->isOfType(WorkflowTask::GetType()),
                     task->getUint8(WorkflowTask::kViewedStatus, 0));
}

// Mode 1, and mode 2 for a full task, go by the viewed byte alone: 0 is bold. In mode 2 other rows
// are bold if their name is in mUnviewedIDs; if it is not, a viewed byte of 1 makes them italic
// and 0 leaves them plain. Any other mode leaves the row's font alone.
void TaskListView::hiliteViewedStatus(TaskListViewItem* row, char const* name, bool fullTask, uint8_t viewed)
{
  if (mHilitingMode == 1 || (mHilitingMode == 2 && fullTask)) {
    row->setBold(viewed == 0);
  } else if (mHilitingMode == 2) {
    bool const unviewed = mUnviewedIDs.hasKey(name);
    row->setBold(unviewed);
    row->setItalic(!unviewed && viewed == 1);
  }
}
