#include "objects/model/SmartManagerPool.h"

#include "objects/model/SmartManager.h"
#include "platform/odb/console.h"
#include "utility/XException.h"

SmartManagerPool::SmartManagerPool() = default;

SmartManagerPool::~SmartManagerPool()
{
  {
    critical_section guard(lock);
    if (uint32_t const lent = inUse.getLength()) {
      console::to_log("Session pool destroyed while %u of its sessions are lent; they stay with their "
                      "borrowers\n",
                      lent);
      inUse.clear();
    }
  }
  shutdown(available);
}

void SmartManagerPool::initialize(uint32_t count, char const* configFile, bool loadDataLibraries,
                                  char const* libraryArgument, bool dependencies)
{
  critical_section guard(lock);
  for (uint32_t i = 0; i < count; ++i) {
    auto* const session = new SmartManager();
    available.addLast(session);
    session->supportDependencies(dependencies);
    // A task that already waits in checkOut must hear of the new session as of a check-in.
    checkIns.signal();
    session->connect(configFile, loadDataLibraries, libraryArgument);
  }
}

SmartManager* SmartManagerPool::checkOut()
{
  for (;;) {
    if (getNumAvailable() == 0)
      checkIns.wait();
    critical_section guard(lock);
    if (auto* const session = static_cast<SmartManager*>(available.getFirst())) {
      available.removeAt(0u);
      inUse.addLast(session);
      return session;
    }
  }
}

void SmartManagerPool::checkIn(SmartManager* session)
{
  {
    critical_section guard(lock);
    MeatIter lent = inUse.find(session);
    if (lent.isNull())
      throw XException("Error: a SmartManager instance was returned to the pool, but it was never "
                       "checked out or not even part of this pool.");
    inUse.removeAt(lent);
    available.addLast(session);
  }
  checkIns.signal();
}

uint32_t SmartManagerPool::getNumAvailable()
{
  critical_section guard(lock);
  return available.getLength();
}

void SmartManagerPool::shutdown()
{
  std::vector<SmartManager*> closing;
  {
    critical_section guard(lock);
    if (inUse.getLength() > 0)
      throw XException("Cannot shut down pool while a SmartManager instance is in use.");
    closing = takeAll(available);
  }
  deleteAll(closing);
}

void SmartManagerPool::shutdown(MeatRack& list)
{
  std::vector<SmartManager*> closing;
  {
    critical_section guard(lock);
    closing = takeAll(list);
  }
  deleteAll(closing);
}

std::vector<SmartManager*> SmartManagerPool::takeAll(MeatRack& list)
{
  std::vector<SmartManager*> taken;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    taken.push_back(static_cast<SmartManager*>(list.getNext(it)));
  list.clear();
  return taken;
}

// Outside the pool's lock: closing a session waits for its database's background removals,
// and the pool's other users need not wait with it.
void SmartManagerPool::deleteAll(std::vector<SmartManager*> const& sessions)
{
  for (SmartManager* session : sessions)
    delete session;
}
