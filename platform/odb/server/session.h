#pragma once
// One client connection of a storage: either a session's request connection, which reads
// requests and answers them, or its second connection, which carries what the server tells the
// client unasked (see wire.h). A frame or payload that breaks the protocol closes the
// connection (with a log line); other connections and the stored data are not touched.
//
// Until the client has proved its token, the connection costs little: only a small greeting
// frame is accepted, within the server's greeting time-out, and the storage file is opened for
// the session's reads only after it.
#include "platform/odb/server/storage_file.h"
#include "platform/odb/wire.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class client_session;
class storage_server;
struct sqlite3;

class storage_session
{
public:
  // `greeted` is set once the client has proved its token.
  storage_session(storage_server& server, storage_file& storage, int fd, std::string peer,
                  std::atomic<bool>& greeted);
  ~storage_session();
  storage_session(storage_session const&) = delete;
  storage_session& operator=(storage_session const&) = delete;

  // Serves the connection until the client leaves, breaks the protocol or the socket is shut
  // down. The socket stays the caller's, to close.
  void run();

private:
  // Each handler answers and returns true, or returns false with the reason for closing.
  bool handle(uint8_t kind, std::string&& payload, std::string& reason);
  bool on_hello(std::string const& payload, std::string& reason);
  bool on_attach(std::string const& payload, std::string& reason);
  bool on_load(std::string const& payload, std::string& reason);
  bool on_define_class(std::string const& payload, std::string& reason);
  bool on_describe_class(std::string const& payload, std::string& reason);
  bool on_allocate(std::string const& payload, std::string& reason);
  // store, commit, prepare and commit_all.
  bool on_commit_part(uint8_t kind, std::string&& payload, std::string& reason);
  bool finish_commit(uint8_t kind, std::string_view header, std::string& reason);
  bool on_abandon(std::string const& payload, std::string& reason);
  bool on_storage_info(std::string const& payload, std::string& reason);
  bool on_lock(std::string const& payload, std::string& reason);
  bool on_release(std::string const& payload, std::string& reason);
  bool on_watch(std::string const& payload, std::string& reason);
  bool on_gc(std::string const& payload, std::string& reason);
  bool on_gc_roots(std::string const& payload, std::string& reason);
  bool on_maintenance(std::string const& payload, std::string& reason);

  bool check_token(std::string_view token, std::string& reason);
  // The stored record of an object (false when there is none); the view lasts until the next
  // read.
  bool read_record(uint32_t index, uint32_t& class_id, std::string_view& data);
  bool answer(uint8_t kind, std::string const& payload);
  bool refuse(uint32_t code, std::string const& message);
  void log(char const* what, std::string const& detail) const;
  void drop_commit();

  storage_server& server;
  storage_file& storage;
  int const fd;
  std::atomic<bool>& greeted;
  wire::frame_reader incoming;
  std::string const peer;
  sqlite3* reader = nullptr;
  std::unique_ptr<sqlite_statement> select_object;
  std::shared_ptr<client_session> client; // set by the greeting of a request connection
  bool notifications = false;             // this is a session's second connection
  uint64_t attached_to = 0;               // its session

  // The commit under way: its parts as they came (a deque, so that the records' views stay
  // valid), until its last frame, which writes them all at once. The first `parts_used` are the
  // commit's; the others are buffers of earlier commits, kept for the frames still to come.
  std::deque<std::string> commit_parts;
  size_t parts_used = 0;
  std::vector<storage_file::record> commit_records;
  size_t commit_bytes = 0;
  // The objects this client has received, so that neighbours are not sent twice.
  std::unordered_set<uint32_t> sent;
};
