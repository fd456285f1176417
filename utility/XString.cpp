/*
 * Builds text operations on a Buffer whose bytes end at a zero. Reading methods work on view() and
 * return positions, or new strings made through mid. Methods that shorten the text move bytes in
 * place and finish with cutAt, while those that may lengthen it append, or build new storage and
 * trade it in. A string may have no storage at all, so code that writes through get() first makes
 * sure there is some. Null arguments are mostly taken as empty text or as nothing to do.
 */
#include "utility/XString.h"

#include "utility/AsciiChar.h"
#include "utility/CLocale.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
constexpr uint32_t kDefaultPageSize = 128;
constexpr size_t kNotFound = std::string_view::npos;

int32_t offsetOrNotFound(size_t position)
{
  return position == kNotFound ? -1 : int32_t(position);
}

// A uniformly drawn number below bound from the kernel's cryptographic random source.
uint32_t secureRandomBelow(uint32_t bound)
{
  // Values at or above the last whole multiple of bound are drawn again, so none is favoured.
  uint32_t const limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;)
  {
    uint32_t value = 0;
    ssize_t const got = getrandom(&value, sizeof value, 0);
    if (got == ssize_t(sizeof value))
    {
      if (value < limit)
        return value % bound;
    }
    else if (got < 0 && errno != EINTR)
      throw XException("The system's random source is not available.");
  }
}

// Consonant groups that can begin a syllable.
char const* const kOnsets[] = {
  "b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "x", "y", "z",
  "bl", "cl", "fl", "gl", "kl", "pl", "sl",
  "br", "cr", "dr", "fr", "gr", "kr", "pr", "tr", "wr",
  "by", "dy", "fy", "gy", "ky", "my", "ny", "py", "ry", "sy", "ty", "vy", "zy",
  "ch", "sh", "th", "wh", "ph", "kn", "qu", "sc", "sk", "sm", "sn", "sp", "st", "sw", "tw", "dw", "bw",
  "gw", "kw", "zh", "gn", "ps",
  "chr", "shr", "thr", "str", "spr", "scr", "spl", "squ", "sch", "phr", "chl", "shl", "skr", "skw", "sph",
  "schr", "schl", "stry", "spry", "scry", "shry", "thry", "schry", "schly"};
// Vowel groups between the onsets.
char const* const kVowels[] = {"a",  "e",  "i",  "o",  "u",  "ai", "au", "ea", "ee", "ei", "eu",
                               "ie", "io", "oa", "oe", "oi", "oo", "ou", "ue", "ui", "ua"};
// Adding or dropping an entry stops the build here until the counts are changed too.
static_assert(std::size(kOnsets) == 95 && std::size(kVowels) == 21);
}

XString::XString()
{
  setPageSize(kDefaultPageSize);
}

XString::XString(char const* s)
{
  setPageSize(kDefaultPageSize);
  copyString(s);
}

XString::XString(XString const& other) : Buffer(static_cast<Buffer const&>(other)) {}

XString::XString(XString&& other) noexcept : Buffer(static_cast<Buffer&&>(other)) {}

XString::XString(Buffer const& other) : Buffer(other) {}

XString::XString(int32_t v, bool fancy) : XString(int64_t(v), fancy) {}

XString::XString(int64_t v, bool fancy)
{
  setFancy(fancy);
  // The cast keeps the bits of a negative number, and the true marks them as signed; the unsigned
  // form below passes false for the same 64 bits.
  appendInteger(uint64_t(v), true);
}

XString::XString(uint8_t v, bool fancy) : XString(uint64_t(v), fancy) {}

XString::XString(uint16_t v, bool fancy) : XString(uint64_t(v), fancy) {}

XString::XString(uint32_t v, bool fancy) : XString(uint64_t(v), fancy) {}

XString::XString(uint64_t v, bool fancy)
{
  setFancy(fancy);
  appendInteger(v, false);
}

XString::~XString() = default;

XString& XString::operator=(char const* s)
{
  copyString(s);
  return *this;
}

XString& XString::operator=(XString const& other)
{
  // Hands over the text alone, whereas the copy constructor passes the whole Buffer on.
  copyString(other.getConst());
  return *this;
}

XString& XString::operator=(XString&& other) noexcept
{
  // Without this test, assigning a string to itself would drop its text in the next step.
  if (this != &other)
  {
    Buffer::setCapacity(0);
    trade(other);
  }
  return *this;
}

XString& XString::operator+=(char const* s)
{
  static_cast<Buffer&>(*this) << s;
  return *this;
}

uint32_t XString::setCapacity(uint32_t n)
{
  bool const hadStorage = get() != nullptr;
  uint32_t const result = Buffer::setCapacity(n);
  // Fresh storage gets a terminator at once, so that it reads as empty text rather than as
  // whatever bytes it holds.
  if (!hadStorage && n > 0)
    get()[0] = 0;
  return result;
}

void XString::empty()
{
  setCapacity(0);
}

void XString::assignText(char const* p, uint32_t n)
{
  // The copy is complete before the old storage is traded away, so p may point into this very
  // string, as it does in truncateAt.
  Buffer text;
  text.setCapacity(CheckedSize(uint64_t(n) + 1));
  std::memcpy(text.get(), p, n);
  text.get()[n] = 0;
  trade(text);
}

void XString::cutAt(uint32_t n)
{
  // Can only shorten. When n is below the length there is storage, so get() needs no test of its
  // own, and a string without storage is left alone.
  if (n < getLength())
    get()[n] = 0;
}

int XString::compare(char const* s, bool ignoreCase) const
{
  // Bytes are compared as unsigned, so those above 127 sort after ASCII. The size of the result
  // depends on the mode: "ab" against "abc" gives -1, but -99, the code of "c", when case is
  // ignored. Callers should rely on the sign alone.
  std::string_view const text = view();
  std::string_view const other = s ? std::string_view(s) : std::string_view();
  size_t const common = std::min(text.size(), other.size());
  for (size_t i = 0; i < common; ++i)
  {
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = static_cast<unsigned char>(other[i]);
    if (ignoreCase)
    {
      a = static_cast<unsigned char>(AsciiChar::toLower(char(a)));
      b = static_cast<unsigned char>(AsciiChar::toLower(char(b)));
      if (a != b)
        return int(a) - int(b);
    }
    else if (a != b)
      return a < b ? -1 : 1;
  }
  if (text.size() == other.size())
    return 0;
  if (ignoreCase)
    return text.size() < other.size() ? -int(static_cast<unsigned char>(AsciiChar::toLower(other[common])))
                                      : int(static_cast<unsigned char>(AsciiChar::toLower(text[common])));
  return text.size() < other.size() ? -1 : 1;
}

int XString::CompareQsort(XString const** a, XString const** b)
{
  return (*a)->compare((*b)->getConst(), false);
}

bool XString::startsWith(char const* s) const
{
  // A null s counts as the empty prefix, with which every text starts.
  return !s || view().starts_with(s);
}

bool XString::similar(XString const& other) const
{
  // One text has to contain the other, in either direction; an empty one is therefore similar to
  // everything.
  return view().find(other.view()) != kNotFound || other.view().find(view()) != kNotFound;
}

bool XString::isEmpty() const
{
  return getConst()[0] == 0;
}

uint32_t XString::getLength() const
{
  return textLength();
}

char XString::getAt(uint32_t i) const
{
  return static_cast<char>(Buffer::getAt(i));
}

uint32_t XString::getLongestLine() const
{
  return getMaxRangeBetween('\n', getLength());
}

uint32_t XString::getNumLeading(char c) const
{
  std::string_view const text = view();
  size_t const first = text.find_first_not_of(c);
  return uint32_t(first == kNotFound ? text.size() : first);
}

int32_t XString::find(char c) const
{
  // A zero c makes an empty pattern, which is found at 0.
  char const text[2] = {c, 0};
  return find(text, false);
}

int32_t XString::find(char const* s, bool ignoreCase) const
{
  if (ignoreCase)
  {
    char const* found = Stringer::FindNonCaseSubstring(getConst(), s, -1);
    return found ? int32_t(found - getConst()) : -1;
  }
  return offsetOrNotFound(view().find(s ? s : ""));
}

int32_t XString::findLast(char const* s) const
{
  // An empty pattern is never found here, although find reports it at 0.
  if (!s || !*s)
    return -1;
  return offsetOrNotFound(view().rfind(s));
}

int32_t XString::search(char const* s, uint32_t start, uint32_t occurrence, bool forward) const
{
  // The backward search begins at the end of the text and takes no account of start.
  if (!forward)
    return searchBackwards(s, occurrence);
  std::string_view const text = view();
  if (!s || occurrence == 0 || start > text.size())
    return -1;
  size_t const patternLength = std::strlen(s);
  size_t from = start;
  for (uint32_t found = 1;; ++found)
  {
    size_t const position = text.find(s, from);
    if (position == kNotFound)
      return -1;
    if (found == occurrence)
      return int32_t(position);
    // Matches do not overlap: in "aaaa" the second "aa" is at 2, not at 1.
    from = position + patternLength;
  }
}

int32_t XString::searchBackwards(char const* s, uint32_t occurrence) const
{
  if (getCapacity() == 0 || occurrence == 0 || !s || !*s)
    return -1;
  std::string_view const text = view();
  std::string_view const pattern = s;
  if (pattern.size() > text.size())
    return -1;
  uint32_t found = 0;
  // Signed, because the candidate goes below 0 when the pattern is not found. Matches are counted
  // from the end without overlap: in "aaaaa" the first "aa" is at 3 and the second at 1, while a
  // forward search finds 0 and 2.
  int64_t candidate = int64_t(text.size() - pattern.size());
  while (candidate >= 0)
  {
    if (text.compare(size_t(candidate), pattern.size(), pattern) == 0)
    {
      if (++found == occurrence)
        return int32_t(candidate);
      candidate -= int64_t(pattern.size());
    }
    else
      --candidate;
  }
  return -1;
}

XString XString::mid(uint32_t start, uint32_t count) const
{
  XString result;
  uint32_t const length = getLength();
  if (start >= length)
    return result;
  // The sum is made in 64 bits because right passes UINT32_MAX as the count, which would wrap
  // round in 32. For right(2) of "hello" start is 3, the sum exceeds 5, and the 2 characters left
  // are taken.
  uint32_t const taken = uint64_t(start) + count >= length ? length - start : count;
  if (taken > 0)
    result.assignText(getConst() + start, taken);
  return result;
}

XString XString::left(uint32_t n) const
{
  return mid(0, n);
}

XString XString::right(uint32_t n) const
{
  uint32_t const length = getLength();
  return mid(n >= length ? 0 : length - n, UINT32_MAX);
}

XString XString::getStringBetween(char const* begin, char const* end, uint32_t from, int32_t* endPos) const
{
  if (endPos)
    *endPos = -1;
  std::string_view const text = view();
  // A null begin starts the result at from, and a null end lets it run to the end of the text. For
  // "a[bc]d" between "[" and "]", start is 2 and stop is 4, which gives "bc" and an endPos of 4.
  // endPos stays -1 when a delimiter is missing.
  size_t start = std::min<size_t>(from, text.size());
  if (begin)
  {
    size_t const found = from > text.size() ? kNotFound : text.find(begin, from);
    if (found == kNotFound)
      return XString();
    start = found + std::strlen(begin);
  }
  size_t stop = text.size();
  if (end)
  {
    stop = text.find(end, start);
    if (stop == kNotFound)
      return XString();
  }
  if (endPos)
    *endPos = int32_t(stop);
  return mid(uint32_t(start), uint32_t(stop - start));
}

XString XString::getWordAt(uint32_t pos) const
{
  std::string_view const text = view();
  if (pos >= text.size() || AsciiChar::isSpace(text[pos]))
    return XString();
  // Widens from pos in both directions up to white space or the ends of the text, so any position
  // inside a word gives the whole word.
  size_t first = pos;
  while (first > 0 && !AsciiChar::isSpace(text[first - 1]))
    --first;
  size_t last = pos;
  while (last < text.size() && !AsciiChar::isSpace(text[last]))
    ++last;
  return mid(uint32_t(first), uint32_t(last - first));
}

XString XString::getLineStringAt(uint32_t pos, bool trim) const
{
  std::string_view const text = view();
  if (pos == 0 || pos > text.size())
    return XString();
  // pos counts characters from 1, so the search starts at index pos - 1. In "ab\ncd" position 2
  // gives "ab"; position 3, the break itself, already gives "cd".
  size_t const previousBreak = text.rfind('\n', pos - 1);
  size_t const start = previousBreak == kNotFound ? 0 : previousBreak + 1;
  size_t nextBreak = text.find('\n', start);
  if (nextBreak == kNotFound)
    nextBreak = text.size();
  XString line = mid(uint32_t(start), uint32_t(nextBreak - start));
  if (trim)
    line.trim();
  return line;
}

XString XString::inQuotes() const
{
  return getStringBetween("\"", "\"", 0, nullptr);
}

XString& XString::replace(char const* from, char const* to)
{
  if (!from || !*from)
    return *this;
  std::string_view const text = view();
  std::string_view const pattern = from;
  std::string_view const replacement = to ? to : "";
  // A first pass counts the matches so that the storage is allocated once, at its final size:
  // "a,b" with "," replaced by ", " needs 3 + 2 - 1 + 1 = 5 bytes. Both passes search the old
  // text, so a replacement that contains the pattern is not replaced again.
  uint64_t matches = 0;
  for (size_t at = text.find(pattern); at != kNotFound; at = text.find(pattern, at + pattern.size()))
    ++matches;
  if (matches == 0)
    return *this;
  Buffer result;
  result.setCapacity(CheckedSize(text.size() + matches * replacement.size() - matches * pattern.size() + 1));
  char* out = result.get();
  size_t copied = 0;
  for (size_t at = text.find(pattern); at != kNotFound; at = text.find(pattern, copied))
  {
    out = std::copy(text.begin() + copied, text.begin() + at, out);
    out = std::copy(replacement.begin(), replacement.end(), out);
    copied = at + pattern.size();
  }
  out = std::copy(text.begin() + copied, text.end(), out);
  *out = 0;
  // Until here the old storage is untouched, so from and to may point into this string.
  trade(result);
  return *this;
}

XString& XString::strip(char const* s)
{
  return replace(s, "");
}

void XString::replaceFirst(char const* from, char const* to)
{
  if (!from || !*from)
    return;
  std::string_view const text = view();
  size_t const at = text.find(from);
  if (at == kNotFound)
    return;
  std::string result(text.substr(0, at));
  result += to ? to : "";
  result += text.substr(at + std::strlen(from));
  assignText(result.data(), CheckedSize(result.size()));
}

void XString::remove(uint32_t start, uint32_t count)
{
  uint32_t const length = getLength();
  if (start >= length)
    return;
  uint32_t newLength = start;
  // The first test keeps length - count from going below 0. For "abcdef", remove(1, 2) moves "def"
  // to index 1 and cuts at 4, giving "adef"; a count that reaches the end just cuts at start.
  if (count < length && uint64_t(start) + count < length)
  {
    std::memmove(get() + start, get() + start + count, length - start - count);
    newLength = length - count;
  }
  cutAt(newLength);
}

void XString::padTo(uint32_t width, char c, bool atEnd)
{
  if (c == 0)
    return;
  uint32_t const length = getLength();
  // The side that is padded is also the side that is cut: at width 3, "12345" becomes "123" with
  // atEnd and "345" without. "7" padded with '0' in front becomes "007".
  if (atEnd)
  {
    cutAt(width);
    if (length < width)
      *this << std::string(width - length, c).c_str();
    return;
  }
  if (length > width)
  {
    std::memmove(get(), get() + (length - width), width);
    cutAt(width);
    return;
  }
  XString padded;
  padded << std::string(width - length, c).c_str() << getConst();
  trade(padded);
}

void XString::truncateAt(uint32_t n)
{
  // Unlike cutAt, this moves the text into new storage of its own size.
  assignText(getConst(), std::min(n, getLength()));
}

void XString::trim()
{
  // The right end goes first, which leaves trimLeft fewer bytes to move.
  trimRight();
  trimLeft();
}

void XString::trimLeft()
{
  std::string_view const text = view();
  size_t leading = 0;
  while (leading < text.size() && AsciiChar::isSpace(text[leading]))
    ++leading;
  if (leading == 0)
    return;
  // The terminator is not moved along. The old one still marks the old length, so cutAt sees the
  // new end below it and writes a zero there.
  std::memmove(get(), get() + leading, text.size() - leading);
  cutAt(uint32_t(text.size() - leading));
}

void XString::trimRight()
{
  std::string_view const text = view();
  size_t length = text.size();
  while (length > 0 && AsciiChar::isSpace(text[length - 1]))
    --length;
  cutAt(uint32_t(length));
}

void XString::trimLeft(uint32_t n)
{
  uint32_t const length = getLength();
  if (n >= length)
  {
    empty();
    return;
  }
  if (n == 0)
    return;
  std::memmove(get(), get() + n, length - n);
  cutAt(length - n);
}

void XString::trimTrailing(char c)
{
  std::string_view const text = view();
  size_t length = text.size();
  // White space and c are removed in any mixture: "a, , " with ',' becomes "a".
  while (length > 0 && (AsciiChar::isSpace(text[length - 1]) || text[length - 1] == c))
    --length;
  cutAt(uint32_t(length));
}

bool XString::trimPast(char const* s, bool inclusive)
{
  if (!s)
    return false;
  int32_t const at = find(s, false);
  if (at < 0)
    return false;
  // Inclusive means that s goes as well: "3.14" with "." becomes "3", otherwise "3.". The text
  // stays as it is when s is not found.
  cutAt(uint32_t(at) + (inclusive ? 0 : uint32_t(std::strlen(s))));
  return true;
}

bool XString::trimTo(char const* s, bool inclusive)
{
  if (!s)
    return false;
  int32_t const at = find(s, false);
  if (at < 0)
    return false;
  // The counterpart of trimPast, which drops what comes before s: "3.14" with "." becomes "14"
  // when inclusive, otherwise ".14".
  uint32_t const dropped = uint32_t(at) + (inclusive ? uint32_t(std::strlen(s)) : 0);
  if (dropped > 0)
  {
    uint32_t const length = getLength();
    std::memmove(get(), get() + dropped, length - dropped);
    cutAt(length - dropped);
  }
  return true;
}

void XString::stripEnclosingQuotes()
{
  uint32_t const length = getLength();
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (length < 2 || getConst()[0] != '"' || getConst()[length - 1] != '"')
    return;
  std::memmove(get(), get() + 1, length - 2);
  cutAt(length - 2);
}

void XString::stripNonAlphaNumerics()
{
  uint32_t const length = getLength();
  char* text = get();
  // Without storage kept and text are both null, their difference is 0, and cutAt does nothing.
  char* kept = text ? std::remove_if(text, text + length, [](char c) { return !AsciiChar::isAlnum(c); }) : text;
  cutAt(uint32_t(kept - text));
}

XString& XString::simplifyWhiteSpace()
{
  uint32_t const length = getLength();
  char* text = get();
  uint32_t out = 0;
  for (uint32_t i = 0; i < length;)
  {
    // Each run becomes one space, at the ends too: "  a \t b " gives " a b ". Writing in place
    // works because out never passes i.
    if (AsciiChar::isSpace(text[i]))
    {
      while (i < length && AsciiChar::isSpace(text[i]))
        ++i;
      text[out++] = ' ';
    }
    else
      text[out++] = text[i++];
  }
  cutAt(out);
  return *this;
}

void XString::reverse()
{
  if (get())
    std::reverse(get(), get() + getLength());
}

XString& XString::toLower()
{
  if (get())
    std::transform(get(), get() + getLength(), get(), AsciiChar::toLower);
  return *this;
}

XString& XString::toUpper()
{
  if (get())
    std::transform(get(), get() + getLength(), get(), AsciiChar::toUpper);
  return *this;
}

void XString::addLineBreak()
{
  *this << "\r\n";
}

void XString::addFilename(char const* name)
{
  std::string_view const text = view();
  // An empty string gets no slash, which would turn a relative name into an absolute path. A final
  // backslash counts as a separator too.
  if (!text.empty() && text.back() != '/' && text.back() != '\\')
    *this << '/';
  *this << name;
}

void XString::getEnv(char const* name)
{
  copyString(name ? std::getenv(name) : nullptr);
}

void XString::fromFloat(double v, uint16_t decimals)
{
  XString integerPart;
  XString fractionPart;
  fromFloat(v, decimals, integerPart, fractionPart);
}

void XString::fromFloat(double v, uint16_t decimals, XString& integerPart, XString& fractionPart)
{
  XString text(CLocale::Fixed(v, decimals).c_str());
  text.trim();
  // Both parts start as the whole text and are cut at the point: "3.14" leaves "3" and "14". They
  // are strings apart from this one, which is emptied only afterwards.
  integerPart = text;
  integerPart.trimPast(".", true);
  fractionPart = text;
  fractionPart.trimTo(".", true);
  empty();
  appendInteger(integerPart.getConst());
  if (decimals > 0)
    *this << "." << fractionPart;
}

void XString::fromFloatToDollar(double v)
{
  fromFloat(v, 2);
}

uint64_t XString::fromHex() const
{
  uint64_t value = 0;
  for (char c : view())
  {
    if (!AsciiChar::isHexDigit(c))
      throw XException() << "\"" << getConst() << "\" is not a positive integer in hexadecimal notation.";
    // Each digit shifts the value by four bits: "1F" gives 1, then 1 * 16 + 15 = 31. Empty text
    // gives 0, and a "0x" prefix is refused because of its "x".
    value = value * 16 + uint64_t(AsciiChar::isDigit(c) ? c - '0' : AsciiChar::toLower(c) - 'a' + 10);
  }
  return value;
}

void XString::toHex(uint32_t v)
{
  // Eight digits and the terminator. Leading zeros are kept, so 255 becomes "000000ff".
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08" PRIx32, v);
  copyString(digits);
}

void XString::toHex(uint64_t v)
{
  char digits[17];
  Stringer::PrintHex(digits, v);
  copyString(digits);
}

double XString::toFloat() const
{
  std::string text(view());
  // Commas are taken as grouping and dropped: "1,234.5" is read as "1234.5".
  std::erase(text, ',');
  return CLocale::ToDouble(text.c_str());
}

void XString::contriveWord(uint8_t parts)
{
  // 0 asks for a random number of parts, from 2 to 8.
  if (parts == 0)
    parts = uint8_t(secureRandomBelow(7) + 2);
  empty();
  for (uint8_t piece = 0; piece < parts; ++piece)
  {
    // Even pieces are onsets and odd ones vowels, so a word starts with a consonant group: three
    // parts may give "st", "ea", "m". parts counts groups, not letters.
    if (piece % 2 == 0)
      *this << kOnsets[secureRandomBelow(uint32_t(std::size(kOnsets)))];
    else
      *this << kVowels[secureRandomBelow(uint32_t(std::size(kVowels)))];
  }
}

XString XString::ContriveWord(uint8_t parts)
{
  XString word;
  word.contriveWord(parts);
  return word;
}
