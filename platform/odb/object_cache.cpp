#include "platform/odb/object_cache.h"

#include "platform/odb/database.h"
#include "platform/odb/object.h"
#include "platform/odb/storage.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <unistd.h>

// The handle, and its slot in the storage's index of handles.
size_t const object_cache::bookkeeping_per_object = sizeof(object_handle) + sizeof(void*);

size_t object_cache::default_limit()
{
  static size_t const limit = [] {
    size_t const least = size_t(64) << 20;
    size_t const most = size_t(1) << 30;
    long const pages = sysconf(_SC_PHYS_PAGES);
    long const page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0)
      return least;
    return std::clamp(size_t(pages) * size_t(page_size) / 8, least, most);
  }();
  return limit;
}

void object_cache::insert(object_handle* handle)
{
  if (handle->cached)
    return;
  handle->cached = true;
  handle->used = false;
  handle->older = newest;
  handle->newer = nullptr;
  if (newest)
    newest->newer = handle;
  newest = handle;
  if (!oldest)
    oldest = handle;
  bytes += handle->obj->size + bookkeeping_per_object;
  ++count;
}

void object_cache::touch(object_handle* handle)
{
  handle->used = true;
}

void object_cache::requeue(object_handle* handle)
{
  handle->used = false;
  if (!handle->cached || handle == newest)
    return;
  // Unlink, then put in front.
  if (handle->newer)
    handle->newer->older = handle->older;
  if (handle->older)
    handle->older->newer = handle->newer;
  if (oldest == handle)
    oldest = handle->newer;
  handle->older = newest;
  handle->newer = nullptr;
  newest->newer = handle;
  newest = handle;
}

void object_cache::remove(object_handle* handle)
{
  ++departed;
  if (!handle->cached)
    return;
  if (handle->newer)
    handle->newer->older = handle->older;
  else
    newest = handle->older;
  if (handle->older)
    handle->older->newer = handle->newer;
  else
    oldest = handle->newer;
  handle->newer = handle->older = nullptr;
  handle->cached = false;
  handle->used = false;
  bytes -= handle->obj->size + bookkeeping_per_object;
  --count;
}

void object_cache::resized(object_handle* handle, size_t old_size)
{
  if (handle->cached)
    bytes = bytes - old_size + handle->obj->size;
}

// An image under a lock is in use by a transaction (or holds its uncommitted changes).
bool object_cache::drop(object_handle* handle)
{
  if (handle->readers != 0 || handle->writer != nullptr)
    return false;
  remove(handle);
  object* image = handle->obj;
  image->hnd = nullptr;
  handle->obj = nullptr;
  // The image's references may lead back to this handle: keep it alive while they go.
  ++handle->count;
  delete image;
  object_handle::release(handle);
  return true;
}

bool object_cache::unlocked_here(object_handle const* handle) const
{
  return handle->readers == 0 && handle->writer == nullptr && handle->cached &&
         handle->is_persistent() && &handle->storage->get_database()->get_cache() == this;
}

// Held once by the caller and otherwise by nothing, or only by one object that only this one
// holds in turn (a child and the member that names it): nothing else can reach either. A
// storage's root is reached by its index.
bool object_cache::unreachable(object_handle* handle) const
{
  if (!unlocked_here(handle) || handle->count > 2 || handle->opid == first_object_index)
    return false;
  if (handle->count == 1)
    return true;
  return handle->obj->any_counted_reference([&](object_handle** slot) {
    object_handle* partner = *slot;
    if (!partner || partner == handle || partner->count != 1 || !unlocked_here(partner))
      return false;
    return partner->obj->any_counted_reference(
        [&](object_handle** theirs) { return *theirs == handle; });
  });
}

void object_cache::drop_counting_referenced(object_handle* handle, std::vector<object_handle*>& going)
{
  size_t const first = going.size();
  handle->obj->any_counted_reference([&](object_handle** slot) {
    if (*slot && *slot != handle && (*slot)->is_persistent() && (*slot)->is_resident())
      going.push_back(*slot);
    return false;
  });
  auto const held = going.begin() + std::ptrdiff_t(first);
  std::sort(held, going.end());
  going.erase(std::unique(held, going.end()), going.end());
  // Counted before the image lets go of them, so that they stay to be looked at.
  for (auto target = going.begin() + std::ptrdiff_t(first); target != going.end(); ++target)
    ++(*target)->count;
  drop(handle);
}

void object_cache::release_walk(std::vector<object_handle*>& going)
{
  while (!going.empty()) {
    object_handle* next = going.back();
    going.pop_back();
    if (unreachable(next))
      drop_counting_referenced(next, going);
    object_handle::release(next);
  }
}

void object_cache::release_written(object_handle* handle)
{
  std::vector<object_handle*> going{handle};
  release_walk(going);
}

void object_cache::drop_with_dependents(object_handle* handle)
{
  if (!handle->is_resident() || !unlocked_here(handle))
    return;
  std::vector<object_handle*> going;
  ++handle->count;
  drop_counting_referenced(handle, going);
  object_handle::release(handle);
  release_walk(going);
}

void object_cache::discard_after_failure(object_handle* handle)
{
  discarded.push_back(handle);
}

void object_cache::release_discarded()
{
  std::vector<object_handle*> handles;
  handles.swap(discarded);
  for (object_handle* handle : handles) {
    if (handle->is_resident())
      drop(handle);
  }
}

void object_cache::trim()
{
  // Images used or locked are moved to the recent end, so each image is looked at at most twice
  // per pass: once to forget its use, once more to drop it.
  size_t budget = 2 * count;
  while (bytes > limit && oldest && budget-- > 0) {
    object_handle* candidate = oldest;
    if (candidate->used || !drop(candidate))
      requeue(candidate);
  }
}

void object_cache::drop_all()
{
  size_t budget = count;
  while (oldest && budget-- > 0) {
    object_handle* candidate = oldest;
    if (!drop(candidate))
      requeue(candidate);
  }
}

void object_cache::set_limit(size_t bytes_limit)
{
  limit = bytes_limit;
  trim();
}

void object_cache::drop_unreferenced(obj_storage const* storage)
{
  // Each unlocked image of the storage, with the counts that other such images hold on it.
  std::unordered_map<object_handle*, uint32_t> held_inside;
  std::vector<object_handle*> candidates;
  for (object_handle* h = oldest; h; h = h->newer) {
    if (h->storage == storage && unlocked_here(h) && h->opid != first_object_index) {
      held_inside.emplace(h, 0);
      candidates.push_back(h);
    }
  }
  for (object_handle* h : candidates) {
    h->obj->any_counted_reference([&](object_handle** slot) {
      if (auto const it = held_inside.find(*slot); it != held_inside.end())
        ++it->second;
      return false;
    });
  }
  // What something else holds (the program, a lock, the root, another storage), and all that
  // its images reach, stays; the rest only holds itself, in chains or in cycles (a child and the
  // member that names it), and nothing can reach it any more.
  std::unordered_set<object_handle*> kept;
  std::vector<object_handle*> reached;
  for (object_handle* h : candidates) {
    if (h->count > held_inside[h] && kept.insert(h).second)
      reached.push_back(h);
  }
  while (!reached.empty()) {
    object_handle* const h = reached.back();
    reached.pop_back();
    h->obj->any_counted_reference([&](object_handle** slot) {
      if (held_inside.count(*slot) && kept.insert(*slot).second)
        reached.push_back(*slot);
      return false;
    });
  }
  // A dropped image lets go of others, which stay resident (and their handles alive) until their
  // own turn comes.
  for (object_handle* h : candidates) {
    if (!kept.count(h))
      drop(h);
  }
}
