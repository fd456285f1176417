// A storage file on a disk without room: a refused commit says so and stores nothing, the session
// goes on, and a collection that lacked room is taken up once room is back.
#include "platform/odb/database.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kWaitLimit = std::chrono::minutes(2); // a failure, never a margin

// An item with a text of `bytes` bytes, unlinked from everything: a commit of it needs room.
ref<TestItem> bulkyItem(size_t bytes)
{
  ref<TestItem> item(new TestItem());
  modify(item)->text = String::create(std::string(bytes, 'x').c_str());
  return item;
}

// How many of these objects the storage file holds, read without a session of the server.
int storedObjects(std::string const& file, std::vector<uint32_t> const& indexes)
{
  sqlite3* reader = nullptr;
  int found = -1;
  if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    found = 0;
    for (uint32_t index : indexes) {
      sqlite3_stmt* select = nullptr;
      sqlite3_prepare_v2(reader, "SELECT 1 FROM objects WHERE id = ?1", -1, &select, nullptr);
      sqlite3_bind_int64(select, 1, index);
      int const step = sqlite3_step(select);
      found += step == SQLITE_ROW ? 1 : step == SQLITE_DONE ? 0 : 1;
      sqlite3_finalize(select);
    }
  }
  sqlite3_close(reader);
  return found;
}

// A server whose folder lies on a small disk, and a session of it.
class FullDiskTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!disk.mounted())
      GTEST_SKIP() << disk.why();
    server = std::make_unique<OdbServer>(1, std::vector<std::string>{}, disk.path());
    ASSERT_TRUE(openAll(*server, {&db}));
  }

  SmallDisk disk;
  std::unique_ptr<OdbServer> server;
  database db;
};

} // namespace

TEST_F(FullDiskTest, ARefusedCommitSaysTheDiskIsFullStoresNothingAndTheSessionGoesOn)
{
  ref<TestItem> item = addItem(db, "item", 1);
  disk.fill();

  beginTransaction();
  modify(item)->number = 2;
  modify(item)->link = bulkyItem(64 * 1024);
  EXPECT_THROW(endTransaction(), odb_full_error);
  EXPECT_EQ(item->number, 1);
  EXPECT_EQ(storedNumber(*server, "item"), 1);

  disk.giveRoomBack();
  beginTransaction();
  modify(item)->number = 3;
  modify(item)->link = bulkyItem(64 * 1024);
  EXPECT_NO_THROW(endTransaction());
  EXPECT_EQ(storedNumber(*server, "item"), 3);
}

TEST_F(FullDiskTest, ACollectionThatLackedRoomIsTakenUpOnceRoomIsBack)
{
  ref<TestItem> holder = addItem(db, "holder", 0);
  std::vector<uint32_t> garbage;
  for (int i = 0; i < 4; ++i) {
    beginTransaction();
    ref<TestItem> bulky = bulkyItem(16 * 1024);
    modify(holder)->link = bulky;
    endTransaction();
    garbage.push_back(bulky.get_handle()->opid);
  }
  beginTransaction();
  modify(holder)->link = nullptr;
  endTransaction();
  disk.fill();

  ASSERT_NE(db.start_gc(), 0);
  ASSERT_TRUE(db.wait_for_gc(120000));
  ASSERT_EQ(storedObjects(server->folder() + "/Marlobase2.0.odb", garbage), int(garbage.size()))
    << "the collection had room on a full disk";

  // Nobody asks again: the next commit with room back takes the collection up. Looked at in the
  // file itself: a session that loaded the objects would keep them.
  disk.giveRoomBack();
  addItem(db, "after", 1);
  auto const deadline = std::chrono::steady_clock::now() + kWaitLimit;
  bool removed = false;
  while (!removed && std::chrono::steady_clock::now() < deadline) {
    removed = storedObjects(server->folder() + "/Marlobase2.0.odb", garbage) == 0;
    if (!removed)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(removed);
  EXPECT_TRUE(findItem(db, "after"));
}
