#pragma once
#include "platform/odb/database.h"

class SmartCacheManager;
class SmartManager;

// The GOODS database of one session: attaching a task gives it the session's one cache
// manager, so that the task's writes reach the session's transaction checks.
class SmartDatabase : public database
{
public:
  explicit SmartDatabase(SmartManager& session);
  ~SmartDatabase() override;

  void attach() override;
  SmartCacheManager* getCacheManager() const { return cacheManager; }

private:
  SmartManager* session;
  // Tasks may still hold it in their slots, so it lives as long as the database.
  SmartCacheManager* cacheManager;
};
