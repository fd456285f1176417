#pragma once
// One client connection of a storage: reads requests, answers them, and closes the connection
// (with a log line) on a frame or payload that breaks the protocol. Other connections and the
// stored data are not touched by such a failure.
#include "platform/odb/server/storage_file.h"
#include "platform/odb/wire.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;

class storage_session
{
public:
  storage_session(storage_file& storage, int fd, std::string peer);
  ~storage_session();
  storage_session(storage_session const&) = delete;
  storage_session& operator=(storage_session const&) = delete;

  // Serves the connection until the client leaves, breaks the protocol or the socket is shut
  // down. The socket stays the caller's, to close.
  void run();

private:
  // Each handler answers and returns true, or returns false with the reason for closing.
  bool handle(uint8_t kind, std::string const& payload, std::string& reason);
  bool on_hello(std::string const& payload, std::string& reason);
  bool on_load(std::string const& payload, std::string& reason);
  bool on_define_class(std::string const& payload, std::string& reason);
  bool on_describe_class(std::string const& payload, std::string& reason);
  bool on_allocate(std::string const& payload, std::string& reason);
  bool on_store(std::string const& payload, bool last, std::string& reason);
  bool on_abandon(std::string const& payload, std::string& reason);
  bool on_storage_info(std::string const& payload, std::string& reason);

  bool answer(uint8_t kind, std::string const& payload);
  bool refuse(uint32_t code, std::string const& message);
  void log(char const* what, std::string const& detail) const;

  storage_file& storage;
  int const fd;
  wire::frame_reader incoming;
  std::string const peer;
  sqlite3* reader = nullptr;
  std::unique_ptr<sqlite_statement> select_object;
  bool greeted = false;
  void end_commit();

  // The commit under way: open from its first part to its commit frame, or failed (its later
  // parts are then only read, and the commit frame is answered with the failure).
  bool commit_open = false;
  bool commit_failed = false;
  uint32_t failure_code = 0;
  std::string failure_text;
  // The objects this client has received, so that neighbours are not sent twice.
  std::unordered_set<uint32_t> sent;
};
