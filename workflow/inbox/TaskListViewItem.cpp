/*
 * Supplies the texts, icons and sort keys of one task row, which shows either a summary or a full
 * task. A summary row can be filled at once by updateCells or put off by makeLater, which keeps
 * just the key of the sorted column. The first access to a text, a pixmap, the layout or another
 * column's key then runs make(), which fills the cells from the summary. Both ways build their
 * cells in CellOf, so they show the same. Keys are fixed-width strings whose text order matches
 * the numeric order, and cacheSortStrings must renew them after a value changes and before the
 * list is sorted.
 */
#include "workflow/inbox/TaskListViewItem.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskRowTexts.h"

#include "objectwidgets/SmartListView.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace
{
QString utf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// Values outside the key's width are clamped, so that odd data still sort at the ends.
uint32_t clampedKeyValue(double value)
{
  // NaN and infinities become 0 as well, and so sort with the empty values.
  if (!std::isfinite(value) || value <= 0.0)
    return 0;
  // Compared before the cast, since converting a double beyond the range of uint32_t is undefined.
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

// Eight hex digits with leading zeros make text order equal time order: 255 gives "000000ff". A
// due date of 0 sorts before all others.
QString TaskListViewItem::DueDateKey(uint32_t utc)
{
  char key[16];
  std::snprintf(key, sizeof key, "%08lx", static_cast<unsigned long>(utc));
  return QString::fromLatin1(key);
}

// Counts hundredths of an hour in ten digits, enough for the largest clamped value: 1.5 hours
// gives "0000000150".
QString TaskListViewItem::HoursKey(float hours)
{
  char key[16];
  std::snprintf(key, sizeof key, "%010u", clampedKeyValue(double(hours * 100.0f)));
  return QString::fromLatin1(key);
}

// Counts millionths in seven digits, so 0.5 gives "0500000" and 2.5 gives "2500000". The order
// holds for priorities below 10, which still fit seven digits. Priorities that differ by less than
// a millionth can share a key.
QString TaskListViewItem::PriorityKey(double priority)
{
  char key[16];
  std::snprintf(key, sizeof key, "%07u", clampedKeyValue(priority * 1000000.0));
  return QString::fromLatin1(key);
}

// Assigned To is the last column, so its index is also the number of columns without it.
int TaskListViewItem::ColumnCount(bool showAssignedTo)
{
  return showAssignedTo ? kAssignedToColumn + 1 : kAssignedToColumn;
}

// Gives text, sort key and picture of one column. A null key means the column sorts by its text.
// Unknown columns, and Assigned To when it is not shown, give an empty cell.
TaskListViewItem::Cell TaskListViewItem::CellOf(int column, TaskSummary const& s, bool showAssignedTo,
                                                char const* nameFormat, TaskRowTexts& texts)
{
  switch (column) {
  case kFromColumn:
    return {texts.name(s, TaskSummary::kAssigner, nameFormat), {}, {}};
  case kTaskNameColumn:
    return {utf8(s.getTaskName()), {}, TaskListView::GetStatusIcon(s)};
  case kProjectColumn:
    return {utf8(s.getProjectName()), {}, {}};
  case kDueDateColumn: {
    TaskRowTexts::Cell const& due = texts.dueDate(s);
    return {due.text, due.key, {}};
  }
  case kPriorityColumn: {
    TaskRowTexts::Priority const& priority = texts.priority(s.getPriority());
    return {priority.text, priority.key, priority.icon};
  }
  case kHoursColumn: {
    TaskRowTexts::Cell const& hours = texts.hours(s.getEstimatedTimeInHours());
    return {hours.text, hours.key, {}};
  }
  case kPrimaryColumn:
    return {texts.name(s, TaskSummary::kPrimary, nameFormat), {}, {}};
  case kAssignedToColumn:
    if (showAssignedTo)
      return {texts.name(s, TaskSummary::kAssignedTo, nameFormat), {}, {}};
    break;
  default:
    break;
  }
  return {};
}

// Other columns need no stored key, because key() falls back to their text.
void TaskListViewItem::keepKey(int column, QString const& key)
{
  switch (column) {
  case kDueDateColumn:
    mDueDateKey = key;
    break;
  case kPriorityColumn:
    mPriorityKey = key;
    break;
  case kHoursColumn:
    mHoursKey = key;
    break;
  default:
    break;
  }
}

void TaskListViewItem::updateCells(bool showAssignedTo, char const* nameFormat, TaskRowTexts& texts)
{
  // Every cell is set here, and the view told of each.
  mUnmade = false;
  mSortKey = QString();
  xcptref<TaskSummary> const summary(getObjectRef());
  // The whole row is read under one access: every access takes the process lock and, outside a
  // transaction, ends one.
  xcptref<TaskSummary>::ReadAccess const reading(summary);
  for (int column = 0; column < ColumnCount(showAssignedTo); ++column) {
    Cell const cell = CellOf(column, *reading, showAssignedTo, nameFormat, texts);
    // Calls the base class directly; the row's own setText would first go through make().
    SmartListViewItem::setText(column, cell.text);
    keepKey(column, cell.key);
    // Only these two columns have icons. They are set even when null, so that an icon from earlier
    // data disappears.
    if (column == kTaskNameColumn || column == kPriorityColumn)
      SmartListViewItem::setPixmap(column, cell.picture);
  }
}

// The summary is passed in already open for reading, so filling a long list costs no further
// access per row. Until the row is made, only the key for sortColumn is available.
void TaskListViewItem::makeLater(int sortColumn, bool showAssignedTo, char const* nameFormat, TaskRowTexts& texts,
                                 TaskSummary const& summary)
{
  mUnmade = true;
  mSortKeyColumn = sortColumn;
  mSortKey = QString();
  // A negative column means the list is unsorted, so no key is prepared.
  if (sortColumn < 0)
    return;
  Cell const cell = CellOf(sortColumn, summary, showAssignedTo, nameFormat, texts);
  mSortKey = cell.key.isNull() ? cell.text : cell.key;
}

// Const because reading methods such as text() and key() trigger it; what changes is only the
// delayed content of the row.
void TaskListViewItem::make() const
{
  if (mUnmade)
    const_cast<TaskListViewItem*>(this)->makeUnseen();
}

// Made in the view's columns and name format of the time: a row is made only in a view.
void TaskListViewItem::makeUnseen()
{
  // Outside a TaskListView the format and columns are unknown, so the row stays unmade and the
  // next access tries again.
  auto* const view = dynamic_cast<TaskListView*>(listView());
  if (!view)
    return;
  // Cleared before the work, so calls that come back to this row do not start it again, and a task
  // that cannot be read is not retried at each paint.
  mUnmade = false;
  mSortKey = QString();
  // The view has no flag for Assigned To; the full number of columns tells that it is shown.
  bool const showAssignedTo = view->columns() == ColumnCount(true);
  QList<QString> shown;
  QList<QPixmap> pictures;
  try {
    xcptref<TaskSummary> const summary(getObjectRef());
    xcptref<TaskSummary>::ReadAccess const reading(summary);
    int const count = ColumnCount(showAssignedTo);
    shown.reserve(count);
    // Long enough for the icon columns, Priority being the last of them. CellOf must not give a
    // picture to a later column unless this size grows too.
    pictures.resize(kPriorityColumn + 1);
    for (int column = 0; column < count; ++column) {
      Cell cell = CellOf(column, *reading, showAssignedTo, view->getNameFormat(), view->rowTexts());
      shown.append(std::move(cell.text));
      keepKey(column, cell.key);
      if (!cell.picture.isNull())
        pictures[column] = std::move(cell.picture);
    }
  } catch (std::exception const&) {
    // The task went or cannot be read any more: its row stays, without texts.
    shown.clear();
    // Texts and pictures are dropped together, so a failure halfway leaves no partly filled row.
    pictures.clear();
  }
  setUnseenTexts(std::move(shown));
  setUnseenPixmaps(std::move(pictures));
}

QString TaskListViewItem::text(int column) const
{
  make();
  return SmartListViewItem::text(column);
}

// The row is made first, since making it later would overwrite the text set here.
void TaskListViewItem::setText(int column, QString const& text)
{
  make();
  SmartListViewItem::setText(column, text);
}

QPixmap const* TaskListViewItem::pixmap(int column) const
{
  make();
  return SmartListViewItem::pixmap(column);
}

void TaskListViewItem::setPixmap(int column, QPixmap const& pixmap)
{
  make();
  SmartListViewItem::setPixmap(column, pixmap);
}

void TaskListViewItem::setup()
{
  make();
  SmartListViewItem::setup();
}

void TaskListViewItem::paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment)
{
  make();
  SmartListViewItem::paintCell(painter, colourGroup, column, width, alignment);
}

// For rows whose object changed after they were filled, such as a row given a new priority by a
// drop.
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
  // A summary has its own getter, while a full task is read by field, with 0 for a missing date.
  // The hours and priority keys choose in the same way.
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
  if (mUnmade) {
    // Sorting by the column the row was filled for makes no row at all; asking for another
    // column's key makes it.
    if (column == mSortKeyColumn)
      return mSortKey;
    make();
  }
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

// False for a row without an object and for a full task, since only summaries are asked.
bool TaskListViewItem::hasPrimaryContact() const
{
  xcptref<SmartObject> const task = getObjectRef();
  return task && task->isDerivedFrom(TaskSummary::GetType()) && xcptref<TaskSummary>(task)->hasPrimary();
}

void TaskListViewItem::cancelRename(int column)
{
  // Forgets the arrow key, so that a cancelled edit does not go on in the next row.
  TaskListView::MkeyEvent = -1;
  SmartListViewItem::cancelRename(column);
}
