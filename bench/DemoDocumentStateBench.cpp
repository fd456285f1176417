// A 30 MB document filed in the demonstration service as the program uploads one (its item, then
// each chunk's body as DigitalFileAPI encodes it), in a new state file, then deleted for good and
// the service stopped. Goals: the state file grows by at most 1.1 times the document's bytes, and
// after the deletion, a stop and the next start's idle moment it is back within 1 MB of where it
// began; the stop after the deletion takes at most twice a stop with nothing to keep (a ratio of
// at least 0.5), whatever was deleted. Then the time of the
// filing against the same chunks sent as plain base64 (the form the state file always packed): the
// packing of the program's own form costs at most twice that (a ratio of at least 0.5).
#include "bench/ScratchFolder.h"
#include "bench/SpeedRatio.h"
#include "demoservice/DemoService.h"
#include "demoservice/tests/LargeDocument.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kChunks = 120;
constexpr double kMostGrowth = 1.1;
constexpr uintmax_t kMostLeft = 1 << 20;
constexpr double kGoal = 0.5;

using Clock = std::chrono::steady_clock;

// Each chunk's body: as the program sends it, or as plain base64.
std::vector<std::string> bodies(bool programs)
{
  std::vector<std::string> made;
  for (int n = 0; n < kChunks; ++n)
    made.push_back(largedocument::chunkOf(n, programs));
  return made;
}

uintmax_t sizeOf(std::string const& file)
{
  uintmax_t size = 0;
  for (char const* companion : {"", "-wal", "-journal"})
    if (std::filesystem::exists(file + companion))
      size += std::filesystem::file_size(file + companion);
  return size;
}

// The seconds the filing took; throws when it failed.
double file(std::vector<std::string> const& chunks)
{
  auto const start = Clock::now();
  std::string const answer = largedocument::file(nullptr, kChunks, [&](int n) { return chunks[size_t(n)]; });
  if (answer != "200 OK")
    throw std::runtime_error("the document was not filed: " + answer);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Filed
{
  double seconds = 0;
  uintmax_t growth = 0;
  uintmax_t left = 0;
  // The stop of a service that changed nothing, and of the one that deleted the document.
  double quietStop = 0;
  double deletionStop = 0;
};

// The seconds the service's stop took.
double stopped(std::unique_ptr<DemoService>& service)
{
  auto const start = Clock::now();
  service.reset();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

Filed fileAndDelete(std::vector<std::string> const& chunks)
{
  ScratchFolder const folder("DemoDocumentStateBench");
  std::string const state = folder.path + "/service-state.db";
  Filed filed;
  {
    auto service = std::make_unique<DemoService>(0, state);
    filed.quietStop = stopped(service);
  }
  uintmax_t const before = sizeOf(state);
  {
    DemoService service(0, state);
    plainconnection::open(service.port());
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
    filed.seconds = file(chunks);
    plainconnection::close();
  }
  filed.growth = sizeOf(state) - before;
  {
    auto service = std::make_unique<DemoService>(0, state);
    plainconnection::open(service->port());
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
    plainconnection::ask("DigitalFile", "&function=deleteDigitalObject&contactID=DefaultContact&path=" +
                                          plainconnection::urlSafe(largedocument::kPath));
    plainconnection::close();
    filed.deletionStop = stopped(service);
  }
  // The room comes back while the next run is idle; the bound is reached by a failure alone.
  {
    DemoService service(0, state);
    auto const bound = Clock::now() + std::chrono::seconds(120);
    while (sizeOf(state) > before + kMostLeft && Clock::now() < bound)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  uintmax_t const after = sizeOf(state);
  filed.left = after > before ? after - before : 0;
  return filed;
}

void FileDocument(benchmark::State& state)
{
  for (auto _ : state) {
    try {
      std::vector<std::string> const programs = bodies(true);
      std::vector<std::string> const plain = bodies(false);
      Filed const ours = fileAndDelete(programs);
      Filed const reference = fileAndDelete(plain);
      double const bytes = double(kChunks) * largedocument::kChunkSize;
      double const growth = double(ours.growth) / bytes;
      double const ratio = reference.seconds / ours.seconds;
      state.counters["growth"] = growth;
      state.counters["left_bytes"] = double(ours.left);
      state.counters["ratio"] = ratio;
      std::printf("state file growth for a 30 MB document as the program uploads it: %.3f of its bytes (goal 1.1); "
                  "left after its deletion and a stop: %ju bytes (goal 1 MB)\n",
                  growth, ours.left);
      std::printf("speed ratio %-40s %.3f  (program's form %.3g s / plain base64 %.3g s)\n",
                  "filing, against plain base64 (goal 0.5)", ratio, ours.seconds, reference.seconds);
      double const stopRatio = ours.quietStop / ours.deletionStop;
      state.counters["stop_ratio"] = stopRatio;
      std::printf("speed ratio %-40s %.3f  (after the deletion %.3g s / with nothing to keep %.3g s)\n",
                  "the stop after a deletion (goal 0.5)", stopRatio, ours.deletionStop, ours.quietStop);
      if (growth > kMostGrowth)
        state.SkipWithError("the state file grew by more than 1.1 times the document");
      else if (ours.left > kMostLeft)
        state.SkipWithError("the deleted document's room was not given back");
      else if (ratio < kGoal)
        state.SkipWithError("the program's form took more than twice the plain one");
      else if (stopRatio < kGoal)
        state.SkipWithError("the stop after the deletion took more than twice a stop with nothing to keep");
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
}

BENCHMARK(FileDocument)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {});
}
