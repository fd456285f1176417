// The tasks that work on a session: its end stops them before anything of it goes.
#include "objects/model/SmartManager.h"

#include <condition_variable>
#include <map>
#include <mutex>

struct SmartManager::Workers
{
  std::mutex lock;
  std::condition_variable stopped;
  std::map<Work const*, std::function<void()>> stops;
  // The work whose stop runs, without the lock: its registration waits for it before it goes.
  Work const* stopping = nullptr;
};

SmartManager::SmartManager() : workers(std::make_shared<Workers>())
{
}

SmartManager::Work::Work(SmartManager& session, std::function<void()> stop) : workers(session.workers)
{
  std::lock_guard<std::mutex> const guard(workers->lock);
  workers->stops.emplace(this, std::move(stop));
}

SmartManager::Work::~Work()
{
  std::unique_lock<std::mutex> guard(workers->lock);
  workers->stops.erase(this);
  workers->stopped.wait(guard, [this] { return workers->stopping != this; });
}

void SmartManager::endWork()
{
  std::unique_lock<std::mutex> guard(workers->lock);
  while (!workers->stops.empty()) {
    auto const first = workers->stops.begin();
    workers->stopping = first->first;
    std::function<void()> const stop = std::move(first->second);
    workers->stops.erase(first);
    // Unlocked: a task that ends may end work of its own meanwhile.
    guard.unlock();
    stop();
    guard.lock();
    workers->stopping = nullptr;
    workers->stopped.notify_all();
  }
}
