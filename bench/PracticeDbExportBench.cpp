// An export of the practice-database plug-in: 20,000 clients of the table CLIENT read over ODBC
// (unixODBC and the SQLite ODBC driver) into the sync and list-manager texts, the list-manager
// file written, the change detection against the stored export and the operations of the 1% of
// clients changed since then queued in the outbox, all on a real Marlobase2; against a plain
// select of the same 23 columns through the SQLite C library on the same file, joined into text,
// and against the plain reads of the export's two selects through Qt's ODBC driver, so that the
// share of the ODBC layers shows.
#include "bench/BenchSession.h"
#include "bench/SpeedRatio.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartPath.h"
#include "plugins/clientsync/CCHdbSlavePlugin.h"
#include "plugins/clientsync/testsupport/PracticeDatabase.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int kRepetitions = 5;
constexpr int kClients = 20000;
constexpr int kChanged = kClients / 100;

struct Setup
{
  BenchSession bench{"frayne-bench"};
  std::unique_ptr<PracticeDatabase> practice;
  std::unique_ptr<CCHdbSlavePlugin> plugin;
  int round = 0;
};

Setup* setup = nullptr;

// The plain select, joined as the export joins its lines.
std::string plainSelect(std::string const& file)
{
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::string const sql = std::string("select ") + CCHdbSlavePlugin::kSyncColumns + " from CLIENT";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    std::abort();
  std::string text = std::string(CCHdbSlavePlugin::kSyncColumns) + "\n";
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

void makeSetup()
{
  setup = new Setup;
  std::string const folder = setup->bench.scratch.folder;
  PracticeDatabase::UseOdbcFolder(folder, SQLITE_ODBC_DRIVER, {{"Practice", folder + "/practice.db"}});
  setup->practice = std::make_unique<PracticeDatabase>(folder + "/practice.db");
  setup->practice->addClients(1, kClients);
  Outbox::InitializePrimary(setup->bench.session, BenchSession::kMember, BenchSession::kPassword);
  Outbox::Get().setInternetConnection(false);
  setup->plugin = std::make_unique<CCHdbSlavePlugin>();
  setSetting(CCHdbSlavePlugin::kDatabaseName, "Practice");
  setSetting(CCHdbSlavePlugin::kDataFolder, folder.c_str());
  // The export that the first round compares with.
  setup->plugin->storeExport(plainSelect(setup->practice->file()).c_str());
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
    state.ResumeTiming();
    setup->plugin->exportData();
  }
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
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  makeSetup();
  int const result = RunAndCompare(argc, argv,
                                   {{"practice-database export, 20,000 clients, 1% changed (aim 0.2)",
                                     "PracticeDbExport", "PlainSqliteSelect"},
                                    {"the same export against its plain ODBC selects", "PracticeDbExport",
                                     "PlainOdbcSelects"}});
  setup->plugin.reset();
  Outbox::Destroy();
  delete setup;
  return result;
}
