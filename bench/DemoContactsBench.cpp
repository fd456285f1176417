// 10,000 contacts created in the demonstration service as the program's outbox sends a practice
// database's clients (each an "importData" operation of its own that names its client by the
// client's identifier, with an idempotency key, over loopback HTTP), in a new state file:
// the last thousand against the first thousand. Goal: a change costs the same however many the
// service holds, the last thousand taking at most 1.5 times the first (a ratio of at least 0.67).
// Then the contact list's search over all of them, against the first thousand's time. The machine's
// table holds 10,000 other sockets meanwhile (CrowdedSockets); run it also in a network namespace of
// its own, where its own connections are the table (bench/README.md).
#include "bench/ClientImportOperation.h"
#include "bench/CrowdedSockets.h"
#include "bench/ScratchFolder.h"
#include "bench/SpeedRatio.h"
#include "demoservice/DemoService.h"
#include "network/ServerComm.h"
#include "objects/model/SmartObject.h"
#include "tests/support/PlainConnection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace
{
constexpr int kContacts = 10000;
constexpr int kMeasured = 1000;
constexpr double kGoal = 1 / 1.5;

using Clock = std::chrono::steady_clock;

// The outbox's request of a client: the operation put to the contact centre under its own key.
bool createContact(int n)
{
  std::string const client = "P" + std::to_string(n);
  std::string const last = "Client" + std::to_string(n);
  xcptref<ContactOperation> const operation = ClientImportOperation(client, last);
  std::string const key = "client-sync-" + std::to_string(n);
  ServerComm::IdempotencyKey const keyed(key.c_str());
  return plainconnection::put("ContactCentre", "&function=handleOperation", xcptref<SmartObject>(operation))
           .rfind("200 OK", 0) == 0;
}

double secondsOf(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void CreateContacts(benchmark::State& state)
{
  for (auto _ : state) {
    try {
      CrowdedSockets const crowd;
      ScratchFolder const folder("DemoContactsBench");
      DemoService service(0, folder.path + "/service-state.db");
      plainconnection::open(service.port());
      plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
      double first = 0;
      double last = 0;
      bool created = true;
      for (int n = 0; n < kContacts && created; n += kMeasured) {
        auto const start = Clock::now();
        for (int i = n; i < n + kMeasured && created; ++i)
          created = createContact(i);
        double const seconds = secondsOf(start);
        if (n == 0)
          first = seconds;
        last = seconds;
      }
      auto const searching = Clock::now();
      std::string const found = plainconnection::ask("ContactCentre", "&function=searchContacts&query=Last%20Name&search=Client*");
      double const search = secondsOf(searching);
      plainconnection::close();
      if (!created || found.find("Client" + std::to_string(kContacts - 1)) == std::string::npos) {
        state.SkipWithError("not every contact was created");
        return;
      }
      double const ratio = first / last;
      state.counters["first_s"] = first;
      state.counters["last_s"] = last;
      state.counters["search_s"] = search;
      state.counters["ratio"] = ratio;
      std::printf("speed ratio %-40s %.3f  (last %.3g s / first %.3g s; search of all %.3g s)\n",
                  "last 1,000 creations against the first (goal 0.67)", ratio, last, first, search);
      if (ratio < kGoal)
        state.SkipWithError("the last thousand creations took more than 1.5 times the first");
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
}

BENCHMARK(CreateContacts)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {});
}
