#pragma once
#include "utility/Buffer.h"

#include <string_view>

// The string of every library: an owned, NUL-terminated byte string that is a Buffer. Bytes are
// not interpreted beyond the C locale's character classes. Positions past the end are no error:
// extractions give empty strings and searches -1. An empty string usually holds no storage.
class XString : public Buffer
{
public:
  XString();
  XString(char const* s);
  XString(XString const& other);
  XString(XString&& other) noexcept;
  XString(Buffer const& other);
  // A number in decimal; with fancy, thousands are separated by ",".
  XString(int32_t v, bool fancy);
  XString(int64_t v, bool fancy);
  XString(uint8_t v, bool fancy);
  XString(uint16_t v, bool fancy);
  XString(uint32_t v, bool fancy);
  XString(uint64_t v, bool fancy);
  ~XString() override;

  // Both copy only the text; assigning the string's own text does nothing.
  XString& operator=(char const* s);
  XString& operator=(XString const& other);
  XString& operator=(XString&& other) noexcept;
  operator char const*() const { return getConst(); }
  XString& operator+=(char const* s);
  // Appends as the Buffer operators do (text, a char as a character, any other integer as a number).
  template <typename T>
    requires requires(Buffer& b, T const& v) { b << v; }
  XString& operator<<(T const& v)
  {
    static_cast<Buffer&>(*this) << v;
    return *this;
  }

  // As Buffer::setCapacity; a string that had no storage reads as empty afterwards.
  uint32_t setCapacity(uint32_t n);
  // Frees the storage.
  void empty();

  // -1, 0 or 1 by the first differing byte (unsigned); ignoring case, the case-folded difference.
  int compare(char const* s, bool ignoreCase = false) const;
  bool operator==(char const* s) const { return compare(s) == 0; }
  // Two strings compare without going through the pointer conversion both ways.
  bool operator==(XString const& s) const { return compare(s) == 0; }
  bool operator!=(char const* s) const { return compare(s) != 0; }
  bool operator<(char const* s) const { return compare(s) < 0; }
  bool operator>(char const* s) const { return compare(s) > 0; }
  bool operator<=(char const* s) const { return compare(s) <= 0; }
  bool operator>=(char const* s) const { return compare(s) >= 0; }
  // Case-sensitive order of two string pointers, for sorting arrays of them.
  static int CompareQsort(XString const** a, XString const** b);
  // True when s is null or empty or the text begins with it.
  bool startsWith(char const* s) const;
  // True when either text contains the other.
  bool similar(XString const& other) const;
  bool isEmpty() const;

  uint32_t getLength() const;
  // The byte at i; 0xFF as a char past the size.
  char getAt(uint32_t i) const;
  uint32_t getLongestLine() const;
  uint32_t getNumLeading(char c) const;

  int32_t find(char c) const;
  int32_t find(char const* s, bool ignoreCase = false) const;
  int32_t findLast(char const* s) const;
  // The occurrence-th match at or after start, matches not overlapping; backwards when forward
  // is false (then start is not used).
  int32_t search(char const* s, uint32_t start, uint32_t occurrence, bool forward) const;
  // The occurrence-th match counted from the end, matches not overlapping.
  int32_t searchBackwards(char const* s, uint32_t occurrence) const;

  // count bytes from start; a count of UINT32_MAX, or one that reaches the end, takes the rest.
  XString mid(uint32_t start, uint32_t count) const;
  XString left(uint32_t n) const;
  XString right(uint32_t n) const;
  // The text after begin (from `from` on) and before the next end; either may be null.
  // endPos receives where it stopped, -1 when begin or end was not found.
  XString getStringBetween(char const* begin, char const* end, uint32_t from = 0, int32_t* endPos = nullptr) const;
  // The run of non-white-space bytes around pos.
  XString getWordAt(uint32_t pos) const;
  // The line that holds pos (empty for pos 0), trimmed when asked.
  XString getLineStringAt(uint32_t pos, bool trim) const;
  // The text between the first two double quotes.
  XString inQuotes() const;

  XString& replace(char const* from, char const* to);
  XString& strip(char const* s);
  void replaceFirst(char const* from, char const* to);
  void remove(uint32_t start, uint32_t count);
  // At the end: cut to width, then filled up with c. In front: cut to the last width bytes,
  // or filled up with c in front.
  void padTo(uint32_t width, char c, bool atEnd);
  void truncateAt(uint32_t n);
  void trim();
  void trimLeft();
  void trimRight();
  // Drops the first n bytes; all of them empties the string.
  void trimLeft(uint32_t n);
  // Removes trailing bytes that are white space or c.
  void trimTrailing(char c);
  // Cuts the text after the first s, or before it when inclusive; false when there is none.
  bool trimPast(char const* s, bool inclusive);
  // Drops the text before the first s, and s too when inclusive; false when there is none.
  bool trimTo(char const* s, bool inclusive);
  void stripEnclosingQuotes();
  void stripNonAlphaNumerics();
  // Every run of white space becomes one blank; nothing is trimmed.
  XString& simplifyWhiteSpace();
  void reverse();
  XString& toLower();
  XString& toUpper();
  void addLineBreak();
  // Adds a path separator unless the text is empty or ends with one, then the name.
  void addFilename(char const* name);
  // The value of the environment variable, empty when it is not set.
  void getEnv(char const* name);

  // v in fixed-point notation with that many decimals (thousands separated when fancy).
  void fromFloat(double v, uint16_t decimals);
  void fromFloat(double v, uint16_t decimals, XString& integerPart, XString& fractionPart);
  void fromFloatToDollar(double v);
  // The text as hexadecimal digits; throws XException for any other byte.
  uint64_t fromHex() const;
  // Eight lower-case hexadecimal digits.
  void toHex(uint32_t v);
  // Sixteen lower-case hexadecimal digits.
  void toHex(uint64_t v);
  // The number after removing every ","; 0 when it is none. Independent of the process locale.
  double toFloat() const;

  // A pronounceable made-up word of `parts` pieces (2 to 8 at random for 0): onsets and vowel
  // groups alternating. It serves as a generated password, so it is drawn from the system's
  // cryptographic random source.
  void contriveWord(uint8_t parts);
  static XString ContriveWord(uint8_t parts);

private:
  std::string_view view() const { return {getConst(), getLength()}; }
  // The string becomes the n bytes at p (which may lie in the string itself).
  void assignText(char const* p, uint32_t n);
  // Ends the text at n when n is shorter than it.
  void cutAt(uint32_t n);
};
