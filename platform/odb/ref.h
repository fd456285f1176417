#pragma once
// ref<T>: the library's own counted reference to a persistent object, and its access guards.
//
// A ref holds the object's handle and one count on it; taking a handle loads the object when it
// is not resident. `r->member` reads through a read guard, `modify(r)->member` writes through a
// write guard: the guard takes the object's metaobject lock for one full expression (the locks
// of a transaction are held until it ends, see metaobject.h). All refs of every T share one
// representation, the handle pointer, so a ref<T> converts to a ref<U> without a type test.
#include "platform/odb/metaobject.h"
#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/odb_error.h"

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

// The steps of the access guards.
class object_access
{
public:
  // Loads the object and takes its lock for the task's transaction; returns the image.
  // `counted` tells whether the access holds a count of its own on the handle. One inside an
  // open level of a transaction that holds the object's lock needs none: the lock keeps the
  // object to the transaction's end. When the lock was held before, such an access begins and
  // ends without the monitor.
  static object* begin(object_handle* handle, bool write, bool& counted);
  // Ends the access and drops its count. Throws what the end of the transaction throws, unless
  // the access is being left because of another exception (then the failure is logged).
  static void end(object_handle* handle, metaobject* mop, bool write, bool counted, int exceptions_at_begin);
  // Takes the object's lock for the task's open transaction, with no access left open; returns
  // the image, which the lock keeps resident.
  static object* lock(object_handle* handle, bool write);
};

template<class T>
class read_guard
{
public:
  explicit read_guard(object_handle* handle) : handle(handle)
  {
    T const* image = static_cast<T const*>(object_access::begin(handle, false, counted));
    target = image;
    mop = image->mop;
    // An uncounted access only closes a level of the transaction at its end, which never throws.
    if (counted)
      exceptions = std::uncaught_exceptions();
  }
  ~read_guard() noexcept(false) { object_access::end(handle, mop, false, counted, exceptions); }
  read_guard(read_guard const&) = delete;
  read_guard& operator=(read_guard const&) = delete;

  T const* operator->() const { return target; }
  T const& operator*() const { return *target; }
  T const* get() const { return target; }

private:
  object_handle* handle;
  T const* target;
  metaobject* mop;
  bool counted = true;
  int exceptions = 0;
};

template<class T>
class write_guard
{
public:
  explicit write_guard(object_handle* handle) : handle(handle)
  {
    T* image = static_cast<T*>(object_access::begin(handle, true, counted));
    target = image;
    mop = image->mop;
    // An uncounted access only closes a level of the transaction at its end, which never throws.
    if (counted)
      exceptions = std::uncaught_exceptions();
  }
  ~write_guard() noexcept(false) { object_access::end(handle, mop, true, counted, exceptions); }
  write_guard(write_guard const&) = delete;
  write_guard& operator=(write_guard const&) = delete;

  T* operator->() const { return target; }
  T& operator*() const { return *target; }
  T* get() const { return target; }

private:
  object_handle* handle;
  T* target;
  metaobject* mop;
  bool counted = true;
  int exceptions = 0;
};

template<class T>
class ref
{
public:
  ref() = default;
  ref(std::nullptr_t) {}
  ref(T* obj) { assign(obj ? obj->hnd : nullptr); }
  explicit ref(object_handle* handle) { assign(handle); }
  ref(ref const& other) { assign(other.hnd); }
  template<class U>
  ref(ref<U> const& other) { assign(other.get_handle()); }
  ref(ref&& other) noexcept : hnd(std::exchange(other.hnd, nullptr)) {}
  ~ref() { assign(nullptr); }

  ref& operator=(ref const& other)
  {
    assign(other.hnd);
    return *this;
  }
  template<class U>
  ref& operator=(ref<U> const& other)
  {
    assign(other.get_handle());
    return *this;
  }
  ref& operator=(ref&& other) noexcept
  {
    if (this != &other) {
      assign(nullptr);
      hnd = std::exchange(other.hnd, nullptr);
    }
    return *this;
  }
  ref& operator=(T* obj)
  {
    assign(obj ? obj->hnd : nullptr);
    return *this;
  }
  ref& operator=(std::nullptr_t)
  {
    assign(nullptr);
    return *this;
  }

  bool is_nil() const { return hnd == nullptr; }
  explicit operator bool() const { return hnd != nullptr; }
  object_handle* get_handle() const { return hnd; }

  // Read access for one full expression; a nil reference throws odb_error.
  read_guard<T> operator->() const { return read_guard<T>(checked("read")); }

  template<class U>
  bool operator==(ref<U> const& other) const { return hnd == other.get_handle(); }
  bool operator==(std::nullptr_t) const { return hnd == nullptr; }

private:
  template<class U>
  friend write_guard<U> modify(ref<U> const& r);

  object_handle* checked(char const* what) const
  {
    if (!hnd)
      throw odb_error(std::string("Null reference ") + what + " dereference");
    return hnd;
  }

  void assign(object_handle* handle)
  {
    if (handle == hnd)
      return;
    monitor_section locked(object_monitor::global_cs);
    object_handle* old = hnd;
    if (handle)
      object_handle::take(handle);
    hnd = handle;
    if (old)
      object_handle::release(old);
  }

  object_handle* hnd = nullptr;
};

// A reference that keeps the handle but not the object (see object.h): the back links of sets.
// It is read through `lock`, which gives a counted reference, or null once a transient object is
// gone.
template<class T>
class weak_ref
{
public:
  weak_ref() = default;
  weak_ref(std::nullptr_t) {}
  explicit weak_ref(object_handle* handle) { assign(handle); }
  template<class U>
  weak_ref(ref<U> const& other) { assign(other.get_handle()); }
  weak_ref(weak_ref const& other) { assign(other.hnd); }
  ~weak_ref() { assign(nullptr); }

  weak_ref& operator=(weak_ref const& other)
  {
    assign(other.hnd);
    return *this;
  }
  template<class U>
  weak_ref& operator=(ref<U> const& other)
  {
    assign(other.get_handle());
    return *this;
  }
  weak_ref& operator=(std::nullptr_t)
  {
    assign(nullptr);
    return *this;
  }

  bool is_nil() const { return hnd == nullptr; }
  explicit operator bool() const { return hnd != nullptr; }
  object_handle* get_handle() const { return hnd; }
  template<class U>
  bool operator==(ref<U> const& other) const { return hnd == other.get_handle(); }

  ref<T> lock() const
  {
    monitor_section locked(object_monitor::global_cs);
    return hnd && !hnd->is_gone() ? ref<T>(hnd) : ref<T>();
  }

private:
  void assign(object_handle* handle)
  {
    if (handle == hnd)
      return;
    monitor_section locked(object_monitor::global_cs);
    object_handle* old = hnd;
    if (handle)
      object_handle::take_weak(handle);
    hnd = handle;
    if (old)
      object_handle::release_weak(old);
  }

  object_handle* hnd = nullptr;
};

// Write access for one full expression; a nil reference throws odb_error.
template<class T>
write_guard<T> modify(ref<T> const& r)
{
  return write_guard<T>(r.checked("write"));
}
