// The virtual file system on a real Marlobase2 against raw SQLite doing the equivalent keyed work
// in the same run: a folder of 100,000 items added by path (1,000 per transaction) beside plain
// addChild into a folder's item container, 100,000 items found by shuffled path, the folder's
// item names and item summaries, and 10,000 items moved to a second folder.
#include "bench/Marlobase2Scratch.h"
#include "bench/SQLiteNodeTable.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kItems = 100000;
constexpr int kPerTransaction = 1000;
constexpr int kMoves = 10000;
constexpr int kRepetitions = 3;

std::string itemName(int i)
{
  char name[16];
  std::snprintf(name, sizeof name, "item%06d", i);
  return name;
}

// Every item name, in order and shuffled.
struct Names
{
  std::vector<std::string> inOrder;
  std::vector<std::string> shuffled;

  Names()
  {
    for (int i = 0; i < kItems; ++i)
      inOrder.push_back(itemName(i));
    shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  }
};

Names const& names()
{
  static Names const all;
  return all;
}

Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("SmartVFSBench");
  return folder;
}

// A new folder name for every folder filled in the run.
std::string nextFolderName()
{
  static int added = 0;
  return "Added" + std::to_string(++added);
}

// The file system over "Mail" under the root, with the folder "Lookup" of every item, and the
// folders "Left" and "Right" between which the items of "Left" move back and forth.
class Files
{
public:
  Files()
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    {
      SmartTransaction making(session);
      modify(session.getRoot())->addChild("Mail", xcptref<SmartObject>(new SmartObject()));
    }
    {
      SmartTransaction making(session);
      vfs = std::make_unique<SmartVFS>(session, session.getObject("Mail"), "");
    }
    addItems("Lookup");
    addItems("Left", kMoves);
    SmartTransaction making(session);
    vfs->createFolder("Right", nullptr, 0);
  }

  // A new folder with count items added by path, kPerTransaction to a transaction.
  void addItems(char const* folder, int count = kItems)
  {
    {
      SmartTransaction making(session);
      vfs->createFolder(folder, nullptr, 0);
    }
    std::string const prefix = std::string(folder) + "~";
    for (int first = 0; first < count; first += kPerTransaction) {
      SmartTransaction adding(session);
      for (int i = first; i < first + kPerTransaction && i < count; ++i) {
        if (!vfs->addItem((prefix + names().inOrder[size_t(i)]).c_str(),
                          xcptref<SmartVFSItem>(new SmartVFSItem()), false, true))
          throw std::runtime_error("an item was not added");
      }
    }
  }

  // The same number of items added with plain addChild into a new folder's item container.
  void addChildren(char const* folder)
  {
    {
      SmartTransaction making(session);
      vfs->createFolder(folder, nullptr, 0);
    }
    xcptref<SmartObject> items;
    {
      SmartTransaction making(session);
      items = modify(vfs->getFolder(folder))->getItems();
    }
    for (int first = 0; first < kItems; first += kPerTransaction) {
      SmartTransaction adding(session);
      for (int i = first; i < first + kPerTransaction; ++i)
        modify(items)->addChild(names().inOrder[size_t(i)].c_str(),
                                xcptref<SmartObject>(new SmartVFSItem()));
    }
  }

  // Moves every item of one folder to the other, kPerTransaction to a transaction.
  void moveItems(char const* from, char const* to)
  {
    std::string const source = std::string(from) + "~";
    std::string const target = std::string(to) + "~";
    for (int first = 0; first < kMoves; first += kPerTransaction) {
      SmartTransaction moving(session);
      for (int i = first; i < first + kPerTransaction; ++i) {
        std::string const& name = names().inOrder[size_t(i)];
        if (!vfs->moveItem((source + name).c_str(), (target + name).c_str()))
          throw std::runtime_error("an item was not moved");
      }
    }
  }

  SmartManager session;
  std::unique_ptr<SmartVFS> vfs;
  bool movedRight = false;
};

Files& files()
{
  static Files shared;
  return shared;
}

// The same on SQLite: a folder or an item is a row keyed by its folder's number and its name.
class Table
{
public:
  Table() : rows(scratch().folder + "/reference.sqlite")
  {
    list = rows.prepare("SELECT name, id, value FROM node WHERE parent = ? ORDER BY name");
    move = rows.prepare("UPDATE node SET parent = ? WHERE parent = ? AND name = ?");
    lookup = addItems("Lookup");
    left = addItems("Left", kMoves);
    right = addFolder("Right");
  }

  int64_t addFolder(char const* name)
  {
    int64_t const folder = ++lastId;
    exec("BEGIN");
    rows.insertRow(0, name, folder, 0);
    exec("COMMIT");
    return folder;
  }

  int64_t addItems(char const* name, int count = kItems)
  {
    int64_t const folder = addFolder(name);
    for (int first = 0; first < count; first += kPerTransaction) {
      exec("BEGIN");
      for (int i = first; i < first + kPerTransaction && i < count; ++i)
        rows.insertRow(folder, names().inOrder[size_t(i)].c_str(), ++lastId, 0);
      exec("COMMIT");
    }
    return folder;
  }

  bool find(int64_t parent, char const* name)
  {
    int64_t id = 0;
    int64_t value = 0;
    return rows.find(parent, name, id, value);
  }

  // The names of the folder's items in name order (and each row's values, as a summary reads
  // them).
  size_t listNames(int64_t parent, std::vector<std::string>& out, bool withValues)
  {
    int64_t sum = 0;
    sqlite3_bind_int64(list, 1, parent);
    while (sqlite3_step(list) == SQLITE_ROW) {
      out.emplace_back(reinterpret_cast<char const*>(sqlite3_column_text(list, 0)));
      if (withValues)
        sum += sqlite3_column_int64(list, 1) + sqlite3_column_int64(list, 2);
    }
    sqlite3_reset(list);
    benchmark::DoNotOptimize(sum);
    return out.size();
  }

  void moveItems(int64_t from, int64_t to)
  {
    for (int first = 0; first < kMoves; first += kPerTransaction) {
      exec("BEGIN");
      for (int i = first; i < first + kPerTransaction; ++i) {
        sqlite3_bind_int64(move, 1, to);
        sqlite3_bind_int64(move, 2, from);
        sqlite3_bind_text(move, 3, names().inOrder[size_t(i)].c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(move) != SQLITE_DONE || sqlite3_changes(rows.handle()) != 1)
          throw std::runtime_error("a row was not moved");
        sqlite3_reset(move);
      }
      exec("COMMIT");
    }
  }

  void exec(char const* sql) { rows.exec(sql); }

  int64_t lookup = 0;
  int64_t left = 0;
  int64_t right = 0;
  bool movedRight = false;

private:
  SQLiteNodeTable rows;
  sqlite3_stmt* list = nullptr;
  sqlite3_stmt* move = nullptr;
  int64_t lastId = 0;
};

Table& table()
{
  static Table shared;
  return shared;
}

void countItems(benchmark::State& state, int perIteration)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * perIteration);
}

void VFSAddItem(benchmark::State& state)
{
  Files& shared = files();
  for (auto _ : state)
    shared.addItems(nextFolderName().c_str());
  countItems(state, kItems);
}

void OrvickAddChild(benchmark::State& state)
{
  Files& shared = files();
  for (auto _ : state)
    shared.addChildren(nextFolderName().c_str());
  countItems(state, kItems);
}

void SQLiteInsert(benchmark::State& state)
{
  Table& shared = table();
  for (auto _ : state)
    shared.addItems(nextFolderName().c_str());
  countItems(state, kItems);
}

void VFSGetItem(benchmark::State& state)
{
  Files& shared = files();
  std::vector<std::string> paths;
  for (std::string const& name : names().shuffled)
    paths.push_back("Lookup~" + name);
  for (auto _ : state) {
    SmartTransaction reading(shared.session);
    for (std::string const& path : paths)
      if (shared.vfs->getItem(path.c_str()).isNull())
        state.SkipWithError("an item is missing");
  }
  countItems(state, kItems);
}

void SQLiteLookUp(benchmark::State& state)
{
  Table& shared = table();
  for (auto _ : state) {
    shared.exec("BEGIN");
    for (std::string const& name : names().shuffled)
      if (!shared.find(shared.lookup, name.c_str()))
        state.SkipWithError("a row is missing");
    shared.exec("COMMIT");
  }
  countItems(state, kItems);
}

void VFSGetItemNames(benchmark::State& state)
{
  Files& shared = files();
  for (auto _ : state) {
    SmartTransaction reading(shared.session);
    XStringList listed;
    shared.vfs->getItemNames(listed, "Lookup");
    if (listed.getLength() != kItems)
      state.SkipWithError("names are missing");
  }
  countItems(state, kItems);
}

void VFSSummarizeItemsIn(benchmark::State& state)
{
  Files& shared = files();
  for (auto _ : state) {
    SmartTransaction reading(shared.session);
    xcptref<SmartObject> const summary = shared.vfs->summarizeItemsIn("Lookup");
    if (summary->getNumChildren() != kItems)
      state.SkipWithError("summaries are missing");
  }
  countItems(state, kItems);
}

void SQLiteListNames(benchmark::State& state, bool withValues)
{
  Table& shared = table();
  for (auto _ : state) {
    shared.exec("BEGIN");
    std::vector<std::string> listed;
    if (shared.listNames(shared.lookup, listed, withValues) != kItems)
      state.SkipWithError("rows are missing");
    shared.exec("COMMIT");
  }
  countItems(state, kItems);
}

void SQLiteOrderedNames(benchmark::State& state)
{
  SQLiteListNames(state, false);
}

void SQLiteOrderedRows(benchmark::State& state)
{
  SQLiteListNames(state, true);
}

void VFSMoveItem(benchmark::State& state)
{
  Files& shared = files();
  for (auto _ : state) {
    if (shared.movedRight)
      shared.moveItems("Right", "Left");
    else
      shared.moveItems("Left", "Right");
    shared.movedRight = !shared.movedRight;
  }
  countItems(state, kMoves);
}

void SQLiteMove(benchmark::State& state)
{
  Table& shared = table();
  for (auto _ : state) {
    if (shared.movedRight)
      shared.moveItems(shared.right, shared.left);
    else
      shared.moveItems(shared.left, shared.right);
    shared.movedRight = !shared.movedRight;
  }
  countItems(state, kMoves);
}

#define VFS_BENCHMARK(name)                                                                      \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond)
VFS_BENCHMARK(VFSAddItem);
VFS_BENCHMARK(OrvickAddChild);
VFS_BENCHMARK(SQLiteInsert);
VFS_BENCHMARK(VFSGetItem);
VFS_BENCHMARK(SQLiteLookUp);
VFS_BENCHMARK(VFSGetItemNames);
VFS_BENCHMARK(VFSSummarizeItemsIn);
VFS_BENCHMARK(SQLiteOrderedNames);
VFS_BENCHMARK(SQLiteOrderedRows);
VFS_BENCHMARK(VFSMoveItem);
VFS_BENCHMARK(SQLiteMove);
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(
      argc, argv,
      {{"addItem, 100,000 by path", "VFSAddItem", "SQLiteInsert"},
       {"addItem against plain addChild", "VFSAddItem", "OrvickAddChild"},
       {"getItem, 100,000 by shuffled path", "VFSGetItem", "SQLiteLookUp"},
       {"getItemNames of 100,000", "VFSGetItemNames", "SQLiteOrderedNames"},
       {"summarizeItemsIn of 100,000", "VFSSummarizeItemsIn", "SQLiteOrderedRows"},
       {"moveItem, 10,000", "VFSMoveItem", "SQLiteMove"}});
}
