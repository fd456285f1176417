#pragma once
// The task list of the task selection panel: each row has a check box, or a radio button when
// only one task may be picked.
#include "workflow/inbox/TaskListView.h"

#include "objectwidgets/SmartCheckListItem.h"

class TaskCheckListItem : public SmartCheckListItem
{
public:
  TaskCheckListItem(SmartListView* list, LegacyCheckListItem::Type type);

  QString key(int column, bool ascending) const override;

  // The sort text of a date, priority or hours column; false for any other column or a null task.
  static bool GetSortStr(TaskListView* list, XString& out, xcptref<SmartObject> task, int column);
};

class TaskCheckList : public TaskListView
{
  Q_OBJECT

public:
  TaskCheckList(QWidget* parent = nullptr, char const* name = nullptr);

  void setRadioButtons(bool single) { mSingleChoice = single; }
  LegacyListViewItem* addTask(VedureraZeraruvInbox& inbox, xcptref<SmartObject> task, char const* name) override;
  void cacheSortStringsFor(LegacyListViewItem*) override {}

private:
  bool mSingleChoice = false;
};
