// The user's side of the list view: renaming in place, the mouse, the keys, drag and drop.
#include "controls/LegacyListView.h"

#include "controls/LegacyHeader.h"
#include "controls/DragStarter.h"

#include <QApplication>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <utility>

// ---- Renaming ----

void LegacyListView::setDefaultRenameAction(RenameAction action)
{
  // Consulted when something other than Return or Escape ends a rename: the editor losing the
  // focus, or a second rename starting. The typed text is kept then only if the action is Accept.
  m_renameAction = action;
}

LegacyListView::RenameAction LegacyListView::defaultRenameAction() const
{
  return m_renameAction;
}

bool LegacyListView::isRenaming() const
{
  return !m_renameEditor.isNull();
}

// Opens an editor over one cell. The item must not be null; whether the column may be renamed is
// for the caller to have asked, as LegacyListViewItem::startRename and the click timer do.
void LegacyListView::startRename(LegacyListViewItem* item, int column)
{
  if (column < 0 || column >= m_columns.size())
    return;
  // A rename still open is ended first. Its item is told through the event loop, so okRename or
  // cancelRename runs after this call is over and cannot disturb the new editor's set-up.
  if (isRenaming())
    finishRename(m_renameAction == Accept, true);
  ensureItemVisible(item);
  if (currentItem() != item)
    setCurrentItem(item);
  // Scrolling and a changed current item may leave a layout pending; it is carried out now because
  // visualRect below must give the cell's final place.
  executeDelayedItemsLayout();
  QRect const cell = visualRect(indexOf(item).siblingAtColumn(column));
  if (!cell.isValid())
    return;
  // The editor covers the text and leaves the picture visible: a cell starting at 20 with a
  // picture 16 wide and a margin of 1 gets its editor at 37. The part outside the viewport is cut
  // off.
  QRect area = cell;
  if (QPixmap const* picture = item->pixmap(column))
    area.setLeft(area.left() + picture->width() + m_itemMargin);
  area = area.intersected(viewport()->rect());

  // The item chooses the kind of editor. A null result calls the rename off before any rename
  // state has been set.
  QWidget* const editor = item->createRenamer(column, viewport(), "qt_renamebox");
  if (!editor)
    return;
  editor->setObjectName(QStringLiteral("qt_renamebox"));
  editor->setGeometry(area);
  editor->installEventFilter(this);
  // A composite editor (a date entry) takes its keys in the field it hands its focus to.
  QWidget* focus = editor;
  while (focus->focusProxy())
    focus = focus->focusProxy();
  if (focus != editor)
    focus->installEventFilter(this);
  // Set before the editor is shown and focused, since eventFilter recognises the editor's events
  // by comparing the sender with these two pointers.
  m_renameEditor = editor;
  m_renameFocus = focus;
  m_renameItem = LegacyItemRef(item);
  m_renameColumn = column;
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
}

// Only a QLineEdit has its text read here; for any other kind of editor the result is a null
// string.
QString LegacyListView::renameText() const
{
  auto const* field = qobject_cast<QLineEdit const*>(m_renameEditor.data());
  return field ? field->text() : QString();
}

// Closes the editor and, if queued, lets the item know later through okRename or cancelRename.
// Unqueued calls come from the item's own side, so the item is not called back and accept has no
// effect.
void LegacyListView::finishRename(bool accept, bool queued)
{
  QWidget* const editor = m_renameEditor.data();
  if (!editor)
    return;
  QWidget* const focus = m_renameFocus.data();
  // Asked before the editor is hidden, because hiding it takes the focus away.
  bool const editorHadFocus = editor->hasFocus() || (focus && focus->hasFocus());
  // Read while m_renameEditor is still set, as renameText goes through that pointer.
  QString const text = renameText();
  // Cleared before the widget is touched: a focus loss caused by hiding it would otherwise come
  // back here and end the same rename twice. A nested call now finds no editor and returns.
  m_renameEditor.clear();
  m_renameFocus.clear();
  LegacyItemRef const item = std::exchange(m_renameItem, {});
  int const column = std::exchange(m_renameColumn, -1);
  editor->removeEventFilter(this);
  if (focus)
    focus->removeEventFilter(this);
  editor->hide();
  // Out of the view at once (this may run inside the editor's own event, so it is deleted later).
  editor->setParent(nullptr);
  editor->deleteLater();
  // The view takes the focus back only from the editor. If the user has moved on to another
  // widget, the focus stays there.
  if (editorHadFocus && !m_destroying)
    setFocus(Qt::OtherFocusReason);
  if (!queued || m_destroying)
    return;
  // The item hears of the end once the editor has gone and the event that ended it is over, so that it
  // may rename again, ask a question or delete itself.
  ++m_renamesEnding;
  QMetaObject::invokeMethod(
    this,
    [this, item, column, text, accept] {
      // Lowered before the checks below, so that the count of ends still to be delivered comes out
      // right even when the item has gone or has left this view.
      --m_renamesEnding;
      if (!item || item->treeWidget() != this)
        return;
      QPointer<LegacyListView> const guard(this);
      // okRename and cancelRename come back through takeRenameResult, which finds the text here
      // now that the editor no longer exists.
      m_finished = FinishedRename{item, column, text};
      if (accept)
        item->okRename(column);
      else
        item->cancelRename(column);
      // Drops a result the item did not take, so that a later okRename for the same cell cannot
      // pick up an old text. The view itself may have been deleted in the call, hence the guard.
      if (guard)
        m_finished = FinishedRename();
    },
    Qt::QueuedConnection);
}

// Hands the end of a rename to its item once: true if a rename of this cell has just ended or is
// still open, false otherwise. The text may be null when the caller does not want it, as in
// cancelRename.
bool LegacyListView::takeRenameResult(LegacyListViewItem* item, int column, QString* text)
{
  if (m_finished.item == item && m_finished.column == column) {
    if (text)
      *text = m_finished.text;
    // Emptied on taking, so a second call for the same rename returns false and the item is not
    // renamed twice.
    m_finished = FinishedRename();
    return true;
  }
  // Called while the editor is still open: the item ends its own rename at once.
  if (m_renameEditor && m_renameItem == item && m_renameColumn == column) {
    // The text has to be read before finishRename, which lets go of the editor.
    if (text)
      *text = renameText();
    finishRename(false, false);
    return true;
  }
  return false;
}

// ---- Selection in one step ----

void LegacyListView::selectItemsSilently(QList<LegacyListViewItem*> const& items)
{
  if (m_selectionMode == NoSelection)
    return;
  // Rows by parent, in row order, so that neighbours merge into ranges.
  QList<QPersistentModelIndex> indexes;
  // Null items, items of another view, unselectable ones and those already selected are passed
  // over, as are items without an index.
  for (LegacyListViewItem* item : items)
    if (item && item->listView() == this && item->isSelectable() && !item->m_selected)
      if (QModelIndex const index = indexOf(item); index.isValid())
        indexes << QPersistentModelIndex(index);
  std::sort(indexes.begin(), indexes.end(), [](QPersistentModelIndex const& a, QPersistentModelIndex const& b) {
    return a.parent() != b.parent() ? a.parent() < b.parent() : a.row() < b.row();
  });
  QItemSelection selection;
  // Each run of adjacent rows under one parent becomes one range: rows 2, 3, 4 and 7 give the
  // ranges 2 to 4 and 7 to 7. The next run starts right behind the last row taken.
  for (qsizetype first = 0; first < indexes.size();) {
    qsizetype last = first;
    while (last + 1 < indexes.size() && indexes[last + 1].parent() == indexes[first].parent() &&
           indexes[last + 1].row() == indexes[last].row() + 1)
      ++last;
    selection.append(QItemSelectionRange(indexes[first], indexes[last]));
    first = last + 1;
  }
  if (selection.isEmpty())
    return;
  ++m_silent;
  // A single call for all ranges makes the selection model work out and report one change instead
  // of one per row.
  selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  --m_silent;
}

// ---- Mouse, keys and context menus ----

QPoint LegacyListView::globalPos(QPoint const& contentsPoint) const
{
  return viewport()->mapToGlobal(contentsToViewport(contentsPoint));
}

namespace
{
// The same mouse event at another position.
template <typename Handler>
void moved(QMouseEvent* event, QPoint const& position, Handler handle)
{
  // The handler works on a copy, of which only the accepted flag is carried back to the real
  // event. Scene and global positions stay as they were; just the local position is replaced.
  QMouseEvent at(event->type(), position, event->scenePosition(), event->globalPosition(), event->button(),
                 event->buttons(), event->modifiers(), event->pointingDevice());
  handle(&at);
  event->setAccepted(at.isAccepted());
}
} // namespace

// Mouse events reach the contents handlers in contents coordinates. With the view scrolled down by
// 100, a press at y 30 arrives as y 130. The handlers turn the position back before they pass the
// event to QTreeWidget, which expects viewport coordinates.
void LegacyListView::toContents(QMouseEvent* event, void (LegacyListView::*handler)(QMouseEvent*))
{
  moved(event, viewportToContents(event->position().toPoint()), [&](QMouseEvent* at) { (this->*handler)(at); });
}

void LegacyListView::mousePressEvent(QMouseEvent* event)
{
  toContents(event, &LegacyListView::contentsMousePressEvent);
}

void LegacyListView::mouseReleaseEvent(QMouseEvent* event)
{
  toContents(event, &LegacyListView::contentsMouseReleaseEvent);
}

void LegacyListView::mouseMoveEvent(QMouseEvent* event)
{
  toContents(event, &LegacyListView::contentsMouseMoveEvent);
}

void LegacyListView::mouseDoubleClickEvent(QMouseEvent* event)
{
  toContents(event, &LegacyListView::contentsMouseDoubleClickEvent);
}

// Notes the pressed item, lets QTreeWidget select, activates the item and then emits the signals.
// Foreign code may run at each of these steps and delete the item or the view, so guard and target
// are asked again in between.
void LegacyListView::contentsMousePressEvent(QMouseEvent* event)
{
  QPoint const point = contentsToViewport(event->position().toPoint());
  LegacyListViewItem* const item = itemAt(point);
  int const column = columnAt(point.x());
  QPoint const global = globalPos(event->position().toPoint());
  m_pressedItem = LegacyItemRef(item);
  // Must be worked out before QTreeWidget sees the press, which may make the item current and
  // selected. Thus the click that selects an item does not also rename it; a further click on the
  // selected item does.
  bool const renamable = item && event->button() == Qt::LeftButton && item == currentItem() && item->isSelected() &&
                         column >= 0 && item->renameEnabled(column) && !isRenaming();
  m_clickedRename = renamable ? ClickedRename{LegacyItemRef(item), column} : ClickedRename();
  QPointer<LegacyListView> const guard(this);
  LegacyItemRef const target(item);
  moved(event, contentsToViewport(event->position().toPoint()), [this](QMouseEvent* e) { QTreeWidget::mousePressEvent(e); });

  // A left click on an item (not on its open/close sign) activates it.
  if (guard && target && event->button() == Qt::LeftButton && item->isEnabled()) {
    QRect const row = itemRect(item);
    int const cellLeft = visualRect(indexOf(item)).left();
    // The strip one indentation wide to the left of the cell belongs to the open/close sign: with
    // the cell at 40 and an indentation of 20, x from 20 to 39. An item without children has
    // nothing to open there, so such a click activates it.
    bool const onBranch = point.x() < cellLeft && point.x() >= cellLeft - indentation();
    if (!onBranch || item->childCount() == 0) {
      // Filled only while activate() runs, for activatedPos to read. The position has x in
      // contents coordinates and y counted from the row's top: a click at y 55 on a row starting
      // at 48 gives 7.
      m_activation = Activation{LegacyItemRef(item), true, QPoint(point.x() + contentsX(), point.y() - row.top())};
      item->activate();
      if (guard)
        m_activation = Activation();
    }
  }
  if (!guard)
    return;
  emit mouseButtonPressed(int(event->button()), target.get(), global, column);
  if (event->button() == Qt::LeftButton) {
    if (guard)
      emit pressed(target.get());
    if (guard)
      emit pressed(target.get(), global, column);
  } else if (event->button() == Qt::RightButton) {
    if (guard)
      emit rightButtonPressed(target.get(), global, column);
    if (guard)
      emit contextMenuRequested(target.get(), global, column);
  }
}

// A click is a press and a release on the same item; both on the empty area count too, and the
// signals then carry a null item. A release elsewhere emits nothing.
void LegacyListView::contentsMouseReleaseEvent(QMouseEvent* event)
{
  QPoint const point = contentsToViewport(event->position().toPoint());
  QPointer<LegacyListView> const guard(this);
  moved(event, contentsToViewport(event->position().toPoint()), [this](QMouseEvent* e) { QTreeWidget::mouseReleaseEvent(e); });
  if (!guard)
    return;
  LegacyListViewItem* const item = itemAt(point);
  bool const sameAsPressed = m_pressedItem.get() == item;
  m_pressedItem = LegacyItemRef();
  if (!sameAsPressed)
    return;
  LegacyItemRef const released(item);
  int const column = columnAt(point.x());
  QPoint const global = globalPos(event->position().toPoint());
  if (event->button() == Qt::LeftButton && m_clickedRename.item == item && m_clickedRename.column == column) {
    if (!m_clickedRenameTimer) {
      m_clickedRenameTimer = new QTimer(this);
      m_clickedRenameTimer->setSingleShot(true);
      connect(m_clickedRenameTimer, &QTimer::timeout, this, [this] {
        // Looked up when the time is over, not when the timer starts: a double click may have
        // cleared it, and the item may have been deleted or lost its permission meanwhile.
        ClickedRename const clicked = std::exchange(m_clickedRename, {});
        if (clicked.item && clicked.item->renameEnabled(clicked.column))
          startRename(clicked.item.get(), clicked.column);
      });
    }
    // The rename waits out the double-click interval, because a second click within it means
    // opening the item.
    m_clickedRenameTimer->start(QApplication::doubleClickInterval());
  } else {
    m_clickedRename = ClickedRename();
  }
  emit mouseButtonClicked(int(event->button()), released.get(), global, column);
  if (event->button() == Qt::LeftButton) {
    if (guard)
      emit clicked(released.get());
    if (guard)
      emit clicked(released.get(), global, column);
  } else if (event->button() == Qt::RightButton && guard) {
    emit rightButtonClicked(released.get(), global, column);
  }
}

void LegacyListView::contentsMouseMoveEvent(QMouseEvent* event)
{
  moved(event, contentsToViewport(event->position().toPoint()), [this](QMouseEvent* e) { QTreeWidget::mouseMoveEvent(e); });
}

void LegacyListView::contentsMouseDoubleClickEvent(QMouseEvent* event)
{
  QPoint const point = contentsToViewport(event->position().toPoint());
  LegacyItemRef const item(itemAt(point));
  QPointer<LegacyListView> const guard(this);
  // A double click is no click that renames.
  m_clickedRename = ClickedRename();
  if (m_clickedRenameTimer)
    m_clickedRenameTimer->stop();
  moved(event, contentsToViewport(event->position().toPoint()), [this](QMouseEvent* e) { QTreeWidget::mouseDoubleClickEvent(e); });
  if (!guard || event->button() != Qt::LeftButton)
    return;
  // A disabled item ignores the double click altogether, whereas one on the empty area is still
  // reported, with a null item.
  if (item && !item->isEnabled())
    return;
  emit doubleClicked(item.get(), globalPos(event->position().toPoint()), columnAt(point.x()));
  if (!guard || !item)
    return;
  // A closed item opens even without children if it is marked expandable, so that a receiver can
  // add them on expansion. An open item without children is left open.
  if (!item->isOpen()) {
    if (item->isExpandable() || item->childCount() > 0)
      item->setOpen(true);
  } else if (item->childCount() > 0) {
    item->setOpen(false);
  }
  if (guard && item)
    emit doubleClicked(item.get());
}

void LegacyListView::contextMenuEvent(QContextMenuEvent* event)
{
  QContextMenuEvent at(event->reason(), viewportToContents(event->pos()), event->globalPos(), event->modifiers());
  contentsContextMenuEvent(&at);
  event->setAccepted(at.isAccepted());
}

void LegacyListView::contentsContextMenuEvent(QContextMenuEvent* event)
{
  // The mouse's context menu is asked for at the right button's press; the keyboard's here, for the
  // current item.
  event->accept();
  if (event->reason() == QContextMenuEvent::Mouse)
    return;
  LegacyListViewItem* const item = currentItem();
  // The keyboard's menu appears within the current row, half a row height from its left and top: a
  // row at (0, 40) that is 20 high gives (10, 50). Without a visible row it is the viewport's
  // corner.
  QRect const row = itemRect(item);
  QPoint const at = row.isValid() ? viewport()->mapToGlobal(row.topLeft() + QPoint(row.height() / 2, row.height() / 2))
                                  : viewport()->mapToGlobal(QPoint(0, 0));
  emit contextMenuRequested(item, at, 0);
}

void LegacyListView::keyPressEvent(QKeyEvent* event)
{
  LegacyItemRef const item(currentItem());
  QPointer<LegacyListView> const guard(this);
  // Return on a current item is reported and goes no further; without a current item the key
  // reaches QTreeWidget.
  if (item && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    emit returnPressed(item.get());
    if (guard)
      event->accept();
    return;
  }
  if (item && event->key() == Qt::Key_Space) {
    if (item->isEnabled()) {
      // Marked as not made by a click, so that activatedPos answers false to an item that asks
      // where it was hit.
      m_activation = Activation{item, false, QPoint()};
      item->activate();
      if (guard)
        m_activation = Activation();
    }
    if (guard && item)
      emit spacePressed(item.get());
    if (!guard)
      return;
  }
  QTreeWidget::keyPressEvent(event);
}

bool LegacyListView::eventFilter(QObject* object, QEvent* event)
{
  // The test for null matters: with no rename open both pointers are null, and a null object would
  // match them.
  if (object && (object == m_renameEditor.data() || object == m_renameFocus.data())) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Returning true keeps the key from the editor and from the view behind it, whose
        // keyPressEvent would report Return for the current item.
        finishRename(true, true);
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        finishRename(false, true);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // The editor's own context menu takes the focus for a while; the rename goes on.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        finishRename(m_renameAction == Accept, true);
    }
    return false;
  }
  return QTreeWidget::eventFilter(object, event);
}

// ---- Drag and drop ----

namespace
{
// Hands a drag event on in contents coordinates, and its answer back.
template <typename Event, typename Handler>
void dragAt(Event* event, QPoint const& position, Handler handle)
{
  // The handler starts from an unaccepted copy and has to accept it explicitly. Its drop action
  // and its answer are then copied to the real event.
  Event at(position, event->possibleActions(), event->mimeData(), event->buttons(), event->modifiers());
  at.setDropAction(event->dropAction());
  at.setAccepted(false);
  handle(&at);
  event->setDropAction(at.dropAction());
  event->setAccepted(at.isAccepted());
}
} // namespace

void LegacyListView::dragEnterEvent(QDragEnterEvent* event)
{
  dragAt(event, viewportToContents(event->position().toPoint()), [this](QDragEnterEvent* e) { contentsDragEnterEvent(e); });
}

void LegacyListView::dragMoveEvent(QDragMoveEvent* event)
{
  dragAt(event, viewportToContents(event->position().toPoint()), [this](QDragMoveEvent* e) { contentsDragMoveEvent(e); });
}

void LegacyListView::dragLeaveEvent(QDragLeaveEvent* event)
{
  contentsDragLeaveEvent(event);
}

void LegacyListView::dropEvent(QDropEvent* event)
{
  QDropEvent at(viewportToContents(event->position().toPoint()), event->possibleActions(), event->mimeData(),
                event->buttons(), event->modifiers());
  at.setDropAction(event->dropAction());
  at.setAccepted(false);
  contentsDropEvent(&at);
  event->setDropAction(at.dropAction());
  event->setAccepted(at.isAccepted());
}

void LegacyListView::contentsDragEnterEvent(QDragEnterEvent* event)
{
  // Moving over droppable items changes the current item to show the target. The one from before
  // is kept for a drag that leaves without dropping.
  m_currentBeforeDrag = LegacyItemRef(currentItem());
  m_dropItem = LegacyItemRef();
  contentsDragMoveEvent(event);
}

void LegacyListView::contentsDragMoveEvent(QDragMoveEvent* event)
{
  LegacyListViewItem* const item = itemAt(contentsToViewport(event->position().toPoint()));
  // An item hears dragEntered and dragLeft only when the item under the pointer changes, not at
  // each move.
  if (m_dropItem.get() != item) {
    if (m_dropItem)
      m_dropItem->dragLeft();
    m_dropItem = LegacyItemRef(item);
    if (item)
      item->dragEntered();
  }
  // Droppable where the drop would go somewhere: to an item that takes it, else to the view.
  if (item && item->dropEnabled() && item->acceptDrop(event->mimeData())) {
    setCurrentItem(item);
    event->acceptProposedAction();
  } else if (acceptDrops()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void LegacyListView::contentsDragLeaveEvent(QDragLeaveEvent* event)
{
  Q_UNUSED(event);
  if (m_dropItem)
    m_dropItem->dragLeft();
  m_dropItem = LegacyItemRef();
  if (m_currentBeforeDrag)
    setCurrentItem(m_currentBeforeDrag.get());
}

void LegacyListView::contentsDropEvent(QDropEvent* event)
{
  LegacyListViewItem* const item = itemAt(contentsToViewport(event->position().toPoint()));
  if (m_dropItem)
    m_dropItem->dragLeft();
  m_dropItem = LegacyItemRef();
  // The same order as while moving: the item first, then the view. If neither takes the drop, the
  // event stays unaccepted, as dropEvent prepared it.
  if (item && item->dropEnabled() && item->acceptDrop(event->mimeData())) {
    item->dropped(event);
    event->accept();
  } else if (acceptDrops()) {
    emit dropped(event);
    event->accept();
  }
}

QMimeData* LegacyListView::dragObject()
{
  // No data means no drag: startDrag starts one only for a non-null result.
  return nullptr;
}

void LegacyListView::startDrag()
{
  if (QMimeData* const data = dragObject())
    DragStarter::Start(viewport(), data, QPixmap());
}

void LegacyListView::startDrag(Qt::DropActions supportedActions)
{
  // Qt's own entry point for drags is led to the overload without arguments, so QTreeWidget's
  // built-in drag of its selected rows does not start.
  Q_UNUSED(supportedActions);
  startDrag();
}
