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

// Made here rather than by the first attach: several tasks may attach at the same moment, and
// each must get the one manager.
SmartDatabase::SmartDatabase(SmartManager& session)
  : session(&session), cacheManager(new SmartCacheManager(session))
{
  cache_manager::cooperative_mode = 0;
}

void SmartDatabase::attach()
{
  task_internals::tlsIndex = cacheManager;
}
