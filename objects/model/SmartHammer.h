#pragma once
// SmartHammer: removes an object's whole branch (SmartObject::shatter) when it is destroyed, as
// a scope guard on the caller's task or, through ShatterInstantly, on a background task of its
// own so that removing a large branch does not hold up the caller.
//
// A removal that fails never leaves the destructor or the background task: the failure is
// written to the log, the transaction of the failed removal ends as the failure left it, and
// the removal counts as finished.
#include "objects/model/xcptref.h"

#include <cstddef>
#include <cstdint>

class SmartObject;
class database;

class SmartHammer
{
public:
  // The runner of instant removals: it takes the hammer over and deletes it when it sees fit.
  using Shatterer = void (*)(void* hammer);
  // The task of a background removal: priority 1 (low), a stack of 256 KiB.
  static constexpr int kTaskPriority = 1;
  static constexpr size_t kTaskStackSize = 0x40000;

  SmartHammer();
  explicit SmartHammer(xcptref<SmartObject> target);
  // Shatters the target, when one is set, under write access to it.
  virtual ~SmartHammer();
  SmartHammer(SmartHammer const&) = delete;
  SmartHammer& operator=(SmartHammer const&) = delete;

  // Replaces the target; null disarms the hammer.
  void setTarget(xcptref<SmartObject> target);

  // Removes target's branch without waiting for it: a hammer on target goes to the instant
  // shatterer when one is set, otherwise to a new background task that destroys it. Should
  // the task not start, the removal runs on the calling task instead of being lost.
  static void ShatterInstantly(xcptref<SmartObject> target);
  // Sets the instant shatterer; null goes back to background tasks. Meant to be set once at
  // start-up.
  static void OverrideInstantShatterer(Shatterer fn);
  // Waits at most msec milliseconds until every background removal started so far has
  // finished (successful or not); true when none is running any longer.
  static bool WaitForBackgroundRemovals(uint32_t msec);
  // The same for the removals of branches stored in db: a session waits for them before it
  // lets its database go.
  static bool WaitForBackgroundRemovals(database const* db, uint32_t msec);

protected:
  // The body of a background removal task: deletes the hammer (null: nothing), which shatters
  // its target, and counts the removal as finished.
  static void ShatterInBackground(void* hammer);

private:
  xcptref<SmartObject> target;
  // A background removal counts for the database of its branch until it has finished.
  bool counted = false;
  database const* countedFor = nullptr;
};
