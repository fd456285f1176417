#include "objects/services/SmartWatcherEvent.h"

#include "network/Log.h"
#include "objects/services/SmartWatcher.h"
#include "objects/services/SmartWatcherTarget.h"

#include <exception>
#include <memory>

namespace {

void run(CallBack& callBack)
{
  try {
    callBack.execute();
  } catch (std::exception const& error) {
    Log() << "A callback of the object watcher failed: " << error.what();
  } catch (...) {
    Log() << "A callback of the object watcher failed.";
  }
}

} // namespace

SmartWatcherEvent::SmartWatcherEvent(SmartWatcher* watcher, uint64_t objectID,
                                     CallBack::Function function, void const* argument)
  : watcher(watcher), objectID(objectID)
{
  callbacks.add(function, argument);
}

SmartWatcherEvent::SmartWatcherEvent(SmartWatcher* watcher, uint64_t objectID, void* client,
                                     CallBack::Method method, void const* argument)
  : watcher(watcher), objectID(objectID)
{
  callbacks.add(client, method, argument);
}

SmartWatcherEvent::~SmartWatcherEvent() = default;

void SmartWatcherEvent::signal()
{
  watcher->dispatch(this);
  event::signal();
  delete this;
}

void SmartWatcherEvent::addCallback(CallBack::Function function, void const* argument)
{
  if (!isInList(CallBack(function, nullptr)))
    callbacks.add(function, argument);
}

void SmartWatcherEvent::addCallback(void* client, CallBack::Method method, void const* argument)
{
  if (!isInList(CallBack(client, method, nullptr)))
    callbacks.add(client, method, argument);
}

bool SmartWatcherEvent::isInList(CallBack const& callBack)
{
  CallBack withoutArgument(callBack);
  withoutArgument.setArgument(nullptr);
  MeatIter it = callbacks.getFirstHook();
  while (void* item = callbacks.getNext(it)) {
    if (static_cast<CallBack*>(item)->isCallBack(withoutArgument, true))
      return true;
  }
  return false;
}

bool SmartWatcherEvent::removeCallback(void* client)
{
  return callbacks.removeFor(client) > 0;
}

void SmartWatcherEvent::ExecCallbacks(void* handed)
{
  std::unique_ptr<Dispatch> dispatch(static_cast<Dispatch*>(handed));
  MeatIter it = dispatch->callbacks.getFirstHook();
  while (void* item = dispatch->callbacks.getNext(it)) {
    auto* callBack = static_cast<CallBack*>(item);
    if (XObject* const client = callBack->getObject()) {
      // A client that has left is not called; one that is leaving waits for this call.
      std::unique_ptr<SmartWatcherTargetLock> const lock = dispatch->watcher->lockTarget(client);
      if (lock)
        run(*callBack);
    } else {
      run(*callBack);
    }
  }
  SmartWatcher* const watcher = dispatch->watcher;
  // The list goes before the watcher may.
  dispatch.reset();
  watcher->callbackTaskEnded();
}
