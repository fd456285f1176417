#include "platform/odb/server/session.h"

#include "platform/odb/access_token.h"
#include "platform/odb/console.h"
#include "platform/odb/object.h"
#include "platform/odb/server/client_session.h"
#include "platform/odb/server/storage_server.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace {

// Neighbours sent with the objects of one load request: the objects that they refer to, and
// those that these refer to, breadth first.
constexpr size_t neighbour_budget = 32;
// Room kept in an answer for its own header and counts.
constexpr size_t answer_margin = 64;
// A client that sends nothing for this long while its commit holds the writer loses the commit
// and its connection, so that other clients can write again.
constexpr time_t open_commit_timeout = 60;
// Objects remembered as sent; past this the memory is cleared (neighbours may come again).
constexpr size_t max_remembered = size_t(1) << 22;
constexpr uint32_t max_indexes_per_load = 1u << 20;
// A client that works sends its next request within this many microseconds of an answer;
// waiting for it awake saves a sleep and a wake-up per request.
constexpr unsigned request_spin_us = 50;

} // namespace

storage_session::storage_session(storage_server& server, storage_file& storage, int fd,
                                 std::string peer)
  : server(server), storage(storage), fd(fd), peer(std::move(peer))
{
}

storage_session::~storage_session()
{
  end_commit();
  if (client)
    server.close_session(storage, client);
  select_object.reset();
  sqlite3_close(reader);
}

void storage_session::log(char const* what, std::string const& detail) const
{
  console::to_log("Marlobase2: storage %u, client %s: %s%s%s\n", storage.get_number(),
                  peer.c_str(), what, detail.empty() ? "" : ": ", detail.c_str());
}

void storage_session::run()
{
  std::string error;
  reader = storage.open_reader(error);
  if (reader) {
    select_object = std::make_unique<sqlite_statement>(reader, "SELECT class, data FROM objects"
                                                               " WHERE id = ?1");
    if (!select_object->ok())
      error = sqlite3_errmsg(reader);
  }
  if (!reader || !select_object->ok()) {
    log("cannot open the storage file for reading, closing the connection", error);
    return;
  }
  while (!notifications) {
    uint8_t kind = 0;
    std::string payload;
    wire::receive_result const result = incoming.receive(fd, kind, payload, request_spin_us);
    if (result == wire::receive_result::closed)
      return;
    if (result != wire::receive_result::ok) {
      log("closing the connection", wire::describe(result));
      return;
    }
    std::string reason;
    if (!handle(kind, payload, reason)) {
      if (!reason.empty())
        log("closing the connection", reason);
      return;
    }
  }
  // A second connection serves what is told to its session until either ends.
  std::shared_ptr<client_session> owner = server.find_session(storage, attached_to);
  if (owner)
    owner->serve_notifications();
}

bool storage_session::handle(uint8_t kind, std::string const& payload, std::string& reason)
{
  if (!client && kind != wire::hello && kind != wire::attach) {
    reason = "a request came before the greeting";
    return false;
  }
  switch (kind) {
  case wire::hello:
    return on_hello(payload, reason);
  case wire::attach:
    return on_attach(payload, reason);
  case wire::load:
    return on_load(payload, reason);
  case wire::define_class:
    return on_define_class(payload, reason);
  case wire::describe_class:
    return on_describe_class(payload, reason);
  case wire::allocate:
    return on_allocate(payload, reason);
  case wire::store:
    return on_store(payload, false, reason);
  case wire::commit:
    return on_store(payload, true, reason);
  case wire::abandon:
    return on_abandon(payload, reason);
  case wire::storage_info:
    return on_storage_info(payload, reason);
  case wire::lock:
    return on_lock(payload, reason);
  case wire::release:
    return on_release(payload, reason);
  case wire::watch:
    return on_watch(payload, reason);
  case wire::gc:
    return on_gc(payload, reason);
  case wire::gc_roots:
    return on_gc_roots(payload, reason);
  case wire::maintenance:
    return on_maintenance(payload, reason);
  default:
    reason = "unknown frame kind " + std::to_string(kind);
    return false;
  }
}

bool storage_session::answer(uint8_t kind, std::string const& payload)
{
  return wire::send_frame(fd, kind, payload);
}

bool storage_session::refuse(uint32_t code, std::string const& message)
{
  wire::writer out;
  out.u32(code);
  out.text(message);
  return answer(wire::failed, out.bytes);
}

bool storage_session::check_token(std::string_view token, std::string& reason)
{
  if (access_token::equal(token, server.token()))
    return true;
  refuse(wire::fail_access, "access denied");
  reason = "the client did not prove that it runs as this server's user";
  return false;
}

bool storage_session::on_hello(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const number = in.u32();
  in.u32(); // the client's process id, for the log of a later version
  std::string_view const token = in.text();
  if (!in.complete() || client) {
    reason = "malformed greeting";
    return false;
  }
  if (!check_token(token, reason))
    return false;
  if (number != storage.get_number()) {
    refuse(wire::fail_wrong_storage, "this port serves storage " +
                                       std::to_string(storage.get_number()));
    reason = "the client asked for storage " + std::to_string(number);
    return false;
  }
  client = server.open_session(storage, fd);
  wire::writer out;
  out.u32(storage.get_number());
  out.u32(first_object_index);
  out.u64(client->id);
  return answer(wire::welcome, out.bytes);
}

bool storage_session::on_attach(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const number = in.u32();
  uint64_t const id = in.u64();
  std::string_view const token = in.text();
  if (!in.complete() || client) {
    reason = "malformed attach request";
    return false;
  }
  if (!check_token(token, reason))
    return false;
  std::shared_ptr<client_session> owner = server.find_session(storage, id);
  if (number != storage.get_number() || !owner || !owner->attach(fd)) {
    refuse(wire::fail_malformed, "no session to attach to");
    reason = "attach to an unknown session";
    return false;
  }
  attached_to = id;
  notifications = true;
  return answer(wire::attached, std::string());
}

bool storage_session::on_load(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint8_t const flags = in.u8();
  uint32_t const n = in.u32();
  if (in.failed() || n > max_indexes_per_load || in.remaining() != size_t(n) * 4) {
    reason = "malformed load request";
    return false;
  }
  std::vector<uint32_t> asked(n);
  for (uint32_t& index : asked)
    index = in.u32();

  // Each record is read after its version and lock were taken, in a read of its own, so that
  // a record is never older than the version it is sent with.
  bool const with_locks = client->is_attached();

  wire::writer records;
  uint32_t count = 0;
  std::unordered_set<uint32_t> included(asked.begin(), asked.end());
  std::vector<uint32_t> neighbours;
  bool want_neighbours = (flags & 4) != 0;
  // Appends one object's record, or a record with class 0 when there is none; false when the
  // answer has no room left.
  auto add = [&](uint32_t index, bool look_for_neighbours) {
    uint32_t class_id = 0;
    std::string_view data;
    uint8_t held = wire::lock_none;
    uint64_t version = 0;
    if (storage.locks().admit(*client, index, with_locks, held, version) &&
        !read_record(index, class_id, data) && held != wire::lock_none) {
      storage.locks().withdraw(*client, index);
      held = wire::lock_none;
    }
    bool const fits = records.bytes.size() + data.size() + 21 + answer_margin <= wire::max_frame;
    if (!fits && held != wire::lock_none)
      storage.locks().withdraw(*client, index);
    if (fits) {
      records.u32(index);
      records.u32(class_id);
      records.u64(version);
      records.u8(held);
      records.text(data);
      ++count;
      sent.insert(index);
      if (look_for_neighbours && class_id != 0 && neighbours.size() < neighbour_budget) {
        std::vector<uint64_t> references;
        if (record_layout const* layout = storage.layout(class_id))
          layout->check(data, &references);
        for (uint64_t id : references) {
          uint32_t const target = static_cast<uint32_t>(id);
          if ((id >> 32) == storage.get_number() && neighbours.size() < neighbour_budget &&
              sent.count(target) == 0 && included.insert(target).second)
            neighbours.push_back(target);
        }
      }
    }
    sqlite3_reset(select_object->get());
    return fits;
  };
  if (sent.size() > max_remembered)
    sent.clear();
  bool room = true;
  for (uint32_t index : asked) {
    if (!(room = add(index, want_neighbours)))
      break;
  }
  // Breadth first: the neighbours of neighbours follow while the budget lasts.
  for (size_t i = 0; room && i < neighbours.size(); ++i)
    room = add(neighbours[i], true);

  wire::writer out;
  out.u32(count);
  out.raw(records.bytes);
  return answer(wire::objects, out.bytes);
}

bool storage_session::on_define_class(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  std::string_view const name = in.text();
  std::string_view const signature = in.text();
  if (!in.complete()) {
    reason = "malformed class definition";
    return false;
  }
  uint32_t id = 0;
  std::string error;
  if (!storage.define_class(name, signature, commit_open, id, error))
    return refuse(wire::fail_bad_record, "the class " + std::string(name) +
                                           " cannot be defined: " + error);
  wire::writer out;
  out.u32(id);
  return answer(wire::class_defined, out.bytes);
}

bool storage_session::on_describe_class(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const id = in.u32();
  if (!in.complete()) {
    reason = "malformed class request";
    return false;
  }
  std::string name;
  std::string signature;
  if (!storage.describe_class(id, name, signature))
    return refuse(wire::fail_unknown_class, "no class has the id " + std::to_string(id));
  wire::writer out;
  out.text(name);
  out.text(signature);
  return answer(wire::class_description, out.bytes);
}

bool storage_session::on_allocate(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const wanted = in.u32();
  if (!in.complete()) {
    reason = "malformed allocation request";
    return false;
  }
  uint32_t first = 0;
  uint32_t granted = 0;
  if (!storage.allocate(wanted, first, granted))
    return refuse(wire::fail_exhausted, "no object indexes are left");
  client->allocated(first, granted);
  wire::writer out;
  out.u32(first);
  out.u32(granted);
  return answer(wire::allocated, out.bytes);
}

// Each part is written as it arrives, inside the commit's one SQLite transaction. Every record
// names an object that the session holds the write lock of, or a new object of its own.
bool storage_session::on_store(std::string const& payload, bool last, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const n = in.u32();
  std::vector<storage_file::record> records;
  if (n <= in.remaining() / 12)
    records.reserve(n);
  for (uint32_t i = 0; i < n && !in.failed(); ++i) {
    storage_file::record r;
    r.index = in.u32();
    r.class_id = in.u32();
    r.data = in.text();
    records.push_back(r);
  }
  if (!in.complete()) {
    reason = "malformed store request";
    return false;
  }
  if (!commit_open && !commit_failed) {
    std::string error;
    commit_indexes.clear();
    commit_new.clear();
    if (!storage.open_commit(error)) {
      commit_failed = true;
      failure_code = wire::fail_storage;
      failure_text = error;
    } else {
      commit_open = true;
      timeval limit{open_commit_timeout, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
  }
  for (size_t i = 0; commit_open && i < records.size(); ++i) {
    uint32_t const index = records[i].index;
    commit_indexes.push_back(index);
    if (client->is_new_object(index)) {
      commit_new.push_back(index);
    } else if (!storage.locks().holds_write(*client, index)) {
      failure_code = wire::fail_not_locked;
      failure_text = "object " + std::to_string(index) + " is not write-locked by this session";
      log("commit refused", failure_text);
      end_commit();
      commit_failed = true;
    }
  }
  if (commit_open && !storage.add_records(records, failure_code, failure_text)) {
    log("commit refused", failure_text);
    end_commit();
    commit_failed = true;
  }
  if (!last)
    return true;

  if (commit_failed) {
    commit_failed = false;
    return refuse(failure_code, failure_text);
  }
  std::string error;
  commit_open = false;
  bool const kept = storage.close_commit(true, error);
  end_commit();
  if (!kept) {
    log("commit failed", error);
    return refuse(wire::fail_storage, error);
  }
  for (uint32_t index : commit_new)
    client->stored_new(index);
  wire::writer out;
  out.u64(storage.locks().committed(*client, commit_indexes));
  return answer(wire::committed, out.bytes);
}

bool storage_session::on_abandon(std::string const& payload, std::string& reason)
{
  if (!payload.empty()) {
    reason = "malformed abandon request";
    return false;
  }
  end_commit();
  commit_failed = false;
  return true;
}

// Takes back an open commit and lifts its receive time limit.
void storage_session::end_commit()
{
  if (commit_open) {
    std::string ignored;
    storage.close_commit(false, ignored);
    commit_open = false;
  }
  timeval none{0, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
}

bool storage_session::on_storage_info(std::string const& payload, std::string& reason)
{
  if (!payload.empty()) {
    reason = "malformed storage request";
    return false;
  }
  uint64_t pages = 0;
  uint64_t free_pages = 0;
  uint64_t page_size = 0;
  {
    sqlite_statement count(reader, "PRAGMA page_count");
    sqlite_statement unused(reader, "PRAGMA freelist_count");
    sqlite_statement size(reader, "PRAGMA page_size");
    if (count.ok() && sqlite3_step(count.get()) == SQLITE_ROW)
      pages = static_cast<uint64_t>(sqlite3_column_int64(count.get(), 0));
    if (unused.ok() && sqlite3_step(unused.get()) == SQLITE_ROW)
      free_pages = static_cast<uint64_t>(sqlite3_column_int64(unused.get(), 0));
    if (size.ok() && sqlite3_step(size.get()) == SQLITE_ROW)
      page_size = static_cast<uint64_t>(sqlite3_column_int64(size.get(), 0));
  }
  wire::writer out;
  out.u64((pages - std::min(free_pages, pages)) * page_size);
  return answer(wire::storage_usage, out.bytes);
}

bool storage_session::read_record(uint32_t index, uint32_t& class_id, std::string_view& data)
{
  sqlite3_stmt* select = select_object->get();
  sqlite3_reset(select);
  sqlite3_bind_int64(select, 1, index);
  if (sqlite3_step(select) != SQLITE_ROW)
    return false;
  class_id = static_cast<uint32_t>(sqlite3_column_int64(select, 0));
  void const* bytes = sqlite3_column_blob(select, 1);
  data = std::string_view(static_cast<char const*>(bytes),
                          static_cast<size_t>(sqlite3_column_bytes(select, 1)));
  return class_id != 0;
}

// A grant to a client whose image is missing or out of date brings the current record.
bool storage_session::on_lock(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const index = in.u32();
  uint8_t const mode = in.u8();
  uint8_t const flags = in.u8();
  uint32_t const limit = in.u32();
  uint64_t const client_version = in.u64();
  if (!in.complete() || (mode != wire::lock_read && mode != wire::lock_write)) {
    reason = "malformed lock request";
    return false;
  }
  if (!client->is_attached())
    return refuse(wire::fail_malformed, "locks need the session's second connection");
  uint64_t version = 0;
  uint8_t status = storage.locks().request(*client, index, mode,
                                           (flags & wire::lock_promotion) != 0, limit, version);
  uint32_t class_id = 0;
  std::string_view data;
  if (status == wire::lock_granted && client_version != version) {
    if (!read_record(index, class_id, data)) {
      storage.locks().withdraw(*client, index);
      status = wire::lock_gone;
      class_id = 0;
      data = {};
    }
  }
  wire::writer out;
  out.u8(status);
  out.u64(version);
  out.u32(class_id);
  out.text(data);
  sqlite3_reset(select_object->get());
  return answer(wire::lock_answer, out.bytes);
}

namespace {

bool read_indexes(wire::reader& in, std::vector<uint32_t>& indexes)
{
  uint32_t const n = in.u32();
  if (in.failed() || n > in.remaining() / 4)
    return false;
  indexes.resize(n);
  for (uint32_t& index : indexes)
    index = in.u32();
  return in.complete();
}

} // namespace

bool storage_session::on_release(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const n = in.u32();
  if (in.failed() || n > in.remaining() / 5) {
    reason = "malformed release";
    return false;
  }
  std::vector<std::pair<uint32_t, uint8_t>> locks(n);
  for (auto& [index, mode] : locks) {
    index = in.u32();
    mode = in.u8();
  }
  if (!in.complete()) {
    reason = "malformed release";
    return false;
  }
  storage.locks().release(*client, locks);
  return true;
}

bool storage_session::on_watch(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const index = in.u32();
  uint64_t const version = in.u64();
  if (!in.complete()) {
    reason = "malformed watch request";
    return false;
  }
  storage.locks().watch(*client, index, version);
  return answer(wire::watching, std::string());
}

bool storage_session::on_gc(std::string const& payload, std::string& reason)
{
  if (!payload.empty()) {
    reason = "malformed garbage collection request";
    return false;
  }
  uint64_t number = 0;
  bool const started = server.start_gc(number);
  wire::writer out;
  out.u8(started ? 1 : 0);
  out.u64(number);
  return answer(wire::gc_answer, out.bytes);
}

bool storage_session::on_gc_roots(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint64_t const collection = in.u64();
  std::vector<uint32_t> indexes;
  if (!read_indexes(in, indexes)) {
    reason = "malformed garbage collection roots";
    return false;
  }
  server.gc_report(storage, *client, collection, std::move(indexes));
  return true;
}

bool storage_session::on_maintenance(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint8_t const action = in.u8();
  if (!in.complete() ||
      (action != wire::maintenance_backup && action != wire::maintenance_recover)) {
    reason = "malformed maintenance request";
    return false;
  }
  std::string message;
  bool const done = server.maintain(action, fd, message);
  wire::writer out;
  out.u8(done ? 1 : 0);
  out.text(message);
  return answer(wire::maintenance_done, out.bytes);
}
