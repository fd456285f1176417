#include "objects/model/SmartHammer.h"

#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/console.h"
#include "platform/odb/task.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <utility>

namespace {

std::atomic<SmartHammer::Shatterer> instantShatterer{nullptr};

// The background removals started and not finished yet, by the database of their branch (null
// for a branch in memory).
std::mutex runningLock;
std::condition_variable runningChanged;
std::map<database const*, uint32_t> running;

// Counts a removal as finished however its task ends, so that nobody waits for it in vain.
class RemovalFinished
{
public:
  explicit RemovalFinished(database const* db) : db(db) {}
  ~RemovalFinished()
  {
    std::lock_guard<std::mutex> locked(runningLock);
    if (--running[db] == 0)
      running.erase(db);
    runningChanged.notify_all();
  }
  RemovalFinished(RemovalFinished const&) = delete;
  RemovalFinished& operator=(RemovalFinished const&) = delete;

private:
  database const* db;
};

bool waitUntil(uint32_t msec, std::function<bool()> const& done)
{
  std::unique_lock<std::mutex> locked(runningLock);
  return runningChanged.wait_for(locked, std::chrono::milliseconds(msec), done);
}

} // namespace

SmartHammer::SmartHammer() = default;

SmartHammer::SmartHammer(xcptref<SmartObject> target) : target(std::move(target))
{
}

SmartHammer::~SmartHammer()
{
  if (target.isNull())
    return;
  try {
    modify(target)->shatter();
  } catch (std::exception const& failure) {
    console::to_log("The removal of a branch failed: %s\n", failure.what());
  } catch (...) {
    console::to_log("The removal of a branch failed with an unknown error\n");
  }
}

void SmartHammer::setTarget(xcptref<SmartObject> newTarget)
{
  target = std::move(newTarget);
}

void SmartHammer::ShatterInstantly(xcptref<SmartObject> target)
{
  // Taken from the handle: the target may be locked by a transaction that the removal waits for.
  database const* db = nullptr;
  if (object_handle* handle = target.getHandle()) {
    monitor_section locked(object_monitor::global_cs);
    db = handle->get_database();
  }
  auto* hammer = new SmartHammer(std::move(target));
  if (Shatterer runner = instantShatterer.load()) {
    runner(hammer);
    return;
  }
  {
    std::lock_guard<std::mutex> locked(runningLock);
    ++running[db];
  }
  hammer->counted = true;
  hammer->countedFor = db;
  if (!task::create(&SmartHammer::ShatterInBackground, hammer, kTaskPriority, kTaskStackSize)) {
    console::to_log("No task could be started for the removal of a branch; it is removed at once\n");
    ShatterInBackground(hammer);
  }
}

void SmartHammer::OverrideInstantShatterer(Shatterer fn)
{
  instantShatterer.store(fn);
}

bool SmartHammer::WaitForBackgroundRemovals(uint32_t msec)
{
  return waitUntil(msec, [] { return running.empty(); });
}

bool SmartHammer::WaitForBackgroundRemovals(database const* db, uint32_t msec)
{
  return waitUntil(msec, [db] { return running.find(db) == running.end(); });
}

// The hammer's destructor never throws: its failures are logged there.
void SmartHammer::ShatterInBackground(void* started)
{
  auto* const hammer = static_cast<SmartHammer*>(started);
  if (!hammer)
    return;
  std::optional<RemovalFinished> finished;
  if (hammer->counted)
    finished.emplace(hammer->countedFor);
  delete hammer;
}

bool SmartFieldDescriptor::ShatterMember(SmartFieldDescriptor const& field, void const* object)
{
  if (field.getType() != fld_reference)
    return true;
  auto* owner = const_cast<SmartObject*>(static_cast<SmartObject const*>(object));
  char* image = reinterpret_cast<char*>(static_cast<::object*>(owner));
  for (size_t i = 0; i < field.n_items; ++i) {
    auto* item = reinterpret_cast<object_handle**>(image + field.offset + i * field.size);
    xcptref<SmartObject> referenced;
    {
      monitor_section locked(object_monitor::global_cs);
      referenced = xcptref<SmartObject>(*item);
    }
    if (referenced) {
      bool smart = false;
      {
        read_guard<::object> held(referenced.getHandle());
        smart = SmartObject::self_class.is_superclass_of(held->cls);
      }
      if (smart)
        modify(referenced)->shatter();
    }
    monitor_section locked(object_monitor::global_cs);
    if (object_handle* released = std::exchange(*item, nullptr))
      object_handle::release(released);
  }
  return true;
}
