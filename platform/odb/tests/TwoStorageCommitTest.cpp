// Commits over two storages: all or nothing, whatever refuses or dies on the way.
#include "platform/odb/database.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/storage.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "platform/odb/tests/RawClient.h"
#include "platform/odb/wire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// "near" in storage 0 and "far" in storage 1, both numbered 0.
void twoItems(OdbServer const& server)
{
  database setup;
  ASSERT_NE(setup.open(server.configPath().c_str()), 0);
  beginTransaction();
  ref<TestItem> near = addItem(setup, "near", 0);
  ref<TestItem> far(new TestItem());
  modify(far)->attach_to_storage(&setup, 1);
  modify(near)->link = far;
  endTransaction();
  ASSERT_EQ(far.get_handle()->storage->get_id(), 1);
}

// The numbers of near and far as a new session reads them.
std::pair<int, int> numbers(OdbServer const& server)
{
  database check;
  EXPECT_NE(check.open(server.configPath().c_str()), 0);
  ref<TestItem> near = findItem(check, "near");
  return {near->number, ref<TestItem>(near->link)->number};
}

bool exists(database& db, uint32_t index, int storage)
{
  ref<object> found;
  db.get_object(found, index, storage);
  return bool(found);
}

// A store frame's payload: one record of a new object of the class "object" (no fields).
std::string newObject(uint32_t index)
{
  wire::writer records;
  records.u32(1);
  records.u32(index);
  records.u32(1);
  records.text("");
  return records.bytes;
}

} // namespace

// One storage refuses its share (its file may not grow that much): neither storage changes,
// whether the refusing one prepares or decides.
TEST(TwoStorageCommitTest, AShareThatIsRefusedLeavesBothStoragesAsTheyWere)
{
  for (int refusing : {1, 0}) {
    SCOPED_TRACE(refusing);
    OdbServer server(2);
    twoItems(server);
    server.stop();
    server.start({}, long(4) << 20);
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    ref<TestItem> near = findItem(db, "near");
    ref<TestItem> far(near->link);
    beginTransaction();
    modify(near)->number = 1;
    modify(far)->number = 1;
    modify(refusing == 0 ? near : far)->text = String::create(std::string(6 << 20, 'x').c_str());
    EXPECT_THROW(endTransaction(), odb_error);
    EXPECT_EQ(near->number, 0);
    // The server goes on; what fits is stored.
    beginTransaction();
    modify(near)->number = 2;
    modify(far)->number = 2;
    endTransaction();
    EXPECT_EQ(numbers(server), std::make_pair(2, 2));
    server.stop();
    server.start();
    EXPECT_EQ(numbers(server), std::make_pair(2, 2));
  }
}

// A server killed at any moment of such commits keeps both storages at the same transaction.
TEST(TwoStorageCommitTest, AKillDuringCommitsOverTwoStoragesKeepsThemTogether)
{
  OdbServer server(2);
  twoItems(server);
  for (int round = 1; round <= 6; ++round) {
    std::atomic<int> committed{0};
    std::atomic<bool> ended{false};
    std::thread committer([&] {
      database db;
      if (db.open(server.configPath().c_str()) == 0) {
        ended = true;
        return;
      }
      try {
        ref<TestItem> near = findItem(db, "near");
        ref<TestItem> far(near->link);
        for (;;) {
          beginTransaction();
          modify(near)->number = near->number + 1;
          modify(far)->number = far->number + 1;
          endTransaction();
          ++committed;
        }
      } catch (odb_error const&) {
        // The server is gone.
      }
      ended = true;
    });
    while (committed < round && !ended)
      std::this_thread::yield();
    server.kill();
    committer.join();
    server.start();
    auto const [near, far] = numbers(server);
    EXPECT_EQ(near, far) << "round " << round;
    EXPECT_GE(near, round);
  }
}

// The shares that wait for their coordinator: dropped when their client leaves or the server
// dies first, in effect with the coordinator's commit, and a commit without them is refused.
TEST(TwoStorageCommitTest, PreparedSharesTakeEffectOnlyWithTheirCoordinatorsCommit)
{
  OdbServer server(2);
  auto prepare = [](RawClient& client, uint64_t transaction, uint32_t index) {
    wire::writer out;
    out.u64(transaction);
    out.u32(0);
    std::string answer;
    return client.request(wire::prepare, out.bytes + newObject(index), answer);
  };
  auto commitAll = [](RawClient& client, uint64_t transaction, uint32_t index) {
    wire::writer out;
    out.u64(transaction);
    out.u32(1);
    out.u32(1);
    std::string answer;
    return client.request(wire::commit_all, out.bytes + newObject(index), answer);
  };

  uint32_t left = 0;
  {
    RawClient one(server, 1, false);
    left = one.allocate(1);
    ASSERT_EQ(prepare(one, 11, left), wire::prepared);
  }
  uint32_t killed = 0;
  {
    RawClient one(server, 1, false);
    killed = one.allocate(1);
    ASSERT_EQ(prepare(one, 12, killed), wire::prepared);
    server.kill();
  }
  server.start();
  RawClient zero(server, 0, false);
  RawClient one(server, 1, false);
  uint32_t const alone = zero.allocate(1);
  EXPECT_EQ(commitAll(zero, 13, alone), wire::failed);
  uint32_t const decided0 = zero.allocate(1);
  uint32_t const decided1 = one.allocate(1);
  ASSERT_EQ(prepare(one, 14, decided1), wire::prepared);
  EXPECT_EQ(commitAll(zero, 14, decided0), wire::committed_all);

  for (bool restarted : {false, true}) {
    SCOPED_TRACE(restarted);
    if (restarted) {
      server.stop();
      server.start();
    }
    database check;
    ASSERT_NE(check.open(server.configPath().c_str()), 0);
    EXPECT_FALSE(exists(check, left, 1));
    EXPECT_FALSE(exists(check, killed, 1));
    EXPECT_FALSE(exists(check, alone, 0));
    EXPECT_TRUE(exists(check, decided0, 0));
    EXPECT_TRUE(exists(check, decided1, 1));
  }
}
