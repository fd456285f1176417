// One binding's second half: the binder window takes assembly instructions for a source of 300 pages
// (the 20 files of a binder joined) and assembles the bound PDF, from handleAssembly to "Binding
// complete!": 10 pages turned (each printed again), one placeholder page printed, 20 sections in the
// reverse order of the source with 3 bookmarks each (60), the pages sorted and saved page by page, the
// work folder and the cache removed (the stand-in store on loopback). The reference is Debian's qpdf
// program joining the same 20 files ("qpdf --empty --pages <files> -- out.pdf") in the same run.
// Turned pages and the placeholder page each rewrite the whole document, so the goal is a ratio of
// 0.04 or more. Each step's share of a binding is printed from the times of its log lines.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "binder/data/AssemblerMsg.h"
#include "binder/data/BinderManager.h"
#include "binder/window/PDFcreator.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "messengerdata/Outbox.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/odb/socket.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsets/binder/VAZerazavDlg.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTextBrowser>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 20;
constexpr int kPagesPerFile = 15;
constexpr int kTurnedPages = 10;
char const kMember[] = "jo";
char const kPassword[] = "s3cret";

class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

// The log line that begins each measured step, and the step's name.
std::vector<std::pair<char const*, char const*>> const kSteps{
  {"Assembly instructions received", "open and turn pages"},
  {"Inserting placeholder page", "placeholder page"},
  {"Sorting pages", "sort"},
  {"Bookmarking pages", "bookmarks and save"},
  {"Cleaning up temporary files", "clean-up"},
};

class Setup
{
public:
  Setup()
  {
    for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
      setenv(variable, scratch.folder.c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "BindingBench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    SmartManager::Initialize();
    socket_t::connect_delay_unit_ms = 0;
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    DigitalFileAPI::kRetryTimeout = 0;
    session.connect(scratch.config.c_str(), false, nullptr);
    ProgramDatabase::use(&session);
    CreateBenchMember(session, kMember);
    MemberProfile::SetMemberName(session, kMember, true);
    MemberProfile::SetMemberPassword(session, kMember, kPassword, false);
    // The window asks for the organizers' names through the outbox, which stays offline here:
    // only the binding is measured.
    Outbox::InitializePrimary(session, kMember, kPassword);

    out = scratch.folder + "/out";
    QDir().mkpath(QString::fromStdString(out + "/Originals"));
    BinderManager::AddOrganizer(session, "Loans", (scratch.folder + "/in").c_str(), out.c_str());
    writeParts();
    join();
  }

  ~Setup()
  {
    window.reset();
    Outbox::Destroy();
    DigitalFilePrinter::Destroy();
    ServerComm::ShutdownKeepAliveConnection();
    ProgramDatabase::use(nullptr);
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // The source in "Originals" and the turned pages' images in the work folder, as the intake leaves them.
  void prepare()
  {
    window.reset();
    QDir(QString::fromStdString(out)).removeRecursively();
    std::string const work = out + "/Originals/binder";
    QDir().mkpath(QString::fromStdString(work));
    QFile::copy(QString::fromStdString(joined), QString::fromStdString(out + "/Originals/binder.pdf"));
    for (int i = 0; i < kTurnedPages; ++i) {
      QImage image(850, 1100, QImage::Format_Grayscale8);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.drawText(QRect(50, 50, 700, 100), QStringLiteral("Turned page %1").arg(i));
      painter.end();
      image.save(QString::fromStdString(work + "/" + turnedPage(i) + ".png"), "PNG");
    }
    window = std::make_unique<VAZerazavDlg>(nullptr, nullptr);
    SmartTransaction reading(session);
    // The pages the intake uploaded, which the binding deletes.
    store.putItem("DefaultContact", "VAZerazavCache~jo~binder~00000001.pdf", DigitalFileStandIn::ItemExport("page"));
    window->mOrganizer = BinderManager::GetOrganizers(session)->getChildWithName("Loans");
    window->mFileName = "binder.pdf";
    window->mBusy = true;
    instructions = makeInstructions();
  }

  // One binding; the time of each step's first log line is kept.
  void bind()
  {
    QElapsedTimer clock;
    clock.start();
    std::map<std::string, double> starts;
    QMetaObject::Connection const watching = QObject::connect(window->mLog, &QTextBrowser::textChanged, [&] {
      QString const text = window->mLog->toPlainText();
      for (auto const& [line, step] : kSteps)
        if (!starts.count(step) && text.contains(QString::fromUtf8(line)))
          starts[step] = double(clock.nsecsElapsed());
    });
    auto* const event = new SmartEvent(VAZerazavDlg::kAssemblyEvent);
    event->setObjectRef(instructions);
    QCoreApplication::postEvent(window.get(), event);
    while (window->mBusy)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    double const end = double(clock.nsecsElapsed());
    QObject::disconnect(watching);
    if (!window->mLog->toPlainText().contains(QStringLiteral("Binding complete!")))
      throw std::runtime_error(window->mLog->toPlainText().toStdString());
    for (size_t i = 0; i < kSteps.size(); ++i) {
      double const from = starts[kSteps[i].second];
      double const to = i + 1 < kSteps.size() ? starts[kSteps[i + 1].second] : end;
      shares[kSteps[i].second] += (to - from) / end;
    }
    ++bindings;
  }

  void printShares() const
  {
    if (bindings == 0)
      return;
    for (auto const& [line, step] : kSteps)
      std::printf("%-20s %5.1f %% of a binding\n", step, 100.0 * shares.at(step) / bindings);
  }

  std::vector<std::string> parts;
  std::string out;

private:
  static std::string pageName(int page)
  {
    char name[16];
    std::snprintf(name, sizeof name, "%08d", page);
    return name;
  }

  // Every 30th page is turned.
  static std::string turnedPage(int i) { return pageName(1 + i * 30); }

  void writeParts()
  {
    for (int f = 0; f < kFiles; ++f) {
      QString const path = QString::fromStdString(scratch.folder + "/part%1.pdf").arg(f, 2, 10, QLatin1Char('0'));
      QPdfWriter writer(path);
      writer.setResolution(72);
      QPainter painter(&writer);
      for (int p = 0; p < kPagesPerFile; ++p) {
        if (p > 0)
          writer.newPage();
        painter.drawText(QRect(20, 20, 400, 60), QStringLiteral("Part %1, page %2").arg(f).arg(p + 1));
      }
      painter.end();
      parts.push_back(path.toStdString());
    }
  }

  void join()
  {
    joined = scratch.folder + "/binder.pdf";
    QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
    for (std::string const& path : parts)
      arguments.append(QString::fromStdString(path));
    arguments << QStringLiteral("--") << QString::fromStdString(joined);
    if (QProcess::execute(QStringLiteral("qpdf"), arguments) != 0)
      throw std::runtime_error("qpdf cannot join the parts");
  }

  // 20 sections, the last part first, each with a cover sheet and two bookmarks over its 15 pages;
  // one more section without pages asks for a placeholder page; 10 pages are turned.
  xcptref<SmartObject> makeInstructions()
  {
    SmartTransaction making(session);
    xcptref<AssemblerMsg> const message(new AssemblerMsg());
    xcptref<SmartObject> const sections = modify(message)->getChildWithNameNoFail(AssemblerMsg::kSections, nullptr);
    for (int s = 0; s <= kFiles; ++s) {
      char key[8];
      std::snprintf(key, sizeof key, "%02d", s + 1);
      xcptref<Section> const section(new Section());
      modify(section)->setValue(Section::kSectionName, s < kFiles ? ("Part " + std::to_string(kFiles - s)).c_str()
                                                                  : "Empty");
      modify(sections)->addChild(key, xcptref<SmartObject>(section));
      if (s == kFiles)
        continue;
      int const first = (kFiles - 1 - s) * kPagesPerFile + 1;
      auto pages = [&](int from, int count) {
        std::string names;
        for (int p = from; p < from + count; ++p) {
          bool const turned = (p - 1) % 30 == 0 && (p - 1) / 30 < kTurnedPages;
          names += pageName(p) + (turned ? ".png" : ".pdf") + "\n";
        }
        return names;
      };
      modify(message)->addBookmark(key, "CoverSheet", pages(first, 1).c_str(), 99);
      modify(message)->addBookmark(key, "Statement", pages(first + 1, 7).c_str(), 90);
      modify(message)->addBookmark(key, "Statement_0", pages(first + 8, 7).c_str(), 90);
    }
    modify(message)->addPlaceholderPages();
    xcptref<SmartObject> const rotations = modify(message)->getChildWithNameNoFail(AssemblerMsg::kRotations, nullptr);
    for (int i = 0; i < kTurnedPages; ++i)
      modify(rotations)->setValue((turnedPage(i) + ".png").c_str(), uint16_t(90));
    return xcptref<SmartObject>(message);
  }

  Marlobase2Scratch scratch{"BindingBench"};
  ServiceStandIn service;
  DigitalFileStandIn store{service};
  std::unique_ptr<QApplication> application;
  SmartManager session;
  std::string joined;
  std::unique_ptr<VAZerazavDlg> window;
  xcptref<SmartObject> instructions;
  std::map<std::string, double> shares;
  int bindings = 0;
};

// Made on first use and ended in main, while the application and the loaded modules are still there.
std::unique_ptr<Setup>& made()
{
  static std::unique_ptr<Setup> setup;
  return setup;
}

Setup& setup()
{
  if (!made())
    made() = std::make_unique<Setup>();
  return *made();
}

void BM_Binding(benchmark::State& state)
{
  Setup& bench = setup();
  for (auto _ : state) {
    state.PauseTiming();
    bench.prepare();
    state.ResumeTiming();
    bench.bind();
  }
}

void BM_QpdfProgram(benchmark::State& state)
{
  Setup& bench = setup();
  QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
  for (std::string const& path : bench.parts)
    arguments.append(QString::fromStdString(path));
  arguments << QStringLiteral("--") << QString::fromStdString(bench.out + "/qpdf.pdf");
  for (auto _ : state)
    if (QProcess::execute(QStringLiteral("qpdf"), arguments) != 0)
      state.SkipWithError("qpdf failed");
}

BENCHMARK(BM_Binding)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_QpdfProgram)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
  int const result = RunAndCompare(argc, argv, {{"Binding / qpdf program joining", "BM_Binding", "BM_QpdfProgram"}});
  if (made()) {
    made()->printShares();
    made().reset();
  }
  return result;
}
