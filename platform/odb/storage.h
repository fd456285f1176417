#pragma once
// obj_storage: the client side of one storage of a database, a session with the storage server
// over two connections (see wire.h): requests and their answers on the first, what the server
// tells unasked on the second, which a thread of its own reads. It knows the handles of the
// storage's objects that this process holds, loads objects, takes and gives back the session's
// locks, keeps the class dictionary of the storage and sends the storage's part of a commit.
//
// Its state is kept under the object monitor, but no task holds the monitor while it waits for
// the server: a request gives the monitor up from the moment it is sent until its answer has
// come (the requests of one connection go one at a time), and frames that need no answer
// (lock releases, the objects held for a collection) are queued and sent by the listener
// thread. Every answer is waited for at most answer_timeout_ms; a server that does not answer in
// time, or a connection that breaks, ends the session with a clear error (odb_error), and so do
// the requests of every other task on it.
#include "platform/odb/handle_index.h"
#include "platform/odb/record.h"
#include "platform/odb/wire.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class class_descriptor;
class database;
class event;
class object_handle;

class obj_storage
{
public:
  enum load_flags
  {
    lof_none = 0,
    // The server may send, with the objects asked for, objects that they refer to and that this
    // session has not yet received, so that a walk from them needs fewer requests.
    lof_neighbours = 4,
  };

  // `token` is the server's access token (access_token.h).
  obj_storage(database* db, int id, std::string host, std::string port, std::string token);
  ~obj_storage();
  obj_storage(obj_storage const&) = delete;
  obj_storage& operator=(obj_storage const&) = delete;

  // How long a request waits for the server's answer (and a connection or a send for the
  // server), in milliseconds; 60 seconds unless changed. Read when a connection opens.
  static std::atomic<uint32_t> answer_timeout_ms;

  // Connects and greets the server; false with the reason when it cannot.
  bool open(std::string& error);
  // Ends the session (its locks go): `break_off` ends every wait on it and every later
  // request fails, `wait_until_unused` waits until no task works with the storage any more
  // (both with the monitor held); `close` does both, ends the listener and closes the
  // connections (called without the monitor).
  void break_off();
  void wait_until_unused();
  void close();

  // Keeps the storage open while a task works with it (wait_until_unused waits for it). Taken
  // under the monitor; every operation that may wait for the server holds one.
  class use
  {
  public:
    explicit use(obj_storage& storage) : storage(storage) { ++storage.users; }
    ~use();
    use(use const&) = delete;
    use& operator=(use const&) = delete;

  private:
    obj_storage& storage;
  };

  // Makes sure that the session holds the object's lock at the server (a wire::lock_mode; with
  // `promotion`, the calling transaction holds the read lock and wants to write), waiting while
  // other sessions hold conflicting ones; a grant to an image of another version replaces it.
  // Throws odb_lock_error when it cannot be had, odb_error for a lost connection or an object
  // that no longer exists. The caller holds the object monitor, which a wait gives up.
  void lock(object_handle* handle, uint8_t mode, bool promotion);
  // `lock` for reading. An absent object comes with a load that the server answers with its
  // read lock and those of its neighbours, so that a walk over objects that the cache let go
  // asks once per group of them rather than once per object.
  void lock_for_read(object_handle* handle);
  // Gives back the server lock of a handle that the server asked for (false while a request for
  // it is under way); `flush_releases` sends what was given back. The caller holds the monitor.
  bool give_back(object_handle* handle);
  void flush_releases();
  // Raises the event once when another session commits a change of the object (see object.h).
  void watch(object_handle* handle, event& raised);

  // Asks the server for a garbage collection; true when one was started or follows the one that
  // runs. The caller holds the monitor. `wait_for_gc` waits, without the monitor, until the last
  // one started has ended.
  bool start_gc();
  bool wait_for_gc(std::chrono::steady_clock::time_point deadline);

  // Makes the handle's object resident. Throws odb_error when the storage has no such object
  // or cannot be reached. The caller holds the object monitor.
  void load(object_handle* handle, int flags);
  // Makes the non-resident stored objects among the handles resident with one request per
  // storage; handles that name no object stay as they are. The caller holds the monitor.
  void load(object_handle** handles, size_t n, int flags);
  // Makes resident what the resident images among the handles refer to through counted
  // references, and what those refer to, `levels` deep: one request per storage and level
  // rather than one per object that a walk meets. The caller holds the monitor.
  static void load_referenced(std::vector<object_handle*> const& handles, unsigned levels);

  // The bytes the storage occupies on the server.
  uint64_t get_used_size();
  int get_id() const { return id; }
  // A number that no other storage connection of the process has had, and the open connection
  // that has it (null once it is closed). Used under the object monitor.
  uint64_t get_serial() const { return serial; }
  static obj_storage* find_serial(uint64_t serial);
  database* get_database() const { return db; }
  uint64_t get_num_bytes_from() const { return bytes_from; }
  uint64_t get_num_bytes_to() const { return bytes_to; }
  void clear_num_bytes_in_out();

private:
  friend class database;
  friend class object_handle;
  friend class task_transaction;
  friend struct commit_batch;

  // What the storage's dictionary says of a class id, and the local class that loads it (looked
  // up again when libraries come or go).
  struct stored_class
  {
    std::string name;
    record_layout layout;
    class_descriptor* local = nullptr;
    uint64_t generation = ~uint64_t(0);
    record_codec::field_map targets;
  };

  // A local class and its id in the storage.
  struct known_class
  {
    std::string name;
    std::string signature;
    uint32_t id;
    uint64_t generation;
  };

  struct prefetched
  {
    uint32_t class_id;
    uint64_t version;
    uint8_t lock;
    std::string record;
  };

  // The handle of a stored object, made (not resident, not counted) when none exists yet.
  object_handle* handle_for(uint32_t index);
  object_handle* find_handle(uint32_t index) const;
  void forget(object_handle* handle);
  // Every handle of the storage, for closing.
  std::vector<object_handle*> all_handles() const;

  // A free object index for a new object.
  uint32_t allocate_index();
  // The storage's id of a class, defined in the storage's dictionary on first use.
  uint32_t class_id(class_descriptor const* cls);
  // Sends one part of the storage's share of a commit (a count and records, in pieces that lie
  // apart) as a store frame.
  void send_commit_part(std::span<std::string_view const> part);
  // The last part: a commit frame, a prepare or a commit_all frame (their fields in the first
  // piece), whose answer it waits for and returns. Throws odb_error when the server refuses
  // the commit or cannot be reached.
  std::string finish_commit(uint8_t kind, std::span<std::string_view const> part, uint8_t answer);
  // After a failed commit: takes back on the server what was stored of it (when its last frame
  // was not sent), and with a transaction id the share that it prepared.
  void abandon_commit(bool unfinished, uint64_t transaction);

  // One request and its answer; throws odb_error on a failure answer or a lost connection. The
  // caller holds the monitor, which is given up while the request waits.
  std::string exchange(uint8_t kind, std::string_view payload, uint8_t answer);
  // The same with a payload of pieces one after another, sent as they lie.
  std::string exchange(uint8_t kind, std::span<std::string_view const> pieces, uint8_t answer);
  // Sends a frame that has no answer now (a commit's parts keep their order with its requests).
  void send_now(uint8_t kind, std::span<std::string_view const> pieces);
  // Queues a frame that has no answer, for the listener to send.
  void send_later(uint8_t kind, std::string const& payload);
  // Sends what is queued; called with `sending` held and without the monitor.
  bool send_queued();
  void fail_connection(std::string const& reason);
  [[noreturn]] void throw_broken() const;

  // Records that may bring locks are being taken up: a revoke of a lock this process does not
  // know it holds waits until they are (see late_revokes).
  class intake
  {
  public:
    explicit intake(obj_storage& storage) : storage(storage) { ++storage.processing_objects; }
    ~intake();
    intake(intake const&) = delete;
    intake& operator=(intake const&) = delete;

  private:
    obj_storage& storage;
  };

  stored_class& class_for(uint32_t class_id);
  void receive_objects(std::string_view answer, std::vector<uint32_t> const& asked);
  // Makes the image of the record resident, unless the handle has an image of that version
  // already. An image of another version is replaced with `replace`; otherwise it stays and
  // the result is false. The monitor may be given up meanwhile (to learn of a class).
  bool materialize(object_handle* handle, uint32_t class_id, std::string_view record,
                   uint64_t version, bool replace);
  // Drops a resident image whatever locks it has (its handle stays); the caller makes sure no
  // transaction of this process is inside it.
  void discard_image(object_handle* handle);
  // A server lock that came with a record for a handle that this process knows.
  void take_lock(object_handle* handle, uint8_t mode, uint64_t version, uint32_t class_id,
                 std::string_view record);
  void forget_neighbours();
  void use_neighbour(object_handle* handle,
                     std::unordered_map<uint32_t, prefetched>::iterator early);
  object_handle* resolve(uint64_t id);
  bool connect_second(std::string const& token, std::string& error);
  void listen();
  void on_revoke(uint32_t index);
  void settle_late_revokes();
  void on_lock_result(uint32_t index, uint8_t status, uint64_t version);
  void report_gc_roots(uint64_t collection);
  void lose_connection(std::string const& reason);
  std::string object_name(uint32_t index) const;

  database* const db;
  int const id;
  uint64_t const serial;
  std::string const host;
  std::string const port;
  std::string const token;
  // The connections stay open (and their numbers this storage's) until close(); a session that
  // fails only shuts them down.
  int fd = -1;
  wire::frame_reader incoming; // read by the task whose request is under way
  std::string broken;          // why the connection is gone, empty while it works
  uint64_t session_id = 0;
  int notify_fd = -1;
  int wake_fd = -1; // tells the listener that frames are queued, or that the storage closes
  std::thread listener;
  bool closing = false;
  bool requesting = false; // a request waits for its answer
  unsigned in_network = 0; // tasks that use the connection without the monitor
  unsigned users = 0;      // tasks inside an operation (see `use`)
  std::mutex sending;      // whole frames go out one at a time; never taken under the monitor
  std::mutex queue_lock;   // the queued frames (taken briefly, with or without the monitor)
  std::string queued;
  // Server locks given back and not yet sent: index and the mode this process held.
  std::vector<std::pair<uint32_t, uint8_t>> pending_release;
  void give_up(uint32_t index, uint8_t mode) { pending_release.emplace_back(index, mode); }
  std::unordered_map<uint32_t, std::vector<event*>> watches;
  // Revokes of locks this process does not know it holds, which came while an answer that may
  // bring them was awaited or read; settled when it has been read.
  std::unordered_set<uint32_t> late_revokes;
  unsigned processing_objects = 0;
  bool settling = false;
  uint64_t gc_started = 0; // the number of the last collection this session started
  uint64_t gc_finished = 0;

  handle_index handles;
  std::unordered_map<uint32_t, std::unique_ptr<stored_class>> stored_classes;
  std::unordered_map<class_descriptor const*, known_class> known_classes;
  std::unordered_map<uint32_t, prefetched> neighbours;
  uint32_t next_free = 0; // the reserved range of object indexes
  uint32_t reserved_end = 0;
  uint32_t reservation = 64;

  std::atomic<uint64_t> bytes_from{0};
  std::atomic<uint64_t> bytes_to{0};
};
