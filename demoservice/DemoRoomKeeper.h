#pragma once
// Gives the demonstration's state file its room back while the service is idle: the chunks that
// no document refers to any more (deleted for good) are forgotten and their pages given back to
// the file system, a bounded step at a time, once no request has come or been answered for a
// moment. The service's stop thus waits for one step at most, whatever was deleted; what a stop
// (or a kill) leaves is taken up after the next start.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class DemoStateFile;

class DemoRoomKeeper
{
public:
  // How long the service must have been idle before a step.
  static constexpr std::chrono::milliseconds kQuiet{1000};
  // A step forgets this many chunks (a few megabytes), or gives back this many pages.
  static constexpr size_t kChunksAStep = 16;
  static constexpr int kPagesAStep = 1024;

  // references gives the chunks the documents refer to. Looks at the file once the service is
  // first idle.
  DemoRoomKeeper(DemoStateFile& file, std::function<std::set<std::string>()> references);
  // Ends after the step under way.
  ~DemoRoomKeeper();
  DemoRoomKeeper(DemoRoomKeeper const&) = delete;
  DemoRoomKeeper& operator=(DemoRoomKeeper const&) = delete;

  // A request came or was answered: the next step waits for a quiet moment.
  void busy();
  // Documents may have gone: the file is looked at again once the service is idle.
  void changed();

private:
  void keep();
  // One step; false when there was nothing left to do.
  bool step();

  DemoStateFile& file;
  std::function<std::set<std::string>()> const references;
  std::mutex lock;
  std::condition_variable wake;
  std::chrono::steady_clock::time_point lastBusy = std::chrono::steady_clock::now();
  // Counts the changes, so that one during a step is looked at after it.
  uint64_t changes = 1;
  uint64_t lookedAt = 0;
  bool stopping = false;
  std::thread keeper;
};
