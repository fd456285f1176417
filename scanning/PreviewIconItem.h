#pragma once
// One scanned page in the preview pane: its file, a preview of at most 320 pixels' width kept so
// that the pane can be laid out at any width without reading the file again, and the label
// "n of m" whose leading number is the page number that reordering works with.
#include <QByteArray>
#include <QList>
#include <QListWidgetItem>
#include <QPixmap>
#include <QSize>
#include <QString>

class QDropEvent;
class QListWidget;

class PreviewIconItem : public QListWidgetItem
{
public:
  // The narrowest thumbnail.
  static int const kMinWidth;
  // The widest preview kept.
  static int const kPreviewWidth;

  PreviewIconItem();
  // Appended at the end of the view.
  explicit PreviewIconItem(QListWidget* view);
  // Inserted directly after `after`; appended at the end without one.
  PreviewIconItem(QListWidget* view, PreviewIconItem* after);
  ~PreviewIconItem() override;

  // Shows the page in `path`; a file that cannot be read gives an empty thumbnail.
  void loadPreview(char const* path);
  // Rescales the thumbnail to the pane's current width; nothing while in no view.
  void refreshIcon();

  QString getPagePath() const { return pagePath; }
  bool isPreviewing(QString const& path) const { return pagePath == path; }
  QPixmap const& getThumbnail() const { return thumbnail; }
  int getPageNumber() const { return GetPageNumber(text()); }
  // The decimal number at the start of the label; 0 for none.
  static int GetPageNumber(QString const& label);
  // The size of the image scaled down to at most `maxWidth` (0 by 0 for an image of width 0).
  static QSize GetScaledSize(QPixmap const& image, int maxWidth);
  static QSize GetScaledSize(QSize const& image, int maxWidth);

  // The page numbered `pageNumber`, above this one, takes this page's place; the pages between
  // move down by one.
  void shiftRightTo(int pageNumber);
  // The page numbered `pageNumber`, below this one, takes this page's place; the pages between
  // move up by one.
  void shiftLeftTo(int pageNumber);
  // The pages whose labels were dragged onto this one: the first of them takes this page's place.
  void dropped(QDropEvent* event, QList<QByteArray> const& labels);

private:
  QListWidget* view() const { return listWidget(); }
  // Takes `moved` out of the view and puts it directly after `anchor`.
  void moveAfter(PreviewIconItem* moved, PreviewIconItem* anchor);
  void makeCurrent();
  // Walks from this page by `step` (1 forward, -1 backward) over the pages numbered up to
  // (forward) or down to (backward) `pageNumber`; each page walked gives its label to the one
  // before it in the walk, this page first. Returns the last page walked; null for none.
  PreviewIconItem* passLabels(int step, int pageNumber);

  QString pagePath;
  QPixmap preview;
  QPixmap thumbnail;
};
