/*
 * A page is read from disk once and scaled twice: into a stored preview, then from that preview
 * into the thumbnail that fits the pane. Reordering starts at the page dropped on, which compares
 * its number with the dragged one and has the labels handed along the pages between before the
 * list items themselves are moved. Labels therefore have to rise with the rows when a move begins.
 */
#include "scanning/PreviewIconItem.h"

#include "scanning/PreviewIconView.h"

#include <QImage>

#include <algorithm>

int const PreviewIconItem::kMinWidth = 16;
int const PreviewIconItem::kPreviewWidth = 320;

PreviewIconItem::PreviewIconItem() = default;

PreviewIconItem::PreviewIconItem(QListWidget* view) : QListWidgetItem(view) {}

PreviewIconItem::PreviewIconItem(QListWidget* view, PreviewIconItem* after)
{
  if (view)
    view->insertItem(after && after->listWidget() == view ? view->row(after) + 1 : view->count(), this);
}

PreviewIconItem::~PreviewIconItem() = default;

int PreviewIconItem::GetPageNumber(QString const& label)
{
  // "12 of 30" gives 1, then 12, and stops at the space.
  int number = 0;
  for (QChar c : label)
  {
    if (c < '0' || c > '9')
      break;
    number = number * 10 + (c.unicode() - '0');
  }
  return number;
}

QSize PreviewIconItem::GetScaledSize(QSize const& image, int maxWidth)
{
  if (image.width() <= 0)
    return QSize(0, 0);
  // The product is formed in 64 bits so that a large height cannot overflow. An image of 1000 by 2
  // at width 320 gets the height 640 / 1000 = 0, an empty size that callers turn into a null
  // pixmap.
  if (image.width() > maxWidth)
    return QSize(maxWidth, int(qint64(image.height()) * maxWidth / image.width()));
  return image;
}

QSize PreviewIconItem::GetScaledSize(QPixmap const& image, int maxWidth)
{
  return GetScaledSize(image.size(), maxWidth);
}

void PreviewIconItem::loadPreview(char const* path)
{
  pagePath = QString::fromLocal8Bit(path);
  QImage page(pagePath);
  QSize size = GetScaledSize(page.size(), kPreviewWidth);
  preview = size.isEmpty() ? QPixmap()
                           : QPixmap::fromImage(page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  refreshIcon();
}

void PreviewIconItem::refreshIcon()
{
  // An item loaded before it joins a pane keeps its preview but gets no thumbnail until
  // arrangePreviews() calls this again.
  auto pane = qobject_cast<PreviewIconView*>(view());
  if (!pane)
    return;
  QSize size = GetScaledSize(preview, pane->getThumbnailWidth());
  thumbnail = size.isEmpty() ? QPixmap()
                             : preview.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  setIcon(QIcon(thumbnail));
}

void PreviewIconItem::moveAfter(PreviewIconItem* moved, PreviewIconItem* anchor)
{
  QListWidget* pane = view();
  // The anchor's row is looked up after the removal, which may have shifted it by one.
  pane->takeItem(pane->row(moved));
  pane->insertItem(pane->row(anchor) + 1, moved);
}

void PreviewIconItem::makeCurrent()
{
  view()->setCurrentItem(this, QItemSelectionModel::ClearAndSelect);
}

PreviewIconItem* PreviewIconItem::passLabels(int step, int pageNumber)
{
  QListWidget* pane = view();
  PreviewIconItem* previous = this;
  PreviewIconItem* last = nullptr;
  for (int row = pane->row(this) + step; row >= 0 && row < pane->count(); row += step)
  {
    auto q = static_cast<PreviewIconItem*>(pane->item(row));
    if (step > 0 ? q->getPageNumber() > pageNumber : q->getPageNumber() < pageNumber)
      break;
    previous->setText(q->text());
    previous = last = q;
  }
  return last;
}

void PreviewIconItem::shiftRightTo(int pageNumber)
{
  if (!view())
    return;
  QString label = text();
  PreviewIconItem* moved = passLabels(1, pageNumber);
  if (!moved)
    return;
  // moveAfter() inserts behind an anchor, so taking this page's place needs two moves: with pages
  // A, B, C and C moved to A, the order becomes A, C, B and then C, A, B.
  moveAfter(moved, this);
  moveAfter(this, moved);
  moved->setText(label);
  moved->makeCurrent();
}

void PreviewIconItem::shiftLeftTo(int pageNumber)
{
  if (!view())
    return;
  QString label = text();
  PreviewIconItem* moved = passLabels(-1, pageNumber);
  if (!moved)
    return;
  moveAfter(moved, this);
  moved->setText(label);
  moved->makeCurrent();
}

void PreviewIconItem::dropped(QDropEvent* event, QList<QByteArray> const& labels)
{
  qDebug("dropped()");
  if (labels.isEmpty())
    return;
  int dragged = GetPageNumber(QString::fromLatin1(labels.first()));
  int own = getPageNumber();
  if (own < dragged)
    shiftRightTo(dragged);
  else if (own > dragged)
    shiftLeftTo(dragged);
  else
    return;
  if (auto pane = qobject_cast<PreviewIconView*>(view()))
    pane->arrangePreviews();
}
