#pragma once
#include "objects/model/SmartLibraries.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>
#include <functional>
#include <memory>

class SmartData;
class SmartDatabase;
class SmartPath;
class SmartObject;
class SmartRoot;
class XProgressReporter;
class XStringList;
class database;

// A session on one database: connects to the storage servers that a configuration file
// names, gives the database root and finds objects by path or by 64-bit identifier
// (storage number times 2^32 plus the object's index in its storage).
//
// Each call that writes, made outside a SmartTransaction, is a transaction of its own, which
// the storage server commits and syncs to disk before the call returns. Many writes belong in
// one SmartTransaction: 10,000 `set` calls take some seconds one by one and a fraction of a
// second in one transaction.
class SmartManager
{
  struct Workers;

public:
  // A task that works on this session for as long as it runs (a server thread's loop): the
  // session's end stops it and waits for it before anything of the session goes. Made by its
  // owner before the task starts and kept until the task has ended; it may outlive the session.
  class Work
  {
  public:
    // stop ends the task and returns once it has ended; it may run on any thread.
    Work(SmartManager& session, std::function<void()> stop);
    ~Work();
    Work(Work const&) = delete;
    Work& operator=(Work const&) = delete;

  private:
    std::shared_ptr<Workers> workers;
  };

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
  uint32_t getLeastUsedStorage();
  // The storage number is taken modulo 65536; SmartException 7 for a storage that the database
  // does not have.
  uint64_t getStorageUsage(uint32_t storage);
  // obj will be stored in that storage.
  void attachToStorage(xcptref<SmartObject> obj, uint32_t storage);
  void attachToLeastUsedStorage(xcptref<SmartObject> obj);
  uint64_t getNumBytesFromDatabase();
  uint64_t getNumBytesToDatabase();
  uint64_t getNumBytesFromStorage(uint32_t storage);
  uint64_t getNumBytesToStorage(uint32_t storage);
  void clearNumBytesFromDatabase();
  void clearNumBytesFromStorage(uint32_t storage);
  bool startGarbageCollection();
  // Waits at most msec milliseconds for the end of the last collection this session started.
  bool waitForGarbageCollection(uint32_t msec);

  // The root of storage 0, made a SmartRoot the first time the database is reached.
  xcptref<SmartRoot> getRoot() const;
  // The object at path (the root for a null or empty path); null when there is none.
  xcptref<SmartObject> getObject(char const* path);
  // Throws SmartException 7 for a storage the database does not have and 14 for an index of
  // the class definitions (below 65536).
  xcptref<SmartObject> getObject(uint64_t id);
  // 0 when there is no object at path.
  uint64_t getObjectID(char const* path);
  // The object at path, made of the class named type (missing parents as None values) when
  // there is none.
  xcptref<SmartObject> getNoFail(char const* path, char const* type);
  // 0 when there is no object at path.
  uint32_t getNumChildren(char const* path);
  // Both throw SmartException for a missing path.
  XString getChildName(char const* path, uint32_t i);
  void getChildNames(char const* path, XStringList& names);
  // Adds obj under path's parent (made when missing) with a unique name from the last branch.
  void addUnique(char const* path, xcptref<SmartObject> obj);
  // The text form of the value at path; throws when there is none.
  void copyAsStringTo(char const* path, XString& out) const;
  // A deep clone of the branch at from, set at to.
  void copyBranch(char const* from, char const* to);
  // The branch at from moves to to (whose missing parents are made).
  void moveBranch(char const* from, char const* to);
  // Merges the branch into to's parent as to's last branch (SmartObject::mergeWith with
  // flag as replace); by path, the branch at from is deleted afterwards.
  void mergeBranch(char const* from, char const* to, bool flag);
  void mergeBranch(xcptref<SmartObject> source, char const* to, bool flag);
  // Whether something was deleted at path.
  bool deleteBranch(char const* path);
  // The branch at path in the export format; SmartException 7 for a missing path.
  void exportTo(char const* path, XString& text);
  XString exportToTempFile(char const* path);
  // A new branch, linked nowhere, read from an export; name receives the name its header
  // line gives. Null when the header names no known class; SmartException 17 for a missing
  // file and 15 for a damaged one, of which nothing is handed out.
  xcptref<SmartObject> importFrom(XString const& text, XString* name,
                                  XProgressReporter* progress);
  xcptref<SmartObject> importFromFile(char const* file, XString* name,
                                      XProgressReporter* progress);

  // Values by path, read from the root: with a default when nothing is stored there, and
  // without one, throwing SmartException when nothing is stored there.
  bool get(char const* path, SmartData& value, SmartData const& defaultValue) const;
  void get(char const* path, SmartData& value) const;
  bool getBoolean(char const* path, bool defaultValue) const;
  double getDouble(char const* path, double defaultValue) const;
  float getFloat(char const* path, float defaultValue) const;
  int8_t getSint8(char const* path, int8_t defaultValue) const;
  int16_t getSint16(char const* path, int16_t defaultValue) const;
  int32_t getSint32(char const* path, int32_t defaultValue) const;
  int64_t getSint64(char const* path, int64_t defaultValue) const;
  uint8_t getUint8(char const* path, uint8_t defaultValue) const;
  uint16_t getUint16(char const* path, uint16_t defaultValue) const;
  uint32_t getUint32(char const* path, uint32_t defaultValue) const;
  uint64_t getUint64(char const* path, uint64_t defaultValue) const;
  XString getXString(char const* path, char const* defaultValue) const;
  bool getBoolean(char const* path) const;
  double getDouble(char const* path) const;
  float getFloat(char const* path) const;
  int8_t getSint8(char const* path) const;
  int16_t getSint16(char const* path) const;
  int32_t getSint32(char const* path) const;
  int64_t getSint64(char const* path) const;
  uint8_t getUint8(char const* path) const;
  uint16_t getUint16(char const* path) const;
  uint32_t getUint32(char const* path) const;
  uint64_t getUint64(char const* path) const;
  XString getXString(char const* path) const;

  // Values by path, stored at the last branch; the missing nodes above it are made as plain
  // SmartObjects. A SmartException on the way comes out with the path and value in its text.
  void set(char const* path, bool value);
  void set(char const* path, double value);
  void set(char const* path, float value);
  void set(char const* path, int8_t value);
  void set(char const* path, int16_t value);
  void set(char const* path, int32_t value);
  void set(char const* path, int64_t value);
  void set(char const* path, uint8_t value);
  void set(char const* path, uint16_t value);
  void set(char const* path, uint32_t value);
  void set(char const* path, uint64_t value);
  void set(char const* path, char const* value);
  // A value of type None.
  void set(char const* path);
  void set(char const* path, SmartData const& value);
  // Links node at path.
  void set(char const* path, xcptref<SmartObject> node);
  // text read as a value of that SmartData::Type; numbers may carry "," as thousands
  // separators where floating point, never in integers.
  void set(char const* path, char const* text, int32_t type);

  static SmartLibraries MdataLibraries;
  static bool Minitialized;
  static uint32_t MnumConnectAttempts;
  // The pause between two connect attempts; tests shorten it.
  static uint32_t MconnectRetrySeconds;

protected:
  // A pooled session works on the database of the session that it borrows.
  friend class SmartMeister;

  SmartManager(SmartManager const&);
  SmartManager& operator=(SmartManager const&);

  virtual database& db() const;
  // Stops the tasks that work on this session and waits for them. A subclass's destructor calls
  // it first, while the session is whole.
  void endWork();
  // Throws SmartException 4 when the session has no database.
  virtual void verifyIsInitialized() const;
  void freeDB();
  // The parent of path's last branch, made where missing; path keeps only its last branch.
  xcptref<SmartObject> createParents(SmartPath& path);
  // The object at path, walked branch by branch from the root as a task that adds below it
  // does (SmartObject::LookUpChildToAdd): null when a branch is missing, the object that lacks
  // it then write-locked.
  xcptref<SmartObject> lookUpToAdd(char const* path);

private:
  XString configPath;
  SmartDatabase* session = nullptr;
  bool dependencies = false;
  std::shared_ptr<Workers> workers;
};
