#pragma once
// Tasks and their synchronisation: the threads of the process, recursive mutexes, counting
// semaphores and manual-reset events, and the task-local slot of the transaction cache.
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <mutex>

class cache_manager;

// The per-task slot through which the object layer finds the calling task's cache manager;
// read and written directly, null on a task that has none.
struct task_internals
{
  static thread_local cache_manager* tlsIndex;
};

// A thread of the process. Tasks run detached: the object that `create` returns is valid only
// while its function runs.
class task
{
public:
  using fptr = void (*)(void* argument);

  enum priority { pri_background = 0, pri_low = 1, pri_normal = 2, pri_high = 3, pri_realtime = 4 };

  // Sets the stack size of tasks created with a stack size of 0; later calls change it again.
  static void initialize(size_t defaultStackSize);
  // Runs function(argument) on a new thread with the given stack size (0: the size given to
  // `initialize`). Null when the thread cannot be started. All tasks are scheduled alike: the
  // priority is accepted for the callers' sake.
  static task* create(fptr function, void* argument = nullptr, int priority = pri_normal,
                      size_t stackSize = 0);
  // Suspends the calling task for the given number of seconds (0 or less returns at once).
  static void sleep(time_t seconds);
  // The calling task; threads not started by `create` get one of their own on first use.
  static task* current();

  task(task const&) = delete;
  task& operator=(task const&) = delete;

private:
  task() = default;
  static void* run(void* started);
};

// A recursive lock: the task that holds it may enter it again.
class mutex
{
public:
  mutex() = default;
  mutex(mutex const&) = delete;
  mutex& operator=(mutex const&) = delete;

  void enter() { lock.lock(); }
  bool try_enter() { return lock.try_lock(); }
  void leave() { lock.unlock(); }

private:
  std::recursive_mutex lock;
};

// Holds a mutex for the length of a scope.
class critical_section
{
public:
  explicit critical_section(mutex& guarded) : held(guarded) { held.enter(); }
  ~critical_section() { held.leave(); }
  critical_section(critical_section const&) = delete;
  critical_section& operator=(critical_section const&) = delete;

private:
  mutex& held;
};

// A counting semaphore with a maximum count.
class semaphore
{
public:
  explicit semaphore(unsigned initialCount = 0, unsigned maximumCount = 1000000);
  semaphore(semaphore const&) = delete;
  semaphore& operator=(semaphore const&) = delete;

  // Takes one count, waiting for it without limit.
  void wait();
  // Takes one count, waiting at most msec milliseconds; false when none came in time.
  bool wait_with_timeout(time_t msec);
  // Adds count; false, and nothing added, when that would pass the maximum.
  bool signal(unsigned count = 1);

private:
  std::mutex lock;
  std::condition_variable released;
  unsigned available;
  unsigned const maximum;
};

// A manual-reset event, not signalled at first. `signal` is virtual so that a subclass can act
// when the event is raised (the database client raises events on object changes).
class event
{
public:
  event() = default;
  event(event const&) = delete;
  event& operator=(event const&) = delete;
  virtual ~event() = default;

  // Sets the event and wakes every waiter; it stays set until `reset`.
  virtual void signal();
  void reset();
  // Waits until the event is set.
  void wait();
  // Waits at most msec milliseconds; true when the event is set.
  bool wait_with_timeout(time_t msec);
  bool is_signalled();

private:
  std::mutex lock;
  std::condition_variable raised;
  bool set = false;
};
