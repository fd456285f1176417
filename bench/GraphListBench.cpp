// The performance manager's graph tree filled from a meta tree of 2,000 graph nodes stored on a real
// Marlobase2 (200 graphs at the top, each drilling down from its nine wedges to nine more), against a
// plain QTreeWidget filled with the same titles in the same shape. Both views are shown under the
// offscreen platform and a fill runs until the rows are painted.
#include "bench/Marlobase2Scratch.h"
#include "bench/ShownView.h"
#include "bench/SpeedRatio.h"
#include "composerdata/MetaGraph.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "performance/GraphListView.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kTopGraphs = 200;
constexpr int kDrillDowns = 9;
constexpr int kRepetitions = 5;

std::string numbered(char const* prefix, int i)
{
  char name[32];
  std::snprintf(name, sizeof name, "%s %04d", prefix, i);
  return name;
}

// A graph titled title whose primary ring holds one wedge per drill-down graph given.
xcptref<MetaGraph> graphOf(std::string const& title, std::vector<xcptref<MetaGraph>> const& drillDowns)
{
  xcptref<MetaGraph> const graph(new MetaGraph());
  modify(graph)->setValue(PerformanceGraph::kTitle, title.c_str());
  if (drillDowns.empty())
    modify(graph)->setValue("Primary~Only", "only");
  for (size_t i = 0; i < drillDowns.size(); ++i) {
    std::string const wedge = "Primary~" + numbered("Wedge", int(i));
    modify(graph)->setValue(wedge.c_str(), "key");
    modify(graph->getChildWithName(wedge.c_str()))->addChild(PerformanceGraph::kDrillDown, drillDowns[i]);
  }
  return graph;
}

// The stored tree, and its titles: each top graph's with those of its drill-downs.
class StoredTree
{
public:
  StoredTree() : scratch("GraphListBench")
  {
    SmartManager::Initialize();
    session.connect(scratch.config.c_str(), false, nullptr);
    SmartTransaction storing(session);
    xcptref<MetaGraph> const tree(new MetaGraph());
    for (int top = 0; top < kTopGraphs; ++top) {
      std::vector<xcptref<MetaGraph>> drillDowns;
      QStringList below;
      for (int d = 0; d < kDrillDowns; ++d) {
        std::string const title = numbered("Detail", top * kDrillDowns + d);
        drillDowns.push_back(graphOf(title, {}));
        below << QString::fromStdString(title);
      }
      std::string const title = numbered("Graph", top);
      modify(tree)->addChild(title.c_str(), graphOf(title, drillDowns));
      titles.emplace_back(QString::fromStdString(title), below);
    }
    session.set("Graphs", tree);
  }

  xcptref<SmartObject> tree() { return session.getObject("Graphs"); }

  Marlobase2Scratch scratch;
  SmartManager session;
  std::vector<std::pair<QString, QStringList>> titles;
};

StoredTree& stored()
{
  static StoredTree shared;
  return shared;
}

void GraphListViewLoadList(benchmark::State& state)
{
  StoredTree& data = stored();
  for (auto _ : state) {
    state.PauseTiming();
    auto view = shown(std::make_unique<GraphListView>(nullptr, "graphs"));
    view->addColumn(QStringLiteral("Performance Graphs"));
    state.ResumeTiming();
    {
      SmartTransaction reading(data.session);
      xcptref<SmartObject> const tree = data.tree();
      for (SmartIterator it = tree->getIterToFirstAbstractChild(); !it.isNull();)
        view->loadList(view.get(), nullptr, it.next(nullptr), XString("jo"));
    }
    paintRows(*view);
    state.PauseTiming();
    if (view->childCount() != kTopGraphs || !view->isInitialized())
      state.SkipWithError("not every graph was listed");
    view.reset();
    state.ResumeTiming();
  }
}

void QTreeWidgetFill(benchmark::State& state)
{
  auto const& titles = stored().titles;
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = shown(std::make_unique<QTreeWidget>());
    tree->setHeaderLabels({QStringLiteral("Performance Graphs")});
    state.ResumeTiming();
    QIcon const icon(QtMIMEfactory::GetPixmap(QStringLiteral("performanceManager.png")));
    for (auto const& [title, below] : titles) {
      auto* top = new QTreeWidgetItem(tree.get(), QStringList{title});
      top->setIcon(0, icon);
      for (QString const& detail : below)
        (new QTreeWidgetItem(top, QStringList{detail}))->setIcon(0, icon);
    }
    paintRows(*tree);
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(GraphListViewLoadList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
BENCHMARK(QTreeWidgetFill)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RunAndCompare(argc, argv, {{"GraphListView::loadList against QTreeWidget (>= 0.25)",
                                     "GraphListViewLoadList", "QTreeWidgetFill"}});
}
