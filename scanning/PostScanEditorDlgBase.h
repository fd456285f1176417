#pragma once
// The form of the scanned page editor, built in code: the splitter with the places of the preview
// pane and the page view, 35 actions, the tool bar "Toolbar" and the menu bar "MenuBar" with the
// menus 1 to 4. Its slots only report that they are not implemented; PostScanEditorDlg does.
#include "skillsdk/VeskmainWindow.h"

class QAction;
class QGroupBox;
class QMenu;
class QSplitter;
class QToolBar;
class QVBoxLayout;

class PostScanEditorDlgBase : public VeskmainWindow
{
  Q_OBJECT

public:
  // The zoom steps, in per cent, of the actions mZoom10Action to mZoom200Action.
  static int const kZoomSteps = 20;

  explicit PostScanEditorDlgBase(QWidget* parent = nullptr, char const* name = nullptr,
                                 Qt::WindowFlags flags = Qt::Window);
  ~PostScanEditorDlgBase() override;

  QSplitter* mPostScanEditorSplitter;
  QGroupBox* mPreviewsPlaceholder;
  QGroupBox* mPageViewPlaceholder;
  QToolBar* Toolbar;
  QMenu* mFileMenu;
  QMenu* mEditMenu;
  QMenu* mZoomMenu;
  QMenu* mHelpMenu;

  QAction* mRotateLeftAction;
  QAction* mRotateRightAction;
  // mZoom10Action to mZoom200Action, by step: mZoomActions[0] is 10%, mZoomActions[19] 200%.
  QAction* mZoomActions[kZoomSteps];
  QAction* mCropAction;
  QAction* mZoomAction;
  QAction* mScanOtherSideAction;
  QAction* mSaveAction;
  QAction* mAbortSelectionAction;
  QAction* mDeleteAction;
  QAction* mZoomWidthAction;
  QAction* mZoomHeightAction;
  QAction* mZoomFitAction;
  QAction* mHelpAction;
  QAction* mWhatsThisAction;
  QAction* mDoneAction;
  QAction* mScanMoreAction;

  // The menu bar's menu of that identifier (1 to 4); null for any other.
  QMenu* getMenu(int id) const;

public slots:
  virtual void fileNew();
  virtual void fileOpen();
  virtual void fileSave();
  virtual void fileSaveAs();
  virtual void filePrint();
  virtual void fileExit();
  virtual void editUndo();
  virtual void editRedo();
  virtual void editCut();
  virtual void editCopy();
  virtual void editPaste();
  virtual void editFind();
  virtual void helpIndex();
  virtual void helpContents();
  virtual void helpAbout();

  virtual void rotateLeft();
  virtual void rotateRight();
  virtual void zoom10();
  virtual void zoom20();
  virtual void zoom30();
  virtual void zoom40();
  virtual void zoom50();
  virtual void zoom60();
  virtual void zoom70();
  virtual void zoom80();
  virtual void zoom90();
  virtual void zoom100();
  virtual void zoom110();
  virtual void zoom120();
  virtual void zoom130();
  virtual void zoom140();
  virtual void zoom150();
  virtual void zoom160();
  virtual void zoom170();
  virtual void zoom180();
  virtual void zoom190();
  virtual void zoom200();
  virtual void crop();
  virtual void zoom();
  virtual void scanOtherSide();
  virtual void savePage();
  virtual void abortSelection();
  virtual void deletePage();
  virtual void zoomToWidth();
  virtual void zoomToHeight();
  virtual void zoomFit();
  virtual void help();
  virtual void done();
  virtual void scanMorePages();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* PostScanEditorDlgBaseLayout;

private:
  void notImplemented(char const* slot) const;
};
