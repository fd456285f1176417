// Marlobase2 --backup and --recover, the access token, and commits across a kill -9.
#include "platform/odb/access_token.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool fileExists(std::string const& path)
{
  return access(path.c_str(), F_OK) == 0;
}

int run(OdbServer const& server, char const* option, std::string& errors)
{
  return OdbServer::runServer({option, server.configPath()}, errors);
}

} // namespace

TEST(BackupTest, ABackupWhileClientsWorkIsWhatARecoveryPutsBack)
{
  OdbServer server;
  std::string const backup = server.folder() + "/Marlobase2.0.odb.bak";
  std::string errors;
  EXPECT_EQ(run(server, "--recover", errors), 1);
  EXPECT_NE(errors.find("there is no backup"), std::string::npos) << errors;

  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestItem> item = addItem(db, "item", 1);
  // A client goes on committing while the running server writes the backup.
  std::atomic<bool> backedUp{false};
  std::thread busy([&] {
    database other;
    ASSERT_NE(other.open(server.configPath().c_str()), 0);
    for (int i = 0; !backedUp || i < 5; ++i)
      addItem(other, ("busy " + std::to_string(i)).c_str(), i);
  });
  EXPECT_EQ(run(server, "--backup", errors), 0) << errors;
  backedUp = true;
  busy.join();
  EXPECT_TRUE(fileExists(backup));

  modify(item)->number = 2;
  addItem(db, "after the backup", 3);
  EXPECT_EQ(run(server, "--recover", errors), 0) << errors;
  // The recovery ended the running server's sessions.
  EXPECT_THROW(addItem(db, "lost", 4), odb_error);
  {
    database after;
    ASSERT_NE(after.open(server.configPath().c_str()), 0);
    EXPECT_EQ(findItem(after, "item")->number, 1);
    EXPECT_FALSE(findItem(after, "after the backup"));
    modify(findItem(after, "item"))->number = 5;
  }
  // Without a running server, the program recovers before it serves.
  EXPECT_EQ(server.stop(), 0);
  server.start({"--recover"});
  database again;
  ASSERT_NE(again.open(server.configPath().c_str()), 0);
  EXPECT_EQ(findItem(again, "item")->number, 1);
}

TEST(AccessTokenTest, OnlyAClientThatReadsTheUsersTokenGetsIn)
{
  OdbServer server;
  std::string const token = access_token::path_for(server.configPath());
  EXPECT_EQ(token, server.folder() + "/Marlobase2.token");
  struct stat status{};
  ASSERT_EQ(stat(token.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  db.close();
  // A token file that others may read is not trusted, and a wrong token is refused.
  ASSERT_EQ(chmod(token.c_str(), 0644), 0);
  EXPECT_EQ(db.open(server.configPath().c_str()), 0);
  std::string error;
  ASSERT_TRUE(access_token::write(token, std::string(64, 'f'), error)) << error;
  EXPECT_EQ(db.open(server.configPath().c_str()), 0);
  // A restart makes a new token.
  server.stop();
  server.start();
  EXPECT_NE(db.open(server.configPath().c_str()), 0);
  EXPECT_TRUE(access_token::equal("abc", "abc"));
  EXPECT_FALSE(access_token::equal("abc", "abd"));
  EXPECT_FALSE(access_token::equal("abc", "abcd"));
}

// Transaction i sets the root's generation to i and adds the item "i"; every fifth also hangs a
// long chain (a commit of several parts) below it. After a kill -9 in the middle of the stream
// and a restart, the generation is the last acknowledged commit or the one after it, and the
// items are exactly those of the commits up to it, each complete.
TEST(CrashTest, AKillInTheMiddleOfCommitsLosesNoAcknowledgedCommitAndKeepsNoPartialOne)
{
  OdbServer server;
  int const chainLength = 3000;
  int const killAfter = 12;
  std::atomic<int> acknowledged{0};
  std::thread writer([&] {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    testRoot(db);
    try {
      for (int i = 1;; ++i) {
        beginTransaction();
        ref<TestRoot> root = testRoot(db);
        modify(root)->generation = static_cast<uint32_t>(i);
        ref<TestItem> item(new TestItem());
        modify(item)->number = i;
        if (i % 5 == 0) {
          ref<object> next;
          for (int k = 0; k < chainLength; ++k) {
            ref<TestItem> link(new TestItem());
            modify(link)->number = k;
            modify(link)->link = next;
            next = link;
          }
          modify(item)->link = next;
        }
        modify(root->children)->insert(std::to_string(i).c_str(), item);
        endTransaction();
        acknowledged = i;
      }
    } catch (odb_error const&) {
      // The server went away in the middle of the stream.
    }
  });
  while (acknowledged < killAfter)
    std::this_thread::yield();
  server.kill();
  writer.join();

  server.start();
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<TestRoot> root = testRoot(db);
  int const generation = static_cast<int>(root->generation);
  EXPECT_GE(generation, acknowledged.load());
  EXPECT_LE(generation, acknowledged.load() + 1);
  EXPECT_EQ(root->children->get_number_of_members(), static_cast<size_t>(generation));
  for (int i = 1; i <= generation; ++i) {
    ref<TestItem> item = findItem(db, std::to_string(i).c_str());
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(item->number, i);
    int length = 0;
    for (ref<object> at = item->link; at; at = ref<TestItem>(at)->link)
      ++length;
    EXPECT_EQ(length, i % 5 == 0 ? chainLength : 0) << i;
  }
  EXPECT_FALSE(findItem(db, std::to_string(generation + 1).c_str()));
}

// A program that crashes leaves nobody to stop its server: the server ends by itself once its
// clients have gone, with what it acknowledged stored.
TEST(CrashTest, AServerWhoseProgramIsKilledEndsWhenItsClientsHaveGoneKeepingTheirCommits)
{
  OdbServer server;
  ASSERT_EQ(server.stop(), 0);
  // The orphaned server comes back to this process, which can then see it end.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  pid_t starter = -1;
  pid_t const orphan = server.startFromChild(starter);
  ASSERT_GT(orphan, 0);
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    addItem(db, "before the kill", 1);
    ASSERT_EQ(kill(starter, SIGKILL), 0);
    ASSERT_EQ(waitpid(starter, nullptr, 0), starter);
    // A client that is still connected goes on being served.
    addItem(db, "after the kill", 2);
  }
  int status = -1;
  bool ended = false;
  for (int round = 0; round < 600 && !ended; ++round) {
    ended = waitpid(orphan, &status, WNOHANG) == orphan;
    if (!ended)
      usleep(100 * 1000);
  }
  if (!ended) {
    kill(orphan, SIGKILL);
    waitpid(orphan, nullptr, 0);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_TRUE(ended) << "the server runs on without its program";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  server.start();
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ASSERT_TRUE(findItem(db, "before the kill"));
  EXPECT_EQ(findItem(db, "before the kill")->number, 1);
  ASSERT_TRUE(findItem(db, "after the kill"));
  EXPECT_EQ(findItem(db, "after the kill")->number, 2);
}
