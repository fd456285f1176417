#pragma once
// SmartWatcherEvent: the object watcher's record of one watched object, the event that the
// database client raises when another session commits a change of it. It holds the callbacks
// that the change runs; raised, it hands a copy of them to a task of their own, leaves the
// watcher's map and deletes itself.
#include "network/CallBacks.h"
#include "platform/odb/task.h"
#include "utility/CallBack.h"

#include <cstdint>

class SmartWatcher;

class SmartWatcherEvent : public event
{
public:
  SmartWatcherEvent(SmartWatcher* watcher, uint64_t objectID, CallBack::Function function,
                    void const* argument);
  SmartWatcherEvent(SmartWatcher* watcher, uint64_t objectID, void* client, CallBack::Method method,
                    void const* argument);
  ~SmartWatcherEvent() override;

  // Called once by the database client, outside its locks; deletes the record.
  void signal() override;

  // Appends the callback unless the same one is there with a null argument.
  void addCallback(CallBack::Function function, void const* argument);
  void addCallback(void* client, CallBack::Method method, void const* argument);
  // Whether the list holds the same function (or client and method) with a null argument.
  bool isInList(CallBack const& callBack);
  // Removes every callback of client; whether there was one.
  bool removeCallback(void* client);
  uint64_t getObjectID() const { return objectID; }

  // What a callback task is handed: the watcher and a copy of the callbacks of its own.
  struct Dispatch
  {
    Dispatch(SmartWatcher* watcher, CallBacks& callbacks) : watcher(watcher), callbacks(callbacks) {}

    SmartWatcher* watcher;
    CallBacks callbacks;
  };

  // The body of a callback task: runs the callbacks of a Dispatch in order, each of a client
  // only while it holds a lock on the client's guard, and deletes the Dispatch.
  static void ExecCallbacks(void* dispatch);

private:
  friend class SmartWatcher;

  SmartWatcher* watcher;
  uint64_t objectID;
  CallBacks callbacks;
};
