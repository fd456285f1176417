#pragma once
// What the callbacks and tasks of the watcher's and the scheduler's tests saw, in the order they
// ran, with a wait for the next entries.
#include "platform/odb/task.h"

#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr time_t kWaitLimit = 20000; // a failure, never a margin

class WatcherJournal
{
public:
  struct Entry
  {
    std::string who;
    void const* argument;
    std::thread::id task;
  };

  void note(std::string const& who, void const* argument = nullptr)
  {
    {
      std::lock_guard<std::mutex> locked(lock);
      entries.push_back({who, argument, std::this_thread::get_id()});
    }
    written.signal();
  }
  // Waits for n more entries; false when one does not come.
  bool waitFor(int n)
  {
    for (int i = 0; i < n; ++i)
      if (!written.wait_with_timeout(kWaitLimit))
        return false;
    return true;
  }
  std::vector<Entry> all()
  {
    std::lock_guard<std::mutex> locked(lock);
    return entries;
  }
  std::vector<std::string> names()
  {
    std::vector<std::string> who;
    for (Entry const& entry : all())
      who.push_back(entry.who);
    return who;
  }
  void clear()
  {
    std::lock_guard<std::mutex> locked(lock);
    entries.clear();
    while (written.wait_with_timeout(0)) {
    }
  }

private:
  std::mutex lock;
  std::vector<Entry> entries;
  semaphore written;
};
