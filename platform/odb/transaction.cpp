#include "platform/odb/transaction.h"

#include "platform/odb/console.h"
#include "platform/odb/database.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/record.h"
#include "platform/odb/storage.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <sys/random.h>
#include <vector>

namespace {

// A commit goes to the server in parts of about this size, each as soon as it is encoded, so
// that the server writes one part while the next is being encoded.
constexpr size_t commit_part_size = size_t(128) << 10;

// The commits of the process go one at a time: their parts must not mix on a connection, and
// each gives identities to the new objects it stores. Guarded by the object monitor.
bool commit_under_way = false;

uint64_t new_transaction_id()
{
  uint64_t id = 0;
  while (id == 0) {
    if (getrandom(&id, sizeof id, 0) != sizeof id)
      id = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return id;
}

} // namespace

// One storage's share of a commit, sent in parts. Each part is a uint32 count and records
// encoded in place: uint32 index, uint32 class id, uint32 length and the record. A long run of a
// record's bytes (a large String's text) goes out from the object's image, which the commit's
// locks keep unchanged until it is sent, instead of being copied into the part.
struct commit_batch
{
  // A run of bytes that belongs in the part at that offset.
  struct borrowed
  {
    size_t at;
    std::string_view bytes;
  };

  obj_storage* storage = nullptr;
  std::string part = std::string(4, '\0');
  std::vector<borrowed> runs;
  size_t borrowed_bytes = 0;
  uint32_t count = 0;
  bool finished = false; // its last frame went out
  bool prepared = false; // its share of a transaction over several storages is prepared
  size_t record_start = 0;
  size_t borrowed_before_record = 0;
  uint64_t version = 0;
  record_codec::borrow_fn const borrow = [this](std::string_view run) {
    runs.push_back({part.size(), run});
    borrowed_bytes += run.size();
    return true;
  };

  commit_batch() = default;
  // The borrowing function refers to this batch.
  commit_batch(commit_batch const&) = delete;
  commit_batch& operator=(commit_batch const&) = delete;

  std::string& begin_record(uint32_t index, uint32_t class_id)
  {
    if (part.size() + borrowed_bytes > commit_part_size)
      send_part();
    char header[12];
    wire::put_le(header, index, 4);
    wire::put_le(header + 4, class_id, 4);
    wire::put_le(header + 8, 0, 4);
    part.append(header, sizeof header);
    record_start = part.size();
    borrowed_before_record = borrowed_bytes;
    return part;
  }

  // The size of the record just ended.
  size_t end_record()
  {
    size_t const length = part.size() - record_start + borrowed_bytes - borrowed_before_record;
    wire::put_le(part.data() + record_start - 4, length, 4);
    ++count;
    return length;
  }

  void send_part()
  {
    wire::put_le(part.data(), count, 4);
    storage->send_commit_part(pieces(std::string_view()));
    part.assign(4, '\0');
    runs.clear();
    borrowed_bytes = 0;
    count = 0;
  }

  // Sends the last part in a frame of that kind (with its own fields before the records) and
  // returns the answer.
  std::string finish(uint8_t kind, std::string const& header, uint8_t answer)
  {
    wire::put_le(part.data(), count, 4);
    finished = true;
    return storage->finish_commit(kind, pieces(header), answer);
  }

  // The part's bytes in order, after lead.
  std::vector<std::string_view> pieces(std::string_view lead) const
  {
    std::vector<std::string_view> all{lead};
    size_t from = 0;
    for (borrowed const& run : runs) {
      all.emplace_back(part.data() + from, run.at - from);
      all.push_back(run.bytes);
      from = run.at;
    }
    all.emplace_back(part.data() + from, part.size() - from);
    return all;
  }
};

namespace {

object_cache* cache_of(object_handle* handle)
{
  return handle->is_persistent() ? &handle->storage->get_database()->get_cache() : nullptr;
}

} // namespace

task_transaction& task_transaction::current()
{
  // Asked for at every access: a plain pointer needs no guard or wrapper call, where the
  // transaction itself (a library's thread_local with a destructor) does. Not in the initial-exec
  // model: the library is also loaded by dlopen (the add-in module), where static TLS may be full.
  static thread_local task_transaction* mine = nullptr;
  if (!mine) {
    thread_local task_transaction transaction;
    mine = &transaction;
  }
  return *mine;
}

bool task_transaction::holds_read_lock(object_handle* handle) const
{
  if (handle->reader == this)
    return true;
  std::vector<void*> const* others = handle->more_readers;
  return others && std::find(others->begin(), others->end(), this) != others->end();
}

void task_transaction::add_reader(object_handle* handle)
{
  ++handle->readers;
  if (!handle->reader) {
    handle->reader = this;
    return;
  }
  if (!handle->more_readers)
    handle->more_readers = new std::vector<void*>;
  handle->more_readers->push_back(this);
}

void task_transaction::remove_reader(object_handle* handle)
{
  --handle->readers;
  std::vector<void*>* others = handle->more_readers;
  if (handle->reader == this) {
    handle->reader = nullptr;
    if (others) {
      handle->reader = others->back();
      others->pop_back();
    }
  } else if (others) {
    others->erase(std::find(others->begin(), others->end(), this));
  }
  if (others && others->empty()) {
    delete others;
    handle->more_readers = nullptr;
  }
}

task_transaction::~task_transaction()
{
  if (locks.empty() && retired.empty())
    return;
  monitor_section locked(object_monitor::global_cs);
  if (!written.empty())
    console::to_log("A task ended inside a transaction; the %zu objects it wrote are not stored\n",
                    written.size());
  drop_written();
  release_all();
}

namespace {

std::string name_of(object_handle* handle)
{
  if (!handle->is_persistent())
    return "(new)";
  return std::to_string(handle->storage->get_id()) + ":" + std::to_string(handle->opid);
}

} // namespace

bool task_transaction::blocked_by_others(object_handle* handle, bool write) const
{
  if (handle->writer != nullptr && handle->writer != this)
    return true;
  if (!write)
    return false;
  return handle->readers > (holds_read_lock(handle) ? 1u : 0u);
}

// Whether a transaction that holds the handle in the way waits, itself or through others, for
// a lock that this one holds.
bool task_transaction::waits_for_me(object_handle* handle, bool write,
                                    std::vector<task_transaction const*>& seen) const
{
  auto check = [&](void* holder) {
    auto const* other = static_cast<task_transaction const*>(holder);
    if (other == this)
      return false;
    if (std::find(seen.begin(), seen.end(), other) != seen.end())
      return false;
    seen.push_back(other);
    if (!other->waiting_for)
      return false;
    object_handle* wanted = other->waiting_for;
    if (wanted->writer == this)
      return true;
    if (other->waiting_to_write && (wanted->reader == this ||
                                    (wanted->more_readers &&
                                     std::find(wanted->more_readers->begin(),
                                               wanted->more_readers->end(),
                                               this) != wanted->more_readers->end())))
      return true;
    return waits_for_me(wanted, other->waiting_to_write, seen);
  };
  if (handle->writer && check(handle->writer))
    return true;
  if (!write)
    return false;
  if (handle->reader && check(handle->reader))
    return true;
  if (handle->more_readers) {
    for (void* reader : *handle->more_readers) {
      if (check(reader))
        return true;
    }
  }
  return false;
}

void task_transaction::wait_in_process(object_handle* handle, bool write)
{
  if (!blocked_by_others(handle, write))
    return;
  auto const deadline =
    std::chrono::steady_clock::now() +
    std::chrono::milliseconds(pessimistic_metaobject::lock_timeout_ms.load());
  waiting_for = handle;
  waiting_to_write = write;
  while (blocked_by_others(handle, write)) {
    std::vector<task_transaction const*> seen;
    if (waits_for_me(handle, write, seen)) {
      waiting_for = nullptr;
      throw odb_lock_error(odb_lock_error::deadlock, name_of(handle));
    }
    if (!object_monitor::global_cs.wait_until(deadline) && blocked_by_others(handle, write)) {
      waiting_for = nullptr;
      throw odb_lock_error(odb_lock_error::timed_out, name_of(handle));
    }
  }
  waiting_for = nullptr;
}

void task_transaction::server_lock(object_handle* handle, bool write, bool promotion)
{
  uint8_t const mode = write ? wire::lock_write : wire::lock_read;
  if (!handle->is_persistent() || handle->server_lock >= mode)
    return;
  if (write)
    handle->storage->lock(handle, mode, promotion);
  else
    handle->storage->lock_for_read(handle);
}

void task_transaction::lock_for_read(object_handle* handle)
{
  if (handle->writer != this && !holds_read_lock(handle)) {
    wait_in_process(handle, false);
    add_reader(handle);
    ++handle->count;
    add_lock(held{handle, false, true});
    try {
      server_lock(handle, false, false);
    } catch (...) {
      locks.pop_back();
      remove_reader(handle);
      object_handle::release(handle);
      object_monitor::global_cs.notify_waiters();
      throw;
    }
  } else {
    server_lock(handle, handle->writer == this, false);
  }
  ensure_resident(handle);
  note_held(handle, handle->writer == this);
}

void task_transaction::lock_for_write(object_handle* handle)
{
  if (handle->writer == this) {
    server_lock(handle, true, false);
    ensure_resident(handle);
    note_held(handle, true);
    return;
  }
  bool const promoted = holds_read_lock(handle);
  if (promoted && pessimistic_metaobject::abort_on_read_lock_promotion) {
    console::to_log("Error: a transaction asked for the write lock of an object that it holds "
                    "the read lock of (read lock promotion).\n");
    std::abort();
  }
  wait_in_process(handle, true);
  if (promoted) {
    remove_reader(handle);
    add_lock(held{handle, true, false});
  } else {
    ++handle->count;
    add_lock(held{handle, true, true});
  }
  handle->writer = this;
  try {
    server_lock(handle, true, promoted);
  } catch (...) {
    handle->writer = nullptr;
    locks.pop_back();
    if (promoted)
      add_reader(handle);
    else
      object_handle::release(handle);
    object_monitor::global_cs.notify_waiters();
    throw;
  }
  // A new object is stored when a stored one reaches it, so only stored ones need the list.
  if (handle->is_persistent())
    written.push_back(handle);
  ensure_resident(handle);
  note_held(handle, true);
}

bool task_transaction::holds_write_lock(object_handle* handle) const
{
  return handle->writer == this;
}

void task_transaction::give_back_read_locks(size_t mark, object_handle* object)
{
  std::vector<object_handle*> given;
  for (size_t i = 0; i < locks.size();) {
    held const lock = locks[i];
    // A read lock that became the write lock counts for that one.
    if ((i < mark && lock.handle != object) || lock.write || lock.handle->writer == this ||
        !holds_read_lock(lock.handle)) {
      ++i;
      continue;
    }
    locks.erase(locks.begin() + static_cast<std::ptrdiff_t>(i));
    remove_reader(lock.handle);
    forget_held(lock.handle);
    if (lock.counted)
      given.push_back(lock.handle);
  }
  for (object_handle* handle : given) {
    // A server lock that another session asked for goes back once no transaction here uses it.
    if (handle->revoke_asked && handle->is_persistent() && handle->readers == 0 && !handle->writer &&
        handle->storage->give_back(handle))
      handle->storage->flush_releases();
    object_handle::release(handle);
  }
  if (!given.empty())
    object_monitor::global_cs.notify_waiters();
}

void task_transaction::add_lock(held lock)
{
  // Room for a transaction's usual locks at once, rather than grown one doubling at a time in
  // every transaction (the list lets its room go at each end).
  if (locks.capacity() == 0)
    locks.reserve(first_lock_room);
  locks.push_back(lock);
}

void task_transaction::note_held(object_handle* handle, bool write)
{
  held_table[held_slot(handle)] = reinterpret_cast<uintptr_t>(handle) | (write ? 1 : 0);
}

void task_transaction::forget_held(object_handle* handle)
{
  uintptr_t& entry = held_table[held_slot(handle)];
  if ((entry & ~uintptr_t(1)) == reinterpret_cast<uintptr_t>(handle))
    entry = 0;
}

void task_transaction::retire(object* image)
{
  retired.push_back(image);
}

// A lock waiter may find the image dropped meanwhile; the lock now keeps it.
void task_transaction::ensure_resident(object_handle* handle)
{
  if (!handle->is_resident()) {
    if (!handle->is_persistent())
      throw odb_error("The object is no longer available: its database was closed");
    handle->storage->load(handle, obj_storage::lof_neighbours);
  }
  if (object_cache* cache = cache_of(handle))
    cache->touch(handle);
}

void task_transaction::finish()
{
  if (abandoned) {
    // Abandoned at some level: nothing of it is stored. An end that is not itself an abort
    // learns of it.
    bool const told = aborting;
    abandoned = false;
    drop_written();
    release_all();
    if (!told)
      throw odb_error("The transaction was abandoned after a failure inside it; nothing of it "
                      "was stored");
    return;
  }
  try {
    commit();
  } catch (...) {
    release_all();
    throw;
  }
  release_all();
}

void task_transaction::abandon()
{
  abandoned = true;
}

// The images of stored objects that the transaction wrote hold changes the storage does not
// have: they go once its locks are released, and load again as stored.
void task_transaction::drop_written()
{
  for (object_handle* handle : written) {
    if (handle->is_persistent())
      handle->storage->get_database()->get_cache().discard_after_failure(handle);
  }
}

// Stores every stored object that the transaction wrote, with every new object they reach
// (given an identity in the storage of the object that reaches it, unless it asked for another
// one). The share of each storage goes as store parts and a last frame; a commit over several
// storages prepares the shares of all but the coordinator (the storage of the lowest number),
// whose commit then decides for all (see wire::prepare). On failure nothing is stored: the new
// identities are taken back and the written images are dropped, since they hold changes that
// the storage does not have.
void task_transaction::commit()
{
  // A handle is written once per transaction, and a new object is queued when it is given its
  // identity, so no object comes twice.
  std::vector<object_handle*> queue;
  for (object_handle* handle : written) {
    if (handle->is_persistent() && handle->is_resident())
      queue.push_back(handle);
  }
  if (queue.empty())
    return;
  while (commit_under_way)
    object_monitor::global_cs.wait();
  commit_under_way = true;
  struct one_at_a_time
  {
    ~one_at_a_time()
    {
      commit_under_way = false;
      object_monitor::global_cs.notify_waiters();
    }
  } done;

  std::vector<object_handle*> given_identity;
  std::map<obj_storage*, commit_batch> batches;
  std::vector<std::unique_ptr<obj_storage::use>> uses;
  obj_storage* home = nullptr;
  uint64_t transaction = 0;
  auto batch_of = [&](obj_storage* storage) -> commit_batch& {
    auto [found, made] = batches.try_emplace(storage);
    if (made) {
      found->second.storage = storage;
      uses.push_back(std::make_unique<obj_storage::use>(*storage));
    }
    return found->second;
  };
  for (object_handle* handle : queue)
    batch_of(handle->storage);
  // A new object goes to the storage that it asked for, or to that of the object that reaches it.
  record_codec::identify_fn const identify = [&](object_handle* target) -> uint64_t {
    if (!target)
      return 0;
    if (!target->is_persistent()) {
      if (!target->is_resident())
        return 0;
      obj_storage* chosen = home;
      obj_storage* asked = obj_storage::find_serial(target->preferred);
      if (asked && asked->get_database() == home->get_database())
        chosen = asked;
      batch_of(chosen);
      target->opid = chosen->allocate_index();
      target->storage = chosen;
      chosen->handles.insert(target->opid, target);
      given_identity.push_back(target);
      queue.push_back(target);
    }
    return (static_cast<uint64_t>(target->storage->get_id()) << 32) | target->opid;
  };
  try {
    commit_batch* batch = nullptr;
    for (size_t i = 0; i < queue.size(); ++i) {
      object_handle* handle = queue[i];
      if (handle->storage != home) {
        home = handle->storage;
        batch = &batch_of(home);
      }
      uint32_t const class_id = home->class_id(handle->obj->cls);
      record_codec::encode(handle->obj, batch->begin_record(handle->opid, class_id), identify,
                           &batch->borrow);
      if (batch->end_record() + 128 > wire::max_frame)
        throw odb_error("An object of class " + handle->obj->cls->name +
                        " is too large to be stored");
    }
    if (batches.size() == 1) {
      // The server gives the session the read locks of the new objects with the commit: taken
      // as held before the answer, so that a revoke that overtakes it finds them.
      for (object_handle* handle : given_identity)
        handle->server_lock = wire::lock_read;
      commit_batch& only = batches.begin()->second;
      std::string const answer = only.finish(wire::commit, std::string(), wire::committed);
      wire::reader in(answer);
      only.version = in.u64();
      uint32_t const refused = in.u32();
      for (uint32_t i = 0; i < refused && !in.failed(); ++i) {
        if (object_handle* handle = only.storage->find_handle(in.u32()))
          handle->server_lock = wire::lock_none;
      }
      if (!in.complete())
        throw odb_error("The storage server answered a commit wrongly");
    } else {
      obj_storage* coordinator = batches.begin()->first;
      for (auto const& entry : batches) {
        if (entry.first->get_id() < coordinator->get_id())
          coordinator = entry.first;
      }
      transaction = new_transaction_id();
      wire::writer others;
      others.u64(transaction);
      others.u32(static_cast<uint32_t>(batches.size() - 1));
      for (auto& [storage, share] : batches) {
        if (storage == coordinator)
          continue;
        others.u32(static_cast<uint32_t>(storage->get_id()));
        wire::writer header;
        header.u64(transaction);
        header.u32(static_cast<uint32_t>(coordinator->get_id()));
        share.finish(wire::prepare, header.bytes, wire::prepared);
        share.prepared = true;
      }
      commit_batch& deciding = batches[coordinator];
      std::string const answer = deciding.finish(wire::commit_all, others.bytes, wire::committed_all);
      wire::reader in(answer);
      deciding.version = in.u64();
      uint32_t const n = in.u32();
      for (uint32_t i = 0; i < n && !in.failed(); ++i) {
        uint32_t const number = in.u32();
        uint64_t const version = in.u64();
        for (auto& [storage, share] : batches) {
          if (static_cast<uint32_t>(storage->get_id()) == number)
            share.version = version;
        }
      }
      if (!in.complete())
        throw odb_error("The storage server answered a commit wrongly");
    }
    // The stored images are now those of the commit's version.
    for (object_handle* handle : queue)
      handle->version = batches[handle->storage].version;
  } catch (...) {
    for (auto& [storage, share] : batches)
      storage->abandon_commit(!share.finished, share.prepared ? transaction : 0);
    for (object_handle* handle : given_identity) {
      if (handle->storage)
        handle->storage->forget(handle);
      handle->storage = nullptr;
      handle->opid = 0;
    }
    drop_written();
    throw;
  }
  for (object_handle* handle : given_identity) {
    handle->preferred = 0;
    handle->storage->get_database()->get_cache().insert(handle);
  }
}

// A stored object that nothing holds once its writer lets go was unlinked by the commit.
void task_transaction::release_written(object_handle* handle)
{
  if (object_cache* cache = cache_of(handle); cache && handle->is_resident())
    cache->release_written(handle);
  else
    object_handle::release(handle);
}

void task_transaction::release_all()
{
  // One pass over the locks: a fill's transaction holds hundreds of thousands, whose handles lie
  // apart in memory, so each is touched once, the next ones asked for ahead. A large one gives a
  // read lock's count back in that pass; the counts of its write locks (and of the read locks they
  // grew from), and every count of a small one, wait until every lock is given back and the failed
  // writes' images are gone: a small transaction's few counts are cheaper gone through again than
  // gathered.
  constexpr size_t ahead = 8;
  std::set<object_cache*> caches;
  std::set<obj_storage*> giving_back;
  std::vector<object_handle*> written_counts;
  object_cache* last_cache = nullptr;
  // No lock is taken for held from here on, by whatever the counts given back set going. A small
  // transaction forgets its few entries; a large one empties the whole table at once.
  size_t const n = locks.size();
  bool const large = n >= held_slots / 4;
  if (!large) {
    for (held const& lock : locks)
      forget_held(lock.handle);
  } else {
    held_table.fill(0);
  }
  for (size_t i = 0; i < n; ++i) {
    if (i + ahead < n)
      __builtin_prefetch(locks[i + ahead].handle, 1);
    held const lock = locks[i];
    object_handle* handle = lock.handle;
    bool const counted_later = lock.write || handle->writer == this;
    // From here on `write` marks the count of a written object, which a promotion keeps on
    // its read lock.
    locks[i].write = counted_later;
    if (lock.write)
      handle->writer = nullptr;
    else if (holds_read_lock(handle))
      remove_reader(handle);
    // A server lock that others wait for goes back once no transaction here uses it.
    if (handle->revoke_asked && handle->is_persistent() && handle->readers == 0 &&
        !handle->writer && handle->storage->give_back(handle))
      giving_back.insert(handle->storage);
    object_cache* cache = cache_of(handle);
    if (cache && cache != last_cache) {
      caches.insert(cache);
      last_cache = cache;
    }
    if (!lock.counted || !large)
      continue;
    if (counted_later)
      written_counts.push_back(handle);
    else
      object_handle::release(handle);
  }
  std::vector<held> small;
  if (large)
    locks = std::vector<held>();
  else
    small.swap(locks);
  written.clear();
  std::vector<object*> images;
  images.swap(retired);
  for (obj_storage* storage : giving_back)
    storage->flush_releases();
  for (object_cache* cache : caches)
    cache->release_discarded();
  // The written objects' counts go last, so that an unlinked one finds itself held by nothing else.
  for (held const& lock : small)
    if (lock.counted && !lock.write)
      object_handle::release(lock.handle);
  for (object_handle* handle : written_counts)
    release_written(handle);
  for (held const& lock : small)
    if (lock.counted && lock.write)
      release_written(lock.handle);
  for (object* image : images)
    delete image;
  object_monitor::global_cs.notify_waiters();
  for (object_cache* cache : caches)
    cache->trim();
}
