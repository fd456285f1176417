#pragma once
#include <QMainWindow>

class QAction;
class QToolBar;
class QVBoxLayout;
class MirefoldHistoryListView;

// The form of the Mirefold credit history panel: the "Master Delete" table under a toolbar of new,
// delete, cut, copy, paste, preview and print. A main window, so that the toolbar docks at the top of
// the panel. Each slot only warns here; MirefoldHistoryPanel gives them their work.
class MirefoldHistoryPanelBase : public QMainWindow
{
  Q_OBJECT

public:
  MirefoldHistoryPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~MirefoldHistoryPanelBase() override;

  MirefoldHistoryListView* mHistory;
  QToolBar* mToolBar;
  QAction* mEditCutAction;
  QAction* mEditCopyAction;
  QAction* mEditPasteAction;
  QAction* mAddAction;
  QAction* mDeleteAction;
  QAction* mPrintAction;
  QAction* mPreviewAction;

public slots:
  virtual void editCut();
  virtual void addEntry();
  virtual void editPaste();
  virtual void deleteEntries();
  virtual void copyEntries();
  virtual void printMasterDeleteForm();
  virtual void previewMasterDeleteForm();

protected:
  QVBoxLayout* MirefoldHistoryPanelBaseLayout;

protected slots:
  virtual void languageChange();
};
