// The demonstration service's cost per change as what it holds grows, over loopback HTTP in a new
// state file, with 10,000 other sockets in the machine's table (CrowdedSockets):
// - 10,000 documents filed into one folder as the program files them (each keyed), the last
//   thousand against the first; then the listing of the file's folders with their sizes, against
//   the first thousand's time;
// - 10,000 messages to "ann" from a member whose program is away, each answered by her reply,
//   which waits in his queue: the last thousand against the first.
// Goal: a change costs the same however much the service holds, the last thousand taking at most
// 1.5 times the first (a ratio of at least 0.67). The figures at 1,000 (the first thousand) and at
// 10,000 (the last) are printed.
#include "bench/CrowdedSockets.h"
#include "bench/ScratchFolder.h"
#include "bench/SpeedRatio.h"
#include "demoservice/DemoService.h"
#include "network/ServerComm.h"
#include "objects/model/SmartObject.h"
#include "services/ExportText.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "session/Message.h"
#include "tests/support/PlainConnection.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace
{
constexpr int kChanges = 10000;
constexpr int kMeasured = 1000;
constexpr double kGoal = 1 / 1.5;
char const kFolder[] = "Remote File Vorrelin~Filed~";

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool fileDocument(int n)
{
  std::string const path = kFolder + std::string("Document ") + std::to_string(n) + ".txt";
  ServerComm::IdempotencyKey const keyed(("file " + std::to_string(n)).c_str());
  std::string const answer = plainconnection::putBody(
    "DigitalFile",
    "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE&login=demo&path=" +
      plainconnection::urlSafe(path),
    DigitalFileServer::ItemExport("The text of document " + std::to_string(n) + "\n"));
  return answer == "200 OK\n" + path;
}

bool mailAnn(int n)
{
  xcptref<Message> const message(new Message());
  modify(message)->setMessageType(Message::kStandardMessage);
  modify(message)->setSender(DemoService::kDemoMember);
  modify(message)->setRecipient("ann");
  modify(message)->setSubject(("Mail " + std::to_string(n)).c_str());
  std::string const body = services::exportText(xcptref<SmartObject>(message));
  modify(message)->shatter();
  ServerComm::IdempotencyKey const keyed(("mail " + std::to_string(n)).c_str());
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/postOffice?page=flashSession&function=putMessage&login=demo&password="
          << plainconnection::urlSafe(DemoService::MdemoPassword).c_str() << "&to=ann";
  XString answer;
  ServerComm::PutContent(address, body.data(), body.size(), answer, false);
  return std::string(answer.getConst()) == "200 OK";
}

// Makes the changes a thousand at a time; the first and the last thousand's times, and how long
// `then` took afterwards. Ends the benchmark with an error when a change was not made.
void measure(benchmark::State& state, char const* name, std::function<bool(int)> const& change,
             std::function<bool()> const& then)
{
  for (auto _ : state) {
    try {
      CrowdedSockets const crowd;
      ScratchFolder const folder("DemoChangesBench");
      DemoService service(0, folder.path + "/service-state.db");
      plainconnection::open(service.port());
      plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
      double first = 0, last = 0;
      bool made = true;
      for (int n = 0; n < kChanges && made; n += kMeasured) {
        auto const start = Clock::now();
        for (int i = n; i < n + kMeasured && made; ++i)
          made = change(i);
        double const seconds = secondsOf(start);
        if (n == 0)
          first = seconds;
        last = seconds;
      }
      auto const after = Clock::now();
      bool const afterwards = made && then();
      double const thenSeconds = secondsOf(after);
      plainconnection::close();
      if (!afterwards) {
        state.SkipWithError("not every change was made");
        return;
      }
      double const ratio = first / last;
      state.counters["first_s"] = first;
      state.counters["last_s"] = last;
      state.counters["ratio"] = ratio;
      std::printf("speed ratio %-40s %.3f  (at 10,000: %.3g s / at 1,000: %.3g s; then %.3g s)\n", name, ratio, last,
                  first, thenSeconds);
      if (ratio < kGoal)
        state.SkipWithError("the last thousand changes took more than 1.5 times the first");
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
}

void FileDocuments(benchmark::State& state)
{
  measure(state, "documents filed, last 1,000 against first (goal 0.67)", fileDocument, [] {
    std::string const folders = plainconnection::ask(
      "DigitalFile", "&function=getDigitalFileSubFolders&contactID=DefaultContact&node=" + plainconnection::urlSafe("Remote File Vorrelin"));
    return folders.find("Filed") != std::string::npos;
  });
}

void QueueMessages(benchmark::State& state)
{
  measure(state, "messages waiting, last 1,000 against first (goal 0.67)", mailAnn, [] { return true; });
}

BENCHMARK(FileDocuments)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
BENCHMARK(QueueMessages)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {});
}
