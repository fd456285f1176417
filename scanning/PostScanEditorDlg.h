#pragma once
// The scanned page editor: the pages of a scan as thumbnails on the left and one page at a time
// on the right. The member orders, rotates, crops and deletes pages, scans more pages or the
// back sides, and presses Done, which hands the page files on in page order (doneEditing).
// The page files belong to the scanner library; the editor never copies, renames or deletes one.
#include "scanning/PostScanEditorDlgBase.h"

#include <functional>

class PreviewIconView;
class QListWidgetItem;
class ScannedPageView;
class XStringList;

class PostScanEditorDlg : public PostScanEditorDlgBase
{
  Q_OBJECT

public:
  // The initial width of the preview pane.
  static int const kPreviewWidth;

  // A window of its own, deleted when it closes.
  PostScanEditorDlg(QWidget* parent, char const* name);
  // Keeps the window's geometry and the splitter's sizes for the member.
  ~PostScanEditorDlg() override;

  // Appends one thumbnail per file and lays the pane out again.
  void preview(XStringList const& files);
  // Sets the page view's zoom factor, saying so in the status bar.
  void setZoom(double factor);

  PreviewIconView* getPreviews() const { return previews; }
  ScannedPageView* getPageView() const { return pageView; }

signals:
  void doneEditing(XStringList& ioBMPfiles);
  // A scan of the editor's has begun (true) or ended (false); meanwhile the editor takes no input.
  void scanning(bool busy);

public slots:
  // Starts the first scan of a new document and returns; once it has ended, shows the window
  // when pages came, and otherwise deletes it, having told the member why unless he stopped the
  // scan himself.
  void show();
  void scanMorePages() override;
  // Interleaves the back sides of a stack turned over after the fronts were scanned.
  void scanOtherSide() override;
  void openPage(QListWidgetItem* iItem);
  void pageSaved(QString const& iPagePath);
  void deletePage() override;
  // Settles the open page's changes, then emits doneEditing with the pages in order and closes.
  void done() override;
  void rotateLeft() override;
  void rotateRight() override;
  void crop() override;
  void savePage() override;
  void abortSelection() override;
  void zoom() override;
  void zoom10() override;
  void zoom20() override;
  void zoom30() override;
  void zoom40() override;
  void zoom50() override;
  void zoom60() override;
  void zoom70() override;
  void zoom80() override;
  void zoom90() override;
  void zoom100() override;
  void zoom110() override;
  void zoom120() override;
  void zoom130() override;
  void zoom140() override;
  void zoom150() override;
  void zoom160() override;
  void zoom170() override;
  void zoom180() override;
  void zoom190() override;
  void zoom200() override;
  void zoomFit() override;
  void zoomToHeight() override;
  void zoomToWidth() override;
  void help() override;
  void updateToolbar();

private:
  // Starts a scan, shown busy (the cursor, the status bar) while it runs, and hands its pages to
  // `then` when it ends, unless the editor has gone. While another scan runs nothing begins (an
  // editor not shown yet goes).
  void scan(std::function<void(PostScanEditorDlg& editor, XStringList const& files)> then);
  void rotatePage(double degrees, QString const& before, QString const& after);

  ScannedPageView* pageView;
  PreviewIconView* previews;
};
