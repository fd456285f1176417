/*
 * Serves the storage files of one configuration to clients on the loopback addresses. Control runs
 * from start, which takes the keeper lock, opens files and ports and settles shares left by the
 * last run, through publish_token, which makes this process known as serving, to run, which gives
 * a thread to each accepted connection until stop is called or the starting program is gone.
 * Session threads come back here for commits over several storages, collections, backups and
 * recovery. Connections, sessions, shares and collection state have separate mutexes (lock,
 * sessions_lock, shares_lock, gc_lock); files are settled and restored with none of these four
 * held.
 */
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
#include <limits>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

bool is_loopback_name(std::string const& host)
{
  return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "ip6-localhost" ||
         host == "localhost.localdomain";
}

// Binds the port on the IPv4 loopback address, and on the IPv6 one when the system has it.
bool listen_on(uint16_t port, std::vector<int>& sockets, std::string& error)
{
  // SO_REUSEADDR lets a restarted server bind its port while connections of the previous run still
  // linger in the TCP stack.
  int v4 = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(v4, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (v4 < 0 || bind(v4, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(v4, 64) != 0) {
    // The message is built before close, which may overwrite errno.
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    if (v4 >= 0)
      close(v4);
    return false;
  }
  sockets.push_back(v4);

  // IPv6 is optional: when the socket, bind or listen fails, the port is served over IPv4 alone
  // and the function still succeeds. Only an IPv4 failure returns false, and nothing has been
  // added to sockets by then.
  int v6 = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (v6 >= 0) {
    setsockopt(v6, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Keeps this socket to IPv6 alone, apart from the IPv4 socket that already listens on the same
    // port.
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

storage_server::storage_server(server_settings settings) : settings(settings)
{
}

// The order matters. The listeners go first, so no client can connect; then the connections end,
// which also wakes a collection that waits for their reports; then the collection's thread is
// joined, since it works on the storages and the sessions' table, which must outlive it.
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

namespace {

// The part before the last slash: "/srv/a.cfg" gives "/srv", "/a.cfg" gives "/", and "a.cfg" gives
// ".", so the result always names a folder that stat can take.
std::string folder_of(std::string const& path)
{
  size_t const slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The folder of the storages is this user's alone when it belongs to the user.
void make_folder_private(std::string const& folder)
{
  // Leaves the folder alone when it cannot be examined, belongs to another user, or has no
  // permission bits for group and others already.
  struct stat status{};
  if (stat(folder.c_str(), &status) != 0 || status.st_uid != geteuid() || !(status.st_mode & 077))
    return;
  // The mask keeps the owner's own bits as they are and clears the rest: 0755 becomes 0700, and
  // 0550 becomes 0500.
  if (chmod(folder.c_str(), status.st_mode & 0700) == 0)
    console::to_log("Marlobase2: the folder %s was open to other users; it is now this user's "
                    "alone\n", folder.c_str());
}

} // namespace

// To be called once, before publish_token and run. Failures return false with the reason in error;
// what was opened until then stays with the object and goes with the destructor.
bool storage_server::start(database_config const& config, std::string const& config_path,
                           std::string& error)
{
  // Both ends are non-blocking, so stop can never hang on a full pipe.
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  make_folder_private(folder_of(config_path));
  // One that still starts (it names no port yet) is waited for, as its clients are: refused once it
  // serves, followed once it has ended without serving.
  auto const deadline = std::chrono::steady_clock::now() + starting_server_wait;
  std::string holder;
  // Take fills holder with what the present holder says of itself. That text contains ", port"
  // only after the other server has called tell_serving, so its absence means that it is still
  // starting. The lock is tried again every 20 ms until it is free, the holder serves, or the
  // deadline has passed.
  while (KeeperLock::Take(config_path + ".lock", std::string(), keeper, holder) == KeeperLock::Outcome::heldElsewhere) {
    if (holder.find(", port") != std::string::npos || std::chrono::steady_clock::now() > deadline) {
      error = "another server (" + holder + ") serves " + config_path + "; this one does not start";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string ports;
  for (database_config::storage const& s : config.storages) {
    if (!is_loopback_name(s.host)) {
      console::to_log("Marlobase2: storage %ld at %s is not served here\n", s.number,
                      s.address.c_str());
      continue;
    }
    // From here the storage is opened for writing, then read-only if that fails, and only then are
    // its ports bound, so no client can reach a storage that is not open.
    auto file = std::make_unique<storage_file>(database_config::storage_path(config_path, s.number),
                                               static_cast<uint32_t>(s.number));
    std::string write_error;
    if (!file->open(write_error, settings.synced_commits != 0)) {
      // SQLite names a full disk as an input/output error where it cannot make its log.
      constexpr uint64_t too_little_room = 1 << 20;
      // Below 1 MiB (1 << 20 = 1048576 bytes) of free room, the disk is named as the reason, with
      // SQLite's own message kept in brackets.
      if (storage_file::room_left(file->get_path()) < too_little_room)
        write_error = "there is no room left on the disk of " + folder_of(file->get_path()) + " (" +
                      write_error + ")";
      std::string read_error;
      // A damaged file is not served, not even to read.
      if (storage_file::is_damage(write_error) || !file->open_read_only(write_error, read_error)) {
        // The reason for the failed writing is reported, not read_error, as it is the first cause.
        // Exactly one of the two flags is set, so that a caller can tell damaged contents from a
        // file that could not be opened for another reason.
        error = "cannot open " + file->get_path() + ": " + write_error;
        damaged_storage = storage_file::is_damage(write_error);
        unopenable_storage = !damaged_storage;
        return false;
      }
      console::to_log("Marlobase2: storage %ld cannot be written (%s): it is served read-only "
                      "until the server starts again\n",
                      s.number, write_error.c_str());
    }
    std::vector<int> sockets;
    if (!listen_on(static_cast<uint16_t>(std::stoi(s.port)), sockets, error))
      return false;
    // The listener keeps a plain pointer to the file. It stays valid when the unique_ptr moves
    // into storages below, because the file object itself does not move, and storages is not
    // changed after start.
    for (int fd : sockets)
      listeners.push_back(listener{fd, file.get()});
    storages.push_back(std::move(file));
    ports += (ports.empty() ? "" : ", ") + s.port;
  }
  if (storages.empty()) {
    error = "no storage of the configuration is on this machine";
    return false;
  }
  // Both wordings, ", port " and ", ports ", contain the ", port" that a second server's start
  // looks for in the holder's text; a change here must be made there too. The text is only handed
  // to the keeper by tell_serving, once a token is in place.
  serving_description = KeeperLock::ThisProcess() + (storages.size() == 1 ? ", port " : ", ports ") + ports;
  // Collections and the clearing of old decisions need every storage of the configuration: a
  // storage served elsewhere may hold references or prepared shares that this server cannot see.
  serves_all = storages.size() == config.storages.size();
  // Runs before a client can be accepted, so no session sees objects of a transaction that is only
  // partly in effect here.
  settle_shares();
  return true;
}

// Call it after start and before run. token_text takes the new token only when its file has been
// written; otherwise it takes the one that is still in the file, and the storages refuse writes
// from then on.
bool storage_server::publish_token(std::string const& config_path, std::string& error)
{
  std::string const path = access_token::path_for(config_path);
  std::string const fresh = access_token::make();
  std::string write_error;
  if (access_token::write(path, fresh, write_error)) {
    token_text = fresh;
    tell_serving();
    return true;
  }
  // Without a new token the files cannot be trusted to take writes either; the data stays
  // readable with the token of the last run.
  std::string earlier;
  std::string read_error;
  if (!access_token::read(path, earlier, read_error)) {
    error = write_error + ", and there is no token of an earlier run (" + read_error + ")";
    return false;
  }
  token_text = earlier;
  std::string const why = "the access token cannot be written: " + write_error;
  for (auto& storage : storages)
    storage->stop_writing(why);
  console::to_log("Marlobase2: %s; every storage is served read-only, with the token of the "
                  "last run, until the server starts again\n",
                  why.c_str());
  tell_serving();
  return true;
}

// The keeper's text now names the ports, which ends the waiting of another server's start with a
// refusal.
void storage_server::tell_serving()
{
  if (keeper)
    keeper->describe(serving_description);
}

// Null when this server does not serve the number.
storage_file* storage_server::storage_numbered(uint32_t number) const
{
  size_t const position = position_of(number);
  return position < storages.size() ? storages[position].get() : nullptr;
}

// Shares of transactions over several storages that an earlier run left prepared take effect
// when their coordinator holds the decision, and are dropped otherwise; decisions that no share
// waits for any more go.
void storage_server::settle_shares()
{
  // Transactions with a share that could not be settled; their decisions must outlive this call,
  // or a later run would take the share back although the transaction was committed.
  std::unordered_set<uint64_t> waiting;
  for (auto& storage : storages) {
    for (auto const& [transaction, coordinator_number] : storage->prepared_transactions()) {
      storage_file* coordinator = storage_numbered(coordinator_number);
      if (!coordinator || !storage->is_writable()) {
        console::to_log("Marlobase2: storage %u holds a prepared share of a transaction that "
                        "cannot be settled now (%s); it waits\n",
                        storage->get_number(),
                        coordinator ? "the storage is read-only" : "its coordinator is not served here");
        waiting.insert(transaction);
        continue;
      }
      // The coordinator's file alone decides. Suppose storage 2 holds a share of a transaction
      // coordinated by storage 1: if storage 1 recorded the decision, the share takes effect; if
      // the server ended before that record was durable, the share is dropped and no storage shows
      // the transaction.
      bool const keep = coordinator->is_decided(transaction);
      std::vector<uint32_t> indexes;
      std::string failure;
      if (!storage->settle_prepared(transaction, keep, indexes, failure)) {
        console::to_log("Marlobase2: storage %u: a prepared share of a transaction cannot be "
                        "settled: %s\n",
                        storage->get_number(), failure.c_str());
        waiting.insert(transaction);
        continue;
      }
      console::to_log("Marlobase2: storage %u: a transaction left unfinished by the last run was "
                      "%s (%zu objects)\n",
                      storage->get_number(), keep ? "completed" : "taken back", indexes.size());
    }
  }
  // With a storage missing, a share that waits for one of these decisions might be in its file, so
  // the decisions stay.
  if (!serves_all)
    return;
  for (auto& storage : storages) {
    if (!storage->is_writable())
      continue;
    std::vector<uint64_t> done;
    for (uint64_t transaction : storage->decisions()) {
      if (waiting.count(transaction) == 0)
        done.push_back(transaction);
    }
    std::string failure;
    if (!storage->forget_decisions_now(done, failure))
      console::to_log("Marlobase2: storage %u: %s\n", storage->get_number(), failure.c_str());
  }
}

// Takes no lock and only writes a byte. The byte is never read, so the pipe stays readable and run
// ends even when stop was called before it began.
void storage_server::stop()
{
  char const signal = 1;
  if (wake[1] >= 0 && write(wake[1], &signal, 1) < 0) {
    // A full pipe already holds a wake-up.
  }
}

// A process id of 1 or less switches the watch off (starter = 0). Process 1 could not be told
// apart from the process that commonly adopts orphans.
void storage_server::end_without(pid_t starting_process)
{
  starter = starting_process > 1 ? starting_process : 0;
}

// The program that started the server is gone (a crash leaves no one to stop it) and its
// connections, like every other client's, have ended.
bool storage_server::left_alone()
{
  // When the starter ends, the system gives this process another parent, so a changed getppid
  // tells of its end without a signal or a handle.
  if (starter == 0 || getppid() == starter)
    return false;
  std::lock_guard<std::mutex> guard(lock);
  return connections.empty();
}

// Within the limit of connections, a new one takes the place of the oldest one that has not
// greeted yet, so that connections that never greet cannot keep clients out for long.
bool storage_server::make_room()
{
  // The caller holds lock. New connections go to the end of the list, so the first one found
  // without a greeting is the oldest.
  size_t live = 0;
  connection* oldest = nullptr;
  for (auto const& c : connections) {
    if (c->finished || c->fd < 0)
      continue;
    ++live;
    if (!oldest && !c->greeted)
      oldest = c.get();
  }
  if (live < settings.max_connections)
    return true;
  if (!oldest)
    return false;
  // Shutting the socket down makes its thread's reads and writes fail; that thread closes the
  // descriptor itself. Until it has, the old connection still counts, so with a limit of 100 there
  // may be 101 for a moment.
  shutdown(oldest->fd, SHUT_RDWR);
  oldest->greeted = true; // not chosen again while it ends
  return true;
}

// False only when the process or the system has run out of descriptors or memory, which tells run
// to pause. A client that left before it was accepted, or one that is refused, gives true.
bool storage_server::accept_from(listener const& l)
{
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  int fd = accept4(l.fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
  if (fd < 0)
    return errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM;
  int one = 1;
  // The protocol's small messages go out at once instead of waiting to be gathered into larger
  // packets.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::string const peer = peer_name(address);
  std::lock_guard<std::mutex> guard(lock);
  if (!make_room()) {
    ::close(fd);
    // Logs the 1st, 101st, 201st refusal and so on, so that a client that keeps trying cannot
    // flood the log.
    if (refused_connections++ % 100 == 0)
      console::to_log("Marlobase2: %u connections are served, as many as allowed; a new one "
                      "from %s was refused\n",
                      settings.max_connections, peer.c_str());
    return true;
  }
  // lock is held from here until the connection is in the list. The new thread takes the same lock
  // first, so it cannot finish, or be looked for, before it is listed. Its pointer c stays valid
  // because reap destroys a connection only after joining its thread.
  auto served = std::make_unique<connection>();
  connection* c = served.get();
  c->fd = fd;
  c->serial = ++last_connection;
  storage_file* storage = l.storage;
  try {
    c->thread = std::thread([this, c, storage, peer] {
      {
        // A recovery keeps new clients waiting until the storages hold the backup.
        std::unique_lock<std::mutex> waiting(lock);
        connections_changed.wait(waiting, [this] { return !recovering; });
      }
      try {
        storage_session session(*this, *storage, c->fd, peer, c->greeted);
        session.run();
      } catch (std::exception const& failure) {
        // Memory ran out for what this connection asked: it alone ends.
        console::to_log("Marlobase2: storage %u, client %s: closing the connection: %s\n",
                        storage->get_number(), peer.c_str(), failure.what());
      }
      // Closed at once, so that the client sees the end without waiting for the next reaping.
      std::lock_guard<std::mutex> closing(lock);
      ::close(c->fd);
      // Closing and clearing the descriptor happen under lock as one step. Otherwise reap,
      // make_room or maintain could shut down a number that the system has already given to
      // another connection.
      c->fd = -1;
      c->finished = true;
      connections_changed.notify_all();
    });
  } catch (std::exception const& failure) {
    console::to_log("Marlobase2: cannot serve a connection from %s: %s\n", peer.c_str(),
                    failure.what());
    ::close(fd);
    return true;
  }
  connections.push_back(std::move(served));
  return true;
}

// Joins the threads of closed connections; with `all`, shuts every connection down first.
void storage_server::reap(bool all)
{
  // The connections move to a list of their own, and the joins happen after lock is released: an
  // ending thread needs lock to mark itself finished, so joining under it would wait forever.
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
  // The wake pipe must stay the last entry: the pause polls it alone through watched.back(), and
  // the listeners keep the same positions in watched as in listeners.
  watched.push_back(pollfd{wake[0], POLLIN, 0});
  // Without descriptors left, accepting pauses for a moment instead of spinning.
  auto paused_until = std::chrono::steady_clock::time_point();
  bool told = false;
  for (;;) {
    bool const paused = std::chrono::steady_clock::now() < paused_until;
    pollfd* first = paused ? &watched.back() : watched.data();
    nfds_t const count = paused ? 1 : watched.size();
    // The time limit of a second makes finished threads be joined and the starter be checked even
    // when no client connects.
    int const ready = poll(first, count, paused ? 100 : 1000);
    if (ready < 0 && errno != EINTR)
      break;
    // A byte from stop, or an error on the pipe, ends the loop before more connections are
    // accepted.
    if (watched.back().revents != 0)
      break;
    for (size_t i = 0; !paused && ready > 0 && i < listeners.size(); ++i) {
      if (!(watched[i].revents & POLLIN) || accept_from(listeners[i]))
        continue;
      if (!told)
        console::to_log("Marlobase2: no file descriptors are left for new connections\n");
      told = true;
      paused_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
      break;
    }
    // A poll that was interrupted, or that watched only the pipe, leaves old results in the
    // entries; cleared, they cannot be taken for new events in the next round.
    for (pollfd& p : watched)
      p.revents = 0;
    reap(false);
    if (left_alone()) {
      console::to_log("Marlobase2: the program that started the server has ended; the server ends\n");
      break;
    }
  }
  reap(true);
}

// ---- sessions

std::shared_ptr<client_session> storage_server::open_session(storage_file& storage, int request_fd)
{
  std::lock_guard<std::mutex> guard(sessions_lock);
  uint64_t id = 0;
  // Draws again on 0, on an id in use and on a failed or short read, so a session's id is nonzero
  // and unique among those registered.
  while (id == 0 || sessions.count(id) != 0) {
    if (getrandom(&id, sizeof id, 0) != sizeof id)
      id = 0;
  }
  auto session = std::make_shared<client_session>(id, request_fd);
  // The table does not keep the session alive: find_session and tell_all turn its entry into a
  // shared pointer first and get null once the last owner is gone.
  sessions[id] = registered{&storage, session};
  return session;
}

std::shared_ptr<client_session> storage_server::find_session(storage_file& storage, uint64_t id)
{
  // An id is good only at the storage that opened it. An unknown id, another storage's id and a
  // session that is already destroyed all give null.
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
    // The order is needed. Out of the table first, so that nobody finds the session any more; then
    // its shares, which may have to wait for a commit that still uses this session and its locks;
    // only then are the locks released and the session ended.
    std::lock_guard<std::mutex> guard(sessions_lock);
    sessions.erase(session->id);
  }
  end_shares(*session);
  storage.locks().release_all(*session);
  session->end();
  std::lock_guard<std::mutex> guard(gc_lock);
  // Notified under gc_lock, so that wait_for_reports cannot miss it between testing its condition
  // and going to sleep; it then no longer waits for a session that is not attached.
  gc_changed.notify_all();
}

// ---- transactions over several storages

void storage_server::add_share(storage_file& storage, client_session& session,
                               uint64_t transaction, std::vector<uint32_t> indexes,
                               std::vector<uint32_t> fresh)
{
  // One transaction may have several entries, one for each prepared share. An entry holds a plain
  // pointer to the session, which holds good because close_session removes the session's entries
  // through end_shares before it ends the session.
  std::lock_guard<std::mutex> guard(shares_lock);
  shares.emplace(transaction, share{&storage, &session, std::move(indexes), std::move(fresh)});
}

void storage_server::abandon_share(storage_file& storage, client_session& session,
                                   uint64_t transaction)
{
  {
    std::lock_guard<std::mutex> guard(shares_lock);
    auto [first, last] = shares.equal_range(transaction);
    auto found = std::find_if(first, last, [&](auto const& entry) {
      return entry.second.storage == &storage && entry.second.session == &session;
    });
    // A claimed share belongs to the commit_all that runs now, which either puts it into effect or
    // gives it back.
    if (found == last || found->second.claimed)
      return;
    // Removed from the table before the file is touched: from here on commit_all cannot claim a
    // share that is being dropped.
    shares.erase(found);
  }
  std::vector<uint32_t> indexes;
  std::string error;
  if (!storage.settle_prepared(transaction, false, indexes, error))
    console::to_log("Marlobase2: storage %u: an abandoned share stays until the server starts "
                    "again: %s\n",
                    storage.get_number(), error.c_str());
}

bool storage_server::commit_all(storage_file& coordinator, client_session& session,
                                uint64_t transaction, std::vector<uint32_t> const& others,
                                std::vector<storage_file::record> const& records,
                                std::vector<uint32_t> const& fresh, uint32_t& failure,
                                std::string& error,
                                std::vector<std::pair<uint32_t, uint64_t>>& versions)
{
  // The shares are claimed for this commit: a session that ends waits for them, an abandon
  // leaves them. A refusal before the decision gives them back.
  std::vector<share*> claimed;
  // Must be called with shares_lock held, as both uses below do. It notifies because end_shares
  // may be waiting for one of these claims.
  auto give_back = [&](uint32_t code, std::string const& why) {
    for (share* s : claimed)
      s->claimed = false;
    shares_changed.notify_all();
    failure = code;
    error = why;
    return false;
  };
  {
    std::lock_guard<std::mutex> guard(shares_lock);
    auto [first, last] = shares.equal_range(transaction);
    for (uint32_t number : others) {
      if (!storage_numbered(number))
        return give_back(wire::fail_wrong_storage,
                         "storage " + std::to_string(number) +
                           " is not served by this server: a transaction cannot span servers");
      // Skipping claimed shares also catches a storage named twice: with others = {2, 2} and one
      // share in storage 2, the first round claims it, the second finds none and the commit is
      // refused.
      auto found = std::find_if(first, last, [&](auto const& entry) {
        return entry.second.storage->get_number() == number && !entry.second.claimed;
      });
      if (found == last || number == coordinator.get_number())
        return give_back(wire::fail_malformed, "storage " + std::to_string(number) +
                                                 " has no prepared share of the transaction");
      // These pointers are used after the lock is released. They stay valid because the map keeps
      // its entries in place while others come and go, and a claimed entry is erased only at the
      // end of this method.
      claimed.push_back(&found->second);
      found->second.claimed = true;
    }
  }
  storage_file::commit_options options;
  options.decide = transaction;
  uint32_t code = 0;
  std::string why;
  // The turning point: the coordinator writes its own records and the decision in one durable
  // transaction. Before it, a failure undoes everything; after it, the transaction is committed
  // and this method returns true whatever happens to the shares. shares_lock is not held here, so
  // other transactions go on while the file is synced.
  if (!coordinator.write_commit(records, options, code, why)) {
    std::lock_guard<std::mutex> guard(shares_lock);
    return give_back(code, why);
  }
  // Decided: the shares take effect. One that cannot be written now takes effect when the
  // server starts again; its storage takes no more writes until then.
  std::vector<uint32_t> indexes;
  for (storage_file::record const& r : records)
    indexes.push_back(r.index);
  for (uint32_t index : fresh)
    session.stored_new(index);
  versions.emplace_back(coordinator.get_number(), coordinator.locks().committed(session, indexes));
  bool all_settled = true;
  for (share* s : claimed) {
    std::vector<uint32_t> settled;
    std::string settle_error;
    if (!s->storage->settle_prepared(transaction, true, settled, settle_error)) {
      console::to_log("Marlobase2: storage %u: a committed transaction cannot be completed here "
                      "(%s); the storage is read-only until the server starts again, which "
                      "completes it\n",
                      s->storage->get_number(), settle_error.c_str());
      // With writes stopped, no later commit can build on objects that still lack this
      // transaction's changes. The version 0 reported for this storage stands beside the real ones
      // of the others.
      s->storage->stop_writing("a committed transaction waits to be completed: " + settle_error);
      all_settled = false;
      versions.emplace_back(s->storage->get_number(), 0);
      continue;
    }
    for (uint32_t index : s->fresh)
      s->session->stored_new(index);
    versions.emplace_back(s->storage->get_number(),
                          s->storage->locks().committed(*s->session, s->indexes));
  }
  {
    std::lock_guard<std::mutex> guard(shares_lock);
    // Erases by address, not by transaction: an unclaimed share of the same transaction stays for
    // abandon_share or end_shares.
    for (auto it = shares.lower_bound(transaction);
         it != shares.end() && it->first == transaction;) {
      if (std::find(claimed.begin(), claimed.end(), &it->second) != claimed.end())
        it = shares.erase(it);
      else
        ++it;
    }
    shares_changed.notify_all();
  }
  // If a share is still unsettled, the decision must stay in the coordinator's file, since
  // settle_shares looks for it there at the next start and would take the share back without it.
  if (all_settled)
    coordinator.forget_decision(transaction);
  return true;
}

void storage_server::end_shares(client_session& session)
{
  std::vector<std::pair<uint64_t, storage_file*>> dropped;
  {
    std::unique_lock<std::mutex> guard(shares_lock);
    // Waits while a commit_all has claimed a share of this session, because that commit still uses
    // the session's pointer. Unclaimed shares can be taken at once.
    shares_changed.wait(guard, [&] {
      for (auto const& entry : shares) {
        if (entry.second.session == &session && entry.second.claimed)
          return false;
      }
      return true;
    });
    for (auto it = shares.begin(); it != shares.end();) {
      if (it->second.session == &session) {
        dropped.emplace_back(it->first, it->second.storage);
        it = shares.erase(it);
      } else {
        ++it;
      }
    }
  }
  // The shares are already out of the table, so the file writes need no lock and no commit can
  // still claim them.
  for (auto const& [transaction, storage] : dropped) {
    std::vector<uint32_t> indexes;
    std::string error;
    if (!storage->settle_prepared(transaction, false, indexes, error))
      console::to_log("Marlobase2: storage %u: the share of a client that left stays until the "
                      "server starts again: %s\n",
                      storage->get_number(), error.c_str());
  }
}

void storage_server::tell_all(uint8_t kind, std::string const& payload)
{
  // The sessions are collected first and told after sessions_lock is released; the shared pointers
  // keep them alive meanwhile, and sessions can open and close during the posting.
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
// storage's limit were made after the collection began: they are kept, and traced like the
// others when they are reached. Once sealed, the lock tables treat unmarked objects as gone, so
// that no client receives one that is being removed.
struct gc_marks
{
  // limit is the first index that was free when the collection began. bits has one bit for each
  // index from first_object_index up to it; fresh lists the newer objects that were reached, so
  // that each is traced only once.
  struct storage_marks
  {
    uint32_t limit;
    std::vector<uint64_t> bits;
    std::unordered_set<uint32_t> fresh;
  };

  // Guards the marks and sealed between the collection's thread, the only one that marks, and the
  // session threads, which ask through condemned.
  std::mutex lock;
  bool sealed = false;
  std::vector<storage_marks> storages;

  // True when the object was not marked before.
  bool mark(size_t storage, uint32_t index)
  {
    std::lock_guard<std::mutex> guard(lock);
    storage_marks& s = storages[storage];
    if (index < first_object_index)
      return false;
    if (index >= s.limit)
      return s.fresh.insert(index).second;
    // An index 130 above first_object_index falls into word 130 / 64 = 2, at bit 130 % 64 = 2.
    uint64_t& word = s.bits[(index - first_object_index) / 64];
    uint64_t const bit = uint64_t(1) << ((index - first_object_index) % 64);
    if (word & bit)
      return false;
    word |= bit;
    return true;
  }

  // Takes no lock: condemned calls it with the lock held, and the removal calls it on the
  // collection's own thread, which is the only one that changes marks. Indexes below the first
  // object's and from limit on are kept without a mark.
  bool kept(size_t storage, uint32_t index)
  {
    storage_marks& s = storages[storage];
    if (index < first_object_index || index >= s.limit)
      return true;
    return (s.bits[(index - first_object_index) / 64] >> ((index - first_object_index) % 64)) & 1;
  }

  // False for every object until the seal, since an unmarked object may still be reached before
  // then.
  bool condemned(size_t storage, uint32_t index)
  {
    std::lock_guard<std::mutex> guard(lock);
    return sealed && !kept(storage, index);
  }
};

// Positions, not storage numbers, index the marks, the readers and the work list. The number of
// storages stands for "not served here", so callers must compare before using the result.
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
  if (!serves_all || gc_held)
    return false;
  for (auto const& storage : storages) {
    if (!storage->is_writable())
      return false;
  }
  // Requests during a run share one following collection, as the present one may already have
  // passed what they want gone. While 7 runs, every request is told 8, and collect goes on with 8
  // when 7 ends.
  if (gc_running) {
    gc_follows = true;
    number = gc_number + 1;
    return true;
  }
  gc_running = true;
  number = ++gc_number;
  gc_roots.clear();
  // The earlier thread has finished its last work under gc_lock once gc_running is false and has
  // only the closing message left to send, so joining it here with gc_lock held does not wait on
  // itself.
  if (gc_thread.joinable())
    gc_thread.join();
  gc_thread = std::thread([this, number] { collect(number); });
  return true;
}

// The disk of the first storage stands for all of them; without storages the result is the largest
// number.
uint64_t storage_server::free_room() const
{
  return storages.empty() ? std::numeric_limits<uint64_t>::max()
                          : storage_file::room_left(storages.front()->get_path());
}

void storage_server::resume_gc_with_room()
{
  {
    std::lock_guard<std::mutex> guard(gc_lock);
    // Tries again only when there is more room than when the last collection failed. If it failed
    // with 3 MB free, it stays put at 3 MB and starts at anything above, so a full disk does not
    // cause one vain collection after another.
    if (!gc_wanted_again || gc_running || free_room() <= gc_room_at_failure)
      return;
    gc_wanted_again = false;
  }
  // gc_lock is released by now, as start_gc takes it itself.
  uint64_t number = 0;
  if (start_gc(number))
    console::to_log("Marlobase2: garbage collection %llu takes up the one that lacked room\n",
                    static_cast<unsigned long long>(number));
}

void storage_server::gc_report(storage_file& storage, client_session& session,
                               uint64_t collection, std::vector<uint32_t> indexes)
{
  std::lock_guard<std::mutex> guard(gc_lock);
  // A report that arrives after its collection gave up or ended is ignored; its objects must not
  // count as roots of a later one, which asks the clients anew.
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
    std::chrono::steady_clock::now() + std::chrono::milliseconds(settings.gc_report_limit_ms);
  // A session counts as done when it has reported this number or is no longer attached, so a
  // client that leaves does not hold the collection up. False means that the time ran out with a
  // report still owing; nothing is removed then.
  return gc_changed.wait_until(guard, deadline, [&] {
    for (auto const& session : asked) {
      if (session->gc_reported != number && session->is_attached())
        return false;
    }
    return true;
  });
}

// Marks what one record refers to; what was not marked before goes on the work list.
void storage_server::trace_record(gc_marks& marks, std::vector<std::pair<size_t, uint32_t>>& work,
                                  storage_file& storage, uint32_t class_id,
                                  std::string const& data)
{
  record_layout const* layout = storage.layout(class_id);
  std::vector<uint64_t> references;
  if (!layout || !layout->check(data, &references))
    return;
  for (uint64_t id : references) {
    // A reference has the storage's number in its upper 32 bits and the object's index in the
    // lower ones: 0x0000000200010005 is object 65541 of storage 2. References thus lead from one
    // storage into another, which is why all are collected together.
    size_t const target = position_of(static_cast<uint32_t>(id >> 32));
    uint32_t const target_index = static_cast<uint32_t>(id);
    if (target < storages.size() && marks.mark(target, target_index))
      work.emplace_back(target, target_index);
  }
}

// Traces what the work list reaches. `current` reads through the writers (commits held back);
// otherwise through the collection's own readers.
bool storage_server::trace(gc_marks& marks, std::vector<std::pair<size_t, uint32_t>>& work,
                           bool current, std::vector<sqlite3*> const& readers)
{
  std::string data;
  // The work list is a stack of its own rather than a recursion, so a long chain of objects cannot
  // use up the thread's stack. It ends even with cycles, because trace_record adds only objects
  // that were not marked before.
  while (!work.empty()) {
    auto const [position, index] = work.back();
    work.pop_back();
    storage_file& storage = *storages[position];
    uint32_t class_id = 0;
    if (current) {
      // A reference to an object that does not exist leads nowhere and is no error.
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
      // Copied, since the bytes belong to the statement, which is finalised at the end of this
      // block, before trace_record reads them.
      data.assign(static_cast<char const*>(bytes),
                  static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
    }
    trace_record(marks, work, storage, class_id, data);
  }
  return true;
}

// Asks every client for the objects it holds and marks what the roots of the storages and
// those objects reach while commits go on. Then, with the commits held back, everything that a
// commit wrote meanwhile is traced again as it is now (what it refers to may have been moved
// there from an object traced before), with the prepared shares of transactions over several
// storages, which may take effect later, and with what clients received meanwhile; the rest is
// removed.
void storage_server::collect(uint64_t number)
{
  // Runs the collections that were asked for meanwhile on the same thread; collect_once returns 0
  // when none follows.
  while (number != 0)
    number = collect_once(number);
}

uint64_t storage_server::collect_once(uint64_t number)
{
  auto marks = std::make_shared<gc_marks>();
  for (auto& storage : storages) {
    // The lock tables start to note what is written and received before the limits are read and
    // the tracing begins, so that a change during the concurrent part is known later.
    storage->locks().track(true);
    uint64_t const limit = storage->next_free_index();
    uint32_t const bounded = static_cast<uint32_t>(std::min<uint64_t>(limit, 0xFFFFFFFFull));
    // One word for every 64 indexes and one more for the rest: 200 indexes give 200 / 64 + 1 = 4
    // words, and an empty range still gives 1.
    marks->storages.push_back(gc_marks::storage_marks{
      bounded, std::vector<uint64_t>((bounded - first_object_index) / 64 + 1), {}});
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
    bool grown = false;
    for (uint32_t index : indexes) {
      if (marks->mark(position, index)) {
        work.emplace_back(position, index);
        grown = true;
      }
    }
    return grown;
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
    // The root of each storage is always reachable; the objects that clients reported are added to
    // it, under gc_lock because reports come in from session threads.
    add_roots(i, {first_object_index});
    std::lock_guard<std::mutex> guard(gc_lock);
    add_roots(i, gc_roots[storages[i].get()]);
  }
  // Concurrent marking; commits go on and are traced again below.
  ok = ok && trace(*marks, work, false, readers);

  uint64_t removed = 0;
  bool lacked_room = false;
  if (ok) {
    // The storages are held in the same order as maintain holds them for a backup, so the two
    // cannot wait for each other crosswise.
    for (auto& storage : storages)
      storage->hold_commits();
    for (size_t i = 0; i < storages.size(); ++i) {
      size_t const position = i;
      storages[i]->locks().set_condemned(
        [marks, position](uint32_t index) { return marks->condemned(position, index); });
    }
    for (size_t i = 0; i < storages.size(); ++i) {
      std::vector<uint32_t> rewritten = storages[i]->locks().take_written();
      std::sort(rewritten.begin(), rewritten.end());
      rewritten.erase(std::unique(rewritten.begin(), rewritten.end()), rewritten.end());
      // The result of mark is ignored on purpose: an object traced before must be traced again, as
      // its record has changed. If A was traced, then B was moved from C into A, and C was traced
      // after that, only a second look at A finds B.
      for (uint32_t index : rewritten) {
        marks->mark(i, index);
        work.emplace_back(i, index);
      }
      // A prepared share has no object to start from yet, so its records are traced directly; what
      // they refer to must still exist if the share takes effect.
      for (auto const& [class_id, data] : storages[i]->pending_records())
        trace_record(*marks, work, *storages[i], class_id, data);
    }
    ok = trace(*marks, work, true, readers);
    // Objects that clients received meanwhile, until none is new; then the seal, after which
    // clients receive no unmarked object, and what came just before it.
    auto retrace = [&] {
      bool grown = false;
      // add_roots comes first in the expression, so that it runs for every storage even when an
      // earlier one has already grown. Reversed, the touched objects taken from later storages
      // would be skipped.
      for (size_t i = 0; i < storages.size(); ++i)
        grown = add_roots(i, storages[i]->locks().take_touched()) || grown;
      ok = ok && trace(*marks, work, true, readers);
      return ok && grown;
    };
    // Ends, because another round needs a newly marked object and their number is finite; a failed
    // trace ends it too.
    while (retrace()) {
    }
    {
      std::lock_guard<std::mutex> guard(marks->lock);
      // Set under the marks' lock, so that condemned sees either the time before or after the
      // seal. An object handed out just before is found by the last retrace below, ahead of the
      // removal.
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
      lacked_room = !ok && storage_file::lacks_room(error);
      removed += count;
    }
    // Every storage is released, also after a failure, or its commits would stay blocked. With ok
    // false the removals are dropped; a release that fails here makes the storages after it drop
    // theirs as well.
    for (auto& storage : storages) {
      std::string error;
      if (!storage->release_commits(ok, error)) {
        console::to_log("Marlobase2: garbage collection: %s\n", error.c_str());
        lacked_room = lacked_room || storage_file::lacks_room(error);
        ok = false;
      }
      // Lifted only after this storage's removal is committed or dropped, so that no client gets
      // an object that is about to go.
      storage->locks().set_condemned(nullptr);
    }
  }
  // There may be fewer readers than storages when opening one failed; they match the first
  // storages by position. They must be closed before give_back_room below.
  for (size_t i = 0; i < readers.size(); ++i)
    storages[i]->close_reader(readers[i]);
  for (auto& storage : storages)
    storage->locks().track(false);
  // Room that an earlier collection freed but could not give back goes now.
  if (ok && (removed > 0 || room_kept)) {
    room_kept = false;
    for (auto& storage : storages) {
      std::string error;
      if (!storage->give_back_room(error)) {
        room_kept = true;
        lacked_room = lacked_room || storage_file::lacks_room(error);
      }
    }
  }

  wire::writer done;
  done.u64(number);
  // A failed collection reports 0 removed, whatever was counted before the failure.
  done.u64(ok ? removed : 0);
  uint64_t const room = lacked_room ? free_room() : 0;
  uint64_t next = 0;
  {
    // Before the clients hear of the end: a commit that follows it may take the collection up.
    std::lock_guard<std::mutex> guard(gc_lock);
    if (gc_follows) {
      gc_follows = false;
      // Becomes exactly the number that start_gc promised to those who asked during this run.
      // gc_running stays true, so that no second thread starts in between.
      next = ++gc_number;
      gc_roots.clear();
    } else {
      gc_running = false;
    }
    gc_wanted_again = lacked_room && next == 0;
    gc_room_at_failure = room;
  }
  tell_all(wire::gc_done, done.bytes);
  return next;
}

// ---- backup and recovery

namespace {

// Describes the first storage that cannot be written, or gives an empty text when all can be.
std::string read_only_storages(std::vector<std::unique_ptr<storage_file>> const& storages)
{
  for (auto const& storage : storages) {
    if (!storage->is_writable())
      return "storage " + std::to_string(storage->get_number()) + " is read-only: " +
             storage->read_only_reason();
  }
  return std::string();
}

} // namespace

// One backup or recovery at a time, and only while every storage is writable. An action other than
// maintenance_backup is taken as a recovery. requester_fd is the connection that asked, which must
// survive to receive the answer.
bool storage_server::maintain(uint8_t action, int requester_fd, std::string& message)
{
  std::lock_guard<std::mutex> serial(maintenance_lock);
  message = read_only_storages(storages);
  if (!message.empty())
    return false;
  if (action == wire::maintenance_backup) {
    // The backups show one moment of every storage: snapshots taken with the commits held.
    std::vector<sqlite3*> snapshots;
    std::string error;
    // All storages are held before the first snapshot. A transaction caught between its decision
    // and its shares is then in the backup as a decision and a prepared share, which settle_shares
    // completes after a recovery. The copying itself happens after the release, so commits wait
    // only for the snapshots.
    for (auto& storage : storages)
      storage->hold_writer();
    for (auto& storage : storages) {
      sqlite3* snapshot = storage->begin_snapshot(error);
      if (!snapshot) {
        message = "the backup of " + storage->get_path() + " failed: " + error;
        break;
      }
      snapshots.push_back(snapshot);
    }
    for (auto& storage : storages)
      storage->release_writer();
    bool made = snapshots.size() == storages.size();
    for (size_t i = 0; made && i < storages.size(); ++i) {
      if (!storages[i]->backup_from(snapshots[i], error)) {
        message = "the backup of " + storages[i]->get_path() + " failed: " + error;
        made = false;
      }
    }
    // snapshots may be shorter than storages after a failure; since the loop above stops at the
    // first one, snapshot i still belongs to storage i.
    for (size_t i = 0; i < snapshots.size(); ++i)
      storages[i]->close_reader(snapshots[i]);
    if (made)
      message = "backed up";
    return made;
  }
  {
    std::lock_guard<std::mutex> guard(gc_lock);
    if (gc_running) {
      message = "a garbage collection runs; try again when it is done";
      return false;
    }
    gc_held = true; // keeps collections out until the recovery is done
  }
  bool restored = true;
  // Every backup is looked for before a client is disconnected, so a missing one costs nobody the
  // connection.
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
      // The requester's own connection is left out: its thread is the one waiting below and could
      // never finish.
      if (c->fd >= 0 && c->fd != requester_fd) {
        shutdown(c->fd, SHUT_RDWR);
        ending.push_back(c->serial);
      }
    }
    // Waits only for the connections noted by serial number. Clients accepted meanwhile are held
    // at the recovering flag and do not end, so waiting for an empty list would never finish. One
    // that reap has already removed counts as ended. The wait gives lock up, which the ending
    // threads need.
    connections_changed.wait(guard, [&] {
      for (auto const& c : connections) {
        if (!c->finished && std::find(ending.begin(), ending.end(), c->serial) != ending.end())
          return false;
      }
      return true;
    });
    // Restoring runs without lock, so that run can go on accepting and reaping; recovering keeps
    // the new clients from opening sessions on storages that are being replaced.
    guard.unlock();
    for (auto& storage : storages) {
      std::string error;
      if (!storage->restore(error)) {
        message = error;
        restored = false;
        break;
      }
    }
    // The restored files may hold prepared shares and decisions from the moment of the backup;
    // they are settled before clients are let in.
    if (restored)
      settle_shares();
    guard.lock();
    // Cleared after a failure as well, or the waiting clients would never be served.
    recovering = false;
    connections_changed.notify_all();
  }
  if (restored)
    message = "recovered from the backup";
  std::lock_guard<std::mutex> guard(gc_lock);
  // Also reached when the recovery failed or a backup was missing, so that collections are
  // possible again.
  gc_held = false;
  return restored;
}
