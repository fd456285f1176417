#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartRoot.h"
#include "objects/services/SmartWatcher.h"
#include "objects/services/SmartWatcherTarget.h"
#include "objects/services/tests/SmartWatcherTestSupport.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XException.h"
#include "utility/XObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class Client : public XObject
{
public:
  Client(WatcherJournal& journal, char const* name) : journal(journal), name(name) {}

  void changed(void const* argument) { journal.note(name, argument); }
  void fails(void const* argument)
  {
    journal.note(name, argument);
    throw XException("The callback broke.");
  }

  WatcherJournal& journal;
  std::string name;
};

CallBack::Method const kChanged = static_cast<CallBack::Method>(&Client::changed);
CallBack::Method const kFails = static_cast<CallBack::Method>(&Client::fails);

WatcherJournal* functionJournal = nullptr;

void changedFunction(void const* argument)
{
  functionJournal->note("function", argument);
}

} // namespace

// Run only by AWatchFiresOnceForACommitOfAnotherSessionOrProcess, in a process of its own.
TEST(SmartWatcherSecondProcess, DISABLED_ChangesTheValue)
{
  SmartManager other;
  other.connect(std::getenv("ODB_TEST_CONFIG"), false, nullptr);
  other.set("x", uint32_t(300));
}

class SmartWatcherTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    session.connect(server.configPath().c_str(), false, nullptr);
    SmartWatcher::Initialize(server.configPath().c_str());
    watcher = SmartWatcher::GetWatcher();
    ASSERT_NE(watcher, nullptr);
    functionJournal = &journal;
  }
  void TearDown() override { SmartWatcher::Destroy(); }

  uint64_t stored(char const* path)
  {
    session.set(path, uint32_t(1));
    return session.getObjectID(path);
  }
  void change(char const* path) { session.set(path, session.getUint32(path) + 1); }

  // Ends the watcher, which waits for the callbacks on their way: then nothing more can come.
  void finish()
  {
    SmartWatcher::Destroy();
    watcher = nullptr;
  }

  OdbServer server;
  SmartManager session;
  SmartWatcher* watcher = nullptr;
  WatcherJournal journal;
};

TEST_F(SmartWatcherTest, AWatchFiresOnceForACommitOfAnotherSessionOrProcess)
{
  uint64_t const x = stored("x");
  uint64_t const y = stored("y");
  Client client(journal, "client");
  watcher->watch(x, &client, kChanged, nullptr);
  change("x");
  ASSERT_TRUE(journal.waitFor(1));
  EXPECT_EQ(session.getObjectID("x"), x) << "changed in place";

  // Another process.
  watcher->watch(x, &client, kChanged, &journal);
  EXPECT_EQ(server.runTestInOtherProcess("SmartWatcherSecondProcess.DISABLED_ChangesTheValue"), 0);
  ASSERT_TRUE(journal.waitFor(1));

  // Forgotten once fired: further changes run nothing until the object is watched again. The
  // notices come in order, so y's callback comes after any of x.
  change("x");
  change("x");
  watcher->watch(y, &client, kChanged, &client);
  change("y");
  ASSERT_TRUE(journal.waitFor(1));
  finish();
  std::vector<WatcherJournal::Entry> const seen = journal.all();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].argument, nullptr);
  EXPECT_EQ(seen[1].argument, &journal);
  EXPECT_EQ(seen[2].argument, &client);
  EXPECT_NE(seen[0].task, std::this_thread::get_id());
}

TEST_F(SmartWatcherTest, TheCallbacksOfOneObjectRunInOrderOnOneTask)
{
  uint64_t const x = stored("x");
  Client first(journal, "first");
  Client second(journal, "second");
  watcher->watch(x, &first, kChanged, nullptr);
  watcher->watch(x, &changedFunction, &journal);
  watcher->watch(x, &second, kChanged, nullptr);
  // The same client and method again: with a null argument once already there, nothing is
  // added; the function with a new argument is added.
  watcher->watch(x, &first, kChanged, nullptr);
  watcher->watch(x, &first, kChanged, &second);
  watcher->watch(x, &changedFunction, &first);
  change("x");
  ASSERT_TRUE(journal.waitFor(4));
  finish();
  std::vector<WatcherJournal::Entry> const seen = journal.all();
  EXPECT_EQ(journal.names(), (std::vector<std::string>{"first", "function", "second", "function"}));
  ASSERT_EQ(seen.size(), 4u);
  for (WatcherJournal::Entry const& entry : seen)
    EXPECT_EQ(entry.task, seen[0].task);
  EXPECT_EQ(seen[3].argument, &first);
}

TEST_F(SmartWatcherTest, TheSameMethodWithArgumentsIsCalledForEach)
{
  uint64_t const x = stored("x");
  Client client(journal, "client");
  watcher->watch(x, &client, kChanged, &journal);
  watcher->watch(x, &client, kChanged, &client);
  change("x");
  ASSERT_TRUE(journal.waitFor(2));
  finish();
  std::vector<WatcherJournal::Entry> const seen = journal.all();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].argument, &journal);
  EXPECT_EQ(seen[1].argument, &client);
}

TEST_F(SmartWatcherTest, WatchesThatCannotBeArmedFailInTheCaller)
{
  Client client(journal, "client");
  try {
    watcher->watch(0, &client, kChanged, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "Cannot watch non-existent object with ID 0.");
  }
  // An index that holds no object, and a storage that the database does not have; no record
  // stays behind, so a second watch fails as well.
  uint64_t const nothing = (uint64_t(0) << 32) | 999999u;
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(watcher->watch(nothing, &client, kChanged, nullptr), XException);
    EXPECT_THROW(watcher->watch((uint64_t(5) << 32) | 65536u, &changedFunction, nullptr), SmartException);
  }
  // The watcher serves on.
  uint64_t const x = stored("x");
  watcher->watch(x, &client, kChanged, nullptr);
  change("x");
  EXPECT_TRUE(journal.waitFor(1));
}

TEST_F(SmartWatcherTest, AThrowingCallbackIsLoggedAndTheOthersStillRun)
{
  uint64_t const x = stored("x");
  Client failing(journal, "failing");
  Client after(journal, "after");
  watcher->watch(x, &failing, kFails, nullptr);
  watcher->watch(x, &after, kChanged, nullptr);
  change("x");
  ASSERT_TRUE(journal.waitFor(2));
  EXPECT_EQ(journal.names(), (std::vector<std::string>{"failing", "after"}));
  // Its guard was released: leaving does not wait for ever.
  watcher->removeAllEventsForClient(&failing);
  EXPECT_EQ(watcher->lockTarget(static_cast<XObject*>(&failing)), nullptr);
}

namespace {

// A client whose callback waits at a gate, then watches again.
class HeldClient : public XObject
{
public:
  HeldClient(SmartWatcher* watcher, uint64_t again) : watcher(watcher), again(again) {}

  void changed(void const*)
  {
    reached.signal();
    open.wait();
    watcher->watch(again, this, static_cast<CallBack::Method>(&HeldClient::changed), nullptr);
    finished = true;
  }

  SmartWatcher* watcher;
  uint64_t again;
  semaphore reached;
  semaphore open;
  std::atomic<bool> finished{false};
};

} // namespace

TEST_F(SmartWatcherTest, LeavingWaitsForARunningCallbackWhichMayWatchMeanwhile)
{
  uint64_t const x = stored("x");
  uint64_t const y = stored("y");
  uint64_t const z = stored("z");
  HeldClient held(watcher, y);
  watcher->watch(x, &held, static_cast<CallBack::Method>(&HeldClient::changed), nullptr);
  change("x");
  ASSERT_TRUE(held.reached.wait_with_timeout(kWaitLimit));

  std::atomic<bool> finishedWhenLeft{false};
  std::thread leaving([&] {
    watcher->removeAllEventsForClient(&held);
    finishedWhenLeft = held.finished.load();
  });
  // A leaving that does not wait would be done long before the gate opens; one that waits
  // cannot be done before.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  held.open.signal();
  leaving.join();
  EXPECT_TRUE(finishedWhenLeft);
  EXPECT_EQ(watcher->lockTarget(static_cast<XObject*>(&held)), nullptr);

  // The watch that the callback took meanwhile was taken back: a change of y calls nothing.
  Client sentinel(journal, "sentinel");
  watcher->watch(z, &sentinel, kChanged, nullptr);
  change("y");
  change("z");
  ASSERT_TRUE(journal.waitFor(1));
  finish();
  EXPECT_EQ(held.reached.wait_with_timeout(0), false);
  EXPECT_EQ(journal.names(), std::vector<std::string>{"sentinel"});
}

TEST_F(SmartWatcherTest, ARecordWithoutCallbacksStaysArmedAndRunsNothing)
{
  uint64_t const x = stored("x");
  Client gone(journal, "gone");
  Client later(journal, "later");
  watcher->watch(x, &gone, kChanged, nullptr);
  watcher->removeAllEventsForClient(&gone);
  // Still armed: a new callback joins the record.
  watcher->watch(x, &later, kChanged, nullptr);
  change("x");
  ASSERT_TRUE(journal.waitFor(1));
  finish();
  EXPECT_EQ(journal.names(), std::vector<std::string>{"later"});
}

TEST_F(SmartWatcherTest, OneWatcherPerProcess)
{
  SmartWatcher::Initialize(server.configPath().c_str());
  EXPECT_EQ(SmartWatcher::GetWatcher(), watcher);
  EXPECT_TRUE(SmartWatcher::IsInitialized());
  SmartWatcher::Destroy();
  EXPECT_EQ(SmartWatcher::GetWatcher(), nullptr);
  EXPECT_FALSE(SmartWatcher::IsInitialized());
  SmartWatcher::Destroy();
}

TEST_F(SmartWatcherTest, SetModifiedAddsToANumberAndTouchesAnythingElse)
{
  uint64_t const x = stored("x");
  session.set("plain~leaf", uint32_t(1));
  uint64_t const plain = session.getObjectID("plain");
  Client client(journal, "client");
  watcher->watch(x, &client, kChanged, nullptr);
  watcher->watch(plain, &client, kChanged, &client);
  SmartWatcher::SetModified(session.getObject("x"));
  ASSERT_TRUE(journal.waitFor(1));
  EXPECT_EQ(session.getUint32("x"), 2u);
  SmartWatcher::SetModified(session.getObject("plain"));
  ASSERT_TRUE(journal.waitFor(1));
  EXPECT_EQ(session.getObjectID("plain"), plain) << "not replaced by a number";
  EXPECT_EQ(session.getUint32("plain~leaf"), 1u);
  SmartWatcher::SetModified(session.getRoot());
}
