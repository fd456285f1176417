// The credit history panel loading 2,000 entries (copyFrom) and pasting the same 2,000 rows from the
// clipboard, against a plain QTreeWidget filled with the same cell texts, all shown under the
// offscreen platform. A run lasts until the rows are laid out and painted.
#include "bench/SpeedRatio.h"
#include "objects/model/SmartObject.h"
#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-a/VornHistoryPanel.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>

#include <memory>

namespace
{
// The two panel benchmarks and the QTreeWidget one all work from this count: it sizes the
// container, the clipboard text and the cell lists, and it is the factor in SetItemsProcessed.
// Changing it here keeps the three comparable.
constexpr int kEntries = 2000;
constexpr int kRepetitions = 5;

// Names the children "0" to "1999" by their index; texts() looks them up by those same names, so
// the two loops must keep the same naming.
xcptref<SmartObject> entries()
{
  xcptref<SmartObject> container(new SmartObject());
  for (int i = 0; i < kEntries; ++i)
  {
    xcptref<SmartObject> entry(new SmartObject());
    // The remainder keeps the day between 01 and 28, so the number remains a real January date: i
    // = 30 gives 30 % 28 = 2 and so 20200103. No resolved date is set on any entry.
    modify(entry)->setValue(VornHistoryEntry::kReportedDate, uint32_t(20200101 + (i % 28)));
    modify(entry)->setValue(VornHistoryEntry::kBureau, i % 2 ? "EquiFax" : "Experian");
    modify(entry)->setValue(VornHistoryEntry::kAccountType, "Credit Card");
    modify(entry)->setValue(VornHistoryEntry::kCompanyName, QByteArray("Lender ").append(QByteArray::number(i)).constData());
    modify(entry)->setValue(VornHistoryEntry::kAccountNo, QByteArray::number(100000 + i).constData());
    modify(entry)->setValue(VornHistoryEntry::kBalance, QByteArray::number(i * 3).constData());
    modify(entry)->setValue(VornHistoryEntry::kAction, "Was never late");
    modify(container)->addChild(QByteArray::number(i).constData(), entry);
  }
  return container;
}

// The rows as the clipboard carries them and the cell texts the table shows.
struct Texts
{
  QString clipboard;
  std::vector<QStringList> cells;
};

// The lambda runs on the first call and its result stays for the life of the program. Callers
// fetch it before their timed loops, so building the rows is not measured.
Texts const& texts()
{
  static Texts const made = [] {
    Texts texts;
    xcptref<SmartObject> const all = entries();
    for (int i = 0; i < kEntries; ++i)
    {
      xcptref<SmartObject> const entry = all->getChildWithName(QByteArray::number(i).constData());
      texts.clipboard += QString::fromLatin1(VornHistoryEntry::ExportAsCSV(entry).getConst()) + QLatin1Char('\n');
      QStringList cells;
      // The order of the cells must follow the header labels in QTreeWidgetFill: two dates, one
      // blank, then six text fields, nine in all.
      for (char const* key : {VornHistoryEntry::kReportedDate, VornHistoryEntry::kResolvedDate})
        cells << QString::fromLatin1(VornHistoryEntry::GetDateFrom(entry, key).getConst());
      // Holds the place of the "Completed" column; without it the bureau and everything after it
      // would move one column to the left.
      cells << QString();
      for (char const* key : {VornHistoryEntry::kBureau, VornHistoryEntry::kAccountType, VornHistoryEntry::kCompanyName,
                              VornHistoryEntry::kAccountNo, VornHistoryEntry::kBalance, VornHistoryEntry::kAction})
        cells << QString::fromLatin1(entry->getXString(key, "").getConst());
      texts.cells.push_back(cells);
    }
    return texts;
  }();
  return made;
}

// Showing the empty panel and running the event loop here, while the caller's clock is stopped,
// keeps the first show out of the measured time. The caller owns the panel and drops it before its
// next round.
std::unique_ptr<VornHistoryPanel> shownPanel()
{
  auto panel = std::make_unique<VornHistoryPanel>(nullptr, nullptr, "History", Qt::WindowFlags());
  panel->resize(1100, 500);
  panel->show();
  QApplication::processEvents();
  return panel;
}

// Part of the timed section in all three benchmarks. repaint() paints at once, where update()
// would merely schedule it; the event loop then handles what is still posted, so deferred work is
// counted too.
void finish(QWidget* viewport)
{
  viewport->repaint();
  QApplication::processEvents();
}

void HistoryCopyFrom(benchmark::State& state)
{
  for (auto _ : state)
  {
    state.PauseTiming();
    std::unique_ptr<VornHistoryPanel> panel = shownPanel();
    // Built while the clock is stopped, so the timed part starts with copyFrom on finished
    // entries.
    xcptref<SmartObject> const container = entries();
    state.ResumeTiming();
    panel->copyFrom(container);
    finish(panel->mHistory->viewport());
    state.PauseTiming();
    // Tearing down 2,000 rows is kept out of the time. The clock has to run again before the loop
    // condition is reached, hence the resume that follows.
    panel.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kEntries);
}

void HistoryPaste(benchmark::State& state)
{
  // Set once, as the rounds paste the same text. The clipboard needs a running QApplication, which
  // main creates before the benchmarks start.
  QApplication::clipboard()->setText(texts().clipboard);
  for (auto _ : state)
  {
    state.PauseTiming();
    std::unique_ptr<VornHistoryPanel> panel = shownPanel();
    // The panel gets a null container before the clock starts, so that the measured part is the
    // paste and the painting.
    panel->copyFrom(xcptref<SmartObject>());
    state.ResumeTiming();
    panel->editPaste();
    finish(panel->mHistory->viewport());
    state.PauseTiming();
    panel.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kEntries);
}

void QTreeWidgetFill(benchmark::State& state)
{
  Texts const& rows = texts();
  for (auto _ : state)
  {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({"Reported On", "Resolved On", "Completed", "Bureau", "Account Type", "Company Name",
                           "Account No.", "Balance", "Action"});
    tree->resize(1100, 500);
    tree->show();
    QApplication::processEvents();
    state.ResumeTiming();
    // Constructing an item with the tree as parent appends it and gives the tree ownership, so
    // tree.reset() below frees the rows as well.
    for (QStringList const& cells : rows.cells)
      new QTreeWidgetItem(tree.get(), cells);
    finish(tree->viewport());
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kEntries);
}
} // namespace

// One pass per repetition: a repetition handles 1 * 2,000 rows, and the spread comes from the five
// repetitions.
BENCHMARK(HistoryCopyFrom)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(HistoryPaste)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(QTreeWidgetFill)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);

int main(int argc, char** argv)
{
  // Qt picks its platform plugin while QApplication is constructed, so the variable has to be set
  // before that line.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RunAndCompare(argc, argv,
                       {{"history copyFrom against QTreeWidget (>= 0.3)", "HistoryCopyFrom", "QTreeWidgetFill"},
                        {"history paste against QTreeWidget (>= 0.3)", "HistoryPaste", "QTreeWidgetFill"}});
}
