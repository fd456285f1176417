#include "platform/odb/storage.h"

#include "platform/odb/database.h"
#include "platform/odb/object.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/odb_error.h"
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

obj_storage::obj_storage(database* db, int id, std::string host, std::string port)
  : db(db), id(id), serial(++last_serial), host(std::move(host)), port(std::move(port))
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
    wire::writer hello;
    hello.u32(static_cast<uint32_t>(id));
    hello.u32(static_cast<uint32_t>(getpid()));
    std::string const answer = exchange(wire::hello, hello.bytes, wire::welcome);
    wire::reader in(answer);
    uint32_t const served = in.u32();
    in.u32();
    if (!in.complete() || served != static_cast<uint32_t>(id))
      throw odb_error("the server greeted for another storage");
  } catch (odb_error const& failure) {
    error = std::string("storage ") + std::to_string(id) + " at " + host + ":" + port + ": " +
            failure.what();
    close();
    return false;
  }
  return true;
}

void obj_storage::close()
{
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
  incoming = wire::frame_reader();
  if (broken.empty())
    broken = "the database was closed";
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
  wire::receive_result const result = incoming.receive(fd, got, reply);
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

void obj_storage::forget(object_handle* handle)
{
  auto found = handles.find(handle->opid);
  if (found != handles.end() && found->second == handle)
    handles.erase(found);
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

bool obj_storage::materialize(object_handle* handle, uint32_t class_id, std::string_view record)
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
  db->get_cache().insert(handle);
  return true;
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
    std::string_view const record = in.text();
    if (in.failed() || class_id == 0)
      continue;
    bool const requested = i < asked.size() && asked[i] == index;
    object_handle* handle = find_handle(index);
    if (handle && handle->is_resident())
      continue;
    if (requested || handle) {
      if (!handle)
        handle = handle_for(index);
      ++handle->count; // keeps it while the loader runs
      try {
        materialize(handle, class_id, record);
      } catch (...) {
        object_handle::release(handle);
        if (requested)
          throw;
        continue;
      }
      object_handle::release(handle);
    } else {
      if (neighbours.size() >= max_neighbours)
        neighbours.clear();
      neighbours[index] = prefetched{class_id, std::string(record)};
    }
  }
  if (in.failed())
    fail_connection("the storage server sent a malformed answer");
}

void obj_storage::load(object_handle* handle, int flags)
{
  if (handle->is_resident())
    return;
  monitor_section locked(object_monitor::global_cs);
  auto early = neighbours.find(handle->opid);
  if (early != neighbours.end()) {
    prefetched record = std::move(early->second);
    neighbours.erase(early);
    materialize(handle, record.class_id, record.record);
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
      prefetched record = std::move(early->second);
      neighbours.erase(early);
      materialize(handle, record.class_id, record.record);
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

void obj_storage::send_commit_part(std::string const& part, bool last)
{
  send_only(last ? wire::commit : wire::store, part);
  if (last)
    receive_answer(wire::committed);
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
