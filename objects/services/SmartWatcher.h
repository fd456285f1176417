#pragma once
// SmartWatcher: calls back when a persistent object changes in the database, also when another
// program or another session changed it.
//
// One watcher per process (Initialize, GetWatcher, Destroy). It works on a database session of
// its own, whose calls run on a task of its own, so that the watched objects are loaded and
// monitored there and not in the callers' sessions. A watch is taken by object identifier with a
// callback; at the next change that the database client reports, the watcher runs the object's
// callbacks once, in the order they were added, on a new task, and forgets the watch: a caller
// that wants to go on watching watches again (from its callback, for example). A change that
// comes before the next watch is not reported.
//
// A callback of a client runs only while it holds a lock on the client's guard; a client leaves
// with removeAllEventsForClient (from its destructor), which returns once no callback of the
// client runs and none will run any more. A callback that throws is logged; the callbacks after
// it still run. Destroy is not for a callback task.
#include "utility/CallBack.h"
#include "utility/Uint64ToVoidMap.h"
#include "utility/XObject.h"

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class SmartManager;
class SmartManagerThread;
class SmartObject;
class SmartWatcherEvent;
class SmartWatcherTargetLock;
class Uint32ToSmartWatcherTargetMap;
template <class T>
class xcptref;

class SmartWatcher
{
public:
  // Makes the watcher unless there is one: its session connects with configPath (throwing what
  // the connect throws) and starts its task.
  static void Initialize(char const* configPath);
  // Null before Initialize and after Destroy.
  static SmartWatcher* GetWatcher();
  static bool IsInitialized();
  static void Destroy();

  // Stops the session's task; with wait, returns when it has ended.
  void terminate(bool wait);

  // Calls client's method with argument once the object changes. Throws XException for the
  // identifier 0 and what loading the object in the watcher's session throws (a missing
  // object), leaving no watch behind. client must point to an XObject.
  void watch(uint64_t objectID, void* client, CallBack::Method method, void const* argument);
  template <std::derived_from<XObject> T>
  void watch(uint64_t objectID, T* client, CallBack::Method method, void const* argument)
  {
    watch(objectID, static_cast<void*>(static_cast<XObject*>(client)), method, argument);
  }
  // The same with a plain function, which no guard holds back.
  void watch(uint64_t objectID, CallBack::Function function, void const* argument);

  // Removes every callback of client from every watch, then its guard, waiting until no
  // callback of client runs; from then on client is not called.
  void removeAllEventsForClient(void* client);
  template <std::derived_from<XObject> T>
  void removeAllEventsForClient(T* client)
  {
    removeAllEventsForClient(static_cast<void*>(static_cast<XObject*>(client)));
  }
  // Forgets the watch of the object (the record itself is not deleted here).
  void removeEvent(uint64_t objectID);
  // A lock on client's guard; null when client has none.
  std::unique_ptr<SmartWatcherTargetLock> lockTarget(void const* client);

  // Arms the watch record event (a SmartWatcherEvent) in session: loads its object there and
  // asks the database client to raise the record at the object's next change.
  static void SignalEvent(SmartManager& session, void const* event);
  // Adds 1 to the value object; an object that holds no number is written without change. Either
  // way the object's watchers hear of it. Nothing for an object without a parent.
  static void SetModified(xcptref<SmartObject> object);

protected:
  SmartWatcher();
  virtual ~SmartWatcher();
  SmartWatcher(SmartWatcher const&) = delete;
  SmartWatcher& operator=(SmartWatcher const&) = delete;

  void watch(uint64_t objectID, void* client, CallBack::Method method, CallBack::Function function,
             void const* argument);

private:
  friend class SmartWatcherEvent;

  // The record was raised: it leaves the map, and its callbacks go to a new task.
  void dispatch(SmartWatcherEvent* record);
  void callbackTaskEnded();

  static std::atomic<SmartWatcher*> Minstance;

  std::unique_ptr<SmartManagerThread> session;
  // One arming at a time; taken before mapLock.
  std::mutex armingLock;
  std::mutex mapLock;
  Uint64ToVoidMap watches{127};
  std::unique_ptr<Uint32ToSmartWatcherTargetMap> guards;
  // The callback tasks still running, which the destructor waits for.
  std::mutex tasksLock;
  std::condition_variable tasksEnded;
  uint32_t runningTasks = 0;
};
