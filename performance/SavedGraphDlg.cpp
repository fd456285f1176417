/*
 * Shows an imported graph tree beside a chart and draws from the data saved with it. The
 * constructor fetches the two branches, fills the tree and selects its first item. From then on
 * clicks and drill-downs both go through selectionChanged, which opens a report window for a
 * report node, or builds a temporary graph, copies it to the chart widget and discards it.
 * Database access takes place inside a SmartTransaction, and the destructor removes the imported
 * root.
 */
#include "performance/SavedGraphDlg.h"

#include "chart3d/QtPerformanceGraph.h"
#include "chart3d/QtPerformanceGraphWidget.h"
#include "composerdata/MetaGraph.h"
#include "controls/OutsideText.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "performance/GraphListView.h"
#include "performance/PerformanceManagerDlg.h"
#include "performance/ReportDisplayDlg.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QAction>
#include <QLabel>
#include <QWhatsThis>

SavedGraphDlg::SavedGraphDlg(xcptref<SmartObject> root, QWidget* parent, char const* name, Qt::WindowFlags flags)
  : PerformanceManagerDlgBase(parent, name, flags), importedRoot(root)
{
  // Closing the window therefore runs the destructor, which is what removes the imported tree from
  // the database.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(name ? name : ""));
  mSaveAsAction->setEnabled(false);
  mReportsAction->setEnabled(false);
  mPerfgraphTitle->clear();
  tPerformanceGraph2->graphWidget->hide();
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    graphTree = root->getChildWithName(MetaGraph::kMetaGraphs);
    graphData = root->getChildWithName(kGraphData);
  }
  displayTreeList();
  // An empty tree has no first item; the null is ignored and the chart stays hidden.
  selectionChanged(mReportsTree->firstChild());
  connect(tPerformanceGraph2->graphWidget, &QtPerformanceGraphWidget::drillDownRequested, this,
          &SavedGraphDlg::getDrillDownGraph);
}

// The whole imported file goes, its data included: nothing else refers to it.
SavedGraphDlg::~SavedGraphDlg()
{
  // The items go first, since they refer to nodes of the tree that is about to be removed.
  clearTree();
  SmartTransaction removing(SkillSetManager::GetDB());
  modify(importedRoot)->shatter();
}

void SavedGraphDlg::displayTreeList()
{
  clearTree();
  SmartTransaction reading(SkillSetManager::GetDB());
  for (SmartIterator it = graphTree->getIterToFirstAbstractChild(); !it.isNull();)
    mReportsTree->loadList(mReportsTree, nullptr, it.next(nullptr), XString());
}

void SavedGraphDlg::selectionChanged(LegacyListViewItem* item)
{
  if (!item)
    return;
  // Hidden before anything is looked up, so each early return below leaves no chart of an earlier
  // selection on view.
  tPerformanceGraph2->graphWidget->hide();
  SmartTransaction reading(SkillSetManager::GetDB());
  xcptref<SmartObject> const node = SmartListView::ObjectOf(item);
  if (!node)
    return;
  if (!node->isOfType(MetaGraph::GetType())) {
    displayReport(node);
    return;
  }
  // Graph and data are matched by title: a node titled Sales is drawn from the child Sales of the
  // data branch.
  xcptref<SmartObject> const data =
    graphData->getChildWithName(node->getXString(PerformanceGraph::kTitle, "").getConst());
  if (!data)
    return;
  xcptref<MetaGraph> const graph(node);
  xcptref<SmartObject> const drawn = graph->getPerformanceGraph(data, XString());
  if (!drawn)
    return;
  currentGraph = node;
  // Removes the temporary graph on every way out, the return after a failure included. Being
  // declared after the transaction, it is destroyed first, while the transaction is still open.
  // The noexcept(false) lets an exception from shatter leave the destructor instead of ending the
  // program.
  struct Shatter
  {
    xcptref<SmartObject> const& graph;
    ~Shatter() noexcept(false) { modify(graph)->shatter(); }
  } const shatter{drawn};
  try {
    chartLabels = PerformanceManagerDlg::CopyToWidget(drawn, tPerformanceGraph2->graphWidget);
  } catch (XException const& failure) {
    // A saved graph without wedges has no chart: the chart stays hidden.
    qWarning("The saved graph cannot be drawn: %s", failure.what());
    return;
  }
  tPerformanceGraph2->graphWidget->show();
  OutsideText::Show(mPerfgraphTitle, QString::fromUtf8(graph->getTitle(XString()).getConst()));
  PerformanceManagerDlg::SelectSilently(mReportsTree, item);
}

// Reads the node without opening a transaction, relying on the one its caller selectionChanged
// holds.
void SavedGraphDlg::displayReport(xcptref<SmartObject> node)
{
  XString const text = node->getXString(kReportData, "");
  (new ReportDisplayDlg(text.getConst(), nullptr, nullptr, Qt::Window))->show();
}

void SavedGraphDlg::getDrillDownGraph(QString iWedgeName, QString iCoreName)
{
  LegacyListViewItem* item;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    item = PerformanceManagerDlg::DrillDownItem(mReportsTree, currentGraph, iWedgeName, iCoreName);
  }
  // When the tree has no matching item, the present chart simply stays.
  if (item)
    selectionChanged(item);
}

void SavedGraphDlg::onOpenActivated()
{
  PerformanceManagerDlg::OpenActivated();
}

void SavedGraphDlg::onWhatsThisActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

void SavedGraphDlg::onHelpActivated()
{
  PerformanceManagerDlg::ShowHelp();
}
