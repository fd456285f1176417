// start_gc: what neither a root nor a live session's handles reach goes.
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned waitLimit = 20000; // a failure, never a margin

// A chain of n new items, first to last, the last one linking to `tail`.
ref<TestItem> chain(int n, ref<object> const& tail = nullptr)
{
  ref<object> next = tail;
  ref<TestItem> first;
  for (int i = n; i > 0; --i) {
    first = ref<TestItem>(new TestItem());
    modify(first)->number = i;
    modify(first)->link = next;
    next = first;
  }
  return first;
}

bool exists(database& db, uint32_t index)
{
  ref<object> found;
  db.get_object(found, index, 0);
  return bool(found);
}

} // namespace

TEST(GarbageCollectionTest, RemovesWhatNothingReachesAndKeepsWhatASessionHolds)
{
  OdbServer server;
  database db;
  database keeper;
  ASSERT_TRUE(openAll(server, {&db, &keeper}));
  ref<TestItem> holder = addItem(db, "holder", 0);
  ref<TestItem> other = addItem(db, "other", 0);
  std::vector<uint32_t> dropped;
  std::vector<uint32_t> held;
  {
    beginTransaction();
    ref<TestItem> gone = chain(3);
    ref<TestItem> kept = chain(2);
    modify(holder)->link = gone;
    modify(other)->link = kept;
    endTransaction();
    for (ref<object> at = gone; at; at = ref<TestItem>(at)->link)
      dropped.push_back(at.get_handle()->opid);
    for (ref<object> at = kept; at; at = ref<TestItem>(at)->link)
      held.push_back(at.get_handle()->opid);
  }
  // The keeper holds the head of the second chain; then both chains are unlinked.
  ref<object> keptHead;
  keeper.get_object(keptHead, held.front(), 0);
  ASSERT_TRUE(keptHead);
  beginTransaction();
  modify(holder)->link = nullptr;
  modify(other)->link = nullptr;
  endTransaction();

  ASSERT_NE(db.start_gc(), 0);
  ASSERT_TRUE(db.wait_for_gc(waitLimit));

  database check;
  ASSERT_NE(check.open(server.configPath().c_str()), 0);
  for (uint32_t index : dropped)
    EXPECT_FALSE(exists(check, index)) << index;
  for (uint32_t index : held)
    EXPECT_TRUE(exists(check, index)) << index;
  EXPECT_EQ(findItem(check, "holder")->number, 0);
  EXPECT_EQ(ref<TestItem>(keptHead)->number, 1);
  // The sessions go on working, and a collection may run again.
  addItem(db, "after", 1);
  ASSERT_NE(keeper.start_gc(), 0);
  ASSERT_TRUE(keeper.wait_for_gc(waitLimit));
  EXPECT_TRUE(findItem(check, "after"));
}
