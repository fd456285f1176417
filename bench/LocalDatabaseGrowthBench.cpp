// Exports of a 30 MB document (120 chunks, ten times) and of a 300 MB one (1,200 chunks, three
// times) through the export window, offscreen: each fetched chunk by chunk through the outbox's
// worker from the stand-in digital-file store over loopback HTTP, the member's objects held by a
// real Marlobase2, the collection the window's end starts waited for. The local database (its
// file, log and log index, as the member's disk holds them) is sampled every millisecond from a
// thread of its own while each export and its collection run, and weighed before and after each;
// the reference is a plain copy of the same bytes from file to file. Goals: at every export the
// local database never holds more than 1.5 times the document above its weight before, and
// returns to that weight within 256 KB once the collection has ended; within 4 MB of its weight
// before the first export after the last; the 300 MB export within 12 times the 30 MB one's time.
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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{
// The benchmarks' argument is the number of chunks.
constexpr int64_t kSmallChunks = 120;
constexpr int64_t kLargeChunks = 1200;
constexpr size_t kSmallSize = kSmallChunks * DigitalItem::kChunkSize;
constexpr size_t kLargeSize = kLargeChunks * DigitalItem::kChunkSize;
constexpr int kSmallExports = 10;
constexpr int kLargeExports = 3;
constexpr uint64_t kGrowthGoal = 4 << 20;
constexpr double kPeakGoal = 1.5;
constexpr uint64_t kLeftoverGoal = 256 << 10;
constexpr double kScalingGoal = 12;
// The longest wait for one export, and for the collection after it, before the run is given up.
constexpr auto kExportLimit = std::chrono::minutes(10);
constexpr uint32_t kCollectionLimitMs = 600000;

char const kMember[] = "jo";
char const kPassword[] = "s3cret";
char const kContact[] = "c1";

// The storage server's database, its log and the log's index.
uint64_t filesBytes(std::string const& folder)
{
  uint64_t bytes = 0;
  for (char const* file : {"/Marlobase2.0.odb", "/Marlobase2.0.odb-wal", "/Marlobase2.0.odb-shm"}) {
    struct stat status;
    if (stat((folder + file).c_str(), &status) == 0)
      bytes += uint64_t(status.st_size);
  }
  return bytes;
}

// The most the local database's files held together, looked at every millisecond between start
// and stop by a thread of its own.
class PeakSampler
{
public:
  explicit PeakSampler(std::string folder) : folder(std::move(folder)), sampler([this] { run(); }) {}

  ~PeakSampler()
  {
    ending = true;
    sampler.join();
  }

  PeakSampler(PeakSampler const&) = delete;
  PeakSampler& operator=(PeakSampler const&) = delete;

  void start()
  {
    peak = filesBytes(folder);
    sampling = true;
  }

  uint64_t stop()
  {
    sampling = false;
    // The last look may have begun before the stop: it is waited for.
    uint64_t const seen = looks.load();
    while (looks.load() == seen && !ending)
      std::this_thread::yield();
    return std::max(peak.load(), filesBytes(folder));
  }

private:
  void run()
  {
    while (!ending) {
      if (sampling) {
        uint64_t const bytes = filesBytes(folder);
        uint64_t seen = peak.load();
        while (bytes > seen && !peak.compare_exchange_weak(seen, bytes)) {
        }
      }
      ++looks;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::string const folder;
  std::atomic<bool> sampling{false};
  std::atomic<bool> ending{false};
  std::atomic<uint64_t> peak{0};
  std::atomic<uint64_t> looks{0};
  std::thread sampler;
};

// What one export did to the local database.
struct Weighing
{
  uint64_t before = 0;
  uint64_t peak = 0;
  uint64_t after = 0;
};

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
    std::filesystem::create_directory(scratch.folder + "/exported");
    std::mt19937 random(5);
    for (size_t size : {kSmallSize, kLargeSize})
      storeDocument(size, random);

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

  uint64_t localDatabaseBytes() const { return filesBytes(scratch.folder); }

  // Exports the document of that size through its window and lets the events run until the window
  // has gone and the collection its end started has ended; throws when it fails or does not end.
  Weighing exportThroughWindow(size_t size)
  {
    failure.clear();
    xcptref<SmartObject> item;
    {
      SmartTransaction making(session);
      item = xcptref<SmartObject>(new DigitalItem());
      modify(item)->setValue(DigitalItem::kMIMEtype, "application/octet-stream");
    }
    Weighing weighing;
    weighing.before = localDatabaseBytes();
    sampler.start();
    ExportDigitalItemsDlg::ExportItem(documents.at(size).stored, item, exported(size).c_str(), false);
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
      sampler.stop();
      throw std::runtime_error("the export window did not end");
    }
    bool const collected = session.waitForGarbageCollection(kCollectionLimitMs);
    weighing.peak = sampler.stop();
    if (!failure.empty())
      throw std::runtime_error(failure);
    if (!collected)
      throw std::runtime_error("the collection after the export did not end");
    weighing.after = localDatabaseBytes();
    check(size);
    return weighing;
  }

  // The same bytes copied from file to file.
  void copyFile(size_t size)
  {
    std::filesystem::copy_file(documents.at(size).source, exported(size));
    check(size);
  }

private:
  struct Document
  {
    std::string content;
    std::string source;
    DigitalFilePath stored;
  };

  // A document of random bytes, stored as an import stores it: added, then its chunks sent one
  // by one.
  void storeDocument(size_t size, std::mt19937& random)
  {
    std::string const name = "document" + std::to_string(size) + ".bin";
    Document& document = documents[size];
    document.content.resize(size);
    for (char& c : document.content)
      c = static_cast<char>(random());
    document.source = scratch.folder + "/" + name;
    std::ofstream(document.source, std::ios::binary) << document.content;
    document.stored = DigitalFilePath{kContact, "Audit", name.c_str()};
    DigitalFileAPI api(session, kMember, kPassword);
    SmartTransaction storing(session);
    xcptref<DigitalItem> const item(new DigitalItem());
    modify(item)->readDataFromFile(document.source.c_str(), false);
    api.addDigitalItem(document.stored, item, false, false, false);
    modify(item)->shatter();
  }

  // The window writes the document under its own name into the folder of the path it is given.
  std::string exported(size_t size) const
  {
    return scratch.folder + "/exported/" + documents.at(size).stored.getItemName().getConst();
  }

  // The exported file holds the document; it is removed afterwards.
  void check(size_t size) const
  {
    std::ifstream in(exported(size), std::ios::binary | std::ios::ate);
    std::string written(in ? size_t(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(written.data(), std::streamsize(written.size()));
    std::filesystem::remove(exported(size));
    if (written != documents.at(size).content)
      throw std::runtime_error("the exported file holds " + std::to_string(written.size()) + " bytes, not the document");
  }

  Marlobase2Scratch scratch{"LocalDatabaseGrowthBench"};
  ServiceStandIn service;
  DigitalFileStandIn store{service};
  SmartManager session;
  std::map<size_t, Document> documents;
  PeakSampler sampler{scratch.folder};
  std::string failure;
};

std::unique_ptr<Setup> shared;
uint64_t weightBefore = 0;
uint64_t weightAfter = 0;
int exportsDone = 0;
// Per size: the most the local database held above its weight before an export, and the most that
// stayed after the collection, as shares of the document and in bytes; the best export time.
struct SizeFigures
{
  double peakShare = 0;
  int64_t leftover = std::numeric_limits<int64_t>::min();
  double bestSeconds = 0;
};
std::map<size_t, SizeFigures> figures;

// One export of the document per iteration, failing when the local database passes its goals.
void ExportWindow(benchmark::State& state)
{
  size_t const size = size_t(state.range(0)) * DigitalItem::kChunkSize;
  SizeFigures& figure = figures[size];
  for (auto _ : state) {
    try {
      auto const started = std::chrono::steady_clock::now();
      Weighing const weighing = shared->exportThroughWindow(size);
      double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      figure.bestSeconds = figure.bestSeconds == 0 ? seconds : std::min(figure.bestSeconds, seconds);
      double const share = double(weighing.peak - weighing.before) / double(size);
      int64_t const leftover = int64_t(weighing.after) - int64_t(weighing.before);
      figure.peakShare = std::max(figure.peakShare, share);
      figure.leftover = std::max(figure.leftover, leftover);
      ++exportsDone;
      if (share > kPeakGoal)
        throw std::runtime_error("the local database held " + std::to_string(weighing.peak - weighing.before) +
                                 " bytes above its weight before the export, " + std::to_string(share) +
                                 " times the document");
      if (leftover > int64_t(kLeftoverGoal))
        throw std::runtime_error(std::to_string(leftover) + " bytes stayed in the local database after the collection");
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void FileCopy(benchmark::State& state)
{
  size_t const size = size_t(state.range(0)) * DigitalItem::kChunkSize;
  for (auto _ : state) {
    try {
      shared->copyFile(size);
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

BENCHMARK(ExportWindow)->Arg(kSmallChunks)->Iterations(1)->Repetitions(kSmallExports)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportWindow)->Arg(kLargeChunks)->Iterations(1)->Repetitions(kLargeExports)->Unit(benchmark::kMillisecond);
BENCHMARK(FileCopy)->Arg(kSmallChunks)->Iterations(1)->Repetitions(kSmallExports)->Unit(benchmark::kMillisecond);
BENCHMARK(FileCopy)->Arg(kLargeChunks)->Iterations(1)->Repetitions(kLargeExports)->Unit(benchmark::kMillisecond);

// Prints the figures of each size and the growth over all the exports; false when a goal is missed.
bool reportWeights()
{
  for (auto const& [size, figure] : figures)
    std::printf("%zu-byte export: the local database at most %.3f of the document above its weight before (goal "
                "at most %.1f), at most %lld bytes left after the collection (goal at most %llu), best %.3f s\n",
                size, figure.peakShare, kPeakGoal, static_cast<long long>(figure.leftover),
                static_cast<unsigned long long>(kLeftoverGoal), figure.bestSeconds);
  double const scaling = figures[kLargeSize].bestSeconds / figures[kSmallSize].bestSeconds;
  std::printf("a 300 MB export over a 30 MB one: %.2f times the time (goal: at most %.0f): %s\n", scaling,
              kScalingGoal, scaling <= kScalingGoal ? "met" : "NOT met");
  double const growth = double(int64_t(weightAfter) - int64_t(weightBefore));
  std::printf("local database before %d exports: %llu bytes; after: %llu bytes\n", exportsDone,
              static_cast<unsigned long long>(weightBefore), static_cast<unsigned long long>(weightAfter));
  std::printf("growth %.0f bytes (goal: at most %llu bytes in all): %s\n", growth,
              static_cast<unsigned long long>(kGrowthGoal), growth <= double(kGrowthGoal) ? "met" : "NOT met");
  if (scaling > kScalingGoal)
    std::fprintf(stderr, "error: the 300 MB export took %.2f times the 30 MB one's time\n", scaling);
  if (growth > double(kGrowthGoal))
    std::fprintf(stderr, "error: the local database grew by %.0f bytes over the exports\n", growth);
  return scaling <= kScalingGoal && growth <= double(kGrowthGoal);
}
} // namespace

int main(int argc, char** argv)
{
  bool met = false;
  int const result = RunOffscreenAndCompare(
    argc, argv, shared,
    {{"a 30 MB export by its window against a file copy", "ExportWindow/120", "FileCopy/120"},
     {"a 300 MB export by its window against a file copy", "ExportWindow/1200", "FileCopy/1200"}},
    [] { weightBefore = shared->localDatabaseBytes(); },
    [&met] {
      weightAfter = shared->localDatabaseBytes();
      met = reportWeights();
    });
  return result != 0 ? result : met ? 0 : 1;
}
