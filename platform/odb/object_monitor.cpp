/*
 * A recursive lock built on a plain mutex: the owner id tells a re-entry from a first entry, and
 * depth counts the entries so that only the last leave unlocks. The waits and suspend set the
 * depth aside in a local variable, because other threads take the lock and write their own depth
 * meanwhile, and put it back once the mutex is held again.
 */
#include "platform/odb/object_monitor.h"

monitor_mutex object_monitor::global_cs;

void monitor_mutex::take()
{
  lock.lock();
  owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  depth = 1;
}

bool monitor_mutex::try_enter()
{
  std::thread::id const me = std::this_thread::get_id();
  if (owner.load(std::memory_order_relaxed) == me) {
    ++depth;
    return true;
  }
  if (!lock.try_lock())
    return false;
  owner.store(me, std::memory_order_relaxed);
  depth = 1;
  return true;
}

void monitor_mutex::give_up()
{
  // Cleared before the unlock: afterwards the next holder may have stored its id already, and a
  // late clear would wipe it out.
  owner.store(std::thread::id(), std::memory_order_relaxed);
  lock.unlock();
}

bool monitor_mutex::is_held_by_caller() const
{
  return owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void monitor_mutex::wait()
{
  unsigned const savedDepth = depth;
  depth = 0;
  owner.store(std::thread::id(), std::memory_order_relaxed);
  // The mutex is locked already, so the guard adopts it; release() below keeps the guard's
  // destructor from unlocking what the caller still holds.
  std::unique_lock<std::mutex> held(lock, std::adopt_lock);
  changed.wait(held);
  held.release();
  owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  depth = savedDepth;
}

bool monitor_mutex::wait_until(std::chrono::steady_clock::time_point deadline)
{
  unsigned const savedDepth = depth;
  depth = 0;
  owner.store(std::thread::id(), std::memory_order_relaxed);
  std::unique_lock<std::mutex> held(lock, std::adopt_lock);
  bool const notified = changed.wait_until(held, deadline) == std::cv_status::no_timeout;
  held.release();
  owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  depth = savedDepth;
  return notified;
}

unsigned monitor_mutex::suspend()
{
  if (!is_held_by_caller())
    return 0;
  unsigned const savedDepth = depth;
  depth = 0;
  owner.store(std::thread::id(), std::memory_order_relaxed);
  lock.unlock();
  return savedDepth;
}

void monitor_mutex::resume(unsigned savedDepth)
{
  if (savedDepth == 0)
    return;
  lock.lock();
  owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  depth = savedDepth;
}

void monitor_mutex::notify_waiters()
{
  changed.notify_all();
}
