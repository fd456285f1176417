#pragma once
// database: a connection to the storages named by a database configuration file.
#include "platform/odb/metaobject.h"
#include "platform/odb/object_cache.h"
#include "platform/odb/ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class obj_storage;

class database
{
public:
  database();
  virtual ~database();
  database(database const&) = delete;
  database& operator=(database const&) = delete;

  // Reads the configuration file and connects to the server of every storage it lists. Non-zero
  // when every storage answered; otherwise 0, with the reason in the log, and nothing stays
  // open. An open database is closed first.
  int open(char const* configuration_file);
  // Disconnects. Tasks that wait for a server are let go first (their requests fail). Cached
  // images are dropped; references that outlive the database no longer load anything.
  void close();
  bool is_open() const { return !storages.empty(); }

  // Makes this database's cache manager the calling task's (subclasses install their own).
  virtual void attach();
  // Empties the calling task's cache-manager slot.
  void detach();

  // The root object of a storage (the storage's first object).
  void get_root(ref<object>& root, int storage = 0);
  // The object with that index in that storage, loaded; a nil reference when the storage holds
  // no such object. Throws odb_error for a storage that the database does not have.
  void get_object(ref<object>& result, uint32_t index, int storage);

  int get_number_of_storages() const { return static_cast<int>(storages.size()); }
  // The storage with that number, or null.
  obj_storage* get_storage(int storage) const;
  // The number of the storage that occupies the fewest bytes.
  int get_storage_with_minimal_size();

  // Bytes received from and sent to the storage servers, in all or for one storage.
  uint64_t get_num_bytes_from_db() const;
  uint64_t get_num_bytes_to_db() const;
  uint64_t get_num_bytes_from_db(int storage) const;
  uint64_t get_num_bytes_to_db(int storage) const;
  void clear_num_bytes_in_out();
  void clear_num_bytes_in_out(int storage);

  // Starts a garbage collection of the storages; non-zero when one was started, or will follow
  // the one that runs already (zero when a storage of the configuration is served by another
  // server, or is read-only). It removes every stored object that neither a storage's root nor
  // an object that a session holds (a handle with references, in any process) reaches through
  // reference fields, while the clients go on working; every session drops its cached images
  // that only such images refer to.
  int start_gc();
  // Waits at most msec milliseconds until the last collection that this database started has
  // ended; true when it has.
  bool wait_for_gc(unsigned msec);

  // The most bytes that the resident images of stored objects may take before the least
  // recently used of them are dropped (they load again when needed).
  void set_cache_limit(size_t bytes);
  // The resident images of stored objects; used under the object monitor.
  object_cache& get_cache() { return cache; }

private:
  std::vector<std::unique_ptr<obj_storage>> storages;
  object_cache cache;
  cache_manager manager;
};
