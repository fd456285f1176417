#include "platform/odb/database.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Counts the ends of the transactions of the tasks it is installed for.
class CountingManager : public cache_manager
{
public:
  transaction_isolation_level end_transaction() override
  {
    ++ends;
    return cache_manager::end_transaction();
  }
  int ends = 0;
};

} // namespace

TEST(ObjectLockTest, AReaderWaitsForTheWriterToCommit)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "shared", 0);

  std::atomic<bool> readerStarted{false};
  std::atomic<int> seen{-1};
  beginTransaction();
  modify(item)->number = 1;
  std::thread reader([&] {
    readerStarted = true;
    seen = item->number;
  });
  while (!readerStarted)
    std::this_thread::yield();
  for (int i = 0; i < 1000; ++i)
    std::this_thread::yield();
  // Still under the write lock: the reader cannot have seen 1, and sees 2 once this commits.
  modify(item)->number = 2;
  endTransaction();
  reader.join();
  EXPECT_EQ(seen, 2);
}

TEST(ObjectLockTest, ATaskThatReadsMayWriteTheSameObject)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "promoted", 4);
  beginTransaction();
  int32_t const before = item->number;
  modify(item)->number = before + 1;
  EXPECT_EQ(item->number, 5);
  endTransaction();
  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(fresh, "promoted")->number, 5);
}

TEST(ObjectLockTest, TheTasksCacheManagerSeesTheEndOfEveryTransaction)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "counted", 0);

  CountingManager manager;
  task_internals::tlsIndex = &manager;
  // An access outside a transaction is a transaction of its own.
  modify(item)->number = 1;
  EXPECT_EQ(manager.ends, 1);
  // Accesses inside a transaction end nothing; each explicit end reaches the manager, and the
  // outermost one commits.
  beginTransaction();
  beginTransaction();
  modify(item)->number = 2;
  EXPECT_EQ(item->number, 2);
  EXPECT_EQ(manager.ends, 1);
  endTransaction();
  EXPECT_EQ(manager.ends, 2);
  endTransaction();
  EXPECT_EQ(manager.ends, 3);
  task_internals::tlsIndex = nullptr;

  db.attach();
  EXPECT_NE(task_internals::tlsIndex, nullptr);
  db.detach();
  EXPECT_EQ(task_internals::tlsIndex, nullptr);

  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(fresh, "counted")->number, 2);
}

TEST(ObjectLockTest, ATaskThatEndsInsideATransactionGivesUpItsLocks)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "abandoned", 1);
  std::thread careless([&] {
    beginTransaction();
    modify(item)->number = 99;
  });
  careless.join();
  EXPECT_EQ(item->number, 1);
  modify(item)->number = 2;
  database fresh;
  ASSERT_NE(fresh.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(fresh, "abandoned")->number, 2);
}
