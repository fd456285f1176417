#include "platform/odb/database.h"

#include "platform/odb/access_token.h"
#include "platform/odb/console.h"
#include "platform/odb/database_config.h"
#include "platform/odb/heap_policy.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/odb_error.h"
#include "platform/odb/storage.h"
#include "platform/odb/task.h"

#include <string>

database::database() = default;

database::~database()
{
  close();
}

int database::open(char const* configuration_file)
{
  close();
  keep_freed_memory();
  database_config config;
  std::string error;
  if (!configuration_file) {
    console::to_log("Cannot open a database without a configuration file\n");
    return 0;
  }
  if (!config.read(configuration_file, error) || !config.check_usable(error)) {
    console::to_log("Cannot open the database %s: %s\n", configuration_file, error.c_str());
    return 0;
  }
  std::string token;
  if (!access_token::read(access_token::path_for(configuration_file), token, error)) {
    console::to_log("Cannot open the database %s: %s\n", configuration_file, error.c_str());
    return 0;
  }
  std::vector<std::unique_ptr<obj_storage>> opened;
  for (database_config::storage const& s : config.storages) {
    auto storage = std::make_unique<obj_storage>(this, static_cast<int>(s.number), s.host, s.port,
                                                 token);
    if (!storage->open(error)) {
      console::to_log("Cannot open the database %s: %s\n", configuration_file, error.c_str());
      return 0;
    }
    opened.push_back(std::move(storage));
  }
  monitor_section locked(object_monitor::global_cs);
  storages = std::move(opened);
  return 1;
}

// Handles that references still hold outlive the storages: they lose their storage and load
// nothing more; the others go now. The sessions end after the monitor is given up, since their
// listeners may be waiting for it.
void database::close()
{
  std::vector<std::unique_ptr<obj_storage>> closing;
  {
    monitor_section locked(object_monitor::global_cs);
    if (storages.empty())
      return;
    // Tasks that wait for a server are let go, and every task is out of the storages before
    // their handles are forgotten.
    for (std::unique_ptr<obj_storage>& storage : storages)
      storage->break_off();
    for (std::unique_ptr<obj_storage>& storage : storages)
      storage->wait_until_unused();
    cache.drop_all();
    for (std::unique_ptr<obj_storage>& storage : storages) {
      for (object_handle* handle : storage->all_handles()) {
        storage->forget(handle);
        cache.remove(handle);
        handle->storage = nullptr;
        handle->server_lock = 0;
        // A handle that weak references still hold goes with the last of them.
        if (handle->count == 0 && handle->weak == 0 && !handle->is_resident())
          delete handle;
      }
    }
    closing.swap(storages);
  }
  closing.clear();
}

void database::attach()
{
  task_internals::tlsIndex = &manager;
}

void database::detach()
{
  task_internals::tlsIndex = nullptr;
}

void database::get_root(ref<object>& root, int storage)
{
  get_object(root, first_object_index, storage);
}

void database::get_object(ref<object>& result, uint32_t index, int storage)
{
  monitor_section locked(object_monitor::global_cs);
  obj_storage* home = get_storage(storage);
  if (!home)
    throw odb_error("The database has no storage " + std::to_string(storage));
  object_handle* handle = home->handle_for(index);
  ++handle->count;
  // A cached image needs nothing of the storage.
  if (!handle->is_resident()) {
    try {
      home->load(&handle, 1, obj_storage::lof_none);
    } catch (...) {
      object_handle::release(handle);
      throw;
    }
  }
  if (handle->is_resident())
    result = ref<object>(handle);
  else
    result = nullptr;
  object_handle::release(handle);
}

obj_storage* database::get_storage(int storage) const
{
  if (storage < 0 || static_cast<size_t>(storage) >= storages.size())
    return nullptr;
  return storages[static_cast<size_t>(storage)].get();
}

int database::get_storage_with_minimal_size()
{
  int best = 0;
  uint64_t smallest = UINT64_MAX;
  for (std::unique_ptr<obj_storage>& storage : storages) {
    uint64_t const used = storage->get_used_size();
    if (used < smallest) {
      smallest = used;
      best = storage->get_id();
    }
  }
  return best;
}

uint64_t database::get_num_bytes_from_db() const
{
  uint64_t total = 0;
  for (std::unique_ptr<obj_storage> const& storage : storages)
    total += storage->get_num_bytes_from();
  return total;
}

uint64_t database::get_num_bytes_to_db() const
{
  uint64_t total = 0;
  for (std::unique_ptr<obj_storage> const& storage : storages)
    total += storage->get_num_bytes_to();
  return total;
}

uint64_t database::get_num_bytes_from_db(int storage) const
{
  obj_storage* s = get_storage(storage);
  return s ? s->get_num_bytes_from() : 0;
}

uint64_t database::get_num_bytes_to_db(int storage) const
{
  obj_storage* s = get_storage(storage);
  return s ? s->get_num_bytes_to() : 0;
}

void database::clear_num_bytes_in_out()
{
  for (std::unique_ptr<obj_storage>& storage : storages)
    storage->clear_num_bytes_in_out();
}

void database::clear_num_bytes_in_out(int storage)
{
  if (obj_storage* s = get_storage(storage))
    s->clear_num_bytes_in_out();
}

int database::start_gc()
{
  monitor_section locked(object_monitor::global_cs);
  obj_storage* first = get_storage(0);
  return first && first->start_gc() ? 1 : 0;
}

bool database::wait_for_gc(unsigned msec)
{
  obj_storage* first = get_storage(0);
  return first && first->wait_for_gc(std::chrono::steady_clock::now() +
                                     std::chrono::milliseconds(msec));
}

void database::set_cache_limit(size_t bytes)
{
  monitor_section locked(object_monitor::global_cs);
  cache.set_limit(bytes);
}
