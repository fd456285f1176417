#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartString.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/services/SmartTask.h"
#include "objects/services/SmartWatcher.h"
#include "objects/services/TaskScheduler.h"
#include "objects/services/tests/SmartWatcherTestSupport.h"
#include "platform/odb/console.h"
#include "platform/odb/task.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/TestFolder.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int64_t kNow = 1700000000;

WatcherJournal journal;

std::string labelOf(SmartString const& label)
{
  Buffer text;
  label.copyTo(text);
  return text.getConst();
}

} // namespace

// A task that notes its label; one that fails leaves its entry first (so that a failure that
// fails the whole pass does not hold it up), then throws.
class JournalTask : public SmartTask
{
  SMART_CLASS(JournalTask, SmartTask)

public:
  JournalTask(char const* text, bool failing) : SmartTask(self_class), fails(failing) { label.set(text); }

  void execute(SmartManager&, TaskScheduler&) override
  {
    journal.note(labelOf(label));
    if (!fails)
      return;
    modify(getParent(1))->deleteChild(xcptref<SmartObject>(this));
    throw XException("The task failed.");
  }

  SmartString label;
  bool fails = false;
};

bool JournalTask::write(char const*, GOODSinOut& out)
{
  return out.write("Label", label) && out.write("Fails", fails);
}

SMART_REGISTER_CLASS(JournalTask)

class JournalDelegate : public SmartTaskDelegate
{
public:
  void execute(xcptref<SmartTask> task, SmartManager&, TaskScheduler&) override
  {
    journal.note("delegate:" + labelOf(xcptref<JournalTask>(task)->label));
  }
};

// A task run by its delegate.
class DelegatedTask : public JournalTask
{
  SMART_CLASS(DelegatedTask, JournalTask)

public:
  explicit DelegatedTask(char const* text) : JournalTask(self_class) { label.set(text); }
  SmartTaskDelegate* createDelegate() const override { return new JournalDelegate(); }
};

bool DelegatedTask::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(DelegatedTask)

namespace {

// A scheduler that notes its errors and suspensions; with escalate, a failing task fails the
// whole pass.
class TestScheduler : public TaskScheduler
{
public:
  using TaskScheduler::TaskScheduler;

  void reportError(char const* text) override
  {
    {
      std::lock_guard<std::mutex> locked(lock);
      errors.emplace_back(text);
    }
    if (escalate)
      throw XException("Escalated: ") << text;
  }
  void suspend() override
  {
    ranBeforeSuspension = journal.names().size();
    ++suspensions;
    suspending.signal();
    TaskScheduler::suspend();
  }

  std::atomic<bool> escalate{false};
  std::atomic<int> suspensions{0};
  std::atomic<size_t> ranBeforeSuspension{0};
  semaphore suspending;
  std::mutex lock;
  std::vector<std::string> errors;
};

PTime at(int64_t seconds)
{
  PTime time;
  time.setUTC(seconds);
  return time;
}

} // namespace

class TaskSchedulerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    journal.clear();
    PTime::SetClockOverride(kNow);
    TaskScheduler::MunassignedQueue = "Scheduler~Unassigned";
    session.connect(server.configPath().c_str(), false, nullptr);
  }
  void TearDown() override
  {
    scheduler.reset();
    SmartWatcher::Destroy();
    TaskScheduler::MunassignedQueue = "";
    PTime::ClearClockOverride();
  }

  TestScheduler& start()
  {
    scheduler = std::make_unique<TestScheduler>(server.configPath().c_str(), "One");
    scheduler->initiate();
    return *scheduler;
  }

  void queue(char const* name, char const* label, int64_t time, SmartPath const& path = TaskScheduler::MunassignedQueue,
             bool failing = false)
  {
    TaskScheduler::QueueTask(session, name, xcptref<SmartObject>(new JournalTask(label, failing)), at(time), path);
  }

  OdbServer server;
  SmartManager session;
  std::unique_ptr<TestScheduler> scheduler;
};

TEST_F(TaskSchedulerTest, QueuedTasksStandBySlotEntryAndNumber)
{
  queue("a", "a0", kNow);
  queue("a", "a1", kNow);
  queue("b", "b", kNow + 16);
  EXPECT_EQ(abstractNames(session.getObject("Scheduler~Unassigned")), (std::vector<std::string>{"6553f100", "6553f110"}));
  EXPECT_EQ(abstractNames(session.getObject("Scheduler~Unassigned~6553f100~a")), (std::vector<std::string>{"00000", "00001"}));
  EXPECT_EQ(session.getObject("Scheduler~Unassigned")->getType(), std::string("SmartCollection"));
  EXPECT_EQ(session.getUint32("Scheduler~Unassigned"), 3u) << "every queueing changes the queue";

  struct Refused
  {
    char const* name;
    int64_t time;
    char const* text;
  };
  for (Refused const& r : {Refused{"c", 0, "Cannot schedule a task for time 0."},
                           Refused{"c", PTime::kInvalidTime, "Invalid time specified while scheduling a task."},
                           Refused{"", kNow, nullptr}, Refused{"c~d", kNow, nullptr}}) {
    try {
      queue(r.name, "x", r.time, "Scheduler~Other");
      ADD_FAILURE() << r.name;
    } catch (XException const& e) {
      if (r.text) {
        EXPECT_STREQ(e.what(), r.text);
      }
    }
  }
  EXPECT_THROW(TaskScheduler::QueueTask(session, "c", nullptr, at(kNow), "Scheduler~Other"), XException);
  EXPECT_THROW(queue("c", "x", kNow, SmartPath()), XException);
  EXPECT_TRUE(session.getObject("Scheduler~Other").isNull()) << "nothing was written";

  TaskScheduler::MunassignedQueue = "";
  EXPECT_THROW(TestScheduler(server.configPath().c_str(), "One"), XException);
}

TEST_F(TaskSchedulerTest, TasksRunBySlotThenOnePerEntryPerPassInNameOrder)
{
  queue("b", "b", kNow);
  queue("a", "a0", kNow);
  queue("a", "a1", kNow);
  queue("z", "z", kNow - 10);
  TestScheduler& running = start();
  ASSERT_TRUE(journal.waitFor(4));
  EXPECT_EQ(journal.names(), (std::vector<std::string>{"z", "a0", "b", "a1"}));

  // A slot due later is not claimed; the scheduler sleeps until then, unless a queue changes.
  queue("later", "later", kNow + 100);
  queue("sentinel", "sentinel", kNow);
  ASSERT_TRUE(journal.waitFor(1));
  EXPECT_EQ(abstractNames(session.getObject("Scheduler~Unassigned")), std::vector<std::string>{"6553f164"});
  PTime::SetClockOverride(kNow + 200);
  running.touchUnassignedQueue(session);
  ASSERT_TRUE(journal.waitFor(1));

  // A task queued straight into the assigned queue runs at the next pass, whatever its time.
  queue("direct", "direct", kNow + 5000, running.getAssignedQueuePath());
  ASSERT_TRUE(journal.waitFor(1));
  EXPECT_FALSE(running.resume()) << "not suspended";
  // Ended after its pass: what ran is unlinked.
  running.terminate(true);
  EXPECT_EQ(journal.names(), (std::vector<std::string>{"z", "a0", "b", "a1", "sentinel", "later", "direct"}));
  EXPECT_EQ(running.getAssignedQueuePath(), "Scheduler~One");
  EXPECT_TRUE(abstractNames(session.getObject("Scheduler~One")).empty());
  EXPECT_TRUE(abstractNames(session.getObject("Scheduler~Unassigned")).empty());
}

TEST_F(TaskSchedulerTest, ADelegateRunsItsTaskAndEveryRunIsLogged)
{
  std::string const logPath = TestFolder::make("scheduler-log") + "/log.txt";
  console::use_log_file(std::fopen(logPath.c_str(), "ab"), true);
  TaskScheduler::QueueTask(session, "d", xcptref<SmartObject>(new DelegatedTask("d")), at(kNow),
                           TaskScheduler::MunassignedQueue);
  queue("f", "f", kNow, TaskScheduler::MunassignedQueue, true);
  TestScheduler& running = start();
  ASSERT_TRUE(journal.waitFor(2));
  running.terminate(true);
  console::use_log_file(nullptr, false);
  EXPECT_EQ(journal.names(), (std::vector<std::string>{"delegate:d", "f"}));
  EXPECT_EQ(running.errors, std::vector<std::string>{"The task failed."});
  std::string const log = TestFolder::readFile(logPath);
  EXPECT_NE(log.find("TaskScheduler(DelegatedTask): 0 / "), std::string::npos) << log;
  EXPECT_NE(log.find("TaskScheduler(JournalTask): 0 / "), std::string::npos) << log;
  EXPECT_NE(log.find(" out\n"), std::string::npos) << log;
  EXPECT_NE(log.find("; db: "), std::string::npos) << log;
}

TEST_F(TaskSchedulerTest, ThreeFailingPassesInARowSuspendTheScheduler)
{
  // Each pass runs the one task of the entry; a failing task fails its pass. Two failing
  // passes, a good one and two failing ones leave the scheduler running; the third in a row
  // suspends it.
  SmartPath const assigned("Scheduler~One");
  for (auto [label, failing] : std::vector<std::pair<char const*, bool>>{
           {"f1", true}, {"f2", true}, {"good", false}, {"f3", true}, {"f4", true}, {"f5", true}})
    queue("e", label, kNow, assigned, failing);
  scheduler = std::make_unique<TestScheduler>(server.configPath().c_str(), "One");
  scheduler->escalate = true;
  scheduler->initiate();
  ASSERT_TRUE(scheduler->suspending.wait_with_timeout(kWaitLimit));
  EXPECT_EQ(journal.names(), (std::vector<std::string>{"f1", "f2", "good", "f3", "f4", "f5"}));
  EXPECT_EQ(scheduler->ranBeforeSuspension, 6u);
  EXPECT_EQ(scheduler->suspensions, 1);

  // Resumed, it goes on and counts anew.
  for (char const* label : {"f6", "f7", "f8"})
    queue("e", label, kNow, assigned, true);
  EXPECT_TRUE(scheduler->resume());
  ASSERT_TRUE(scheduler->suspending.wait_with_timeout(kWaitLimit));
  EXPECT_EQ(scheduler->ranBeforeSuspension, 9u);

  // terminate ends a suspended scheduler.
  auto ended = std::async(std::launch::async, [&] { scheduler->terminate(true); });
  ASSERT_EQ(ended.wait_for(std::chrono::milliseconds(kWaitLimit)), std::future_status::ready);
  EXPECT_EQ(scheduler->suspensions, 2);
}

TEST_F(TaskSchedulerTest, TerminateEndsASchedulerThatSleepsWithoutTimeOut)
{
  queue("s", "sentinel", kNow);
  TestScheduler& running = start();
  ASSERT_TRUE(journal.waitFor(1));
  // Both queues are empty: it sleeps until a change or the end.
  auto ended = std::async(std::launch::async, [&] { running.terminate(true); });
  ASSERT_EQ(ended.wait_for(std::chrono::milliseconds(kWaitLimit)), std::future_status::ready);
  // A change after the end wakes nothing.
  queue("t", "late", kNow);
  scheduler.reset();
  SmartWatcher::Destroy();
  EXPECT_EQ(journal.names(), std::vector<std::string>{"sentinel"});
}

TEST(TaskSchedulerPrimaryTest, ThePrimarySchedulerIsReplacedAndDestroyed)
{
  OdbServer server;
  TaskScheduler::MunassignedQueue = "Q~Unassigned";
  auto* first = new TaskScheduler(server.configPath().c_str(), "First");
  auto* second = new TaskScheduler(server.configPath().c_str(), "Second");
  TaskScheduler::SetPrimary(first);
  TaskScheduler::SetPrimary(first);
  EXPECT_EQ(TaskScheduler::GetPrimary(), first);
  TaskScheduler::SetPrimary(second);
  EXPECT_EQ(TaskScheduler::GetPrimary(), second);
  TaskScheduler::DestroyPrimary();
  EXPECT_EQ(TaskScheduler::GetPrimary(), nullptr);
  SmartWatcher::Destroy();
  TaskScheduler::MunassignedQueue = "";
}
