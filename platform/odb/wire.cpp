/*
 * Encodes integers and strings as little-endian bytes and moves framed messages over a socket. A
 * frame starts with a four-byte length that counts everything after itself, then the version, the
 * kind, two zero bytes and the payload: 10 payload bytes give a length of 14 and 18 bytes on the
 * wire. Sending gathers the header and the payload pieces into one list and repeats the system
 * call until all is written. Receiving keeps unread bytes between calls, so a single read may
 * bring several frames, or a part of one, and each successful call hands out exactly one.
 */
#include "platform/odb/wire.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

// The header and the payload's pieces go out together, without copying them into one buffer.
bool write_all(int fd, iovec* parts, size_t count)
{
  while (count > 0) {
    // Empty parts are skipped before the call: a list holding nothing else would write 0 bytes and
    // the loop would never advance.
    if (parts->iov_len == 0) {
      ++parts;
      --count;
      continue;
    }
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = std::min<size_t>(count, IOV_MAX);
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that could end the
    // process.
    ssize_t const written = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    // A short write may end inside a part. With parts of 8 and 100 bytes and 50 written, the first
    // is used up and the second moves on by 42, leaving 58.
    for (size_t done = static_cast<size_t>(written); done > 0;) {
      size_t const taken = std::min(done, parts->iov_len);
      parts->iov_base = static_cast<char*>(parts->iov_base) + taken;
      parts->iov_len -= taken;
      done -= taken;
      if (parts->iov_len == 0) {
        ++parts;
        --count;
      }
    }
  }
  return true;
}

constexpr size_t read_chunk = 65536;

} // namespace

void wire::writer::put(uint64_t value, int width)
{
  size_t const at = bytes.size();
  bytes.resize(at + static_cast<size_t>(width));
  put_le(bytes.data() + at, value, static_cast<size_t>(width));
}

void wire::writer::text(std::string_view value)
{
  u32(static_cast<uint32_t>(value.size()));
  bytes.append(value);
}

uint64_t wire::reader::get(int width)
{
  size_t const n = static_cast<size_t>(width);
  // A short read sets `broken`, and from then on every read yields 0 or an empty text, so a caller
  // can decode a whole message and check once at the end.
  if (broken || rest.size() < n) {
    broken = true;
    return 0;
  }
  uint64_t value = get_le(rest.data(), n);
  rest.remove_prefix(n);
  return value;
}

std::string_view wire::reader::text()
{
  uint32_t const length = u32();
  if (broken || rest.size() < length) {
    broken = true;
    return {};
  }
  // The result is a view of the bytes being read, not a copy, and is valid only as long as they
  // are.
  std::string_view value = rest.substr(0, length);
  rest.remove_prefix(length);
  return value;
}

char const* wire::describe(receive_result result)
{
  switch (result) {
  case receive_result::ok:
    return "frame received";
  case receive_result::closed:
    return "connection closed";
  case receive_result::truncated:
    return "truncated frame";
  case receive_result::oversized:
    return "frame length out of bounds";
  case receive_result::bad_version:
    return "unsupported protocol version";
  case receive_result::failed:
    return "read error";
  case receive_result::timed_out:
    return "nothing came in time";
  }
  return "unknown";
}

bool wire::send_frame(int fd, uint8_t kind, std::string_view payload)
{
  return send_frame(fd, kind, std::span<std::string_view const>(&payload, 1));
}

size_t wire::payload_size(std::span<std::string_view const> pieces)
{
  size_t bytes = 0;
  for (std::string_view const piece : pieces)
    bytes += piece.size();
  return bytes;
}

bool wire::send_frame(int fd, uint8_t kind, std::span<std::string_view const> pieces)
{
  size_t const length = payload_size(pieces);
  // Refused before anything is written, so the stream is still at a frame boundary.
  if (length > max_frame - 4)
    return false;
  char header[header_size];
  put_le(header, length + 4, 4);
  header[4] = static_cast<char>(protocol_version);
  header[5] = static_cast<char>(kind);
  header[6] = 0;
  header[7] = 0;
  std::vector<iovec> parts;
  parts.reserve(pieces.size() + 1);
  parts.push_back({header, header_size});
  for (std::string_view const piece : pieces)
    parts.push_back({const_cast<char*>(piece.data()), piece.size()});
  return write_all(fd, parts.data(), parts.size());
}

namespace {

// Waits until fd has bytes to read or the deadline passes; false when it passed.
bool wait_readable(int fd, wire::deadline until)
{
  if (until == wire::no_deadline)
    return true;
  for (;;) {
    auto const left = until - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
      return false;
    // Rounded up, as 0.3 ms cut to 0 would make poll return at once and the loop spin until the
    // deadline.
    auto const ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    pollfd watched{fd, POLLIN, 0};
    int const ready = ::poll(&watched, 1, ms > INT_MAX ? INT_MAX : static_cast<int>(ms));
    if (ready > 0)
      return true;
    if (ready < 0 && errno != EINTR)
      return true; // the read that follows reports the failure
  }
}

} // namespace

std::string wire::make_frame(uint8_t kind, std::string_view payload)
{
  // The zero fill also sets header bytes 6 and 7.
  std::string frame(header_size, '\0');
  put_le(frame.data(), payload.size() + 4, 4);
  frame[4] = static_cast<char>(protocol_version);
  frame[5] = static_cast<char>(kind);
  frame.append(payload);
  return frame;
}

// `kind` and `payload` are set only when the result is ok. After a timeout the bytes that came
// stay buffered, and a later call continues the same frame.
wire::receive_result wire::frame_reader::receive(int fd, uint8_t& kind, std::string& payload,
                                                 unsigned spin_us, deadline until)
{
  auto const spin_until = std::chrono::steady_clock::now() + std::chrono::microseconds(spin_us);
  for (;;) {
    size_t const available = end - start;
    size_t needed = header_size - (available < header_size ? available : header_size);
    if (available >= header_size) {
      char const* header = buffer.data() + start;
      uint64_t const length = get_le(header, 4);
      if (length < 4 || length > largest_frame)
        return receive_result::oversized;
      if (static_cast<uint8_t>(header[4]) != protocol_version)
        return receive_result::bad_version;
      if (available >= 4 + length) {
        kind = static_cast<uint8_t>(header[5]);
        payload.assign(header + header_size, static_cast<size_t>(length - 4));
        start += static_cast<size_t>(4 + length);
        // Bytes of a following frame stay between `start` and `end`, and the next call looks at
        // them before it reads the socket.
        if (start == end)
          start = end = 0;
        return receive_result::ok;
      }
      needed = static_cast<size_t>(4 + length) - available;
    }
    // Unread bytes move to the front. The room grows for a frame larger than it, by at most
    // what has come so far at a time: a length field alone never makes it large.
    if (start > 0) {
      std::memmove(buffer.data(), buffer.data() + start, available);
      start = 0;
      end = available;
    }
    // For a 1 MB frame with 65536 bytes buffered, this asks for 65536 more, then for 131072, so
    // the buffered amount can double with each full read.
    size_t const wanted = needed <= read_chunk ? read_chunk : std::min(needed, std::max(read_chunk, end));
    if (buffer.size() < end + wanted)
      buffer.resize(end + wanted);
    ssize_t n;
    for (;;) {
      // While spinning, reads don't block and `until` is not looked at; afterwards the wait goes
      // through poll, or a blocking read when there is no deadline.
      bool const spinning = spin_us != 0 && std::chrono::steady_clock::now() < spin_until;
      if (!spinning && !wait_readable(fd, until))
        return receive_result::timed_out;
      n = ::recv(fd, buffer.data() + end, buffer.size() - end, spinning ? MSG_DONTWAIT : 0);
      if (n >= 0)
        break;
      if (errno == EINTR || (spinning && (errno == EAGAIN || errno == EWOULDBLOCK)))
        continue;
      break;
    }
    if (n < 0)
      return receive_result::failed;
    // `start` is 0 here, so `end` counts the unread bytes: none means the peer closed between
    // frames, some that it stopped inside one.
    if (n == 0)
      return end == 0 ? receive_result::closed : receive_result::truncated;
    end += static_cast<size_t>(n);
  }
}
