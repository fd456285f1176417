#include "platform/odb/task.h"

#include "platform/odb/console.h"
#include "utility/AddressSanitized.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

thread_local cache_manager* task_internals::tlsIndex = nullptr;

namespace {

std::atomic<size_t> defaultStack{0};
thread_local task* currentTask = nullptr;

struct task_start
{
  task* self;
  task::fptr function;
  void* argument;
};

// AddressSanitizer's frames carry red zones round their locals, and clang's unoptimised ones are half
// as large again as g++'s: a sized task of the sanitized build gets room for that.
constexpr size_t kStackFactor = kAddressSanitized ? 3 : 1;

size_t usableStackSize(size_t requested)
{
  size_t const minimum = static_cast<size_t>(PTHREAD_STACK_MIN);
  size_t const page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t size = requested < minimum ? minimum : requested * kStackFactor;
  return (size + page - 1) / page * page;
}

} // namespace

void task::initialize(size_t defaultStackSize)
{
  defaultStack = defaultStackSize;
}

task* task::create(fptr function, void* argument, int /*priority*/, size_t stackSize)
{
  task* const created = new task();
  auto start = std::make_unique<task_start>(task_start{created, function, argument});
  if (stackSize == 0)
    stackSize = defaultStack;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0)
    pthread_attr_setstacksize(&attributes, usableStackSize(stackSize));
  pthread_t thread;
  int const failed = pthread_create(&thread, &attributes, &task::run, start.get());
  pthread_attr_destroy(&attributes);
  if (failed) {
    delete created;
    return nullptr;
  }
  start.release(); // the task owns it now, and may already have ended
  return created;
}

void* task::run(void* started)
{
  std::unique_ptr<task_start> start(static_cast<task_start*>(started));
  std::unique_ptr<task> self(start->self);
  currentTask = self.get();
  try {
    start->function(start->argument);
  } catch (std::exception const& error) {
    // An escaping exception would end the whole process; the task ends alone instead.
    console::to_log("Task ended by an uncaught exception: %s\n", error.what());
  } catch (...) {
    console::to_log("Task ended by an uncaught exception\n");
  }
  currentTask = nullptr;
  return nullptr;
}

void task::sleep(time_t seconds)
{
  if (seconds > 0)
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

task* task::current()
{
  if (!currentTask) {
    // A thread that was not started as a task (the main thread, a Qt thread) keeps its own
    // task object until it ends.
    thread_local std::unique_ptr<task> adopted(new task());
    currentTask = adopted.get();
  }
  return currentTask;
}

semaphore::semaphore(unsigned initialCount, unsigned maximumCount)
  : available(initialCount < maximumCount ? initialCount : maximumCount), maximum(maximumCount)
{
}

void semaphore::wait()
{
  std::unique_lock<std::mutex> guard(lock);
  released.wait(guard, [this] { return available > 0; });
  --available;
}

bool semaphore::wait_with_timeout(time_t msec)
{
  std::unique_lock<std::mutex> guard(lock);
  if (!released.wait_for(guard, std::chrono::milliseconds(msec < 0 ? 0 : msec),
                         [this] { return available > 0; }))
    return false;
  --available;
  return true;
}

bool semaphore::signal(unsigned count)
{
  std::lock_guard<std::mutex> guard(lock);
  if (count > maximum - available)
    return false;
  available += count;
  // Notified under the lock: a waiter may destroy the semaphore as soon as its wait returns.
  if (count == 1)
    released.notify_one();
  else
    released.notify_all();
  return true;
}

void event::signal()
{
  std::lock_guard<std::mutex> guard(lock);
  set = true;
  // Notified under the lock: a subclass may delete the event as soon as signal returns.
  raised.notify_all();
}

void event::reset()
{
  std::lock_guard<std::mutex> guard(lock);
  set = false;
}

void event::wait()
{
  std::unique_lock<std::mutex> guard(lock);
  raised.wait(guard, [this] { return set; });
}

bool event::wait_with_timeout(time_t msec)
{
  std::unique_lock<std::mutex> guard(lock);
  return raised.wait_for(guard, std::chrono::milliseconds(msec < 0 ? 0 : msec),
                         [this] { return set; });
}

bool event::is_signalled()
{
  std::lock_guard<std::mutex> guard(lock);
  return set;
}
