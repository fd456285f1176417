#include "performance/GraphListView.h"

#include "composerdata/MetaGraph.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartValue.h"
#include "objectwidgets/SmartListViewItem.h"

namespace
{
char const* const kReportTitle = "ReportTitle";
} // namespace

GraphListView::GraphListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
}

GraphListView::~GraphListView() = default;

bool GraphListView::isInitialized() const
{
  return initialized;
}

void GraphListView::loadList(SmartListView* view, SmartListViewItem* parent, xcptref<SmartObject> node,
                             XString member)
{
  // Values of a node (a graph's "Title") are no nodes of the tree.
  if (node->isDerivedFrom(SmartValue::GetType()))
    return;
  auto* item = parent ? new SmartListViewItem(parent) : new SmartListViewItem(view);
  item->setObjectRef(node);
  if (!node->isOfType(MetaGraph::GetType())) {
    item->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("report.png")));
    item->setText(0, QString::fromUtf8(node->getXString(kReportTitle, "").getConst()));
    return;
  }
  xcptref<MetaGraph> const graph(node);
  item->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("performanceManager.png")));
  item->setText(0, QString::fromUtf8(graph->getTitle(member).getConst()));
  xcptref<SmartObject> const subGraphs = modify(graph)->getSubGraphs(member);
  if (subGraphs)
    for (SmartIterator it = subGraphs->getIterToFirstAbstractChild(); !it.isNull();)
      loadList(nullptr, item, it.next(nullptr), member);
  initialized = true;
}
