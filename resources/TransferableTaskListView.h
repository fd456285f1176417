#pragma once
// The task list of the resource manager's panels: everything the workflow task list does, and
// the selected tasks drag out as a task list (onto a member or group of the resource tree), and
// while the list is sorted by priority a task dropped at a new place takes a priority between its
// new neighbours, which goes to the resource centre at once. A priority that the resource centre
// refuses is put back and reported.
//
// The drag state (sort column and order, the selection mode saved at a press, the press) is the
// list's own, so that two lists side by side never read each other's.
#include "workflow/inbox/TaskListView.h"

#include "controls/LegacyItemRef.h"

#include <QPoint>

#include <memory>

class ResourceCentreAPI;
class TaskListViewItem;

class TransferableTaskListView : public TaskListView
{
  Q_OBJECT

public:
  explicit TransferableTaskListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~TransferableTaskListView() override;

  // Sorts without storing the order in the member's profile, and remembers it for the drops.
  void setSorting(int column, bool ascending = true) override;
  // The list's status text as a status note of the main window.
  void showTaskStatusBarNote();

protected:
  void contentsMousePressEvent(QMouseEvent* e) override;
  void contentsMouseReleaseEvent(QMouseEvent* e) override;
  void contentsMouseMoveEvent(QMouseEvent* e) override;
  void contentsDragEnterEvent(QDragEnterEvent* e) override;
  void contentsDragMoveEvent(QDragMoveEvent* e) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* e) override;
  void contentsDropEvent(QDropEvent* e) override;

  // Rows are draggable, so that a press on a selected row keeps the selection it drags.
  LegacyListViewItem* addToList(xcptref<SmartObject> task, char const* name, VedureraZeraruvInbox& inbox,
                                LegacyListViewItem* after) override;

  // Gives the item's task a priority between its neighbours' (either may be null) and sends a
  // changed one to the resource centre.
  void setPriorityBetween(TaskListViewItem* item, TaskListViewItem* first, TaskListViewItem* second);

private:
  bool sortedByPriority() const;
  void showPriority(TaskListViewItem* item);

  std::unique_ptr<ResourceCentreAPI> mResourceCentre;
  int mSortColumn = 0;
  bool mAscending = true;
  SelectionMode mSavedSelectionMode = Extended;
  QPoint mPressPosition{-1, -1};
  LegacyItemRef mPressedItem;
};
