// Reordering priorities by dragging rows (only while the list is sorted by its Priority column),
// and the arrow keys that end an in-place edit.
#include "workflow/inbox/TaskListView.h"

#include "workflow/inbox/TaskListViewItem.h"

#include "controls/LegacyItemRef.h"
#include "workflowdata/model/TaskSummary.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace
{
// One drag at a time in the process, so every task list shares this state.
struct DragState
{
  bool ascending = true;
  int sortColumn = 0;
  // Taken at each mouse press. Dragging over rows forces Single, and release, leave and drop put
  // this mode back.
  LegacyListView::SelectionMode savedMode = LegacyListView::Multi;
  // (-1, -1) means that no press is waiting to become a drag.
  QPoint pressPosition{-1, -1};
  LegacyItemRef pressed;
};

DragState& drag()
{
  static DragState state;
  return state;
}

bool carriesUriList(QMimeData const* data)
{
  return data && data->hasFormat(QStringLiteral("text/uri-list"));
}

// The priority between two neighbours; a missing neighbour is the edge of the range 0 to 5.
double priorityBetween(TaskListViewItem* a, TaskListViewItem* b)
{
  // With neighbours 2 and 3 the result is 2.5; with only b at 1 it is 0.5; with only a at 4 it is
  // 4.5. At least one row must be given, since the last case reads a without a test.
  auto priorityOf = [](TaskListViewItem* row) {
    return row->getObjectRef()->getDouble(WorkflowTask::kPriority, 0.0);
  };
  if (a && b)
    return (priorityOf(a) + priorityOf(b)) / 2;
  if (b)
    return priorityOf(b) * 0.5;
  return (priorityOf(a) + 5) / 2;
}
} // namespace

// The column and direction are noted here because the press and drop handlers decide by them.
void TaskListView::setSorting(int column, bool ascending)
{
  VesklistView::setSorting(column, ascending);
  drag().sortColumn = column;
  drag().ascending = ascending;
}

void TaskListView::contentsMousePressEvent(QMouseEvent* e)
{
  drag().savedMode = selectionMode();
  // Only a press while the Priority column sorts the list arms a drag.
  if (drag().sortColumn == getColumnWithText(kPriority, false)) {
    drag().pressPosition = e->position().toPoint();
    drag().pressed = LegacyItemRef(itemAt(contentsToViewport(drag().pressPosition)));
  }
  VesklistView::contentsMousePressEvent(e);
}

void TaskListView::contentsMouseMoveEvent(QMouseEvent* e)
{
  VesklistView::contentsMouseMoveEvent(e);
  QPoint const press = drag().pressPosition;
  if (press == QPoint(-1, -1) ||
      (e->position().toPoint() - press).manhattanLength() <= QApplication::startDragDistance())
    return;
  // Disarmed before the drag starts, so one press starts at most one drag.
  drag().pressPosition = QPoint(-1, -1);
  // The row is looked up where the button went down, not where the pointer is now, which may
  // already be over a neighbour.
  LegacyListViewItem* const row = itemAt(contentsToViewport(press));
  if (!row)
    return;
  auto* const data = new QMimeData();
  // The drop only checks that this format is present; which row moves comes from the remembered
  // press, not from this text.
  data->setData(QStringLiteral("text/uri-list"), row->text(0).toUtf8() + "\r\n");
  auto* const dragging = new QDrag(viewport());
  dragging->setMimeData(data);
  if (QPixmap const* const image = row->pixmap(0))
    dragging->setPixmap(*image);
  // Returns only when the drag has ended, so a drop on this list is handled inside this call.
  dragging->exec(Qt::MoveAction);
}

// Qt sends the moves and the drop only to a widget that took the enter.
void TaskListView::contentsDragEnterEvent(QDragEnterEvent* e)
{
  if (carriesUriList(e->mimeData()))
    e->acceptProposedAction();
}

void TaskListView::contentsDragMoveEvent(QDragMoveEvent* e)
{
  if (!carriesUriList(e->mimeData())) {
    e->ignore();
    return;
  }
  if (LegacyListViewItem* const row = itemAt(contentsToViewport(e->position().toPoint()))) {
    // Single selection makes the highlight follow the pointer as a drop mark, leaving one row
    // selected.
    setSelectionMode(Single);
    setSelected(row, true);
  } else {
    clearSelection();
  }
  e->acceptProposedAction();
}

void TaskListView::contentsDragLeaveEvent(QDragLeaveEvent*)
{
  setSelectionMode(drag().savedMode);
}

void TaskListView::contentsMouseReleaseEvent(QMouseEvent* e)
{
  setSelectionMode(drag().savedMode);
  VesklistView::contentsMouseReleaseEvent(e);
}

void TaskListView::contentsDropEvent(QDropEvent* e)
{
  setSelectionMode(drag().savedMode);
  auto* const moved = dynamic_cast<TaskListViewItem*>(drag().pressed.get());
  // Rejects drags that began in another list or outside the lists, and rows that show summaries.
  if (!moved || moved->listView() != this || !carriesUriList(e->mimeData()) || IsSummary(moved->getObjectRef()))
    return;
  e->acceptProposedAction();
  LegacyListViewItem* const target = itemAt(contentsToViewport(e->position().toPoint()));
  // Dropped on itself, the row keeps its priority. The signal is still sent because the drag moves
  // have changed the selection.
  if (target == moved) {
    emit selectionChanged();
    return;
  }
  bool const ascending = drag().ascending;
  if (auto* const onto = dynamic_cast<TaskListViewItem*>(target)) {
    // The neighbour is always the row with the lower priority. Dropping on a row of 3 beside one
    // of 2 gives 2.5: ascending, the moved row lands above the target; descending, below it. With
    // no neighbour, half the target's priority is used.
    auto* const neighbour = dynamic_cast<TaskListViewItem*>(ascending ? onto->itemAbove() : onto->itemBelow());
    setPriorityBetween(moved, neighbour, onto);
  } else if (!target) {
    // A drop below the rows goes to the end: halfway to 5 when ascending, half the last priority
    // when descending.
    auto* const last = dynamic_cast<TaskListViewItem*>(lastItem());
    if (ascending)
      setPriorityBetween(moved, last, nullptr);
    else
      setPriorityBetween(moved, nullptr, last);
  }
  showPriorityIcon(moved, static_cast<unsigned char>(drag().sortColumn));
  // Must come before sort(), because key() returns the cached string and would otherwise sort by
  // the old priority.
  moved->cacheSortStrings();
  sort();
  emit selectionChanged();
}

void TaskListView::setPriorityBetween(TaskListViewItem* moved, TaskListViewItem* a, TaskListViewItem* b)
{
  // Without a neighbour there is nothing to measure against, and the priority stays as it is.
  if (!a && !b)
    return;
  double const priority = priorityBetween(a, b);
  // The resource manager's lists show summaries, whose priority the resource centre keeps.
  if (xcptref<SmartObject> const object = moved->getObjectRef(); object && object->isDerivedFrom(TaskSummary::GetType())) {
    modify(xcptref<TaskSummary>(object))->setPriority(priority);
    return;
  }
  xcptref<WorkflowTask> const task(moved->getObjectRef());
  modify(task)->setPriority(priority);
  modify(task)->markAsModified(true);
}

void TaskListView::keyPressEvent(QKeyEvent* e)
{
  if (isRenaming() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
    // Set before Return is sent: sendEvent delivers at once, so the editor closes within that call
    // and the renamer needs the key by then.
    MkeyEvent = e->key();
    if (QWidget* const focus = QApplication::focusWidget()) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(focus, &enter);
    }
  }
  VesklistView::keyPressEvent(e);
}
