#pragma once
// One storage kept in one SQLite file (WAL journal, full sync at every commit):
//   storage_info(key, value)            "format" = 1, "storage" = the storage's number
//   classes(id, name, signature)        the class dictionary; a class whose fields change gets
//                                       a new id, records keep the id they were written with
//   objects(id, class, data)            one record per object, id = the object's index
// A new file starts with its root: index 65536, of the class "object" (no fields).
//
// Commits and class definitions go through the file's own writer connection, one at a time;
// sessions read through connections of their own, which the WAL lets run beside the writer. A
// commit holds the writer from its first part to its end, so that its parts are written while
// the client still sends the later ones; it becomes durable all at once or not at all.
#include "platform/odb/record.h"
#include "platform/odb/server/lock_table.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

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

  // Opens or creates the file; false with the reason.
  bool open(std::string& error);

  // A connection for a session's reads, configured like the writer's; null on failure.
  sqlite3* open_reader(std::string& error) const;

  // The id of a class, defined when the dictionary has no class of that name and signature.
  // False (with the reason) for a malformed signature or a failing file. A caller that has a
  // commit open defines the class within it (and loses the definition with the commit).
  bool define_class(std::string_view name, std::string_view signature, bool within_commit,
                    uint32_t& id, std::string& error);
  // The name and signature of a class id; false when the dictionary has no such class.
  bool describe_class(uint32_t id, std::string& name, std::string& signature) const;
  // The layout of a class id, or null.
  record_layout const* layout(uint32_t class_id) const;

  // Reserves count object indexes; false when the index space is used up.
  bool allocate(uint32_t count, uint32_t& first, uint32_t& granted);

  // A commit: open_commit takes the writer and begins a SQLite transaction; add_records checks
  // records (known class, matching fields, an index that was allocated) and writes them into it;
  // close_commit makes everything durable (keep) or takes it back, and gives the writer up. A
  // failing call leaves the commit open for close_commit(false). The failure code is that of the
  // protocol.
  bool open_commit(std::string& error);
  bool add_records(std::vector<record> const& records, uint32_t& failure, std::string& error);
  bool close_commit(bool keep, std::string& error);

  uint32_t get_number() const { return number; }
  std::string const& get_path() const { return path; }
  lock_table& locks() { return table; }

  // The file of the storage's last backup: Marlobase2.0.odb gives Marlobase2.0.odb.bak.
  std::string backup_path() const { return path + ".bak"; }
  // Writes a consistent copy of the storage to its backup file while commits go on: first to a
  // temporary file, which replaces the old backup only when it is complete and synced.
  bool backup(std::string& error);
  // Replaces the storage's contents by its backup. The caller has ended every session of the
  // storage and keeps new ones out meanwhile. False with the reason; the storage is unchanged
  // when the backup cannot be read.
  bool restore(std::string& error);

  // Garbage collection: the object indexes below which objects may exist, the records of a
  // reading connection, and the removal of every object that `keep` does not want, in one
  // transaction with the commits held back (`hold_commits` / `release_commits`).
  uint64_t next_free_index();
  void hold_commits();
  void release_commits(bool keep);
  // Within hold_commits: the record of an object through the writer (false when none).
  bool read_current(uint32_t index, uint32_t& class_id, std::string& data);
  bool remove_unwanted(std::function<bool(uint32_t)> const& keep, uint64_t& removed,
                       std::string& error);

private:
  struct dictionary_entry
  {
    std::string name;
    std::string signature;
    std::unique_ptr<record_layout> layout;
  };

  bool check(std::vector<record> const& records, uint32_t& failure, std::string& error) const;
  bool load_state(std::string& error);
  bool execute(char const* sql, std::string& error);
  bool load_dictionary(std::string& error);

  std::string const path;
  uint32_t const number;
  sqlite3* writer = nullptr;
  std::mutex writing;      // the writer connection: one commit or definition at a time
  mutable std::mutex lock; // the dictionary and the next index, held briefly
  std::map<uint32_t, dictionary_entry> dictionary;
  std::vector<uint32_t> defined_in_commit; // dropped again when the commit is taken back
  uint64_t next_index = 0;
  lock_table table;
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
