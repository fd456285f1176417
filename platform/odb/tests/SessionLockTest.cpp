// Locks across sessions and processes: waits, time limits, deadlocks, dead sessions, and no lost
// updates.
#include "platform/odb/database.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "platform/odb/tests/RawClient.h"
#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int increments = 60;

void incrementUnderWriteLock(database& db, char const* name, int times)
{
  db.attach();
  ref<TestItem> counter = findItem(db, name);
  for (int i = 0; i < times; ++i) {
    write_guard<TestItem> w = modify(counter);
    w->number = w->number + 1;
  }
  db.detach();
}

// Reads first and writes after, as code that decides on what it read does; a refused promotion
// is retried in a new transaction.
int incrementReadingFirst(database& db, char const* name, int times)
{
  db.attach();
  ref<TestItem> counter = findItem(db, name);
  int refused = 0;
  for (int i = 0; i < times;) {
    beginTransaction();
    try {
      int32_t const seen = counter->number;
      modify(counter)->number = seen + 1;
      ++i;
    } catch (odb_lock_error const& e) {
      EXPECT_EQ(e.reason(), odb_lock_error::deadlock) << e.what();
      ++refused;
    }
    endTransaction();
  }
  db.detach();
  return refused;
}

// A lock request of a raw session; returns the status of its answer.
uint8_t askLock(RawClient& session, uint32_t index, uint8_t mode, uint64_t version)
{
  wire::writer ask;
  ask.u32(index);
  ask.u8(mode);
  ask.u8(0);
  ask.u32(60000);
  ask.u64(version);
  std::string answer;
  EXPECT_EQ(session.request(wire::lock, ask.bytes, answer), wire::lock_answer);
  wire::reader in(answer);
  return in.u8();
}

void giveBack(RawClient& session, uint32_t index, uint8_t mode)
{
  wire::writer out;
  out.u32(1);
  out.u32(index);
  out.u8(mode);
  session.send(wire::release, out.bytes);
}

// Whether the next notice of the session asks for that object's lock back.
bool askedBack(RawClient& session, uint32_t index)
{
  std::string payload;
  if (session.notice(payload) != wire::revoke)
    return false;
  wire::reader in(payload);
  return in.u32() == 1 && in.u32() == index && in.complete();
}

} // namespace

// Run only by the tests below, in a process of their own.
TEST(SessionLockSecondProcess, DISABLED_Increments)
{
  database db;
  ASSERT_NE(db.open(std::getenv("ODB_TEST_CONFIG")), 0);
  incrementUnderWriteLock(db, "counter", increments);
}

TEST(SessionLockSecondProcess, DISABLED_DiesHoldingTheWriteLock)
{
  database db;
  ASSERT_NE(db.open(std::getenv("ODB_TEST_CONFIG")), 0);
  ref<TestItem> item = findItem(db, "held");
  beginTransaction();
  modify(item)->number = 666;
  std::raise(SIGKILL);
}

TEST(SessionLockTest, SessionsAndProcessesIncrementingOneCounterLoseNothing)
{
  OdbServer server;
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    addItem(setup, "counter", 0);
  }
  database first;
  database second;
  ASSERT_TRUE(openAll(server, {&first, &second}));
  int otherProcess = -1;
  std::thread process(
    [&] { otherProcess = server.runTestInOtherProcess("SessionLockSecondProcess.DISABLED_Increments"); });
  std::thread a([&] { incrementUnderWriteLock(first, "counter", increments); });
  std::thread b([&] { incrementUnderWriteLock(second, "counter", increments); });
  a.join();
  b.join();
  process.join();
  EXPECT_EQ(otherProcess, 0);
  EXPECT_EQ(storedNumber(server, "counter"), 3 * increments);
  // Each session sees the last commit, not its own cached image.
  EXPECT_EQ(findItem(first, "counter")->number, 3 * increments);
}

TEST(SessionLockTest, TwoSessionsThatPromoteReadLocksLoseNothing)
{
  OdbServer server;
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    addItem(setup, "counter", 0);
  }
  database first;
  database second;
  ASSERT_TRUE(openAll(server, {&first, &second}));
  std::thread a([&] { incrementReadingFirst(first, "counter", increments); });
  std::thread b([&] { incrementReadingFirst(second, "counter", increments); });
  a.join();
  b.join();
  EXPECT_EQ(storedNumber(server, "counter"), 2 * increments);
}

TEST(SessionLockTest, TwoClientsMakingAFreshRootAgreeOnOne)
{
  OdbServer server;
  database first;
  database second;
  ASSERT_TRUE(openAll(server, {&first, &second}));
  std::barrier bothRead(2);
  std::atomic<int> made{0};
  std::atomic<int> refused{0};
  auto makeRoot = [&](database& db) {
    db.attach();
    ref<object> root;
    db.get_root(root);
    beginTransaction();
    bool const fresh = root->is_abstract_root();
    bothRead.arrive_and_wait();
    try {
      if (fresh) {
        // Held, so that a refused lock does not leave it unreachable.
        ref<TestRoot> const mine(new TestRoot());
        modify(mine)->children = B_tree::create(nullptr, 2);
        modify(root)->become(mine.get_handle()->obj);
        ++made;
      }
    } catch (odb_lock_error const& e) {
      EXPECT_EQ(e.reason(), odb_lock_error::deadlock);
      EXPECT_EQ(std::string(e.what()).rfind(odb_lock_error::deadlock_text, 0), 0u) << e.what();
      ++refused;
    }
    endTransaction();
    db.detach();
  };
  std::thread a([&] { makeRoot(first); });
  std::thread b([&] { makeRoot(second); });
  a.join();
  b.join();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(refused, 1);
  // Both sessions now see the one root that was made.
  addItem(first, "from the first", 1);
  addItem(second, "from the second", 2);
  database check;
  ASSERT_NE(check.open(server.configPath().c_str()), 0);
  EXPECT_EQ(testRoot(check)->children->get_number_of_members(), 2u);
}

TEST(SessionLockTest, AWaitLongerThanTheLimitFailsAndTheLockComesLater)
{
  OdbServer server;
  database db;
  database other;
  ASSERT_TRUE(openAll(server, {&db, &other}));
  ref<TestItem> item = addItem(db, "busy", 1);
  ref<TestItem> seenByOther = findItem(other, "busy");
  ScopedSetting<uint32_t> shortWaits(pessimistic_metaobject::lock_timeout_ms, 200);

  beginTransaction();
  modify(item)->number = 2;
  // Another session, and another task of the same session, both give up after the limit.
  for (database* session : {&other, &db}) {
    std::string message;
    std::thread reader([&] {
      session->attach();
      try {
        ref<TestItem> target = session == &db ? item : seenByOther;
        EXPECT_EQ(target->number, -1) << "read under another's write lock";
      } catch (odb_lock_error const& e) {
        EXPECT_EQ(e.reason(), odb_lock_error::timed_out);
        message = e.what();
      }
      session->detach();
    });
    reader.join();
    EXPECT_EQ(message.rfind(odb_lock_error::timeout_text, 0), 0u) << message;
  }
  endTransaction();
  EXPECT_EQ(seenByOther->number, 2);
}

TEST(SessionLockTest, TwoTasksPromotingTheSameReadLockEndInADeadlockErrorNotAHang)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "promoted", 0);
  std::barrier bothRead(2);
  std::atomic<int> refused{0};
  auto promote = [&] {
    db.attach();
    beginTransaction();
    int32_t const seen = item->number;
    bothRead.arrive_and_wait();
    try {
      modify(item)->number = seen + 1;
    } catch (odb_lock_error const& e) {
      EXPECT_EQ(e.reason(), odb_lock_error::deadlock);
      ++refused;
    }
    endTransaction();
    db.detach();
  };
  std::thread a(promote);
  std::thread b(promote);
  a.join();
  b.join();
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(storedNumber(server, "promoted"), 1);
}

TEST(SessionLockTest, ASessionThatDiesGivesUpItsLocksAndItsChanges)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "held", 1);
  EXPECT_EQ(server.runTestInOtherProcess("SessionLockSecondProcess.DISABLED_DiesHoldingTheWriteLock"),
            128 + SIGKILL);
  // The default limit is far longer than the server needs to notice the end.
  modify(item)->number = 2;
  EXPECT_EQ(storedNumber(server, "held"), 2);
}

TEST(SessionLockTest, SessionsThatLockInSortedOrderNeverDeadlock)
{
  OdbServer server;
  char const* const names[] = {"a", "b", "c"};
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    for (char const* name : names)
      addItem(setup, name, 0);
  }
  int const rounds = 25;
  database sessions[2];
  for (database& db : sessions)
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&, t] {
      database& db = sessions[t % 2];
      db.attach();
      std::vector<ref<TestItem>> items;
      for (char const* name : names)
        items.push_back(findItem(db, name));
      for (int r = 0; r < rounds; ++r) {
        beginTransaction();
        for (ref<TestItem> const& item : items) {
          write_guard<TestItem> w = modify(item);
          w->number = w->number + 1;
        }
        endTransaction();
      }
      db.detach();
    });
  }
  for (std::thread& w : workers)
    w.join();
  for (char const* name : names)
    EXPECT_EQ(storedNumber(server, name), 4 * rounds) << name;
}

// A client that holds an object's read lock asks for its write lock, which the server grants at
// once; another session's request makes the server ask for the lock back before the client has
// read the grant, so it gives back the read lock it knows of. The server, which kept the write
// lock, asks again instead of leaving the other session to wait out its limit.
TEST(SessionLockTest, ALockAskedBackBeforeItsGrantWasReadIsAskedForAgain)
{
  OdbServer server;
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    testRoot(setup);
  }
  RawClient holder(server, 0);
  RawClient waiter(server, 0);
  uint32_t const root = holder.root;
  wire::writer load;
  load.u8(0);
  load.u32(1);
  load.u32(root);
  std::string objects;
  ASSERT_EQ(holder.request(wire::load, load.bytes, objects), wire::objects);
  wire::reader in(objects);
  ASSERT_EQ(in.u32(), 1u);
  ASSERT_EQ(in.u32(), root);
  ASSERT_NE(in.u32(), 0u);
  uint64_t const version = in.u64();
  ASSERT_EQ(in.u8(), wire::lock_read);

  ASSERT_EQ(askLock(holder, root, wire::lock_write, version), wire::lock_granted);
  ASSERT_EQ(askLock(waiter, root, wire::lock_write, wire::no_version), wire::lock_queued);
  ASSERT_TRUE(askedBack(holder, root));
  giveBack(holder, root, wire::lock_read);
  EXPECT_TRUE(askedBack(holder, root)) << "the write lock was never asked for again";
  giveBack(holder, root, wire::lock_write);
  std::string result;
  ASSERT_EQ(waiter.notice(result), wire::lock_result);
  wire::reader settled(result);
  EXPECT_EQ(settled.u32(), root);
  EXPECT_EQ(settled.u8(), wire::lock_granted);
}
