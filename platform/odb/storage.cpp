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
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <unordered_set>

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

std::chrono::milliseconds answer_limit()
{
  return std::chrono::milliseconds(obj_storage::answer_timeout_ms.load());
}

// Waits for a connection in progress until the deadline; true when it was made.
bool finish_connect(int fd, std::chrono::steady_clock::time_point deadline)
{
  for (;;) {
    auto const left = std::chrono::ceil<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      errno = ETIMEDOUT;
      return false;
    }
    pollfd watched{fd, POLLOUT, 0};
    int const ready = ::poll(&watched, 1, left.count() > INT_MAX ? INT_MAX : int(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0) {
      errno = ready == 0 ? ETIMEDOUT : errno;
      return false;
    }
    int failure = 0;
    socklen_t length = sizeof failure;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length);
    errno = failure;
    return failure == 0;
  }
}

// A connection to the server, within the answer time-out; its sends fail after that time too.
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
  auto const deadline = std::chrono::steady_clock::now() + answer_limit();
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0)
      continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0 &&
        (errno != EINPROGRESS || !finish_connect(fd, deadline))) {
      error = std::string("cannot connect to ") + host + ":" + port + ": " + std::strerror(errno);
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd >= 0) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto const ms = answer_limit().count();
    timeval limit{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  }
  return fd;
}

std::atomic<uint64_t> last_serial{0};
std::unordered_map<uint64_t, obj_storage*> live_storages;

} // namespace

std::atomic<uint32_t> obj_storage::answer_timeout_ms{60000};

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
  wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  fd = connect_to(host, port, error);
  if (fd < 0 || wake_fd < 0) {
    if (wake_fd < 0)
      error = std::string("cannot make an event: ") + std::strerror(errno);
    close();
    return false;
  }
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
      answers.receive(notify_fd, kind, answer, 0,
                      std::chrono::steady_clock::now() + answer_limit()) !=
        wire::receive_result::ok ||
      kind != wire::attached) {
    error = "the server refused the session's second connection";
    ::close(notify_fd);
    notify_fd = -1;
    return false;
  }
  return true;
}

obj_storage::use::~use()
{
  if (--storage.users == 0)
    object_monitor::global_cs.notify_waiters();
}

// The connections are shut down at once, which ends every wait on them; they are closed once
// no task uses them any more.
void obj_storage::break_off()
{
  if (closing)
    return;
  closing = true;
  lose_connection("the database was closed");
  if (notify_fd >= 0)
    shutdown(notify_fd, SHUT_RDWR);
  if (wake_fd >= 0) {
    uint64_t const one = 1;
    if (write(wake_fd, &one, sizeof one) < 0) {
      // A wake-up is pending already.
    }
  }
}

void obj_storage::wait_until_unused()
{
  while (users > 0 || in_network > 0)
    object_monitor::global_cs.wait();
}

void obj_storage::close()
{
  {
    monitor_section locked(object_monitor::global_cs);
    break_off();
    wait_until_unused();
  }
  if (listener.joinable())
    listener.join();
  for (int* open_fd : {&fd, &notify_fd, &wake_fd}) {
    if (*open_fd >= 0)
      ::close(*open_fd);
    *open_fd = -1;
  }
}

void obj_storage::throw_broken() const
{
  throw odb_error("Storage " + std::to_string(id) + ": " + broken);
}

// The session is over: the server ends it when its request connection goes.
void obj_storage::fail_connection(std::string const& reason)
{
  if (broken.empty())
    broken = reason;
  if (fd >= 0)
    shutdown(fd, SHUT_RDWR);
  throw_broken();
}

void obj_storage::send_later(uint8_t kind, std::string const& payload)
{
  std::string const frame = wire::make_frame(kind, payload);
  {
    std::lock_guard<std::mutex> guard(queue_lock);
    queued += frame;
  }
  bytes_to += frame.size();
  uint64_t const one = 1;
  if (wake_fd >= 0 && write(wake_fd, &one, sizeof one) < 0) {
    // A wake-up is pending already.
  }
}

bool obj_storage::send_queued()
{
  std::string frames;
  {
    std::lock_guard<std::mutex> guard(queue_lock);
    frames.swap(queued);
  }
  size_t done = 0;
  while (done < frames.size()) {
    ssize_t const n = ::send(fd, frames.data() + done, frames.size() - done, MSG_NOSIGNAL);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      return false;
  }
  return true;
}

void obj_storage::send_now(uint8_t kind, std::span<std::string_view const> pieces)
{
  if (!broken.empty())
    throw_broken();
  if (!pending_release.empty())
    flush_releases();
  bool sent;
  ++in_network;
  {
    monitor_released waiting(object_monitor::global_cs);
    std::lock_guard<std::mutex> guard(sending);
    sent = send_queued() && wire::send_frame(fd, kind, pieces);
  }
  --in_network;
  object_monitor::global_cs.notify_waiters();
  if (!sent)
    fail_connection("the connection to the storage server was lost");
  bytes_to += wire::header_size + wire::payload_size(pieces);
}

std::string obj_storage::exchange(uint8_t kind, std::string_view payload, uint8_t answer)
{
  return exchange(kind, std::span<std::string_view const>(&payload, 1), answer);
}

std::string obj_storage::exchange(uint8_t kind, std::span<std::string_view const> pieces,
                                  uint8_t answer)
{
  // One request at a time waits for its answer on the connection.
  while (requesting && broken.empty())
    object_monitor::global_cs.wait();
  if (!broken.empty())
    throw_broken();
  if (!pending_release.empty())
    flush_releases();
  requesting = true;
  ++in_network;
  bool sent;
  uint8_t got = 0;
  std::string reply;
  wire::receive_result result = wire::receive_result::failed;
  {
    monitor_released waiting(object_monitor::global_cs);
    {
      std::lock_guard<std::mutex> guard(sending);
      sent = send_queued() && wire::send_frame(fd, kind, pieces);
    }
    if (sent)
      result = incoming.receive(fd, got, reply, answer_spin_us,
                                std::chrono::steady_clock::now() + answer_limit());
  }
  requesting = false;
  --in_network;
  object_monitor::global_cs.notify_waiters();
  // Revokes that came meanwhile are settled once no answer could still bring their locks.
  if (kind != wire::load && processing_objects == 0)
    settle_late_revokes();
  if (!sent)
    fail_connection("the connection to the storage server was lost");
  bytes_to += wire::header_size + wire::payload_size(pieces);
  if (result == wire::receive_result::timed_out)
    fail_connection("the storage server did not answer within " +
                    std::to_string(answer_timeout_ms.load()) + " ms; the session was ended");
  if (result != wire::receive_result::ok)
    fail_connection(std::string("the storage server did not answer (") + wire::describe(result) +
                    ")");
  bytes_from += wire::header_size + reply.size();
  if (got == wire::failed) {
    wire::reader in(reply);
    uint32_t const code = in.u32();
    std::string const message = "Storage " + std::to_string(id) + " refused the request: " +
                                std::string(in.text());
    if (code == wire::fail_full)
      throw odb_full_error(message);
    throw odb_error(message);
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
  use working(*this);
  std::string const answer = exchange(wire::storage_info, std::string(), wire::storage_usage);
  wire::reader in(answer);
  uint64_t const used = in.u64();
  if (!in.complete())
    fail_connection("the storage server sent a malformed answer");
  return used;
}

object_handle* obj_storage::find_handle(uint32_t index) const
{
  return handles.find(index);
}

object_handle* obj_storage::handle_for(uint32_t index)
{
  if (object_handle* known = handles.find(index))
    return known;
  object_handle* handle = object_handle::allocate(nullptr, this);
  handle->opid = index;
  handles.insert(index, handle);
  return handle;
}

// A handle that goes takes its server lock with it.
void obj_storage::forget(object_handle* handle)
{
  if (handles.find(handle->opid) == handle)
    handles.erase(handle->opid);
  if (handle->server_lock != wire::lock_none) {
    give_up(handle->opid, handle->server_lock);
    handle->server_lock = wire::lock_none;
  }
}

std::vector<object_handle*> obj_storage::all_handles() const
{
  std::vector<object_handle*> result;
  result.reserve(handles.size());
  handles.for_each([&](uint32_t, object_handle* handle) { result.push_back(handle); });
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
                              uint64_t version, bool replace)
{
  stored_class& stored = class_for(class_id);
  if (handle->is_resident()) {
    // Another task brought an image while the class was asked for.
    if (handle->version == version)
      return true;
    if (!replace)
      return false;
    discard_image(handle);
  }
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
      materialize(handle, class_id, record, version, true);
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
  intake taking_up(*this);
  wire::reader in(answer);
  uint32_t const n = in.u32();
  for (uint32_t i = 0; i < n && !in.failed(); ++i) {
    uint32_t const index = in.u32();
    uint32_t const class_id = in.u32();
    uint64_t const version = in.u64();
    uint8_t lock = in.u8();
    std::string_view const record = in.text();
    if (in.failed())
      break;
    // Others asked for this lock before this answer was read: it goes back at once.
    if (lock != wire::lock_none && late_revokes.erase(index) != 0) {
      give_up(index, lock);
      lock = wire::lock_none;
    }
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
      bool installed = false;
      try {
        installed = materialize(handle, class_id, record, version, false);
        if (!installed && lock != wire::lock_none)
          take_lock(handle, lock, version, class_id, record);
      } catch (...) {
        object_handle::release(handle);
        if (lock != wire::lock_none)
          give_up(index, lock);
        if (requested)
          throw;
        continue;
      }
      if (installed && lock != wire::lock_none && handle->server_pending == wire::lock_none &&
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
  // A revoke that comes while the class is asked for waits until the lock is taken up.
  intake taking_up(*this);
  ++handle->count; // kept while the class may be asked for
  try {
    if (!materialize(handle, record.class_id, record.record, record.version, false)) {
      if (record.lock != wire::lock_none)
        take_lock(handle, record.lock, record.version, record.class_id, record.record);
      object_handle::release(handle);
      return;
    }
  } catch (...) {
    object_handle::release(handle);
    if (record.lock != wire::lock_none)
      give_up(handle->opid, record.lock);
    throw;
  }
  if (record.lock != wire::lock_none && handle->server_pending == wire::lock_none &&
      handle->server_lock < record.lock)
    handle->server_lock = record.lock;
  object_handle::release(handle);
}

void obj_storage::load(object_handle* handle, int flags)
{
  if (handle->is_resident())
    return;
  monitor_section locked(object_monitor::global_cs);
  use working(*this);
  auto early = neighbours.find(handle->opid);
  if (early != neighbours.end()) {
    use_neighbour(handle, early);
    return;
  }
  wire::writer ask;
  ask.u8(static_cast<uint8_t>(flags));
  ask.u32(1);
  ask.u32(handle->opid);
  // The handle lives while the monitor is given up for the answer.
  ++handle->count;
  try {
    std::string const answer = exchange(wire::load, ask.bytes, wire::objects);
    receive_objects(answer, {handle->opid});
  } catch (...) {
    object_handle::release(handle);
    throw;
  }
  bool const resident = handle->is_resident();
  uint32_t const index = handle->opid;
  object_handle::release(handle);
  if (!resident)
    throw odb_error("Object " + std::to_string(id) + ":" + std::to_string(index) +
                    " does not exist");
}

void obj_storage::load_referenced(std::vector<object_handle*> const& handles, unsigned levels)
{
  // The monitor is given up only while a request waits: then an image that another task's
  // transaction drops must not take the handles of the level still to be walked with it, so
  // those are counted until the end. A walk that finds everything resident counts nothing.
  std::vector<object_handle*> counted;
  struct releaser
  {
    std::vector<object_handle*>& handles;
    ~releaser()
    {
      for (object_handle* handle : handles)
        object_handle::release(handle);
    }
  } release_counted{counted};
  // The handles met so far, sorted: each is walked once, without a node of a set per handle.
  std::vector<object_handle*> level;
  for (object_handle* handle : handles) {
    if (handle)
      level.push_back(handle);
  }
  std::sort(level.begin(), level.end());
  level.erase(std::unique(level.begin(), level.end()), level.end());
  std::vector<object_handle*> seen = level;
  std::vector<object_handle*> referred;
  std::vector<object_handle*> next;
  std::vector<object_handle*> merged;
  std::vector<object_handle*> absent;
  for (; levels > 0 && !level.empty(); --levels) {
    referred.clear();
    for (object_handle* handle : level) {
      if (!handle->is_resident())
        continue;
      object const* const image = handle->obj;
      for (stored_field const& stored : image->cls->stored_fields()) {
        field_descriptor const& field = *stored.field;
        if (field.type != fld_reference || field.weak)
          continue;
        size_t const items = field.n_items != 0 ? field.n_items : image->cls->varying_count(image->size);
        char const* const at = reinterpret_cast<char const*>(image) + field.offset;
        for (size_t i = 0; i < items; ++i) {
          object_handle* target = nullptr;
          std::memcpy(&target, at + i * field.size, sizeof target);
          if (target)
            referred.push_back(target);
        }
      }
    }
    std::sort(referred.begin(), referred.end());
    referred.erase(std::unique(referred.begin(), referred.end()), referred.end());
    next.clear();
    std::set_difference(referred.begin(), referred.end(), seen.begin(), seen.end(), std::back_inserter(next));
    merged.clear();
    std::merge(seen.begin(), seen.end(), next.begin(), next.end(), std::back_inserter(merged));
    seen.swap(merged);
    absent.clear();
    for (object_handle* handle : next) {
      if (!handle->is_resident() && handle->is_persistent())
        absent.push_back(handle);
    }
    if (!absent.empty()) {
      if (levels > 1) {
        for (object_handle* handle : next) {
          ++handle->count;
          counted.push_back(handle);
        }
      }
      absent.front()->storage->load(absent.data(), absent.size(), lof_none);
    }
    level.swap(next);
  }
}

void obj_storage::load(object_handle** list, size_t n, int flags)
{
  monitor_section locked(object_monitor::global_cs);
  use working(*this);
  // Each storage loads its own; handles of this storage that a neighbour record serves need
  // no request. The handles live while the monitor is given up for answers.
  std::vector<object_handle*> elsewhere;
  std::vector<uint32_t> wanted;
  std::vector<object_handle*> kept;
  struct releaser
  {
    std::vector<object_handle*>& handles;
    ~releaser()
    {
      for (object_handle* handle : handles)
        object_handle::release(handle);
    }
  } release_kept{kept};
  for (size_t i = 0; i < n; ++i) {
    object_handle* handle = list[i];
    if (!handle || handle->is_resident() || !handle->is_persistent())
      continue;
    if (handle->storage != this) {
      elsewhere.push_back(handle);
      continue;
    }
    ++handle->count;
    kept.push_back(handle);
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
    if (!other) {
      elsewhere.erase(elsewhere.begin());
      continue;
    }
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

void obj_storage::send_commit_part(std::span<std::string_view const> part)
{
  send_now(wire::store, part);
}

std::string obj_storage::finish_commit(uint8_t kind, std::span<std::string_view const> part,
                                       uint8_t answer)
{
  return exchange(kind, part, answer);
}

void obj_storage::abandon_commit(bool unfinished, uint64_t transaction)
{
  known_classes.clear();
  if ((!unfinished && transaction == 0) || !broken.empty())
    return;
  wire::writer out;
  if (transaction != 0)
    out.u64(transaction);
  send_later(wire::abandon, out.bytes);
}

std::string obj_storage::object_name(uint32_t index) const
{
  return std::to_string(id) + ":" + std::to_string(index);
}

// ---- locks

void obj_storage::lock(object_handle* handle, uint8_t mode, bool promotion)
{
  use working(*this);
  uint32_t const limit = pessimistic_metaobject::lock_timeout_ms.load();
  auto const deadline =
    std::chrono::steady_clock::now() + std::chrono::milliseconds(limit) + lock_answer_grace;
  for (;;) {
    if (handle->server_lock >= mode)
      return;
    if (!broken.empty())
      throw_broken();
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
    // The request is under way from now on: an outcome that the second connection brings before
    // the answer is kept for it, and the handle lives until it is settled.
    handle->server_pending = mode;
    handle->pending_promotion = promotion;
    handle->pending_status = status_unsettled;
    ++handle->count;
    struct settled
    {
      object_handle* handle;
      ~settled()
      {
        handle->server_pending = wire::lock_none;
        object_monitor::global_cs.notify_waiters();
        object_handle::release(handle);
      }
    } settle{handle};
    std::string const answer = exchange(wire::lock, ask.bytes, wire::lock_answer);
    wire::reader in(answer);
    uint8_t status = in.u8();
    uint64_t version = in.u64();
    uint32_t const class_id = in.u32();
    std::string_view const record = in.text();
    if (!in.complete())
      fail_connection("the storage server sent a malformed answer");
    if (status == wire::lock_queued) {
      while (handle->pending_status == status_unsettled) {
        if (!object_monitor::global_cs.wait_until(deadline) &&
            handle->pending_status == status_unsettled) {
          // A grant that still comes is given back by the listener.
          handle->pending_status = status_lost;
          break;
        }
      }
      status = handle->pending_status == status_lost && broken.empty()
                 ? uint8_t(wire::lock_timed_out)
                 : handle->pending_status;
      version = handle->granted_version;
    }
    switch (status) {
    case wire::lock_granted:
      if (class_id != 0)
        materialize(handle, class_id, record, version, true);
      else if (handle->is_resident() && handle->version != version)
        discard_image(handle); // the access loads the current record
      handle->server_lock = std::max(handle->server_lock, mode);
      // Taken without a transaction lock (to make an image current): nothing would give it
      // back later, so a lock that others already wait for goes now.
      handle->server_pending = wire::lock_none;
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
      throw_broken();
    default:
      fail_connection("the storage server answered a lock request wrongly");
    }
  }
}

void obj_storage::lock_for_read(object_handle* handle)
{
  if (handle->server_lock >= wire::lock_read)
    return;
  if (!handle->is_resident() && handle->server_pending == wire::lock_none)
    load(handle, lof_neighbours);
  lock(handle, wire::lock_read, false);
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
  if (pending_release.empty() || !broken.empty())
    return;
  wire::writer out;
  out.u32(static_cast<uint32_t>(pending_release.size()));
  for (auto const& [index, mode] : pending_release) {
    out.u32(index);
    out.u8(mode);
  }
  pending_release.clear();
  send_later(wire::release, out.bytes);
}

void obj_storage::watch(object_handle* handle, event& raised)
{
  use working(*this);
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
  use working(*this);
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
  while (gc_finished < gc_started && broken.empty()) {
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
  handles.for_each([&](uint32_t index, object_handle*) { out.u32(index); });
  flush_releases();
  send_later(wire::gc_roots, out.bytes);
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
  if (!handle || (handle->server_lock == wire::lock_none &&
                  handle->server_pending == wire::lock_none)) {
    // Given back already, or about to be; or the lock comes with an answer not yet read, and
    // the revoke is settled once it has been read.
    if (!settling && (requesting || processing_objects > 0))
      late_revokes.insert(index);
    else
      give_up(index, wire::lock_write);
    return;
  }
  if (handle->server_pending != wire::lock_none) {
    // A request for the lock is under way. A task that waits for the write lock does not work
    // under its read lock yet: that one goes back (when the server granted the write lock
    // already and asked for that one, it asks again once the read lock comes back). Otherwise
    // the lock goes back when the transactions that the request serves are done with it.
    if (handle->pending_status == status_unsettled && !handle->pending_promotion &&
        handle->server_lock != wire::lock_none) {
      give_up(index, handle->server_lock);
      handle->server_lock = wire::lock_none;
    } else {
      handle->revoke_asked = true;
    }
    return;
  }
  if (handle->readers != 0 || handle->writer != nullptr)
    handle->revoke_asked = true;
  else
    give_back(handle);
}

obj_storage::intake::~intake()
{
  if (--storage.processing_objects == 0)
    storage.settle_late_revokes();
}

// The answers that could have brought the locks are read: each revoke is settled as if it came
// now.
void obj_storage::settle_late_revokes()
{
  if (late_revokes.empty())
    return;
  std::unordered_set<uint32_t> revoked;
  revoked.swap(late_revokes);
  settling = true;
  for (uint32_t index : revoked)
    on_revoke(index);
  settling = false;
  flush_releases();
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
  if (broken.empty())
    broken = reason;
  if (fd >= 0)
    shutdown(fd, SHUT_RDWR);
  pending_release.clear();
  late_revokes.clear();
  handles.for_each([&](uint32_t, object_handle* handle) {
    handle->server_lock = wire::lock_none;
    if (handle->server_pending != wire::lock_none && handle->pending_status == status_unsettled)
      handle->pending_status = status_lost;
  });
  object_monitor::global_cs.notify_waiters();
}

// Reads what the server tells on the second connection, and sends the frames that were queued
// for the first one; it never holds the monitor while it waits or sends.
void obj_storage::listen()
{
  wire::frame_reader told;
  for (;;) {
    // Frames already read wait no longer than queued ones.
    pollfd watched[2] = {{notify_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    if (::poll(watched, 2, told.has_buffered() ? 0 : -1) < 0 && errno != EINTR)
      return;
    if (told.has_buffered())
      watched[0].revents = POLLIN;
    if (watched[1].revents != 0) {
      uint64_t count;
      if (read(wake_fd, &count, sizeof count) < 0) {
        // Another wake-up took it.
      }
      bool sent;
      {
        std::lock_guard<std::mutex> guard(sending);
        sent = send_queued();
      }
      if (!sent) {
        monitor_section locked(object_monitor::global_cs);
        if (!closing)
          lose_connection("the connection to the storage server was lost");
      }
    }
    {
      monitor_section locked(object_monitor::global_cs);
      if (closing)
        return;
    }
    if (watched[0].revents == 0)
      continue;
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
