#pragma once
#include "objects/model/SmartLibraries.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartDatabase;
class SmartObject;
class SmartRoot;
class database;

// A session on one database: connects to the storage servers that a configuration file
// names, gives the database root and finds objects by path or by 64-bit identifier
// (storage number times 2^32 plus the object's index in its storage).
class SmartManager
{
public:
  SmartManager();
  virtual ~SmartManager();

  // Starts the task system once per process, before the first connect.
  static void Initialize();
  static void SetNumConnectAttempts(uint32_t n);

  // Tries the database up to the attempt limit, MconnectRetrySeconds apart, and throws
  // SmartException 5 when no attempt succeeds. A first connect that asks for them loads the
  // data libraries, each entered with libraryArgument (null: configFile).
  void connect(char const* configFile, bool loadDataLibraries, char const* libraryArgument);
  // Gives the calling task the session's cache manager, so that its writes reach it.
  void attach();
  // Empties the calling task's cache-manager slot.
  void detach();
  void supportDependencies(bool flag) { dependencies = flag; }
  bool supportsDependencies() const { return dependencies; }
  // Empty until a connect succeeds.
  virtual char const* getDBconfigFilePath() const;

  uint32_t getNumStorages() const;

  // The root of storage 0, made a SmartRoot the first time the database is reached.
  xcptref<SmartRoot> getRoot() const;
  // The object at path (the root for a null or empty path); null when there is none.
  xcptref<SmartObject> getObject(char const* path);
  // Throws SmartException 7 for a storage the database does not have and 14 for an index of
  // the class definitions (below 65536).
  xcptref<SmartObject> getObject(uint64_t id);
  // 0 when there is no object at path.
  uint64_t getObjectID(char const* path);

  static SmartLibraries MdataLibraries;
  static bool Minitialized;
  static uint32_t MnumConnectAttempts;
  // The pause between two connect attempts; tests shorten it.
  static uint32_t MconnectRetrySeconds;

protected:
  SmartManager(SmartManager const&);
  SmartManager& operator=(SmartManager const&);

  virtual database& db() const;
  // Throws SmartException 4 when the session has no database.
  virtual void verifyIsInitialized() const;
  void freeDB();

private:
  XString configPath;
  SmartDatabase* session = nullptr;
  bool dependencies = false;
};
