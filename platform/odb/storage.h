#pragma once
// obj_storage: the client side of one storage of a database, reached over one connection to
// the storage server. It knows the handles of the storage's objects that this process holds,
// loads objects, keeps the class dictionary of the storage and sends the storage's part of a
// commit. Everything it does runs under the object monitor, which also keeps the requests on
// its connection in turn.
#include "platform/odb/record.h"
#include "platform/odb/wire.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class class_descriptor;
class database;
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

  obj_storage(database* db, int id, std::string host, std::string port);
  ~obj_storage();
  obj_storage(obj_storage const&) = delete;
  obj_storage& operator=(obj_storage const&) = delete;

  // Connects and greets the server; false with the reason when it cannot.
  bool open(std::string& error);
  void close();

  // Makes the handle's object resident. Throws odb_error when the storage has no such object
  // or cannot be reached. The caller holds the object monitor.
  void load(object_handle* handle, int flags);
  // Makes the non-resident stored objects among the handles resident with one request per
  // storage; handles that name no object stay as they are. The caller holds the monitor.
  void load(object_handle** handles, size_t n, int flags);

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
  // Sends one part of the storage's share of a commit (a count and records): a store frame, or
  // the final commit frame, whose answer it waits for. Throws odb_error when the server refuses
  // the commit or cannot be reached.
  void send_commit_part(std::string const& part, bool last);
  // After a failed commit: takes back on the server what was stored of it (when its commit
  // frame was not sent) and forgets the class ids, which may have gone with it.
  void abandon_commit(bool unfinished);

  // One request and its answer; throws odb_error on a failure answer or a lost connection.
  std::string exchange(uint8_t kind, std::string const& payload, uint8_t answer);
  void send_only(uint8_t kind, std::string const& payload);
  std::string receive_answer(uint8_t answer);
  void fail_connection(std::string const& reason);

  stored_class& class_for(uint32_t class_id);
  void receive_objects(std::string_view answer, std::vector<uint32_t> const& asked);
  bool materialize(object_handle* handle, uint32_t class_id, std::string_view record);
  object_handle* resolve(uint64_t id);

  database* const db;
  int const id;
  uint64_t const serial;
  std::string const host;
  std::string const port;
  int fd = -1;
  wire::frame_reader incoming;
  std::string broken; // why the connection is gone, empty while it works

  std::unordered_map<uint32_t, object_handle*> handles;
  std::unordered_map<uint32_t, std::unique_ptr<stored_class>> stored_classes;
  std::unordered_map<class_descriptor const*, known_class> known_classes;
  std::unordered_map<uint32_t, prefetched> neighbours;
  uint32_t next_free = 0; // the reserved range of object indexes
  uint32_t reserved_end = 0;
  uint32_t reservation = 64;

  std::atomic<uint64_t> bytes_from{0};
  std::atomic<uint64_t> bytes_to{0};
};
