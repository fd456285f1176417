#pragma once
// The form of the CSV import window: a tool bar (Open | New, Delete, Unmap | Context Sensitive Help,
// Help), a split pane with the file's column list on the left and the attribute tree on the right,
// and the Import, Undo Import and Close buttons. Its slots do nothing; CsvImportDlg gives them their
// work.
#include <QMainWindow>

class LegacyListViewItem;
class MapListView;
class QAction;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class QtListViewSig;

class CsvImportDlgBase : public QMainWindow
{
  Q_OBJECT

public:
  explicit CsvImportDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = Qt::Window);
  ~CsvImportDlgBase() override;

  QSplitter* Splitter2;
  QtListViewSig* mTitleListView;
  MapListView* mMapListView;
  QPushButton* mImportButton;
  QPushButton* mUndoButton;
  QPushButton* mCloseButton;
  QToolBar* mToolBar;
  QAction* mOpenAction;
  QAction* mNewAction;
  QAction* mDeleteAction;
  QAction* mUnmapAction;
  QAction* mContextHelpAction;
  QAction* mOnlineHelpAction;

public slots:
  virtual void onOpenActionActivated();
  virtual void onOnlineHelpActionActivated();
  virtual void onContextHelpActionActivated();
  virtual void onUnmapActionActivated();
  virtual void onDeleteActionActivated();
  virtual void onNewActionActivated();
  virtual void onImportButtonClicked();
  virtual void onUndoButtonClicked();
  virtual void onCloseButtonClicked();
  virtual void onMapListViewSelectionChanged();
  virtual void onMapListViewItemRenamed(LegacyListViewItem* item, int column, QString const& text);

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* CsvImportDlgBaseLayout;
  QHBoxLayout* Layout5;
};
