#pragma once
#include "platform/odb/task.h"
#include "utility/MeatRack.h"

#include <cstdint>
#include <vector>

class SmartManager;

// A fixed number of connected sessions lent to one task at a time: checkOut waits while every
// session is lent, checkIn gives one back. The pool owns every session that it holds.
class SmartManagerPool
{
public:
  SmartManagerPool();
  // Deletes the sessions that are back. One still lent is left to its borrower, who then owns
  // it and deletes it instead of checking it in: a destructor must not throw.
  virtual ~SmartManagerPool();
  SmartManagerPool(SmartManagerPool const&) = delete;
  SmartManagerPool& operator=(SmartManagerPool const&) = delete;

  // Makes and connects count sessions. A failing connect throws; the sessions made before it
  // stay in the pool, and so does the failed one, unconnected.
  void initialize(uint32_t count, char const* configFile, bool loadDataLibraries,
                  char const* libraryArgument, bool dependencies);
  // The session that has been available longest; waits while none is. Never null.
  SmartManager* checkOut();
  // Throws XException when session is not lent by this pool; nothing changes then.
  void checkIn(SmartManager* session);
  uint32_t getNumAvailable();
  // Deletes every session; throws XException, deleting nothing, while one is lent.
  void shutdown();

protected:
  // Deletes the sessions of list.
  void shutdown(MeatRack& list);

private:
  // With the lock held: the sessions of list, which is left empty.
  static std::vector<SmartManager*> takeAll(MeatRack& list);
  static void deleteAll(std::vector<SmartManager*> const& sessions);

  // In the order in which they became available.
  MeatRack available;
  MeatRack inUse;
  mutex lock;
  // Counts check-ins, not sessions: a waiter that wakes without a session waits again.
  semaphore checkIns{0, 1000000};
};
