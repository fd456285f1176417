#include "scanning/PostScanEditorDlg.h"

#include "platform/gavrish/TwainDataSourceManager.h"
#include "platform/modal/ModalQuestion.h"
#include "scanning/PreviewIconItem.h"
#include "scanning/PreviewIconView.h"
#include "scanning/ScannedPageView.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/XStringList.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QStatusBar>

int const PostScanEditorDlg::kPreviewWidth = 120;

PostScanEditorDlg::PostScanEditorDlg(QWidget* parent, char const* name)
  : PostScanEditorDlgBase(parent, name, Qt::Window)
{
  setAttribute(Qt::WA_DeleteOnClose);
  Positioner::Restore(this);
  Vesksplitter::LoadSplitterSettings(mPostScanEditorSplitter, -1, -1);

  // The panes fill their placeholders whole, over the titles and frames that name them in the form.
  for (QGroupBox* placeholder : {mPageViewPlaceholder, mPreviewsPlaceholder})
  {
    placeholder->setTitle(QString());
    placeholder->setFlat(true);
  }
  auto pageLayout = new QHBoxLayout(mPageViewPlaceholder);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageView = new ScannedPageView(this, mPageViewPlaceholder, "PageView");
  pageView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pageView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pageView->setWhatsThis(tr("This is the Page View.  Use this pane to view, magnify, crop & rotate a scanned page.  "
                            "To load a page into this pane, double-click on the page in the Preview (left) pane."));
  pageLayout->addWidget(pageView);

  auto previewLayout = new QHBoxLayout(mPreviewsPlaceholder);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  previews = new PreviewIconView(mPreviewsPlaceholder, "Previews");
  previewLayout->addWidget(previews);

  connect(previews, &QListWidget::itemDoubleClicked, this, &PostScanEditorDlg::openPage);
  connect(previews, &PreviewIconView::returnPressed, this, &PostScanEditorDlg::openPage);
  connect(pageView, &ScannedPageView::pageSaved, this, &PostScanEditorDlg::pageSaved);

  previews->resize(kPreviewWidth, previews->height());
  previews->setWhatsThis(tr("This is the Preview pane.  Use this pane to load and re-order pages.  Double-clicking a "
                            "page in this pane loads that page into the right pane, where you can view, magnify, "
                            "crop & rotate the page.  Drag-n-dropping pages in this pane updates the page ordering."));
  updateToolbar();
}

PostScanEditorDlg::~PostScanEditorDlg()
{
  Positioner::Save(this);
  Vesksplitter::SaveSplitterSettings(mPostScanEditorSplitter);
}

void PostScanEditorDlg::updateToolbar()
{
  resizeToolbarButtons(Toolbar);
}

void PostScanEditorDlg::scan(std::function<void(PostScanEditorDlg& editor, XStringList const& files)> then)
{
  // One scan at a time: the one under way shows its busy state.
  if (!TwainDataSourceManager::Get().startScan(true, [editor = QPointer<PostScanEditorDlg>(this), then](XStringList const& files) {
        QGuiApplication::restoreOverrideCursor();
        if (!editor)
          return;
        editor->setEnabled(true);
        editor->statusBar()->clearMessage();
        emit editor->scanning(false);
        then(*editor, files);
      }))
  {
    // An editor whose first scan could not begin has nothing to show.
    if (!isVisible())
      deleteLater();
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  setEnabled(false);
  statusBar()->showMessage(tr("Scanning..."));
  emit scanning(true);
}

void PostScanEditorDlg::show()
{
  TwainDataSourceManager::Get().resetPageCount();
  scan([](PostScanEditorDlg& editor, XStringList const& files) {
    if (files.isEmpty())
    {
      // A scan stopped at the device is the member's own doing; anything else is told.
      TwainDataSourceManager const& scanner = TwainDataSourceManager::Get();
      QString const failure = scanner.getLastError();
      if (!failure.isEmpty() && !scanner.wasLastScanCancelled())
        ModalQuestion::Box(QMessageBox::Warning, editor.parentWidget(), tr("Scan"), tr("Nothing was scanned: %1.").arg(failure));
      editor.deleteLater();
      return;
    }
    editor.preview(files);
    editor.PostScanEditorDlgBase::show();
  });
}

void PostScanEditorDlg::preview(XStringList const& files)
{
  for (uint32_t i = 0; i < files.getLength(); ++i)
    (new PreviewIconItem(previews))->loadPreview(files.getAtIndex(i));
  previews->arrangePreviews();
}

void PostScanEditorDlg::scanMorePages()
{
  scan([](PostScanEditorDlg& editor, XStringList const& files) { editor.preview(files); });
}

void PostScanEditorDlg::scanOtherSide()
{
  scan([](PostScanEditorDlg& editor, XStringList const& files) {
    PreviewIconView* const previews = editor.previews;
    PreviewIconItem* anchor = previews->previewAt(0);
    for (uint32_t i = files.getLength(); i-- > 0;)
    {
      auto page = anchor ? new PreviewIconItem(previews, anchor) : new PreviewIconItem(previews);
      page->loadPreview(files.getAtIndex(i));
      if (anchor)
        anchor = previews->previewAt(previews->row(page) + 1);
    }
    previews->arrangePreviews();
  });
}

void PostScanEditorDlg::openPage(QListWidgetItem* iItem)
{
  if (!iItem)
    return;
  statusBar()->showMessage(tr("Loading page %1").arg(iItem->text()));
  pageView->open(static_cast<PreviewIconItem*>(iItem)->getPagePath());
}

void PostScanEditorDlg::pageSaved(QString const& iPagePath)
{
  for (int row = 0; row < previews->count(); ++row)
    if (previews->previewAt(row)->isPreviewing(iPagePath))
      previews->previewAt(row)->loadPreview(iPagePath.toLocal8Bit().constData());
  previews->arrangePreviews();
}

void PostScanEditorDlg::deletePage()
{
  int answer = ModalQuestion::Box(QMessageBox::Question, this, tr("Delete Page?"),
                                  tr("Are you sure you want to delete this page from the scanned document?"),
                                  tr("Delete"), tr("Cancel"), QString(), 0, 1);
  if (answer != 0)
    return;
  delete previews->currentItem();
  previews->arrangePreviews();
}

void PostScanEditorDlg::done()
{
  if (!pageView->handleModifiedPage())
    return;
  XStringList files;
  for (int row = 0; row < previews->count(); ++row)
    files.addLast(previews->previewAt(row)->getPagePath().toLocal8Bit().constData());
  emit doneEditing(files);
  close();
}

void PostScanEditorDlg::rotatePage(double degrees, QString const& before, QString const& after)
{
  statusBar()->showMessage(before);
  pageView->rotate(degrees);
  statusBar()->showMessage(after);
}

void PostScanEditorDlg::rotateLeft()
{
  rotatePage(270, tr("Rotating counter-clockwise"), tr("Done rotating counter-clockwise"));
}

void PostScanEditorDlg::rotateRight()
{
  rotatePage(90, tr("Rotating clockwise"), tr("Done rotating clockwise"));
}

void PostScanEditorDlg::crop() { pageView->crop(); }
void PostScanEditorDlg::savePage() { pageView->save(); }
void PostScanEditorDlg::abortSelection() { pageView->abortSelection(); }
void PostScanEditorDlg::zoom() { pageView->zoomSelection(); }

void PostScanEditorDlg::setZoom(double factor)
{
  statusBar()->showMessage(QString::asprintf(qPrintable(tr("Setting zoom level to %3.2f %%")), factor * 100));
  pageView->setZoom(factor);
}

void PostScanEditorDlg::zoom10() { setZoom(0.1); }
void PostScanEditorDlg::zoom20() { setZoom(0.2); }
void PostScanEditorDlg::zoom30() { setZoom(0.3); }
void PostScanEditorDlg::zoom40() { setZoom(0.4); }
void PostScanEditorDlg::zoom50() { setZoom(0.5); }
void PostScanEditorDlg::zoom60() { setZoom(0.6); }
void PostScanEditorDlg::zoom70() { setZoom(0.7); }
void PostScanEditorDlg::zoom80() { setZoom(0.8); }
void PostScanEditorDlg::zoom90() { setZoom(0.9); }
void PostScanEditorDlg::zoom100() { setZoom(1.0); }
void PostScanEditorDlg::zoom110() { setZoom(1.1); }
void PostScanEditorDlg::zoom120() { setZoom(1.2); }
void PostScanEditorDlg::zoom130() { setZoom(1.3); }
void PostScanEditorDlg::zoom140() { setZoom(1.4); }
void PostScanEditorDlg::zoom150() { setZoom(1.5); }
void PostScanEditorDlg::zoom160() { setZoom(1.6); }
void PostScanEditorDlg::zoom170() { setZoom(1.7); }
void PostScanEditorDlg::zoom180() { setZoom(1.8); }
void PostScanEditorDlg::zoom190() { setZoom(1.9); }
void PostScanEditorDlg::zoom200() { setZoom(2.0); }
void PostScanEditorDlg::zoomFit() { setZoom(pageView->getBestFitZoom()); }
void PostScanEditorDlg::zoomToHeight() { setZoom(pageView->getBestHeightZoom()); }
void PostScanEditorDlg::zoomToWidth() { setZoom(pageView->getBestWidthZoom()); }

void PostScanEditorDlg::help()
{
  SkillSet::DisplayHelpTopic("VSK", "RuzizorEdezivu", "postScanEditor.html");
}
