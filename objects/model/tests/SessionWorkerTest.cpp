#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartManagerThread.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{

char const kNotRunning[] = "The session worker is not running.";

// What a call saw of the task that ran it.
struct Seen
{
  std::thread::id thread;
  cache_manager* slot = nullptr;
};

template <typename T>
T& argumentAs(void const* argument)
{
  return *static_cast<T*>(const_cast<void*>(argument));
}

void noteTask(SmartManager&, void const* argument)
{
  Seen& seen = argumentAs<Seen>(argument);
  seen.thread = std::this_thread::get_id();
  seen.slot = task_internals::tlsIndex;
}

// Counts up the value "count" in a transaction that does not attach: it writes through
// whatever the running task is attached to.
void countUp(SmartManager& session, void const* argument)
{
  noteTask(session, argument);
  SmartTransaction writing;
  session.set("count", session.getUint32("count", 0) + 1);
}

void fail(SmartManager&, void const*)
{
  throw SmartException("The call broke.", 42);
}

// Holds the call at a gate until the test opens it.
struct Gate
{
  semaphore reached;
  semaphore open;
  std::atomic<bool> passed{false};
};

void waitAtGate(SmartManager&, void const* argument)
{
  Gate& gate = argumentAs<Gate>(argument);
  gate.reached.signal();
  gate.open.wait();
  gate.passed = true;
}

std::string refusal(SmartManagerThread& worker)
{
  Seen seen;
  try {
    worker.call(noteTask, &seen);
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

} // namespace

// A worker started on a real server.
class SessionWorkerTest : public ::testing::Test
{
protected:
  void SetUp() override { worker.start(server.configPath().c_str(), false, nullptr); }

  OdbServer server;
  SmartManagerThread worker;
};

TEST_F(SessionWorkerTest, RunsPostedCallsOnItsOwnTaskUnderItsAttachment)
{
  Seen first;
  Seen second;
  worker.call(countUp, &first);
  worker.call(countUp, &second);
  EXPECT_EQ(task_internals::tlsIndex, nullptr);
  // Attached only now: the worker has made the session's cache manager at its own attach.
  worker.attach();
  cache_manager* const sessionCache = task_internals::tlsIndex;
  worker.detach();
  ASSERT_NE(sessionCache, nullptr);
  EXPECT_NE(first.thread, std::this_thread::get_id());
  EXPECT_EQ(second.thread, first.thread);
  EXPECT_EQ(first.slot, sessionCache);

  // Posters on other threads are served by the same task.
  Seen fromElsewhere;
  std::thread poster([&] { worker.call(countUp, &fromElsewhere); });
  poster.join();
  EXPECT_EQ(fromElsewhere.thread, first.thread);

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(reader.getUint32("count", 0), 3u);
  worker.terminate(true);
}

TEST_F(SessionWorkerTest, APosterThatSignalsDoneFirstDoesNotWaitForItsCall)
{

  // Skipped, the signal changes nothing: the call still returns only after it has run.
  worker.signalDone(true);
  Gate passing;
  passing.open.signal();
  worker.call(waitAtGate, &passing);
  EXPECT_TRUE(passing.passed);

  Gate held;
  worker.signalDone(false);
  worker.call(waitAtGate, &held);
  // The call is still held at its gate, yet its poster goes on.
  EXPECT_FALSE(held.passed);
  // A stop asked for before the worker takes the call would drop it.
  held.reached.wait();
  held.open.signal();
  worker.terminate(true);
  EXPECT_TRUE(held.passed);
}

TEST_F(SessionWorkerTest, AThrowingCallIsRethrownToItsPosterAndTheWorkerServesOn)
{

  SmartException const here = caught([&] { worker.call(fail, nullptr); });
  EXPECT_EQ(here.getErrorID(), 42u);
  EXPECT_STREQ(here.what(), "The call broke.");

  SmartException elsewhere;
  std::thread poster([&] { elsewhere = caught([&] { worker.call(fail, nullptr); }); });
  poster.join();
  EXPECT_EQ(elsewhere.getErrorID(), 42u);

  Seen after;
  EXPECT_NO_THROW(worker.call(countUp, &after));
  EXPECT_NE(after.thread, std::this_thread::get_id());
  EXPECT_EQ(worker.getUint32("count", 0), 1u);
  worker.terminate(true);
}

TEST_F(SessionWorkerTest, TerminateAsksOrWaitsAndAStoppedWorkerRefusesCalls)
{
  worker.terminate(false);
  EXPECT_EQ(refusal(worker), kNotRunning);
  worker.terminate(true);
  // Finished: at once.
  worker.terminate(true);
  worker.terminate(false);
  EXPECT_EQ(refusal(worker), kNotRunning);

  // Destroyed after only being asked to stop, or never asked: the destructor waits for the task.
  {
    SmartManagerThread asked;
    asked.start(server.configPath().c_str(), false, nullptr);
    asked.terminate(false);
  }
  {
    SmartManagerThread running;
    running.start(server.configPath().c_str(), false, nullptr);
    Seen seen;
    running.call(noteTask, &seen);
  }
}

TEST_F(SessionWorkerTest, ASecondStartIsRefusedAndTheWorkerServesOn)
{
  EXPECT_THROW(worker.start(server.configPath().c_str(), false, nullptr), XException);
  Seen seen;
  worker.call(noteTask, &seen);
  EXPECT_NE(seen.slot, nullptr);
}

TEST_F(SessionWorkerTest, AWorkerWhoseConnectFailsStartsNoTask)
{
  SmartManagerThread unstarted;
  EXPECT_EQ(refusal(unstarted), kNotRunning);
  unstarted.terminate(true);
  SmartManagerThread failing;
  std::string const missing = TestFolder::make("worker") + "/missing.cfg";
  EXPECT_EQ(caught([&] { failing.start(missing.c_str(), false, nullptr); }).getErrorID(), 5u);
  EXPECT_EQ(refusal(failing), kNotRunning);
  failing.terminate(true);
}
