#pragma once
// The storage server: serves each storage of a database configuration on its port of the
// loopback interface, one thread per connection, until it is told to stop. It keeps the
// clients' sessions, commits transactions that span several of its storages, collects garbage
// across all its storages, and makes and restores backups.
//
// A storage whose file cannot be written when the server starts (a full disk, a file size
// limit), or all of them when the access token cannot be written, are served read-only: clients
// read and lock, and every write is refused with the reason.
#include "platform/odb/database_config.h"
#include "platform/odb/server/server_settings.h"
#include "platform/odb/server/storage_file.h"
#include "utility/KeeperLock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class client_session;
struct gc_marks;

class storage_server
{
public:
  explicit storage_server(server_settings settings = {});
  ~storage_server();
  storage_server(storage_server const&) = delete;
  storage_server& operator=(storage_server const&) = delete;

  // Opens the storage files (beside the configuration file, named after it; the files and their
  // folder private to this user), settles the transactions that an earlier run left half done,
  // and listens on the storages' ports. A file that exists but cannot be written is served
  // read-only. False with the reason when a file or a port cannot be used, or at once when
  // another server serves the configuration (it holds "<configuration>.lock" for its life).
  bool start(database_config const& config, std::string const& config_path, std::string& error);
  // How long a start waits for another server of the configuration that is itself starting.
  static constexpr std::chrono::seconds starting_server_wait{10};
  // After a start that failed: whether a storage file holds no database (storage_file::is_damage).
  bool found_damaged_storage() const { return damaged_storage; }
  // After a start that failed: whether a storage file could not be opened, and not for damage.
  bool found_unopenable_storage() const { return unopenable_storage; }
  // Writes a new access token beside the configuration (after `start`, once the ports are
  // this server's). When it cannot be written, the token of the last run is used again and
  // every storage is served read-only; false when there is none either.
  bool publish_token(std::string const& config_path, std::string& error);
  // Accepts and serves connections until `stop` is called (from a signal handler too).
  void run();
  void stop();
  // Makes `run` end once `starter` is no longer this process's parent (it ended without stopping
  // the server) and no client is connected any more. Never for a starter of 1 (a daemon's).
  void end_without(pid_t starter);

  server_settings const& get_settings() const { return settings; }

  // Sessions: made by a greeting, found by the second connection, ended with the request
  // connection (their locks go then).
  std::string const& token() const { return token_text; }
  std::shared_ptr<client_session> open_session(storage_file& storage, int request_fd);
  std::shared_ptr<client_session> find_session(storage_file& storage, uint64_t id);
  void close_session(storage_file& storage, std::shared_ptr<client_session> const& session);

  // Transactions over several storages (see wire::prepare). A share that a session has
  // prepared (written as pending) waits for its coordinator's commit; `abandon_share` drops it.
  void add_share(storage_file& storage, client_session& session, uint64_t transaction,
                 std::vector<uint32_t> indexes, std::vector<uint32_t> fresh);
  void abandon_share(storage_file& storage, client_session& session, uint64_t transaction);
  // The coordinator's commit: its own records and the decision in one durable commit, after
  // which the prepared shares of the other storages take effect. False (with the protocol's
  // failure code and the reason) when a share is missing or the commit fails: then nothing has
  // taken effect. `versions` gets the new version of each storage, the coordinator's first.
  bool commit_all(storage_file& coordinator, client_session& session, uint64_t transaction,
                  std::vector<uint32_t> const& others,
                  std::vector<storage_file::record> const& records,
                  std::vector<uint32_t> const& fresh, uint32_t& failure, std::string& error,
                  std::vector<std::pair<uint32_t, uint64_t>>& versions);
  // A session that ends: its shares that wait are dropped; those being committed are waited for.
  void end_shares(client_session& session);

  // Starts a garbage collection unless a storage of the configuration is served elsewhere (its
  // references could not be followed) or a storage is read-only; its number goes to `number`.
  // Asked for while one runs, it follows that one (what became garbage after that one began
  // goes too): the one that follows is numbered then, however many asked for it.
  bool start_gc(uint64_t& number);
  // After a stored commit: a collection that failed for want of room is started again once the
  // disk of the storages has more room than it had then.
  void resume_gc_with_room();
  // A client's objects for a collection.
  void gc_report(storage_file& storage, client_session& session, uint64_t collection,
                 std::vector<uint32_t> indexes);

  // A backup or a recovery of every storage (wire::maintenance_action). A recovery first ends
  // every connection but the requester's and keeps new ones waiting until it is done.
  bool maintain(uint8_t action, int requester_fd, std::string& message);

private:
  struct listener
  {
    int fd;
    storage_file* storage;
  };

  struct connection
  {
    int fd; // -1 once the session has closed it; guarded by `lock`
    uint64_t serial;
    std::thread thread;
    std::atomic<bool> greeted{false};
    std::atomic<bool> finished{false};
  };

  struct registered
  {
    storage_file* storage;
    std::weak_ptr<client_session> session;
  };

  // A prepared share of a transaction over several storages.
  struct share
  {
    storage_file* storage;
    client_session* session;
    std::vector<uint32_t> indexes;
    std::vector<uint32_t> fresh;
    bool claimed = false; // its coordinator is committing it
  };

  // False when no descriptor was left to accept with.
  bool accept_from(listener const& l);
  bool make_room();
  bool left_alone();
  void reap(bool all);
  void settle_shares();
  // Names this server's process and ports in its lock file, for a second server refused.
  void tell_serving();
  storage_file* storage_numbered(uint32_t number) const;
  // Runs the collection numbered, then those asked for meanwhile.
  void collect(uint64_t number);
  // One collection; the number of the one that follows it, 0 when none was asked for.
  uint64_t collect_once(uint64_t number);
  bool wait_for_reports(uint64_t number, std::vector<std::shared_ptr<client_session>> const& asked);
  void tell_all(uint8_t kind, std::string const& payload);
  size_t position_of(uint32_t storage_number) const;
  uint64_t free_room() const;
  bool trace(gc_marks& marks, std::vector<std::pair<size_t, uint32_t>>& work, bool current,
             std::vector<sqlite3*> const& readers);
  void trace_record(gc_marks& marks, std::vector<std::pair<size_t, uint32_t>>& work,
                    storage_file& storage, uint32_t class_id, std::string const& data);

  server_settings const settings;
  // Held from before the storages open until after they close; it names the ports once a client
  // can connect (the token written).
  std::unique_ptr<KeeperLock> keeper;
  std::string serving_description;
  std::vector<std::unique_ptr<storage_file>> storages;
  std::vector<listener> listeners;
  bool serves_all = false;
  bool damaged_storage = false;
  bool unopenable_storage = false;
  std::string token_text;
  int wake[2] = {-1, -1}; // written by stop() to end run()
  pid_t starter = 0;
  std::mutex lock;
  std::condition_variable connections_changed;
  bool recovering = false;
  std::list<std::unique_ptr<connection>> connections;
  uint64_t last_connection = 0;
  uint64_t refused_connections = 0;

  std::mutex sessions_lock;
  std::unordered_map<uint64_t, registered> sessions;

  std::mutex shares_lock;
  std::condition_variable shares_changed;
  std::multimap<uint64_t, share> shares; // by transaction

  std::mutex gc_lock;
  std::condition_variable gc_changed;
  bool gc_running = false;
  uint64_t gc_number = 0;
  // A collection was asked for while one ran: it follows as gc_number + 1.
  bool gc_follows = false;
  // A recovery keeps collections out.
  bool gc_held = false;
  // A collection failed for want of room, when the disk had `gc_room_at_failure` bytes free.
  bool gc_wanted_again = false;
  uint64_t gc_room_at_failure = 0;
  // A collection removed objects whose room stayed in the files; only the collection's thread.
  bool room_kept = false;
  std::unordered_map<storage_file*, std::vector<uint32_t>> gc_roots;
  std::thread gc_thread;

  std::mutex maintenance_lock;
};
