// The object database (a client of this process and the Marlobase2 server on loopback) against
// SQLite used in this process for the same work, on a table of the storage's shape with the
// same durability (write-ahead log, full sync at every commit):
//   1,000 transactions of 10 small objects each, one transaction of 10,000 small objects,
//   100,000 loads by random id with a cold client cache, and 100,000 of cached objects.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "platform/odb/access_token.h"
#include "platform/odb/btree.h"
#include "platform/odb/builtin_fields.h"
#include "platform/odb/database.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kRepetitions = 5;
constexpr int kTransactions = 1000;
constexpr int kObjectsPerTransaction = 10;
constexpr int kBigTransaction = 10000;
constexpr int kStoredObjects = 100000;
constexpr int kLoads = 100000;

// A small object: two numbers and a reference, 20 bytes stored.
class BenchItem : public object
{
public:
  static class_descriptor self_class;

  int32_t number = 0;
  int64_t value = 0;
  ref<object> link;

  BenchItem() : object(self_class) {}
  BenchItem(object_handle* handle, class_descriptor& descriptor, size_t n) : object(handle, descriptor, n) {}

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n)
  {
    return new (descriptor, n) BenchItem(handle, descriptor, n);
  }
  static field_descriptor* describe()
  {
    field_descriptor* list = nullptr;
    list = add_field(list, "number", 4, 1, ODB_OFFSET_OF(BenchItem, number), fld_signed_integer);
    list = add_field(list, "value", 8, 1, ODB_OFFSET_OF(BenchItem, value), fld_signed_integer);
    list = add_field(list, "link", sizeof(object_handle*), 1, ODB_OFFSET_OF(BenchItem, link), fld_reference);
    return list;
  }
};

class_descriptor BenchItem::self_class("BenchItem", sizeof(BenchItem), &pessimistic_scheme, &BenchItem::loader,
                                       BenchItem::describe(), &object::self_class, 0);

constexpr size_t kRecordSize = 20;

// The server with one storage in a folder of its own, and the data the load benchmarks read.
class Setup
{
public:
  Setup()
  {
    database db;
    open(db);
    ref<object> root;
    db.get_root(root);
    // The stored objects of the load benchmarks, in commits of 10,000, reachable from the root.
    modify(root)->become(new BenchItem());
    ref<BenchItem> top(root);
    for (int done = 0; done < kStoredObjects; done += kBigTransaction)
    {
      pessimistic_scheme.begin_transaction();
      std::vector<ref<BenchItem>> made;
      for (int i = 0; i < kBigTransaction; ++i)
      {
        ref<BenchItem> item(new BenchItem());
        write_guard<BenchItem> w = modify(item);
        w->number = done + i;
        w->link = top->link;
        modify(top)->link = item;
        made.push_back(item);
      }
      pessimistic_scheme.end_transaction();
      for (ref<BenchItem> const& item : made)
        stored.push_back(item.get_handle()->opid);
    }
    std::mt19937 random(7);
    for (int i = 0; i < kLoads; ++i)
      order.push_back(stored[random() % stored.size()]);
  }

  void open(database& db) const
  {
    if (!db.open(config.c_str()))
    {
      std::fprintf(stderr, "cannot open the benchmark database\n");
      std::exit(1);
    }
  }

  Marlobase2Scratch server{"odb-bench"};
  std::string const& folder = server.folder;
  std::string const& config = server.config;
  std::vector<uint32_t> stored;
  std::vector<uint32_t> order;
};

Setup& setup()
{
  static Setup instance;
  return instance;
}

// SQLite in this process, configured as the server configures its storage files.
class RawStore
{
public:
  explicit RawStore(char const* name)
  {
    std::string const path = setup().folder + "/" + name + ".sqlite";
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS objects(id INTEGER PRIMARY KEY, class INTEGER NOT NULL,"
                 " data BLOB NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO objects(id, class, data) VALUES (?1, 2, ?2)", -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "UPDATE objects SET data = ?2 WHERE id = ?1", -1, &update, nullptr);
    sqlite3_prepare_v2(db, "SELECT class, data FROM objects WHERE id = ?1", -1, &select, nullptr);
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_exec(db, "INSERT OR IGNORE INTO objects VALUES (1, 1, x'')", nullptr, nullptr, nullptr);
  }
  ~RawStore()
  {
    for (sqlite3_stmt* s : {insert, update, select, begin, commit})
      sqlite3_finalize(s);
    sqlite3_close(db);
  }

  static void run(sqlite3_stmt* s)
  {
    sqlite3_step(s);
    sqlite3_reset(s);
  }

  // One transaction of n new records and the update of the record that leads to them.
  void store(int n)
  {
    char record[kRecordSize] = {};
    run(begin);
    for (int i = 0; i < n; ++i)
    {
      std::memcpy(record, &next, 4);
      sqlite3_bind_int64(insert, 1, ++next);
      sqlite3_bind_blob(insert, 2, record, sizeof record, SQLITE_STATIC);
      run(insert);
    }
    std::memcpy(record + 12, &next, 8);
    sqlite3_bind_int64(update, 1, 1);
    sqlite3_bind_blob(update, 2, record, sizeof record, SQLITE_STATIC);
    run(update);
    run(commit);
  }

  int32_t load(int64_t id)
  {
    int32_t number = 0;
    sqlite3_bind_int64(select, 1, id);
    if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_bytes(select, 1) >= 4)
      std::memcpy(&number, sqlite3_column_blob(select, 1), 4);
    sqlite3_reset(select);
    return number;
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  int64_t next = 1;
};

// Commits n new objects linked from the holder, in one transaction.
void storeObjects(ref<BenchItem> const& holder, int n)
{
  pessimistic_scheme.begin_transaction();
  for (int i = 0; i < n; ++i)
  {
    ref<BenchItem> item(new BenchItem());
    write_guard<BenchItem> w = modify(item);
    w->number = i;
    w->link = holder->link;
    modify(holder)->link = item;
  }
  pessimistic_scheme.end_transaction();
}

ref<BenchItem> newHolder(database& db)
{
  ref<object> root;
  db.get_root(root);
  ref<BenchItem> holder(new BenchItem());
  pessimistic_scheme.begin_transaction();
  modify(holder)->link = ref<BenchItem>(root)->link;
  modify(ref<BenchItem>(root))->link = holder;
  pessimistic_scheme.end_transaction();
  return holder;
}

void OdbSmallTransactions(benchmark::State& state)
{
  database db;
  setup().open(db);
  for (auto _ : state)
  {
    state.PauseTiming();
    ref<BenchItem> holder = newHolder(db);
    state.ResumeTiming();
    for (int t = 0; t < kTransactions; ++t)
      storeObjects(holder, kObjectsPerTransaction);
  }
}

void SqliteSmallTransactions(benchmark::State& state)
{
  RawStore raw("small");
  for (auto _ : state)
    for (int t = 0; t < kTransactions; ++t)
      raw.store(kObjectsPerTransaction);
}

void OdbBigTransaction(benchmark::State& state)
{
  database db;
  setup().open(db);
  for (auto _ : state)
  {
    state.PauseTiming();
    ref<BenchItem> holder = newHolder(db);
    state.ResumeTiming();
    storeObjects(holder, kBigTransaction);
    state.PauseTiming();
    holder = nullptr;
    db.set_cache_limit(0); // the images of earlier rounds go before the next one
    db.set_cache_limit(object_cache::default_limit());
    state.ResumeTiming();
  }
}

void SqliteBigTransaction(benchmark::State& state)
{
  RawStore raw("big");
  for (auto _ : state)
    raw.store(kBigTransaction);
}

int64_t loadAll(database& db)
{
  int64_t sum = 0;
  ref<object> found;
  for (uint32_t index : setup().order)
  {
    db.get_object(found, index, 0);
    sum += ref<BenchItem>(found)->number;
  }
  return sum;
}

void OdbColdLoads(benchmark::State& state)
{
  for (auto _ : state)
  {
    state.PauseTiming();
    auto db = std::make_unique<database>();
    setup().open(*db);
    state.ResumeTiming();
    benchmark::DoNotOptimize(loadAll(*db));
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}

void OdbCachedLoads(benchmark::State& state)
{
  database db;
  setup().open(db);
  loadAll(db);
  for (auto _ : state)
    benchmark::DoNotOptimize(loadAll(db));
}

void SqliteLoads(benchmark::State& state)
{
  // The same rows in a table of its own, read by a connection that stays open.
  RawStore raw("loads");
  if (raw.load(kStoredObjects) == 0)
  {
    for (int done = 0; done < kStoredObjects; done += kBigTransaction)
      raw.store(kBigTransaction);
  }
  std::vector<int64_t> ids;
  std::mt19937 random(7);
  for (int i = 0; i < kLoads; ++i)
    ids.push_back(2 + int64_t(random() % kStoredObjects));
  for (auto _ : state)
  {
    int64_t sum = 0;
    for (int64_t id : ids)
      sum += raw.load(id);
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(OdbSmallTransactions)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSmallTransactions)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OdbBigTransaction)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteBigTransaction)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OdbColdLoads)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OdbCachedLoads)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteLoads)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  setup();
  return RunAndCompare(
    argc, argv,
    {{"1,000 transactions of 10 objects (goal 0.5)", "OdbSmallTransactions",
      "SqliteSmallTransactions"},
     {"10,000 objects in one transaction (goal 0.3)", "OdbBigTransaction",
      "SqliteBigTransaction"},
     {"100,000 cold loads by id (goal 0.2)", "OdbColdLoads",
      "SqliteLoads"},
     {"100,000 loads of cached objects (goal 5)", "OdbCachedLoads",
      "SqliteLoads"}});
}
