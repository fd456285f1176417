/*
 * Gives unused room in the state file back on a thread of its own, in small steps and only after a
 * quiet spell. changed() wakes the thread, busy() puts its next step off, and the destructor stops
 * and joins it.
 */
#include "demoservice/DemoRoomKeeper.h"

#include "demoservice/DemoStateFile.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

DemoRoomKeeper::DemoRoomKeeper(DemoStateFile& file, std::function<std::set<std::string>()> references)
  : file(file), references(std::move(references)), keeper([this] { keep(); })
{
}

DemoRoomKeeper::~DemoRoomKeeper()
{
  {
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  wake.notify_all();
  keeper.join();
}

void DemoRoomKeeper::busy()
{
  std::lock_guard<std::mutex> guard(lock);
  lastBusy = std::chrono::steady_clock::now();
}

void DemoRoomKeeper::changed()
{
  {
    std::lock_guard<std::mutex> guard(lock);
    ++changes;
  }
  wake.notify_all();
}

void DemoRoomKeeper::keep()
{
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    wake.wait(guard, [this] { return stopping || changes != lookedAt; });
    if (stopping)
      return;
    auto const quietFrom = lastBusy + kQuiet;
    if (std::chrono::steady_clock::now() < quietFrom) {
      wake.wait_until(guard, quietFrom, [this] { return stopping; });
      continue;
    }
    // Noted before unlocking, so a change that arrives during the step still differs from lookedAt
    // and brings another look.
    uint64_t const looking = changes;
    guard.unlock();
    bool more = false;
    try {
      more = step();
    } catch (std::runtime_error const& error) {
      // The room stays in the file, for a later look; the service goes on.
      std::fprintf(stderr, "VeskDemoService: the state file's room is not given back: %s\n", error.what());
    }
    guard.lock();
    if (!more)
      lookedAt = looking;
  }
}

bool DemoRoomKeeper::step()
{
  // Counted before references() runs, so chunks added while the references are gathered are not in
  // the count.
  uint64_t const kept = file.chunksKept();
  if (file.forgetUnusedChunks(references(), kept, kChunksAStep))
    return true;
  return file.giveRoomBack(kPagesAStep);
}
