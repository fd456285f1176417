#pragma once
// The storage server: serves each storage of a database configuration on its port of the
// loopback interface, one thread per connection, until it is told to stop.
#include "platform/odb/database_config.h"
#include "platform/odb/server/storage_file.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  // Accepts and serves connections until `stop` is called (from a signal handler too).
  void run();
  void stop();

  // The file of one storage: Marlobase2.cfg gives Marlobase2.0.odb, Marlobase2.1.odb, ...
  static std::string storage_path(std::string const& config_path, long number);

private:
  struct listener
  {
    int fd;
    storage_file* storage;
  };

  struct connection
  {
    int fd; // -1 once the session has closed it; guarded by `lock`
    std::thread thread;
    std::atomic<bool> finished{false};
  };

  void accept_from(listener const& l);
  void reap(bool all);

  std::vector<std::unique_ptr<storage_file>> storages;
  std::vector<listener> listeners;
  int wake[2] = {-1, -1}; // written by stop() to end run()
  std::mutex lock;
  std::list<std::unique_ptr<connection>> connections;
};
