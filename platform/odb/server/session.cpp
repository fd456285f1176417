/*
 * Serves one client connection: run() takes a greeting in time, then receives frame after frame
 * and passes each to handle(), which picks the handler by frame kind. A handler that returns false
 * closes the connection, while one that returns refuse() reports an error and goes on. A hello
 * gives the connection a SQLite reader and a client session; an attach makes it carry the
 * notifications of an existing session instead. Code that uses the reader's statements holds
 * storage.reading(). Commit parts gather over several frames and are written together by the last
 * one.
 */
#include "platform/odb/server/session.h"

#include "platform/odb/access_token.h"
#include "platform/odb/console.h"
#include "platform/odb/object.h"
#include "platform/odb/server/client_session.h"
#include "platform/odb/server/storage_server.h"
#include "platform/odb/wire.h"

#include <algorithm>
#include <chrono>
#include <sqlite3.h>

namespace {

// Neighbours sent with the objects of one load request: the objects that they refer to, and
// those that these refer to, breadth first.
constexpr size_t neighbour_budget = 32;
// Room kept in an answer for its own header and counts.
constexpr size_t answer_margin = 64;
// Objects remembered as sent; past this the memory is cleared (neighbours may come again).
constexpr size_t max_remembered = size_t(1) << 22;
// With the exact length check in on_load, this bounds the list of asked indexes to 4 MiB.
constexpr uint32_t max_indexes_per_load = 1u << 20;
// A client that works sends its next request within this many microseconds of an answer;
// waiting for it awake saves a sleep and a wake-up per request.
constexpr unsigned request_spin_us = 50;
// The largest greeting: its numbers and a token, with room to spare.
constexpr uint32_t greeting_limit = 4096;
// The most bytes that the parts of one commit may take while they wait for its last frame.
constexpr size_t max_commit_bytes = size_t(1) << 30;
// The buffers of a commit's parts that stay for the next commit's, at most.
constexpr size_t kept_part_bytes = size_t(1) << 20;

} // namespace

// The server, the storage and the flag are kept by reference and must outlive the session. Nothing
// is opened here; that waits for on_hello.
storage_session::storage_session(storage_server& server, storage_file& storage, int fd,
                                 std::string peer, std::atomic<bool>& greeted)
  : server(server), storage(storage), fd(fd), greeted(greeted), peer(std::move(peer))
{
}

// Also runs after a greeting that failed halfway, when the reader may be open although there is no
// client. SQLite does not fully close a connection that still has statements, so the select goes
// first; the inner scope gives the reading lock back before close_reader is called.
storage_session::~storage_session()
{
  drop_commit();
  if (client)
    server.close_session(storage, client);
  {
    std::unique_lock<std::mutex> const reading = storage.reading();
    select_object.reset();
  }
  if (reader)
    storage.close_reader(reader);
}

void storage_session::log(char const* what, std::string const& detail) const
{
  console::to_log("Marlobase2: storage %u, client %s: %s%s%s\n", storage.get_number(),
                  peer.c_str(), what, detail.empty() ? "" : ": ", detail.c_str());
}

void storage_session::run()
{
  // The greeting: one small frame, in time.
  incoming.limit_frames(greeting_limit);
  auto const until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(server.get_settings().greeting_timeout_ms);
  uint8_t kind = 0;
  std::string payload;
  wire::receive_result const greeting = incoming.receive(fd, kind, payload, 0, until);
  if (greeting != wire::receive_result::ok) {
    if (greeting != wire::receive_result::closed)
      log("closing the connection before its greeting", wire::describe(greeting));
    return;
  }
  std::string reason;
  // An empty reason means that a handler returned false without a complaint about the client, as
  // when its answer could not be sent. The connection then ends without a log line.
  if (!handle(kind, std::move(payload), reason)) {
    if (!reason.empty())
      log("closing the connection", reason);
    return;
  }
  incoming.limit_frames(wire::max_frame);
  // The first frame decides which kind of connection this is. After an attach the loop is not
  // entered at all. After a hello the client is set, so on_attach rejects any later attach, and
  // the loop ends only through its returns.
  while (!notifications) {
    wire::receive_result const result = incoming.receive(fd, kind, payload, request_spin_us);
    if (result == wire::receive_result::closed)
      return;
    if (result != wire::receive_result::ok) {
      log("closing the connection", wire::describe(result));
      return;
    }
    if (!handle(kind, std::move(payload), reason)) {
      if (!reason.empty())
        log("closing the connection", reason);
      return;
    }
  }
  // A second connection serves what is told to its session until either ends.
  std::shared_ptr<client_session> owner = server.find_session(storage, attached_to);
  // The session is looked up again by its id and may have ended since the attach, in which case
  // run() just returns. Otherwise the shared pointer keeps it alive while it is served here.
  if (owner)
    owner->serve_notifications();
}

bool storage_session::handle(uint8_t kind, std::string&& payload, std::string& reason)
{
  // This check lets every handler but on_hello and on_attach use client without testing it for
  // null.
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
  case wire::commit:
  case wire::prepare:
  case wire::commit_all:
    return on_commit_part(kind, std::move(payload), reason);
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

// Returns what answer() returns, so a handler can end with "return refuse(...)" and keep the
// connection open. The message is more than text for the client: lacks_room() inspects it, and a
// match replaces the caller's code.
bool storage_session::refuse(uint32_t code, std::string const& message)
{
  // Whatever write the disk had no room for (a commit, a class's definition), the client tells
  // the member so in words of his own.
  if (storage_file::lacks_room(message))
    code = wire::fail_full;
  wire::writer out;
  out.u32(code);
  out.text(message);
  return answer(wire::failed, out.bytes);
}

bool storage_session::check_token(std::string_view token, std::string& reason)
{
  if (access_token::equal(token, server.token()))
    return true;
  // The client is answered before the connection closes; the reason goes only to the log. Whether
  // the answer could be sent does not matter, as false is returned either way.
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
  // The payload must be used up exactly, and a second hello on the same connection is malformed
  // too. The token is checked before the storage number, so a client without it learns only that
  // access is denied.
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
  std::string error;
  reader = storage.open_reader(error);
  if (reader) {
    // The lock also covers sqlite3_errmsg, which describes the latest call on the connection.
    std::unique_lock<std::mutex> const reading = storage.reading();
    select_object = std::make_unique<sqlite_statement>(reader, "SELECT class, data FROM objects"
                                                               " WHERE id = ?1");
    if (!select_object->ok())
      error = sqlite3_errmsg(reader);
  }
  // The reader is tested first because select_object is still null when no reader was opened. A
  // reader whose statement failed stays set and is closed by the destructor.
  if (!reader || !select_object->ok()) {
    refuse(wire::fail_storage, "the storage cannot be read");
    reason = "cannot open the storage file for reading: " + error;
    return false;
  }
  // Opened only once the reader and its statement work, so a client that is refused above leaves
  // no session behind.
  client = server.open_session(storage, fd);
  wire::writer out;
  out.u32(storage.get_number());
  out.u32(first_object_index);
  out.u64(client->id);
  // Greeted before the answer goes out: the client may open its next connection at once, and
  // this one must not be pushed out for it.
  greeted = true;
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
  // The tests run from left to right, so the socket is offered to the session only when the
  // storage number matches and the session exists.
  if (number != storage.get_number() || !owner || !owner->attach(fd)) {
    refuse(wire::fail_malformed, "no session to attach to");
    reason = "attach to an unknown session";
    return false;
  }
  // The client member stays null on this connection, so its destructor does not close the session
  // that it attached to.
  attached_to = id;
  notifications = true;
  greeted = true;
  return answer(wire::attached, std::string());
}

bool storage_session::on_load(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  uint8_t const flags = in.u8();
  uint32_t const n = in.u32();
  // Three indexes must leave exactly 12 bytes. The product is formed in size_t, and n is bounded
  // before it sizes the vector, so the reads below cannot run short.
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
  // Held until the handler returns, as add() uses the session's one select statement for each
  // record.
  std::unique_lock<std::mutex> const reading = storage.reading();

  wire::writer records;
  uint32_t count = 0;
  // Starts with the asked indexes so that none of them is queued as a neighbour as well. If 5 and
  // 7 are asked for and 5 refers to 7 and 9, only 9 is queued, provided it was not sent earlier.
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
    // read_record runs as part of this condition. When admit declines, nothing is read and the
    // record goes out with class 0 and no data. When a lock was given but no record exists, the
    // lock is withdrawn, so the client never holds one on a missing object.
    if (storage.locks().admit(*client, index, with_locks, held, version) &&
        !read_record(index, class_id, data) && held != wire::lock_none) {
      storage.locks().withdraw(*client, index);
      held = wire::lock_none;
    }
    // The 21 bytes are the fixed part of a record: 4 for the index, 4 for the class, 8 for the
    // version, 1 for the lock and 4 for the length of the data. A record that does not fit gives
    // its lock back, since the client will not hear of it.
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
          // A reference holds the storage number in its upper 32 bits and the object index in its
          // lower 32: 0x0000000200000005 is object 5 of storage 2. References into other storages
          // are passed over, as this connection cannot load them.
          uint32_t const target = static_cast<uint32_t>(id);
          // The budget is shared by the whole request. It is tested before the insert, so a target
          // is marked as included only when it is really queued.
          if ((id >> 32) == storage.get_number() && neighbours.size() < neighbour_budget &&
              sent.count(target) == 0 && included.insert(target).second)
            neighbours.push_back(target);
        }
      }
    }
    // The data is a view into the statement's current row, so the reset must come after the copy
    // into records. It also ends this read, letting the next select see later commits.
    sqlite3_reset(select_object->get());
    return fits;
  };
  // Forgetting happens only between requests; within one, the included set still prevents a
  // neighbour from being queued twice.
  if (sent.size() > max_remembered)
    sent.clear();
  // Turns false at the first record that does not fit, and no smaller one is tried after it. The
  // asked objects in the answer are thus the first ones of the request, and the count shows where
  // it stopped. The neighbours are walked by position because add() appends to that vector
  // meanwhile.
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
  // A failed definition is answered and the connection goes on; the code tells a read-only storage
  // from a definition that was not accepted.
  if (!storage.define_class(name, signature, id, error))
    return refuse(storage.is_writable() ? wire::fail_bad_record : wire::fail_read_only,
                  "the class " + std::string(name) + " cannot be defined: " + error);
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
  uint32_t const most = server.get_settings().max_allocation;
  if (wanted > most)
    return refuse(wire::fail_too_large, "one request may allocate at most " +
                                          std::to_string(most) + " object indexes, not " +
                                          std::to_string(wanted));
  if (!storage.is_writable())
    return refuse(wire::fail_read_only, "the server serves storage " +
                                          std::to_string(storage.get_number()) +
                                          " read-only: " + storage.read_only_reason());
  uint32_t first = 0;
  uint32_t granted = 0;
  if (!storage.allocate(wanted, first, granted))
    return refuse(wire::fail_exhausted, "no object indexes are left");
  // The session learns of the range before the client does, because finish_commit asks it which
  // objects are new. The client must go by the granted count in the answer, which is reported
  // apart from the wanted one.
  client->allocated(first, granted);
  wire::writer out;
  out.u32(first);
  out.u32(granted);
  return answer(wire::allocated, out.bytes);
}

// The parts of a commit are kept as they come; its last frame (commit, prepare or commit_all)
// writes them all at once. Every record names an object that the session holds the write lock
// of, or a new object of its own.
bool storage_session::on_commit_part(uint8_t kind, std::string&& payload, std::string& reason)
{
  // Dropped parts are counted too, and the sum is not reset when the limit is passed. Every
  // further part therefore lands in this branch until the last frame is refused or the client
  // abandons the commit.
  commit_bytes += payload.size();
  if (commit_bytes > max_commit_bytes) {
    // The parts are read on and dropped; the last frame is refused.
    commit_parts.clear();
    parts_used = 0;
    commit_records.clear();
    commit_records.shrink_to_fit();
    // Store frames are not answered, so the refusal has to wait for a frame that is.
    if (kind == wire::store)
      return true;
    drop_commit();
    return refuse(wire::fail_too_large, "a commit may take at most " +
                                          std::to_string(max_commit_bytes >> 20) + " MiB");
  }
  // The part takes the received bytes and leaves the receiver a buffer of an earlier part.
  if (parts_used == commit_parts.size())
    commit_parts.emplace_back();
  // payload refers to the string in run(), so the swap hands the older buffer straight to the next
  // receive. From here on every view must be taken from part, not from payload.
  std::string& part = commit_parts[parts_used++];
  part.swap(payload);
  wire::reader in(part);
  // The last frame's own fields come before its records.
  size_t const header_start = part.size() - in.remaining();
  // These fields are only skipped here, to find where the header ends; finish_commit decodes the
  // same bytes again. The header is empty for a commit, 12 bytes for a prepare and, with two other
  // storages, 8 + 4 + 2 * 4 = 20 bytes for a commit_all.
  if (kind == wire::prepare) {
    in.u64();
    in.u32();
  } else if (kind == wire::commit_all) {
    in.u64();
    uint32_t const others = in.u32();
    // finish_commit relies on this check when it sizes its vector by the same count.
    if (in.failed() || others > in.remaining() / 4) {
      reason = "malformed commit";
      return false;
    }
    for (uint32_t i = 0; i < others; ++i)
      in.u32();
  }
  std::string_view const header =
    std::string_view(part).substr(header_start, part.size() - in.remaining() - header_start);
  // The count comes from the client, so it is held against the bytes left before room is reserved:
  // a record takes at least 12, for its index, class and data length. With 1000 records at a
  // capacity of 1000, a part of 10 reserves 2000, not 1010.
  uint32_t const n = in.u32();
  // Grown by doubling: a reservation of the exact size per part would copy every earlier
  // record again with each part of a large commit.
  if (n <= in.remaining() / 12 && commit_records.capacity() < commit_records.size() + n)
    commit_records.reserve(std::max(commit_records.size() + n, 2 * commit_records.capacity()));
  for (uint32_t i = 0; i < n && !in.failed(); ++i) {
    storage_file::record r;
    r.index = in.u32();
    r.class_id = in.u32();
    r.data = in.text();
    commit_records.push_back(r);
  }
  if (!in.complete()) {
    reason = "malformed store request";
    return false;
  }
  if (kind == wire::store)
    return true;
  // The header and the records are views into the parts, so these are dropped only afterwards. A
  // refused commit is dropped as well, and its parts have to be sent again.
  bool const answered = finish_commit(kind, header, reason);
  drop_commit();
  return answered;
}

bool storage_session::finish_commit(uint8_t kind, std::string_view header, std::string& reason)
{
  wire::reader in(header);
  uint64_t transaction = 0;
  uint32_t coordinator = 0;
  std::vector<uint32_t> others;
  if (kind != wire::commit) {
    transaction = in.u64();
    if (kind == wire::prepare) {
      coordinator = in.u32();
    } else {
      others.resize(in.u32());
      for (uint32_t& number : others)
        number = in.u32();
    }
    // Zero stands for no transaction: a plain commit hands it to write_commit in options.prepare,
    // and on_abandon takes it to mean that there is no share to give up.
    if (transaction == 0 || !in.complete()) {
      reason = "malformed commit";
      return false;
    }
  }
  std::vector<uint32_t> indexes;
  std::vector<uint32_t> fresh;
  indexes.reserve(commit_records.size());
  // All records are checked before any is written, so one object without its write lock refuses
  // the whole commit. New objects need no lock.
  for (storage_file::record const& r : commit_records) {
    indexes.push_back(r.index);
    if (client->is_new_object(r.index)) {
      fresh.push_back(r.index);
    } else if (!storage.locks().holds_write(*client, r.index)) {
      std::string const why =
        "object " + std::to_string(r.index) + " is not write-locked by this session";
      log("commit refused", why);
      return refuse(wire::fail_not_locked, why);
    }
  }
  uint32_t failure = 0;
  std::string error;
  if (kind == wire::commit_all) {
    std::vector<std::pair<uint32_t, uint64_t>> versions;
    if (!server.commit_all(storage, *client, transaction, others, commit_records, fresh, failure,
                           error, versions)) {
      log("commit refused", error);
      return refuse(failure, error);
    }
    // The first entry goes out as a bare version, the others as pairs of number and version; three
    // entries give a count of 2. A successful commit_all must leave at least one entry, as front()
    // needs it.
    wire::writer out;
    out.u64(versions.front().second);
    out.u32(static_cast<uint32_t>(versions.size() - 1));
    for (size_t i = 1; i < versions.size(); ++i) {
      out.u32(versions[i].first);
      out.u64(versions[i].second);
    }
    return answer(wire::committed_all, out.bytes);
  }
  storage_file::commit_options options;
  options.prepare = transaction;
  options.coordinator = coordinator;
  if (!storage.write_commit(commit_records, options, failure, error)) {
    log("commit refused", error);
    return refuse(failure, error);
  }
  // A prepared share gives out no new versions yet. The server takes over both index lists under
  // the transaction number, the same number by which on_abandon gives the share up, and has them
  // before the client is answered.
  if (kind == wire::prepare) {
    server.add_share(storage, *client, transaction, std::move(indexes), std::move(fresh));
    return answer(wire::prepared, std::string());
  }
  for (uint32_t index : fresh)
    client->stored_new(index);
  server.resume_gc_with_room();
  wire::writer out;
  // Versions move on only after the records were written, while on_load takes a version before it
  // reads. A load that falls between the two can send new data under the old version, but not old
  // data under the new one.
  out.u64(storage.locks().committed(*client, indexes));
  // The client keeps the images of its new objects: with their read locks, their first reads
  // need no request. The answer names those whose lock another session stood in the way of.
  std::vector<uint32_t> const refused = storage.locks().grant_read_of_new(*client, fresh);
  out.u32(static_cast<uint32_t>(refused.size()));
  for (uint32_t index : refused)
    out.u32(index);
  return answer(wire::committed, out.bytes);
}

bool storage_session::on_abandon(std::string const& payload, std::string& reason)
{
  wire::reader in(payload);
  // An empty payload abandons only the parts gathered so far; a transaction number also gives up
  // its prepared share. Success is not answered.
  uint64_t const transaction = payload.empty() ? 0 : in.u64();
  if (!in.complete()) {
    reason = "malformed abandon request";
    return false;
  }
  drop_commit();
  if (transaction != 0)
    server.abandon_share(storage, *client, transaction);
  return true;
}

void storage_session::drop_commit()
{
  // The parts' buffers serve the next commit, those of a large commit only up to a bound.
  size_t kept = 0;
  // Buffers are kept from the front while their total stays within kept_part_bytes, 1024 KiB. With
  // capacities of 600, 300 and 500 KiB the sums are 600, 900 and 1400, so two stay. The records
  // must be cleared along with this, because their views point into buffers that are freed or used
  // again.
  for (size_t bytes = 0; kept < commit_parts.size(); ++kept) {
    bytes += commit_parts[kept].capacity();
    if (bytes > kept_part_bytes)
      break;
  }
  commit_parts.resize(kept);
  parts_used = 0;
  commit_records.clear();
  commit_bytes = 0;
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
    std::unique_lock<std::mutex> const reading = storage.reading();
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

// The caller must hold storage.reading() and copy the data before it resets the statement, as the
// view points into SQLite's memory. A failed step counts as a missing record, and so does a row of
// class 0.
bool storage_session::read_record(uint32_t index, uint32_t& class_id, std::string_view& data)
{
  sqlite3_stmt* select = select_object->get();
  // SQLite rejects a bind on a statement that has been stepped and not reset.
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
  std::unique_lock<std::mutex> const reading = storage.reading();
  uint64_t version = 0;
  uint8_t status = storage.locks().request(*client, index, mode,
                                           (flags & wire::lock_promotion) != 0, limit, version);
  uint32_t class_id = 0;
  std::string_view data;
  // A client that names the current version gets the grant with class 0 and no data, meaning that
  // its image is good. If it names 5 while the version is 7, the record is read and sent along.
  if (status == wire::lock_granted && client_version != version) {
    if (!read_record(index, class_id, data)) {
      // The object no longer has a record, so the lock just granted is taken back and the client
      // is told that it is gone.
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

// Comparing with the bytes left before resizing keeps a false count from allocating memory: with 8
// bytes left, any count above 2 fails. Dividing also avoids an overflow of n * 4. Bytes left over
// at the end are an error too.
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
  // Each entry takes 5 bytes, 4 for the index and 1 for the mode, so 15 bytes hold at most three
  // locks. A release is not answered.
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
  // A collection that does not start is no error: the client gets 0 and the connection goes on.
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
  // Nothing is sent back, so the client must not wait for an answer to its roots.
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
  // The connection reads no further request until maintain() returns. A failure is answered with 0
  // and the message, and does not close the connection.
  bool const done = server.maintain(action, fd, message);
  wire::writer out;
  out.u8(done ? 1 : 0);
  out.text(message);
  return answer(wire::maintenance_done, out.bytes);
}
