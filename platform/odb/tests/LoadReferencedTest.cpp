#include "platform/odb/database.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/storage.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

namespace {

// Items in a row, each linking the next; only the first is a child of the root. Longer than what
// the server sends along with a load.
constexpr int kChain = 100;

// The item "chain" at the head of kChain items numbered in order.
void addChain(database& db)
{
  beginTransaction();
  ref<TestItem> next;
  for (int i = kChain - 1; i >= 0; --i) {
    ref<TestItem> item = i == 0 ? addItem(db, "chain", i) : ref<TestItem>(new TestItem());
    modify(item)->number = i;
    modify(item)->link = next;
    next = item;
  }
  endTransaction();
}

bool resident(object_handle* handle)
{
  monitor_section locked(object_monitor::global_cs);
  return handle && handle->is_resident();
}

} // namespace

TEST(LoadReferencedTest, BringsInWhatTheObjectsReferToAsManyLevelsDeepAsAsked)
{
  OdbServer server;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    addChain(db);
  }
  // A new session: nothing of the chain but the item it looks up is resident.
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  // The first item whose next one is not resident: what came along with the loads ends there.
  ref<TestItem> last = findItem(db, "chain");
  ASSERT_TRUE(last);
  while (last->link && resident(last->link.get_handle()))
    last = ref<TestItem>(last->link);
  ASSERT_LT(last->number, kChain - 3);
  int const number = last->number;

  {
    monitor_section locked(object_monitor::global_cs);
    obj_storage::load_referenced({last.get_handle()}, 2);
  }
  // The first level is the next item, the second the one after it; the third stays out.
  object_handle* const next = last->link.get_handle();
  EXPECT_TRUE(resident(next));
  ref<TestItem> const nextItem(last->link);
  EXPECT_TRUE(resident(nextItem->link.get_handle()));
  ref<TestItem> const afterNext(nextItem->link);
  EXPECT_FALSE(resident(afterNext->link.get_handle()));
  EXPECT_EQ(ref<TestItem>(afterNext->link)->number, number + 3);
}
