// Filling and walking the system's list view (the Qt 3 list-view layer on QTreeWidget) against a plain
// QTreeWidget filled with the same rows, both shown under the offscreen platform. A fill runs until the
// rows are laid out and painted.
#include "bench/SpeedRatio.h"
#include "controls/QtListView.h"
#include "controls/QtListViewItem.h"

#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <string>

namespace
{
constexpr int kRows = 100000;
constexpr int kRepetitions = 5;

// Parallel lists: the same index in all three gives one row, so they must grow together.
struct Rows
{
  QStringList first;
  QStringList second;
  QStringList third;
};

// Built on the first call and shared from then on, so both kinds of view get identical texts.
Rows const& rows()
{
  static Rows const made = [] {
    Rows rows;
    for (int i = 0; i < kRows; ++i) {
      // The number is padded to six digits, so row 42 reads "Document 000042" and sorting by text
      // gives the same order as sorting by number.
      rows.first << QStringLiteral("Document %1").arg(i, 6, 10, QLatin1Char('0'));
      // Owners repeat after 977 rows: row 977 is member0 again.
      rows.second << QStringLiteral("member%1@firm.example").arg(i % 977);
      // Sizes wrap below 10000: row 300 gives 11100 % 10000, so "1100 KB". The largest product,
      // 99999 * 37, still fits an int.
      rows.third << QStringLiteral("%1 KB").arg((i * 37) % 10000);
    }
    return rows;
  }();
  return made;
}

std::unique_ptr<QtListView> shownView(bool sorted)
{
  auto view = std::make_unique<QtListView>();
  for (char const* title : {"Name", "Owner", "Size"})
    view->addColumn(title);
  // Column 0 sorts by name, -1 leaves the rows unsorted. It is set while the view is still empty,
  // so a sorted fill is measured with sorting on throughout.
  view->setSorting(sorted ? 0 : -1);
  view->resize(600, 400);
  view->show();
  // Handles the events that showing has queued, so that they don't count towards a fill timed
  // afterwards.
  QApplication::processEvents();
  return view;
}

// Each item joins the view before it has any text; the three columns are set one by one
// afterwards.
void fill(QtListView& view)
{
  Rows const& texts = rows();
  for (int i = 0; i < kRows; ++i) {
    auto* item = new QtListViewItem(&view);
    item->setText(0, texts.first.at(i));
    item->setText(1, texts.second.at(i));
    item->setText(2, texts.third.at(i));
  }
}

void FillQtListView(benchmark::State& state, bool sorted)
{
  // Makes the texts before the clock starts; otherwise the first fill would pay for building them.
  rows();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QtListView> view = shownView(sorted);
    state.ResumeTiming();
    fill(*view);
    view->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    // Counted with the clock stopped, and before the view is destroyed.
    unsigned long const listed = view->getCount();
    view.reset();
    // The clock must run again before the loop is left, by its end or by the break below.
    state.ResumeTiming();
    if (listed != static_cast<unsigned long>(kRows)) {
      state.SkipWithError(("the list view holds " + std::to_string(listed) + " rows").c_str());
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void QtListViewFill(benchmark::State& state)
{
  FillQtListView(state, false);
}

void QtListViewSortedFill(benchmark::State& state)
{
  FillQtListView(state, true);
}

// The reference fill: same texts, headers, size and painting steps as the list view's, with
// destruction likewise left untimed.
void QTreeWidgetFill(benchmark::State& state)
{
  Rows const& texts = rows();
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({"Name", "Owner", "Size"});
    tree->resize(600, 400);
    tree->show();
    QApplication::processEvents();
    state.ResumeTiming();
    for (int i = 0; i < kRows; ++i)
      new QTreeWidgetItem(tree.get(), QStringList{texts.first.at(i), texts.second.at(i), texts.third.at(i)});
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

// A filled view kept for the walks; it goes before the application does.
std::unique_ptr<QtListView> gFilled;

// Filled on the first call and shared by the walks below, which must therefore leave its rows
// alone. Each walk calls it ahead of its timed loop.
QtListView& filledView()
{
  if (!gFilled) {
    gFilled = shownView(false);
    fill(*gFilled);
    QApplication::processEvents();
  }
  return *gFilled;
}

void QtListViewGetCount(benchmark::State& state)
{
  QtListView& view = filledView();
  for (auto _ : state)
    benchmark::DoNotOptimize(view.getCount());
}

void QtListViewItemAtLastIndex(benchmark::State& state)
{
  QtListView& view = filledView();
  for (auto _ : state)
    benchmark::DoNotOptimize(view.getItemAtIndex(kRows - 1));
}

void QtListViewFindLastRow(benchmark::State& state)
{
  QtListView& view = filledView();
  // Each new item went first: the row filled first is the last one.
  QString const last = rows().first.at(0);
  for (auto _ : state)
    benchmark::DoNotOptimize(view.findItem(last, 0));
}

// Needs a newly filled view per iteration, since clearing empties it; the shared one would be lost
// to the walks. Only the clear itself is timed.
void QtListViewClear(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QtListView> view = shownView(false);
    fill(*view);
    QApplication::processEvents();
    state.ResumeTiming();
    view->clear();
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(QtListViewFill)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(QTreeWidgetFill)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(QtListViewSortedFill)->Unit(benchmark::kMillisecond)->Repetitions(2)->Iterations(1);
// A single walk may be too short to time, so the library repeats it until 0.2 seconds are filled.
BENCHMARK(QtListViewGetCount)->Unit(benchmark::kMillisecond)->Repetitions(2)->MinTime(0.2);
BENCHMARK(QtListViewItemAtLastIndex)->Unit(benchmark::kMillisecond)->Repetitions(2)->MinTime(0.2);
BENCHMARK(QtListViewFindLastRow)->Unit(benchmark::kMillisecond)->Repetitions(2)->MinTime(0.2);
BENCHMARK(QtListViewClear)->Unit(benchmark::kMillisecond)->Repetitions(2)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  // Has to precede the QApplication, which picks its platform when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  int const result = RunAndCompare(argc, argv,
                                   {{"QtListView fill against QTreeWidget (>= 0.5)", "QtListViewFill", "QTreeWidgetFill"}});
  // As a global it would otherwise outlive the application, a local of main, and a widget must not
  // be destroyed after that.
  gFilled.reset();
  return result;
}
