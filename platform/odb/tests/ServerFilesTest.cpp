// The storage server's files: private to its user, and readable when they cannot be written.
#include "platform/odb/database.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"
#include "tests/support/TestFolder.h"
#include "utility/KeeperLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <memory>
#include <string>
#include <thread>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(std::string const& path)
{
  struct stat status{};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path << ": " << std::strerror(errno);
  return status.st_mode & 07777;
}

// A commit refused because the server cannot write, with the reason in its message.
void expectReadOnly(database& db)
{
  try {
    addItem(db, "refused", 1);
    ADD_FAILURE() << "a read-only server stored a commit";
  } catch (odb_error const& e) {
    EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
  }
}

} // namespace

TEST(ServerFilesTest, TheStoragesJournalsBackupsAndTokenAreTheUsersAlone)
{
  std::string const folder = TestFolder::make("shared");
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  OdbServer server(1, {}, folder);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  addItem(db, "item", 1);
  std::string errors;
  ASSERT_EQ(OdbServer::runServer({"--backup", server.configPath()}, errors), 0) << errors;
  for (char const* name : {"Marlobase2.0.odb", "Marlobase2.0.odb-wal", "Marlobase2.0.odb-shm",
                           "Marlobase2.0.odb.bak", "Marlobase2.token"})
    EXPECT_EQ(modeOf(folder + "/" + name) & 077, 0u) << name;
  EXPECT_EQ(modeOf(folder) & 077, 0u);
}

// A second server of the configuration would open the storages that the first serves: it refuses
// at once, naming the first, and the first goes on serving.
TEST(ServerFilesTest, ASecondServerOfTheConfigurationRefusesAtOnceNamingTheOneThatServes)
{
  OdbServer server(2);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  addItem(db, "before", 1);
  std::string errors;
  EXPECT_EQ(OdbServer::runServer({server.configPath()}, errors), 1);
  EXPECT_EQ(errors, "Marlobase2: another server (process " + std::to_string(server.process()) + ", ports " +
                      std::to_string(server.port(0)) + ", " + std::to_string(server.port(1)) + ") serves " +
                      server.configPath() + "; this one does not start\n");
  addItem(db, "after", 2);
  EXPECT_EQ(findItem(db, "before")->number, 1);
  EXPECT_EQ(findItem(db, "after")->number, 2);
}

// A server that still starts names no port yet: a second one waits for it rather than refusing,
// and serves in its place once it has ended without serving.
TEST(ServerFilesTest, ASecondServerWaitsForOneThatStillStartsAndFollowsItsEnd)
{
  OdbServer server;
  server.stop();
  std::unique_ptr<KeeperLock> starting;
  std::string holder;
  ASSERT_EQ(KeeperLock::Take(server.configPath() + ".lock", "process 1", starting, holder), KeeperLock::Outcome::taken);
  // Let go while the server starts, or before: either way it serves.
  std::thread ending([&starting] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    starting.reset();
  });
  server.start();
  ending.join();
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  addItem(db, "served", 3);
  EXPECT_EQ(findItem(db, "served")->number, 3);
}

// Under a file size limit of 0 nothing can be written, not even the token: the server starts all
// the same, with the token of its last run, serves what is stored and refuses writes.
TEST(ServerFilesTest, AServerThatCannotWriteServesItsDataReadOnly)
{
  OdbServer server;
  {
    database setup;
    ASSERT_NE(setup.open(server.configPath().c_str()), 0);
    addItem(setup, "kept", 5);
  }
  server.stop();
  server.start({}, 0);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(db, "kept")->number, 5);
  expectReadOnly(db);
  database other;
  ASSERT_NE(other.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(other, "kept")->number, 5);
  EXPECT_EQ(db.start_gc(), 0);

  server.stop();
  server.start();
  database after;
  ASSERT_NE(after.open(server.configPath().c_str()), 0);
  addItem(after, "stored", 6);
  EXPECT_EQ(findItem(after, "kept")->number, 5);
}

// The same on a full disk: a small file system of its own, when this machine lets the test
// mount one.
TEST(ServerFilesTest, AServerOnAFullDiskServesItsDataReadOnly)
{
  std::string const folder = TestFolder::make("full-disk");
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0)
    GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
  struct Unmount
  {
    std::string folder;
    ~Unmount() { umount2(folder.c_str(), MNT_DETACH); }
  } unmount{folder};
  std::string const filler = folder + "/filler";
  {
    OdbServer server(1, {}, folder);
    {
      database setup;
      ASSERT_NE(setup.open(server.configPath().c_str()), 0);
      addItem(setup, "kept", 5);
    }
    server.stop();
    int const fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::string const block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
    server.start();
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    EXPECT_EQ(findItem(db, "kept")->number, 5);
    expectReadOnly(db);
  }
  unlink(filler.c_str());
}

// The log is copied into the file beside the commits, not inside them: after 48 MB committed in
// megabytes its size stays a fraction of that, and a kill -9 then loses none of it.
TEST(ServerFilesTest, TheLogStaysBoundedAndAKillLosesNoneOfTheCommitsItHeld)
{
  OdbServer server;
  std::string const log = server.folder() + "/Marlobase2.0.odb-wal";
  int const commits = 48;
  auto textOf = [](int i) { return std::string(1 << 20, static_cast<char>('a' + i % 26)); };
  off_t largestLog = 0;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    for (int i = 0; i < commits; ++i) {
      beginTransaction();
      ref<TestItem> item = addItem(db, ("big-" + std::to_string(i)).c_str(), i);
      modify(item)->text = String::create(textOf(i).c_str());
      endTransaction();
      struct stat status{};
      ASSERT_EQ(stat(log.c_str(), &status), 0) << std::strerror(errno);
      largestLog = std::max(largestLog, status.st_size);
    }
  }
  EXPECT_LT(largestLog, off_t{24} << 20);
  server.kill();
  server.start();
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  for (int i = 0; i < commits; ++i) {
    ref<TestItem> item = findItem(db, ("big-" + std::to_string(i)).c_str());
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(item->number, i);
    EXPECT_EQ(item->text->get_text(), textOf(i)) << i;
  }
}

// Records larger than SQLite's page cache, several in one commit and some rewritten by the next,
// go through the writer's log in pieces: another session reads every byte of them, and so does
// the next start after a kill -9.
TEST(ServerFilesTest, LargeRecordsAreReadWholeByAnotherSessionAndAfterAKill)
{
  OdbServer server;
  auto textOf = [](int item, int version) {
    std::mt19937 random(static_cast<unsigned>(item * 31 + version));
    std::string text(3u << 20, '\0');
    for (char& c : text)
      c = static_cast<char>('a' + random() % 26);
    return text;
  };
  struct Stored
  {
    int item;
    int version;
  };
  std::vector<Stored> const expected{{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    beginTransaction();
    for (int i = 0; i < 4; ++i) {
      ref<TestItem> const item = addItem(db, ("large-" + std::to_string(i)).c_str(), i);
      modify(item)->text = String::create(textOf(i, 0).c_str());
    }
    endTransaction();
    beginTransaction();
    for (int i : {1, 3}) {
      ref<TestItem> const item = findItem(db, ("large-" + std::to_string(i)).c_str());
      modify(item)->text = String::create(textOf(i, 1).c_str());
    }
    endTransaction();
  }
  auto expectAll = [&](char const* when) {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    for (Stored const& stored : expected) {
      ref<TestItem> item = findItem(db, ("large-" + std::to_string(stored.item)).c_str());
      ASSERT_TRUE(item) << when << ", item " << stored.item;
      EXPECT_TRUE(item->text->get_text() == textOf(stored.item, stored.version))
        << when << ", item " << stored.item;
    }
  };
  expectAll("another session");
  server.kill();
  server.start();
  expectAll("after the kill");
}
