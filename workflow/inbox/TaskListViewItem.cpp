#include "workflow/inbox/TaskListViewItem.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskRowTexts.h"

#include "objectwidgets/SmartListView.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cmath>
#include <cstdio>

namespace
{
QString utf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// Values outside the key's width are clamped, so that odd data still sort at the ends.
uint32_t clampedKeyValue(double value)
{
  if (!std::isfinite(value) || value <= 0.0)
    return 0;
  return value >= 4294967295.0 ? 4294967295u : uint32_t(value);
}
} // namespace

// Rows show their children: a row is opened when it gets its first child. (The view keeps a tracked
// index per open row, so opening every leaf would make a long list slow to fill.)
TaskListViewItem::TaskListViewItem(SmartListView* list) : SmartListViewItem(list) {}

TaskListViewItem::TaskListViewItem(TaskListViewItem* parent) : SmartListViewItem(parent)
{
  if (parent)
    parent->setOpen(true);
}

TaskListViewItem::TaskListViewItem(SmartListView* list, TaskListViewItem* after) : SmartListViewItem(list, after) {}

QString TaskListViewItem::DueDateKey(uint32_t utc)
{
  char key[16];
  std::snprintf(key, sizeof key, "%08lx", static_cast<unsigned long>(utc));
  return QString::fromLatin1(key);
}

QString TaskListViewItem::HoursKey(float hours)
{
  char key[16];
  std::snprintf(key, sizeof key, "%010u", clampedKeyValue(double(hours * 100.0f)));
  return QString::fromLatin1(key);
}

QString TaskListViewItem::PriorityKey(double priority)
{
  char key[16];
  std::snprintf(key, sizeof key, "%07u", clampedKeyValue(priority * 1000000.0));
  return QString::fromLatin1(key);
}

void TaskListViewItem::updateCells(bool showAssignedTo, char const* nameFormat, TaskRowTexts& texts)
{
  xcptref<TaskSummary> const summary(getObjectRef());
  // The whole row is read under one access: every access takes the process lock and, outside a
  // transaction, ends one.
  xcptref<TaskSummary>::ReadAccess const reading(summary);
  TaskSummary const& s = *reading;
  setText(kFromColumn, texts.name(s, TaskSummary::kAssigner, nameFormat));
  setText(kTaskNameColumn, utf8(s.getTaskName()));
  setText(kProjectColumn, utf8(s.getProjectName()));
  setText(kPrimaryColumn, texts.name(s, TaskSummary::kPrimary, nameFormat));
  TaskRowTexts::Cell const& due = texts.dueDate(s);
  setText(kDueDateColumn, due.text);
  mDueDateKey = due.key;
  TaskRowTexts::Cell const& hours = texts.hours(s.getEstimatedTimeInHours());
  setText(kHoursColumn, hours.text);
  mHoursKey = hours.key;
  if (showAssignedTo)
    setText(kAssignedToColumn, texts.name(s, TaskSummary::kAssignedTo, nameFormat));
  setPixmap(kTaskNameColumn, TaskListView::GetStatusIcon(s));
  TaskRowTexts::Priority const& priority = texts.priority(s.getPriority());
  setText(kPriorityColumn, priority.text);
  setPixmap(kPriorityColumn, priority.icon);
  mPriorityKey = priority.key;
}

void TaskListViewItem::cacheSortStrings()
{
  cacheDueDateSortString();
  cacheHoursSortString();
  cachePrioritySortString();
}

void TaskListViewItem::cacheDueDateSortString()
{
  xcptref<SmartObject> const task = getObjectRef();
  if (!task)
    return;
  mDueDateKey = DueDateKey(TaskListView::IsSummary(task) ? xcptref<TaskSummary>(task)->getDueDateInUTC()
                                                         : task->getUint32(WorkflowTask::kDueDate, 0));
}

void TaskListViewItem::cacheHoursSortString()
{
  xcptref<SmartObject> const task = getObjectRef();
  if (!task)
    return;
  mHoursKey = HoursKey(TaskListView::IsSummary(task)
                         ? xcptref<TaskSummary>(task)->getEstimatedTimeInHours()
                         : float(task->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0)));
}

void TaskListViewItem::cachePrioritySortString()
{
  xcptref<SmartObject> const task = getObjectRef();
  if (!task)
    return;
  mPriorityKey = PriorityKey(TaskListView::IsSummary(task) ? xcptref<TaskSummary>(task)->getPriority()
                                                           : task->getDouble(WorkflowTask::kPriority, 0.0));
}

QString TaskListViewItem::key(int column, bool) const
{
  switch (column) {
  case kDueDateColumn:
    return mDueDateKey;
  case kPriorityColumn:
    return mPriorityKey;
  case kHoursColumn:
    return mHoursKey;
  default:
    return text(column);
  }
}

bool TaskListViewItem::hasPrimaryContact() const
{
  xcptref<SmartObject> const task = getObjectRef();
  return task && task->isDerivedFrom(TaskSummary::GetType()) && xcptref<TaskSummary>(task)->hasPrimary();
}

void TaskListViewItem::cancelRename(int column)
{
  TaskListView::MkeyEvent = -1;
  SmartListViewItem::cancelRename(column);
}
