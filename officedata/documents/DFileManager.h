#pragma once
// DFileManager: the digital-file manager, one per process, made by the office skill sets after
// the dispatcher and the outbox. It holds the member's padlocks, compiled rights and template
// summaries, refreshed when the store announces a change, and keeps the document windows'
// caches fresh when a digital file changes.
//
// The handlers run on the dispatcher's task while the windows read on the GUI thread. Two
// locks: mDataLock guards the padlocks, rights and summaries and is held only to read or
// replace them, so a reader never waits for a fetch; mCacheLock guards the registered caches
// and is held during a whole walk over them, so that once removeCache returns no walk touches
// that cache again. A handler never lets an exception reach the dispatcher: one failing
// refresh would hold up every message behind it. Destroy unbinds the handlers and then waits
// for any that still runs, so no handler ever reaches a deleted manager or a forgotten cache.
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "platform/odb/task.h"
#include "utility/CallBack.h"
#include "utility/XString.h"

#include <vector>

class CompiledPadlocksCollection;
class DigitalDirCache;
class Dispatcher;
class SmartManager;
class SmartObject;
class XStringList;

class DFileManager
{
public:
  static void InitializePrimary(SmartManager& db, char const* member, char const* password);
  // Throws XException "The digital-file manager has not been initialized." without one.
  static DFileManager& Get();
  static bool IsInitialized();
  static void Destroy();

  // Run with no argument on the dispatcher's task after the padlocks and rights were replaced.
  static CallBacks MpadlockUpdateCBs;

  // Asks the digital-file store on the dispatcher's session for a tree. An empty answer throws
  // HTTPexception "204 No Content", an answer that holds no objects XException with its text,
  // a damaged one SmartException.
  static xcptref<SmartObject> FetchObjects(Dispatcher& dispatcher, char const* query);

  void setMemberName(char const* member);
  void setMemberPassword(char const* password);
  SmartManager& getDB();
  XString getMemberName();
  XString getMemberPassword();

  // The member's padlocks, children named by their identifiers; null when none are loaded.
  xcptref<SmartObject> getPadlocks();
  void getPadlockIDs(XStringList& ids);
  // A copy owned by the caller; null when none is held.
  CompiledPadlocksCollection* getCompiledPadlocks();
  // The padlocks, each read-only unless the member has the Administrative right on it;
  // contacts becomes an object with a child per contact the padlocks' keys name. Without
  // padlocks, an empty object and a null contacts.
  xcptref<SmartObject> listAvailablePadlocks(xcptref<SmartObject>& contacts);
  xcptref<SmartObject> getDocSummaries();
  xcptref<SmartObject> getFormSummaries();

  // Registers the cache, marks it active and queues its first fetch.
  void addCache(DigitalDirCache* cache);
  // Waits for a running walk; when it returns, no walk touches the cache again.
  void removeCache(DigitalDirCache* cache);
  // Runs callBack when the cache is registered; whether it ran.
  bool callIfCacheIsActive(DigitalDirCache* cache, CallBack& callBack);

private:
  DFileManager(SmartManager& db, char const* member, char const* password);
  ~DFileManager();

  static void DigitalFileChanged(void const* dispatch);
  static void PadlocksChanged(void const* dispatch);
  static void TemplatesChanged(void const* dispatch);

  void updateCaches(void const* dispatch);
  void refreshPadlocks(void const* dispatch);
  void refreshTemplates(void const* dispatch);

  SmartManager& db;
  mutex mDataLock;
  XString memberName;
  XString memberPassword;
  xcptref<SmartObject> padlocks;
  CompiledPadlocksCollection* compiled = nullptr;
  xcptref<SmartObject> docSummaries;
  xcptref<SmartObject> formSummaries;

  mutex mCacheLock;
  std::vector<DigitalDirCache*> caches;
};
