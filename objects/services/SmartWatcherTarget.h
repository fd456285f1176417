#pragma once
// The guards of the object watcher's clients: while a callback of a client runs, it holds a lock
// on the client's guard (SmartWatcherTarget), and removing the guard waits until no lock is
// held, so that a client that leaves the watcher in its destructor is not called any more once
// that returns. The guards are kept in a map by the client's address, with a lock of its own.
#include "utility/XMap.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class SmartWatcherTargetLock;

class SmartWatcherTarget
{
public:
  SmartWatcherTarget();
  // Waits until every lock is released.
  virtual ~SmartWatcherTarget();
  SmartWatcherTarget(SmartWatcherTarget const&) = delete;
  SmartWatcherTarget& operator=(SmartWatcherTarget const&) = delete;

  // One more lock, released when the returned lock goes.
  std::unique_ptr<SmartWatcherTargetLock> lockTarget();
  void unlockTarget();

private:
  std::mutex guarded;
  std::condition_variable released;
  uint32_t locks = 0;
};

// A scoped lock on a guard.
class SmartWatcherTargetLock
{
public:
  // Takes over one lock that target has counted.
  explicit SmartWatcherTargetLock(SmartWatcherTarget* target);
  virtual ~SmartWatcherTargetLock();
  SmartWatcherTargetLock(SmartWatcherTargetLock const&) = delete;
  SmartWatcherTargetLock& operator=(SmartWatcherTargetLock const&) = delete;

private:
  SmartWatcherTarget* target;
};

// An entry of the guard map: the client's full address as key and the client's guard, which
// the entry owns.
class Uint32ToSmartWatcherTargetMapItem : public XMapItem
{
public:
  explicit Uint32ToSmartWatcherTargetMapItem(void const* key);
  ~Uint32ToSmartWatcherTargetMapItem() override;

  int compare(XMapItem& other) override;
  int compareKey(void* key) override;
  // A new entry with a new guard; the value is not used.
  XMapItem* create(void* key, void* value) override;
  uint32_t getHashIndex(void* key, uint32_t buckets) override;
  void* getKey() override;
  // The entry's guard.
  void* getValue() override;
  // Does nothing: the guard belongs to the entry.
  void setValue(void* value) override;

  // The address mod buckets.
  static uint32_t GetHashIndex(void* key, uint32_t buckets);
  // Hands the guard over; the entry holds none afterwards.
  std::unique_ptr<SmartWatcherTarget> takeTarget();

private:
  uintptr_t key;
  std::unique_ptr<SmartWatcherTarget> target;
};

// The guard map: every operation runs under the map's own lock.
class Uint32ToSmartWatcherTargetMap : public XMap
{
public:
  explicit Uint32ToSmartWatcherTargetMap(uint32_t buckets = 2927);
  ~Uint32ToSmartWatcherTargetMap() override;

  // A lock on the client's guard, null when the client has none. Taken under the map's lock,
  // so that the guard cannot go meanwhile.
  std::unique_ptr<SmartWatcherTargetLock> getLock(void const* client);
  // The client's guard, null when it has none.
  void* lookup(void const* client);
  // Gives the client a guard unless it has one (value is not used).
  void setAt(void const* client, void* value);
  // Removes the client's guard and waits until none of its locks is held; the wait happens
  // outside the map's lock, so that a callback that holds a lock may use the map meanwhile.
  // Whether the client had a guard.
  bool removeKey(void const* client);

private:
  std::mutex guarded;
};
