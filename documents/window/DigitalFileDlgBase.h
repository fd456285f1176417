#pragma once
// DigitalFileDlgBase: the form of the document manager window, built in code. A folder tree
// beside the items of the current folder, the tools bar and the address bar with the location
// box, and the actions of the window's commands. Every slot is empty here; the window overrides
// the ones it handles.
#include "utility/XObject.h"

#include <QMainWindow>

class DigitalFileTreeView;
class LegacyListViewItem;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QSplitter;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class DigitalFileDlgBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  DigitalFileDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~DigitalFileDlgBase() override;

  QSplitter* mDigitalFileSplitter;
  DigitalFileTreeView* mDigitalFileTreeView;
  DigitalFileTreeView* mDigitalFileListView;
  QLabel* mTextLabel;
  QComboBox* mLocationComboBox;
  QToolButton* mLocationPushButton;
  QToolBar* mToolsToolBar;
  QToolBar* mAddressToolBar;
  QAction* mCutAction;
  QAction* mCopyAction;
  QAction* mPasteAction;
  QAction* mUndoAction;
  QAction* mRedoAction;
  QAction* mNewFolderAction;
  QAction* mNewContactNoteAction;
  QAction* mNewEmailAction;
  QAction* mStartProjectAction;
  QAction* mCopyAsSharedAction;
  QAction* mDeleteAction;
  // Not exclusive; shown as the drop-down button below, whose own click and whose entries all
  // count as the group's activation.
  QActionGroup* mPadlockOptions;
  QToolButton* mPadlockButton;
  QAction* mEditPadlockAction;
  QAction* mPrivateClientSiteAction;
  QAction* mInsertAction;
  QAction* mExportAction;
  QAction* mMasterAction;
  QAction* mAccessLog;
  QAction* mScanAction;
  QAction* mPrintAction;
  QAction* mPropertiesAction;

public slots:
  virtual void onApplyPadlockClicked();
  virtual void onDeleteClicked();
  virtual void onChangeScannerClicked();
  virtual void onCopyAsSharedClicked();
  virtual void onStartProjectClicked();
  virtual void onNewEmailClicked();
  virtual void onInsertFormClicked();
  virtual void onNewRelatedContactClicked();
  virtual void onNewContactNoteClicked();
  virtual void onNewFolderClicked();
  virtual void onRedoClicked();
  virtual void onUndoClicked();
  virtual void onCutClicked();
  virtual void onPasteClicked();
  virtual void onCopyClicked();
  virtual void onLocationButtonClicked();
  virtual void onComboBoxActivated(QString const& text);
  virtual void onTreeViewItemRenamed(LegacyListViewItem* row, int column, QString const& text);
  virtual void onContextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column);
  virtual void onTreeViewClicked(LegacyListViewItem* row, QPoint const& position, int column);
  virtual void onTreeViewClicked(LegacyListViewItem* row);
  virtual void onDFTCurrentChanged(LegacyListViewItem* row);
  virtual void onListViewItemRenamed(LegacyListViewItem* row, int column, QString const& text);
  virtual void onListViewDoubleClicked(LegacyListViewItem* row);
  virtual void onListViewPressed(LegacyListViewItem* row);
  virtual void onListViewClicked(LegacyListViewItem* row, QPoint const& position, int column);
  virtual void onListViewClicked(LegacyListViewItem* row);
  virtual void onListViewCurrentChanged(LegacyListViewItem* row);
  virtual void onListViewSelectionChanged();
  virtual void onEditPadlockToggled();
  virtual void onPrivateClientSiteClicked();
  virtual void onInsertClicked();
  virtual void onTreeViewExpanded(LegacyListViewItem* row);
  virtual void onExportClicked();
  virtual void onMasterActionActivated();
  virtual void digitalFileTreeViewDoubleClicked(LegacyListViewItem* row);
  virtual void accessLogActivated();
  virtual void onScanClicked();
  virtual void onPrintClicked();
  virtual void onProperties();

protected slots:
  virtual void languageChange();

private:
  void makeActions();
  void makeBars();
  void connectForm();

  QVBoxLayout* DigitalFileDlgBaseLayout;
};
