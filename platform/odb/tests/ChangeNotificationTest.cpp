// signal_on_modification: an event raised once when another session or process commits a
// change of a watched object.
#include "platform/odb/database.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

class CountingEvent : public event
{
public:
  void signal() override
  {
    ++raised;
    event::signal();
  }
  std::atomic<int> raised{0};
};

constexpr time_t waitLimit = 20000; // a failure, never a margin

void watch(database& db, char const* name, event& e)
{
  ref<TestItem> item = findItem(db, name);
  EXPECT_GT(item->number, 0); // loads its image
  item.get_handle()->obj->signal_on_modification(e);
}

} // namespace

// Run only by WatchedObjectsSignalOnceForEachWatch, in a process of its own.
TEST(ChangeNotificationSecondProcess, DISABLED_ChangesX)
{
  database db;
  ASSERT_NE(db.open(std::getenv("ODB_TEST_CONFIG")), 0);
  modify(findItem(db, "x"))->number += 100;
}

TEST(ChangeNotificationTest, WatchedObjectsSignalOnceForEachWatch)
{
  OdbServer server;
  database writer;
  database watcher;
  ASSERT_TRUE(openAll(server, {&writer, &watcher}));
  ref<TestItem> x = addItem(writer, "x", 1);
  ref<TestItem> y = addItem(writer, "y", 1);

  // Another session of this process commits: the event comes once. Later changes (and changes
  // by the watching session itself) raise nothing until the object is watched again; the
  // notices come in order, so y's event shows that none for x is still on its way.
  CountingEvent onX;
  watch(watcher, "x", onX);
  modify(x)->number = 2;
  ASSERT_TRUE(onX.wait_with_timeout(waitLimit));
  modify(x)->number = 3;
  modify(findItem(watcher, "x"))->number = 4;
  CountingEvent onY;
  watch(watcher, "y", onY);
  modify(y)->number = 2;
  ASSERT_TRUE(onY.wait_with_timeout(waitLimit));
  EXPECT_EQ(onX.raised, 1);
  EXPECT_EQ(onY.raised, 1);

  // Another process commits.
  CountingEvent again;
  watch(watcher, "x", again);
  EXPECT_EQ(server.runTestInOtherProcess("ChangeNotificationSecondProcess.DISABLED_ChangesX"), 0);
  ASSERT_TRUE(again.wait_with_timeout(waitLimit));
  EXPECT_EQ(findItem(watcher, "x")->number, 104);
}

TEST(ChangeNotificationTest, AWatchOfAnOutOfDateImageSignalsAtOnce)
{
  OdbServer server;
  database writer;
  database watcher;
  ASSERT_TRUE(openAll(server, {&writer, &watcher}));
  ref<TestItem> x = addItem(writer, "x", 1);
  ref<TestItem> seen = findItem(watcher, "x");
  EXPECT_EQ(seen->number, 1);
  modify(x)->number = 2; // after the watcher loaded its image
  CountingEvent onX;
  seen.get_handle()->obj->signal_on_modification(onX);
  ASSERT_TRUE(onX.wait_with_timeout(waitLimit));
  EXPECT_EQ(seen->number, 2);

  ref<TestItem> fresh(new TestItem());
  EXPECT_THROW(fresh.get_handle()->obj->signal_on_modification(onX), odb_error);
}
