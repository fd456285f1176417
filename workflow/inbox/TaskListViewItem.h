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
  // A summary row of a long list keeps only its task and the key of the view's sort column (-1:
  // none), and makes its texts and pictures, exactly as updateCells, the first time any of them
  // is asked for (painting, measuring, a sort by another column, finding, reading a text).
  void makeLater(int sortColumn, bool showAssignedTo, char const* nameFormat, TaskRowTexts& texts,
                 TaskSummary const& summary);
  // Makes the row now if it was left to be made.
  void make() const;
  void cacheSortStrings();
  QString key(int column, bool ascending) const override;
  bool hasPrimaryContact() const;

  QString text(int column) const override;
  void setText(int column, QString const& text) override;
  QPixmap const* pixmap(int column) const override;
  void setPixmap(int column, QPixmap const& pixmap) override;
  void setup() override;
  void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment) override;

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
  // What a summary row shows in a column: the text, the sort key where it is not the text, the
  // picture.
  struct Cell
  {
    QString text;
    QString key;
    QPixmap picture;
  };
  static Cell CellOf(int column, TaskSummary const& summary, bool showAssignedTo, char const* nameFormat,
                     TaskRowTexts& texts);
  // The row's columns: seven, or eight with the assignee.
  static int ColumnCount(bool showAssignedTo);
  // Keeps the key of a column that sorts by one.
  void keepKey(int column, QString const& key);
  // Reads the summary and makes the texts, pictures and keys without telling the view, which has
  // seen none of them; a summary that cannot be read any more leaves the row without texts.
  void makeUnseen();

  QString mDueDateKey;
  QString mHoursKey;
  QString mPriorityKey;
  // Until the row is made: the key of its sort column.
  QString mSortKey;
  int mSortKeyColumn = -1;
  bool mUnmade = false;
};
