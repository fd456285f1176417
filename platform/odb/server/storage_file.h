#pragma once
// One storage kept in one SQLite file (WAL journal, full sync at every commit):
//   storage_info(key, value)            "format" = 1, "storage" = the storage's number
//   classes(id, name, signature)        the class dictionary; a class whose fields change gets
//                                       a new id, records keep the id they were written with
//   objects(id, class, data)            one record per object, id = the object's index
//   prepared(txid, coordinator)         this storage's shares of transactions over several
//   pending(txid, id, class, data)      storages that are durable but not yet in effect
//   decided(txid)                       transactions that this storage, as their coordinator,
//                                       has committed; kept until no share waits for them
// A new file starts with its root: index 65536, of the class "object" (no fields). The file and
// its journal files are private to the server's user (mode 0600).
//
// Commits and class definitions go through the file's own writer connection, one at a time; a
// commit takes the writer only once all its records are there and writes them in one durable
// transaction. Sessions read through connections of their own, which the WAL lets run beside
// the writer.
//
// The writer of a synced file writes its log through gathered_log, in pieces rather than a
// frame at a time.
//
// A commit is durable once its log is synced, so the log is copied into the file (checkpointed)
// off the commit path: by a thread of the file's own, with a connection of its own, once the log
// passes checkpoint_pages. A commit that finds the log past log_limit_pages waits for a
// checkpoint first, which keeps the log bounded when the thread falls behind.
//
// A file that cannot be written (a full disk, a file size limit) can still be served read-only:
// through one connection, shared by the sessions under a mutex, that keeps the log's index in
// its own memory and writes nothing.
#include "platform/odb/record.h"
#include "platform/odb/server/lock_table.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class sqlite_statement;

class storage_file
{
public:
  struct record
  {
    uint32_t index;
    uint32_t class_id;
    std::string_view data; // into a buffer that the caller keeps
  };

  storage_file(std::string path, uint32_t number);
  ~storage_file();
  storage_file(storage_file const&) = delete;
  storage_file& operator=(storage_file const&) = delete;

  // Opens or creates the file for reading and writing; false with the reason. Unsynced, a commit
  // is answered before it is on disk (see server_settings::synced_commits). A file whose log the
  // last run left behind (it did not end cleanly) is checked quickly first: damaged pages are the
  // damage that is_damage knows.
  bool open(std::string& error, bool synced);
  // Opens the existing file for reading only; `why` tells why it cannot be written. False with
  // the reason (no such file, not a storage, another storage's file).
  bool open_read_only(std::string const& why, std::string& error);
  // Whether the reason that open gave says that the file holds no database at all.
  static bool is_damage(std::string const& error);
  // From now on every write is refused, with `why` as the reason.
  void stop_writing(std::string const& why);
  bool is_writable() const { return writable; }
  std::string read_only_reason() const;

  // A connection for a session's reads, and its end. Reads through it are made while holding
  // `reading()`, which is a real lock only while the file is served read-only (its one
  // connection is then everybody's).
  sqlite3* open_reader(std::string& error);
  void close_reader(sqlite3* reader);
  std::unique_lock<std::mutex> reading();

  // The id of a class, defined when the dictionary has no class of that name and signature.
  // False (with the reason) for a malformed signature or a failing file.
  bool define_class(std::string_view name, std::string_view signature, uint32_t& id,
                    std::string& error);
  // The name and signature of a class id; false when the dictionary has no such class.
  bool describe_class(uint32_t id, std::string& name, std::string& signature) const;
  // The layout of a class id, or null.
  record_layout const* layout(uint32_t class_id) const;

  // Reserves count object indexes; false when the index space is used up.
  bool allocate(uint32_t count, uint32_t& first, uint32_t& granted);

  // A commit: its records are checked (known class, matching fields, an index that was
  // allocated) and written in one durable transaction, or nothing is. With `prepare` (a
  // transaction id) they are kept aside as this storage's share of that transaction until
  // `settle_prepared`; with `decide`, the commit also records that transaction as decided here.
  // The failure code is that of the protocol.
  struct commit_options
  {
    uint64_t prepare = 0;
    uint32_t coordinator = 0;
    uint64_t decide = 0;
  };
  bool write_commit(std::vector<record> const& records, commit_options const& options,
                    uint32_t& failure, std::string& error);
  // Puts a prepared share into effect (keep) or drops it; `indexes` receives its objects.
  bool settle_prepared(uint64_t transaction, bool keep, std::vector<uint32_t>& indexes,
                       std::string& error);
  // The shares of this file that wait for a decision, with their coordinators.
  std::vector<std::pair<uint64_t, uint32_t>> prepared_transactions();
  // The decisions this file holds, and whether it holds that one.
  std::vector<uint64_t> decisions();
  bool is_decided(uint64_t transaction);
  // A decision that no share waits for any more goes with the next commit (or at once).
  void forget_decision(uint64_t transaction);
  bool forget_decisions_now(std::vector<uint64_t> const& transactions, std::string& error);

  uint32_t get_number() const { return number; }
  std::string const& get_path() const { return path; }
  lock_table& locks() { return table; }

  // The file of the storage's last backup: Marlobase2.0.odb gives Marlobase2.0.odb.bak.
  std::string backup_path() const { return path + ".bak"; }
  // A backup in two steps, so that the backups of several storages show one moment: a reading
  // connection that holds the storage as it is (taken while commits are held back), then the
  // copy of what it holds, written to a temporary file that replaces the old backup only when
  // it is complete and synced. End the snapshot with close_reader.
  sqlite3* begin_snapshot(std::string& error);
  bool backup_from(sqlite3* snapshot, std::string& error);
  // Replaces the storage's contents by its backup. The caller has ended every session of the
  // storage and keeps new ones out meanwhile. False with the reason; the storage is unchanged
  // when the backup cannot be read.
  bool restore(std::string& error);

  // Garbage collection: the object indexes below which objects may exist, and the removal of
  // every object that `keep` does not want, in one transaction with the commits held back
  // (`hold_commits` / `release_commits`; `hold_writer` alone only keeps commits out).
  uint64_t next_free_index();
  void hold_writer();
  void release_writer();
  void hold_commits();
  // False (with the reason) when what was kept could not be committed.
  bool release_commits(bool keep, std::string& error);
  // Within hold_commits: the record of an object through the writer (false when none), and the
  // records of the prepared shares, which may take effect later.
  bool read_current(uint32_t index, uint32_t& class_id, std::string& data);
  std::vector<std::pair<uint32_t, std::string>> pending_records();
  bool remove_unwanted(std::function<bool(uint32_t)> const& keep, uint64_t& removed,
                       std::string& error);
  // After a collection that removed objects, once its readers are closed: the pages it freed go
  // back to the file system in steps of log_limit_pages, the log copied into the file after
  // each, so that the log holds little more than a step; then the log is emptied.
  // False (with the reason) when the room stays in the file.
  bool give_back_room(std::string& error);
  // Whether a failure's reason is a disk without room.
  static bool lacks_room(std::string const& error);
  // The bytes free on the disk of a path's folder (the most there can be when unknown).
  static uint64_t room_left(std::string const& path);

private:
  struct dictionary_entry
  {
    std::string name;
    std::string signature;
    std::unique_ptr<record_layout> layout;
  };

  bool check(std::vector<record> const& records, uint32_t& failure, std::string& error) const;
  bool refuse_write(std::string& error) const;
  bool returns_room();
  // The pages of the file that no record uses.
  uint64_t free_pages();
  // Asks the checkpoints' thread for a checkpoint and waits until it is done; not under the
  // writer. One that empties the log waits for the readers that still need it, copies all of it
  // and empties its file; the other copies what no reader needs, without waiting.
  void checkpoint_now(bool empty_log);
  bool check_identity(sqlite3* db, std::string& error);
  bool load_state(sqlite3* db, std::string& error);
  bool execute(char const* sql, std::string& error);
  bool load_dictionary(sqlite3* db, std::string& error);
  // The writer's statements of every commit, prepared once and kept (null when one cannot be
  // prepared); they go before the writer closes or takes other contents.
  sqlite3_stmt* commit_statement(std::unique_ptr<sqlite_statement>& kept, char const* sql);
  bool run_kept(std::unique_ptr<sqlite_statement>& kept, char const* sql, std::string& error);
  void drop_commit_statements();
  // The checkpoints' thread: started once the file is open for writing, ended before it closes.
  // SQLite tells `log_grown` the log's size after every commit of the writer.
  bool start_checkpoints(std::string& error);
  void stop_checkpoints();
  void run_checkpoints();
  static int log_grown(void* file, sqlite3* db, char const* name, int pages);
  void keep_log_bounded();

  std::string const path;
  uint32_t const number;
  sqlite3* writer = nullptr; // in read-only mode: the one connection, for reading
  std::atomic<bool> writable{false};
  bool shared_only = false; // opened read-only: `writer` is everybody's reading connection
  std::mutex writing;      // the writer connection: one commit or definition at a time
  std::mutex shared_reads; // the one connection of a read-only file
  mutable std::mutex lock; // the dictionary, the next index and the reason, held briefly
  std::string why_read_only;
  std::map<uint32_t, dictionary_entry> dictionary;
  std::vector<uint64_t> forgotten; // decisions to delete with the next commit
  uint64_t next_index = 0;
  lock_table table;
  std::unique_ptr<sqlite_statement> begin_commit;
  std::unique_ptr<sqlite_statement> store_object;
  std::unique_ptr<sqlite_statement> end_commit;

  // A few megabytes at most beside the file: a large document passes through the storage with
  // little more than its own room.
  static constexpr int checkpoint_pages = 256;
  static constexpr int log_limit_pages = 512;
  sqlite3* checkpointer = nullptr;
  std::thread checkpoints;
  std::mutex checkpoint_lock; // the fields below
  std::condition_variable checkpoint_wanted;
  std::condition_variable checkpoint_done;
  int log_pages = 0;          // the log's size after the last commit, 0 once all copied
  uint64_t requested = 0;     // checkpoints asked for
  uint64_t completed = 0;     // the last request that a finished checkpoint served
  uint64_t truncate_requested = 0; // the last request that wants the log's file emptied
  bool stopping = false;
};

// A prepared statement that finalises itself.
class sqlite_statement
{
public:
  sqlite_statement(sqlite3* db, char const* sql);
  ~sqlite_statement();
  sqlite_statement(sqlite_statement const&) = delete;
  sqlite_statement& operator=(sqlite_statement const&) = delete;

  bool ok() const { return statement != nullptr; }
  struct sqlite3_stmt* get() const { return statement; }

private:
  struct sqlite3_stmt* statement = nullptr;
};
