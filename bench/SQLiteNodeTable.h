#pragma once
// The reference of the object-tree benchmarks: a tree kept in raw SQLite as the storage server
// keeps its file (WAL, full sync at commit), a node being a row keyed by its parent's number and
// its name.
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class SQLiteNodeTable
{
public:
  explicit SQLiteNodeTable(std::string const& path)
  {
    check(sqlite3_open(path.c_str(), &db));
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE node(parent INTEGER, name TEXT, id INTEGER, value INTEGER, "
         "PRIMARY KEY(parent, name)) WITHOUT ROWID");
    insert = prepare("INSERT INTO node VALUES(?, ?, ?, ?)");
    select = prepare("SELECT id, value FROM node WHERE parent = ? AND name = ?");
  }

  ~SQLiteNodeTable()
  {
    for (sqlite3_stmt* statement : statements)
      sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  SQLiteNodeTable(SQLiteNodeTable const&) = delete;
  SQLiteNodeTable& operator=(SQLiteNodeTable const&) = delete;

  void insertRow(int64_t parent, char const* name, int64_t id, int64_t value)
  {
    sqlite3_bind_int64(insert, 1, parent);
    sqlite3_bind_text(insert, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_int64(insert, 3, id);
    sqlite3_bind_int64(insert, 4, value);
    if (sqlite3_step(insert) != SQLITE_DONE)
      throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(insert);
  }

  // The id (and value) of the child name of parent; false when there is none.
  bool find(int64_t parent, char const* name, int64_t& id, int64_t& value)
  {
    sqlite3_bind_int64(select, 1, parent);
    sqlite3_bind_text(select, 2, name, -1, SQLITE_STATIC);
    bool const found = sqlite3_step(select) == SQLITE_ROW;
    if (found) {
      id = sqlite3_column_int64(select, 0);
      value = sqlite3_column_int64(select, 1);
    }
    sqlite3_reset(select);
    return found;
  }

  void exec(char const* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

  // A statement of the caller's, finalized with the table.
  sqlite3_stmt* prepare(char const* sql)
  {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
    statements.push_back(statement);
    return statement;
  }

  sqlite3* handle() const { return db; }

private:
  void check(int status)
  {
    if (status != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* select = nullptr;
  std::vector<sqlite3_stmt*> statements;
};
