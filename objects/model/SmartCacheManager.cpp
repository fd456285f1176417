#include "objects/model/SmartCacheManager.h"

#include "network/Log.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/storage.h"

#include <cstdlib>

bool SmartCacheManager::McheckTransactions = false;
XStringList SmartCacheManager::MhierarchicalLockers;

namespace
{
char const kBadTransaction[] = "Error: bad database transaction detected.  Trying to lock:\n  ";

// The first locker that is an ancestor of path and at least minimumLevels above it.
char const* lockerAbove(SmartPath const& path, int minimumLevels)
{
  MeatIter it = SmartCacheManager::MhierarchicalLockers.getFirstHook();
  while (!it.isNull()) {
    char const* locker = SmartCacheManager::MhierarchicalLockers.getNext(it);
    if (SmartPath(locker).isAncestorOf(path) && path.getDepth() >= SmartPath(locker).getDepth() + minimumLevels)
      return locker;
  }
  return nullptr;
}

// The locker's child on the way to path.
SmartPath childOfLockerToward(SmartPath const& path, char const* locker)
{
  SmartPath child(path);
  child.removeBranches(-(path.getDepth() - (SmartPath(locker).getDepth() + 1)));
  return child;
}
}

SmartCacheManager::SmartCacheManager(SmartManager& session) : session(&session) {}

SmartCacheManager::~SmartCacheManager() = default;

void SmartCacheManager::add(object_handle* handle)
{
  if (!McheckTransactions || !handle || handle->opid == 0 || !handle->storage)
    return;
  SmartPath path;
  try {
    uint64_t const id = (uint64_t(uint32_t(handle->storage->get_id())) << 32) + handle->opid;
    xcptref<SmartObject> const written = session->getObject(id);
    if (!written->isSmartObject())
      return;
    SmartObject::GetPath(written, path);
  } catch (...) {
    // The write goes on whether or not the diagnostic can place the object.
    return;
  }
  if (path.getDepth() > 0)
    addObjectToTransaction(path);
}

void SmartCacheManager::addObjectToTransaction(SmartPath& path)
{
  if (!McheckTransactions || lockedPaths.contains(path))
    return;
  SmartPath const locked(path);
  path = "";
  if (!enforceHierarchicalLocking(locked) && !lockedPaths.isEmpty() && locked < lockedPaths.getLast()) {
    Log() << kBadTransaction << static_cast<char const*>(locked) << "\n  but it must be locked before object:\n  "
          << lockedPaths.getLast();
    std::abort();
  }
  lockedPaths.addLast(locked);
}

bool SmartCacheManager::enforceHierarchicalLocking(SmartPath const& path)
{
  char const* const locker = lockerAbove(path, 2);
  if (!locker)
    return false;
  SmartPath const ancestor = childOfLockerToward(path, locker);
  if (lockedPaths.isEmpty() || lockedPaths.contains(ancestor))
    return true;
  Log() << kBadTransaction << static_cast<char const*>(path) << "\n  but you must first lock its hierarchical parent:\n  "
        << static_cast<char const*>(ancestor)
        << "\n  (hierarchical lock must be obtained because the transaction \n  involves more than one object\n  "
        << lockedPaths.getFirst();
  std::abort();
}

transaction_isolation_level SmartCacheManager::end_transaction()
{
  lockedPaths.clear();
  return cache_manager::end_transaction();
}

void SmartCacheManager::EnableTransactionChecking(bool on)
{
  McheckTransactions = on;
  pessimistic_metaobject::abort_on_read_lock_promotion = on;
}

SmartPath SmartCacheManager::GetHierarchicalLocker(char const* path)
{
  SmartPath const target(path);
  char const* const locker = lockerAbove(target, 1);
  return locker ? childOfLockerToward(target, locker) : SmartPath();
}
