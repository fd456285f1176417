#pragma once
#include <QImage>
#include <QWidget>

#include <memory>

class PdfDocument;
namespace Poppler {
class Document;
}

// Draws the document's current page with Poppler, only while shown: the page is rendered when it is
// painted and kept until the document, its current page or the widget's size change.
class PdfPageView : public QWidget
{
public:
  PdfPageView(std::weak_ptr<PdfDocument> document, QWidget* parent);
  ~PdfPageView() override;
  PdfPageView(PdfPageView const&) = delete;
  PdfPageView& operator=(PdfPageView const&) = delete;

  // Fitting: the page is scaled into the widget; else drawn at the screen's resolution.
  void setFitToParent(bool fit);
  // Drops what was rendered of that page.
  void releasePage(int page);
  QSize sizeHint() const override { return QSize(324, 199); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage render();

  std::weak_ptr<PdfDocument> mDocument;
  bool mFitToParent = false;
  std::unique_ptr<Poppler::Document> mRenderer;
  uint64_t mRendererRevision = 0;
  QImage mPage;
  int mPageNumber = 0;
  uint64_t mPageRevision = 0;
  QSize mRenderedFor;
};
