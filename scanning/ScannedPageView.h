#pragma once
// The page view of the scanned page editor: one page at a chosen magnification, a rectangle
// selected with the mouse, crop, rotation and zoom, and the changed page written back into its
// own file.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class PostScanEditorDlg;
class QPainter;

class ScannedPageView : public QAbstractScrollArea
{
  Q_OBJECT

public:
  // `owner` shows this view's messages in its status bar; it may be null.
  ScannedPageView(PostScanEditorDlg* owner, QWidget* parent = nullptr, char const* name = nullptr);
  ~ScannedPageView() override;

  // Settles unsaved changes first; nothing happens when the member cancels. A file that cannot be
  // read gives an empty page. The zoom factor and the selection stay as they were.
  void open(QString const& path);
  // Writes the page into its file in BMP format, replacing the file as a whole. A write that fails
  // is reported in a box naming the file; the page then stays modified and false is returned.
  bool save();
  // Asks whether to save a modified page: true when the caller may go on (saved or discarded).
  bool handleModifiedPage();

  void rotate(double degrees);
  void crop();
  void zoomSelection();
  void abortSelection();

  // A factor of 0 or less (the fit factors of a view with no visible area) is ignored: the view
  // keeps its last factor.
  void setZoom(double factor);
  double getZoom() const { return zoom; }
  double getBestFitZoom() const;
  double getBestHeightZoom() const;
  double getBestWidthZoom() const;
  int getPageWidth() const { return page.width(); }
  int getPageHeight() const { return page.height(); }
  QImage const& getPage() const { return page; }
  QString const& getPagePath() const { return pagePath; }
  bool isModified() const { return modified; }

  bool hasSelection() const { return selected; }
  // The selection limited to the page, its corners multiplied by `scale`; an empty rectangle
  // without a selection or when none of it lies on the page.
  QRect getSelection(double scale) const;

signals:
  void pageSaved(QString const& iPagePath);

protected:
  void refreshView();
  // A view point taken as the selection's start or end, in page coordinates.
  void setSelectStart(QPoint const& viewPoint);
  void setSelectEnd(QPoint const& viewPoint);
  // Paints the exposed part (cx, cy, cw, ch) of the contents, in contents coordinates.
  void drawContents(QPainter* painter, int cx, int cy, int cw, int ch);
  void contentsMousePressEvent(QPoint const& contentsPoint);
  void contentsMouseMoveEvent(QPoint const& contentsPoint);
  void contentsMouseReleaseEvent(QPoint const& contentsPoint);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  QPoint toPagePoint(QPoint const& viewPoint) const;
  QPoint toContents(QPoint const& viewportPoint) const;
  void ensureVisible(QPoint const& contentsPoint);
  void updateScrollBars();
  void showStatus(QString const& message) const;
  // The box that asks for a selection before the tool named can work.
  void askForSelection(QString const& caption, QString const& tool);

  PostScanEditorDlg* owner;
  bool modified = false;
  QImage page;
  QString pagePath;
  bool selected = false;
  QPoint selectStart;
  QPoint selectEnd;
  double zoom = 1.0;
  QPixmap display;
};
