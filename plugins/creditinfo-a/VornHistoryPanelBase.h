#pragma once
#include <QMainWindow>

class LegacyListViewItem;
class QAction;
class QToolBar;
class QVBoxLayout;
class VornHistoryListView;

// The form of the Vorn credit history panel: the table of disputed credit items under a toolbar of
// new, delete, cut, copy and paste. A main window, so that the toolbar docks at the top of the panel.
// Each slot only warns here; VornHistoryPanel gives them their work.
class VornHistoryPanelBase : public QMainWindow
{
  Q_OBJECT

public:
  VornHistoryPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~VornHistoryPanelBase() override;

  VornHistoryListView* mHistory;
  QToolBar* mToolBar;
  QAction* mEditCutAction;
  QAction* mEditCopyAction;
  QAction* mEditPasteAction;
  QAction* mAddAction;
  QAction* mDeleteAction;

public slots:
  virtual void editCut();
  virtual void addEntry();
  virtual void editPaste();
  virtual void deleteEntries();
  virtual void copyEntries();
  virtual void printMasterDeleteForm();
  virtual void previewMasterDeleteForm();
  virtual void historyClicked(LegacyListViewItem* item, QPoint const& position, int column);

protected:
  QVBoxLayout* VornHistoryPanelBaseLayout;

protected slots:
  virtual void languageChange();
};
