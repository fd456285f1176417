// The outbox on a real Marlobase2, sending to the stand-in post office (on a Marlobase2 of its
// own), against the raw work of the same kind in the same run:
//   a burst of mails queued, each in a commit of its own, beside raw SQLite doing as many synced
//   transactions of ten small rows;
//   the same mails drained by the outbox's worker to the post office and filed in the sent folder
//   ("SaveSent" 0), beside a plain loop of Veskmail::send of the same mails;
//   the start of an outbox that holds 10,000 and 100,000 waiting requests of an earlier run, as
//   the practice-database synchronisation queues them: how long the starting thread is held, the
//   time and the peak memory of the start's pass over them, the larger against the smaller
//   ("--benchmark_filter=OutboxStart" runs these alone);
//   refresh messages queued, each but the first the duplicate of the one waiting, into an
//   outbox that holds 10,000 and 100,000 waiting requests, the larger against the smaller
//   ("--benchmark_filter=OutboxRefresh").
// Every mail costs several synced commits: a burst of 10,000 ("--mails=10000") takes about eight
// minutes where a sync takes a few milliseconds, so a run sends 2,000 unless told otherwise.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/SQLiteNodeTable.h"
#include "bench/SpeedRatio.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/Veskmail.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/socket.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "session/RequestMessage.h"
#include "skillsdk/OperationRequestMessage.h"
#include "tests/support/PostOfficeStandIn.h"
#include "utility/XObject.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The waiting requests of the two starts.
constexpr int kSmallStart = 10000;
constexpr int kLargeStart = 100000;
// The larger start against the smaller one: in time, and in peak memory (bounded: a pass holds
// a slice of the outbox at a time, however many wait; below a megabyte counts as one).
constexpr double kMostGrowth = 12;
constexpr double kMostMemoryGrowth = 2;
// The longest the starting thread may be held, in seconds.
constexpr double kLongestStartPause = 0.1;
// The refresh messages queued into each outbox, and how much longer they may take where ten
// times as many requests wait (a look-up for a duplicate, not a walk over the outbox).
constexpr int kRefreshes = 50;
constexpr double kMostRefreshGrowth = 3;
// The requests linked into an outbox per commit when one is filled.
constexpr int kFillPerCommit = 1000;

// The mails of a burst.
int mailCount = 2000;
constexpr int kRowsPerTransaction = 10;
constexpr int kRepetitions = 1;
// The longest wait for a drain before the run is given up.
constexpr auto kDrainLimit = std::chrono::minutes(10);

char const kMember[] = "jo";
char const kPassword[] = "s3cret";
char const kRecipient[] = "bob";

// The text of mail number i: a line of subject and a few lines of body, as a short note is.
std::string subjectOf(int i)
{
  return "Weekly report " + std::to_string(i);
}

std::string bodyOf(int i)
{
  return "Hello Bob,\n\nthe figures of week " + std::to_string(i % 52 + 1) +
         " are in the shared folder; the totals match last month's.\n\nRegards,\nJo\n";
}

// Fills a new message as the mail window does.
void compose(xcptref<Message> const& message, int i)
{
  xcptref<Message>::WriteAccess const write(message);
  write->setSender(kMember);
  write->setRecipient(kRecipient);
  write->setSubject(subjectOf(i).c_str());
  write->setMessageType(Message::kStandardMessage);
  write->setBody(0, bodyOf(i).c_str(), "text/plain", nullptr, "7bit");
}

// Counts the worker's send passes, as a window learns of them.
class PassCounter : public XObject
{
public:
  void passEnded(void const*)
  {
    std::lock_guard<std::mutex> guard(lock);
    ++passes;
    ended.notify_all();
  }

  int count()
  {
    std::lock_guard<std::mutex> guard(lock);
    return passes;
  }

  // Waits until more than seen passes have ended; false when none ends before the deadline.
  bool waitBeyond(int seen, std::chrono::steady_clock::time_point deadline)
  {
    std::unique_lock<std::mutex> guard(lock);
    return ended.wait_until(guard, deadline, [&] { return passes > seen; });
  }

private:
  std::mutex lock;
  std::condition_variable ended;
  int passes = 0;
};

// Points the home and runtime folders of this process into the scratch folder, so that nothing
// of the run reaches the real ones.
void keepToScratch(std::string const& folder)
{
  for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
    setenv(variable, folder.c_str(), 1);
}

// The member jo with the outbox started (offline), bob at the post office, and the reference
// table of raw SQLite beside them.
class Setup
{
public:
  Setup()
  {
    keepToScratch(memberStore.folder);
    SmartManager::Initialize();
    socket_t::connect_delay_unit_ms = 0;
    // The stand-in speaks plain HTTP, as the service does for "--nossl".
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    postOffice.addMember(kMember, kPassword);
    postOffice.addMember(kRecipient, "b");

    session.connect(memberStore.config.c_str(), false, nullptr);
    CreateBenchMember(session, kMember);
    SmartPath option;
    Messenger::GetOptionsPath(kMember, option);
    option.addBranch(Outbox::kSaveSent);
    session.set(option, uint8_t(Outbox::kSaveInSentMessages));

    startOutbox();
  }

  // The outbox of jo, its passes counted.
  void startOutbox()
  {
    Outbox::InitializePrimary(session, kMember, kPassword);
    outbox().addMessageSentCB(&passes, static_cast<CallBack::Method>(&PassCounter::passEnded), nullptr);
  }

  ~Setup()
  {
    Outbox::Destroy();
    ServerComm::ShutdownKeepAliveConnection();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  static Outbox& outbox() { return Outbox::Get(); }

  uint32_t itemsIn(char const* folder)
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const items = outbox().getItemsOf(folder);
    return items ? items->getNumChildren() : 0;
  }

  size_t putsActedOn() const
  {
    size_t puts = 0;
    for (ServiceStandIn::Request const& request : postOffice.actedOn())
      if (request.param("function") == "putMessage")
        ++puts;
    return puts;
  }

  // Queues the mails, each composed and then queued in a commit of its own, as the mail window
  // does; the worker is offline meanwhile, so they all wait.
  void queue()
  {
    for (int i = 0; i < mailCount; ++i) {
      xcptref<Message> message;
      {
        SmartTransaction making(session);
        message = xcptref<Message>(new Message());
        compose(message, i);
      }
      if (outbox().saveMessageToOutbox(message).isEmpty())
        throw std::runtime_error("a mail was not queued");
    }
    queued = true;
  }

  // Lets the worker go online and waits until its passes have emptied the outbox; offline again
  // afterwards. False when the outbox is not empty within the limit.
  bool drain()
  {
    auto const deadline = std::chrono::steady_clock::now() + kDrainLimit;
    int seen = passes.count();
    outbox().setInternetConnection(true);
    bool empty = false;
    while (!empty && passes.waitBeyond(seen, deadline)) {
      seen = passes.count();
      empty = itemsIn(Messenger::kOutbox) == 0;
    }
    outbox().setInternetConnection(false);
    queued = false;
    return empty;
  }

  Marlobase2Scratch memberStore{"OutboxBench"};
  Marlobase2Scratch postOfficeStore{"OutboxBenchPostOffice"};
  PostOfficeStandIn postOffice{postOfficeStore.config};
  SmartManager session;
  PassCounter passes;
  SQLiteNodeTable rows{memberStore.folder + "/reference.sqlite"};
  int64_t transactions = 0;
  // Whether the outbox holds a burst of mails that has not been drained.
  bool queued = false;
};

std::unique_ptr<Setup> shared;

void countMails(benchmark::State& state)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * mailCount);
}

void OutboxQueue(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    if (setup.queued) {
      state.PauseTiming();
      if (!setup.drain())
        state.SkipWithError("the outbox was not drained");
      state.ResumeTiming();
    }
    setup.queue();
  }
  if (setup.itemsIn(Messenger::kOutbox) != uint32_t(mailCount))
    state.SkipWithError("the outbox does not hold the mails");
  countMails(state);
}

void SQLiteSyncedTransactions(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    for (int t = 0; t < mailCount; ++t) {
      int64_t const parent = ++setup.transactions;
      setup.rows.exec("BEGIN");
      for (int row = 0; row < kRowsPerTransaction; ++row) {
        char name[16];
        std::snprintf(name, sizeof name, "row%02d", row);
        setup.rows.insertRow(parent, name, parent * kRowsPerTransaction + row, row);
      }
      setup.rows.exec("COMMIT");
    }
  }
  countMails(state);
}

void OutboxDrain(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    state.PauseTiming();
    if (!setup.queued)
      setup.queue();
    uint32_t const sentBefore = setup.itemsIn(Messenger::kSentMessages);
    size_t const putsBefore = setup.putsActedOn();
    state.ResumeTiming();
    if (!setup.drain()) {
      state.SkipWithError("the outbox was not drained");
      break;
    }
    state.PauseTiming();
    if (setup.itemsIn(Messenger::kSentMessages) != sentBefore + mailCount ||
        setup.putsActedOn() != putsBefore + mailCount)
      state.SkipWithError("not every mail was sent once and filed");
    state.ResumeTiming();
  }
  countMails(state);
}

void VeskmailSendLoop(benchmark::State& state)
{
  Setup& setup = *shared;
  std::vector<xcptref<Message>> mails;
  {
    SmartTransaction making(setup.session);
    for (int i = 0; i < mailCount; ++i) {
      mails.emplace_back(new Message());
      compose(mails.back(), i);
    }
  }
  for (auto _ : state) {
    for (xcptref<Message> const& message : mails) {
      Veskmail mail("");
      mail.setRecipient(kRecipient);
      mail.setSender(kMember, kPassword);
      if (!(mail.send(message) == "200 OK")) {
        state.SkipWithError("the post office refused a mail");
        break;
      }
    }
  }
  countMails(state);
}

// An outbox without its worker, whose start's pass is run by hand.
class UnstartedOutbox : public Outbox
{
public:
  UnstartedOutbox(SmartManager& db, char const* member) : Outbox(db, member, kPassword) {}
  using Outbox::lastQueuedName;
  using Outbox::removeStaleRefreshMessages;
};

// The largest heap in use while it lives, looked at every millisecond by a thread of its own.
class PeakHeap
{
public:
  PeakHeap() : start(inUse()), sampler([this] { sample(); }) {}
  ~PeakHeap() { stop(); }
  PeakHeap(PeakHeap const&) = delete;
  PeakHeap& operator=(PeakHeap const&) = delete;

  // The peak above the heap in use at the start, in bytes.
  double stop()
  {
    if (sampler.joinable()) {
      stopping = true;
      sampler.join();
    }
    return double(peak) - double(start);
  }

private:
  static size_t inUse()
  {
    struct mallinfo2 const heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
  }

  void sample()
  {
    while (!stopping) {
      peak = std::max(peak.load(), inUse());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  size_t const start;
  std::atomic<size_t> peak{0};
  std::atomic<bool> stopping{false};
  std::thread sampler;
};

// Queues count requests in the outbox of a new member as the synchronisation queues them while
// the service delivers them slowly: each answers nobody and carries one operation. A thousand
// are queued per commit: what is measured is the start.
void fillOutbox(SmartManager& session, char const* member, int count)
{
  CreateBenchMember(session, member);
  UnstartedOutbox filler(session, member);
  for (int done = 0; done < count;) {
    SmartTransaction queueing(session);
    for (int i = 0; i < kFillPerCommit && done < count; ++i, ++done) {
      xcptref<SmartObject> const operation(new SmartObject());
      modify(operation)->setValue("Argument", ("Archer, Ann, 12 Elm Row, client " + std::to_string(done)).c_str());
      xcptref<OperationRequestMessage> const request(
        new OperationRequestMessage(nullptr, 0, operation, "practice", "vesk"));
      if (filler.saveMessageToOutbox(xcptref<Message>(request)).isEmpty())
        throw std::runtime_error("a request was not queued");
    }
  }
}

// What one start measured.
struct StartFigures
{
  double pauseSeconds = 0;
  double passSeconds = 0;
  double peakBytes = 0;
};
std::map<int, StartFigures> starts;

void OutboxStart(benchmark::State& state)
{
  Setup& setup = *shared;
  int const count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Two outboxes alike: the first pass over an outbox changes every request in it.
    std::string const started = "start" + std::to_string(count) + "a";
    std::string const member = "start" + std::to_string(count) + "b";
    fillOutbox(setup.session, started.c_str(), count);
    fillOutbox(setup.session, member.c_str(), count);
    StartFigures figures;
    // The starting thread: the outbox made and its worker started.
    Outbox::Destroy();
    auto const began = std::chrono::steady_clock::now();
    Outbox::InitializePrimary(setup.session, started.c_str(), kPassword);
    figures.pauseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Outbox::Destroy();
    setup.startOutbox();
    // The start's pass over the whole outbox.
    UnstartedOutbox outbox(setup.session, member.c_str());
    XString const last = outbox.lastQueuedName();
    PeakHeap heap;
    state.ResumeTiming();
    auto const passBegan = std::chrono::steady_clock::now();
    unsigned long const removed = outbox.removeStaleRefreshMessages(last.getConst());
    figures.passSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - passBegan).count();
    state.PauseTiming();
    figures.peakBytes = heap.stop();
    {
      SmartTransaction reading(setup.session);
      xcptref<SmartObject> const items = outbox.getOutboxRef();
      bool kept = removed == 0 && items && items->getNumChildren() == uint32_t(count);
      SmartIterator it = kept ? items->getIterToFirstAbstractChild() : SmartIterator();
      for (xcptref<SmartObject> child = it.get(nullptr); kept && child; child = it.next(nullptr))
        kept = !xcptref<RequestMessage>(child)->isNotifyingTarget();
      if (!kept)
        state.SkipWithError("the start's pass did not keep every waiting request, its target cleared");
    }
    starts[count] = figures;
    state.counters["pause_ms"] = figures.pauseSeconds * 1000;
    state.counters["peak_MB"] = figures.peakBytes / 1e6;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

// The goals of the two starts; whether they were met.
bool startsMeetTheirGoals()
{
  if (starts.count(kSmallStart) == 0 || starts.count(kLargeStart) == 0)
    return true;
  StartFigures const& small = starts[kSmallStart];
  StartFigures const& large = starts[kLargeStart];
  double const timeGrowth = large.passSeconds / small.passSeconds;
  double const memoryGrowth = std::max(large.peakBytes, 1e6) / std::max(small.peakBytes, 1e6);
  std::printf("start of %d against %d waiting requests: pass %.3g s / %.3g s (%.1fx, goal at most %.0fx), "
              "peak memory %.1f MB / %.1f MB (%.1fx, goal at most %.0fx), starting thread held %.0f ms / %.0f ms "
              "(goal at most %.0f ms)\n",
              kLargeStart, kSmallStart, large.passSeconds, small.passSeconds, timeGrowth, kMostGrowth,
              large.peakBytes / 1e6, small.peakBytes / 1e6, memoryGrowth, kMostMemoryGrowth, large.pauseSeconds * 1000,
              small.pauseSeconds * 1000, kLongestStartPause * 1000);
  bool met = timeGrowth <= kMostGrowth && memoryGrowth <= kMostMemoryGrowth;
  for (StartFigures const* figures : {&small, &large})
    met = met && figures->pauseSeconds <= kLongestStartPause;
  if (!met)
    std::fprintf(stderr, "error: the start of a long outbox missed its goals\n");
  return met;
}

// The time of kRefreshes refresh messages queued, by waiting requests.
std::map<int, double> refreshSeconds;

void OutboxRefresh(benchmark::State& state)
{
  Setup& setup = *shared;
  int const count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::string const member = "refresh" + std::to_string(count);
    fillOutbox(setup.session, member.c_str(), count);
    UnstartedOutbox outbox(setup.session, member.c_str());
    std::vector<xcptref<Message>> refreshes;
    {
      SmartTransaction making(setup.session);
      for (int i = 0; i < kRefreshes; ++i)
        refreshes.emplace_back(new RefreshMessage());
    }
    state.ResumeTiming();
    auto const began = std::chrono::steady_clock::now();
    int queued = 0;
    for (xcptref<Message> const& refresh : refreshes)
      queued += outbox.saveMessageToOutbox(refresh).isEmpty() ? 0 : 1;
    refreshSeconds[count] = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.PauseTiming();
    if (queued != 1)
      state.SkipWithError("a refresh message was not taken for the duplicate of the one waiting");
    state.counters["per_refresh_ms"] = refreshSeconds[count] * 1000 / kRefreshes;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRefreshes);
}

// Whether the refreshes queued into the larger outbox met their goal against the smaller.
bool refreshesMeetTheirGoal()
{
  if (refreshSeconds.count(kSmallStart) == 0 || refreshSeconds.count(kLargeStart) == 0)
    return true;
  double const small = refreshSeconds[kSmallStart];
  double const large = refreshSeconds[kLargeStart];
  std::printf("%d refresh messages queued behind %d against %d waiting requests: %.3g s / %.3g s (%.1fx, goal at "
              "most %.0fx)\n",
              kRefreshes, kLargeStart, kSmallStart, large, small, large / small, kMostRefreshGrowth);
  bool const met = large / small <= kMostRefreshGrowth;
  if (!met)
    std::fprintf(stderr, "error: a refresh queued into a long outbox missed its goal\n");
  return met;
}

#define OUTBOX_BENCHMARK(name)                                                                   \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->UseRealTime()->Unit(                \
      benchmark::kMillisecond)
OUTBOX_BENCHMARK(OutboxQueue);
OUTBOX_BENCHMARK(SQLiteSyncedTransactions);
OUTBOX_BENCHMARK(OutboxDrain);
OUTBOX_BENCHMARK(VeskmailSendLoop);
OUTBOX_BENCHMARK(OutboxStart)->Arg(kSmallStart)->Arg(kLargeStart);
OUTBOX_BENCHMARK(OutboxRefresh)->Arg(kSmallStart)->Arg(kLargeStart);

// Takes "--mails=N" out of the command line.
void takeMailCount(int& argc, char** argv)
{
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string const argument = argv[i];
    if (argument.rfind("--mails=", 0) == 0 && std::atoi(argument.c_str() + 8) > 0)
      mailCount = std::atoi(argument.c_str() + 8);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
}
} // namespace

int main(int argc, char** argv)
{
  takeMailCount(argc, argv);
  std::string const queueing = "queue " + std::to_string(mailCount) + " mails (aim 0.4)";
  std::string const draining = "drain " + std::to_string(mailCount) + " mails (aim 0.5)";
  shared = std::make_unique<Setup>();
  int const result = RunAndCompare(
      argc, argv,
      {{queueing.c_str(), "OutboxQueue", "SQLiteSyncedTransactions"},
       {draining.c_str(), "OutboxDrain", "VeskmailSendLoop"}});
  bool const startsMet = startsMeetTheirGoals();
  bool const refreshesMet = refreshesMeetTheirGoal();
  shared.reset();
  return startsMet && refreshesMet ? result : 1;
}
