// start_gc: what neither a root nor a live session's handles reach goes.
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "platform/odb/tests/RawClient.h"
#include "platform/odb/wire.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr unsigned collectionWaitLimit = 120000; // a failure, never a margin, also on a crowded machine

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

// Starts a collection and waits for its end; whether it ended.
bool collect(database& db)
{
  return db.start_gc() != 0 && db.wait_for_gc(collectionWaitLimit);
}

// The bytes the server's database file, its log and the log's index take on disk.
off_t storedBytes(OdbServer const& server)
{
  std::string const file = server.folder() + "/Marlobase2.0.odb";
  off_t bytes = 0;
  for (char const* suffix : {"", "-wal", "-shm"}) {
    struct stat status{};
    if (stat((file + suffix).c_str(), &status) == 0)
      bytes += status.st_size;
  }
  return bytes;
}

// Puts chains of four items with a text of a megabyte each in front of what the holder links to,
// a commit for each chain, until megabytes of text hang there.
void hangMegabytes(ref<TestItem> const& holder, int megabytes)
{
  for (int round = 0; round < megabytes / 4; ++round) {
    beginTransaction();
    ref<TestItem> const more = chain(4, holder->link);
    for (ref<object> at = more; at != holder->link; at = ref<TestItem>(at)->link)
      modify(ref<TestItem>(at))->text = String::create(std::string(1 << 20, char('a' + round)).c_str());
    modify(holder)->link = more;
    endTransaction();
  }
}

// Opens `check` as a session of its own on the server's database, which sees only what is stored,
// and expects none of the objects `gone` names there.
void checkGone(database& check, OdbServer const& server, std::vector<uint32_t> const& gone)
{
  ASSERT_NE(check.open(server.configPath().c_str()), 0);
  for (uint32_t index : gone)
    EXPECT_FALSE(exists(check, index)) << index;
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

  ASSERT_TRUE(collect(db));

  database check;
  ASSERT_NO_FATAL_FAILURE(checkGone(check, server, dropped));
  for (uint32_t index : held)
    EXPECT_TRUE(exists(check, index)) << index;
  EXPECT_EQ(findItem(check, "holder")->number, 0);
  EXPECT_EQ(ref<TestItem>(keptHead)->number, 1);
  // The sessions go on working, and a collection may run again.
  addItem(db, "after", 1);
  ASSERT_NE(keeper.start_gc(), 0);
  ASSERT_TRUE(keeper.wait_for_gc(collectionWaitLimit));
  EXPECT_TRUE(findItem(check, "after"));
}

// The room of what a collection removes goes back to the file system: the file and its log end
// within a megabyte of their size before, also in a file that an earlier version made, which kept
// its free pages inside it.
TEST(GarbageCollectionTest, TheRoomOfWhatACollectionRemovesGoesBackToTheFileSystem)
{
  OdbServer server;
  std::string const file = server.folder() + "/Marlobase2.0.odb";
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    addItem(db, "holder", 0);
  }
  server.kill();
  {
    sqlite3* earlier = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &earlier), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(earlier, "PRAGMA auto_vacuum=NONE; VACUUM; PRAGMA wal_checkpoint(TRUNCATE);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
      << sqlite3_errmsg(earlier);
    sqlite3_close(earlier);
  }
  server.start();
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = findItem(db, "holder");
  ASSERT_TRUE(holder);
  off_t const before = storedBytes(server);
  hangMegabytes(holder, 16);
  EXPECT_GT(storedBytes(server), before + (off_t{8} << 20));
  beginTransaction();
  modify(holder)->link = nullptr;
  endTransaction();
  ASSERT_NE(db.start_gc(), 0);
  ASSERT_TRUE(db.wait_for_gc(collectionWaitLimit));
  EXPECT_LE(storedBytes(server), before + (off_t{1} << 20)) << "before: " << before;
}

// Objects that the session loaded and that only hold each other (a ring, as a child and the
// member naming it do) are no roots of the session once the program lets go of them: they go.
TEST(GarbageCollectionTest, ResidentObjectsThatOnlyHoldEachOtherGo)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = addItem(db, "holder", 0);
  std::vector<uint32_t> ring;
  {
    beginTransaction();
    ref<TestItem> const first = chain(3);
    ref<TestItem> last = first;
    while (ref<TestItem>(last)->link)
      last = ref<TestItem>(last)->link;
    modify(last)->link = first;
    modify(holder)->link = first;
    endTransaction();
    ref<object> at = first;
    do {
      ring.push_back(at.get_handle()->opid);
      at = ref<TestItem>(at)->link;
    } while (!(at == first));
  }
  ASSERT_EQ(ring.size(), 3u);
  // Each one of the ring read again, so that all three are resident in this session.
  {
    beginTransaction();
    int sum = 0;
    ref<object> at = holder->link;
    for (size_t i = 0; i < ring.size(); ++i, at = ref<TestItem>(at)->link)
      sum += ref<TestItem>(at)->number;
    EXPECT_EQ(sum, 6);
    modify(holder)->link = nullptr;
    endTransaction();
  }
  ASSERT_TRUE(collect(db));
  database check;
  ASSERT_NO_FATAL_FAILURE(checkGone(check, server, ring));
  EXPECT_EQ(findItem(check, "holder")->number, 0);
}

// A collection asked for while another runs is not lost: it follows that one, and what became
// garbage after that one began goes too.
TEST(GarbageCollectionTest, ACollectionAskedForWhileOneRunsFollowsIt)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = addItem(db, "holder", 0);
  auto linkChain = [&] {
    beginTransaction();
    ref<TestItem> const gone = chain(200);
    modify(holder)->link = gone;
    endTransaction();
    return gone.get_handle()->opid;
  };
  auto unlink = [&] {
    beginTransaction();
    modify(holder)->link = nullptr;
    endTransaction();
  };
  uint32_t const first = linkChain();
  unlink();
  uint32_t const second = linkChain();
  ASSERT_NE(db.start_gc(), 0);
  unlink();
  ASSERT_TRUE(collect(db));
  database check;
  checkGone(check, server, {first, second});
}

// The room of a large removal goes back through a log of a few megabytes: the file and its log
// never hold much more than the file did before the collection, and end where they began.
TEST(GarbageCollectionTest, TheRoomOfALargeRemovalGoesBackInStepsThroughASmallLog)
{
  OdbServer server;
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> holder = addItem(db, "holder", 0);
  off_t const empty = storedBytes(server);
  constexpr int megabytes = 24;
  hangMegabytes(holder, megabytes);
  off_t const full = storedBytes(server);
  EXPECT_GT(full, empty + (off_t{megabytes} << 20));
  beginTransaction();
  modify(holder)->link = nullptr;
  endTransaction();
  // The largest size seen while the collection runs, looked at every millisecond.
  std::atomic<bool> collecting{true};
  std::atomic<off_t> largest{0};
  std::thread watcher([&] {
    while (collecting) {
      largest = std::max(largest.load(), storedBytes(server));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_NE(db.start_gc(), 0);
  bool const collected = db.wait_for_gc(collectionWaitLimit);
  collecting = false;
  watcher.join();
  ASSERT_TRUE(collected);
  EXPECT_LE(largest.load(), full + (off_t{4} << 20)) << "full: " << full;
  EXPECT_LE(storedBytes(server), empty + (off_t{1} << 20)) << "empty: " << empty;
}

// A collection that runs while a B-tree grows: the root page splits and a new page takes over
// references to pages that nobody loaded, which only that new page reaches when the collection
// ends. Every page the tree reaches then is kept.
TEST(GarbageCollectionTest, PagesThatATreeSplitsOffWhileACollectionRunsAreKept)
{
  OdbServer server;
  auto key = [](char prefix, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%05d", prefix, i);
    return std::string(text);
  };
  auto insert = [&](database& db, char prefix, int from, int to) {
    beginTransaction();
    ref<B_tree> tree(findItem(db, "tree")->link);
    for (int i = from; i < to; ++i) {
      ref<TestItem> item(new TestItem());
      modify(item)->number = i;
      modify(tree)->insert(key(prefix, i).c_str(), item);
    }
    endTransaction();
  };
  constexpr int before = 1800; // a root page with a little room left for children
  constexpr int during = 600;  // enough new pages at the left end to split the root
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    ref<TestItem> holder = addItem(setup, "tree", 0);
    beginTransaction();
    modify(holder)->link = B_tree::create(nullptr, 146);
    endTransaction();
    insert(setup, 'k', 0, before);
    ASSERT_EQ(ref<B_tree>(holder->link)->get_height(), 2u);
  }
  database grower;
  ASSERT_NE(grower.open(server.configPath().c_str()), 0);
  // A client that has not told which objects it holds keeps the collection at its start.
  RawClient late(server, 0);
  ASSERT_NE(grower.start_gc(), 0);
  std::string notice;
  ASSERT_EQ(late.notice(notice), wire::gc_roots_wanted);
  wire::reader in(notice);
  uint64_t const collection = in.u64();
  for (int from = 0; from < during; from += 100)
    insert(grower, 'a', from, from + 100);
  EXPECT_EQ(ref<B_tree>(findItem(grower, "tree")->link)->get_height(), 3u);
  wire::writer report;
  report.u64(collection);
  report.u32(0);
  late.send(wire::gc_roots, report.bytes);
  ASSERT_TRUE(grower.wait_for_gc(collectionWaitLimit));

  database check;
  ASSERT_NE(check.open(server.configPath().c_str()), 0);
  ref<B_tree> tree(findItem(check, "tree")->link);
  int missing = 0;
  for (auto const& [prefix, count] : {std::pair{'k', before}, std::pair{'a', during}}) {
    for (int i = 0; i < count; ++i) {
      try {
        ref<set_member> member = tree->find(key(prefix, i).c_str());
        if (!member || ref<TestItem>(member->obj)->number != i)
          ++missing;
      } catch (odb_error const& e) {
        ADD_FAILURE() << key(prefix, i) << ": " << e.what();
        ++missing;
        break;
      }
    }
  }
  EXPECT_EQ(missing, 0);
}

// A longer, randomized run (not part of the usual tests; see the README): clients grow a B-tree
// and move chains of objects between holders, without loading the chains, while collections
// run one after the other. Everything that the tree and the holders reach at the end is there.
TEST(GarbageCollectionTest, DISABLED_StressCollectionsWhileClientsGrowAndRelink)
{
  constexpr int clients = 3;
  constexpr int holders = 8;
  constexpr int operations = 400;
  OdbServer server;
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    ref<TestItem> tree = addItem(setup, "tree", 0);
    beginTransaction();
    modify(tree)->link = B_tree::create(nullptr, 146);
    endTransaction();
    for (int h = 0; h < holders; ++h)
      addItem(setup, ("holder " + std::to_string(h)).c_str(), h);
  }
  std::atomic<bool> working{true};
  std::atomic<int> collections{0};
  std::thread collector([&] {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    while (working) {
      if (db.start_gc() != 0) {
        EXPECT_TRUE(db.wait_for_gc(collectionWaitLimit));
        ++collections;
      }
    }
  });
  std::vector<std::vector<int>> inserted(clients);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      database db;
      ASSERT_NE(db.open(server.configPath().c_str()), 0);
      db.attach();
      unsigned seed = 12345u + static_cast<unsigned>(c);
      for (int i = 0; i < operations; ++i) {
        int const what = rand_r(&seed) % 3;
        beginTransaction();
        try {
          if (what == 0) {
            int const key = c * 1000000 + i;
            ref<TestItem> item(new TestItem());
            modify(item)->number = key;
            modify(ref<B_tree>(findItem(db, "tree")->link))
              ->insert(("k" + std::to_string(key)).c_str(), item);
            endTransaction();
            inserted[static_cast<size_t>(c)].push_back(key);
            continue;
          }
          ref<TestItem> from = findItem(db, ("holder " + std::to_string(rand_r(&seed) % holders)).c_str());
          ref<TestItem> to = findItem(db, ("holder " + std::to_string(rand_r(&seed) % holders)).c_str());
          if (what == 1 || !from->link) {
            // A new chain of three in front of what the holder had.
            ref<object> next = to->link;
            for (int n = 0; n < 3; ++n) {
              ref<TestItem> link(new TestItem());
              modify(link)->link = next;
              next = link;
            }
            modify(to)->link = next;
          } else if (from.get_handle() != to.get_handle()) {
            // The chain moves, unloaded, from one holder to the other (whose chain goes).
            ref<object> const chain = from->link;
            modify(from)->link = nullptr;
            modify(to)->link = chain;
          }
          endTransaction();
        } catch (odb_lock_error const&) {
          pessimistic_scheme.abort_transaction();
        } catch (odb_error const& e) {
          pessimistic_scheme.abort_transaction();
          ADD_FAILURE() << "client " << c << ": " << e.what();
          break;
        }
      }
      db.detach();
    });
  }
  for (std::thread& t : threads)
    t.join();
  working = false;
  collector.join();
  EXPECT_GT(collections.load(), 0);
  ASSERT_NE(server.stop(), -1);
  server.start();

  database check;
  ASSERT_NE(check.open(server.configPath().c_str()), 0);
  ref<B_tree> tree(findItem(check, "tree")->link);
  for (std::vector<int> const& keys : inserted) {
    for (int key : keys) {
      ref<set_member> member = tree->find(("k" + std::to_string(key)).c_str());
      ASSERT_TRUE(member) << key;
      EXPECT_EQ(ref<TestItem>(member->obj)->number, key);
    }
  }
  for (int h = 0; h < holders; ++h) {
    int length = 0;
    for (ref<object> at = findItem(check, ("holder " + std::to_string(h)).c_str())->link; at;
         at = ref<TestItem>(at)->link)
      ++length;
    EXPECT_EQ(length % 3, 0) << h;
  }
}
