#include "objects/services/SmartWatcher.h"

#include "network/Log.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartManagerThread.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartWatcherEvent.h"
#include "objects/services/SmartWatcherTarget.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/storage.h"
#include "platform/odb/task.h"
#include "utility/XException.h"

namespace {

constexpr size_t kTaskStackSize = 0x40000;

// Initialize and Destroy, one at a time.
std::mutex& instanceLock()
{
  static std::mutex lock;
  return lock;
}

} // namespace

std::atomic<SmartWatcher*> SmartWatcher::Minstance{nullptr};

SmartWatcher::SmartWatcher()
  : session(std::make_unique<SmartManagerThread>()), guards(std::make_unique<Uint32ToSmartWatcherTargetMap>())
{
}

SmartWatcher::~SmartWatcher()
{
  // With the session's database closed, the database client raises no record any more.
  session->terminate(true);
  session.reset();
  {
    std::unique_lock<std::mutex> waiting(tasksLock);
    tasksEnded.wait(waiting, [this] { return runningTasks == 0; });
  }
  // What is still armed will never be raised.
  std::lock_guard<std::mutex> locked(mapLock);
  for (XMapIter it = watches.getStartPosition(); !it.isNull();) {
    void* record = nullptr;
    watches.getNextAssoc(it, nullptr, &record);
    delete static_cast<SmartWatcherEvent*>(record);
  }
  watches.removeAll();
}

void SmartWatcher::Initialize(char const* configPath)
{
  std::lock_guard<std::mutex> locked(instanceLock());
  if (Minstance)
    return;
  auto* made = new SmartWatcher();
  try {
    made->session->start(configPath, false, nullptr);
  } catch (...) {
    delete made;
    throw;
  }
  Minstance = made;
}

SmartWatcher* SmartWatcher::GetWatcher()
{
  return Minstance;
}

bool SmartWatcher::IsInitialized()
{
  return Minstance != nullptr;
}

void SmartWatcher::Destroy()
{
  std::lock_guard<std::mutex> locked(instanceLock());
  SmartWatcher* const watcher = Minstance;
  if (!watcher)
    return;
  watcher->terminate(true);
  delete watcher;
  Minstance = nullptr;
}

void SmartWatcher::terminate(bool wait)
{
  if (session)
    session->terminate(wait);
}

void SmartWatcher::watch(uint64_t objectID, void* client, CallBack::Method method, void const* argument)
{
  watch(objectID, client, method, nullptr, argument);
}

void SmartWatcher::watch(uint64_t objectID, CallBack::Function function, void const* argument)
{
  watch(objectID, nullptr, nullptr, function, argument);
}

void SmartWatcher::watch(uint64_t objectID, void* client, CallBack::Method method,
                         CallBack::Function function, void const* argument)
{
  if (objectID == 0)
    throw XException("Cannot watch non-existent object with ID 0.");
  // One watch at a time: a second watch of an object that is being armed must not take a record
  // whose arming may still fail.
  std::lock_guard<std::mutex> arming(armingLock);
  // The guard comes first: a change may run the callback as soon as it is in a record.
  if (client)
    guards->setAt(client, nullptr);
  SmartWatcherEvent* record = nullptr;
  {
    std::lock_guard<std::mutex> locked(mapLock);
    if (auto* armed = static_cast<SmartWatcherEvent*>(watches.lookup(objectID))) {
      if (client)
        armed->addCallback(client, method, argument);
      else
        armed->addCallback(function, argument);
      return;
    }
    record = client ? new SmartWatcherEvent(this, objectID, client, method, argument)
                    : new SmartWatcherEvent(this, objectID, function, argument);
    watches.setAt(objectID, record);
  }
  try {
    session->call(&SmartWatcher::SignalEvent, record);
  } catch (...) {
    // Not armed: the database client holds no reference to the record.
    {
      std::lock_guard<std::mutex> locked(mapLock);
      watches.removeKey(objectID);
    }
    delete record;
    throw;
  }
}

void SmartWatcher::SignalEvent(SmartManager& session, void const* event)
{
  auto* record = static_cast<SmartWatcherEvent*>(const_cast<void*>(event));
  xcptref<SmartObject> const watched = session.getObject(record->getObjectID());
  if (!watched)
    throw XException("Cannot watch the object with ID ")
        << uint32_t(record->getObjectID() >> 32) << ":" << uint32_t(record->getObjectID())
        << ": there is no such object.";
  // Read once, the image is the object's present version: only a later change is reported,
  // and an image left over from an earlier watch does not report one at once.
  {
    xcptref<SmartObject>::ReadAccess reading(watched);
  }
  // Last, so that a watch that the database client took is never given up here.
  monitor_section locked(object_monitor::global_cs);
  object_handle* const handle = watched.getHandle();
  if (!handle->is_resident())
    handle->storage->load(handle, obj_storage::lof_none);
  handle->obj->signal_on_modification(*record);
}

void SmartWatcher::dispatch(SmartWatcherEvent* record)
{
  SmartWatcherEvent::Dispatch* handed = nullptr;
  {
    // Callbacks are added under the same lock: each lands in this copy or in a new record.
    std::lock_guard<std::mutex> locked(mapLock);
    if (watches.lookup(record->getObjectID()) == record)
      watches.removeKey(record->getObjectID());
    handed = new SmartWatcherEvent::Dispatch(this, record->callbacks);
  }
  {
    std::lock_guard<std::mutex> counting(tasksLock);
    ++runningTasks;
  }
  if (!task::create(&SmartWatcherEvent::ExecCallbacks, handed, task::pri_normal, kTaskStackSize)) {
    Log() << "The object watcher could not start a task for the callbacks of object "
          << record->getObjectID() << ".";
    delete handed;
    callbackTaskEnded();
  }
}

void SmartWatcher::callbackTaskEnded()
{
  std::lock_guard<std::mutex> counting(tasksLock);
  --runningTasks;
  tasksEnded.notify_all();
}

void SmartWatcher::removeEvent(uint64_t objectID)
{
  std::lock_guard<std::mutex> locked(mapLock);
  watches.removeKey(objectID);
}

void SmartWatcher::removeAllEventsForClient(void* client)
{
  // A callback of the client that runs meanwhile may watch again: that is taken back too.
  for (;;) {
    bool removed = false;
    {
      std::lock_guard<std::mutex> locked(mapLock);
      for (XMapIter it = watches.getStartPosition(); !it.isNull();) {
        void* record = nullptr;
        watches.getNextAssoc(it, nullptr, &record);
        removed = static_cast<SmartWatcherEvent*>(record)->removeCallback(client) || removed;
      }
    }
    bool const guarded = guards->removeKey(client);
    if (!removed && !guarded)
      return;
  }
}

std::unique_ptr<SmartWatcherTargetLock> SmartWatcher::lockTarget(void const* client)
{
  return guards->getLock(client);
}

void SmartWatcher::SetModified(xcptref<SmartObject> object)
{
  xcptref<SmartObject> const parent = object->getParent(1);
  if (!parent)
    return;
  // Only a number can be added to: any other object would be replaced by one.
  SmartData value;
  if (!object->isDerivedFrom(SmartValue::GetType()) || !object->get(nullptr, value) ||
      !(value.isInteger() || value.isRealNumber())) {
    modify(object)->touch();
    return;
  }
  XString name;
  object->getName(name);
  SmartValue::AddToChild(parent, name, SmartData(uint32_t(1)));
}
