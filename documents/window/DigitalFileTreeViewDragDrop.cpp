// The views as drag sources and drop targets: the drag of selected rows or of a tree folder, the
// checks of a drag over a row, the folder opened under a hovering drag, the reorder indicator of
// the custom sort order, and the drop turned into dragCopy, dragMove or dragShare.
#include "documents/window/DigitalFileTreeView.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtDropIndicator.h"
#include "documents/transfer/DigitalFileCommand.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/TransferList.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/SkillSetManager.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace
{
QChar const kDragSeparator = QLatin1Char('~');
// The width of a level of the indicator beside the item margin.
int const kIndicatorStep = 16;

void runQtDrag(DigitalFileTreeView* view, QMimeData* data)
{
  auto* const drag = new QDrag(view->viewport());
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}

DigitalFileTreeView::DragStarter& dragStarter()
{
  static DigitalFileTreeView::DragStarter starter = runQtDrag;
  return starter;
}

QString dragText(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

DigitalFileListViewItem* dragRow(LegacyListViewItem* row)
{
  return dynamic_cast<DigitalFileListViewItem*>(row);
}
} // namespace

void DigitalFileTreeView::SetDragStarter(DragStarter starter)
{
  dragStarter() = starter ? std::move(starter) : DragStarter(runQtDrag);
}

void DigitalFileTreeView::cancelMousePress()
{
  mMousePressed = false;
}

// ---- Drag start ----

void DigitalFileTreeView::contentsMousePressEvent(QMouseEvent* event)
{
  QPoint const at = event->position().toPoint();
  LegacyListViewItem* const row = itemAt(contentsToViewport(at));
  if (row && event->button() == Qt::LeftButton && !isInBranchArea(row, at.x())) {
    mPressPos = at;
    mMousePressed = true;
  }
  VesklistView::contentsMousePressEvent(event);
}

void DigitalFileTreeView::contentsMouseReleaseEvent(QMouseEvent* event)
{
  QPointer<DigitalFileTreeView> const guard(this);
  VesklistView::contentsMouseReleaseEvent(event);
  if (guard)
    mMousePressed = false;
}

void DigitalFileTreeView::contentsMouseMoveEvent(QMouseEvent* event)
{
  if (!mMousePressed || (mPressPos - event->position().toPoint()).manhattanLength() <= QApplication::startDragDistance())
    return;
  mMousePressed = false;
  mNoReorder = false;
  QStringList const list = dragList();
  if (list.isEmpty())
    return;
  startDragging();
  dragStarter()(this, dragData(list));
}

QStringList DigitalFileTreeView::dragList()
{
  SmartTransaction reading(SkillSetManager::GetDB());
  QString header = mContactID;
  QStringList entries;
  if (mFlatListView) {
    bool cancelled = false;
    listDragEntries(header, entries, cancelled);
    if (cancelled)
      return QStringList();
  } else {
    LegacyListViewItem* const pressed = itemAt(contentsToViewport(mPressPos));
    DigitalFileListViewItem* const row = dragRow(pressed);
    if (!row || row->isPredefinedFolder() || isPredefinedContactFolder(row) || isReadOnlyContact(row))
      return QStringList();
    QString path = getSmartPath(row);
    // The file's own root folder is no folder to move.
    if (path.isEmpty())
      return QStringList();
    mNoReorder = true;
    QStringList branches = path.split(kDragSeparator);
    if (branches.size() == 2 && branches.first() == QLatin1String(DigitalItem::kProjects) &&
        branches.last() != mRootItemName) {
      branches.last() = mRootItemName;
      path = branches.join(kDragSeparator);
    }
    entries << path;
  }
  if (entries.isEmpty())
    return QStringList();
  entries.prepend(header);
  return entries;
}

void DigitalFileTreeView::listDragEntries(QString& header, QStringList& entries, bool& cancelled)
{
  bool const trash = isTrashItem(firstChild());
  QString const parentPath = getParentSmartPath();
  for (LegacyListViewItem* row = firstChild(); row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    DigitalFileListViewItem* const item = dragRow(row);
    if (!item || item->isPredefinedFolder() || item->isContactNoteItem() || isReadOnlyContact(item)) {
      cancelled = true;
      return;
    }
    xcptref<SmartObject> const object = item->getObjectRef();
    if (trash) {
      entries << getParentFullPath() + kDragSeparator + dragText(object->getXString(DigitalItem::kBinItemID, ""));
      mNoReorder = true;
    } else if (isDigitalFolder(item)) {
      entries << getSmartPath(item);
      mNoReorder = true;
    } else {
      QString const name = dragText(object->isDerivedFrom(DigitalItem::GetType())
                                      ? xcptref<DigitalItem>(object)->getItemName()
                                      : SmartListView::NameOf(object));
      if (!parentPath.isEmpty()) {
        entries << parentPath + kDragSeparator + name;
      } else if (object->hasChild(DigitalItem::kOriginalLocation)) {
        DigitalFilePath original;
        original.setDigitalPath(object->getXString(DigitalItem::kOriginalLocation, "").getConst());
        entries << dragText(original.getDigitalPath(false));
        header = dragText(original.getContactID());
      } else {
        entries << name;
      }
    }
  }
}

void DigitalFileTreeView::startDragging()
{
  if (mDropIndicator)
    mDropIndicator->move(0, 0);
}

void DigitalFileTreeView::stopDragging()
{
  if (mDropIndicator)
    mDropIndicator->hide();
}

// ---- Drop target ----

void DigitalFileTreeView::stopAutoOpen()
{
  if (mAutoOpenTimer)
    mAutoOpenTimer->stop();
}

void DigitalFileTreeView::contentsDragEnterEvent(QDragEnterEvent* event)
{
  QStringList list;
  if (!TransferList::Decode(event->mimeData(), list)) {
    event->ignore();
    return;
  }
  if (mDropIndicator)
    mDropIndicator->move(0, 0);
  mDragEnterItem = currentItem();
  mOldCurrentPath = getFullPath(mDragEnterItem);
  LegacyListViewItem* const target = itemAt(contentsToViewport(event->position().toPoint()));
  if ((target || mFlatListView) && canContain(dragRow(target), list)) {
    event->accept();
    mDropTarget = target;
    if (target) {
      setSelected(target, true);
      repaintItem(target);
      if (mAutoOpenTimer)
        mAutoOpenTimer->start(autoopenTime);
    }
  } else if (isCustomSortMode()) {
    // Qt sends the moves of a drag only to a view that took its entry, and in the member's own
    // order a move between rows may reorder them wherever the drop could not go.
    event->accept();
  } else {
    event->ignore();
  }
}

void DigitalFileTreeView::contentsDragMoveEvent(QDragMoveEvent* event)
{
  QStringList list;
  if (!TransferList::Decode(event->mimeData(), list)) {
    event->ignore();
    stopAutoOpen();
    if (mDropIndicator)
      mDropIndicator->hide();
    return;
  }
  QPoint const at = event->position().toPoint();
  LegacyListViewItem* const target = itemAt(contentsToViewport(at));
  if (isCustomSortMode())
    moveIndicator(at);
  if (mDropTarget && mDropTarget != target && mDropTarget != mDragEnterItem) {
    setSelected(mDropTarget, false);
    repaintItem(mDropTarget);
  }
  if ((target || mFlatListView) && canContain(dragRow(target), list)) {
    event->accept();
    if (!target) {
      stopAutoOpen();
      mDropTarget = nullptr;
    } else if (target != mDropTarget) {
      if (target != mDragEnterItem) {
        setSelected(target, true);
        repaintItem(target);
      }
      if (mAutoOpenTimer)
        mAutoOpenTimer->start(autoopenTime);
      mDropTarget = target;
    }
    if (event->dropAction() == Qt::LinkAction || event->dropAction() == Qt::MoveAction)
      event->acceptProposedAction();
    return;
  }
  if (isCustomSortMode()) {
    event->accept();
  } else {
    event->ignore();
    if (mDropIndicator)
      mDropIndicator->hide();
  }
  stopAutoOpen();
  mDropTarget = nullptr;
}

void DigitalFileTreeView::contentsDragLeaveEvent(QDragLeaveEvent*)
{
  stopAutoOpen();
  stopDragging();
  if (mDropTarget) {
    setSelected(mDropTarget, false);
    repaintItem(mDropTarget);
    if (LegacyListViewItem* const current = currentItem())
      setSelected(current, true);
    mDropTarget = nullptr;
    return;
  }
  if (mFlatListView)
    return;
  LegacyListViewItem* const old = getItemByPath(mOldCurrentPath);
  if (old && !old->isSelected()) {
    setSelected(old, true);
    if (old->parent())
      old->parent()->setOpen(true);
  }
}

void DigitalFileTreeView::contentsDropEvent(QDropEvent* event)
{
  stopAutoOpen();
  QStringList list;
  if (!TransferList::Decode(event->mimeData(), list)) {
    event->ignore();
    return;
  }
  LegacyListViewItem* const target = itemAt(contentsToViewport(event->position().toPoint()));
  if (mDropTarget && mDropTarget != mDragEnterItem) {
    setSelected(mDropTarget, false);
    repaintItem(mDropTarget);
    mDropTarget = nullptr;
  }
  mOldCurrentPath = getFullPath(target) + kDragSeparator + DigitalFileCommand::GetName(mOldCurrentPath, QString(kDragSeparator));
  bool const internal = !TransferList::IsOutside(list);
  if (internal && isCustomSortMode() && mFlatListView && !mOverFolder && !mNoReorder && isFromListedFolder(list)) {
    reorder(list);
    emit itemReordered();
  } else if ((target || mFlatListView) && canContain(dragRow(target), list)) {
    QString destination = target ? getSmartPath(target) : getParentSmartPath();
    auto const withKind = [&](ClipboardType kind) {
      if (internal && !list.first().isEmpty())
        list.first() = TransferList::WithKind(list.first(), kind);
    };
    switch (event->dropAction()) {
    case Qt::CopyAction:
      event->accept();
      withKind(ClipboardCopy);
      emit dragCopy(list, destination);
      break;
    case Qt::LinkAction:
      event->acceptProposedAction();
      withKind(ClipboardCopyAsShared);
      emit dragShare(list, destination);
      break;
    case Qt::MoveAction:
      event->acceptProposedAction();
      withKind(ClipboardCut);
      emit dragMove(list, destination);
      break;
    default:
      break;
    }
  } else {
    event->ignore();
  }
  stopDragging();
}

bool DigitalFileTreeView::isFromListedFolder(QStringList const& list) const
{
  if (list.first().section(kDragSeparator, 0, 0) != mContactID)
    return false;
  QString const folder = getParentSmartPath();
  for (QString const& path : list.mid(1))
    if (DigitalFileCommand::GetParentPath(path, QString(kDragSeparator)) != folder)
      return false;
  return true;
}

void DigitalFileTreeView::reorder(QStringList const& list)
{
  LegacyListViewItem* previous = mIndicatorAfter;
  for (QString const& path : list.mid(1)) {
    LegacyListViewItem* const row = findItem(DigitalFileCommand::GetName(path, QString(kDragSeparator)), 0);
    if (!row || row == previous)
      continue;
    if (previous) {
      row->moveItem(previous);
    } else {
      // Before the first row: taken out and put back first.
      takeItem(row);
      insertItem(row);
    }
    previous = row;
  }
}

// ---- Reorder indicator ----

QPoint DigitalFileTreeView::indicatorPos(QPoint const& contentsPos)
{
  mOverFolder = false;
  QPoint const at = contentsToViewport(contentsPos);
  LegacyListViewItem* const row = itemAt(at);
  int const step = itemMargin() + kIndicatorStep;
  auto const isFolder = [this](LegacyListViewItem* candidate) { return isDigitalFolder(dragRow(candidate)); };
  if (!row) {
    LegacyListViewItem* const last = lastChild();
    LegacyListViewItem* lowest = last;
    while (lowest && lowest->isOpen() && lowest->firstChild())
      for (lowest = lowest->firstChild(); lowest->nextSibling();)
        lowest = lowest->nextSibling();
    if (lowest && at.y() >= itemRect(lowest).bottom()) {
      mIndicatorAfter = last;
      mOverFolder = isFolder(last);
      return QPoint(0, itemRect(lowest).bottom());
    }
    return QPoint(0, 0);
  }
  QRect const rect = itemRect(row);
  int level = 0;
  int y = 0;
  if (rect.top() + rect.height() / 2 < at.y()) {
    mIndicatorAfter = row;
    level = row->depth() + (isFolder(row) ? 1 : 0);
    y = rect.bottom();
  } else {
    LegacyListViewItem* const first = row->parent() ? row->parent()->firstChild() : firstChild();
    LegacyListViewItem* before = nullptr;
    for (LegacyListViewItem* sibling = first; sibling && sibling != row; sibling = sibling->nextSibling())
      before = sibling;
    mIndicatorAfter = before;
    if (before)
      level = before->depth() + (before == row->itemAbove() && isFolder(before) ? 1 : 0);
    y = rect.top();
  }
  mOverFolder = isFolder(row);
  if (!mIndicatorAfter)
    y = 0;
  return QPoint(level * step, y);
}

void DigitalFileTreeView::moveIndicator(QPoint const& contentsPos)
{
  if (!mDropIndicator)
    return;
  QPoint const position = indicatorPos(contentsPos);
  if (mOverFolder || mNoReorder) {
    mDropIndicator->hide();
    return;
  }
  mDropIndicator->resize(header()->width() - position.x(), mDropIndicator->height());
  int const y = std::min(position.y(), visibleHeight() - mDropIndicator->height());
  mDropIndicator->move(position.x(), y);
  mDropIndicator->raise();
  mDropIndicator->show();
}
