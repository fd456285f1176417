#pragma once
#include "utility/XObject.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

// long long and unsigned long long are types of their own beside int64_t and uint64_t on LP64
// (Qt's qint64 is one); they are appended like the fixed-width type of their size.
template <typename T>
concept BufferWideInteger = std::integral<T> && sizeof(T) == 8 && !std::same_as<T, int64_t> &&
                            !std::same_as<T, uint64_t>;

namespace tobrine
{
// The growable byte array under every text and binary value. Its size is 32-bit; the allocation
// grows in whole pages and never shrinks until the size becomes 0. Used as text, it holds a
// NUL-terminated string and its size counts the terminator.
class Buffer : public XDeletable
{
public:
  Buffer();
  Buffer(Buffer const& other);
  Buffer(Buffer&& other) noexcept;
  Buffer& operator=(Buffer const& other);
  Buffer& operator=(Buffer&& other) noexcept;
  ~Buffer() override;

  // Sets the size to n. Returns the allocation when n fitted it, n when the buffer grew,
  // 0 when n is 0 (which frees the bytes).
  uint32_t setCapacity(uint32_t n);
  uint32_t getCapacity() const { return size; }
  void setPageSize(uint32_t n);
  void setFancy(bool on) { fancy = on; }

  // The bytes, null when nothing is allocated.
  char* get() { return data; }
  // The bytes, or an empty text when nothing is allocated; never null.
  char const* getConst() const { return data ? data : ""; }
  // Frees the current bytes and adopts p (from operator new) with size n.
  void take(char* p, uint32_t n);
  // Forgets the bytes without freeing them: the caller has taken them with get().
  void discardBuffer();
  // Swaps the bytes with the other buffer; page size and fancy flag stay where they are.
  void trade(Buffer& other);

  // Copies the bytes and takes the other's page size (not its fancy flag).
  void copyFrom(Buffer const& b);
  void copyFrom(char const* p, uint32_t n);
  // The text s alone; a null or empty s leaves the buffer empty.
  void copyString(char const* s);
  // At most n characters of s, zero-padded to n, then a terminator at index n.
  void copyString(char const* s, uint32_t n);
  // n raw bytes at the end; no terminator is added.
  void append(unsigned char const* p, uint32_t n);

  // Appending text: after the current text (up to its first zero byte), terminated.
  Buffer& operator<<(char const* s);
  // A character; the character 0 appends nothing.
  Buffer& operator<<(char c);
  // Every other integer type appends a decimal number, signed for the signed types.
  Buffer& operator<<(int8_t v);
  Buffer& operator<<(uint8_t v);
  Buffer& operator<<(int16_t v);
  Buffer& operator<<(uint16_t v);
  Buffer& operator<<(int32_t v);
  Buffer& operator<<(uint32_t v);
  Buffer& operator<<(int64_t v);
  Buffer& operator<<(uint64_t v);
  template <BufferWideInteger T>
  Buffer& operator<<(T v)
  {
    appendInteger(static_cast<uint64_t>(v), std::signed_integral<T>);
    return *this;
  }

  // v in decimal (as a signed 64-bit value when isSigned), through appendInteger(text).
  void appendInteger(uint64_t v, bool isSigned);
  // Appends a number's text; with the fancy flag set, thousands are separated by ",".
  void appendInteger(char const* text);

  // Single bytes and bits; positions past the size are no error.
  unsigned char getAt(uint32_t i) const;
  void setAt(uint32_t i, unsigned char b);
  // Bit i counted from the most significant bit of byte 0.
  bool getBit(uint32_t i) const;
  void setBit(uint32_t i, bool b);
  void fill(unsigned char b);
  void replace(unsigned char from, unsigned char to);
  uint32_t count(unsigned char b) const;
  // The longest run of bytes other than sep among the first n bytes (past the size they read 0xFF).
  uint32_t getMaxRangeBetween(char sep, uint32_t n) const;
  uint32_t getMaxRangeBetween(char sep) const;
  // The offset of the occurrence-th match (from 1, overlapping), or -1.
  int32_t locate(Buffer const& pattern, uint32_t occurrence) const;

  // The RFC 4648 base64 character of v; "=" for values above 63.
  static char GetBase64char(unsigned char v);
  // The 6-bit value of a base64 character; -1 for any other byte.
  static int GetBase64value(unsigned char c);
  // Writes the base64 digits of the length bytes at out, the last group padded with "=", with no
  // line break and no terminator; the number of digits written, 4 for every 3 bytes begun.
  static size_t EncodeBase64(unsigned char const* bytes, size_t length, char* out);
  // Decodes the groups of four alphabet digits at the start of the length digits into out, three
  // bytes each, up to the first group that holds any other byte (or is cut short); the number of
  // digits decoded.
  static size_t DecodeBase64Groups(unsigned char const* digits, size_t length, char* out);
  // out becomes the base64 text of the bytes in lines of lineLength characters, followed by a
  // line feed and a zero byte.
  void copyToBase64(Buffer& out, uint32_t lineLength) const;
  // The bytes that the base64 text of `in` (or the length characters at digits) encodes; bytes
  // outside the alphabet are skipped.
  void copyFromBase64(Buffer const& in);
  void copyFromBase64(char const* digits, uint32_t length);
  // Decodes base64 text handed over in pieces into a buffer, as copyFromBase64 decodes it in
  // one: bytes outside the alphabet are skipped, and a group begun in one piece goes on in the
  // next. The buffer grows as the pieces come; finish() cuts it to the decoded bytes.
  class Base64Decoder
  {
  public:
    // out is emptied, with room for expected decoded bytes.
    Base64Decoder(Buffer& out, uint32_t expected);
    void add(char const* digits, uint32_t length);
    void finish();

  private:
    Buffer& out;
    uint32_t written = 0;
    uint32_t bits = 0;
    int pending = 0;
  };

  // Compressed layout: the uncompressed length as 4 bytes big-endian, then a zlib stream.
  bool compress();
  bool compressTo(Buffer& out) const;
  // Throws XException "Internal error: unable to uncompress buffer." on a corrupt buffer,
  // which then stays unchanged.
  void uncompress();

protected:
  // Hooks around every reallocation; they check nothing.
  static void CheckBounds(char const*, uint32_t) {}
  static void SetBounds(char*, uint32_t) {}
  // n as a size; throws XMemoryException when a buffer cannot hold that many bytes.
  static uint32_t CheckedSize(uint64_t n);

  uint32_t getPageSize() const { return pageSize; }
  bool isFancy() const { return fancy; }
  // The length of the text: the bytes before the first zero byte, at most the size.
  uint32_t textLength() const;

private:
  char* data = nullptr;
  uint32_t size = 0;
  bool fancy = false;
  uint32_t pageSize = 1;
  uint32_t allocated = 0;
};
} // namespace tobrine

// In the library's own namespace, so that no other library's class of the name (qpdf's Buffer)
// binds to this one's members in a process that loads both; callers use the plain name.
using tobrine::Buffer;
