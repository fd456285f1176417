// The changes of a task list waiting for the page: each burst tells the page once, and what it
// takes is every task or the names, each once in the order they came.
#include "skillsets/workflow/PendingTaskChanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> pendingNames(XStringList const& list)
{
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}
} // namespace

TEST(PendingTaskChangesTest, ABurstTellsThePageOnceAndItTakesWhatCameMeanwhile)
{
  using Taken = PendingTaskChanges::Taken;
  struct Case
  {
    char const* what;
    std::vector<std::vector<std::string>> updates; // {"*"}: every task
    Taken taken;
    std::vector<std::string> names;
  };
  Case const cases[] = {
    {"nothing", {}, Taken::Nothing, {}},
    {"one update", {{"000000007"}}, Taken::Names, {"000000007"}},
    {"names merged in order, each once", {{"000000002", "000000001"}, {"000000001", "000000003"}}, Taken::Names,
     {"000000002", "000000001", "000000003"}},
    {"an update that names none", {{}}, Taken::Names, {}},
    {"a whole transfer after names", {{"000000002"}, {"*"}, {"000000004"}}, Taken::Every, {}},
    {"names after a whole transfer", {{"*"}, {"000000004"}}, Taken::Every, {}},
  };
  for (Case const& each : cases) {
    PendingTaskChanges pending;
    int told = 0;
    for (std::vector<std::string> const& update : each.updates) {
      XStringList names;
      for (std::string const& name : update)
        names.addLast(name.c_str());
      bool const every = update.size() == 1 && update[0] == "*";
      told += pending.add(every ? nullptr : &names) ? 1 : 0;
    }
    EXPECT_EQ(told, each.updates.empty() ? 0 : 1) << each.what;
    XStringList taken;
    taken.addLast("kept");
    EXPECT_EQ(pending.take(taken), each.taken) << each.what;
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), each.names.begin(), each.names.end());
    EXPECT_EQ(pendingNames(taken), expected) << each.what;
    // Taken: nothing is left, and the next update tells the page again.
    XStringList again;
    EXPECT_EQ(pending.take(again), Taken::Nothing) << each.what;
    EXPECT_TRUE(pending.add(nullptr)) << each.what;
  }
}
