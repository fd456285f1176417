#include "objects/model/SmartManager.h"

#include "network/Log.h"
#include "objects/model/SmartDatabase.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "platform/odb/ref.h"
#include "platform/odb/task.h"

SmartLibraries SmartManager::MdataLibraries;
bool SmartManager::Minitialized = false;
uint32_t SmartManager::MnumConnectAttempts = 1;
uint32_t SmartManager::MconnectRetrySeconds = 5;

namespace
{
// Indexes below this belong to the class definitions of a storage, never to an object.
constexpr uint32_t kFirstObjectIndex = 65536;
// How long a closing session waits for the removals still running in the background.
constexpr uint32_t kBackgroundRemovalWaitMsec = 60000;
}

SmartManager::~SmartManager()
{
  endWork();
  freeDB();
}

void SmartManager::Initialize()
{
  if (Minitialized)
    return;
  Minitialized = true;
  task::initialize(1048576);
}

void SmartManager::SetNumConnectAttempts(uint32_t n)
{
  MnumConnectAttempts = n;
}

void SmartManager::connect(char const* configFile, bool loadDataLibraries, char const* libraryArgument)
{
  freeDB();
  session = new SmartDatabase();
  for (uint32_t attempt = 0; attempt < MnumConnectAttempts; ++attempt) {
    if (attempt > 0)
      task::sleep(MconnectRetrySeconds);
    if (session->open(configFile)) {
      configPath = configFile;
      if (loadDataLibraries) {
        MdataLibraries.supportDependencies(dependencies);
        MdataLibraries.loadDataLibraries(configFile, libraryArgument);
      }
      return;
    }
  }
  throw SmartException("Unable to connect to database server.", 5);
}

void SmartManager::freeDB()
{
  if (!session)
    return;
  // A background removal still writing when its database closes would stop half done.
  if (!SmartHammer::WaitForBackgroundRemovals(session, kBackgroundRemovalWaitMsec))
    Log() << "WARNING: the database closes while background removals are still running.";
  session->close();
  delete session;
  session = nullptr;
  configPath = "";
}

void SmartManager::attach()
{
  verifyIsInitialized();
  db().attach();
}

void SmartManager::detach()
{
  task_internals::tlsIndex = nullptr;
}

char const* SmartManager::getDBconfigFilePath() const
{
  return configPath.getConst();
}

database& SmartManager::db() const
{
  return *session;
}

void SmartManager::verifyIsInitialized() const
{
  // A failed connect keeps its database object, which must not pass for a connection.
  if (!session || !session->is_open())
    SmartException::ThrowDBuninitialized();
}

uint32_t SmartManager::getNumStorages() const
{
  verifyIsInitialized();
  return uint32_t(db().get_number_of_storages());
}

xcptref<SmartRoot> SmartManager::getRoot() const
{
  verifyIsInitialized();
  ref<object> root;
  db().get_root(root, 0);
  SmartRoot::Initialize(root);
  return xcptref<SmartRoot>(root.get_handle());
}

xcptref<SmartObject> SmartManager::getObject(char const* path)
{
  xcptref<SmartObject> const root = getRoot();
  if (!path || !*path)
    return root;
  return root->getChildWithName(path);
}

xcptref<SmartObject> SmartManager::getObject(uint64_t id)
{
  verifyIsInitialized();
  uint32_t const storage = uint32_t(id >> 32) % 65536;
  uint32_t const index = uint32_t(id);
  if (storage >= getNumStorages())
    throw SmartException("Object ID ", 7) << storage << ":" << index << " specifies a non-existent storage.";
  if (index < kFirstObjectIndex)
    throw SmartException("Object ID ", 14) << storage << ":" << index
                                          << " is trying to retrieve an object from the class definition domain [0 .. "
                                          << kFirstObjectIndex << ").";
  ref<object> found;
  db().get_object(found, index, int(storage));
  return xcptref<SmartObject>(found.get_handle());
}

uint64_t SmartManager::getObjectID(char const* path)
{
  xcptref<SmartObject> const found = getObject(path);
  return found ? SmartObject::GetObjectID(found) : 0;
}
