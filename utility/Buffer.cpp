#include "utility/Buffer.h"

#include "utility/XException.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace
{
// zlib cannot expand a stream by more than this factor; a header that claims more is corrupt.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint32_t kHeaderSize = 4;

char const kUncompressError[] = "Internal error: unable to uncompress buffer.";

// The 6-bit value of a base64 character, or -1 for a byte outside the alphabet.
constexpr int base64Value(unsigned char c)
{
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

struct Base64Table
{
  signed char values[256];
  constexpr Base64Table() : values()
  {
    for (int c = 0; c < 256; ++c)
      values[c] = static_cast<signed char>(base64Value(static_cast<unsigned char>(c)));
  }
};
constexpr Base64Table kBase64Table;

// The value of each digit moved to its place in a group of four (the first digit's six bits on
// top of 24), so that a group's bits are the OR of four entries; a byte outside the alphabet sets
// bit 24 in every place.
constexpr uint32_t kNoDigit = uint32_t(1) << 24;
struct Base64Places
{
  uint32_t places[4][256];
  constexpr Base64Places() : places()
  {
    for (int place = 0; place < 4; ++place)
      for (int c = 0; c < 256; ++c)
      {
        int const value = base64Value(static_cast<unsigned char>(c));
        places[place][c] = value < 0 ? kNoDigit : uint32_t(value) << (18 - 6 * place);
      }
  }
};
constexpr Base64Places kBase64Places;
}

namespace tobrine
{

Buffer::Buffer() = default;

Buffer::Buffer(Buffer const& other) : XDeletable(other)
{
  copyFrom(other);
}

Buffer::Buffer(Buffer&& other) noexcept
  : XDeletable(other), data(other.data), size(other.size), pageSize(other.pageSize),
    allocated(other.allocated)
{
  other.discardBuffer();
}

Buffer& Buffer::operator=(Buffer const& other)
{
  copyFrom(other);
  return *this;
}

Buffer& Buffer::operator=(Buffer&& other) noexcept
{
  if (this != &other)
  {
    setCapacity(0);
    trade(other);
    pageSize = other.pageSize;
  }
  return *this;
}

Buffer::~Buffer()
{
  setCapacity(0);
}

uint32_t Buffer::CheckedSize(uint64_t n)
{
  if (n > std::numeric_limits<uint32_t>::max())
    throw XMemoryException();
  return static_cast<uint32_t>(n);
}

uint32_t Buffer::setCapacity(uint32_t n)
{
  if (n == 0)
  {
    CheckBounds(data, size);
    ::operator delete(data);
    data = nullptr;
    size = 0;
    allocated = 0;
    return 0;
  }
  if (n <= allocated)
  {
    size = n;
    return allocated;
  }
  uint64_t pages = (uint64_t(n) + pageSize - 1) / pageSize;
  uint64_t bytes = pages * pageSize;
  // A last page that would pass the 32-bit limit is cut to what was asked for.
  uint32_t newAllocated = bytes > std::numeric_limits<uint32_t>::max() ? n : uint32_t(bytes);
  CheckBounds(data, size);
  // Allocate first: when that fails the buffer keeps its bytes.
  char* grown = static_cast<char*>(::operator new(newAllocated));
  if (size > 0)
    std::memcpy(grown, data, size);
  ::operator delete(data);
  data = grown;
  size = n;
  allocated = newAllocated;
  SetBounds(data, size);
  return n;
}

void Buffer::setPageSize(uint32_t n)
{
  pageSize = n == 0 ? 1 : n;
}

void Buffer::take(char* p, uint32_t n)
{
  setCapacity(0);
  if (!p)
    return;
  data = p;
  size = n;
  allocated = n;
}

void Buffer::discardBuffer()
{
  data = nullptr;
  size = 0;
  allocated = 0;
}

void Buffer::trade(Buffer& other)
{
  std::swap(data, other.data);
  std::swap(size, other.size);
  std::swap(allocated, other.allocated);
}

void Buffer::copyFrom(Buffer const& b)
{
  if (&b == this)
    return;
  copyFrom(b.data, b.size);
  pageSize = b.pageSize;
}

void Buffer::copyFrom(char const* p, uint32_t n)
{
  if (p && p >= data && p < data + allocated)
  {
    // The source lies in our own bytes, which growing would free.
    std::string const source(p, n);
    copyFrom(source.data(), n);
    return;
  }
  setCapacity(n);
  if (n > 0 && p)
    std::memcpy(data, p, n);
}

void Buffer::copyString(char const* s)
{
  if (s == data && s)
    return;
  if (s && s > data && s < data + allocated)
  {
    std::string const source(s, strnlen(s, data + allocated - s));
    setCapacity(0);
    *this << source.c_str();
    return;
  }
  setCapacity(0);
  *this << s;
}

void Buffer::copyString(char const* s, uint32_t n)
{
  size_t const kept = s ? strnlen(s, n) : 0;
  if (kept > 0 && s >= data && s < data + allocated)
  {
    // The text lies in our own bytes, which growing would free.
    std::string const source(s, kept);
    copyString(source.c_str(), n);
    return;
  }
  setCapacity(CheckedSize(uint64_t(n) + 1));
  if (kept > 0)
    std::memcpy(data, s, kept);
  std::memset(data + kept, 0, n + 1 - kept);
}

void Buffer::append(unsigned char const* p, uint32_t n)
{
  if (n == 0)
    return;
  char const* source = reinterpret_cast<char const*>(p);
  std::string copy;
  if (source >= data && source < data + allocated)
  {
    copy.assign(source, n);
    source = copy.data();
  }
  uint32_t const oldSize = size;
  setCapacity(CheckedSize(uint64_t(size) + n));
  std::memcpy(data + oldSize, source, n);
}

uint32_t Buffer::textLength() const
{
  return data ? uint32_t(strnlen(data, size)) : 0;
}

Buffer& Buffer::operator<<(char const* s)
{
  if (!s || !*s)
    return *this;
  std::string copy;
  if (s >= data && s < data + allocated)
  {
    copy.assign(s, strnlen(s, data + allocated - s));
    s = copy.c_str();
  }
  uint32_t const length = textLength();
  size_t const added = std::strlen(s);
  setCapacity(CheckedSize(uint64_t(length) + added + 1));
  std::memcpy(data + length, s, added + 1);
  return *this;
}

Buffer& Buffer::operator<<(char c)
{
  char const text[2] = {c, 0};
  return *this << text;
}

Buffer& Buffer::operator<<(int8_t v)
{
  appendInteger(uint64_t(int64_t(v)), true);
  return *this;
}

Buffer& Buffer::operator<<(uint8_t v)
{
  appendInteger(v, false);
  return *this;
}

Buffer& Buffer::operator<<(int16_t v)
{
  appendInteger(uint64_t(int64_t(v)), true);
  return *this;
}

Buffer& Buffer::operator<<(uint16_t v)
{
  appendInteger(v, false);
  return *this;
}

Buffer& Buffer::operator<<(int32_t v)
{
  appendInteger(uint64_t(int64_t(v)), true);
  return *this;
}

Buffer& Buffer::operator<<(uint32_t v)
{
  appendInteger(v, false);
  return *this;
}

Buffer& Buffer::operator<<(int64_t v)
{
  appendInteger(uint64_t(v), true);
  return *this;
}

Buffer& Buffer::operator<<(uint64_t v)
{
  appendInteger(v, false);
  return *this;
}

void Buffer::appendInteger(uint64_t v, bool isSigned)
{
  char text[24];
  auto result = isSigned ? std::to_chars(text, text + sizeof text - 1, int64_t(v))
                         : std::to_chars(text, text + sizeof text - 1, v);
  *result.ptr = 0;
  appendInteger(text);
}

void Buffer::appendInteger(char const* text)
{
  if (!fancy || !text)
  {
    *this << text;
    return;
  }
  size_t const length = std::strlen(text);
  std::string grouped;
  grouped.reserve(length + length / 3);
  bool digitAppended = false;
  for (size_t i = 0; i < length; ++i)
  {
    if (digitAppended && (length - i) % 3 == 0)
      grouped += ',';
    grouped += text[i];
    if (text[i] >= '0' && text[i] <= '9')
      digitAppended = true;
  }
  *this << grouped.c_str();
}

unsigned char Buffer::getAt(uint32_t i) const
{
  return i < size ? static_cast<unsigned char>(data[i]) : 0xFF;
}

void Buffer::setAt(uint32_t i, unsigned char b)
{
  if (i < size)
    data[i] = static_cast<char>(b);
}

bool Buffer::getBit(uint32_t i) const
{
  uint32_t const byte = i / 8;
  if (byte >= size)
    return false;
  return (static_cast<unsigned char>(data[byte]) >> (7 - i % 8)) & 1;
}

void Buffer::setBit(uint32_t i, bool b)
{
  uint32_t const byte = i / 8;
  if (byte >= size)
    return;
  unsigned char const mask = static_cast<unsigned char>(0x80u >> (i % 8));
  if (b)
    data[byte] = static_cast<char>(data[byte] | mask);
  else
    data[byte] = static_cast<char>(data[byte] & ~mask);
}

void Buffer::fill(unsigned char b)
{
  if (size > 0)
    std::memset(data, b, size);
}

void Buffer::replace(unsigned char from, unsigned char to)
{
  for (uint32_t i = 0; i < size; ++i)
    if (static_cast<unsigned char>(data[i]) == from)
      data[i] = static_cast<char>(to);
}

uint32_t Buffer::count(unsigned char b) const
{
  return uint32_t(std::count(data, data + size, static_cast<char>(b)));
}

uint32_t Buffer::getMaxRangeBetween(char sep, uint32_t n) const
{
  uint32_t const inside = std::min(n, size);
  uint32_t longest = 0;
  uint32_t run = 0;
  for (uint32_t i = 0; i < inside; ++i)
  {
    if (data[i] == sep)
      run = 0;
    else
      longest = std::max(longest, ++run);
  }
  // Bytes past the size read as 0xFF.
  if (n > inside && sep != static_cast<char>(0xFF))
    longest = std::max(longest, run + (n - inside));
  return longest;
}

uint32_t Buffer::getMaxRangeBetween(char sep) const
{
  return getMaxRangeBetween(sep, size);
}

int32_t Buffer::locate(Buffer const& pattern, uint32_t occurrence) const
{
  if (occurrence == 0 || pattern.size > size)
    return -1;
  uint32_t const last = size - pattern.size;
  if (pattern.size == 0)
    return occurrence - 1 <= last ? int32_t(occurrence - 1) : -1;
  char const first = pattern.data[0];
  uint32_t found = 0;
  for (uint32_t offset = 0; offset <= last; ++offset)
  {
    auto next = static_cast<char const*>(std::memchr(data + offset, first, last - offset + 1));
    if (!next)
      return -1;
    offset = uint32_t(next - data);
    if (std::memcmp(next, pattern.data, pattern.size) == 0 && ++found == occurrence)
      return int32_t(offset);
  }
  return -1;
}

namespace
{
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two digits of every 12 bits, so that three bytes take two look-ups.
struct Base64Pairs
{
  char pairs[4096][2];
  constexpr Base64Pairs() : pairs()
  {
    for (int bits = 0; bits < 4096; ++bits)
    {
      pairs[bits][0] = kBase64Alphabet[bits >> 6];
      pairs[bits][1] = kBase64Alphabet[bits & 63];
    }
  }
};
constexpr Base64Pairs kBase64Pairs;
}

char Buffer::GetBase64char(unsigned char v)
{
  return v < 64 ? kBase64Alphabet[v] : '=';
}

int Buffer::GetBase64value(unsigned char c)
{
  return kBase64Table.values[c];
}

size_t Buffer::EncodeBase64(unsigned char const* bytes, size_t length, char* out)
{
  char const* const alphabet = kBase64Alphabet;
  char* const start = out;
  size_t i = 0;
  for (; i + 3 <= length; i += 3)
  {
    uint32_t const group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    std::memcpy(out, kBase64Pairs.pairs[group >> 12], 2);
    std::memcpy(out + 2, kBase64Pairs.pairs[group & 4095], 2);
    out += 4;
  }
  if (i < length)
  {
    bool const two = length - i == 2;
    uint32_t const group = uint32_t(bytes[i]) << 16 | (two ? uint32_t(bytes[i + 1]) << 8 : 0);
    *out++ = alphabet[group >> 18];
    *out++ = alphabet[(group >> 12) & 63];
    *out++ = two ? alphabet[(group >> 6) & 63] : '=';
    *out++ = '=';
  }
  return size_t(out - start);
}

size_t Buffer::DecodeBase64Groups(unsigned char const* digits, size_t length, char* out)
{
  uint32_t const(&places)[4][256] = kBase64Places.places;
  size_t i = 0;
  for (; i + 4 <= length; i += 4)
  {
    uint32_t const group = places[0][digits[i]] | places[1][digits[i + 1]] | places[2][digits[i + 2]] |
                           places[3][digits[i + 3]];
    if (group & kNoDigit)
      break;
    out[0] = static_cast<char>(group >> 16);
    out[1] = static_cast<char>(group >> 8);
    out[2] = static_cast<char>(group);
    out += 3;
  }
  return i;
}

void Buffer::copyToBase64(Buffer& out, uint32_t lineLength) const
{
  if (&out == this)
  {
    Buffer encoded;
    copyToBase64(encoded, lineLength);
    out.trade(encoded);
    return;
  }
  if (size == 0)
  {
    out.setCapacity(0);
    return;
  }
  if (lineLength == 0)
    lineLength = std::numeric_limits<uint32_t>::max();
  uint64_t const chars = 4 * ((uint64_t(size) + 2) / 3);
  uint64_t const total = chars / lineLength + chars + (chars % lineLength > 0 ? 1 : 0) + 1;
  out.setCapacity(CheckedSize(total));
  char* target = out.data;
  auto const bytes = reinterpret_cast<unsigned char const*>(data);
  uint64_t written = 0;
  auto put = [&](char c) {
    if (written > 0 && written % lineLength == 0)
      *target++ = '\n';
    *target++ = c;
    ++written;
  };
  for (uint32_t i = 0; i < size; i += 3)
  {
    uint32_t const remaining = size - i;
    uint32_t const group = (uint32_t(bytes[i]) << 16) | (remaining > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (remaining > 2 ? bytes[i + 2] : 0);
    put(GetBase64char((group >> 18) & 0x3F));
    put(GetBase64char((group >> 12) & 0x3F));
    put(remaining > 1 ? GetBase64char((group >> 6) & 0x3F) : '=');
    put(remaining > 2 ? GetBase64char(group & 0x3F) : '=');
  }
  *target++ = '\n';
  *target = 0;
}

void Buffer::copyFromBase64(Buffer const& in)
{
  copyFromBase64(in.data, in.size);
}

void Buffer::copyFromBase64(char const* digits, uint32_t length)
{
  if (digits && digits >= data && digits < data + allocated)
  {
    // The text lies in our own bytes, which the room for the result would free.
    std::string const source(digits, length);
    copyFromBase64(source.data(), length);
    return;
  }
  // One pass: room for every byte that the text could give, cut to what its digits gave.
  Base64Decoder decoder(*this, uint32_t(uint64_t(length) * 3 / 4));
  decoder.add(digits, length);
  decoder.finish();
}

Buffer::Base64Decoder::Base64Decoder(Buffer& out, uint32_t expected) : out(out)
{
  out.setCapacity(0);
  if (expected > 0)
    out.setCapacity(expected);
}

void Buffer::Base64Decoder::add(char const* digits, uint32_t length)
{
  // The most bytes these digits can complete, with the bits pending from the pieces before.
  uint64_t const room = uint64_t(written) + (uint64_t(pending) + 6 * uint64_t(length)) / 8;
  if (room > out.allocated)
  {
    // Grown by doubling at least: a text comes in thousands of pieces. Only the decoded bytes
    // are copied.
    out.size = written;
    out.setCapacity(CheckedSize(std::max<uint64_t>(room, 2 * uint64_t(out.allocated))));
  }
  auto const text = reinterpret_cast<unsigned char const*>(digits);
  char* const bytes = out.data;
  signed char const* const values = kBase64Table.values;
  for (uint32_t i = 0; i < length;)
  {
    // Between two groups, the run of whole groups gives its bytes at once.
    if (pending == 0)
    {
      uint32_t const decoded = uint32_t(DecodeBase64Groups(text + i, length - i, bytes + written));
      i += decoded;
      written += decoded / 4 * 3;
      if (i == length)
        break;
    }
    int const value = values[text[i++]];
    if (value < 0)
      continue;
    bits = (bits << 6) | uint32_t(value);
    pending += 6;
    if (pending >= 8)
    {
      pending -= 8;
      bytes[written++] = static_cast<char>(bits >> pending);
    }
  }
}

void Buffer::Base64Decoder::finish()
{
  out.setCapacity(written);
}

bool Buffer::compressTo(Buffer& out) const
{
  if (&out == this)
  {
    Buffer compressed;
    if (!compressTo(compressed))
      return false;
    out.trade(compressed);
    return true;
  }
  // Room as the stored layout asks, but never less than zlib's own bound, so that data that
  // does not compress still fits.
  uint64_t const wanted = uint64_t(size) + (uint64_t(size) + 500) / 1000 + 16;
  uint64_t const bound = uint64_t(compressBound(size)) + kHeaderSize;
  out.setCapacity(CheckedSize(std::max(wanted, bound)));
  uLongf streamLength = out.size - kHeaderSize;
  int const result = ::compress(reinterpret_cast<Bytef*>(out.data + kHeaderSize), &streamLength,
                                reinterpret_cast<Bytef const*>(data), size);
  if (result != Z_OK)
    return false;
  out.data[0] = static_cast<char>(size >> 24);
  out.data[1] = static_cast<char>(size >> 16);
  out.data[2] = static_cast<char>(size >> 8);
  out.data[3] = static_cast<char>(size);
  out.setCapacity(uint32_t(streamLength + kHeaderSize));
  return true;
}

bool Buffer::compress()
{
  Buffer compressed;
  if (!compressTo(compressed))
    return false;
  trade(compressed);
  return true;
}

void Buffer::uncompress()
{
  uint32_t const length = (uint32_t(getAt(0)) << 24) | (uint32_t(getAt(1)) << 16) |
                          (uint32_t(getAt(2)) << 8) | getAt(3);
  // A buffer too short for its header, or a header that claims more than the stream can hold,
  // is corrupt; refusing it here also keeps a bad header from asking for gigabytes.
  if (size < kHeaderSize || length > uint64_t(size - kHeaderSize) * kMaxInflateRatio)
    throw XException(kUncompressError);
  Buffer plain;
  plain.setCapacity(length);
  uLongf plainLength = length;
  // zlib wants somewhere to write even when nothing is expected.
  Bytef spare = 0;
  int const result = ::uncompress(plain.data ? reinterpret_cast<Bytef*>(plain.data) : &spare, &plainLength,
                                  reinterpret_cast<Bytef const*>(data + kHeaderSize), size - kHeaderSize);
  // A stream shorter than its header says would leave uninitialised bytes in the result.
  if (result != Z_OK || plainLength != length)
    throw XException(kUncompressError);
  trade(plain);
}

} // namespace tobrine
