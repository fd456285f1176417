#include "objects/model/SmartHammer.h"

#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/console.h"
#include "platform/odb/task.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace {

std::atomic<SmartHammer::Shatterer> instantShatterer{nullptr};

// The background removals started and not finished yet.
std::mutex runningLock;
std::condition_variable runningChanged;
uint32_t running = 0;

void removalStarted()
{
  std::lock_guard<std::mutex> locked(runningLock);
  ++running;
}

// Counts a removal as finished however its task ends, so that nobody waits for it in vain.
class RemovalFinished
{
public:
  RemovalFinished() = default;
  ~RemovalFinished()
  {
    std::lock_guard<std::mutex> locked(runningLock);
    --running;
    runningChanged.notify_all();
  }
  RemovalFinished(RemovalFinished const&) = delete;
  RemovalFinished& operator=(RemovalFinished const&) = delete;
};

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
  auto* hammer = new SmartHammer(std::move(target));
  if (Shatterer runner = instantShatterer.load()) {
    runner(hammer);
    return;
  }
  removalStarted();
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
  std::unique_lock<std::mutex> locked(runningLock);
  return runningChanged.wait_for(locked, std::chrono::milliseconds(msec), [] { return running == 0; });
}

// The hammer's destructor never throws: its failures are logged there.
void SmartHammer::ShatterInBackground(void* hammer)
{
  RemovalFinished const finished;
  delete static_cast<SmartHammer*>(hammer);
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
