#include "platform/pdfcontrol/PdfPageView.h"

#include "platform/pdfcontrol/PdfDocument.h"

#include <poppler-qt6.h>

#include <QPainter>

#include <algorithm>

PdfPageView::PdfPageView(std::weak_ptr<PdfDocument> document, QWidget* parent)
    : QWidget(parent), mDocument(std::move(document))
{
  // A neutral grey around the page, as document viewers have, whatever the application's style
  // makes of its colour roles (the metal look's dark role is red).
  QPalette surround = palette();
  surround.setColor(QPalette::Window, QColor(0x8a, 0x8a, 0x8a));
  setPalette(surround);
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
}

PdfPageView::~PdfPageView() = default;

void PdfPageView::setFitToParent(bool fit)
{
  mFitToParent = fit;
  mPage = QImage();
  update();
}

void PdfPageView::releasePage(int page)
{
  if (page == mPageNumber)
    mPage = QImage();
}

QImage PdfPageView::render()
{
  std::shared_ptr<PdfDocument> const document = mDocument.lock();
  if (!document || document->currentPage() < 1)
    return QImage();
  if (!mRenderer || mRendererRevision != document->revision()) {
    mRenderer = Poppler::Document::loadFromData(document->bytes());
    mRendererRevision = document->revision();
    if (mRenderer) {
      mRenderer->setRenderHint(Poppler::Document::Antialiasing);
      mRenderer->setRenderHint(Poppler::Document::TextAntialiasing);
    }
  }
  if (!mRenderer)
    return QImage();
  std::unique_ptr<Poppler::Page> const page = mRenderer->page(document->currentPage() - 1);
  if (!page)
    return QImage();
  QSizeF const points = page->pageSizeF();
  double resolution = logicalDpiX();
  if (mFitToParent && points.width() > 0 && points.height() > 0)
    resolution = 72.0 * std::min(width() / points.width(), height() / points.height());
  qreal const ratio = devicePixelRatioF();
  QImage image = page->renderToImage(resolution * ratio, resolution * ratio);
  image.setDevicePixelRatio(ratio);
  return image;
}

void PdfPageView::paintEvent(QPaintEvent*)
{
  std::shared_ptr<PdfDocument> const document = mDocument.lock();
  if (!document)
    return;
  if (mPage.isNull() || mPageNumber != document->currentPage() || mPageRevision != document->revision() ||
      (mFitToParent && mRenderedFor != size())) {
    mPage = render();
    mRenderedFor = size();
    mPageNumber = document->currentPage();
    mPageRevision = document->revision();
  }
  if (mPage.isNull())
    return;
  QPainter painter(this);
  QSizeF const shown = mPage.deviceIndependentSize();
  painter.drawImage(QPointF(std::max(0.0, (width() - shown.width()) / 2), std::max(0.0, (height() - shown.height()) / 2)), mPage);
}
