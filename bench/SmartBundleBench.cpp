// Bundles on a real Marlobase2: 100,000 children made with newChild (1,000 per transaction), all
// walked with first()/next() from a session whose cache holds none of them, and one block
// exported. Beside them, in the same run: as many new plain objects added with addChild (what
// the pre-made objects must beat), and raw SQLite inserting 100,000 small rows (1,000 per
// transaction) and reading them by key in random order, each read a statement of its own as the
// storage server reads its records (and as OdbBench's reference reads).
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartBundle.h"
#include "objects/services/SmartBundleBlock.h"
#include "utility/FileFP.h"
#include "utility/XString.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// The bundled object: one number.
class BenchItem : public SmartObject
{
  SMART_CLASS(BenchItem, SmartObject)

public:
  uint32_t number = 0;
};

bool BenchItem::write(char const*, GOODSinOut& out)
{
  return out.write("Number", number);
}

SMART_REGISTER_CLASS(BenchItem)

namespace
{
constexpr int kChildren = 100000;
constexpr int kPerTransaction = 1000;
constexpr int kRepetitions = 3;

std::string childName(int i)
{
  char name[16];
  std::snprintf(name, sizeof name, "child%06d", i);
  return name;
}

Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("SmartBundleBench");
  return folder;
}

// A new name for every parent made in the run.
std::string nextName(char const* prefix)
{
  static int made = 0;
  return prefix + std::to_string(++made);
}

class Store
{
public:
  Store()
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    fillBundle("Walked");
  }

  // A bundle at path with every child, numbered.
  void fillBundle(std::string const& path)
  {
    session.set(path.c_str(), xcptref<SmartObject>(new SmartBundle(BenchItem::GetType())));
    xcptref<SmartObject> const bundle = session.getObject(path.c_str());
    for (int done = 0; done < kChildren; done += kPerTransaction) {
      SmartTransaction adding(session);
      xcptref<SmartBundle>::WriteAccess writing(bundle);
      for (int i = done; i < done + kPerTransaction; ++i)
        modify(xcptref<BenchItem>(writing->newChild(childName(i).c_str())))->number = uint32_t(i);
    }
  }

  // A plain parent at path with as many new plain objects, each numbered as well.
  void addPlain(std::string const& path)
  {
    session.set(path.c_str(), xcptref<SmartObject>(new SmartObject()));
    xcptref<SmartObject> const parent = session.getObject(path.c_str());
    for (int done = 0; done < kChildren; done += kPerTransaction) {
      SmartTransaction adding(session);
      xcptref<SmartObject>::WriteAccess writing(parent);
      for (int i = done; i < done + kPerTransaction; ++i) {
        auto* item = new BenchItem();
        item->number = uint32_t(i);
        writing->addChild(childName(i).c_str(), xcptref<SmartObject>(item));
      }
    }
  }

  SmartManager session;
};

Store& store()
{
  static Store shared;
  return shared;
}

// The reference: rows keyed by number, as the storage server keeps its file (WAL, full sync at
// commit).
class Table
{
public:
  Table()
  {
    std::string const path = scratch().folder + "/reference.sqlite";
    check(sqlite3_open(path.c_str(), &db));
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE item(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, number INTEGER)");
    check(sqlite3_prepare_v2(db, "INSERT INTO item VALUES(?, ?, ?, ?)", -1, &insert, nullptr));
    check(sqlite3_prepare_v2(db, "SELECT number FROM item WHERE id = ?", -1, &select, nullptr));
    first = fill();
    for (int i = 0; i < kChildren; ++i)
      order.push_back(first + i);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
  }

  ~Table()
  {
    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }

  // Inserts the rows of one parent; returns the first row's key.
  int64_t fill()
  {
    int64_t const parent = ++parents;
    int64_t const start = nextId;
    for (int done = 0; done < kChildren; done += kPerTransaction) {
      exec("BEGIN");
      for (int i = done; i < done + kPerTransaction; ++i) {
        sqlite3_bind_int64(insert, 1, nextId++);
        sqlite3_bind_int64(insert, 2, parent);
        std::string const name = childName(i);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, i);
        if (sqlite3_step(insert) != SQLITE_DONE)
          throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(insert);
      }
      exec("COMMIT");
    }
    return start;
  }

  int64_t readAll()
  {
    int64_t sum = 0;
    for (int64_t id : order) {
      sqlite3_bind_int64(select, 1, id);
      if (sqlite3_step(select) != SQLITE_ROW)
        throw std::runtime_error("a row is missing");
      sum += sqlite3_column_int64(select, 0);
      sqlite3_reset(select);
    }
    return sum;
  }

private:
  void exec(char const* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
  void check(int status)
  {
    if (status != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* select = nullptr;
  int64_t parents = 0;
  int64_t nextId = 1;
  int64_t first = 0;
  std::vector<int64_t> order;
};

Table& table()
{
  static Table shared;
  return shared;
}

void countChildren(benchmark::State& state)
{
  state.counters["children_per_second"] =
      benchmark::Counter(double(kChildren) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BundleNewChild(benchmark::State& state)
{
  Store& shared = store();
  for (auto _ : state)
    shared.fillBundle(nextName("Bundle"));
  countChildren(state);
}

void PlainAddChild(benchmark::State& state)
{
  Store& shared = store();
  for (auto _ : state)
    shared.addPlain(nextName("Plain"));
  countChildren(state);
}

void SQLiteInsert(benchmark::State& state)
{
  Table& shared = table();
  for (auto _ : state)
    shared.fill();
  countChildren(state);
}

void BundleColdWalk(benchmark::State& state)
{
  store();
  for (auto _ : state) {
    state.PauseTiming();
    auto cold = std::make_unique<SmartManager>();
    cold->connect(scratch().config.c_str(), false, nullptr);
    xcptref<SmartObject> const bundle = cold->getObject("Walked");
    state.ResumeTiming();
    uint64_t sum = 0;
    int walked = 0;
    for (SmartBundleIter it = xcptref<SmartBundle>(bundle)->first(); !it.isNull(); ++walked)
      sum += xcptref<BenchItem>(it.next())->number;
    if (walked != kChildren)
      state.SkipWithError("the walk missed children");
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    cold.reset();
    state.ResumeTiming();
  }
  countChildren(state);
}

void SQLiteRandomReads(benchmark::State& state)
{
  Table& shared = table();
  for (auto _ : state)
    benchmark::DoNotOptimize(shared.readAll());
  countChildren(state);
}

void BundleExportBlock(benchmark::State& state)
{
  Store& shared = store();
  xcptref<SmartObject> const blocks = shared.session.getObject("Walked~Blocks");
  xcptref<SmartBundleBlock> const block = SmartBundleBlock::From(blocks->getFirstAbstractChild(nullptr));
  for (auto _ : state) {
    XString const path = block->exportToTempFile(nullptr);
    state.PauseTiming();
    FileFP::DeleteDiskFile(path);
    state.ResumeTiming();
  }
  state.counters["objects_per_second"] = benchmark::Counter(
      double(SmartBundleBlock::kCapacity) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BundleNewChild)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAddChild)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteInsert)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BundleColdWalk)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteRandomReads)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BundleExportBlock)->Iterations(5)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  store();
  table();
  return RunAndCompare(argc, argv,
                       {{"100,000 newChild against addChild (goal 1)", "BundleNewChild", "PlainAddChild"},
                        {"100,000 newChild against SQLite inserts", "BundleNewChild", "SQLiteInsert"},
                        {"walking 100,000 cold against random reads (goal 0.6)", "BundleColdWalk",
                         "SQLiteRandomReads"}});
}
