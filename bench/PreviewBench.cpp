// The scanned page editor's preview pane against a plain loop over the same files: 50 pages of
// 2480 by 3508 pixels (A4 at 300 dpi) read, previewed and laid out in a pane 120 pixels wide,
// under the offscreen platform; the reference reads each file into a QImage and scales it to the
// same preview size.
#include "bench/SpeedRatio.h"
#include "scanning/PreviewIconItem.h"
#include "scanning/PreviewIconView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace
{
constexpr int kPages = 50;
// Distinct files; the pages use them in turn, as the page cache would serve a real scan's files.
constexpr int kFiles = 10;
constexpr int kRepetitions = 5;

QStringList const& pageFiles()
{
  static QTemporaryDir folder;
  static QStringList const files = [] {
    QStringList paths;
    for (int i = 0; i < kFiles; ++i)
    {
      QImage page(2480, 3508, QImage::Format_Grayscale8);
      page.fill(255);
      QPainter painter(&page);
      for (int line = 300; line < 3200; line += 60)
        painter.fillRect(200, line, 2080 - (line * (i + 1)) % 700, 30, Qt::black);
      painter.end();
      QString path = folder.filePath(QString("page%1.bmp").arg(i));
      page.save(path, "BMP");
      paths << path;
    }
    return paths;
  }();
  return files;
}

void PreviewPane(benchmark::State& state)
{
  QStringList const& files = pageFiles();
  for (auto _ : state)
  {
    state.PauseTiming();
    auto view = std::make_unique<PreviewIconView>();
    view->resize(120, 800);
    view->show();
    QApplication::processEvents();
    state.ResumeTiming();
    for (int i = 0; i < kPages; ++i)
      (new PreviewIconItem(view.get()))->loadPreview(files.at(i % kFiles).toLocal8Bit().constData());
    view->arrangePreviews();
    view->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPages);
}

void PlainQImageLoop(benchmark::State& state)
{
  QStringList const& files = pageFiles();
  for (auto _ : state)
  {
    std::vector<QImage> previews;
    for (int i = 0; i < kPages; ++i)
    {
      QImage page(files.at(i % kFiles));
      previews.push_back(page.scaled(PreviewIconItem::GetScaledSize(page.size(), PreviewIconItem::kPreviewWidth),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    benchmark::DoNotOptimize(previews.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPages);
}

BENCHMARK(PreviewPane)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(PlainQImageLoop)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RunAndCompare(argc, argv,
                       {{"preview pane against plain QImage loop (>= 0.7)", "PreviewPane", "PlainQImageLoop"}});
}
