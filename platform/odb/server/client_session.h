#pragma once
// A client's session with one storage: its request connection, and the connection on which the
// server tells it things unasked (see wire.h). The lock table keeps the session's locks and
// watches in the fields below, under the table's own mutex.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class client_session : public std::enable_shared_from_this<client_session>
{
public:
  client_session(uint64_t id, int request_fd);
  ~client_session();
  client_session(client_session const&) = delete;
  client_session& operator=(client_session const&) = delete;

  uint64_t const id;

  // Takes the second connection; false when the session has one already or has ended.
  bool attach(int fd);
  bool is_attached();
  // Serves the second connection on the calling thread until it or the session ends: sends
  // what is posted, in order. When it ends, the request connection is shut down too, since a
  // client that can no longer be asked for its locks must not keep them.
  void serve_notifications();
  // Queues a frame for the second connection (dropped when there is none).
  void post(uint8_t kind, std::string_view payload);
  // The session is over: the second connection is shut down.
  void end();

  // Lock-table state (guarded by the lock table's mutex): the mode held per object, with
  // `revoke_sent` once the client was asked to give it back, and the watched objects.
  static constexpr uint8_t revoke_sent = 0x80;
  // The nodes of `held` come from a pool of the session's own: every new object of a commit is
  // held (read-locked) at once.
  std::pmr::unsynchronized_pool_resource held_nodes;
  std::pmr::unordered_map<uint32_t, uint8_t> held{&held_nodes};
  std::unordered_set<uint32_t> watched;
  // The objects reported by the client for the running garbage collection (its number).
  uint64_t gc_reported = 0;

  // Object indexes allocated to this session and not yet stored. A new object may be committed
  // once without a lock.
  bool is_new_object(uint32_t index);
  void allocated(uint32_t first, uint32_t count);
  void stored_new(uint32_t index);

private:
  struct allocation
  {
    uint32_t first;
    uint32_t count;
    std::vector<bool> stored;
  };
  allocation const* find_allocation(uint32_t index) const;

  std::mutex lock;
  int const request_fd;
  int notify_fd = -1;
  int wake_fd = -1;
  bool ended = false;
  std::vector<std::string> outbox;
  std::mutex allocations_lock; // a commit over several storages stores others' new objects
  std::vector<allocation> allocations;
};
