#include "platform/odb/server/storage_file.h"

#include "platform/odb/console.h"
#include "platform/odb/object.h"
#include "platform/odb/server/gathered_log.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int64_t file_format = 1;
constexpr uint64_t index_limit = 0x100000000ull;
constexpr int busy_timeout_ms = 10000;

char const* const schema =
  "CREATE TABLE IF NOT EXISTS storage_info(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
  "CREATE TABLE IF NOT EXISTS classes(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
  "  signature BLOB NOT NULL);"
  "CREATE UNIQUE INDEX IF NOT EXISTS classes_by_name ON classes(name, signature);"
  "CREATE TABLE IF NOT EXISTS objects(id INTEGER PRIMARY KEY, class INTEGER NOT NULL,"
  "  data BLOB NOT NULL);"
  "CREATE TABLE IF NOT EXISTS prepared(txid INTEGER PRIMARY KEY, coordinator INTEGER NOT NULL);"
  "CREATE TABLE IF NOT EXISTS pending(txid INTEGER NOT NULL, id INTEGER NOT NULL,"
  "  class INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(txid, id));"
  "CREATE TABLE IF NOT EXISTS decided(txid INTEGER PRIMARY KEY);";

char const* const upsert_object = "INSERT INTO objects(id, class, data) VALUES (?1, ?2, ?3)"
                                  " ON CONFLICT(id) DO UPDATE SET class = excluded.class,"
                                  " data = excluded.data";

// Transaction ids are 64-bit patterns; SQLite keeps them as signed integers.
int64_t as_key(uint64_t transaction)
{
  return static_cast<int64_t>(transaction);
}

// Files of the storage that were made with wider modes (by an older version) become private.
void make_private(std::string const& file)
{
  struct stat status{};
  if (stat(file.c_str(), &status) == 0 && status.st_uid == geteuid() && (status.st_mode & 077))
    chmod(file.c_str(), status.st_mode & 0700);
}

// WAL lets readers run beside the writer; FULL syncs the log at every commit, so a commit that
// was answered survives a crash of the process or the machine.
bool configure(sqlite3* db, std::string& error)
{
  // Before the pragmas: a new connection may meet the writer mid-checkpoint and must wait, not fail.
  sqlite3_busy_timeout(db, busy_timeout_ms);
  char* message = nullptr;
  // The log is cut back to a few megabytes whenever it starts afresh, not kept at its largest.
  // Removed records are not overwritten with zeros page by page (SQLite's secure delete, which
  // some builds turn on): that would log a page for every page they held, the size of a large
  // document twice over with the giving back. Their pages are overwritten or cut off the file
  // when a collection gives its room back.
  int const status = sqlite3_exec(db,
                                  "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                  "PRAGMA foreign_keys=OFF; PRAGMA journal_size_limit=4194304;"
                                  "PRAGMA secure_delete=FAST;",
                                  nullptr, nullptr, &message);
  if (status != SQLITE_OK) {
    error = message ? message : sqlite3_errstr(status);
    sqlite3_free(message);
    return false;
  }
  return true;
}

// The writer of a synced file writes its log through gathered_log.
sqlite3* open_connection(std::string const& path, std::string& error, char const* vfs = nullptr)
{
  sqlite3* db = nullptr;
  int const status = sqlite3_open_v2(path.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX,
                                     vfs);
  if (status != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(status);
    sqlite3_close(db);
    return nullptr;
  }
  if (!configure(db, error)) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// Whether the file's pages read whole (a quick check, without the indexes' content); the
// damage error when they do not, and the error of a check that could not be made.
bool pages_whole(sqlite3* db, std::string& error)
{
  sqlite_statement check(db, "PRAGMA quick_check(1)");
  int const status = check.ok() ? sqlite3_step(check.get()) : sqlite3_errcode(db);
  if (status == SQLITE_ROW) {
    auto const* const found = reinterpret_cast<char const*>(sqlite3_column_text(check.get(), 0));
    if (found && std::string_view(found) == "ok")
      return true;
  }
  error = sqlite3_errstr(status == SQLITE_ROW ? SQLITE_CORRUPT : status);
  return false;
}

bool run(sqlite3* db, char const* sql, std::string& error)
{
  char* message = nullptr;
  int const status = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (status != SQLITE_OK) {
    error = message ? message : sqlite3_errstr(status);
    sqlite3_free(message);
    return false;
  }
  return true;
}

std::string_view column_bytes(sqlite3_stmt* statement, int column)
{
  void const* data = sqlite3_column_blob(statement, column);
  int const length = sqlite3_column_bytes(statement, column);
  return data ? std::string_view(static_cast<char const*>(data), static_cast<size_t>(length))
              : std::string_view();
}

// Runs a statement with one bound transaction id to its end; false on failure.
bool run_for(sqlite3* db, char const* sql, uint64_t transaction, std::string& error)
{
  sqlite_statement statement(db, sql);
  bool const done = statement.ok() &&
                    sqlite3_bind_int64(statement.get(), 1, as_key(transaction)) == SQLITE_OK &&
                    sqlite3_step(statement.get()) == SQLITE_DONE;
  if (!done)
    error = sqlite3_errmsg(db);
  return done;
}

// Makes an empty file of mode 0600 where none is, so that SQLite and its journals inherit it.
void create_private(std::string const& file)
{
  int const fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0)
    close(fd);
}

} // namespace

sqlite_statement::sqlite_statement(sqlite3* db, char const* sql)
{
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    statement = nullptr;
}

sqlite_statement::~sqlite_statement()
{
  sqlite3_finalize(statement);
}

storage_file::storage_file(std::string path, uint32_t number)
  : path(std::move(path)), number(number)
{
}

storage_file::~storage_file()
{
  stop_checkpoints();
  drop_commit_statements();
  sqlite3_close(writer);
}

bool storage_file::execute(char const* sql, std::string& error)
{
  return run(writer, sql, error);
}

sqlite3_stmt* storage_file::commit_statement(std::unique_ptr<sqlite_statement>& kept,
                                             char const* sql)
{
  if (!kept || !kept->ok())
    kept = std::make_unique<sqlite_statement>(writer, sql);
  return kept->get();
}

bool storage_file::run_kept(std::unique_ptr<sqlite_statement>& kept, char const* sql,
                            std::string& error)
{
  sqlite3_stmt* const statement = commit_statement(kept, sql);
  bool const done = statement && sqlite3_step(statement) == SQLITE_DONE;
  if (!done)
    error = sqlite3_errmsg(writer);
  if (statement)
    sqlite3_reset(statement);
  return done;
}

void storage_file::drop_commit_statements()
{
  begin_commit.reset();
  store_object.reset();
  end_commit.reset();
}

bool storage_file::open(std::string& error, bool synced)
{
  std::lock_guard<std::mutex> guard_writer(writing);
  std::lock_guard<std::mutex> guard(lock);
  // A log left behind: the last run did not end cleanly (a kill, a crash, a power cut), and the
  // pages are checked before they are served.
  bool const unclean = access((path + "-wal").c_str(), F_OK) == 0;
  create_private(path);
  for (char const* suffix : {"", "-wal", "-shm", ".bak"})
    make_private(path + suffix);
  writer = open_connection(path, error, synced ? gathered_log::vfs_name() : nullptr);
  bool opened = writer && (!unclean || pages_whole(writer, error)) &&
                execute("PRAGMA auto_vacuum=INCREMENTAL", error) && execute("BEGIN IMMEDIATE", error);
  if (opened && !execute(schema, error)) {
    execute("ROLLBACK", error);
    opened = false;
  }
  if (opened) {
    // A file made for another storage number must not serve this one.
    sqlite_statement read_number(writer, "SELECT value FROM storage_info WHERE key = 'storage'");
    int64_t stored_number = -1;
    if (read_number.ok() && sqlite3_step(read_number.get()) == SQLITE_ROW)
      stored_number = sqlite3_column_int64(read_number.get(), 0);
    if (stored_number < 0) {
      std::string const root_signature = record_layout::encode_signature({});
      sqlite_statement info(writer, "INSERT INTO storage_info(key, value) VALUES ('format', ?1),"
                                    " ('storage', ?2)");
      sqlite_statement root_class(writer, "INSERT INTO classes(id, name, signature)"
                                          " VALUES (1, 'object', ?1)");
      sqlite_statement root(writer, "INSERT INTO objects(id, class, data) VALUES (?1, 1, x'')");
      bool made = info.ok() && root_class.ok() && root.ok();
      if (made) {
        sqlite3_bind_int64(info.get(), 1, file_format);
        sqlite3_bind_int64(info.get(), 2, number);
        sqlite3_bind_blob(root_class.get(), 1, root_signature.data(),
                          static_cast<int>(root_signature.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(root.get(), 1, first_object_index);
        made = sqlite3_step(info.get()) == SQLITE_DONE &&
               sqlite3_step(root_class.get()) == SQLITE_DONE &&
               sqlite3_step(root.get()) == SQLITE_DONE;
      }
      if (!made)
        error = sqlite3_errmsg(writer);
      opened = made;
    } else if (stored_number != number) {
      error = "the file holds storage " + std::to_string(stored_number) + ", not storage " +
              std::to_string(number);
      opened = false;
    }
    if (!opened) {
      std::string ignored;
      execute("ROLLBACK", ignored);
    }
  }
  opened = opened && execute("COMMIT", error) && load_state(writer, error) &&
           (synced || execute("PRAGMA synchronous=OFF", error));
  if (opened) {
    checkpointer = open_connection(path, error);
    opened = checkpointer && (synced || run(checkpointer, "PRAGMA synchronous=OFF", error)) &&
             start_checkpoints(error);
  }
  if (!opened) {
    sqlite3_close(checkpointer);
    checkpointer = nullptr;
    sqlite3_close(writer);
    writer = nullptr;
    return false;
  }
  writable = true;
  return true;
}

// The map of the file's pages that lets the room of removed objects go back to the file system
// (incremental auto-vacuum). A new file is made with it; a file of an earlier version takes it
// when it is first rewritten.
bool storage_file::returns_room()
{
  sqlite_statement read(writer, "PRAGMA auto_vacuum");
  constexpr int64_t incremental = 2;
  return read.ok() && sqlite3_step(read.get()) == SQLITE_ROW && sqlite3_column_int64(read.get(), 0) == incremental;
}

bool storage_file::lacks_room(std::string const& error)
{
  std::string_view const full = sqlite3_errstr(SQLITE_FULL);
  return error.size() >= full.size() && error.compare(error.size() - full.size(), full.size(), full) == 0;
}

uint64_t storage_file::room_left(std::string const& path)
{
  std::string const folder = path.substr(0, path.find_last_of('/') + 1);
  struct statvfs room {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &room) != 0)
    return std::numeric_limits<uint64_t>::max();
  return uint64_t(room.f_bavail) * room.f_frsize;
}

bool storage_file::give_back_room(std::string& error)
{
  std::unique_lock<std::mutex> guard_writer(writing);
  if (!writable)
    return true;
  // A file of an earlier version is rewritten at its first collection, which gives all of its
  // free room back and lets the later ones give theirs.
  if (!returns_room()) {
    bool const rewritten = execute("VACUUM", error);
    guard_writer.unlock();
    if (!rewritten) {
      console::to_log("Marlobase2: storage %u keeps the room a collection freed: %s\n", number, error.c_str());
      return false;
    }
    checkpoint_now(true);
    return true;
  }
  // In steps, each copied into the file, which is cut short then, before the next: the pages
  // moved and freed go through the log a few megabytes at a time, never all at once. Commits go
  // on between the steps.
  std::string const step = "PRAGMA incremental_vacuum(" + std::to_string(log_limit_pages) + ")";
  for (uint64_t left = free_pages(); left > 0;) {
    if (!execute(step.c_str(), error)) {
      console::to_log("Marlobase2: storage %u keeps the room a collection freed: %s\n", number, error.c_str());
      return false;
    }
    guard_writer.unlock();
    checkpoint_now(false);
    guard_writer.lock();
    uint64_t const now = free_pages();
    // Commits between the steps free pages too: the room is given back while it shrinks.
    if (now >= left)
      break;
    left = now;
  }
  guard_writer.unlock();
  // The readers that still needed the log are waited for while commits go on; then its file is
  // emptied.
  checkpoint_now(true);
  return true;
}

uint64_t storage_file::free_pages()
{
  sqlite_statement count(writer, "PRAGMA freelist_count");
  return count.ok() && sqlite3_step(count.get()) == SQLITE_ROW ? uint64_t(sqlite3_column_int64(count.get(), 0)) : 0;
}

void storage_file::checkpoint_now(bool empty_log)
{
  std::unique_lock<std::mutex> guard(checkpoint_lock);
  uint64_t const mine = ++requested;
  if (empty_log)
    truncate_requested = mine;
  checkpoint_wanted.notify_one();
  checkpoint_done.wait(guard, [this, mine] { return stopping || completed >= mine; });
}

bool storage_file::start_checkpoints(std::string& error)
{
  try {
    checkpoints = std::thread([this] { run_checkpoints(); });
  } catch (std::system_error const& e) {
    error = e.what();
    return false;
  }
  // Replaces SQLite's own checkpoint, which would run inside the commit.
  sqlite3_wal_hook(writer, &storage_file::log_grown, this);
  return true;
}

void storage_file::stop_checkpoints()
{
  if (!checkpoints.joinable())
    return;
  {
    std::lock_guard<std::mutex> guard(checkpoint_lock);
    stopping = true;
  }
  checkpoint_wanted.notify_one();
  checkpoints.join();
  sqlite3_wal_hook(writer, nullptr, nullptr);
  sqlite3_close(checkpointer);
  checkpointer = nullptr;
}

int storage_file::log_grown(void* file, sqlite3*, char const*, int pages)
{
  auto* const self = static_cast<storage_file*>(file);
  std::lock_guard<std::mutex> guard(self->checkpoint_lock);
  self->log_pages = pages;
  if (pages >= checkpoint_pages) {
    ++self->requested;
    self->checkpoint_wanted.notify_one();
  }
  return SQLITE_OK;
}

// A passive checkpoint copies what no reader still needs from the log and never blocks the
// writer; once it has copied the whole log, the next commit starts the log afresh. One asked for
// after a collection waits for the readers, copies the whole log and empties its file.
void storage_file::run_checkpoints()
{
  std::unique_lock<std::mutex> guard(checkpoint_lock);
  while (true) {
    checkpoint_wanted.wait(guard, [this] { return stopping || requested > completed; });
    if (stopping)
      break;
    uint64_t const serving = requested;
    int const pages_before = log_pages;
    int const mode = truncate_requested > completed ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    guard.unlock();
    int log = -1;
    int copied = -1;
    int const status = sqlite3_wal_checkpoint_v2(checkpointer, nullptr, mode, &log, &copied);
    guard.lock();
    if (status == SQLITE_OK && log == copied && log_pages == pages_before)
      log_pages = 0;
    completed = serving;
    checkpoint_done.notify_all();
  }
  completed = requested;
  checkpoint_done.notify_all();
}

// Under the writer: a log past its limit is copied before the commit writes more into it.
void storage_file::keep_log_bounded()
{
  std::unique_lock<std::mutex> guard(checkpoint_lock);
  if (log_pages <= log_limit_pages)
    return;
  uint64_t const mine = ++requested;
  checkpoint_wanted.notify_one();
  checkpoint_done.wait(guard, [this, mine] { return stopping || completed >= mine; });
}

// One connection that reads the file and its log without the log's shared memory (exclusive
// locking keeps the log's index in the connection's memory), and that never writes: not even
// the checkpoint that the last connection of a file makes when it closes.
bool storage_file::is_damage(std::string const& error)
{
  return error == sqlite3_errstr(SQLITE_NOTADB) || error == sqlite3_errstr(SQLITE_CORRUPT);
}

bool storage_file::open_read_only(std::string const& why, std::string& error)
{
  std::lock_guard<std::mutex> guard_writer(writing);
  std::lock_guard<std::mutex> guard(lock);
  if (access(path.c_str(), F_OK) != 0) {
    error = "there is no file " + path;
    return false;
  }
  sqlite3* db = nullptr;
  int const status = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
  bool opened = status == SQLITE_OK;
  if (!opened)
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(status);
  if (opened) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 10000);
    opened = run(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA query_only=1;", error) &&
             check_identity(db, error) && load_state(db, error);
  }
  if (!opened) {
    sqlite3_close(db);
    return false;
  }
  writer = db;
  shared_only = true;
  why_read_only = why;
  writable = false;
  return true;
}

bool storage_file::check_identity(sqlite3* db, std::string& error)
{
  sqlite_statement read_number(db, "SELECT value FROM storage_info WHERE key = 'storage'");
  if (!read_number.ok() || sqlite3_step(read_number.get()) != SQLITE_ROW) {
    error = read_number.ok() ? "the file is no storage" : sqlite3_errmsg(db);
    return false;
  }
  int64_t const stored_number = sqlite3_column_int64(read_number.get(), 0);
  if (stored_number != number) {
    error = "the file holds storage " + std::to_string(stored_number) + ", not storage " +
            std::to_string(number);
    return false;
  }
  return true;
}

void storage_file::stop_writing(std::string const& why)
{
  std::lock_guard<std::mutex> guard(lock);
  if (!writable)
    return;
  why_read_only = why;
  writable = false;
}

std::string storage_file::read_only_reason() const
{
  std::lock_guard<std::mutex> guard(lock);
  return why_read_only;
}

bool storage_file::refuse_write(std::string& error) const
{
  if (writable)
    return false;
  error = "the server serves storage " + std::to_string(number) + " read-only: " +
          read_only_reason();
  return true;
}

// The dictionary and the next free index, read from the file (under both locks). Prepared
// shares count: their new objects have indexes of their own.
bool storage_file::load_state(sqlite3* db, std::string& error)
{
  dictionary.clear();
  forgotten.clear();
  if (!load_dictionary(db, error))
    return false;
  uint64_t top = first_object_index;
  for (char const* sql : {"SELECT max(id) FROM objects", "SELECT max(id) FROM pending"}) {
    sqlite_statement highest(db, sql);
    if (highest.ok() && sqlite3_step(highest.get()) == SQLITE_ROW &&
        sqlite3_column_type(highest.get(), 0) != SQLITE_NULL)
      top = std::max(top, static_cast<uint64_t>(sqlite3_column_int64(highest.get(), 0)));
  }
  next_index = top + 1;
  return true;
}

bool storage_file::load_dictionary(sqlite3* db, std::string& error)
{
  sqlite_statement all(db, "SELECT id, name, signature FROM classes");
  if (!all.ok()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  while (sqlite3_step(all.get()) == SQLITE_ROW) {
    dictionary_entry entry;
    uint32_t const id = static_cast<uint32_t>(sqlite3_column_int64(all.get(), 0));
    entry.name = std::string(column_bytes(all.get(), 1));
    entry.signature = std::string(column_bytes(all.get(), 2));
    entry.layout = std::make_unique<record_layout>();
    std::string why;
    if (!entry.layout->parse(entry.signature, why)) {
      error = "the class " + entry.name + " in the file has a malformed signature: " + why;
      return false;
    }
    dictionary[id] = std::move(entry);
  }
  return true;
}

sqlite3* storage_file::open_reader(std::string& error)
{
  if (shared_only)
    return writer;
  return open_connection(path, error);
}

void storage_file::close_reader(sqlite3* reader)
{
  if (reader != writer || !shared_only)
    sqlite3_close(reader);
}

std::unique_lock<std::mutex> storage_file::reading()
{
  return shared_only ? std::unique_lock<std::mutex>(shared_reads) : std::unique_lock<std::mutex>();
}

bool storage_file::define_class(std::string_view name, std::string_view signature, uint32_t& id,
                                std::string& error)
{
  auto layout = std::make_unique<record_layout>();
  if (name.empty() || name.size() > 4096 || !layout->parse(signature, error)) {
    if (error.empty())
      error = "a class needs a name";
    return false;
  }
  std::lock_guard<std::mutex> guard_writer(writing);
  uint32_t fresh;
  {
    std::lock_guard<std::mutex> guard(lock);
    for (auto const& [known, entry] : dictionary) {
      if (entry.name == name && entry.signature == signature) {
        id = known;
        return true;
      }
    }
    fresh = dictionary.empty() ? 1 : dictionary.rbegin()->first + 1;
  }
  if (refuse_write(error))
    return false;
  sqlite_statement insert(writer, "INSERT INTO classes(id, name, signature) VALUES (?1, ?2, ?3)");
  if (!insert.ok()) {
    error = sqlite3_errmsg(writer);
    return false;
  }
  sqlite3_bind_int64(insert.get(), 1, fresh);
  sqlite3_bind_text(insert.get(), 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(insert.get(), 3, signature.data(), static_cast<int>(signature.size()),
                    SQLITE_TRANSIENT);
  if (sqlite3_step(insert.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(writer);
    return false;
  }
  dictionary_entry entry{std::string(name), std::string(signature), std::move(layout)};
  std::lock_guard<std::mutex> guard(lock);
  dictionary[fresh] = std::move(entry);
  id = fresh;
  return true;
}

bool storage_file::describe_class(uint32_t id, std::string& name, std::string& signature) const
{
  std::lock_guard<std::mutex> guard(lock);
  auto found = dictionary.find(id);
  if (found == dictionary.end())
    return false;
  name = found->second.name;
  signature = found->second.signature;
  return true;
}

// Entries are never removed, so a layout stays valid once found.
record_layout const* storage_file::layout(uint32_t class_id) const
{
  std::lock_guard<std::mutex> guard(lock);
  auto found = dictionary.find(class_id);
  return found == dictionary.end() ? nullptr : found->second.layout.get();
}

// Indexes are handed out from memory: an index reserved by a client that never commits stays
// unused, and after a restart numbering goes on after the highest stored index.
bool storage_file::allocate(uint32_t count, uint32_t& first, uint32_t& granted)
{
  std::lock_guard<std::mutex> guard(lock);
  if (count == 0 || next_index >= index_limit)
    return false;
  uint64_t const available = index_limit - next_index;
  granted = static_cast<uint32_t>(count < available ? count : available);
  first = static_cast<uint32_t>(next_index);
  next_index += granted;
  return true;
}

bool storage_file::check(std::vector<record> const& records, uint32_t& failure,
                         std::string& error) const
{
  std::lock_guard<std::mutex> guard(lock);
  auto found = dictionary.end();
  for (record const& r : records) {
    if (found == dictionary.end() || found->first != r.class_id)
      found = dictionary.find(r.class_id);
    if (found == dictionary.end()) {
      failure = wire::fail_unknown_class;
      error = "object " + std::to_string(r.index) + " has the unknown class id " +
              std::to_string(r.class_id);
      return false;
    }
    if (r.index < first_object_index || r.index >= next_index) {
      failure = wire::fail_bad_index;
      error = "object index " + std::to_string(r.index) + " was never allocated";
      return false;
    }
    if (!found->second.layout->check(r.data, nullptr)) {
      failure = wire::fail_bad_record;
      error = "the record of object " + std::to_string(r.index) + " does not match the class " +
              found->second.name;
      return false;
    }
  }
  return true;
}

bool storage_file::write_commit(std::vector<record> const& records, commit_options const& options,
                                uint32_t& failure, std::string& error)
{
  failure = wire::fail_read_only;
  if (refuse_write(error))
    return false;
  if (!check(records, failure, error))
    return false;
  failure = wire::fail_storage;
  std::lock_guard<std::mutex> guard_writer(writing);
  if (refuse_write(error)) {
    failure = wire::fail_read_only;
    return false;
  }
  keep_log_bounded();
  std::vector<uint64_t> forgetting;
  {
    std::lock_guard<std::mutex> guard(lock);
    forgetting = forgotten;
  }
  if (!run_kept(begin_commit, "BEGIN IMMEDIATE", error))
    return false;
  bool stored = true;
  for (size_t i = 0; stored && i < forgetting.size(); ++i)
    stored = run_for(writer, "DELETE FROM decided WHERE txid = ?1", forgetting[i], error);
  if (stored && options.prepare != 0) {
    sqlite_statement share(writer, "INSERT INTO prepared(txid, coordinator) VALUES (?1, ?2)");
    stored = share.ok() && sqlite3_bind_int64(share.get(), 1, as_key(options.prepare)) == SQLITE_OK &&
             sqlite3_bind_int64(share.get(), 2, options.coordinator) == SQLITE_OK &&
             sqlite3_step(share.get()) == SQLITE_DONE;
    if (!stored)
      error = sqlite3_errmsg(writer);
  }
  if (stored && options.decide != 0)
    stored = run_for(writer, "INSERT INTO decided(txid) VALUES (?1)", options.decide, error);
  if (stored) {
    // A share's records wait in "pending" (a rare case, prepared each time); a commit's go
    // straight to their objects through the kept statement.
    std::optional<sqlite_statement> pending;
    if (options.prepare != 0)
      pending.emplace(writer, "INSERT INTO pending(txid, id, class, data) VALUES (?4, ?1, ?2, ?3)");
    sqlite3_stmt* const store = pending ? pending->get() : commit_statement(store_object, upsert_object);
    stored = store != nullptr;
    if (stored && options.prepare != 0)
      sqlite3_bind_int64(store, 4, as_key(options.prepare));
    for (size_t i = 0; stored && i < records.size(); ++i) {
      record const& r = records[i];
      sqlite3_bind_int64(store, 1, r.index);
      sqlite3_bind_int64(store, 2, r.class_id);
      sqlite3_bind_blob(store, 3, r.data.data(), static_cast<int>(r.data.size()), SQLITE_STATIC);
      stored = sqlite3_step(store) == SQLITE_DONE;
      if (!stored)
        error = sqlite3_errmsg(writer);
      sqlite3_reset(store);
    }
    if (store)
      sqlite3_clear_bindings(store);
    else
      error = sqlite3_errmsg(writer);
  }
  if (stored) {
    // Noted for a collection that runs while the writer is held, before others may write.
    std::vector<uint32_t> indexes;
    indexes.reserve(records.size());
    for (record const& r : records)
      indexes.push_back(r.index);
    table.written(indexes);
    stored = run_kept(end_commit, "COMMIT", error);
  }
  if (!stored) {
    std::string ignored;
    execute("ROLLBACK", ignored);
    return false;
  }
  std::lock_guard<std::mutex> guard(lock);
  forgotten.erase(forgotten.begin(),
                  forgotten.begin() + static_cast<std::ptrdiff_t>(forgetting.size()));
  return true;
}

bool storage_file::settle_prepared(uint64_t transaction, bool keep, std::vector<uint32_t>& indexes,
                                   std::string& error)
{
  indexes.clear();
  std::lock_guard<std::mutex> guard_writer(writing);
  if (refuse_write(error))
    return false;
  keep_log_bounded();
  if (!execute("BEGIN IMMEDIATE", error))
    return false;
  bool settled = true;
  {
    sqlite_statement members(writer, "SELECT id FROM pending WHERE txid = ?1");
    settled = members.ok() && sqlite3_bind_int64(members.get(), 1, as_key(transaction)) == SQLITE_OK;
    int step = SQLITE_ROW;
    while (settled && (step = sqlite3_step(members.get())) == SQLITE_ROW)
      indexes.push_back(static_cast<uint32_t>(sqlite3_column_int64(members.get(), 0)));
    settled = settled && step == SQLITE_DONE;
    if (!settled)
      error = sqlite3_errmsg(writer);
  }
  if (settled && keep)
    settled = run_for(writer,
                      "INSERT INTO objects(id, class, data) SELECT id, class, data FROM pending"
                      " WHERE txid = ?1 ON CONFLICT(id) DO UPDATE SET class = excluded.class,"
                      " data = excluded.data",
                      transaction, error);
  settled = settled && run_for(writer, "DELETE FROM pending WHERE txid = ?1", transaction, error) &&
            run_for(writer, "DELETE FROM prepared WHERE txid = ?1", transaction, error);
  if (settled) {
    if (keep)
      table.written(indexes);
    settled = execute("COMMIT", error);
  }
  if (!settled) {
    std::string ignored;
    execute("ROLLBACK", ignored);
  }
  return settled;
}

std::vector<std::pair<uint64_t, uint32_t>> storage_file::prepared_transactions()
{
  std::lock_guard<std::mutex> guard_writer(writing);
  std::vector<std::pair<uint64_t, uint32_t>> result;
  sqlite_statement all(writer, "SELECT txid, coordinator FROM prepared");
  while (all.ok() && sqlite3_step(all.get()) == SQLITE_ROW)
    result.emplace_back(static_cast<uint64_t>(sqlite3_column_int64(all.get(), 0)),
                        static_cast<uint32_t>(sqlite3_column_int64(all.get(), 1)));
  return result;
}

std::vector<uint64_t> storage_file::decisions()
{
  std::lock_guard<std::mutex> guard_writer(writing);
  std::vector<uint64_t> result;
  sqlite_statement all(writer, "SELECT txid FROM decided");
  while (all.ok() && sqlite3_step(all.get()) == SQLITE_ROW)
    result.push_back(static_cast<uint64_t>(sqlite3_column_int64(all.get(), 0)));
  return result;
}

bool storage_file::is_decided(uint64_t transaction)
{
  std::lock_guard<std::mutex> guard_writer(writing);
  sqlite_statement one(writer, "SELECT 1 FROM decided WHERE txid = ?1");
  return one.ok() && sqlite3_bind_int64(one.get(), 1, as_key(transaction)) == SQLITE_OK &&
         sqlite3_step(one.get()) == SQLITE_ROW;
}

void storage_file::forget_decision(uint64_t transaction)
{
  std::lock_guard<std::mutex> guard(lock);
  forgotten.push_back(transaction);
}

bool storage_file::forget_decisions_now(std::vector<uint64_t> const& transactions,
                                        std::string& error)
{
  if (transactions.empty())
    return true;
  std::lock_guard<std::mutex> guard_writer(writing);
  if (refuse_write(error) || !execute("BEGIN IMMEDIATE", error))
    return false;
  bool done = true;
  for (size_t i = 0; done && i < transactions.size(); ++i)
    done = run_for(writer, "DELETE FROM decided WHERE txid = ?1", transactions[i], error);
  done = done && execute("COMMIT", error);
  if (!done) {
    std::string ignored;
    execute("ROLLBACK", ignored);
  }
  return done;
}

namespace {

bool sync_path(std::string const& path, int flags, std::string& error)
{
  int const fd = open(path.c_str(), flags | O_CLOEXEC);
  bool const synced = fd >= 0 && fsync(fd) == 0;
  if (!synced)
    error = "cannot sync " + path + ": " + std::strerror(errno);
  if (fd >= 0)
    close(fd);
  return synced;
}

std::string folder_of(std::string const& path)
{
  size_t const slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Copies one database into another with SQLite's online backup, in one step, so that the copy
// is one consistent snapshot of the source.
bool copy_database(sqlite3* from, sqlite3* to, std::string& error)
{
  sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
  if (!copy) {
    error = sqlite3_errmsg(to);
    return false;
  }
  int const stepped = sqlite3_backup_step(copy, -1);
  int const finished = sqlite3_backup_finish(copy);
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
    error = sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished);
    return false;
  }
  return true;
}

} // namespace

// A read transaction, begun and kept open, holds the storage as it is now.
sqlite3* storage_file::begin_snapshot(std::string& error)
{
  if (refuse_write(error))
    return nullptr;
  sqlite3* snapshot = open_reader(error);
  if (!snapshot)
    return nullptr;
  bool held = run(snapshot, "BEGIN", error);
  if (held) {
    sqlite_statement read(snapshot, "SELECT count(*) FROM storage_info");
    held = read.ok() && sqlite3_step(read.get()) == SQLITE_ROW;
    if (!held)
      error = sqlite3_errmsg(snapshot);
  }
  if (!held) {
    close_reader(snapshot);
    return nullptr;
  }
  return snapshot;
}

bool storage_file::backup_from(sqlite3* snapshot, std::string& error)
{
  std::string const target = backup_path();
  std::string const temporary = target + ".tmp";
  unlink(temporary.c_str());
  create_private(temporary);
  sqlite3* copy = nullptr;
  bool made = sqlite3_open_v2(temporary.c_str(), &copy,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
  if (!made)
    error = copy ? sqlite3_errmsg(copy) : "cannot create " + temporary;
  // The copy is one file of its own, without a write-ahead log.
  made = made && copy_database(snapshot, copy, error) &&
         sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(copy);
  made = made && sync_path(temporary, O_RDONLY, error);
  if (made && rename(temporary.c_str(), target.c_str()) != 0) {
    error = "cannot rename " + temporary + ": " + std::strerror(errno);
    made = false;
  }
  if (!made) {
    unlink(temporary.c_str());
    return false;
  }
  return sync_path(folder_of(target), O_RDONLY | O_DIRECTORY, error);
}

bool storage_file::restore(std::string& error)
{
  if (refuse_write(error))
    return false;
  std::string const source_path = backup_path();
  if (access(source_path.c_str(), R_OK) != 0) {
    error = "there is no backup " + source_path;
    return false;
  }
  sqlite3* source = nullptr;
  if (sqlite3_open_v2(source_path.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open the backup " + source_path;
    sqlite3_close(source);
    return false;
  }
  // A backup of another storage, or a file that is no storage at all, is refused.
  std::string identity_error;
  if (!check_identity(source, identity_error)) {
    sqlite3_close(source);
    error = "the backup " + source_path + " is not a copy of storage " + std::to_string(number);
    return false;
  }
  std::lock_guard<std::mutex> guard_writer(writing);
  std::lock_guard<std::mutex> guard(lock);
  drop_commit_statements();
  bool const restored = copy_database(source, writer, error);
  sqlite3_close(source);
  if (!restored) {
    error = "cannot restore " + path + " from " + source_path + ": " + error;
    return false;
  }
  table.reset();
  // A backup of an older version may lack the tables of later ones.
  return execute(schema, error) && load_state(writer, error);
}

uint64_t storage_file::next_free_index()
{
  std::lock_guard<std::mutex> guard(lock);
  return next_index;
}

void storage_file::hold_writer()
{
  writing.lock();
}

void storage_file::release_writer()
{
  writing.unlock();
}

void storage_file::hold_commits()
{
  writing.lock();
  std::string ignored;
  execute("BEGIN IMMEDIATE", ignored);
}

bool storage_file::release_commits(bool keep, std::string& error)
{
  bool const kept = keep && execute("COMMIT", error);
  if (!kept) {
    std::string ignored;
    execute("ROLLBACK", ignored);
  }
  writing.unlock();
  return kept || !keep;
}

bool storage_file::read_current(uint32_t index, uint32_t& class_id, std::string& data)
{
  sqlite_statement select(writer, "SELECT class, data FROM objects WHERE id = ?1");
  if (!select.ok())
    return false;
  sqlite3_bind_int64(select.get(), 1, index);
  if (sqlite3_step(select.get()) != SQLITE_ROW)
    return false;
  class_id = static_cast<uint32_t>(sqlite3_column_int64(select.get(), 0));
  data = std::string(column_bytes(select.get(), 1));
  return true;
}

std::vector<std::pair<uint32_t, std::string>> storage_file::pending_records()
{
  std::vector<std::pair<uint32_t, std::string>> result;
  sqlite_statement all(writer, "SELECT class, data FROM pending");
  while (all.ok() && sqlite3_step(all.get()) == SQLITE_ROW)
    result.emplace_back(static_cast<uint32_t>(sqlite3_column_int64(all.get(), 0)),
                        std::string(column_bytes(all.get(), 1)));
  return result;
}

bool storage_file::remove_unwanted(std::function<bool(uint32_t)> const& keep, uint64_t& removed,
                                   std::string& error)
{
  std::vector<uint32_t> doomed;
  {
    sqlite_statement all(writer, "SELECT id FROM objects");
    if (!all.ok()) {
      error = sqlite3_errmsg(writer);
      return false;
    }
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
      uint32_t const index = static_cast<uint32_t>(sqlite3_column_int64(all.get(), 0));
      if (index > first_object_index && !keep(index))
        doomed.push_back(index);
    }
  }
  sqlite_statement remove(writer, "DELETE FROM objects WHERE id = ?1");
  if (!remove.ok()) {
    error = sqlite3_errmsg(writer);
    return false;
  }
  for (uint32_t index : doomed) {
    sqlite3_bind_int64(remove.get(), 1, index);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) {
      error = sqlite3_errmsg(writer);
      return false;
    }
    sqlite3_reset(remove.get());
  }
  removed = doomed.size();
  return true;
}
