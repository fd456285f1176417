// The object tree on a real Marlobase2 against raw SQLite doing the equivalent keyed work in the
// same run: 100,000 children added under one parent (one transaction, committed), found by name,
// and their values read by a path of two names (parent, child).
#include "bench/Marlobase2Scratch.h"
#include "bench/SQLiteNodeTable.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "platform/odb/database.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kChildren = 100000;
constexpr int kRepetitions = 3;

std::string childName(int i)
{
  char name[16];
  std::snprintf(name, sizeof name, "child%06d", i);
  return name;
}

// Every child name, in a shuffled order for the look-ups.
struct Names
{
  std::vector<std::string> inOrder;
  std::vector<std::string> shuffled;
  std::vector<std::string> paths; // "Lookup~" and the shuffled name

  Names()
  {
    for (int i = 0; i < kChildren; ++i)
      inOrder.push_back(childName(i));
    shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (std::string const& name : shuffled)
      paths.push_back("Lookup~" + name);
  }
};

Names const& names()
{
  static Names const all;
  return all;
}

// A scratch folder with the Marlobase2 beside this program serving one storage in it; the SQLite
// file of the reference goes there too. All of it goes at the end of the run.
Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("ObjectTreeBench");
  return folder;
}

// The object tree: the storage's root, and under it one parent per tree added.
class Tree
{
public:
  Tree()
  {
    if (!db.open(scratch().config.c_str()))
      throw std::runtime_error("cannot open the database");
    ref<object> root;
    db.get_root(root);
    if (root->is_abstract_root())
      modify(root)->become(new SmartObject());
    top = xcptref<SmartObject>(root.get_handle());
    addTree("Lookup");
  }

  ~Tree()
  {
    top = nullptr;
    db.close();
  }

  // A parent under the root with every child, each a value holding its number.
  void addTree(char const* name)
  {
    xcptref<SmartObject> const parent(new SmartObject());
    pessimistic_scheme.begin_transaction();
    modify(top)->addChild(name, parent);
    {
      xcptref<SmartObject>::WriteAccess written(parent);
      for (int i = 0; i < kChildren; ++i)
        written->addChild(names().inOrder[size_t(i)].c_str(),
                          SmartValue::CreateValue(SmartData(uint32_t(i))));
    }
    pessimistic_scheme.end_transaction();
  }

  database db;
  xcptref<SmartObject> top;
};

Tree& tree()
{
  static Tree shared;
  return shared;
}

// The same on SQLite: a child is a row keyed by its parent's number and its name.
class Table
{
public:
  Table() : rows(scratch().folder + "/reference.sqlite") { addTree("Lookup"); }

  void addTree(char const* name)
  {
    int64_t const parent = ++lastId;
    exec("BEGIN");
    rows.insertRow(0, name, parent, 0);
    for (int i = 0; i < kChildren; ++i)
      rows.insertRow(parent, names().inOrder[size_t(i)].c_str(), ++lastId, i);
    exec("COMMIT");
  }

  // The id (and value) of the child name of parent; false when there is none.
  bool find(int64_t parent, char const* name, int64_t& id, int64_t& value)
  {
    return rows.find(parent, name, id, value);
  }

  void exec(char const* sql) { rows.exec(sql); }

private:
  SQLiteNodeTable rows;
  int64_t lastId = 0;
};

Table& table()
{
  static Table shared;
  return shared;
}

void countChildren(benchmark::State& state)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * kChildren);
}

// A new parent name for every tree added in the run.
std::string nextTreeName()
{
  static int added = 0;
  return "Added" + std::to_string(++added);
}

void OrvickAddChildren(benchmark::State& state)
{
  Tree& shared = tree();
  for (auto _ : state)
    shared.addTree(nextTreeName().c_str());
  countChildren(state);
}

void SQLiteAddChildren(benchmark::State& state)
{
  Table& shared = table();
  for (auto _ : state)
    shared.addTree(nextTreeName().c_str());
  countChildren(state);
}

void OrvickFindByName(benchmark::State& state)
{
  Tree& shared = tree();
  xcptref<SmartObject> const parent = shared.top->getChildWithName("Lookup");
  for (auto _ : state) {
    pessimistic_scheme.begin_transaction();
    {
      xcptref<SmartObject>::ReadAccess read(parent);
      for (std::string const& name : names().shuffled)
        if (read->getChildWithName(name.c_str()).isNull())
          state.SkipWithError("a child is missing");
    }
    pessimistic_scheme.end_transaction();
  }
  countChildren(state);
}

void SQLiteFindByName(benchmark::State& state)
{
  Table& shared = table();
  int64_t parent = 0;
  int64_t value = 0;
  shared.find(0, "Lookup", parent, value);
  for (auto _ : state) {
    shared.exec("BEGIN");
    for (std::string const& name : names().shuffled) {
      int64_t id = 0;
      if (!shared.find(parent, name.c_str(), id, value))
        state.SkipWithError("a child is missing");
    }
    shared.exec("COMMIT");
  }
  countChildren(state);
}

void OrvickReadByPath(benchmark::State& state)
{
  Tree& shared = tree();
  uint64_t sum = 0;
  for (auto _ : state) {
    pessimistic_scheme.begin_transaction();
    {
      xcptref<SmartObject>::ReadAccess read(shared.top);
      for (std::string const& path : names().paths)
        sum += read->getUint32(path.c_str());
    }
    pessimistic_scheme.end_transaction();
  }
  benchmark::DoNotOptimize(sum);
  countChildren(state);
}

void SQLiteReadByPath(benchmark::State& state)
{
  Table& shared = table();
  uint64_t sum = 0;
  for (auto _ : state) {
    shared.exec("BEGIN");
    for (std::string const& name : names().shuffled) {
      int64_t parent = 0;
      int64_t id = 0;
      int64_t value = 0;
      if (!shared.find(0, "Lookup", parent, value) || !shared.find(parent, name.c_str(), id, value))
        state.SkipWithError("a child is missing");
      sum += uint64_t(value);
    }
    shared.exec("COMMIT");
  }
  benchmark::DoNotOptimize(sum);
  countChildren(state);
}

BENCHMARK(OrvickAddChildren)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteAddChildren)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvickFindByName)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteFindByName)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvickReadByPath)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteReadByPath)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv,
                       {{"adding 100,000 children", "OrvickAddChildren", "SQLiteAddChildren"},
                        {"finding 100,000 by name", "OrvickFindByName", "SQLiteFindByName"},
                        {"reading 100,000 values by path", "OrvickReadByPath", "SQLiteReadByPath"}});
}
