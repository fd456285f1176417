// The documents page taking 2,000 files chosen in one go (each name checked against those listed and
// chosen before, then the list box filled) against a plain QSet check and QListWidget fill of the same
// paths, both shown under the offscreen platform.
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "bench/SpeedRatio.h"
#include "controls/LegacyListBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QSet>

#include <memory>

namespace
{
// Two benchmarks do the same job on the same paths, one through the page and one with plain Qt
// classes. Each builds and shows an empty widget while the clock is paused, then times the name
// check, the fill and the drawing, and destroys the widget with the clock paused again. Both need
// the QApplication that main creates first.
constexpr int kFiles = 2000;
constexpr int kRepetitions = 5;

QStringList const& chosenPaths()
{
  static QStringList const paths = [] {
    QStringList made;
    // Index 40 gives "Folder 3/Report 00040 ~ Übersicht.doc". The padded index makes each file
    // name unique, so the name checks drop nothing.
    for (int i = 0; i < kFiles; ++i)
      made << QStringLiteral("/home/jo/Documents/Folder %1/Report %2 ~ Übersicht.doc").arg(i % 37).arg(i, 5, 10,
                                                                                                       QLatin1Char('0'));
    return made;
  }();
  return paths;
}

// The page's handling of one choice, without the file dialog.
class ChosenDocumentsPage : public InsertDocumentsPanel
{
public:
  ChosenDocumentsPage() : InsertDocumentsPanel(nullptr, "Document") {}
  void take(QStringList const& paths) { addChosenFiles(paths); }
};

void DocumentsPageChoice(benchmark::State& state)
{
  QStringList const& paths = chosenPaths();
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<ChosenDocumentsPage>();
    page->show();
    // Handles the events of the first showing now, so they don't fall into the timed part.
    QApplication::processEvents();
    state.ResumeTiming();
    page->take(paths);
    // repaint draws at once, where update would only schedule it, so the drawing is timed.
    page->mDocumentListBox->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    if (page->mDocumentListBox->count() != kFiles)
      state.SkipWithError("not every file was listed");
    // Without this the page would be destroyed at the end of the pass, after the clock resumes.
    page.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kFiles);
}

void PlainSetAndListWidget(benchmark::State& state)
{
  QStringList const& paths = chosenPaths();
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<QListWidget>();
    list->resize(420, 170);
    list->show();
    QApplication::processEvents();
    state.ResumeTiming();
    QSet<QString> names;
    QStringList taken;
    // Compares bare file names but keeps full paths, in the order chosen.
    for (QString const& path : paths)
      if (!names.contains(QFileInfo(path).fileName())) {
        names.insert(QFileInfo(path).fileName());
        taken << path;
      }
    list->addItems(taken);
    list->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kFiles);
}

} // namespace

BENCHMARK(DocumentsPageChoice)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(PlainSetAndListWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);

int main(int argc, char** argv)
{
  // Qt reads this variable while QApplication is constructed, so it has to be set before.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RunAndCompare(argc, argv,
                       {{"Documents page choice of 2,000 files against QSet and QListWidget (>= 0.3)",
                         "DocumentsPageChoice", "PlainSetAndListWidget"}});
}
