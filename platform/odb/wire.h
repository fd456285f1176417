#pragma once
// The protocol between the client library and the storage server, Marlobase2.
//
// A connection carries frames, each a little-endian header and a payload:
//   uint32 length of what follows the length field (4 + payload bytes, at most max_frame)
//   uint8  protocol version (1)
//   uint8  kind
//   uint16 reserved, 0
//   payload
// The client sends a request and reads its answer; `store` is the one request without an
// answer (the leading parts of a large commit). Numbers in payloads are little-endian; a text
// is a uint32 length and its bytes. A server that reads a truncated or oversized frame, a frame
// of another version or of an unknown kind, or a payload that does not parse, closes that
// connection.
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

class wire
{
public:
  static constexpr uint8_t protocol_version = 1;
  static constexpr uint32_t header_size = 8;
  // The largest frame (payload and the 4 bytes after the length field); a commit larger than
  // this goes as several `store` frames and a final `commit`.
  static constexpr uint32_t max_frame = 64u << 20;

  enum kind : uint8_t
  {
    // hello: uint32 storage number, uint32 client process id
    // welcome: uint32 storage number, uint32 root index
    hello = 1,
    welcome = 2,
    // failed: uint32 code, text message (the answer to a request that could not be served)
    failed = 3,

    // load: uint8 flags, uint32 n, n x uint32 index
    // objects: uint32 n, n x (uint32 index, uint32 class id, text record); class id 0: no such
    // object. The named objects come first, in request order; neighbours may follow.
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
    // applied together, or none of them -> committed (empty). The server writes each part as
    // it comes and holds the storage's writer meanwhile; a client that is silent for a minute
    // in the middle of a commit loses it with its connection.
    store = 18,
    commit = 19,
    committed = 20,
    // storage_info (empty) -> storage_usage: uint64 used bytes
    storage_info = 21,
    storage_usage = 22,
    // abandon (empty, no answer): takes back the parts stored since the last commit
    abandon = 23,

    // Kept for what comes next: object locks across clients (30-33), change notification on
    // a connection of its own (40-41), garbage collection (50-51), backup (52-53).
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
  };

  static char const* describe(receive_result result);

  // Sends one frame; false when the connection failed.
  static bool send_frame(int fd, uint8_t kind, std::string_view payload);

  // Reads the frames of one connection, taking from the socket as much as it holds at a time.
  class frame_reader
  {
  public:
    receive_result receive(int fd, uint8_t& kind, std::string& payload);

  private:
    std::string buffer;
    size_t start = 0; // where the unread bytes begin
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
