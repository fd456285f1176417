#pragma once
#include <QMainWindow>

class GraphListView;
class LegacyListViewItem;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class QtPerformanceGraph;

// The form of the performance manager window: the tree of graphs and reports beside a title over
// the 3-D ring chart, under a tool bar. Its slots only log that they are not implemented; the
// windows built on it give them their work.
class PerformanceManagerDlgBase : public QMainWindow
{
  Q_OBJECT

public:
  explicit PerformanceManagerDlgBase(QWidget* parent = nullptr, char const* name = nullptr,
                                     Qt::WindowFlags fl = Qt::Window);
  ~PerformanceManagerDlgBase() override;

  QObject* qObject();

  QSplitter* Splitter7;
  GraphListView* mReportsTree;
  QWidget* Layout9;
  QLabel* mPerfgraphTitle;
  QtPerformanceGraph* tPerformanceGraph2;
  QToolBar* Toolbar;
  QAction* mOpenAction;
  QAction* mSaveAsAction;
  QAction* mCutAction;
  QAction* mCopyAction;
  QAction* mPasteAction;
  QAction* mPrintAction;
  QAction* mReportsAction;
  QAction* mWhatsThisAction;
  QAction* mHelpAction;

public slots:
  virtual void selectionChanged(LegacyListViewItem* item);
  virtual void setPerfgraphTitle();
  virtual void onGenerateReport();
  virtual void onOpenActivated();
  virtual void onSaveActivated();
  virtual void onWhatsThisActivated();
  virtual void onHelpActivated();

protected slots:
  virtual void languageChange();

private slots:
  // Copy puts the window's picture on the clipboard; Print prints the chart's picture on the
  // printer chosen in the print dialog.
  void copyPicture();
  void printChart();

protected:
  // Empties the tree without its signals: the selection moving off a removed item selects
  // nothing.
  void clearTree();

  QGridLayout* PerformanceManagerDlgBaseLayout;
  QVBoxLayout* Layout9Layout;
  QHBoxLayout* Layout8;
};
