/*
 * Builds the rows of a task list and the texts they are sorted by. addTask makes a row, ties the
 * task to it, fills its columns and registers it. When a sort text is wanted, key passes the row's
 * task to GetSortStr, which writes the date, priority or hours as text; for other columns the base
 * class's key serves.
 */
#include "workflow/inbox/TaskCheckList.h"

#include "utility/CLocale.h"
#include "utility/PTime.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

TaskCheckListItem::TaskCheckListItem(SmartListView* list, LegacyCheckListItem::Type type)
    : SmartCheckListItem(list, type)
{
}

QString TaskCheckListItem::key(int column, bool ascending) const
{
  XString sortText;
  // A list that is no TaskListView makes the cast null; GetSortStr then returns false and the base
  // key is used.
  if (GetSortStr(dynamic_cast<TaskListView*>(listView()), sortText, getObjectRef(), column))
    return QString::fromUtf8(sortText.getConst());
  return LegacyListViewItem::key(column, ascending);
}

bool TaskCheckListItem::GetSortStr(TaskListView* list, XString& out, xcptref<SmartObject> task, int column)
{
  if (!list || !task)
    return false;
  QString const title = list->columnText(column);
  bool const summary = TaskListView::IsSummary(task);
  if (title == QLatin1String(TaskListView::kDueDate)) {
    PTime due;
    if (summary)
      due = xcptref<TaskSummary>(task)->getDueDate();
    else if (!task->isDerivedFrom(WorkflowTask::GetType()) || !xcptref<WorkflowTask>(task)->getDueDate(due))
      due.setToTime0();
    // Tasks without a due date go after every dated one.
    uint64_t dateTime = due.isTimeSetTo0() ? 0 : due.getDateTime();
    if (dateTime == 0)
      dateTime = 20380101000000ull;
    out << dateTime;
    return true;
  }
  if (title == QLatin1String(TaskListView::kPriority)) {
    double const priority = summary ? xcptref<TaskSummary>(task)->getPriority()
                                    : task->getDouble(WorkflowTask::kPriority, 0.0);
    out << CLocale::Fixed(priority, 6).c_str();
    return true;
  }
  if (title.contains(QLatin1String(TaskListView::kHours))) {
    XString hours;
    hours.fromFloat(task->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0), 2);
    int32_t const point = hours.find(".");
    // Zeros widen the whole part to ten digits: 2.50 has its point at 1 and gets nine zeros, 12.50
    // at 2 gets eight, so 2.50 sorts before 12.50 as text. Without a point none is added.
    for (int32_t i = point; i >= 0 && i < 10; ++i)
      out << "0";
    out << hours;
    return true;
  }
  return false;
}

TaskCheckList::TaskCheckList(QWidget* parent, char const* name) : TaskListView(parent, name)
{
  // The rows' check boxes and radio buttons are pictures of their own sizes: the rows are measured.
  setRowsShareHeight(false);
}

LegacyListViewItem* TaskCheckList::addTask(VedureraZeraruvInbox& inbox, xcptref<SmartObject> task, char const* name)
{
  // The kind of button is read for each new row, so setRadioButtons must come before the rows it
  // is meant for.
  auto* const row =
    new TaskCheckListItem(this, mSingleChoice ? LegacyCheckListItem::RadioButton : LegacyCheckListItem::CheckBox);
  setDataForItem(row, task);
  for (int column = 0; column < columns(); ++column)
    setDisplayData(static_cast<unsigned char>(column), row, task, inbox);
  registerRow(name, row);
  return row;
}
