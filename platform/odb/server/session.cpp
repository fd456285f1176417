#include "platform/odb/server/session.h"

#include "platform/odb/console.h"
#include "platform/odb/object.h"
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

} // namespace

storage_session::storage_session(storage_file& storage, int fd, std::string peer)
  : storage(storage), fd(fd), peer(std::move(peer))
{
}

storage_session::~storage_session()
{
  end_commit();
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
  for (;;) {
    uint8_t kind = 0;
    std::string payload;
    wire::receive_result const result = incoming.receive(fd, kind, payload);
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
}

bool storage_session::handle(uint8_t kind, std::string const& payload, std::string& reason)
{
  if (!greeted && kind != wire::hello) {
    reason = "a request came before the greeting";
    return false;
  }
  switch (kind) {
  case wire::hello:
    return on_hello(payload, reason);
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

bool storage_session::on_hello(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint32_t const number = in.u32();
  in.u32(); // the client's process id, for what comes next (locks, notification)
  if (!in.complete() || greeted) {
    reason = "malformed greeting";
    return false;
  }
  if (number != storage.get_number()) {
    refuse(wire::fail_wrong_storage, "this port serves storage " +
                                       std::to_string(storage.get_number()));
    reason = "the client asked for storage " + std::to_string(number);
    return false;
  }
  greeted = true;
  wire::writer out;
  out.u32(storage.get_number());
  out.u32(first_object_index);
  return answer(wire::welcome, out.bytes);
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

  // One snapshot for the whole answer; a single object needs no explicit transaction.
  bool const several = n > 1 || (flags & 4) != 0;
  if (several)
    sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr);

  wire::writer records;
  uint32_t count = 0;
  std::unordered_set<uint32_t> included(asked.begin(), asked.end());
  std::vector<uint32_t> neighbours;
  bool want_neighbours = (flags & 4) != 0;
  // Appends one object's record, or a record with class 0 when there is none; false when the
  // answer has no room left.
  auto add = [&](uint32_t index, bool look_for_neighbours) {
    sqlite3_bind_int64(select_object->get(), 1, index);
    uint32_t class_id = 0;
    std::string_view data;
    if (sqlite3_step(select_object->get()) == SQLITE_ROW) {
      class_id = static_cast<uint32_t>(sqlite3_column_int64(select_object->get(), 0));
      void const* bytes = sqlite3_column_blob(select_object->get(), 1);
      data = std::string_view(static_cast<char const*>(bytes),
                              static_cast<size_t>(sqlite3_column_bytes(select_object->get(), 1)));
    }
    bool const fits = records.bytes.size() + data.size() + 12 + answer_margin <= wire::max_frame;
    if (fits) {
      records.u32(index);
      records.u32(class_id);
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
  if (several)
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);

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
  wire::writer out;
  out.u32(first);
  out.u32(granted);
  return answer(wire::allocated, out.bytes);
}

// Each part is written as it arrives, inside the commit's one SQLite transaction.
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
  return answer(wire::committed, std::string());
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
