/*
 * The page is held twice: `page` at full resolution, which edits change and save() writes, and
 * `display`, a copy scaled by `zoom` that painting uses. An edit or a new factor ends in
 * refreshView(), which rebuilds `display` from `page` and then sets the scroll ranges. Mouse and
 * paint positions are first shifted by the scroll offset into contents coordinates, that is,
 * pixels of `display`. The selection is stored in page pixels, so it keeps marking the same region
 * when the factor changes. `modified` records unsaved edits, and open() settles them through
 * handleModifiedPage() before loading.
 */
#include "scanning/ScannedPageView.h"

#include "platform/modal/ModalQuestion.h"
#include "scanning/PostScanEditorDlg.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QTransform>

#include <algorithm>
#include <cstdlib>

namespace {

// How far a point made visible by scrolling stays from the visible area's edges.
int const kVisibleMargin = 50;
// A mouse press released closer than this (|dx| + |dy|, in page pixels) selects nothing.
int const kMinSelectionDistance = 10;

} // namespace

ScannedPageView::ScannedPageView(PostScanEditorDlg* owner, QWidget* parent, char const* name)
  : QAbstractScrollArea(parent), owner(owner)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  // Every pixel is painted, from a display image already scaled, so Qt need not erase first.
  viewport()->setAttribute(Qt::WA_StaticContents);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
}

ScannedPageView::~ScannedPageView() = default;

void ScannedPageView::showStatus(QString const& message) const
{
  if (owner)
    owner->statusBar()->showMessage(message);
}

void ScannedPageView::open(QString const& path)
{
  if (!handleModifiedPage())
    return;
  pagePath = path;
  page = QImage(path);
  refreshView();
}

bool ScannedPageView::save()
{
  showStatus(tr("Saving page..."));
  QSaveFile file(pagePath);
  // QSaveFile writes to a temporary file and swaps it in at commit(), so a failure at any of the
  // three steps leaves the old page file as it was.
  bool written = file.open(QIODevice::WriteOnly) && page.save(&file, "BMP") && file.commit();
  if (!written)
  {
    showStatus(tr("Page not saved."));
    ModalQuestion::RichBox(QMessageBox::Critical, this, tr("Cannot save page"),
                       tr("<html><body>The page could not be written to the file \"%1\".<p>%2</body></html>")
                         .arg(pagePath.toHtmlEscaped(), file.errorString().toHtmlEscaped()));
    return false;
  }
  modified = false;
  showStatus(tr("Page saved."));
  emit pageSaved(pagePath);
  return true;
}

bool ScannedPageView::handleModifiedPage()
{
  if (!modified)
    return true;
  // Closing the box keeps the changes, as Cancel does.
  switch (ModalQuestion::RichBox(QMessageBox::Question, this, tr("Save changes?"),
                             tr("<html><body>Changes have been made to the current page.<p>Do you want to save them?"),
                             tr("Save"), tr("Discard"), tr("Cancel"), 0, 2))
  {
  case 0:
    // A failed save returns false here, so the caller stops instead of losing the edits.
    return save();
  case 1:
    modified = false;
    return true;
  case 2:
    return false;
  default:
    return true;
  }
}

void ScannedPageView::rotate(double degrees)
{
  if (page.isNull())
    return;
  // A quarter turn swaps the sides, 157 by 196 becoming 196 by 157; the selection corners are not
  // turned with the page.
  page = page.transformed(QTransform().rotate(degrees));
  modified = true;
  refreshView();
}

void ScannedPageView::askForSelection(QString const& caption, QString const& tool)
{
  ModalQuestion::RichBox(QMessageBox::Information, this, caption,
                     tr("<html><body>Before selecting the %1 tool, select a region by left-clicking with the mouse "
                        "then dragging the rubber band.</body></html>")
                       .arg(tool));
}

void ScannedPageView::crop()
{
  // Scale 1.0 gives page pixels. The corners (10, 10) and (109, 59) both belong to the region,
  // which makes it 100 by 50.
  QRect r = getSelection(1.0);
  if (r.isEmpty())
    return askForSelection(tr("Select a region to crop"), tr("Crop"));
  showStatus(tr("Cropping image..."));
  page = page.copy(r);
  modified = true;
  refreshView();
  showStatus(tr("Image cropped."));
}

void ScannedPageView::zoomSelection()
{
  QRect r = getSelection(1.0);
  if (r.isEmpty())
    return askForSelection(tr("Select a region to zoom"), tr("Zoom"));
  QSize visible = viewport()->size();
  // The smaller ratio lets the whole region fit: 100 by 50 pixels in a view of 400 by 300 give
  // min(6, 4) = 4.
  setZoom(std::min(double(visible.height()) / r.height(), double(visible.width()) / r.width()));
  // The selection is read again at the new factor, and the bars are set only after setZoom() has
  // updated their ranges; the old ranges could cut the values off.
  QRect shown = getSelection(zoom);
  horizontalScrollBar()->setValue(shown.left());
  verticalScrollBar()->setValue(shown.top());
}

void ScannedPageView::abortSelection()
{
  selected = false;
  selectStart = selectEnd = QPoint();
  viewport()->update();
}

void ScannedPageView::setZoom(double factor)
{
  // The negated form refuses NaN too. toPagePoint() divides by `zoom` and needs it above 0.
  if (!(factor > 0))
    return;
  zoom = factor;
  refreshView();
}

double ScannedPageView::getBestWidthZoom() const
{
  // An empty page yields the current factor, which setZoom() can take without changing the
  // magnification.
  return page.width() > 0 && page.height() > 0 ? double(viewport()->width()) / page.width() : zoom;
}

double ScannedPageView::getBestHeightZoom() const
{
  return page.width() > 0 && page.height() > 0 ? double(viewport()->height()) / page.height() : zoom;
}

double ScannedPageView::getBestFitZoom() const
{
  return std::min(getBestWidthZoom(), getBestHeightZoom());
}

QRect ScannedPageView::getSelection(double scale) const
{
  if (!selected)
    return QRect();
  // normalized() allows for a drag that ran up or left, and the intersection drops whatever lies
  // off the page.
  QRect onPage = QRect(selectStart, selectEnd).normalized().intersected(page.rect());
  if (onPage.isEmpty())
    return QRect();
  return QRect(QPoint(int(onPage.left() * scale), int(onPage.top() * scale)),
               QPoint(int(onPage.right() * scale), int(onPage.bottom() * scale)));
}

void ScannedPageView::refreshView()
{
  QSize size(int(page.width() * zoom), int(page.height() * zoom));
  display = size.isEmpty() ? QPixmap()
                           : QPixmap::fromImage(page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  updateScrollBars();
  viewport()->update();
}

QPoint ScannedPageView::toPagePoint(QPoint const& viewPoint) const
{
  // Points beyond the image are pulled to its last pixel: 500 on a display 314 wide becomes 313,
  // which at factor 2 is page column 156. Negative points pass through and are clipped later by
  // getSelection().
  int x = std::min(viewPoint.x(), display.width() - 1);
  int y = std::min(viewPoint.y(), display.height() - 1);
  return QPoint(int(x / zoom), int(y / zoom));
}

void ScannedPageView::setSelectStart(QPoint const& viewPoint)
{
  selectStart = toPagePoint(viewPoint);
}

void ScannedPageView::setSelectEnd(QPoint const& viewPoint)
{
  selectEnd = toPagePoint(viewPoint);
}

void ScannedPageView::drawContents(QPainter* painter, int cx, int cy, int cw, int ch)
{
  int const dw = display.width();
  int const dh = display.height();
  if (cx + cw > dw)
  {
    // The exposed part may begin beyond the page, so the strip starts at whichever edge is further
    // right. A null page has width 0 and turns wholly grey.
    int left = std::max(dw, cx);
    painter->fillRect(QRect(left, cy, cx + cw - left, ch), Qt::lightGray);
  }
  if (cy + ch > dh)
  {
    int top = std::max(dh, cy);
    painter->fillRect(QRect(cx, top, cw, cy + ch - top), Qt::lightGray);
  }
  if (page.isNull())
    return;
  QRect exposed = QRect(cx, cy, cw, ch).intersected(display.rect());
  painter->drawPixmap(exposed, display, exposed);
  QRect selection = getSelection(zoom);
  if (!selection.isEmpty())
  {
    QPen previous = painter->pen();
    painter->setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    // drawRect() with a thin pen reaches one pixel past the right and bottom edges, so the outline
    // is pulled in by one.
    painter->drawRect(selection.adjusted(0, 0, -1, -1));
    painter->setPen(previous);
  }
}

void ScannedPageView::contentsMousePressEvent(QPoint const& contentsPoint)
{
  if (display.isNull())
    return;
  setSelectStart(contentsPoint);
  setSelectEnd(contentsPoint);
  selected = true;
  viewport()->update();
}

void ScannedPageView::contentsMouseMoveEvent(QPoint const& contentsPoint)
{
  if (!selected)
    return;
  setSelectEnd(contentsPoint);
  ensureVisible(contentsPoint);
  viewport()->update();
}

void ScannedPageView::contentsMouseReleaseEvent(QPoint const& contentsPoint)
{
  if (!selected)
    return;
  setSelectEnd(contentsPoint);
  ensureVisible(contentsPoint);
  QPoint distance = selectEnd - selectStart;
  // Page pixels count here: at factor 2, a move of 18 screen pixels along one axis is 9 and is
  // dropped, while 20 gives 10 and stays.
  if (std::abs(distance.x()) + std::abs(distance.y()) < kMinSelectionDistance)
    selected = false;
  viewport()->update();
}

QPoint ScannedPageView::toContents(QPoint const& viewportPoint) const
{
  return viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScannedPageView::paintEvent(QPaintEvent* event)
{
  QPainter painter(viewport());
  QPoint offset = toContents(QPoint());
  painter.translate(-offset);
  QRect exposed = event->rect().translated(offset);
  drawContents(&painter, exposed.x(), exposed.y(), exposed.width(), exposed.height());
}

void ScannedPageView::mousePressEvent(QMouseEvent* event)
{
  contentsMousePressEvent(toContents(event->position().toPoint()));
}

void ScannedPageView::mouseMoveEvent(QMouseEvent* event)
{
  contentsMouseMoveEvent(toContents(event->position().toPoint()));
}

void ScannedPageView::mouseReleaseEvent(QMouseEvent* event)
{
  contentsMouseReleaseEvent(toContents(event->position().toPoint()));
}

void ScannedPageView::resizeEvent(QResizeEvent* event)
{
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void ScannedPageView::scrollContentsBy(int, int)
{
  viewport()->update();
}

void ScannedPageView::updateScrollBars()
{
  QSize visible = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, display.width() - visible.width()));
  horizontalScrollBar()->setPageStep(visible.width());
  // A display 392 high in a view 300 high scrolls from 0 to 92; one that fits gets the range 0 to
  // 0.
  verticalScrollBar()->setRange(0, std::max(0, display.height() - visible.height()));
  verticalScrollBar()->setPageStep(visible.height());
}

void ScannedPageView::ensureVisible(QPoint const& contentsPoint)
{
  struct Axis
  {
    QScrollBar* bar;
    int point;
    int visible;
  };
  for (Axis axis : {Axis{horizontalScrollBar(), contentsPoint.x(), viewport()->width()},
                    Axis{verticalScrollBar(), contentsPoint.y(), viewport()->height()}})
  {
    // In a view less than 100 across, the margin shrinks to half of it, as two full margins would
    // overlap.
    int margin = std::min(kVisibleMargin, axis.visible / 2);
    int value = axis.bar->value();
    // With 400 visible at value 0, a point at 380 lies past 350 and asks for 380 - 400 + 50 = 30;
    // setValue() then limits the result to the bar's range.
    if (axis.point < value + margin)
      value = axis.point - margin;
    else if (axis.point > value + axis.visible - margin)
      value = axis.point - axis.visible + margin;
    axis.bar->setValue(value);
  }
}
