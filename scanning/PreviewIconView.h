#pragma once
// The preview pane of the scanned page editor: one thumbnail per page in a single column, in
// document order, labelled "n of m". Pages are reordered by dragging them onto another page or
// with Shift+Up and Shift+Down.
#include <QListWidget>

class PreviewIconItem;
class QMimeData;

class PreviewIconView : public QListWidget
{
  Q_OBJECT

public:
  // The drag data: the labels of the dragged pages, one a line, as 8-bit text.
  static char const* const kDragFormat;

  explicit PreviewIconView(QWidget* parent = nullptr, char const* name = nullptr);
  ~PreviewIconView() override;

  // Scales every thumbnail to the pane's width and labels them with their positions.
  void arrangePreviews();
  PreviewIconItem* previewAt(int row) const;
  // The width of the thumbnails at the pane's width.
  int getThumbnailWidth() const;
  // The drag data of the selected pages, in pane order; null when there is no current page.
  QMimeData* makeDragData() const;
  // Resizes the pane and lays the thumbnails out again at once, shown or not.
  void resize(int w, int h);

signals:
  // Return or Enter on the current page (a double click is itemDoubleClicked).
  void returnPressed(QListWidgetItem* item);

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
