// The report generator's list filled from a report tree of 5,000 reports in 200 folders stored on a
// real Marlobase2 (every report listed at the top, as the generator shows a tree), against a plain
// QTreeWidget filled with the same texts and icon. Both views are shown under the offscreen
// platform and a fill runs until the rows are painted.
#include "bench/Marlobase2Scratch.h"
#include "bench/ShownView.h"
#include "bench/SpeedRatio.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "performance/ReportsListView.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int kFolders = 200;
constexpr int kReportsPerFolder = 25;
constexpr int kRepetitions = 5;

std::string numbered(char const* prefix, int i)
{
  char name[32];
  std::snprintf(name, sizeof name, "%s %04d", prefix, i);
  return name;
}

// The stored tree, and the texts of its reports in the order the list shows them.
class StoredTree
{
public:
  StoredTree() : scratch("ReportsListBench")
  {
    SmartManager::Initialize();
    session.connect(scratch.config.c_str(), false, nullptr);
    SmartTransaction storing(session);
    xcptref<SmartObject> const tree(new SmartObject());
    for (int f = 0; f < kFolders; ++f)
      for (int r = 0; r < kReportsPerFolder; ++r) {
        std::string const name = numbered("Report", f * kReportsPerFolder + r);
        std::string const path = "Folders~" + numbered("Folder", f) + "~Reports~" + name;
        modify(tree)->setValue(path.c_str(), "repProject.pio");
        texts << QString::fromStdString(name);
      }
    session.set("Reports", tree);
  }

  xcptref<SmartObject> tree() { return session.getObject("Reports"); }

  Marlobase2Scratch scratch;
  SmartManager session;
  QStringList texts;
};

StoredTree& stored()
{
  static StoredTree shared;
  return shared;
}

void ReportsListViewLoadList(benchmark::State& state)
{
  StoredTree& data = stored();
  for (auto _ : state) {
    state.PauseTiming();
    auto view = shown(std::make_unique<ReportsListView>(nullptr, "reports"));
    view->addColumn(QStringLiteral("Reports"));
    state.ResumeTiming();
    {
      SmartTransaction reading(data.session);
      view->loadList(view.get(), nullptr, data.tree());
    }
    paintRows(*view);
    state.PauseTiming();
    if (view->childCount() != kFolders * kReportsPerFolder)
      state.SkipWithError("not every report was listed");
    view.reset();
    state.ResumeTiming();
  }
}

void QTreeWidgetFill(benchmark::State& state)
{
  QStringList const& texts = stored().texts;
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = shown(std::make_unique<QTreeWidget>());
    tree->setHeaderLabels({QStringLiteral("Reports")});
    state.ResumeTiming();
    QIcon const icon(QtMIMEfactory::GetPixmap(QStringLiteral("report.png")));
    for (QString const& text : texts)
      (new QTreeWidgetItem(tree.get(), QStringList{text}))->setIcon(0, icon);
    paintRows(*tree);
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(ReportsListViewLoadList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
BENCHMARK(QTreeWidgetFill)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RunAndCompare(argc, argv, {{"ReportsListView::loadList against QTreeWidget (>= 0.5)",
                                     "ReportsListViewLoadList", "QTreeWidgetFill"}});
}
