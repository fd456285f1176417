#include "objects/services/SmartWatcherTarget.h"

SmartWatcherTarget::SmartWatcherTarget() = default;

SmartWatcherTarget::~SmartWatcherTarget()
{
  std::unique_lock<std::mutex> waiting(guarded);
  released.wait(waiting, [this] { return locks == 0; });
}

std::unique_ptr<SmartWatcherTargetLock> SmartWatcherTarget::lockTarget()
{
  {
    std::lock_guard<std::mutex> counting(guarded);
    ++locks;
  }
  return std::make_unique<SmartWatcherTargetLock>(this);
}

void SmartWatcherTarget::unlockTarget()
{
  std::lock_guard<std::mutex> counting(guarded);
  --locks;
  released.notify_all();
}

SmartWatcherTargetLock::SmartWatcherTargetLock(SmartWatcherTarget* target) : target(target) {}

SmartWatcherTargetLock::~SmartWatcherTargetLock()
{
  target->unlockTarget();
}

// ---- the map's entries

namespace {

uintptr_t addressOf(void const* key)
{
  return reinterpret_cast<uintptr_t>(key);
}

} // namespace

Uint32ToSmartWatcherTargetMapItem::Uint32ToSmartWatcherTargetMapItem(void const* key)
  : key(addressOf(key)), target(std::make_unique<SmartWatcherTarget>())
{
}

Uint32ToSmartWatcherTargetMapItem::~Uint32ToSmartWatcherTargetMapItem() = default;

int Uint32ToSmartWatcherTargetMapItem::compare(XMapItem& other)
{
  return compareKey(other.getKey());
}

int Uint32ToSmartWatcherTargetMapItem::compareKey(void* other)
{
  uintptr_t const otherKey = addressOf(other);
  return key < otherKey ? -1 : key > otherKey ? 1 : 0;
}

XMapItem* Uint32ToSmartWatcherTargetMapItem::create(void* newKey, void*)
{
  return new Uint32ToSmartWatcherTargetMapItem(newKey);
}

uint32_t Uint32ToSmartWatcherTargetMapItem::getHashIndex(void* hashed, uint32_t buckets)
{
  return GetHashIndex(hashed, buckets);
}

uint32_t Uint32ToSmartWatcherTargetMapItem::GetHashIndex(void* hashed, uint32_t buckets)
{
  return buckets == 0 ? 0 : uint32_t(addressOf(hashed) % buckets);
}

void* Uint32ToSmartWatcherTargetMapItem::getKey()
{
  return reinterpret_cast<void*>(key);
}

void* Uint32ToSmartWatcherTargetMapItem::getValue()
{
  return target.get();
}

void Uint32ToSmartWatcherTargetMapItem::setValue(void*) {}

std::unique_ptr<SmartWatcherTarget> Uint32ToSmartWatcherTargetMapItem::takeTarget()
{
  return std::move(target);
}

// ---- the map

Uint32ToSmartWatcherTargetMap::Uint32ToSmartWatcherTargetMap(uint32_t buckets)
  : XMap(new Uint32ToSmartWatcherTargetMapItem(nullptr), buckets)
{
}

Uint32ToSmartWatcherTargetMap::~Uint32ToSmartWatcherTargetMap() = default;

std::unique_ptr<SmartWatcherTargetLock> Uint32ToSmartWatcherTargetMap::getLock(void const* client)
{
  std::lock_guard<std::mutex> locked(guarded);
  auto* target = static_cast<SmartWatcherTarget*>(XMap::lookup(const_cast<void*>(client)));
  return target ? target->lockTarget() : nullptr;
}

void* Uint32ToSmartWatcherTargetMap::lookup(void const* client)
{
  std::lock_guard<std::mutex> locked(guarded);
  return XMap::lookup(const_cast<void*>(client));
}

void Uint32ToSmartWatcherTargetMap::setAt(void const* client, void* value)
{
  std::lock_guard<std::mutex> locked(guarded);
  if (!hasKey(const_cast<void*>(client)))
    XMap::setAt(const_cast<void*>(client), value);
}

bool Uint32ToSmartWatcherTargetMap::removeKey(void const* client)
{
  std::unique_ptr<SmartWatcherTarget> removed;
  {
    std::lock_guard<std::mutex> locked(guarded);
    void* const key = const_cast<void*>(client);
    MeatRack* const rack = getRackForKey(key);
    auto* item = rack ? static_cast<Uint32ToSmartWatcherTargetMapItem*>(findItem(*rack, key)) : nullptr;
    if (!item)
      return false;
    removed = item->takeTarget();
    XMap::removeKey(key);
  }
  // Waits here, outside the map's lock, for the running callbacks of the client.
  removed.reset();
  return true;
}
