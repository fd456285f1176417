#pragma once
#include <cstdint>

class PTime;

// A background task that, every day at 23:00 local time, deletes the files of the temporary
// folder that nobody has accessed for more than 30 days. The library offers it; the programs of
// the system do not start it.
class TMPcleaner
{
public:
  static constexpr uint32_t kCleaningTime = 230000; // HHMMSS
  static constexpr int64_t kMaxAge = 2592000;       // seconds, 30 days
  static constexpr int kPriority = 2;
  static constexpr uint32_t kStackSize = 262144;

  virtual ~TMPcleaner();

  // Starts one more cleaning task.
  static void StartCleanerThread();

protected:
  // The task: sleeps until 23:00 (cleans at once after it), cleans, and again every day.
  static void Clean(void*);
  // Deletes the temporary folder's file of that name when it was last accessed more than
  // kMaxAge seconds ago; failures are logged.
  static void RemoveOldFile(char const* fileName, void const*);
  // Seconds from now until today's 23:00 (0 once it has passed), or, with tomorrow, until the
  // next day's.
  static int64_t SecondsUntilCleaning(PTime const& now, bool tomorrow);
  // Removes the old files of the temporary folder.
  static void CleanOnce();
};
