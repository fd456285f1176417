#include "platform/odb/server/storage_server.h"

#include "platform/odb/access_token.h"
#include "platform/odb/console.h"
#include "platform/odb/object.h"
#include "platform/odb/server/client_session.h"
#include "platform/odb/server/session.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool is_loopback_name(std::string const& host)
{
  return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "ip6-localhost" ||
         host == "localhost.localdomain";
}

// Binds the port on the IPv4 loopback address, and on the IPv6 one when the system has it.
bool listen_on(uint16_t port, std::vector<int>& sockets, std::string& error)
{
  int v4 = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(v4, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (v4 < 0 || bind(v4, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(v4, 64) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    if (v4 >= 0)
      close(v4);
    return false;
  }
  sockets.push_back(v4);

  int v6 = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (v6 >= 0) {
    setsockopt(v6, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    setsockopt(v6, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_port = htons(port);
    address6.sin6_addr = in6addr_loopback;
    if (bind(v6, reinterpret_cast<sockaddr*>(&address6), sizeof address6) == 0 &&
        listen(v6, 64) == 0)
      sockets.push_back(v6);
    else
      close(v6);
  }
  return true;
}

std::string peer_name(sockaddr_storage const& address)
{
  char text[INET6_ADDRSTRLEN] = "?";
  uint16_t port = 0;
  if (address.ss_family == AF_INET) {
    auto const* v4 = reinterpret_cast<sockaddr_in const*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    auto const* v6 = reinterpret_cast<sockaddr_in6 const*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  return std::string(text) + ":" + std::to_string(port);
}

} // namespace

std::atomic<unsigned> storage_server::gc_report_limit_ms{30000};

storage_server::~storage_server()
{
  for (listener const& l : listeners)
    close(l.fd);
  reap(true);
  if (gc_thread.joinable())
    gc_thread.join();
  for (int fd : wake) {
    if (fd >= 0)
      close(fd);
  }
}

std::string storage_server::storage_path(std::string const& config_path, long number)
{
  std::string stem = config_path;
  size_t const slash = stem.find_last_of('/');
  size_t const dot = stem.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    stem.erase(dot);
  return stem + "." + std::to_string(number) + ".odb";
}

bool storage_server::start(database_config const& config, std::string const& config_path,
                           std::string& error)
{
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  for (database_config::storage const& s : config.storages) {
    if (!is_loopback_name(s.host)) {
      console::to_log("Marlobase2: storage %ld at %s is not served here\n", s.number,
                      s.address.c_str());
      continue;
    }
    auto file = std::make_unique<storage_file>(storage_path(config_path, s.number),
                                               static_cast<uint32_t>(s.number));
    if (!file->open(error)) {
      error = "cannot open " + file->get_path() + ": " + error;
      return false;
    }
    std::vector<int> sockets;
    if (!listen_on(static_cast<uint16_t>(std::stoi(s.port)), sockets, error))
      return false;
    for (int fd : sockets)
      listeners.push_back(listener{fd, file.get()});
    storages.push_back(std::move(file));
  }
  if (storages.empty()) {
    error = "no storage of the configuration is on this machine";
    return false;
  }
  serves_all = storages.size() == config.storages.size();
  return true;
}

bool storage_server::publish_token(std::string const& config_path, std::string& error)
{
  token_text = access_token::make();
  return access_token::write(access_token::path_for(config_path), token_text, error);
}

void storage_server::stop()
{
  char const signal = 1;
  if (wake[1] >= 0 && write(wake[1], &signal, 1) < 0) {
    // A full pipe already holds a wake-up.
  }
}

void storage_server::accept_from(listener const& l)
{
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  int fd = accept4(l.fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
  if (fd < 0)
    return;
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto served = std::make_unique<connection>();
  connection* c = served.get();
  c->fd = fd;
  c->serial = ++last_connection;
  storage_file* storage = l.storage;
  std::string const peer = peer_name(address);
  std::lock_guard<std::mutex> guard(lock);
  c->thread = std::thread([this, c, storage, peer] {
    {
      // A recovery keeps new clients waiting until the storages hold the backup.
      std::unique_lock<std::mutex> waiting(lock);
      connections_changed.wait(waiting, [this] { return !recovering; });
    }
    {
      storage_session session(*this, *storage, c->fd, peer);
      session.run();
    }
    // Closed at once, so that the client sees the end without waiting for the next reaping.
    std::lock_guard<std::mutex> closing(lock);
    ::close(c->fd);
    c->fd = -1;
    c->finished = true;
    connections_changed.notify_all();
  });
  connections.push_back(std::move(served));
}

// Joins the threads of closed connections; with `all`, shuts every connection down first.
void storage_server::reap(bool all)
{
  std::list<std::unique_ptr<connection>> done;
  {
    std::lock_guard<std::mutex> guard(lock);
    for (auto it = connections.begin(); it != connections.end();) {
      if (all && (*it)->fd >= 0)
        shutdown((*it)->fd, SHUT_RDWR);
      if (all || (*it)->finished) {
        done.push_back(std::move(*it));
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (std::unique_ptr<connection>& c : done)
    c->thread.join();
}

void storage_server::run()
{
  std::vector<pollfd> watched;
  for (listener const& l : listeners)
    watched.push_back(pollfd{l.fd, POLLIN, 0});
  watched.push_back(pollfd{wake[0], POLLIN, 0});
  for (;;) {
    int const ready = poll(watched.data(), watched.size(), 1000);
    if (ready < 0 && errno != EINTR)
      break;
    if (watched.back().revents != 0)
      break;
    for (size_t i = 0; ready > 0 && i < listeners.size(); ++i) {
      if (watched[i].revents & POLLIN)
        accept_from(listeners[i]);
    }
    reap(false);
  }
  reap(true);
}

// ---- sessions

std::shared_ptr<client_session> storage_server::open_session(storage_file& storage, int request_fd)
{
  std::lock_guard<std::mutex> guard(sessions_lock);
  uint64_t id = 0;
  while (id == 0 || sessions.count(id) != 0) {
    if (getrandom(&id, sizeof id, 0) != sizeof id)
      id = 0;
  }
  auto session = std::make_shared<client_session>(id, request_fd);
  sessions[id] = registered{&storage, session};
  return session;
}

std::shared_ptr<client_session> storage_server::find_session(storage_file& storage, uint64_t id)
{
  std::lock_guard<std::mutex> guard(sessions_lock);
  auto found = sessions.find(id);
  if (found == sessions.end() || found->second.storage != &storage)
    return nullptr;
  return found->second.session.lock();
}

void storage_server::close_session(storage_file& storage,
                                   std::shared_ptr<client_session> const& session)
{
  {
    std::lock_guard<std::mutex> guard(sessions_lock);
    sessions.erase(session->id);
  }
  storage.locks().release_all(*session);
  session->end();
  std::lock_guard<std::mutex> guard(gc_lock);
  gc_changed.notify_all();
}

void storage_server::tell_all(uint8_t kind, std::string const& payload)
{
  std::vector<std::shared_ptr<client_session>> live;
  {
    std::lock_guard<std::mutex> guard(sessions_lock);
    for (auto const& entry : sessions) {
      if (auto session = entry.second.session.lock())
        live.push_back(session);
    }
  }
  for (auto const& session : live)
    session->post(kind, payload);
}

// ---- garbage collection

// What a collection has found reachable, per storage (by position). Objects at or above a
// storage's limit were made after the collection began and are kept. Once sealed, the lock
// tables treat unmarked objects as gone, so that no client receives one that is being removed.
struct gc_marks
{
  struct storage_marks
  {
    uint32_t limit;
    std::vector<uint64_t> bits;
  };

  std::mutex lock;
  bool sealed = false;
  std::vector<storage_marks> storages;

  // True when the object was not marked before.
  bool mark(size_t storage, uint32_t index)
  {
    std::lock_guard<std::mutex> guard(lock);
    storage_marks& s = storages[storage];
    if (index < first_object_index || index >= s.limit)
      return false;
    uint64_t& word = s.bits[(index - first_object_index) / 64];
    uint64_t const bit = uint64_t(1) << ((index - first_object_index) % 64);
    if (word & bit)
      return false;
    word |= bit;
    return true;
  }

  bool kept(size_t storage, uint32_t index)
  {
    storage_marks& s = storages[storage];
    if (index < first_object_index || index >= s.limit)
      return true;
    return (s.bits[(index - first_object_index) / 64] >> ((index - first_object_index) % 64)) & 1;
  }

  bool condemned(size_t storage, uint32_t index)
  {
    std::lock_guard<std::mutex> guard(lock);
    return sealed && !kept(storage, index);
  }
};

size_t storage_server::position_of(uint32_t storage_number) const
{
  for (size_t i = 0; i < storages.size(); ++i) {
    if (storages[i]->get_number() == storage_number)
      return i;
  }
  return storages.size();
}

bool storage_server::start_gc(uint64_t& number)
{
  std::lock_guard<std::mutex> guard(gc_lock);
  if (gc_running || !serves_all)
    return false;
  gc_running = true;
  number = ++gc_number;
  gc_roots.clear();
  if (gc_thread.joinable())
    gc_thread.join();
  gc_thread = std::thread([this, number] { collect(number); });
  return true;
}

void storage_server::gc_report(storage_file& storage, client_session& session,
                               uint64_t collection, std::vector<uint32_t> indexes)
{
  std::lock_guard<std::mutex> guard(gc_lock);
  if (!gc_running || collection != gc_number)
    return;
  std::vector<uint32_t>& roots = gc_roots[&storage];
  roots.insert(roots.end(), indexes.begin(), indexes.end());
  session.gc_reported = collection;
  gc_changed.notify_all();
}

bool storage_server::wait_for_reports(uint64_t number,
                                      std::vector<std::shared_ptr<client_session>> const& asked)
{
  std::unique_lock<std::mutex> guard(gc_lock);
  auto const deadline =
    std::chrono::steady_clock::now() + std::chrono::milliseconds(gc_report_limit_ms.load());
  return gc_changed.wait_until(guard, deadline, [&] {
    for (auto const& session : asked) {
      if (session->gc_reported != number && session->is_attached())
        return false;
    }
    return true;
  });
}

// Marks what the work list reaches. `current` reads through the writers (commits held back);
// otherwise through the collection's own readers.
bool storage_server::trace(gc_marks& marks, std::vector<std::pair<size_t, uint32_t>>& work,
                           bool current, std::vector<sqlite3*> const& readers)
{
  std::vector<uint64_t> references;
  std::string data;
  while (!work.empty()) {
    auto const [position, index] = work.back();
    work.pop_back();
    storage_file& storage = *storages[position];
    uint32_t class_id = 0;
    if (current) {
      if (!storage.read_current(index, class_id, data))
        continue;
    } else {
      sqlite_statement select(readers[position], "SELECT class, data FROM objects WHERE id = ?1");
      if (!select.ok())
        return false;
      sqlite3_bind_int64(select.get(), 1, index);
      if (sqlite3_step(select.get()) != SQLITE_ROW)
        continue;
      class_id = static_cast<uint32_t>(sqlite3_column_int64(select.get(), 0));
      void const* bytes = sqlite3_column_blob(select.get(), 1);
      data.assign(static_cast<char const*>(bytes),
                  static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
    }
    record_layout const* layout = storage.layout(class_id);
    references.clear();
    if (!layout || !layout->check(data, &references))
      continue;
    for (uint64_t id : references) {
      size_t const target = position_of(static_cast<uint32_t>(id >> 32));
      uint32_t const target_index = static_cast<uint32_t>(id);
      if (target < storages.size() && marks.mark(target, target_index))
        work.emplace_back(target, target_index);
    }
  }
  return true;
}

// Asks every client for the objects it holds, marks what the roots of the storages, those
// objects and everything touched meanwhile reach, then removes the rest with the commits held
// back for a moment.
void storage_server::collect(uint64_t number)
{
  auto marks = std::make_shared<gc_marks>();
  for (auto& storage : storages) {
    storage->locks().track(true);
    uint64_t const limit = storage->next_free_index();
    uint32_t const bounded = static_cast<uint32_t>(std::min<uint64_t>(limit, 0xFFFFFFFFull));
    marks->storages.push_back(
      gc_marks::storage_marks{bounded, std::vector<uint64_t>((bounded - first_object_index) / 64 + 1)});
  }
  std::vector<std::shared_ptr<client_session>> asked;
  {
    std::lock_guard<std::mutex> guard(sessions_lock);
    for (auto const& entry : sessions) {
      auto session = entry.second.session.lock();
      if (session && session->is_attached())
        asked.push_back(session);
    }
  }
  wire::writer request;
  request.u64(number);
  for (auto const& session : asked)
    session->post(wire::gc_roots_wanted, request.bytes);

  std::vector<sqlite3*> readers;
  bool ok = wait_for_reports(number, asked);
  if (!ok)
    console::to_log("Marlobase2: garbage collection %llu gave up: not every client told which "
                    "objects it holds\n", static_cast<unsigned long long>(number));
  std::vector<std::pair<size_t, uint32_t>> work;
  auto add_roots = [&](size_t position, std::vector<uint32_t> const& indexes) {
    for (uint32_t index : indexes) {
      if (marks->mark(position, index))
        work.emplace_back(position, index);
    }
  };
  for (size_t i = 0; ok && i < storages.size(); ++i) {
    std::string error;
    sqlite3* reader = storages[i]->open_reader(error);
    if (!reader) {
      console::to_log("Marlobase2: garbage collection: %s\n", error.c_str());
      ok = false;
      break;
    }
    readers.push_back(reader);
    add_roots(i, {first_object_index});
    std::lock_guard<std::mutex> guard(gc_lock);
    add_roots(i, gc_roots[storages[i].get()]);
  }
  // Concurrent marking; commits go on and are marked again below.
  ok = ok && trace(*marks, work, false, readers);

  uint64_t removed = 0;
  if (ok) {
    for (auto& storage : storages)
      storage->hold_commits();
    for (size_t i = 0; i < storages.size(); ++i) {
      size_t const position = i;
      storages[i]->locks().set_condemned(
        [marks, position](uint32_t index) { return marks->condemned(position, index); });
    }
    // Everything touched before the seal is marked with what it reaches; after it, objects
    // not marked are gone for the clients.
    auto retrace = [&] {
      bool any = false;
      for (size_t i = 0; i < storages.size(); ++i) {
        std::vector<uint32_t> const touched = storages[i]->locks().take_touched();
        any = any || !touched.empty();
        add_roots(i, touched);
      }
      return trace(*marks, work, true, readers) && any;
    };
    while (retrace()) {
    }
    {
      std::lock_guard<std::mutex> guard(marks->lock);
      marks->sealed = true;
    }
    retrace();
    for (size_t i = 0; i < storages.size() && ok; ++i) {
      uint64_t count = 0;
      std::string error;
      ok = storages[i]->remove_unwanted(
        [&marks, i](uint32_t index) { return marks->kept(i, index); }, count, error);
      if (!ok)
        console::to_log("Marlobase2: garbage collection: %s\n", error.c_str());
      removed += count;
    }
    for (auto& storage : storages) {
      storage->release_commits(ok);
      storage->locks().set_condemned(nullptr);
    }
  }
  for (sqlite3* reader : readers)
    sqlite3_close(reader);
  for (auto& storage : storages)
    storage->locks().track(false);

  wire::writer done;
  done.u64(number);
  done.u64(ok ? removed : 0);
  tell_all(wire::gc_done, done.bytes);
  std::lock_guard<std::mutex> guard(gc_lock);
  gc_running = false;
}

// ---- backup and recovery

bool storage_server::maintain(uint8_t action, int requester_fd, std::string& message)
{
  std::lock_guard<std::mutex> serial(maintenance_lock);
  if (action == wire::maintenance_backup) {
    for (auto& storage : storages) {
      std::string error;
      if (!storage->backup(error)) {
        message = "the backup of " + storage->get_path() + " failed: " + error;
        return false;
      }
    }
    message = "backed up";
    return true;
  }
  {
    std::lock_guard<std::mutex> guard(gc_lock);
    if (gc_running) {
      message = "a garbage collection runs; try again when it is done";
      return false;
    }
    gc_running = true; // keeps collections out until the recovery is done
  }
  bool restored = true;
  for (auto& storage : storages) {
    if (access(storage->backup_path().c_str(), R_OK) != 0) {
      message = "there is no backup " + storage->backup_path();
      restored = false;
    }
  }
  if (restored) {
    std::unique_lock<std::mutex> guard(lock);
    recovering = true;
    std::vector<uint64_t> ending;
    for (auto const& c : connections) {
      if (c->fd >= 0 && c->fd != requester_fd) {
        shutdown(c->fd, SHUT_RDWR);
        ending.push_back(c->serial);
      }
    }
    connections_changed.wait(guard, [&] {
      for (auto const& c : connections) {
        if (!c->finished && std::find(ending.begin(), ending.end(), c->serial) != ending.end())
          return false;
      }
      return true;
    });
    guard.unlock();
    for (auto& storage : storages) {
      std::string error;
      if (!storage->restore(error)) {
        message = error;
        restored = false;
        break;
      }
    }
    guard.lock();
    recovering = false;
    connections_changed.notify_all();
  }
  if (restored)
    message = "recovered from the backup";
  std::lock_guard<std::mutex> guard(gc_lock);
  gc_running = false;
  return restored;
}
