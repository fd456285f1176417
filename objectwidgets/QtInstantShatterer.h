#pragma once
#include <QThread>

#include <cstdint>

class SmartHammer;

// The runner of background removals on Qt threads: installed with
// SmartHammer::OverrideInstantShatterer(QtInstantShatterer::ShatterInstantly), it puts each
// removal (the destruction of a SmartHammer, which removes its target's branch) on a thread of its
// own and keeps the threads until they have finished.
class QtInstantShatterer : public QThread
{
public:
  // How long DeleteAllShatterers waits for removals that are still running.
  static uint32_t MwaitMs;

  // A thread that deletes the hammer when it runs; not started.
  explicit QtInstantShatterer(SmartHammer* hammer);
  ~QtInstantShatterer() override;

  // Starts a thread for the hammer (or removes on the calling thread when none can be started),
  // keeps it, and deletes the threads that have finished.
  static void ShatterInstantly(void* hammer);
  // Deletes the threads that have finished; running ones stay.
  static void DeleteDoneShatterers();
  // Waits at most MwaitMs for the running removals (a removal is never cut off in the middle of
  // its transaction), then deletes every thread that has finished; true when none is left.
  static bool DeleteAllShatterers();
  // The threads kept.
  static uint32_t GetNumShatterers();

protected:
  void run() override;

private:
  SmartHammer* hammer;
};
