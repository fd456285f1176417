#include "objects/model/SmartCacheManager.h"

#include "network/Log.h"
#include "objects/model/SmartObject.h"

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

SmartCacheManager::SmartCacheManager() = default;

SmartCacheManager::~SmartCacheManager() = default;

XStringList& SmartCacheManager::pathsOfThisTask()
{
  std::lock_guard<std::mutex> locked(lockedPathsLock);
  return lockedPaths[std::this_thread::get_id()];
}

XStringList const& SmartCacheManager::getLockedPaths()
{
  return pathsOfThisTask();
}

void SmartCacheManager::add(object_handle* handle)
{
  if (!McheckTransactions || !handle || handle->opid == 0 || !handle->storage)
    return;
  SmartPath path;
  try {
    xcptref<SmartObject> written;
    {
      monitor_section locked(object_monitor::global_cs);
      // Child sets and persistent strings are written too; only objects have paths.
      if (!handle->is_resident() || !SmartObject::self_class.is_superclass_of(handle->obj->cls))
        return;
      written = xcptref<SmartObject>(handle);
    }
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
  if (!McheckTransactions)
    return;
  XStringList& locked = pathsOfThisTask();
  if (locked.contains(path))
    return;
  SmartPath const newPath(path);
  path = "";
  if (!enforceHierarchicalLocking(locked, newPath) && !locked.isEmpty() && newPath < locked.getLast()) {
    Log() << kBadTransaction << static_cast<char const*>(newPath) << "\n  but it must be locked before object:\n  "
          << locked.getLast();
    std::abort();
  }
  locked.addLast(newPath);
}

bool SmartCacheManager::enforceHierarchicalLocking(XStringList const& locked, SmartPath const& path)
{
  char const* const locker = lockerAbove(path, 2);
  if (!locker)
    return false;
  SmartPath const ancestor = childOfLockerToward(path, locker);
  if (locked.isEmpty() || locked.contains(ancestor))
    return true;
  Log() << kBadTransaction << static_cast<char const*>(path) << "\n  but you must first lock its hierarchical parent:\n  "
        << static_cast<char const*>(ancestor)
        << "\n  (hierarchical lock must be obtained because the transaction \n  involves more than one object\n  "
        << locked.getFirst();
  std::abort();
}

// The record goes with the outermost end of the task's transaction, committed or not.
transaction_isolation_level SmartCacheManager::end_transaction()
{
  auto const forgetEnded = [this] {
    if (cache_manager::in_transaction())
      return;
    std::lock_guard<std::mutex> locked(lockedPathsLock);
    lockedPaths.erase(std::this_thread::get_id());
  };
  transaction_isolation_level level;
  try {
    level = cache_manager::end_transaction();
  } catch (...) {
    forgetEnded();
    throw;
  }
  forgetEnded();
  return level;
}

// Only the order check: refusing the promotion of read locks as well would stop every ordinary
// write, since the object layer reads an object (finding it by path, reading its values) before
// it writes it in the same transaction.
void SmartCacheManager::EnableTransactionChecking(bool on)
{
  McheckTransactions = on;
}

SmartPath SmartCacheManager::GetHierarchicalLocker(char const* path)
{
  SmartPath const target(path);
  char const* const locker = lockerAbove(target, 1);
  return locker ? childOfLockerToward(target, locker) : SmartPath();
}
