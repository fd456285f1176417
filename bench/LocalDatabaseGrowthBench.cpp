// Ten exports of a 30 MB document (120 chunks) through the export window, offscreen: each fetched
// chunk by chunk through the outbox's worker from the stand-in digital-file store over loopback
// HTTP, the member's objects held by a real Marlobase2, the collection the window's end starts
// waited for. The local database (its file and log, as the member's disk holds them) is weighed
// before the first export and after the last; the reference is a plain copy of the same bytes from
// file to file. Goals: the local database within 4 MB of its weight before the exports; the
// export's time is printed against the copy's.
#include "bench/Marlobase2Scratch.h"
#include "bench/OffscreenBench.h"
#include "bench/TransferMember.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/window/ExportDigitalItemsDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace
{
constexpr size_t kDocumentSize = 120 * 250000;
constexpr int kExports = 10;
constexpr uint64_t kGrowthGoal = 4 << 20;
// The longest wait for one export, and for the collection after it, before the run is given up.
constexpr auto kExportLimit = std::chrono::minutes(5);
constexpr uint32_t kCollectionLimitMs = 300000;

char const kMember[] = "jo";
char const kPassword[] = "s3cret";
char const kContact[] = "c1";

class Setup
{
public:
  Setup()
  {
    SignInTransferMember(session, scratch.folder, scratch.config, service.address().c_str(), kMember, kPassword);
    // A question (a failure's report) is noted and answered at once.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      failure = question.text.toStdString();
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });

    std::mt19937 random(5);
    content.resize(kDocumentSize);
    for (char& c : content)
      c = static_cast<char>(random());
    source = scratch.folder + "/document.bin";
    std::ofstream(source, std::ios::binary) << content;
    std::filesystem::create_directory(scratch.folder + "/exported");
    // Stored as an import stores it: added, then its chunks sent one by one.
    {
      DigitalFileAPI api(session, kMember, kPassword);
      SmartTransaction storing(session);
      xcptref<DigitalItem> const item(new DigitalItem());
      modify(item)->readDataFromFile(source.c_str(), false);
      api.addDigitalItem(stored, item, false, false, false);
      modify(item)->shatter();
    }

    Outbox::InitializePrimary(session, kMember, kPassword);
    Outbox::Get().setInternetConnection(true);
  }

  ~Setup()
  {
    Outbox::Destroy();
    ModalQuestion::SetAnswerer(nullptr);
    SignOutTransferMember();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // The storage server's database and its log.
  uint64_t localDatabaseBytes() const
  {
    uint64_t bytes = 0;
    for (char const* file : {"/Marlobase2.0.odb", "/Marlobase2.0.odb-wal"}) {
      struct stat status;
      if (stat((scratch.folder + file).c_str(), &status) == 0)
        bytes += uint64_t(status.st_size);
    }
    return bytes;
  }

  // Exports the document through its window and lets the events run until the window has gone and
  // the collection its end started has ended; throws when it fails or does not end.
  void exportThroughWindow()
  {
    failure.clear();
    xcptref<SmartObject> item;
    {
      SmartTransaction making(session);
      item = xcptref<SmartObject>(new DigitalItem());
      modify(item)->setValue(DigitalItem::kMIMEtype, "application/octet-stream");
    }
    ExportDigitalItemsDlg::ExportItem(stored, item, exported().c_str(), false);
    QPointer<QWidget> dialog;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<DigitalItemAccessDlg*>(widget))
        dialog = widget;
    auto const deadline = std::chrono::steady_clock::now() + kExportLimit;
    QTimer wake;
    wake.start(100);
    while (dialog && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (dialog) {
      delete dialog.data();
      throw std::runtime_error("the export window did not end");
    }
    if (!failure.empty())
      throw std::runtime_error(failure);
    if (!session.waitForGarbageCollection(kCollectionLimitMs))
      throw std::runtime_error("the collection after the export did not end");
    check();
  }

  // The same bytes copied from file to file.
  void copyFile()
  {
    std::filesystem::copy_file(source, exported());
    check();
  }

private:
  // The window writes the document under its own name into the folder of the path it is given.
  std::string exported() const { return scratch.folder + "/exported/document.bin"; }

  // The exported file holds the document; it is removed afterwards.
  void check() const
  {
    std::ifstream in(exported(), std::ios::binary);
    std::string const written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(exported());
    if (written != content)
      throw std::runtime_error("the exported file holds " + std::to_string(written.size()) + " bytes, not the document");
  }

  Marlobase2Scratch scratch{"LocalDatabaseGrowthBench"};
  ServiceStandIn service;
  DigitalFileStandIn store{service};
  SmartManager session;
  std::string content;
  std::string source;
  DigitalFilePath stored{kContact, "Audit", "document.bin"};
  std::string failure;
};

std::unique_ptr<Setup> shared;
uint64_t weightBefore = 0;
uint64_t weightAfter = 0;
int exportsDone = 0;

// Times one piece of work per iteration, each moving the document once.
void timeEach(benchmark::State& state, void (Setup::*work)())
{
  for (auto _ : state) {
    try {
      (shared.get()->*work)();
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDocumentSize));
}

void ExportWindow(benchmark::State& state)
{
  timeEach(state, &Setup::exportThroughWindow);
  exportsDone += int(state.iterations());
}

void FileCopy(benchmark::State& state)
{
  timeEach(state, &Setup::copyFile);
}

BENCHMARK(ExportWindow)->Iterations(1)->Repetitions(kExports)->Unit(benchmark::kMillisecond);
BENCHMARK(FileCopy)->Iterations(1)->Repetitions(kExports)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  int const result = RunOffscreenAndCompare(
    argc, argv, shared, {{"a 30 MB export by its window against a file copy", "ExportWindow", "FileCopy"}},
    [] { weightBefore = shared->localDatabaseBytes(); }, [] { weightAfter = shared->localDatabaseBytes(); });
  if (result == 0) {
    double const growth = double(int64_t(weightAfter) - int64_t(weightBefore));
    std::printf("local database before %d exports of %zu bytes: %llu bytes; after: %llu bytes\n", exportsDone,
                kDocumentSize, static_cast<unsigned long long>(weightBefore),
                static_cast<unsigned long long>(weightAfter));
    std::printf("growth %.0f bytes, %.3f of the document per export (goal: at most %llu bytes in all): %s\n",
                growth, growth / double(kDocumentSize) / exportsDone, static_cast<unsigned long long>(kGrowthGoal),
                growth <= double(kGrowthGoal) ? "met" : "NOT met");
  }
  return result;
}
