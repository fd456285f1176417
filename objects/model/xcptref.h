#pragma once
// xcptref<T>: the reference through which the system holds a persistent object.
//
// It holds the object's handle and one count on it (the object is loaded when it is taken and
// not resident), and reaches the object only through an access guard that takes the object's
// metaobject lock for one call: `r->f()` reads (f must be const), `modify(r)->f()` writes.
// Where a plain pointer would crash on null, an access throws SmartException instead. Every
// count change, load and begin or end of an access happens under object_monitor::global_cs,
// never across the call on the object itself, except an access to an object whose lock the
// task's transaction already holds (see object_access::begin).
#include "platform/odb/metaobject.h"
#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/ref.h"
#include "platform/odb/task.h"

#include <cstddef>
#include <exception>
#include <utility>

// Throw SmartException(message, 0), and the typecast error (number 12) that names the object's
// class, its path and the target class.
[[noreturn]] void ThrowBadRef(char const* message);
[[noreturn]] void ThrowBadXcptRefTypecast(object_handle* handle, class_descriptor& target);

// A task's transaction cache that is told of every write access of the task, before the object
// is write-locked (the session's SmartCacheManager). A task whose slot holds another kind of
// cache manager, or none, writes without telling anyone.
class SmartTaskCache : public cache_manager
{
public:
  virtual void add(object_handle* handle) = 0;
};

template <class T>
class xcptref
{
public:
  // One access: the handle (counted for the access) and the resident object.
  struct Guard
  {
    object_handle* handle = nullptr;
    T* object = nullptr;
    bool counted = true; // see object_access::begin
  };

  // A read access for the length of its scope (for `r->f()`, one full expression).
  class ReadAccess
  {
  public:
    explicit ReadAccess(xcptref const& r) { r.beginRead(guard); }
    ~ReadAccess() noexcept(false) { finishAccess(guard, false, exceptions); }
    ReadAccess(ReadAccess const&) = delete;
    ReadAccess& operator=(ReadAccess const&) = delete;

    T const* operator->() const { return accessedObject(guard); }
    T const& operator*() const { return *accessedObject(guard); }
    T const* get() const { return accessedObject(guard); }

  private:
    Guard guard;
    int exceptions = std::uncaught_exceptions();
  };

  // A write access for the length of its scope (for `modify(r)->f()`, one full expression).
  class WriteAccess
  {
  public:
    explicit WriteAccess(xcptref const& r) { r.beginWrite(guard); }
    // The object's own write access (a persistent object writing itself).
    explicit WriteAccess(T* object) { BeginWrite(object, guard); }
    ~WriteAccess() noexcept(false) { finishAccess(guard, true, exceptions); }
    WriteAccess(WriteAccess const&) = delete;
    WriteAccess& operator=(WriteAccess const&) = delete;

    T* operator->() const { return accessedObject(guard); }
    T& operator*() const { return *accessedObject(guard); }
    T* get() const { return accessedObject(guard); }

  private:
    Guard guard;
    int exceptions = std::uncaught_exceptions();
  };

  xcptref() noexcept = default;
  xcptref(std::nullptr_t) noexcept {}
  xcptref(xcptref const& other)
  {
    monitor_section locked(object_monitor::global_cs);
    handle = other.handle;
    addRefAndLoad();
  }
  // No type test: every xcptref has the same representation.
  template <class U>
  xcptref(xcptref<U> const& other)
  {
    monitor_section locked(object_monitor::global_cs);
    handle = other.getHandle();
    addRefAndLoad();
  }
  xcptref(xcptref&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  xcptref(T* object)
  {
    monitor_section locked(object_monitor::global_cs);
    handle = object ? object->hnd : nullptr;
    addRefAndLoad();
  }
  explicit xcptref(object_handle* h)
  {
    monitor_section locked(object_monitor::global_cs);
    handle = h;
    addRefAndLoad();
  }
  ~xcptref()
  {
    if (!handle)
      return;
    object_monitor::global_cs.enter();
    releaseAndUnlock();
  }

  // Takes the handle (null allowed) and returns with object_monitor::global_cs still held, for
  // a caller that goes on working on the handle; the caller leaves the lock.
  static xcptref constructFromHandleLocked(object_handle* h)
  {
    object_monitor::global_cs.enter();
    xcptref taken;
    taken.handle = h;
    try {
      taken.addRefAndLoad();
    } catch (...) {
      taken.handle = nullptr;
      object_monitor::global_cs.leave();
      throw;
    }
    return taken;
  }

  xcptref& operator=(xcptref const& other) { return assignHandle(other.handle); }
  template <class U>
  xcptref& operator=(xcptref<U> const& other)
  {
    return assignHandle(other.getHandle());
  }
  xcptref& operator=(xcptref&& other) noexcept
  {
    if (this != &other) {
      object_handle* taken = std::exchange(other.handle, nullptr);
      dropHandle();
      handle = taken;
    }
    return *this;
  }
  xcptref& operator=(T* object) { return assignHandle(object ? object->hnd : nullptr); }
  xcptref& operator=(std::nullptr_t)
  {
    dropHandle();
    return *this;
  }

  // With object_monitor::global_cs held: one more count on the held handle, loading the object
  // when it is not resident (a null handle does nothing).
  void addRefAndLoad()
  {
    if (handle)
      object_handle::take(handle);
  }
  // With object_monitor::global_cs held: releases the held handle, then leaves the lock.
  void releaseAndUnlock()
  {
    object_handle* released = std::exchange(handle, nullptr);
    if (released)
      object_handle::release(released);
    object_monitor::global_cs.leave();
  }

  void beginRead(Guard& guard) const
  {
    if (!handle)
      ThrowBadRef("NULL SmartRef read dereference");
    Begin(handle, guard, false);
  }
  void beginWrite(Guard& guard) const
  {
    if (!handle)
      ThrowBadRef("NULL SmartRef write dereference");
    Begin(handle, guard, true);
  }
  static void BeginWrite(T* object, Guard& guard)
  {
    if (!object || !object->hnd)
      ThrowBadRef("NULL SmartObject pointer write dereference");
    Begin(object->hnd, guard, true);
  }
  static void endRead(Guard& guard) { End(guard, false); }
  static void endWrite(Guard& guard) { End(guard, true); }
  static T* accessedObject(Guard const& guard) { return guard.object; }

  ReadAccess operator->() const { return ReadAccess(*this); }

  bool isNull() const { return handle == nullptr; }
  explicit operator bool() const { return handle != nullptr; }
  object_handle* getHandle() const { return handle; }

  template <class U>
  bool operator==(xcptref<U> const& other) const
  {
    return handle == other.getHandle();
  }
  bool operator==(std::nullptr_t) const { return handle == nullptr; }

private:
  xcptref& assignHandle(object_handle* h)
  {
    monitor_section locked(object_monitor::global_cs);
    if (h == handle)
      return *this;
    if (h)
      object_handle::take(h);
    object_handle* old = std::exchange(handle, h);
    if (old)
      object_handle::release(old);
    return *this;
  }

  void dropHandle()
  {
    if (!handle)
      return;
    object_monitor::global_cs.enter();
    releaseAndUnlock();
  }

  static void Begin(object_handle* h, Guard& guard, bool write)
  {
    // The transaction cache hears of the write before the global lock is entered.
    if (write) {
      if (auto* cache = dynamic_cast<SmartTaskCache*>(task_internals::tlsIndex))
        cache->add(h);
    }
    guard.object = static_cast<T*>(object_access::begin(h, write, guard.counted));
    guard.handle = h;
  }

  static void End(Guard& guard, bool write, int exceptionsAtBegin = std::uncaught_exceptions())
  {
    object_handle* h = std::exchange(guard.handle, nullptr);
    guard.object = nullptr;
    if (!h)
      return;
    // The handle's image, which `become` may have replaced during the call.
    object_access::end(h, h->obj->mop, write, guard.counted, exceptionsAtBegin);
  }

  // The end of a scoped access: the failure of the end (a refused commit) goes on, unless the
  // access is being left because of another exception, which must not be replaced.
  static void finishAccess(Guard& guard, bool write, int exceptionsAtBegin) { End(guard, write, exceptionsAtBegin); }

  object_handle* handle = nullptr;
};

// Write access to the referenced object for one full expression: `modify(r)->setName("x")`.
template <class T>
typename xcptref<T>::WriteAccess modify(xcptref<T> const& r)
{
  return typename xcptref<T>::WriteAccess(r);
}
