#include "platform/odb/object.h"

#include "platform/odb/database.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/storage.h"
#include "platform/odb/transaction.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Freeing an object releases its references, which may free further objects: a long chain of
// transient objects is freed in a loop, not by recursion. The list lives in the outermost call,
// so that images freed while the thread ends (by its transaction's destructor) find it whatever
// the order in which the thread's own variables go.
thread_local std::vector<object*>* doomed = nullptr;

void free_image(object* image)
{
  if (doomed) {
    doomed->push_back(image);
    return;
  }
  std::vector<object*> queue{image};
  doomed = &queue;
  while (!queue.empty()) {
    object* next = queue.back();
    queue.pop_back();
    delete next;
  }
  doomed = nullptr;
}

} // namespace

class_descriptor object::self_class("object", sizeof(object), &pessimistic_scheme, &object::loader,
                                    nullptr, nullptr, 0);
metaobject* object::default_mop = nullptr;

object_handle::object_handle(object* obj, obj_storage* storage)
  : count(0), weak(0), obj(obj), storage(storage), opid(0)
{
}

object_handle* object_handle::allocate(object* obj, obj_storage* storage)
{
  return new object_handle(obj, storage);
}

void object_handle::deallocate(object_handle* handle)
{
  if (!handle || handle->count != 0 || handle->readers != 0 || handle->writer != nullptr)
    return;
  if (handle->is_persistent()) {
    // A cached image stays for later use; the cache frees the handle when it drops the image.
    if (handle->is_resident() || handle->weak != 0)
      return;
    handle->storage->forget(handle);
    delete handle;
    return;
  }
  object* image = handle->is_resident() ? handle->obj : nullptr;
  if (handle->weak != 0)
    handle->obj = nullptr;
  else
    delete handle;
  if (image) {
    image->hnd = nullptr;
    free_image(image);
  }
}

void object_handle::take(object_handle* handle)
{
  ++handle->count;
  if (handle->is_resident())
    return;
  try {
    if (!handle->is_persistent())
      throw odb_error("The object is no longer available: its database was closed");
    handle->storage->load(handle, obj_storage::lof_neighbours);
  } catch (...) {
    release(handle);
    throw;
  }
}

void object_handle::release(object_handle* handle)
{
  if (--handle->count == 0)
    deallocate(handle);
  else if (handle->count == 1 && !handle->is_persistent() && handle->is_resident())
    free_mutual_pair(handle);
}

void object_handle::take_weak(object_handle* handle)
{
  ++handle->weak;
}

void object_handle::release_weak(object_handle* handle)
{
  if (--handle->weak == 0 && handle->count == 0 && !handle->is_resident())
    deallocate(handle);
}

// handle is transient and held once. When that one reference is a field of an object that
// handle's own object alone holds, neither can be reached any more: both go.
void object_handle::free_mutual_pair(object_handle* handle)
{
  auto unlocked_transient = [](object_handle const* h) {
    return h && h->is_resident() && !h->is_persistent() && h->readers == 0 && h->writer == nullptr;
  };
  if (!unlocked_transient(handle))
    return;
  object_handle** back = nullptr;
  handle->obj->any_counted_reference([&](object_handle** slot) {
    object_handle* partner = *slot;
    if (!partner || partner == handle || partner->count != 1 || !unlocked_transient(partner))
      return false;
    return partner->obj->any_counted_reference([&](object_handle** theirs) {
      if (*theirs != handle)
        return false;
      back = theirs;
      return true;
    });
  });
  if (!back)
    return;
  // The partner's reference goes without a release: freeing handle's object releases the
  // partner in turn.
  *back = nullptr;
  handle->count = 0;
  deallocate(handle);
}

void* object::operator new(size_t size)
{
  void* memory = ::operator new(size);
  std::memset(memory, 0, size);
  return memory;
}

// Prototypes are made this way (with no varying elements) while libraries are being loaded, when
// the descriptors of a chain may not all be constructed yet: only a varying tail needs them.
void* object::operator new(size_t size, class_descriptor& descriptor, size_t n_varying)
{
  size_t const bytes = n_varying ? std::max(size, descriptor.instance_size(n_varying)) : size;
  void* memory = ::operator new(bytes);
  std::memset(memory, 0, bytes);
  return memory;
}

void object::operator delete(void* memory)
{
  ::operator delete(memory);
}

void object::operator delete(void* memory, class_descriptor&, size_t)
{
  ::operator delete(memory);
}

// Descriptors may be incomplete while libraries load: the varying size is worked out only for
// objects that have a varying tail.
object::object(class_descriptor& descriptor, size_t n_varying)
  : hnd(object_handle::allocate(this, nullptr)), cls(&descriptor),
    mop(default_mop ? default_mop : descriptor.mop),
    size(n_varying ? descriptor.instance_size(n_varying) : descriptor.size)
{
}

object::object(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
  : hnd(handle), cls(&descriptor), mop(descriptor.mop),
    size(n_varying ? descriptor.instance_size(n_varying) : descriptor.size)
{
}

object::~object() = default;

object* object::loader(object_handle* handle, class_descriptor& descriptor, size_t n_varying)
{
  return new (descriptor, n_varying) object(handle, descriptor, n_varying);
}

bool object::is_abstract_root() const
{
  return cls == &self_class;
}

void object::become(object* replacement)
{
  monitor_section locked(object_monitor::global_cs);
  object_handle* mine = hnd;
  object_handle* theirs = replacement->hnd;
  if (!mine || replacement == this)
    return;
  // The write lock keeps the identity in the transaction, so that the commit stores it.
  task_transaction& transaction = task_transaction::current();
  if (mine->is_persistent() && !transaction.holds_write_lock(mine))
    throw odb_error("An object can become another only under write access");
  if (theirs && theirs->is_persistent())
    throw odb_error("An object can become only a new object");
  object_cache* cache = mine->is_persistent() ? &mine->storage->get_database()->get_cache() : nullptr;
  size_t const old_size = size;

  mine->obj = replacement;
  replacement->hnd = mine;
  hnd = theirs;
  if (theirs)
    theirs->obj = this;
  if (cache)
    cache->resized(mine, old_size);

  // This image now lives on under the replacement's former handle; with nobody holding that
  // handle it is freed when the transaction ends (the caller may still be inside a call on it).
  if (!theirs || theirs->count == 0) {
    if (theirs) {
      hnd = nullptr;
      // Weak references keep the former handle, empty, until they go.
      if (theirs->weak != 0)
        theirs->obj = nullptr;
      else
        delete theirs;
    }
    transaction.retire(this);
  }
}

void object::cluster_with(object const* neighbour)
{
  monitor_section locked(object_monitor::global_cs);
  if (hnd && neighbour && neighbour->hnd && neighbour->hnd->is_persistent())
    hnd->preferred = neighbour->hnd->storage->get_serial();
}

void object::attach_to_storage(database* db, int storage)
{
  monitor_section locked(object_monitor::global_cs);
  obj_storage* target = db ? db->get_storage(storage) : nullptr;
  if (hnd && target)
    hnd->preferred = target->get_serial();
}

database* object_handle::get_database() const
{
  return is_persistent() ? storage->get_database() : nullptr;
}

database* object::get_database() const
{
  monitor_section locked(object_monitor::global_cs);
  return hnd ? hnd->get_database() : nullptr;
}

void object::signal_on_modification(event& e)
{
  monitor_section locked(object_monitor::global_cs);
  if (!hnd || !hnd->is_persistent())
    throw odb_error("Only a stored object can be watched");
  hnd->storage->watch(hnd, e);
}
