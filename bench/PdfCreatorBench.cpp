// 20 PDF files of 15 pages each (300 pages): PDFcreator opens the first, appends the other 19 and
// saves the whole page by page, against Debian's qpdf program joining the same files
// ("qpdf --empty --pages <files> -- out.pdf"). Each append saves the document and reads the joined
// file back, so the wrapper is expected to be slower; the goal is a ratio of 0.1 or more.
#include "bench/SpeedRatio.h"
#include "binder/window/PDFcreator.h"
#include "documents/transfer/DigitalFilePrinter.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 20;
constexpr int kPagesPerFile = 15;

// The application, a home of its own for the printer's settings, and the files to join.
class Files
{
public:
  Files()
  {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
      qputenv(variable, folder.path().toUtf8());
    static int argc = 1;
    static char name[] = "PdfCreatorBench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    for (int f = 0; f < kFiles; ++f) {
      QString const path = folder.filePath(QStringLiteral("part%1.pdf").arg(f, 2, 10, QLatin1Char('0')));
      QPdfWriter writer(path);
      writer.setResolution(72);
      QPainter painter(&writer);
      for (int p = 0; p < kPagesPerFile; ++p) {
        if (p > 0)
          writer.newPage();
        painter.drawText(QRect(20, 20, 400, 60), QStringLiteral("Part %1, page %2").arg(f).arg(p + 1));
        painter.drawRect(QRect(20, 100, 300, 400));
      }
      painter.end();
      paths.push_back(path.toStdString());
    }
  }

  QTemporaryDir folder;
  std::unique_ptr<QApplication> application;
  std::vector<std::string> paths;
};

Files& files()
{
  static Files made;
  return made;
}

void BM_PDFcreator(benchmark::State& state)
{
  Files& input = files();
  std::string const out = input.folder.filePath(QStringLiteral("creator.pdf")).toStdString();
  for (auto _ : state) {
    PDFcreator creator;
    creator.open(input.paths.front().c_str());
    for (size_t f = 1; f < input.paths.size(); ++f)
      creator.append(input.paths[f].c_str());
    creator.savePageByPage(out.c_str());
    if (creator.pageCount() != kFiles * kPagesPerFile)
      state.SkipWithError("pages were lost");
  }
  DigitalFilePrinter::Destroy();
}

void BM_QpdfProgram(benchmark::State& state)
{
  Files& input = files();
  QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
  for (std::string const& path : input.paths)
    arguments.append(QString::fromStdString(path));
  arguments << QStringLiteral("--") << input.folder.filePath(QStringLiteral("qpdf.pdf"));
  for (auto _ : state)
    if (QProcess::execute(QStringLiteral("qpdf"), arguments) != 0)
      state.SkipWithError("qpdf failed");
}

BENCHMARK(BM_PDFcreator)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_QpdfProgram)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {{"PDFcreator join and save / qpdf program", "BM_PDFcreator", "BM_QpdfProgram"}});
}
