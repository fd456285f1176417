#include "platform/odb/storage.h"

#include "platform/odb/database.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/task.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Object records received but not yet asked for are kept up to this number.
constexpr size_t max_neighbours = 100000;
// At most this many indexes go into one load request.
constexpr size_t max_load_batch = 16384;
constexpr uint32_t max_reservation = 16384;
// Most answers come within this many microseconds; waiting for them awake saves a sleep and a
// wake-up per request.
constexpr unsigned answer_spin_us = 50;
// A lock request waits at most this much longer than the server's time limit for its outcome.
constexpr auto lock_answer_grace = std::chrono::seconds(10);
// The outcome of a queued lock request that has not come yet, and of one whose session was lost.
constexpr uint8_t status_unsettled = 0xFF;
constexpr uint8_t status_lost = 0xFE;

int connect_to(std::string const& host, std::string const& port, std::string& error)
{
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int const status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (status != 0) {
    error = "cannot resolve " + host + ": " + gai_strerror(status);
    return -1;
  }
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0)
      continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      error = std::string("cannot connect to ") + host + ":" + port + ": " + std::strerror(errno);
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd >= 0) {
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  return fd;
}

} // namespace

namespace {

std::atomic<uint64_t> last_serial{0};
std::unordered_map<uint64_t, obj_storage*> live_storages;

} // namespace

obj_storage::obj_storage(database* db, int id, std::string host, std::string port,
                         std::string token)
  : db(db), id(id), serial(++last_serial), host(std::move(host)), port(std::move(port)),
    token(std::move(token))
{
  monitor_section locked(object_monitor::global_cs);
  live_storages[serial] = this;
}

obj_storage::~obj_storage()
{
  close();
  monitor_section locked(object_monitor::global_cs);
  live_storages.erase(serial);
}

obj_storage* obj_storage::find_serial(uint64_t wanted)
{
  auto found = live_storages.find(wanted);
  return found == live_storages.end() ? nullptr : found->second;
}

bool obj_storage::open(std::string& error)
{
  fd = connect_to(host, port, error);
  if (fd < 0)
    return false;
  broken.clear();
  try {
    monitor_section locked(object_monitor::global_cs);
    wire::writer hello;
    hello.u32(static_cast<uint32_t>(id));
    hello.u32(static_cast<uint32_t>(getpid()));
    hello.text(token);
    std::string const answer = exchange(wire::hello, hello.bytes, wire::welcome);
    wire::reader in(answer);
    uint32_t const served = in.u32();
    in.u32();
    session_id = in.u64();
    if (!in.complete() || served != static_cast<uint32_t>(id))
      throw odb_error("the server greeted for another storage");
  } catch (odb_error const& failure) {
    error = std::string("storage ") + std::to_string(id) + " at " + host + ":" + port + ": " +
            failure.what();
    close();
    return false;
  }
  if (!connect_second(token, error)) {
    error = std::string("storage ") + std::to_string(id) + " at " + host + ":" + port + ": " + error;
    close();
    return false;
  }
  listener = std::thread([this] { listen(); });
  return true;
}

// The second connection, attached to the session that the first one opened.
bool obj_storage::connect_second(std::string const& access, std::string& error)
{
  notify_fd = connect_to(host, port, error);
  if (notify_fd < 0)
    return false;
  wire::writer attach;
  attach.u32(static_cast<uint32_t>(id));
  attach.u64(session_id);
  attach.text(access);
  wire::frame_reader answers;
  uint8_t kind = 0;
  std::string answer;
  if (!wire::send_frame(notify_fd, wire::attach, attach.bytes) ||
      answers.receive(notify_fd, kind, answer) != wire::receive_result::ok ||
      kind != wire::attached) {
    error = "the server refused the session's second connection";
    ::close(notify_fd);
    notify_fd = -1;
    return false;
  }
  return true;
}

void obj_storage::close()
{
  {
    monitor_section locked(object_monitor::global_cs);
    closing = true;
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
    incoming = wire::frame_reader();
    if (broken.empty())
      broken = "the database was closed";
    if (notify_fd >= 0)
      shutdown(notify_fd, SHUT_RDWR);
  }
  if (listener.joinable())
    listener.join();
  if (notify_fd >= 0) {
    ::close(notify_fd);
    notify_fd = -1;
  }
}

void obj_storage::fail_connection(std::string const& reason)
{
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
  incoming = wire::frame_reader();
  broken = reason;
  throw odb_error("Storage " + std::to_string(id) + ": " + reason);
}

void obj_storage::send_only(uint8_t kind, std::string const& payload)
{
  if (fd < 0)
    throw odb_error("Storage " + std::to_string(id) + ": " + broken);
  if (!pending_release.empty() && kind != wire::release)
    flush_releases();
  if (!wire::send_frame(fd, kind, payload))
    fail_connection("the connection to the storage server was lost");
  bytes_to += wire::header_size + payload.size();
}

std::string obj_storage::exchange(uint8_t kind, std::string const& payload, uint8_t answer)
{
  send_only(kind, payload);
  return receive_answer(answer);
}

std::string obj_storage::receive_answer(uint8_t answer)
{
  uint8_t got = 0;
  std::string reply;
  wire::receive_result const result = incoming.receive(fd, got, reply, answer_spin_us);
  if (result != wire::receive_result::ok)
    fail_connection(std::string("the storage server did not answer (") + wire::describe(result) +
                    ")");
  bytes_from += wire::header_size + reply.size();
  if (got == wire::failed) {
    wire::reader in(reply);
    in.u32();
    std::string_view const message = in.text();
    throw odb_error("Storage " + std::to_string(id) + " refused the request: " +
                    std::string(message));
  }
  if (got != answer)
    fail_connection("the storage server answered out of turn");
  return reply;
}

void obj_storage::clear_num_bytes_in_out()
{
  bytes_from = 0;
  bytes_to = 0;
}

uint64_t obj_storage::get_used_size()
{
  monitor_section locked(object_monitor::global_cs);
  std::string const answer = exchange(wire::storage_info, std::string(), wire::storage_usage);
  wire::reader in(answer);
  uint64_t const used = in.u64();
  if (!in.complete())
    fail_connection("the storage server sent a malformed answer");
  return used;
}

object_handle* obj_storage::find_handle(uint32_t index) const
{
  auto found = handles.find(index);
  return found == handles.end() ? nullptr : found->second;
}

object_handle* obj_storage::handle_for(uint32_t index)
{
  object_handle*& slot = handles[index];
  if (!slot) {
    slot = object_handle::allocate(nullptr, this);
    slot->opid = index;
  }
  return slot;
}

// A handle that goes takes its server lock with it.
void obj_storage::forget(object_handle* handle)
{
  auto found = handles.find(handle->opid);
  if (found != handles.end() && found->second == handle)
    handles.erase(found);
  if (handle->server_lock != wire::lock_none) {
    give_up(handle->opid, handle->server_lock);
    handle->server_lock = wire::lock_none;
  }
}

std::vector<object_handle*> obj_storage::all_handles() const
{
  std::vector<object_handle*> result;
  result.reserve(handles.size());
  for (auto const& entry : handles)
    result.push_back(entry.second);
  return result;
}

object_handle* obj_storage::resolve(uint64_t object_id)
{
  if (object_id == 0)
    return nullptr;
  obj_storage* home = db->get_storage(static_cast<int>(object_id >> 32));
  uint32_t const index = static_cast<uint32_t>(object_id);
  if (!home || index < first_object_index)
    return nullptr;
  object_handle* handle = home->handle_for(index);
  ++handle->count;
  return handle;
}

obj_storage::stored_class& obj_storage::class_for(uint32_t class_id)
{
  std::unique_ptr<stored_class>& entry = stored_classes[class_id];
  if (!entry) {
    wire::writer ask;
    ask.u32(class_id);
    std::string answer;
    try {
      answer = exchange(wire::describe_class, ask.bytes, wire::class_description);
    } catch (...) {
      stored_classes.erase(class_id);
      throw;
    }
    wire::reader in(answer);
    auto described = std::make_unique<stored_class>();
    described->name = std::string(in.text());
    std::string const signature(in.text());
    std::string error;
    if (!in.complete() || !described->layout.parse(signature, error)) {
      stored_classes.erase(class_id);
      fail_connection("the storage server described a class wrongly");
    }
    entry = std::move(described);
  }
  uint64_t const generation = class_descriptor::registry_generation();
  if (entry->generation != generation) {
    class_descriptor* local = class_descriptor::find(entry->name.c_str());
    entry->local = local;
    entry->targets = local ? record_codec::match(entry->layout, *local) : record_codec::field_map();
    entry->generation = generation;
  }
  return *entry;
}

bool obj_storage::materialize(object_handle* handle, uint32_t class_id, std::string_view record,
                              uint64_t version)
{
  stored_class& stored = class_for(class_id);
  if (!stored.local || !stored.local->loader)
    throw odb_error("Object " + std::to_string(id) + ":" + std::to_string(handle->opid) +
                    " is of the class " + stored.name + ", which this process cannot load");
  if (!stored.layout.check(record, nullptr))
    throw odb_error("Object " + std::to_string(id) + ":" + std::to_string(handle->opid) +
                    " does not match the fields of its class " + stored.name);
  size_t const n = record_codec::varying_count(stored.layout, stored.targets, record);
  object* image = stored.local->loader(handle, *stored.local, n);
  image->hnd = handle;
  handle->obj = image;
  record_codec::decode(image, stored.layout, stored.targets, record,
                       [this](uint64_t object_id) { return resolve(object_id); });
  handle->version = version;
  db->get_cache().insert(handle);
  return true;
}

void obj_storage::discard_image(object_handle* handle)
{
  if (!handle->is_resident())
    return;
  db->get_cache().remove(handle);
  object* image = handle->obj;
  image->hnd = nullptr;
  handle->obj = nullptr;
  handle->version = object_handle::not_loaded;
  ++handle->count; // the image's references may lead back to the handle
  delete image;
  object_handle::release(handle);
}

// The lock is kept only with an image of its version: a stale image is replaced when no
// transaction of this process is inside it, and otherwise the lock goes back (the next access
// asks again and gets the current record then).
void obj_storage::take_lock(object_handle* handle, uint8_t mode, uint64_t version,
                            uint32_t class_id, std::string_view record)
{
  if (handle->server_pending != wire::lock_none || handle->server_lock >= mode)
    return;
  if (handle->is_resident() && handle->version != version) {
    if (handle->readers != 0 || handle->writer != nullptr) {
      give_up(handle->opid, mode);
      return;
    }
    ++handle->count;
    discard_image(handle);
    try {
      materialize(handle, class_id, record, version);
    } catch (...) {
      object_handle::release(handle);
      give_up(handle->opid, mode);
      throw;
    }
    object_handle::release(handle);
  }
  handle->server_lock = mode;
}

void obj_storage::forget_neighbours()
{
  for (auto const& [index, record] : neighbours) {
    if (record.lock != wire::lock_none && !find_handle(index))
      give_up(index, record.lock);
  }
  neighbours.clear();
}

// The objects asked for become resident; records of objects nobody asked for go to the
// neighbours, or straight into a handle that waits for them.
void obj_storage::receive_objects(std::string_view answer, std::vector<uint32_t> const& asked)
{
  wire::reader in(answer);
  uint32_t const n = in.u32();
  for (uint32_t i = 0; i < n && !in.failed(); ++i) {
    uint32_t const index = in.u32();
    uint32_t const class_id = in.u32();
    uint64_t const version = in.u64();
    uint8_t const lock = in.u8();
    std::string_view const record = in.text();
    if (in.failed())
      break;
    if (class_id == 0) {
      if (lock != wire::lock_none)
        give_up(index, lock);
      continue;
    }
    bool const requested = i < asked.size() && asked[i] == index;
    object_handle* handle = find_handle(index);
    if (handle && handle->is_resident()) {
      if (lock != wire::lock_none)
        take_lock(handle, lock, version, class_id, record);
      continue;
    }
    if (requested || handle) {
      if (!handle)
        handle = handle_for(index);
      ++handle->count; // keeps it while the loader runs
      try {
        materialize(handle, class_id, record, version);
      } catch (...) {
        object_handle::release(handle);
        if (lock != wire::lock_none)
          give_up(index, lock);
        if (requested)
          throw;
        continue;
      }
      if (lock != wire::lock_none && handle->server_pending == wire::lock_none &&
          handle->server_lock < lock)
        handle->server_lock = lock;
      object_handle::release(handle);
    } else {
      if (neighbours.size() >= max_neighbours)
        forget_neighbours();
      auto [slot, added] = neighbours.try_emplace(index);
      if (!added && slot->second.lock != wire::lock_none && lock == wire::lock_none)
        continue; // a record that came with the lock is worth more
      slot->second = prefetched{class_id, version, lock, std::string(record)};
    }
  }
  if (in.failed())
    fail_connection("the storage server sent a malformed answer");
}

void obj_storage::use_neighbour(object_handle* handle,
                                std::unordered_map<uint32_t, prefetched>::iterator early)
{
  prefetched record = std::move(early->second);
  neighbours.erase(early);
  try {
    materialize(handle, record.class_id, record.record, record.version);
  } catch (...) {
    if (record.lock != wire::lock_none)
      give_up(handle->opid, record.lock);
    throw;
  }
  if (record.lock != wire::lock_none && handle->server_pending == wire::lock_none &&
      handle->server_lock < record.lock)
    handle->server_lock = record.lock;
}

void obj_storage::load(object_handle* handle, int flags)
{
  if (handle->is_resident())
    return;
  monitor_section locked(object_monitor::global_cs);
  auto early = neighbours.find(handle->opid);
  if (early != neighbours.end()) {
    use_neighbour(handle, early);
    return;
  }
  wire::writer ask;
  ask.u8(static_cast<uint8_t>(flags));
  ask.u32(1);
  ask.u32(handle->opid);
  std::string const answer = exchange(wire::load, ask.bytes, wire::objects);
  receive_objects(answer, {handle->opid});
  if (!handle->is_resident())
    throw odb_error("Object " + std::to_string(id) + ":" + std::to_string(handle->opid) +
                    " does not exist");
}

void obj_storage::load(object_handle** list, size_t n, int flags)
{
  monitor_section locked(object_monitor::global_cs);
  // Each storage loads its own; handles of this storage that a neighbour record serves need
  // no request.
  std::vector<object_handle*> elsewhere;
  std::vector<uint32_t> wanted;
  for (size_t i = 0; i < n; ++i) {
    object_handle* handle = list[i];
    if (!handle || handle->is_resident() || !handle->is_persistent())
      continue;
    if (handle->storage != this) {
      elsewhere.push_back(handle);
      continue;
    }
    auto early = neighbours.find(handle->opid);
    if (early != neighbours.end()) {
      use_neighbour(handle, early);
      continue;
    }
    wanted.push_back(handle->opid);
  }
  for (size_t first = 0; first < wanted.size(); first += max_load_batch) {
    size_t const count = std::min(max_load_batch, wanted.size() - first);
    std::vector<uint32_t> batch(wanted.begin() + static_cast<std::ptrdiff_t>(first),
                                wanted.begin() + static_cast<std::ptrdiff_t>(first + count));
    wire::writer ask;
    ask.u8(static_cast<uint8_t>(flags));
    ask.u32(static_cast<uint32_t>(batch.size()));
    for (uint32_t index : batch)
      ask.u32(index);
    receive_objects(exchange(wire::load, ask.bytes, wire::objects), batch);
  }
  while (!elsewhere.empty()) {
    obj_storage* other = elsewhere.front()->storage;
    std::vector<object_handle*> theirs;
    std::vector<object_handle*> rest;
    for (object_handle* handle : elsewhere)
      (handle->storage == other ? theirs : rest).push_back(handle);
    other->load(theirs.data(), theirs.size(), flags);
    elsewhere.swap(rest);
  }
}

uint32_t obj_storage::allocate_index()
{
  if (next_free == reserved_end) {
    wire::writer ask;
    ask.u32(reservation);
    std::string const answer = exchange(wire::allocate, ask.bytes, wire::allocated);
    wire::reader in(answer);
    uint32_t const first = in.u32();
    uint32_t const count = in.u32();
    if (!in.complete() || count == 0 || first < first_object_index ||
        uint64_t(first) + count > 0x100000000ull)
      fail_connection("the storage server sent a malformed answer");
    next_free = first;
    reserved_end = first + count;
    if (reservation < max_reservation)
      reservation *= 2;
  }
  return next_free++;
}

uint32_t obj_storage::class_id(class_descriptor const* cls)
{
  uint64_t const generation = class_descriptor::registry_generation();
  auto found = known_classes.find(cls);
  if (found != known_classes.end()) {
    known_class& known = found->second;
    if (known.generation == generation)
      return known.id;
    // A descriptor of an unloaded library may have left its address to a new one.
    if (known.name == cls->name && known.signature == cls->signature()) {
      known.generation = generation;
      return known.id;
    }
  }
  wire::writer ask;
  ask.text(cls->name);
  ask.text(cls->signature());
  std::string const answer = exchange(wire::define_class, ask.bytes, wire::class_defined);
  wire::reader in(answer);
  uint32_t const defined = in.u32();
  if (!in.complete() || defined == 0)
    fail_connection("the storage server sent a malformed answer");
  known_classes[cls] = known_class{cls->name, cls->signature(), defined, generation};
  return defined;
}

uint64_t obj_storage::send_commit_part(std::string const& part, bool last)
{
  send_only(last ? wire::commit : wire::store, part);
  if (!last)
    return 0;
  std::string const answer = receive_answer(wire::committed);
  wire::reader in(answer);
  uint64_t const version = in.u64();
  if (!in.complete())
    fail_connection("the storage server sent a malformed answer");
  return version;
}

void obj_storage::abandon_commit(bool unfinished)
{
  known_classes.clear();
  if (!unfinished || fd < 0)
    return;
  if (wire::send_frame(fd, wire::abandon, std::string_view())) {
    bytes_to += wire::header_size;
    return;
  }
  ::close(fd);
  fd = -1;
  incoming = wire::frame_reader();
  broken = "the connection to the storage server was lost";
}

std::string obj_storage::object_name(uint32_t index) const
{
  return std::to_string(id) + ":" + std::to_string(index);
}

// ---- locks

void obj_storage::lock(object_handle* handle, uint8_t mode, bool promotion)
{
  uint32_t const limit = pessimistic_metaobject::lock_timeout_ms.load();
  auto const deadline =
    std::chrono::steady_clock::now() + std::chrono::milliseconds(limit) + lock_answer_grace;
  for (;;) {
    if (handle->server_lock >= mode)
      return;
    if (fd < 0)
      throw odb_error("Storage " + std::to_string(id) + ": " + broken);
    // Another task of this process asked already: its outcome serves this one too.
    if (handle->server_pending != wire::lock_none) {
      if (!object_monitor::global_cs.wait_until(deadline) &&
          handle->server_pending != wire::lock_none)
        throw odb_lock_error(odb_lock_error::timed_out, object_name(handle->opid));
      continue;
    }
    wire::writer ask;
    ask.u32(handle->opid);
    ask.u8(mode);
    ask.u8(promotion ? wire::lock_promotion : 0);
    ask.u32(limit);
    ask.u64(handle->is_resident() ? handle->version : wire::no_version);
    std::string const answer = exchange(wire::lock, ask.bytes, wire::lock_answer);
    wire::reader in(answer);
    uint8_t status = in.u8();
    uint64_t version = in.u64();
    uint32_t const class_id = in.u32();
    std::string_view const record = in.text();
    if (!in.complete())
      fail_connection("the storage server sent a malformed answer");
    if (status == wire::lock_queued) {
      handle->server_pending = mode;
      handle->pending_promotion = promotion;
      handle->pending_status = status_unsettled;
      ++handle->count; // the outcome finds the handle
      while (handle->pending_status == status_unsettled) {
        if (!object_monitor::global_cs.wait_until(deadline) &&
            handle->pending_status == status_unsettled) {
          // A grant that still comes is given back by the listener.
          handle->pending_status = status_lost;
          break;
        }
      }
      status = handle->pending_status == status_lost && fd >= 0 ? uint8_t(wire::lock_timed_out)
                                                                : handle->pending_status;
      version = handle->granted_version;
      handle->server_pending = wire::lock_none;
      object_monitor::global_cs.notify_waiters();
      object_handle::release(handle);
    }
    switch (status) {
    case wire::lock_granted:
      if (handle->is_resident() && handle->version != version) {
        if (class_id != 0) {
          discard_image(handle);
          materialize(handle, class_id, record, version);
        } else {
          discard_image(handle); // the access loads the current record
        }
      } else if (!handle->is_resident() && class_id != 0) {
        materialize(handle, class_id, record, version);
      }
      handle->server_lock = std::max(handle->server_lock, mode);
      // Taken without a transaction lock (to make an image current): nothing would give it
      // back later, so a lock that others already wait for goes now.
      if (handle->revoke_asked && handle->readers == 0 && handle->writer == nullptr &&
          give_back(handle))
        flush_releases();
      return;
    case wire::lock_deadlock:
      throw odb_lock_error(odb_lock_error::deadlock, object_name(handle->opid));
    case wire::lock_timed_out:
      throw odb_lock_error(odb_lock_error::timed_out, object_name(handle->opid));
    case wire::lock_gone:
      throw odb_error("Object " + object_name(handle->opid) + " does not exist");
    case status_lost:
      throw odb_error("Storage " + std::to_string(id) + ": " + broken);
    default:
      fail_connection("the storage server answered a lock request wrongly");
    }
  }
}

// The server may hold a lock for the session that this process did not take up (one that came
// with a record while a request was under way), so a lock it asks for goes back whatever the
// handle says.
bool obj_storage::give_back(object_handle* handle)
{
  if (handle->server_pending != wire::lock_none)
    return false; // the transaction that waits for it gives it back at its end
  handle->revoke_asked = false;
  give_up(handle->opid, handle->server_lock ? handle->server_lock : uint8_t(wire::lock_write));
  handle->server_lock = wire::lock_none;
  return true;
}

void obj_storage::flush_releases()
{
  if (pending_release.empty() || fd < 0)
    return;
  wire::writer out;
  out.u32(static_cast<uint32_t>(pending_release.size()));
  for (auto const& [index, mode] : pending_release) {
    out.u32(index);
    out.u8(mode);
  }
  pending_release.clear();
  send_only(wire::release, out.bytes);
}

void obj_storage::watch(object_handle* handle, event& raised)
{
  std::vector<event*>& list = watches[handle->opid];
  list.push_back(&raised);
  wire::writer ask;
  ask.u32(handle->opid);
  ask.u64(handle->is_resident() ? handle->version : wire::no_version);
  try {
    exchange(wire::watch, ask.bytes, wire::watching);
  } catch (...) {
    std::vector<event*>& again = watches[handle->opid];
    again.erase(std::find(again.begin(), again.end(), &raised));
    throw;
  }
}

// ---- garbage collection

bool obj_storage::start_gc()
{
  std::string const answer = exchange(wire::gc, std::string(), wire::gc_answer);
  wire::reader in(answer);
  bool const started = in.u8() != 0;
  uint64_t const number = in.u64();
  if (!in.complete())
    fail_connection("the storage server sent a malformed answer");
  if (started)
    gc_started = number;
  return started;
}

bool obj_storage::wait_for_gc(std::chrono::steady_clock::time_point deadline)
{
  monitor_section locked(object_monitor::global_cs);
  while (gc_finished < gc_started && fd >= 0) {
    if (!object_monitor::global_cs.wait_until(deadline) && gc_finished < gc_started)
      return false;
  }
  return gc_finished >= gc_started;
}

// Images that nothing refers to are dropped first: an object that only such an image refers
// to may be collected, and this process could not tell when it is gone.
void obj_storage::report_gc_roots(uint64_t collection)
{
  db->get_cache().drop_unreferenced(this);
  forget_neighbours();
  wire::writer out;
  out.u64(collection);
  out.u32(static_cast<uint32_t>(handles.size()));
  for (auto const& entry : handles)
    out.u32(entry.first);
  flush_releases();
  send_only(wire::gc_roots, out.bytes);
}

// ---- what the server tells unasked

// A lock that a transaction of this process works under goes back when that transaction ends.
// A task that waits for the write lock does not work under the read lock yet (unless it holds
// the read lock in its transaction), so that one goes back at once: two sessions that both
// wait to write what both had read would otherwise wait for each other.
void obj_storage::on_revoke(uint32_t index)
{

  auto early = neighbours.find(index);
  if (early != neighbours.end() && early->second.lock != wire::lock_none) {
    give_up(index, early->second.lock);
    neighbours.erase(early);
    return;
  }
  object_handle* handle = find_handle(index);
  if (!handle) {
    give_up(index, wire::lock_write); // given back already, or about to be
    return;
  }
  if (handle->server_pending != wire::lock_none) {
    if (handle->pending_status == status_unsettled && !handle->pending_promotion) {
      if (handle->server_lock != wire::lock_none) {
        give_up(index, handle->server_lock);
        handle->server_lock = wire::lock_none;
      }
    } else {
      handle->revoke_asked = true; // granted, and about to be worked under
    }
    return;
  }
  if (handle->readers != 0 || handle->writer != nullptr)
    handle->revoke_asked = true;
  else
    give_back(handle);
}

void obj_storage::on_lock_result(uint32_t index, uint8_t status, uint64_t version)
{
  object_handle* handle = find_handle(index);
  if (handle && handle->server_pending != wire::lock_none &&
      handle->pending_status == status_unsettled) {
    handle->pending_status = status;
    handle->granted_version = version;
    object_monitor::global_cs.notify_waiters();
    return;
  }
  // Nobody waits for it any more.
  if (status == wire::lock_granted)
    give_up(index, wire::lock_write);
}

void obj_storage::lose_connection(std::string const& reason)
{
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
    incoming = wire::frame_reader();
  }
  if (broken.empty())
    broken = reason;
  pending_release.clear();
  for (auto const& entry : handles) {
    object_handle* handle = entry.second;
    handle->server_lock = wire::lock_none;
    if (handle->server_pending != wire::lock_none && handle->pending_status == status_unsettled)
      handle->pending_status = status_lost;
  }
  object_monitor::global_cs.notify_waiters();
}

void obj_storage::listen()
{
  wire::frame_reader told;
  for (;;) {
    uint8_t kind = 0;
    std::string payload;
    wire::receive_result const result = told.receive(notify_fd, kind, payload);
    std::vector<event*> raised;
    {
      monitor_section locked(object_monitor::global_cs);
      if (closing)
        return;
      if (result != wire::receive_result::ok) {
        lose_connection("the connection to the storage server was lost");
        return;
      }
      wire::reader in(payload);
      try {
        switch (kind) {
        case wire::revoke:
        case wire::modified: {
          uint32_t const n = in.u32();
          for (uint32_t i = 0; i < n && !in.failed(); ++i) {
            uint32_t const index = in.u32();
            if (in.failed())
              break;
            if (kind == wire::revoke) {
              on_revoke(index);
              continue;
            }
            auto found = watches.find(index);
            if (found != watches.end()) {
              raised.insert(raised.end(), found->second.begin(), found->second.end());
              watches.erase(found);
            }
          }
          break;
        }
        case wire::lock_result: {
          uint32_t const index = in.u32();
          uint8_t const status = in.u8();
          uint64_t const version = in.u64();
          if (in.complete())
            on_lock_result(index, status, version);
          break;
        }
        case wire::gc_roots_wanted: {
          uint64_t const collection = in.u64();
          if (in.complete())
            report_gc_roots(collection);
          break;
        }
        case wire::gc_done: {
          uint64_t const collection = in.u64();
          in.u64();
          if (in.complete() && collection > gc_finished) {
            gc_finished = collection;
            object_monitor::global_cs.notify_waiters();
          }
          break;
        }
        default:
          lose_connection("the storage server sent an unknown notice");
          return;
        }
        flush_releases();
      } catch (odb_error const&) {
        // The request connection failed; its own users see that.
      }
    }
    // Outside the monitor: an event's owner may do anything.
    for (event* e : raised)
      e->signal();
  }
}
