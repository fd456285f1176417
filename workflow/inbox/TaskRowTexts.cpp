/*
 * Keeps one map per kind of cell, keyed by the raw value: a lookup that misses formats the text,
 * stores it with its sort key or icon, and later lookups return the stored entry. The returned
 * references survive further insertions, as unordered_map does not move its elements, but end with
 * clear().
 */
#include "workflow/inbox/TaskRowTexts.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskListViewItem.h"

#include "controls/QtMIMEfactory.h"
#include "utility/PTime.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCoreApplication>

#include <bit>
#include <cmath>

namespace
{
QString shownText(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}
} // namespace

void TaskRowTexts::clear()
{
  mNames.clear();
  mDueDates.clear();
  mHours.clear();
  mPriorities.clear();
}

// The format is not part of the key, so clear() must run before names are asked for in another
// format.
QString const& TaskRowTexts::name(TaskSummary const& summary, char const* prefix, char const* format)
{
  mNameKey.clear();
  summary.appendNameKey(prefix, mNameKey);
  auto found = mNames.find(mNameKey);
  if (found == mNames.end())
    found = mNames.emplace(mNameKey, shownText(summary.getFormattedName(prefix, format))).first;
  return found->second;
}

TaskRowTexts::Cell const& TaskRowTexts::dueDate(TaskSummary const& summary)
{
  uint32_t const utc = summary.getDueDateInUTC();
  auto found = mDueDates.find(utc);
  if (found == mDueDates.end()) {
    // A task without a due date shows "none", as every other task cell does, not the start of 1970.
    PTime const due = summary.getDueDate();
    QString const text =
      due.isTimeSetTo0() ? QStringLiteral("none") : shownText(due.toString(nullptr, PTime::kDefaultMaxDateStringLen));
    found = mDueDates.emplace(utc, Cell{text, TaskListViewItem::DueDateKey(utc)}).first;
  }
  return found->second;
}

TaskRowTexts::Cell const& TaskRowTexts::hours(float estimate)
{
  // Keyed by bit pattern because NaN never equals itself: as a float key it would miss each time
  // and add another entry.
  uint32_t const bits = std::bit_cast<uint32_t>(estimate);
  auto found = mHours.find(bits);
  if (found == mHours.end()) {
    XString text;
    text.fromFloat(estimate, 2);
    text << " ";
    found = mHours.emplace(bits, Cell{shownText(text), TaskListViewItem::HoursKey(estimate)}).first;
  }
  return found->second;
}

TaskRowTexts::Priority const& TaskRowTexts::priority(double priority)
{
  uint64_t const bits = std::bit_cast<uint64_t>(priority);
  auto found = mPriorities.find(bits);
  if (found == mPriorities.end()) {
    // The range keeps the cast to uint8_t defined: 3.9 is cut to 3, while 256.0, -1.0 and NaN get
    // the empty level.
    char const* const level = std::isfinite(priority) && priority >= 0.0 && priority < 256.0
                                ? WorkflowTask::GetPriorityString(uint8_t(priority))
                                : "";
    found = mPriorities
              .emplace(bits, Priority{QCoreApplication::translate("TaskListView", level),
                                      TaskListViewItem::PriorityKey(priority),
                                      QtMIMEfactory::GetPixmap(TaskListView::PriorityIconName(level))})
              .first;
  }
  return found->second;
}
