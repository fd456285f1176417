// An export of the practice-database plug-in: 20,000 clients of the table CLIENT read over ODBC
// (unixODBC and the SQLite ODBC driver) into the sync and list-manager texts, the list-manager
// file written, the change detection against the stored export and the operations of the 1% of
// clients changed since then queued in the outbox, all on a real Marlobase2; against a plain
// select of the same 23 columns through the SQLite C library on the same file, joined into text,
// and against the plain reads of the export's two selects through Qt's ODBC driver, so that the
// share of the ODBC layers shows.
//
// And the first synchronisation of 10,000 and of 100,000 clients, every client sent, launched by
// the schedule's timer host on the GUI thread as the program does, against the writing of the
// list-manager file of the same size: the time at each size, the resident memory at the run's
// peak and the memory in use kept once it has ended (per client, and the object cache's share of
// it), and the GUI thread's longest pause while it runs (a timer ticking every few milliseconds
// there). The clients sent stay queued in the outbox, as while the service takes hours to deliver
// them, so that each run meets the queue of the earlier ones.
#include "bench/BenchSession.h"
#include "bench/SpeedRatio.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/database.h"
#include "platform/odb/object_cache.h"
#include "plugins/clientsync/CCHdbSlavePlugin.h"
#include "plugins/clientsync/CCHdbTimerHost.h"
#include "plugins/clientsync/testsupport/PracticeDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr int kRepetitions = 5;
constexpr int kClients = 20000;
constexpr int kChanged = kClients / 100;
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr int kSynchronizations = 2;
// The goals: the larger synchronisation within this factor of the smaller one's time, the
// GUI thread never paused longer, and no more memory kept per client once a run has ended.
constexpr double kLargerWithin = 12;
constexpr qint64 kLongestPauseMs = 100;
constexpr double kKeptBytesPerClient = 2000;

struct Setup
{
  BenchSession bench{"frayne-bench"};
  std::unique_ptr<PracticeDatabase> practice;
  std::unique_ptr<CCHdbSlavePlugin> plugin;
  int round = 0;
  // The export that the next round of the 20,000 clients compares with.
  std::string practiceExport;
  // Of each size: the list-manager text, and the best time of a synchronisation.
  std::map<int, std::string> listTexts;
  std::map<int, double> bestSeconds;
};

Setup* setup = nullptr;

// The plain select of the columns, joined as the export joins its lines.
std::string plainSelect(std::string const& file, char const* columnList = CCHdbSlavePlugin::kSyncColumns)
{
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::string const sql = std::string("select ") + columnList + " from CLIENT";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    std::abort();
  std::string text = std::string(columnList) + "\n";
  int const columns = sqlite3_column_count(statement);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int column = 0; column < columns; ++column) {
      unsigned char const* value = sqlite3_column_text(statement, column);
      text += '"';
      text += value ? reinterpret_cast<char const*>(value) : "";
      text += "\",";
    }
    text += '\n';
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

void setSetting(char const* key, char const* value)
{
  setup->bench.session.set(SmartPath(setup->plugin->getMemberPluginPath(), CCHdbSlavePlugin::kSettings, key), value);
}

std::string sizedSource(int clients)
{
  return "Practice" + std::to_string(clients);
}

std::string sizedFile(int clients)
{
  return setup->bench.scratch.folder + "/" + sizedSource(clients) + ".db";
}

void makeSetup()
{
  setup = new Setup;
  std::string const folder = setup->bench.scratch.folder;
  PracticeDatabase::UseOdbcFolder(folder, SQLITE_ODBC_DRIVER,
                                  {{"Practice", folder + "/practice.db"},
                                   {sizedSource(kSmall), sizedFile(kSmall)},
                                   {sizedSource(kLarge), sizedFile(kLarge)}});
  setup->practice = std::make_unique<PracticeDatabase>(folder + "/practice.db");
  setup->practice->addClients(1, kClients);
  for (int clients : {kSmall, kLarge}) {
    PracticeDatabase(sizedFile(clients)).addClients(1, clients);
    setup->listTexts[clients] = plainSelect(sizedFile(clients), CCHdbSlavePlugin::kListManagerColumns);
  }
  Outbox::InitializePrimary(setup->bench.session, BenchSession::kMember, BenchSession::kPassword);
  Outbox::Get().setInternetConnection(false);
  setup->plugin = std::make_unique<CCHdbSlavePlugin>();
  setSetting(CCHdbSlavePlugin::kDataFolder, folder.c_str());
  setSetting(CCHdbSlavePlugin::kExportIncrement, "15");
  setSetting(CCHdbSlavePlugin::kExportInterval, CCHdbSlavePlugin::kMinutes);
  setup->plugin->scheduleImport();
  // The export that the first round compares with.
  setup->practiceExport = plainSelect(setup->practice->file());
}

void PracticeDbExport(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    ++setup->round;
    setup->practice->execute("begin");
    for (int n = 0; n < kChanged; ++n) {
      int const client = (setup->round * kChanged + n) % kClients + 1;
      setup->practice->set("C" + std::to_string(client), "Name2", "Round " + std::to_string(setup->round));
    }
    setup->practice->execute("commit");
    // The synchronisations of other sizes store exports of their own between the rounds.
    setSetting(CCHdbSlavePlugin::kDatabaseName, "Practice");
    setup->plugin->storeExport(setup->practiceExport.c_str());
    state.ResumeTiming();
    setup->plugin->exportData();
    state.PauseTiming();
    SmartTransaction reading(setup->bench.session);
    setup->practiceExport =
      setup->bench.session.getXString(SmartPath(setup->plugin->getMemberPluginPath(), CCHdbSlavePlugin::kExport), "")
        .getConst();
    state.ResumeTiming();
  }
}

// The memory that the program's allocations hold now.
size_t bytesInUse()
{
  struct mallinfo2 const info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The session's database, for the images that its object cache keeps within its limit.
class SessionDatabase : public SmartManager
{
public:
  static size_t CachedBytes(SmartManager& session)
  {
    return (session.*&SessionDatabase::db)().get_cache().resident_bytes();
  }
};

// The resident memory of the process, read without an allocation or a lock of the C library:
// the allocator's own figures walk its free lists, and a stream is linked into the list of all.
size_t residentBytes()
{
  char text[128] = {};
  int const statm = ::open("/proc/self/statm", O_RDONLY);
  if (statm < 0)
    return 0;
  ssize_t const length = ::read(statm, text, sizeof text - 1);
  ::close(statm);
  if (length <= 0)
    return 0;
  // The second field: the resident pages.
  char* end = nullptr;
  std::strtoull(text, &end, 10);
  unsigned long long const resident = std::strtoull(end, nullptr, 10);
  return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

struct SynchronizationFigures
{
  qint64 longestPauseMs = 0;
  // When the longest pause ended, from the launch.
  qint64 longestPauseEndMs = 0;
  size_t peakResidentBytes = 0;
};

// One run launched by the timer host on this (the GUI) thread, waited for while a timer ticks
// here; the longest gap between two ticks, the launch included, and the most memory resident.
SynchronizationFigures synchronizeThroughTheSchedule()
{
  SynchronizationFigures figures;
  figures.peakResidentBytes = residentBytes();
  QElapsedTimer sinceLaunch;
  QElapsedTimer sinceTick;
  auto const tick = [&] {
    qint64 const pause = sinceTick.restart();
    if (pause > figures.longestPauseMs) {
      figures.longestPauseMs = pause;
      figures.longestPauseEndMs = sinceLaunch.elapsed();
    }
    figures.peakResidentBytes = std::max(figures.peakResidentBytes, residentBytes());
  };
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, tick);
  ticker.start(5);
  sinceLaunch.start();
  sinceTick.start();
  setup->plugin->getTimerHost()->launchImport();
  while (setup->plugin->isSyncInProgress())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // What the run handed back to this thread.
  QCoreApplication::processEvents();
  tick();
  return figures;
}

void FirstSynchronization(benchmark::State& state)
{
  int const clients = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    setSetting(CCHdbSlavePlugin::kDatabaseName, sizedSource(clients).c_str());
    // No export stored: every client is sent.
    setup->plugin->storeExport("");
    size_t const before = bytesInUse();
    size_t const residentBefore = residentBytes();
    size_t const cachedBefore = SessionDatabase::CachedBytes(setup->bench.session);
    state.ResumeTiming();
    auto const started = std::chrono::steady_clock::now();
    SynchronizationFigures const figures = synchronizeThroughTheSchedule();
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.PauseTiming();
    size_t const after = bytesInUse();
    // Of what stays, the share of the object cache's images.
    size_t const cachedAfter = SessionDatabase::CachedBytes(setup->bench.session);
    double const cached = (double(cachedAfter) - double(cachedBefore)) / clients;
    double const kept = (double(after) - double(before)) / clients;
    double const peak = (double(figures.peakResidentBytes) - double(residentBefore)) / clients;
    state.counters["peak resident B/client"] = peak;
    state.counters["cached B/client"] = cached;
    state.counters["kept B/client"] = kept;
    state.counters["longest pause ms"] = double(figures.longestPauseMs);
    std::printf("synchronisation of %d clients: %.2f s; per client, resident at the peak %.0f B, kept %.0f B (%.0f B "
                "of them cached); longest pause %lld ms, ended %lld ms after the launch\n",
                clients, seconds, peak, kept, cached, static_cast<long long>(figures.longestPauseMs),
                static_cast<long long>(figures.longestPauseEndMs));
    auto [best, added] = setup->bestSeconds.emplace(clients, seconds);
    if (!added)
      best->second = std::min(best->second, seconds);
    std::fflush(stdout);
    state.ResumeTiming();
    if (figures.longestPauseMs >= kLongestPauseMs) {
      state.SkipWithError("the GUI thread paused for 100 ms or longer during the synchronisation");
      break;
    }
    if (kept > kKeptBytesPerClient) {
      state.SkipWithError("the synchronisation kept more than 2,000 bytes per client after its end");
      break;
    }
  }
}

// The writing of the list-manager file of the same size, the reference of the synchronisation.
void ListFileWriting(benchmark::State& state)
{
  std::string const& list = setup->listTexts[int(state.range(0))];
  for (auto _ : state)
    setup->plugin->writeToListManagerFile(list.c_str());
}

void PlainSqliteSelect(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(plainSelect(setup->practice->file()));
}

// The export's two selects through Qt's ODBC driver, each value taken as text, nothing more.
void PlainOdbcSelects(benchmark::State& state)
{
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QString::fromLatin1(CCHdbSlavePlugin::kOdbcDriver), "plain");
    database.setDatabaseName("Practice");
    if (!database.open())
      std::abort();
    for (auto _ : state)
      for (char const* columns : {CCHdbSlavePlugin::kSyncColumns, CCHdbSlavePlugin::kListManagerColumns}) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QString("select %1 from CLIENT").arg(columns)))
          std::abort();
        int64_t length = 0;
        int const count = QString(columns).count(',') + 1;
        while (query.next())
          for (int column = 0; column < count; ++column)
            length += query.value(column).toString().size();
        benchmark::DoNotOptimize(length);
      }
  }
  QSqlDatabase::removeDatabase("plain");
}

BENCHMARK(PracticeDbExport)->Repetitions(kRepetitions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSqliteSelect)->Repetitions(kRepetitions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainOdbcSelects)->Repetitions(kRepetitions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstSynchronization)
  ->Arg(kSmall)
  ->Arg(kLarge)
  ->Repetitions(kSynchronizations)
  ->Iterations(1)
  ->Unit(benchmark::kMillisecond);
BENCHMARK(ListFileWriting)
  ->Arg(kSmall)
  ->Arg(kLarge)
  ->Repetitions(kRepetitions)
  ->Iterations(1)
  ->Unit(benchmark::kMillisecond);

// The larger synchronisation's best time within kLargerWithin of the smaller's; 1 when not.
int compareSizes()
{
  auto const small = setup->bestSeconds.find(kSmall);
  auto const large = setup->bestSeconds.find(kLarge);
  if (small == setup->bestSeconds.end() || large == setup->bestSeconds.end())
    return 0;
  double const factor = large->second / small->second;
  std::printf("synchronisation of %d clients over that of %d: %.2f (goal at most %.0f)\n", kLarge, kSmall, factor,
              kLargerWithin);
  if (factor <= kLargerWithin)
    return 0;
  std::fprintf(stderr, "error: the synchronisation of %d clients took %.2f times that of %d\n", kLarge, factor, kSmall);
  return 1;
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  makeSetup();
  int const result = RunAndCompare(argc, argv,
                                   {{"practice-database export, 20,000 clients, 1% changed (aim 0.2)",
                                     "PracticeDbExport", "PlainSqliteSelect"},
                                    {"the same export against its plain ODBC selects", "PracticeDbExport",
                                     "PlainOdbcSelects"},
                                    {"first synchronisation, 10,000 clients, over the list file",
                                     "FirstSynchronization/10000", "ListFileWriting/10000"},
                                    {"first synchronisation, 100,000 clients, over the list file",
                                     "FirstSynchronization/100000", "ListFileWriting/100000"}}) |
                     compareSizes();
  setup->plugin.reset();
  Outbox::Destroy();
  delete setup;
  return result;
}
