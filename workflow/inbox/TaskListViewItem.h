#pragma once
// The row of a task list. A summary row knows the inbox's fixed column layout; every row keeps
// fixed-width sort keys for its due-date (column 3), priority (4) and hours (5) columns, so that
// sorting orders by value and reads no persistent data.
#include "objectwidgets/SmartListViewItem.h"

#include <QString>

class SmartListView;
class TaskRowTexts;

class TaskListViewItem : public SmartListViewItem
{
public:
  // Fixed column positions of a summary row.
  enum Column
  {
    kFromColumn = 0,
    kTaskNameColumn = 1,
    kProjectColumn = 2,
    kDueDateColumn = 3,
    kPriorityColumn = 4,
    kHoursColumn = 5,
    kPrimaryColumn = 6,
    kAssignedToColumn = 7,
  };

  explicit TaskListViewItem(SmartListView* list);
  explicit TaskListViewItem(TaskListViewItem* parent);
  TaskListViewItem(SmartListView* list, TaskListViewItem* after);

  // Fills a summary row; the assignee column only when asked for.
  void updateCells(bool showAssignedTo, char const* nameFormat, TaskRowTexts& texts);
  void cacheSortStrings();
  QString key(int column, bool ascending) const override;
  bool hasPrimaryContact() const;

  // The keys, fixed width so that text order is value order.
  static QString DueDateKey(uint32_t utc);
  static QString HoursKey(float hours);
  static QString PriorityKey(double priority);

protected:
  void cancelRename(int column) override;
  void cacheDueDateSortString();
  void cacheHoursSortString();
  void cachePrioritySortString();

private:
  QString mDueDateKey;
  QString mHoursKey;
  QString mPriorityKey;
};
