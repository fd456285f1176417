#include "platform/odb/console.h"
#include "platform/odb/task.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

struct TaskProbe
{
  semaphore done;
  size_t stackSize = 0;
  task* self = nullptr;
  cache_manager* slotSeen = reinterpret_cast<cache_manager*>(1);
};

void probeTask(void* argument)
{
  auto* probe = static_cast<TaskProbe*>(argument);
  pthread_attr_t attributes;
  pthread_getattr_np(pthread_self(), &attributes);
  pthread_attr_getstacksize(&attributes, &probe->stackSize);
  pthread_attr_destroy(&attributes);
  probe->self = task::current();
  probe->slotSeen = task_internals::tlsIndex;
  task_internals::tlsIndex = reinterpret_cast<cache_manager*>(0x1234);
  probe->done.signal();
}

TEST(Task, RunsOnItsOwnThreadWithTheStackSizeAsked)
{
  TaskProbe probe;
  task* const mainTask = task::current();
  auto* mine = reinterpret_cast<cache_manager*>(0x42);
  task_internals::tlsIndex = mine;
  ASSERT_NE(task::create(probeTask, &probe, 2, 0x40000), nullptr);
  ASSERT_TRUE(probe.done.wait_with_timeout(10000));
  EXPECT_GE(probe.stackSize, size_t(0x40000));
  EXPECT_NE(probe.self, nullptr);
  EXPECT_NE(probe.self, mainTask);
  // The cache-manager slot is the task's own: neither side sees the other's value.
  EXPECT_EQ(probe.slotSeen, nullptr);
  EXPECT_EQ(task_internals::tlsIndex, mine);
  task_internals::tlsIndex = nullptr;
}

TEST(Task, DefaultStackSizeComesFromInitialize)
{
  task::initialize(1048576);
  TaskProbe probe;
  ASSERT_NE(task::create(probeTask, &probe, 1, 0), nullptr);
  ASSERT_TRUE(probe.done.wait_with_timeout(10000));
  EXPECT_GE(probe.stackSize, size_t(1048576));
}

TEST(Task, CurrentIsStableOnAThreadNotMadeAsTask)
{
  task* first = task::current();
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, task::current());
}

TEST(Task, SleepWaitsTheSecondsAsked)
{
  auto const start = std::chrono::steady_clock::now();
  task::sleep(0);
  task::sleep(1);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(990));
}

void throwingTask(void* argument)
{
  auto* after = static_cast<semaphore*>(argument);
  struct SignalOnExit
  {
    semaphore* target;
    ~SignalOnExit() { target->signal(); }
  } signal{after};
  throw std::runtime_error("broken on purpose");
}

TEST(Task, AnExceptionEndsOnlyItsTaskAndIsLogged)
{
  std::string const path = TestFolder::make("tasklog") + "/log.txt";
  FILE* log = fopen(path.c_str(), "w");
  ASSERT_NE(log, nullptr);
  console::use_log_file(log, true);
  semaphore ended;
  ASSERT_NE(task::create(throwingTask, &ended), nullptr);
  ASSERT_TRUE(ended.wait_with_timeout(10000));
  // The log line follows the unwinding; wait for it.
  std::string text;
  for (int i = 0; i < 200 && text.find("broken on purpose") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    text = TestFolder::readFile(path);
  }
  console::use_log_file(nullptr, true);
  EXPECT_NE(text.find("uncaught exception: broken on purpose"), std::string::npos) << text;
}

bool anotherThreadCanEnter(mutex& lock)
{
  bool entered = false;
  std::thread other([&] {
    entered = lock.try_enter();
    if (entered)
      lock.leave();
  });
  other.join();
  return entered;
}

TEST(Mutex, IsRecursiveAndExcludesOtherThreads)
{
  mutex lock;
  lock.enter();
  {
    critical_section again(lock);
    EXPECT_FALSE(anotherThreadCanEnter(lock));
  }
  EXPECT_FALSE(anotherThreadCanEnter(lock));
  lock.leave();
  EXPECT_TRUE(anotherThreadCanEnter(lock));
}

void releaseTwice(void* argument)
{
  auto* target = static_cast<semaphore*>(argument);
  target->signal();
  target->signal();
}

TEST(Semaphore, CountsReleasesFromAnotherTask)
{
  semaphore wake(0, 1000000);
  EXPECT_FALSE(wake.wait_with_timeout(20));
  ASSERT_NE(task::create(releaseTwice, &wake), nullptr);
  wake.wait();
  EXPECT_TRUE(wake.wait_with_timeout(10000));
  EXPECT_FALSE(wake.wait_with_timeout(0));
}

TEST(Semaphore, NeverPassesItsMaximum)
{
  semaphore limited(1, 2);
  EXPECT_TRUE(limited.signal());
  EXPECT_FALSE(limited.signal());
  EXPECT_FALSE(limited.signal(5));
  EXPECT_TRUE(limited.wait_with_timeout(0));
  EXPECT_TRUE(limited.wait_with_timeout(0));
  EXPECT_FALSE(limited.wait_with_timeout(0));
}

class CountingEvent : public event
{
public:
  void signal() override
  {
    ++signals;
    event::signal();
  }
  std::atomic<int> signals{0};
};

void signalEvent(void* argument)
{
  static_cast<event*>(argument)->signal();
}

TEST(Event, AnOverriddenSignalRunsAndWakesTheWaiter)
{
  CountingEvent raised;
  EXPECT_FALSE(raised.wait_with_timeout(10));
  ASSERT_NE(task::create(signalEvent, &raised), nullptr);
  raised.wait();
  EXPECT_EQ(raised.signals, 1);
  // Manual reset: it stays set until reset.
  EXPECT_TRUE(raised.wait_with_timeout(0));
  EXPECT_TRUE(raised.is_signalled());
  raised.reset();
  EXPECT_FALSE(raised.wait_with_timeout(10));
}

} // namespace
