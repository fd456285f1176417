#pragma once
// The storage server: serves each storage of a database configuration on its port of the
// loopback interface, one thread per connection, until it is told to stop. It keeps the
// clients' sessions, collects garbage across all its storages, and makes and restores backups.
#include "platform/odb/database_config.h"
#include "platform/odb/server/storage_file.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class client_session;
struct gc_marks;

class storage_server
{
public:
  storage_server() = default;
  ~storage_server();
  storage_server(storage_server const&) = delete;
  storage_server& operator=(storage_server const&) = delete;

  // Opens the storage files (beside the configuration file, named after it) and listens on the
  // storages' ports. False with the reason when a file or a port cannot be used.
  bool start(database_config const& config, std::string const& config_path, std::string& error);
  // Writes a new access token beside the configuration (after `start`, once the ports are
  // this server's).
  bool publish_token(std::string const& config_path, std::string& error);
  // Accepts and serves connections until `stop` is called (from a signal handler too).
  void run();
  void stop();

  // The file of one storage: Marlobase2.cfg gives Marlobase2.0.odb, Marlobase2.1.odb, ...
  static std::string storage_path(std::string const& config_path, long number);

  // Sessions: made by a greeting, found by the second connection, ended with the request
  // connection (their locks go then).
  std::string const& token() const { return token_text; }
  std::shared_ptr<client_session> open_session(storage_file& storage, int request_fd);
  std::shared_ptr<client_session> find_session(storage_file& storage, uint64_t id);
  void close_session(storage_file& storage, std::shared_ptr<client_session> const& session);

  // Starts a garbage collection unless one runs or a storage of the configuration is served
  // elsewhere (its references could not be followed); its number goes to `number`.
  bool start_gc(uint64_t& number);
  // A client's objects for a collection.
  void gc_report(storage_file& storage, client_session& session, uint64_t collection,
                 std::vector<uint32_t> indexes);
  // How long a collection waits for the clients' objects before it gives up (milliseconds).
  static std::atomic<unsigned> gc_report_limit_ms;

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
    std::atomic<bool> finished{false};
  };

  struct registered
  {
    storage_file* storage;
    std::weak_ptr<client_session> session;
  };

  void accept_from(listener const& l);
  void reap(bool all);
  void collect(uint64_t number);
  bool wait_for_reports(uint64_t number, std::vector<std::shared_ptr<client_session>> const& asked);
  void tell_all(uint8_t kind, std::string const& payload);
  size_t position_of(uint32_t storage_number) const;
  bool trace(gc_marks& marks, std::vector<std::pair<size_t, uint32_t>>& work, bool current,
             std::vector<sqlite3*> const& readers);

  std::vector<std::unique_ptr<storage_file>> storages;
  std::vector<listener> listeners;
  bool serves_all = false;
  std::string token_text;
  int wake[2] = {-1, -1}; // written by stop() to end run()
  std::mutex lock;
  std::condition_variable connections_changed;
  bool recovering = false;
  std::list<std::unique_ptr<connection>> connections;
  uint64_t last_connection = 0;

  std::mutex sessions_lock;
  std::unordered_map<uint64_t, registered> sessions;

  std::mutex gc_lock;
  std::condition_variable gc_changed;
  bool gc_running = false;
  uint64_t gc_number = 0;
  std::unordered_map<storage_file*, std::vector<uint32_t>> gc_roots;
  std::thread gc_thread;

  std::mutex maintenance_lock;
};
