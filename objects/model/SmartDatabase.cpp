#include "objects/model/SmartDatabase.h"

#include "objects/model/SmartCacheManager.h"
#include "platform/odb/task.h"

namespace
{
// Whether the calling task's storage below has been torn down: a session that outlives it (one
// held by a static, which goes after the main task's storage) must not let go of the manager a
// second time through it.
thread_local bool attachedGone = false;

// The manager that the calling task's slot was last given by a session; a slot that still
// names it when the task ends is cleared with it.
struct AttachedManager
{
  std::shared_ptr<SmartCacheManager> manager;

  ~AttachedManager()
  {
    if (manager && task_internals::tlsIndex == manager.get())
      task_internals::tlsIndex = nullptr;
    manager.reset();
    attachedGone = true;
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
  if (task_internals::tlsIndex == cacheManager.get())
    task_internals::tlsIndex = nullptr;
  if (!attachedGone && attached.manager == cacheManager)
    attached.manager.reset();
}

void SmartDatabase::attach()
{
  // Once the task's storage is gone the session alone keeps its manager, as it does anyway.
  if (!attachedGone)
    attached.manager = cacheManager;
  task_internals::tlsIndex = cacheManager.get();
}
