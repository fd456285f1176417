#include "scanning/PostScanEditorDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The zoom action of a step, by its percentage.
QAction*& zoomStep(QAction* (&actions)[PostScanEditorDlgBase::kZoomSteps], int percent)
{
  return actions[percent / 10 - 1];
}

// Text, menu text and "What's This" text of an action; its tool tip and tool-bar label are the text.
void setTexts(QAction* action, QString const& text, QString const& menuText, QString const& whatsThis)
{
  action->setText(menuText.isEmpty() ? text : menuText);
  action->setIconText(text);
  action->setToolTip(text);
  action->setWhatsThis(whatsThis);
}

} // namespace

PostScanEditorDlgBase::PostScanEditorDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : VeskmainWindow(parent, name ? name : "PostScanEditorDlgBase")
{
  setWindowFlags(flags | Qt::Window);
  statusBar();

  auto central = new QWidget(this);
  central->setObjectName("qt_central_widget");
  setCentralWidget(central);
  PostScanEditorDlgBaseLayout = new QVBoxLayout(central);
  PostScanEditorDlgBaseLayout->setObjectName("PostScanEditorDlgBaseLayout");
  PostScanEditorDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  PostScanEditorDlgBaseLayout->setSpacing(6);
  mPostScanEditorSplitter = new QSplitter(Qt::Horizontal, central);
  mPostScanEditorSplitter->setObjectName("mPostScanEditorSplitter");
  mPostScanEditorSplitter->setChildrenCollapsible(false);
  mPreviewsPlaceholder = new QGroupBox(mPostScanEditorSplitter);
  mPreviewsPlaceholder->setObjectName("mPreviewsPlaceholder");
  mPreviewsPlaceholder->setMaximumSize(320, 32767);
  mPageViewPlaceholder = new QGroupBox(mPostScanEditorSplitter);
  mPageViewPlaceholder->setObjectName("mPageViewPlaceholder");
  PostScanEditorDlgBaseLayout->addWidget(mPostScanEditorSplitter);

  auto makeAction = [this](char const* objectName, char const* icon) {
    auto action = new QAction(this);
    action->setObjectName(objectName);
    if (icon)
      action->setIcon(QtMIMEfactory::GetPixmap(icon));
    return action;
  };
  mRotateLeftAction = makeAction("mRotateLeftAction", "undo24.png");
  mRotateRightAction = makeAction("mRotateRightAction", "redo24.png");
  for (int percent = 100; percent >= 10; percent -= 10)
    zoomStep(mZoomActions, percent) = makeAction(qPrintable(QString("mZoom%1Action").arg(percent)), nullptr);
  for (int percent = 110; percent <= 200; percent += 10)
    zoomStep(mZoomActions, percent) = makeAction(qPrintable(QString("mZoom%1Action").arg(percent)), nullptr);
  mCropAction = makeAction("mCropAction", "crop24.png");
  mZoomAction = makeAction("mZoomAction", "search24.png");
  mScanOtherSideAction = makeAction("mScanOtherSideAction", "copyAsShared24.png");
  mSaveAction = makeAction("mSaveAction", "save.png");
  mAbortSelectionAction = makeAction("mAbortSelectionAction", "delete.png");
  mDeleteAction = makeAction("mDeleteAction", "cancel.png");
  mZoomWidthAction = makeAction("mZoomWidthAction", nullptr);
  mZoomHeightAction = makeAction("mZoomHeightAction", nullptr);
  mZoomFitAction = makeAction("mZoomFitAction", nullptr);
  mHelpAction = makeAction("mHelpAction", "help24.png");
  mWhatsThisAction = makeAction("mWhatsThisAction", "whatThis24.png");
  mDoneAction = makeAction("mDoneAction", "ok24.png");
  mScanMoreAction = makeAction("mScanMoreAction", "forwardTask24.png");

  Toolbar = new QToolBar(this);
  Toolbar->setObjectName("Toolbar");
  addToolBar(Qt::TopToolBarArea, Toolbar);
  Toolbar->addAction(mDoneAction);
  Toolbar->addSeparator();
  Toolbar->addSeparator();
  Toolbar->addActions({mZoomAction, mCropAction, mRotateLeftAction, mRotateRightAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mScanOtherSideAction, mScanMoreAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mWhatsThisAction, mHelpAction});

  QMenuBar* bar = menuBar();
  bar->setObjectName("MenuBar");
  mFileMenu = new QMenu(this);
  mFileMenu->addAction(mSaveAction);
  mFileMenu->addSeparator();
  mFileMenu->addAction(mDoneAction);
  mEditMenu = new QMenu(this);
  mEditMenu->addAction(mAbortSelectionAction);
  mEditMenu->addSeparator();
  mEditMenu->addActions({mCropAction, mRotateLeftAction, mRotateRightAction});
  mEditMenu->addSeparator();
  mEditMenu->addAction(mDeleteAction);
  mZoomMenu = new QMenu(this);
  mZoomMenu->addActions({mZoomFitAction, mZoomHeightAction, mZoomWidthAction});
  mZoomMenu->addSeparator();
  for (QAction* step : mZoomActions)
    mZoomMenu->addAction(step);
  mHelpMenu = new QMenu(this);
  mHelpMenu->addActions({mWhatsThisAction, mHelpAction});
  int id = 1;
  for (QMenu* menu : {mFileMenu, mEditMenu, mZoomMenu, mHelpMenu})
    bar->addMenu(menu)->setData(id++);
  bar->addSeparator();

  languageChange();
  resize(QSize(902, 888).expandedTo(minimumSizeHint()));

  connect(mRotateLeftAction, &QAction::triggered, this, &PostScanEditorDlgBase::rotateLeft);
  connect(mRotateRightAction, &QAction::triggered, this, &PostScanEditorDlgBase::rotateRight);
  void (PostScanEditorDlgBase::*const zoomSlots[kZoomSteps])() = {
    &PostScanEditorDlgBase::zoom10,  &PostScanEditorDlgBase::zoom20,  &PostScanEditorDlgBase::zoom30,
    &PostScanEditorDlgBase::zoom40,  &PostScanEditorDlgBase::zoom50,  &PostScanEditorDlgBase::zoom60,
    &PostScanEditorDlgBase::zoom70,  &PostScanEditorDlgBase::zoom80,  &PostScanEditorDlgBase::zoom90,
    &PostScanEditorDlgBase::zoom100, &PostScanEditorDlgBase::zoom110, &PostScanEditorDlgBase::zoom120,
    &PostScanEditorDlgBase::zoom130, &PostScanEditorDlgBase::zoom140, &PostScanEditorDlgBase::zoom150,
    &PostScanEditorDlgBase::zoom160, &PostScanEditorDlgBase::zoom170, &PostScanEditorDlgBase::zoom180,
    &PostScanEditorDlgBase::zoom190, &PostScanEditorDlgBase::zoom200};
  for (int step = 0; step < kZoomSteps; ++step)
    connect(mZoomActions[step], &QAction::triggered, this, zoomSlots[step]);
  connect(mCropAction, &QAction::triggered, this, &PostScanEditorDlgBase::crop);
  connect(mZoomAction, &QAction::triggered, this, &PostScanEditorDlgBase::zoom);
  connect(mScanOtherSideAction, &QAction::triggered, this, &PostScanEditorDlgBase::scanOtherSide);
  connect(mSaveAction, &QAction::triggered, this, &PostScanEditorDlgBase::savePage);
  connect(mAbortSelectionAction, &QAction::triggered, this, &PostScanEditorDlgBase::abortSelection);
  connect(mDeleteAction, &QAction::triggered, this, &PostScanEditorDlgBase::deletePage);
  connect(mZoomWidthAction, &QAction::triggered, this, &PostScanEditorDlgBase::zoomToWidth);
  connect(mZoomHeightAction, &QAction::triggered, this, &PostScanEditorDlgBase::zoomToHeight);
  connect(mZoomFitAction, &QAction::triggered, this, &PostScanEditorDlgBase::zoomFit);
  connect(mHelpAction, &QAction::triggered, this, &PostScanEditorDlgBase::help);
  connect(mWhatsThisAction, &QAction::triggered, this, &QMainWindow::whatsThis);
  connect(mDoneAction, &QAction::triggered, this, &PostScanEditorDlgBase::done);
  connect(mScanMoreAction, &QAction::triggered, this, &PostScanEditorDlgBase::scanMorePages);
}

PostScanEditorDlgBase::~PostScanEditorDlgBase() = default;

QMenu* PostScanEditorDlgBase::getMenu(int id) const
{
  for (QAction* entry : menuBar()->actions())
    if (entry->menu() && entry->data().toInt() == id)
      return entry->menu();
  return nullptr;
}

void PostScanEditorDlgBase::languageChange()
{
  setWindowTitle(tr("Post-scan Editor"));
  mPreviewsPlaceholder->setTitle(tr("insert preview here"));
  mPageViewPlaceholder->setTitle(tr("insert page view here"));
  setTexts(mRotateLeftAction, tr("Rotate Left"), tr("Rotate &Left"),
           tr("Click this to rotate the page counter-clockwise 90 degrees."));
  mRotateLeftAction->setShortcut(QKeySequence(tr("Ctrl+Left")));
  setTexts(mRotateRightAction, tr("Rotate Right"), tr("Rotate &Right"),
           tr("Click this to rotate the page clockwise 90 degrees."));
  mRotateRightAction->setShortcut(QKeySequence(tr("Ctrl+Right")));
  // 10% to 100% on Ctrl+1 to Ctrl+0, 110% to 200% on the shifted digits of a US keyboard.
  char const* const shiftedDigits = "!@#$%^&*()";
  for (int step = 0; step < kZoomSteps; ++step)
  {
    int percent = (step + 1) * 10;
    QString text = QString("%1%").arg(percent);
    setTexts(mZoomActions[step], text, text, tr("Click this to set the magnification at %1%.").arg(percent));
    mZoomActions[step]->setShortcut(QKeySequence(
      step < 10 ? QString("Ctrl+%1").arg((step + 1) % 10) : QString("Ctrl+Shift+%1").arg(shiftedDigits[step - 10])));
  }
  setTexts(mCropAction, tr("Crop"), tr("&Crop"),
           tr("Click this to crop a page.  Drag across the page first to define the bounding rectangle before "
              "clicking this."));
  mCropAction->setShortcut(QKeySequence(tr("Ctrl+Space")));
  setTexts(mZoomAction, tr("Zoom in"), tr("&Zoom in"),
           tr("Click this to magnify a selected area of a page.  Drag across the page first to define the bounding "
              "rectangle before clicking this."));
  mZoomAction->setToolTip(tr("Zoom in"));
  mZoomAction->setShortcut(QKeySequence(tr("Ctrl+Return")));
  setTexts(mScanOtherSideAction, tr("Scan 2nd Side"), QString(),
           tr("Click this to scan the other side of a double-sided document.  Pages will be inserted so that the "
              "document's original page ordering is maintained."));
  mScanOtherSideAction->setShortcut(QKeySequence(tr("Ctrl+O")));
  setTexts(mSaveAction, tr("Save"), tr("&Save"),
           tr("Click this to save any changes (cropping or rotating) you've done to the current page."));
  mSaveAction->setShortcut(QKeySequence(tr("Ctrl+S")));
  setTexts(mAbortSelectionAction, tr("Cancel Selection"), tr("Cancel &Selection"),
           tr("Click this to cancel any selection you've made."));
  mAbortSelectionAction->setShortcut(QKeySequence(tr("Esc")));
  setTexts(mDeleteAction, tr("Delete Page"), tr("&Delete Page"),
           tr("Click this to delete the page hilited in the preview pane (on the left)."));
  mDeleteAction->setShortcut(QKeySequence(tr("Del")));
  setTexts(mZoomWidthAction, tr("Fit Width"), tr("Fit &Width"),
           tr("Click this to magnify the page so that it fits horizontally in the viewable area."));
  mZoomWidthAction->setShortcut(QKeySequence(tr("Ctrl+I")));
  setTexts(mZoomHeightAction, tr("Fit Height"), tr("Fit &Height"),
           tr("Click this to magnify the page so that it fits vertically in the viewable area."));
  mZoomHeightAction->setShortcut(QKeySequence(tr("Ctrl+H")));
  setTexts(mZoomFitAction, tr("Show Entire Page"), tr("Show &Entire Page"),
           tr("Click this to magnify the page so that it just fits in the viewable area."));
  mZoomFitAction->setShortcut(QKeySequence(tr("Ctrl+E")));
  setTexts(mHelpAction, tr("Help"), tr("&Help"),
           tr("Click this to open a web browser to a page describing this dialog in detail."));
  setTexts(mWhatsThisAction, tr("What's This?"), tr("&What's This?"),
           tr("Click this to enter \"What's This\" mode.  When you're in this mode, you'll see a brief descriptive "
              "paragraph of the next thing you click on."));
  mWhatsThisAction->setShortcut(QKeySequence(tr("Shift+F1")));
  setTexts(mDoneAction, tr("Done"), tr("&Done"),
           tr("Click this once you're satisfied with the scanned pages and you're ready to upload the scanned "
              "document to the server."));
  mDoneAction->setShortcut(QKeySequence(tr("Ctrl+Q")));
  setTexts(mScanMoreAction, tr("Scan More"), tr("Scan &More"),
           tr("Click this to scan more pages and append them to the pages you've already scanned."));
  mScanMoreAction->setShortcut(QKeySequence(tr("Ctrl+M")));
  Toolbar->setWindowTitle(tr("Toolbar"));
  mFileMenu->setTitle(tr("&File"));
  mEditMenu->setTitle(tr("&Edit"));
  mZoomMenu->setTitle(tr("Zoom"));
  mHelpMenu->setTitle(tr("&Help"));
}

void PostScanEditorDlgBase::notImplemented(char const* slot) const
{
  qWarning("PostScanEditorDlgBase::%s: Not implemented yet", slot);
}

void PostScanEditorDlgBase::fileNew() { notImplemented("fileNew()"); }
void PostScanEditorDlgBase::fileOpen() { notImplemented("fileOpen()"); }
void PostScanEditorDlgBase::fileSave() { notImplemented("fileSave()"); }
void PostScanEditorDlgBase::fileSaveAs() { notImplemented("fileSaveAs()"); }
void PostScanEditorDlgBase::filePrint() { notImplemented("filePrint()"); }
void PostScanEditorDlgBase::fileExit() { notImplemented("fileExit()"); }
void PostScanEditorDlgBase::editUndo() { notImplemented("editUndo()"); }
void PostScanEditorDlgBase::editRedo() { notImplemented("editRedo()"); }
void PostScanEditorDlgBase::editCut() { notImplemented("editCut()"); }
void PostScanEditorDlgBase::editCopy() { notImplemented("editCopy()"); }
void PostScanEditorDlgBase::editPaste() { notImplemented("editPaste()"); }
void PostScanEditorDlgBase::editFind() { notImplemented("editFind()"); }
void PostScanEditorDlgBase::helpIndex() { notImplemented("helpIndex()"); }
void PostScanEditorDlgBase::helpContents() { notImplemented("helpContents()"); }
void PostScanEditorDlgBase::helpAbout() { notImplemented("helpAbout()"); }
void PostScanEditorDlgBase::rotateLeft() { notImplemented("rotateLeft()"); }
void PostScanEditorDlgBase::rotateRight() { notImplemented("rotateRight()"); }
void PostScanEditorDlgBase::zoom10() { notImplemented("zoom10()"); }
void PostScanEditorDlgBase::zoom20() { notImplemented("zoom20()"); }
void PostScanEditorDlgBase::zoom30() { notImplemented("zoom30()"); }
void PostScanEditorDlgBase::zoom40() { notImplemented("zoom40()"); }
void PostScanEditorDlgBase::zoom50() { notImplemented("zoom50()"); }
void PostScanEditorDlgBase::zoom60() { notImplemented("zoom60()"); }
void PostScanEditorDlgBase::zoom70() { notImplemented("zoom70()"); }
void PostScanEditorDlgBase::zoom80() { notImplemented("zoom80()"); }
void PostScanEditorDlgBase::zoom90() { notImplemented("zoom90()"); }
void PostScanEditorDlgBase::zoom100() { notImplemented("zoom100()"); }
void PostScanEditorDlgBase::zoom110() { notImplemented("zoom110()"); }
void PostScanEditorDlgBase::zoom120() { notImplemented("zoom120()"); }
void PostScanEditorDlgBase::zoom130() { notImplemented("zoom130()"); }
void PostScanEditorDlgBase::zoom140() { notImplemented("zoom140()"); }
void PostScanEditorDlgBase::zoom150() { notImplemented("zoom150()"); }
void PostScanEditorDlgBase::zoom160() { notImplemented("zoom160()"); }
void PostScanEditorDlgBase::zoom170() { notImplemented("zoom170()"); }
void PostScanEditorDlgBase::zoom180() { notImplemented("zoom180()"); }
void PostScanEditorDlgBase::zoom190() { notImplemented("zoom190()"); }
void PostScanEditorDlgBase::zoom200() { notImplemented("zoom200()"); }
void PostScanEditorDlgBase::crop() { notImplemented("crop()"); }
void PostScanEditorDlgBase::zoom() { notImplemented("zoom()"); }
void PostScanEditorDlgBase::scanOtherSide() { notImplemented("scanOtherSide()"); }
void PostScanEditorDlgBase::savePage() { notImplemented("savePage()"); }
void PostScanEditorDlgBase::abortSelection() { notImplemented("abortSelection()"); }
void PostScanEditorDlgBase::deletePage() { notImplemented("deletePage()"); }
void PostScanEditorDlgBase::zoomToWidth() { notImplemented("zoomToWidth()"); }
void PostScanEditorDlgBase::zoomToHeight() { notImplemented("zoomToHeight()"); }
void PostScanEditorDlgBase::zoomFit() { notImplemented("zoomFit()"); }
void PostScanEditorDlgBase::help() { notImplemented("help()"); }
void PostScanEditorDlgBase::done() { notImplemented("done()"); }
void PostScanEditorDlgBase::scanMorePages() { notImplemented("scanMorePages()"); }
