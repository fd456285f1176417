#pragma once
// The protocol between the client library and the storage server, Marlobase2.
//
// A connection carries frames, each a little-endian header and a payload:
//   uint32 length of what follows the length field (4 + payload bytes, at most max_frame)
//   uint8  protocol version (2)
//   uint8  kind
//   uint16 reserved, 0
//   payload
// A client has two connections to a storage: its requests go on the first, each answered in
// turn except the one-way `store`, `abandon`, `release` and `gc_roots`; the second, opened with
// `attach`, carries what the server has to tell unasked (lock grants after a wait, requests to
// give locks back, changes of watched objects, garbage collection). Both begin with the user's
// access token (access_token.h); a connection whose token is wrong is refused and closed. Until
// then a connection may send one frame of at most 4 KiB, within the server's greeting time-out.
//
// Locks: a session (the first connection) holds read and write locks per object until it gives
// them back. Its client keeps them past the end of its transactions, as a cache, and gives an
// idle one back when the server asks (`revoke`) or when it drops the object; a lock in use goes
// back at the end of the transaction that uses it. A loaded object comes with a read lock when
// nobody writes or waits to write it. A commit may only store objects that the session holds
// the write lock of, or new objects whose indexes were allocated to it. Every committed change
// gives the object a new version; a lock granted to a client whose image has another version
// comes with the current record (or its version, after a wait), so no client works on a stale
// image.
//
// Numbers in payloads are little-endian; a text is a uint32 length and its bytes. A server that
// reads a truncated or oversized frame, a frame of another version or of an unknown kind, or a
// payload that does not parse, closes that connection.
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class wire
{
public:
  static constexpr uint8_t protocol_version = 2;
  static constexpr uint32_t header_size = 8;
  // The largest frame (payload and the 4 bytes after the length field); a commit larger than
  // this goes as several `store` frames and a final `commit`.
  static constexpr uint32_t max_frame = 64u << 20;

  enum kind : uint8_t
  {
    // hello: uint32 storage number, uint32 client process id, text access token
    // welcome: uint32 storage number, uint32 root index, uint64 session id
    hello = 1,
    welcome = 2,
    // failed: uint32 code, text message (the answer to a request that could not be served)
    failed = 3,

    // load: uint8 flags, uint32 n, n x uint32 index
    // objects: uint32 n, n x (uint32 index, uint32 class id, uint64 version, uint8 lock held,
    // text record); class id 0: no such object. The named objects come first, in request
    // order; neighbours may follow.
    load = 10,
    objects = 11,
    // define_class: text name, text signature -> class_defined: uint32 class id
    define_class = 12,
    class_defined = 13,
    // describe_class: uint32 class id -> class_description: text name, text signature
    describe_class = 14,
    class_description = 15,
    // allocate: uint32 count -> allocated: uint32 first index, uint32 count
    allocate = 16,
    allocated = 17,
    // store (no answer) and commit: uint32 n, n x (uint32 index, uint32 class id, text
    // record). The records of every store since the last commit and those of the commit are
    // applied together, or none of them -> committed: uint64 version of the stored objects,
    // uint32 n, n x uint32 index: the new objects whose read lock the session was not given
    // (it holds that of every other new object of the commit).
    // The server writes each part as it comes and holds the storage's writer meanwhile; a
    // client that is silent for a minute in the middle of a commit loses it with its
    // connection.
    store = 18,
    commit = 19,
    committed = 20,
    // storage_info (empty) -> storage_usage: uint64 used bytes
    storage_info = 21,
    storage_usage = 22,
    // abandon (no answer): empty, it takes back the parts stored since the last commit; with a
    // uint64 transaction id, also the share of that transaction that this session prepared
    abandon = 23,
    // A transaction that writes several storages of one server commits in two steps. Each
    // storage but one (the coordinator, the one of the lowest number) gets its share as store
    // parts and a final prepare: uint64 transaction id (not 0), uint32 coordinator's number,
    // then like commit -> prepared (empty): the share is durable but not yet in effect. Then
    // the coordinator gets its own share with commit_all: uint64 transaction id, uint32 m,
    // m x uint32 the other storages' numbers, then like commit -> committed_all: uint64 version
    // here, uint32 m, m x (uint32 storage number, uint64 version). The coordinator's commit
    // decides: the prepared shares take effect with it, or are dropped when it fails, when
    // the client abandons them or when its session ends first; a server that stopped in
    // between settles them when it starts again.
    prepare = 24,
    prepared = 25,
    commit_all = 26,
    committed_all = 27,

    // lock: uint32 index, uint8 mode (lock_mode), uint8 flags (lock_promotion), uint32 time
    // limit in milliseconds, uint64 version of the client's image (no_version: none)
    // -> lock_answer: uint8 status (lock_status), uint64 current version, uint32 class id, text
    // record (class 0: no record; a record comes with a grant when the versions differ).
    // A queued request is settled later by a lock_result on the second connection.
    lock = 30,
    lock_answer = 31,
    // release (no answer): uint32 n, n x (uint32 index, uint8 mode): gives those locks back (a
    // lock stronger than the mode, granted meanwhile, stays)
    release = 32,
    // revoke (second connection): uint32 n, n x uint32 index: others wait for these locks
    revoke = 33,
    // lock_result (second connection): uint32 index, uint8 status, uint64 current version
    lock_result = 34,

    // attach (first frame of the second connection): uint32 storage number, uint64 session id,
    // text access token -> attached (empty)
    attach = 40,
    attached = 41,
    // watch: uint32 index, uint64 version of the client's image -> watching (empty). The next
    // commit of that object by another session sends `modified` once; so does a watch whose
    // version is already out of date.
    watch = 42,
    watching = 43,
    // modified (second connection): uint32 n, n x uint32 index
    modified = 44,

    // gc (empty) -> gc_answer: uint8 started (0: it cannot run), uint64 number of the
    // collection (asked for while one runs: of the one that follows it). The server asks every session for the objects its client
    // holds (gc_roots_wanted on the second connection: uint64 collection), each client
    // answers with gc_roots (no answer): uint64 collection, uint32 n, n x uint32 index; then
    // it removes what neither a root nor those reach and tells every session gc_done: uint64
    // collection, uint64 objects removed (0 and a failure when it gave up).
    gc = 50,
    gc_answer = 51,
    // maintenance: uint8 action (maintenance_backup, maintenance_recover) -> maintenance_done:
    // uint8 success, text message. A recovery closes every other connection of the server.
    maintenance = 52,
    maintenance_done = 53,
    gc_roots_wanted = 54,
    gc_roots = 55,
    gc_done = 56,
  };

  enum lock_mode : uint8_t
  {
    lock_none = 0,
    lock_read = 1,
    lock_write = 2,
  };
  // The requester holds the read lock in a transaction that now wants to write.
  static constexpr uint8_t lock_promotion = 1;
  // The version of no image at all.
  static constexpr uint64_t no_version = ~uint64_t(0);

  enum lock_status : uint8_t
  {
    lock_granted = 0,
    lock_queued = 1,
    lock_deadlock = 2,  // another session waits to promote its read lock of the same object
    lock_timed_out = 3, // the time limit passed
    lock_gone = 4,      // no such object
  };

  enum maintenance_action : uint8_t
  {
    maintenance_backup = 1,
    maintenance_recover = 2,
  };

  enum failure : uint32_t
  {
    fail_malformed = 1,     // the request did not parse or broke the rules of the protocol
    fail_unknown_class = 2, // a class id that the storage's dictionary does not hold
    fail_bad_record = 3,    // a record that does not match its class's fields
    fail_bad_index = 4,     // an object index that was never allocated
    fail_storage = 5,       // the storage file refused the operation
    fail_wrong_storage = 6, // the storage number of hello is not served on that port
    fail_exhausted = 7,     // no object indexes left
    fail_access = 8,        // the access token is wrong
    fail_not_locked = 9,    // a commit stores an object that the session has not write-locked
    fail_maintenance = 10,  // a backup or recovery could not be made
    fail_read_only = 11,    // the server cannot write its files and serves them read-only
    fail_too_large = 12,    // an allocation or commit asks for more than the server allows
    fail_full = 13,         // the disk of the storage file has no room for the commit
  };

  // Builds a payload.
  class writer
  {
  public:
    void u8(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void u16(uint16_t value) { put(value, 2); }
    void u32(uint32_t value) { put(value, 4); }
    void u64(uint64_t value) { put(value, 8); }
    void text(std::string_view value);
    void raw(std::string_view value) { bytes.append(value); }

    std::string bytes;

  private:
    void put(uint64_t value, int width);
  };

  // Reads a payload; a read past the end marks it failed and gives zeros or an empty text.
  class reader
  {
  public:
    explicit reader(std::string_view bytes) : rest(bytes) {}
    // A reader only views its bytes: reading a temporary string would read freed memory.
    explicit reader(std::string&&) = delete;

    uint8_t u8() { return static_cast<uint8_t>(get(1)); }
    uint16_t u16() { return static_cast<uint16_t>(get(2)); }
    uint32_t u32() { return static_cast<uint32_t>(get(4)); }
    uint64_t u64() { return get(8); }
    std::string_view text();

    bool failed() const { return broken; }
    // Everything read and nothing left over.
    bool complete() const { return !broken && rest.empty(); }
    size_t remaining() const { return rest.size(); }

  private:
    uint64_t get(int width);

    std::string_view rest;
    bool broken = false;
  };

  enum class receive_result
  {
    ok,
    closed,      // the peer closed the connection between frames
    truncated,   // the connection ended inside a frame
    oversized,   // the length field is out of bounds
    bad_version, // another protocol version
    failed,      // a read error
    timed_out,   // the deadline passed before the frame was complete
  };

  static char const* describe(receive_result result);

  // Sends one frame; false when the connection failed.
  static bool send_frame(int fd, uint8_t kind, std::string_view payload);
  // One frame whose payload is the pieces one after another, sent without joining them.
  static bool send_frame(int fd, uint8_t kind, std::span<std::string_view const> pieces);
  static size_t payload_size(std::span<std::string_view const> pieces);
  // One whole frame, header and payload, for sending later.
  static std::string make_frame(uint8_t kind, std::string_view payload);

  using deadline = std::chrono::steady_clock::time_point;
  static constexpr deadline no_deadline = deadline::max();

  // Reads the frames of one connection, taking from the socket as much as it holds at a time.
  // Its buffer grows with the bytes that have come, never with what a length field announces.
  class frame_reader
  {
  public:
    // With a spin time, a frame that is not there yet is first waited for by polling the
    // socket for that many microseconds: an answer that comes within it is taken without the
    // cost of putting the thread to sleep and waking it again. A frame that is not complete by
    // the deadline gives timed_out.
    receive_result receive(int fd, uint8_t& kind, std::string& payload, unsigned spin_us = 0,
                           deadline until = no_deadline);
    // Frames longer than this (payload and the 4 bytes after the length field) are refused as
    // oversized; max_frame unless changed.
    void limit_frames(uint32_t largest) { largest_frame = largest; }
    // Bytes already read from the socket and not yet handed out: a wait on the socket alone
    // would miss the frames among them.
    bool has_buffered() const { return end > start; }

  private:
    std::string buffer; // its size is the room; the bytes from start to end are unread
    size_t start = 0;
    size_t end = 0;
    uint32_t largest_frame = max_frame;
  };

  // Little-endian numbers of 1 to 8 bytes in a byte array.
  static void put_le(char* to, uint64_t value, size_t width)
  {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, &value, width);
    } else {
      for (size_t i = 0; i < width; ++i)
        to[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  }
  static uint64_t get_le(char const* from, size_t width)
  {
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, from, width);
    } else {
      for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(from[i])) << (8 * i);
    }
    return value;
  }
};
