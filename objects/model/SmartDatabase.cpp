#include "objects/model/SmartDatabase.h"

#include "objects/model/SmartCacheManager.h"
#include "platform/odb/task.h"

namespace
{
// The manager that the calling task's slot was last given by a session; a slot that still
// names it when the task ends is cleared with it.
struct AttachedManager
{
  std::shared_ptr<SmartCacheManager> manager;

  ~AttachedManager()
  {
    if (manager && task_internals::tlsIndex == manager.get())
      task_internals::tlsIndex = nullptr;
  }
};
thread_local AttachedManager attached;
}

// Made here rather than by the first attach: several tasks may attach at the same moment, and
// each must get the one manager.
SmartDatabase::SmartDatabase() : cacheManager(std::make_shared<SmartCacheManager>())
{
  cache_manager::cooperative_mode = 0;
}

SmartDatabase::~SmartDatabase()
{
  // The closing task lets go of the manager at once; other tasks do when they attach elsewhere
  // or end.
  if (attached.manager == cacheManager) {
    if (task_internals::tlsIndex == cacheManager.get())
      task_internals::tlsIndex = nullptr;
    attached.manager.reset();
  }
}

void SmartDatabase::attach()
{
  attached.manager = cacheManager;
  task_internals::tlsIndex = cacheManager.get();
}
