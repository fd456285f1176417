#include "objects/model/SmartDatabase.h"

#include "objects/model/SmartCacheManager.h"
#include "platform/odb/task.h"

SmartDatabase::~SmartDatabase()
{
  // The closing task must not keep a slot that points at the freed manager.
  if (task_internals::tlsIndex == cacheManager)
    task_internals::tlsIndex = nullptr;
  delete cacheManager;
}

void SmartDatabase::attach()
{
  if (!cacheManager)
    cacheManager = new SmartCacheManager(*session);
  cache_manager::cooperative_mode = 0;
  task_internals::tlsIndex = cacheManager;
}
