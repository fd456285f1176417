// Accesses to an object whose lock the task's transaction already holds: they skip the monitor,
// so these check that the lock, not the access, is what keeps other tasks out and the object
// alive.
#include "platform/odb/object_monitor.h"
#include "platform/odb/transaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Whether another task of the session can write the item now (its write commits at once), or
// finds it locked and gives up after the short wait.
bool anotherTaskCanWrite(ref<TestItem> const& item, int32_t number)
{
  bool written = false;
  std::thread writer([&] {
    try {
      modify(item)->number = number;
      written = true;
    } catch (odb_lock_error const& e) {
      EXPECT_EQ(e.reason(), odb_lock_error::timed_out);
    }
  });
  writer.join();
  return written;
}

void giveBackReadLock(ref<TestItem> const& item)
{
  monitor_section locked(object_monitor::global_cs);
  task_transaction::current().give_back_read_locks(task_transaction::current().lock_count(), item.get_handle());
}

// A session with one stored item numbered 1; lock waits are short.
class NestedAccessTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    item = addItem(db, "item", 1);
  }

  OdbServer server;
  database db;
  ref<TestItem> item;
  ScopedSetting<uint32_t> shortWaits{pessimistic_metaobject::lock_timeout_ms, 100};
};

} // namespace

TEST_F(NestedAccessTest, AnObjectReadAgainInTheTransactionStaysLockedUntilItsEnd)
{
  struct Case
  {
    char const* label;
    std::function<void()> first; // the first access inside the transaction
  };
  Case const cases[] = {
    {"read", [&] { EXPECT_EQ(item->number, 1); }},
    {"written", [&] { modify(item)->number = 1; }},
  };
  for (Case const& c : cases) {
    beginTransaction();
    c.first();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(item->number, 1) << c.label;
    EXPECT_FALSE(anotherTaskCanWrite(item, 2)) << c.label;
    EXPECT_EQ(item->number, 1) << c.label;
    endTransaction();
  }
  EXPECT_TRUE(anotherTaskCanWrite(item, 3));
  EXPECT_EQ(storedNumber(server, "item"), 3);
}

TEST_F(NestedAccessTest, AReadLockGivenBackIsTakenAgainByTheNextRead)
{
  beginTransaction();
  EXPECT_EQ(item->number, 1);
  EXPECT_EQ(item->number, 1);
  giveBackReadLock(item);
  EXPECT_TRUE(anotherTaskCanWrite(item, 2));
  EXPECT_EQ(item->number, 2);
  EXPECT_FALSE(anotherTaskCanWrite(item, 3));
  endTransaction();
  EXPECT_EQ(storedNumber(server, "item"), 2);
}

TEST_F(NestedAccessTest, AWriteAfterReadsInTheTransactionWaitsForAnotherTasksReadLock)
{
  std::atomic<bool> otherRead{false};
  std::atomic<bool> tried{false};
  std::thread other([&] {
    beginTransaction();
    EXPECT_EQ(item->number, 1);
    otherRead = true;
    while (!tried)
      std::this_thread::yield();
    endTransaction();
  });
  beginTransaction();
  EXPECT_EQ(item->number, 1);
  EXPECT_EQ(item->number, 1);
  while (!otherRead)
    std::this_thread::yield();
  try {
    modify(item)->number = 2;
    ADD_FAILURE() << "written under another task's read lock";
  } catch (odb_lock_error const& e) {
    EXPECT_EQ(e.reason(), odb_lock_error::timed_out);
  }
  tried = true;
  other.join();
  modify(item)->number = 4;
  endTransaction();
  EXPECT_EQ(storedNumber(server, "item"), 4);
}

TEST_F(NestedAccessTest, AnObjectWhoseLastReferenceGoesDuringAnInnerAccessLivesToTheTransactionsEnd)
{
  for (bool readBefore : {false, true}) {
    ref<TestItem> transient(new TestItem());
    modify(transient)->number = 7;
    weak_ref<TestItem> const watched(transient);
    beginTransaction();
    if (readBefore)
      EXPECT_EQ(transient->number, 7);
    {
      read_guard<TestItem> const inner(transient.get_handle());
      transient = nullptr;
      EXPECT_EQ(inner->number, 7) << readBefore;
    }
    EXPECT_FALSE(watched.lock().is_nil()) << readBefore;
    endTransaction();
    EXPECT_TRUE(watched.lock().is_nil()) << readBefore;
  }
}

TEST_F(NestedAccessTest, TransientObjectsLockedInTheTransactionGoAtItsEndWithTheirLastReferences)
{
  auto const read = [](ref<TestItem> const& t) { EXPECT_EQ(t->number, 7); };
  auto const write = [](ref<TestItem> const& t) { modify(t)->number = 8; };
  struct Case
  {
    char const* label;
    bool pair; // two objects that hold only each other
    std::function<void(ref<TestItem> const&)> access;
  };
  Case const cases[] = {
    {"read", false, read},
    {"written", false, write},
    {"read, then written", false, [&](ref<TestItem> const& t) { read(t); write(t); }},
    {"a pair, read", true, read},
    {"a pair, read, then written", true, [&](ref<TestItem> const& t) { read(t); write(t); }},
  };
  for (Case const& c : cases) {
    std::vector<ref<TestItem>> objects{ref<TestItem>(new TestItem())};
    if (c.pair)
      objects.emplace_back(new TestItem());
    for (ref<TestItem> const& t : objects)
      modify(t)->number = 7;
    if (c.pair) {
      modify(objects[0])->link = objects[1];
      modify(objects[1])->link = objects[0];
    }
    std::vector<weak_ref<TestItem>> const watched(objects.begin(), objects.end());
    beginTransaction();
    for (ref<TestItem> const& t : objects)
      c.access(t);
    objects.clear();
    for (weak_ref<TestItem> const& w : watched)
      EXPECT_FALSE(w.lock().is_nil()) << c.label;
    endTransaction();
    for (weak_ref<TestItem> const& w : watched)
      EXPECT_TRUE(w.lock().is_nil()) << c.label;
  }
}
