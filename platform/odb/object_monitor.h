#pragma once
// The process-wide lock of the object layer: every change of a handle's count, every load and
// every begin or end of an access happens while it is held.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A recursive lock that can also be given up entirely for a wait, whatever the depth at which
// the waiting task holds it: a task that waits for an object lock must let every other task
// through meanwhile.
class monitor_mutex
{
public:
  monitor_mutex() = default;
  monitor_mutex(monitor_mutex const&) = delete;
  monitor_mutex& operator=(monitor_mutex const&) = delete;

  // Inline: most entries are by the task that already holds the lock, at every access of an
  // object, and cost a comparison only.
  void enter()
  {
    if (owner.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
      ++depth;
      return;
    }
    take();
  }
  bool try_enter();
  void leave()
  {
    if (--depth == 0)
      give_up();
  }
  bool is_held_by_caller() const;

  // Gives the lock up completely, waits for `notify_waiters` (or a spurious wake-up) and takes
  // it back at the depth it had. The caller re-tests its condition.
  void wait();
  // The same with a time limit; false when it passed without a notification.
  bool wait_until(std::chrono::steady_clock::time_point deadline);
  void notify_waiters();

  // Gives the lock up completely (0 when the caller does not hold it) and takes it back at
  // that depth: for a wait on something else than the monitor (see monitor_released).
  unsigned suspend();
  void resume(unsigned depth);

private:
  void take();
  void give_up();

  std::mutex lock;
  std::condition_variable changed;
  // Read by every thread, but equal to a thread's own id only while that thread holds the lock.
  std::atomic<std::thread::id> owner;
  unsigned depth = 0; // touched only by the holder
};

// Holds the monitor for the length of a scope.
class monitor_section
{
public:
  explicit monitor_section(monitor_mutex& held) : held(held) { held.enter(); }
  ~monitor_section() { held.leave(); }
  monitor_section(monitor_section const&) = delete;
  monitor_section& operator=(monitor_section const&) = delete;

private:
  monitor_mutex& held;
};

// Gives the monitor up for the length of a scope, whatever the depth at which the task holds it,
// and takes it back at that depth: no task holds the monitor while it waits for the network.
class monitor_released
{
public:
  explicit monitor_released(monitor_mutex& held) : held(held), depth(held.suspend()) {}
  ~monitor_released() { held.resume(depth); }
  monitor_released(monitor_released const&) = delete;
  monitor_released& operator=(monitor_released const&) = delete;

private:
  monitor_mutex& held;
  unsigned const depth;
};

class object_monitor
{
public:
  static monitor_mutex global_cs;
};
