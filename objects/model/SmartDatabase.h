#pragma once
#include "platform/odb/database.h"

#include <memory>

class SmartCacheManager;

// The GOODS database of one session: attaching a task gives it the session's one cache
// manager, so that the task's writes reach the session's transaction checks. A task keeps the
// manager in its slot after it detaches or the session closes, so each attached task shares
// its ownership until it attaches elsewhere or ends: its next write or transaction end never
// reaches a freed manager.
class SmartDatabase : public database
{
public:
  SmartDatabase();
  ~SmartDatabase() override;

  void attach() override;
  SmartCacheManager* getCacheManager() const { return cacheManager.get(); }

private:
  std::shared_ptr<SmartCacheManager> cacheManager;
};
