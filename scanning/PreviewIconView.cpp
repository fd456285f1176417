/*
 * Row order is the document order here: arrangePreviews() derives the labels from the rows and the
 * thumbnails from the pane's width. A drag carries labels instead of item pointers, and the drop
 * handler lets the page under the pointer do the reordering. Shift with an arrow key uses the same
 * two shift methods on the neighbouring page. Since those methods read page numbers out of the
 * labels, labels and rows must match before either kind of move.
 */
#include "scanning/PreviewIconView.h"

#include "scanning/PreviewIconItem.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

char const* const PreviewIconView::kDragFormat = "application/x-vesk-scanned-pages";

PreviewIconView::PreviewIconView(QWidget* parent, char const* name) : QListWidget(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setViewMode(QListView::IconMode);
  // Icon mode by itself flows left to right, wraps and lets icons be moved; these settings make it
  // one fixed column.
  setFlow(QListView::TopToBottom);
  setWrapping(false);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setSpacing(4);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // setMovement(Static) switches dragging off, so dragging has to be enabled after it.
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
}

PreviewIconView::~PreviewIconView() = default;

PreviewIconItem* PreviewIconView::previewAt(int row) const
{
  return static_cast<PreviewIconItem*>(item(row));
}

int PreviewIconView::getThumbnailWidth() const
{
  return std::max(width() - 36, PreviewIconItem::kMinWidth);
}

void PreviewIconView::arrangePreviews()
{
  QSize icons(PreviewIconItem::kMinWidth, PreviewIconItem::kMinWidth);
  int const pages = count();
  for (int row = 0; row < pages; ++row)
  {
    PreviewIconItem* page = previewAt(row);
    page->refreshIcon();
    icons = icons.expandedTo(page->getThumbnail().size());
    page->setText(QString::asprintf("%d of %d", row + 1, pages));
  }
  setIconSize(icons);
  viewport()->update();
}

void PreviewIconView::resize(int w, int h)
{
  // A hidden widget gets its resize event only when shown, hence the explicit layout afterwards.
  QListWidget::resize(w, h);
  arrangePreviews();
}

void PreviewIconView::resizeEvent(QResizeEvent* event)
{
  QListWidget::resizeEvent(event);
  arrangePreviews();
}

QMimeData* PreviewIconView::makeDragData() const
{
  if (!currentItem())
    return nullptr;
  QByteArray labels;
  for (int row = 0; row < count(); ++row)
    if (item(row)->isSelected())
      labels += item(row)->text().toLatin1() + '\n';
  auto data = new QMimeData;
  data->setData(kDragFormat, labels);
  return data;
}

void PreviewIconView::startDrag(Qt::DropActions)
{
  QMimeData* data = makeDragData();
  if (!data)
    return;
  auto drag = new QDrag(this);
  drag->setMimeData(data);
  QPixmap const& picture = static_cast<PreviewIconItem*>(currentItem())->getThumbnail();
  if (!picture.isNull())
  {
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
  }
  drag->exec(Qt::MoveAction);
}

void PreviewIconView::dragEnterEvent(QDragEnterEvent* event)
{
  dragMoveEvent(event);
}

void PreviewIconView::dragMoveEvent(QDragMoveEvent* event)
{
  if (event->source() == this && event->mimeData()->hasFormat(kDragFormat))
    event->acceptProposedAction();
  else
    event->ignore();
}

void PreviewIconView::dropEvent(QDropEvent* event)
{
  if (event->source() != this || !event->mimeData()->hasFormat(kDragFormat))
  {
    event->ignore();
    return;
  }
  auto target = static_cast<PreviewIconItem*>(itemAt(event->position().toPoint()));
  QList<QByteArray> labels = event->mimeData()->data(kDragFormat).split('\n');
  // Each label was written with a newline behind it, so the split leaves an empty piece at the
  // end, which must go.
  labels.removeAll(QByteArray());
  event->acceptProposedAction();
  if (target)
    target->dropped(event, labels);
}

void PreviewIconView::keyPressEvent(QKeyEvent* event)
{
  auto current = static_cast<PreviewIconItem*>(currentItem());
  // Arrow keys carry the keypad modifier on some platforms, so it is masked out before testing for
  // Shift alone.
  bool const shift = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
  if (shift && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
  {
    // Without a current page, or with Up on the first row, this is -1; Down on the last row gives
    // count(). Both fail the range check that follows.
    int const neighbour = current ? row(current) + (event->key() == Qt::Key_Up ? -1 : 1) : -1;
    if (neighbour >= 0 && neighbour < count())
    {
      if (event->key() == Qt::Key_Up)
        previewAt(neighbour)->shiftRightTo(current->getPageNumber());
      else
        previewAt(neighbour)->shiftLeftTo(current->getPageNumber());
    }
    // The key counts as handled even when nothing moved, so the base class does not extend the
    // selection.
    event->accept();
    return;
  }
  if (current && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
    emit returnPressed(current);
  QListWidget::keyPressEvent(event);
}
