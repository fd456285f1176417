#pragma once
// Persistent objects and their handles.
//
// Every object, stored or not, has one handle: its identity in this process. References
// (`ref<T>` here, and the system's own counted references) hold the handle, never the object,
// and count themselves on it. The object itself (the image) may be resident or not; a stored
// object's image is loaded on demand and may be dropped from the cache and loaded again while
// the handle lives on.
//
// Lifetimes: a new object is transient until a commit stores it because a stored object that
// the transaction wrote reaches it through its reference fields; a transient object is freed
// when the last reference to its handle goes. A stored object's image stays in the cache after
// its last reference goes, until the cache needs the room.
//
// Weak references (`weak_ref<T>`, the back links of sets) keep a handle, not its object: a
// transient object that only weak references reach is freed, and its handle lives on, empty,
// until the last weak reference goes. Counting the back links would make every transient tree a
// cycle that is never freed. A set member and the object it names refer to each other (the
// object's name is its member); two transient objects that only each other hold are freed
// together.
//
// Counts, loads and the begin or end of accesses happen under object_monitor::global_cs; an access
// to an object whose lock the task's transaction holds already only counts a level of that
// transaction (see task_transaction::enter_held).
#include "platform/odb/class_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class database;
class event;
class metaobject;
class obj_storage;
class object;

// Object indexes below this belong to the storage's own bookkeeping; the root is the first.
constexpr uint32_t first_object_index = 65536;

class object_handle
{
public:
  uint32_t count;       // references held to this handle
  uint32_t weak;        // weak references held to this handle
  object* obj;          // the resident image; a value of 3 or less: not resident
  obj_storage* storage; // the storage that holds the object; null until it is stored
  uint32_t opid;        // the object's index within its storage; 0 until it is stored

  bool is_resident() const { return reinterpret_cast<uintptr_t>(obj) > 3; }
  bool is_persistent() const { return storage != nullptr && opid != 0; }
  // A transient object that was freed while weak references still hold its handle.
  bool is_gone() const { return !is_resident() && !is_persistent(); }
  // The database that stores the object, null before its first store; no access to the object
  // is needed. The caller holds the object monitor.
  database* get_database() const;

  // A handle for an object that no storage holds yet (storage null) or for a stored one.
  static object_handle* allocate(object* obj, obj_storage* storage);
  // Called when the count has dropped to 0: frees a transient object with its handle, keeps a
  // stored object's image cached, and frees the handle of a stored object that is not resident.
  static void deallocate(object_handle* handle);

  // The counting rule of every reference, for a caller that holds the object monitor: add one
  // and load the object when it is not resident / subtract one and deallocate at 0.
  static void take(object_handle* handle);
  static void release(object_handle* handle);
  // The same for weak references: they keep the handle, never load or keep its object.
  static void take_weak(object_handle* handle);
  static void release_weak(object_handle* handle);

private:
  friend class database;
  friend class obj_storage;
  friend class object;
  friend class pessimistic_metaobject;
  friend class object_cache;
  friend class task_transaction;

  object_handle(object* obj, obj_storage* storage);
  // Frees handle's object together with the one object that holds it, when each holds only the
  // other (a named object and its member).
  static void free_mutual_pair(object_handle* handle);

  // Locks of the pessimistic scheme within this process: the transactions that hold the read
  // lock (usually one, further ones in a list of their own) and the one that holds the write
  // lock.
  uint32_t readers = 0;
  void* reader = nullptr;
  std::vector<void*>* more_readers = nullptr;
  void* writer = nullptr;
  // Where a new object goes when it is stored (attach_to_storage, cluster_with): the serial
  // number of that storage connection, which may be closed before the commit (0: none).
  uint64_t preferred = 0;
  // The cache's recency list of resident stored objects.
  object_handle* newer = nullptr;
  object_handle* older = nullptr;
  // The session's lock of the object at its storage server (a wire::lock_mode), which this
  // process keeps past its transactions until the server asks for it (revoke_asked); a lock
  // request under way (its mode, and its outcome once the server settled it); and the version
  // of the resident image (not_loaded: none).
  static constexpr uint64_t not_loaded = ~uint64_t(0);
  uint64_t version = not_loaded;
  uint64_t granted_version = 0;
  uint8_t server_lock = 0;
  uint8_t server_pending = 0;
  uint8_t pending_status = 0;
  bool pending_promotion = false;
  bool revoke_asked = false;
  // Among the bytes above rather than beside the list: a handle a word smaller. `used`: touched
  // since it last came to the list's recent end.
  bool cached = false;
  bool used = false;
};

class object
{
public:
  object_handle* hnd;    // the object's identity; null for a class prototype
  class_descriptor* cls; // the object's class
  metaobject* mop;       // the locking scheme of its accesses
  size_t size;           // bytes of this image, varying tail included

  static class_descriptor self_class;
  // When set, new objects take this metaobject in place of their class's.
  static metaobject* default_mop;

  // New objects are zero-filled; the second form makes room for n elements of the class's
  // varying tail (loaders and varying-size classes use it).
  static void* operator new(size_t size);
  static void* operator new(size_t size, class_descriptor& descriptor, size_t n_varying);
  static void operator delete(void* memory);
  static void operator delete(void* memory, class_descriptor& descriptor, size_t n_varying);

  // A new, transient object of that class (with n elements in its varying tail).
  explicit object(class_descriptor& descriptor, size_t n_varying = 0);
  // The image of a stored object that is being loaded into `handle`; the storage fills the
  // fields afterwards. A prototype passes a null handle.
  object(object_handle* handle, class_descriptor& descriptor, size_t n_varying);
  virtual ~object();
  object(object const&) = delete;
  object& operator=(object const&) = delete;

  // The loader of the class `object` (the root of a new storage is one).
  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying);

  // True for the root of a storage that has never been given an object of its own.
  virtual bool is_abstract_root() const;

  // Gives this object's identity to `replacement`: every reference to this object reaches the
  // replacement from now on, and the replacement is stored under this object's identifier. This
  // image moves to the replacement's former handle and is freed with it (at the end of the
  // current transaction at the earliest). The caller holds write access to this object.
  void become(object* replacement);
  // Asks that this object, when it is first stored, go to the storage of `neighbour`.
  void cluster_with(object const* neighbour);
  // Asks that this object, when it is first stored, go to that storage of the database.
  void attach_to_storage(database* db, int storage);
  // The database that stores this object; null before its first store.
  database* get_database() const;
  // Raises the event once, on a task of this process, when another session (of this process or
  // another) commits a change of this object; also at once when such a change came after this
  // process loaded the image. Throws odb_error for an object that is not stored.
  void signal_on_modification(event& e);

  // Calls fn(slot) for every counted reference field of this image until fn returns true;
  // returns whether it did.
  template <class Fn>
  bool any_counted_reference(Fn fn)
  {
    char* const bytes = reinterpret_cast<char*>(this);
    for (class_descriptor::counted_reference const& f : cls->counted_references()) {
      size_t const items = f.n_items ? f.n_items : cls->varying_count(size);
      for (size_t i = 0; i < items; ++i) {
        auto* slot = reinterpret_cast<object_handle**>(bytes + f.offset + i * f.size);
        if (fn(slot))
          return true;
      }
    }
    return false;
  }
};
