#include "utility/Stringer.h"

#include "utility/AsciiChar.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

char const* orEmpty(char const* text)
{
  return text ? text : "";
}

std::string_view textOf(char const* text)
{
  return orEmpty(text);
}

// The text of a buffer: its bytes up to the first zero byte, never beyond its size.
std::string_view textOf(Buffer const& b)
{
  return {b.getConst(), strnlen(b.getConst(), b.getCapacity())};
}

// Keeps the bytes of text for which keep() holds, in order; the text stays terminated.
template <typename Keep>
void keepOnly(char* text, Keep keep)
{
  if (!text)
    return;
  char* out = text;
  for (char const* in = text; *in; ++in)
    if (keep(*in))
      *out++ = *in;
  *out = 0;
}

// Ends text before its trailing run of bytes for which drop() holds.
template <typename Drop>
void dropTrailing(char* text, Drop drop)
{
  if (!text)
    return;
  size_t length = std::strlen(text);
  while (length > 0 && drop(text[length - 1]))
    --length;
  text[length] = 0;
}

// Moves text left over its leading run of bytes for which drop() holds.
template <typename Drop>
void dropLeading(char* text, Drop drop)
{
  if (!text)
    return;
  char const* first = text;
  while (*first && drop(*first))
    ++first;
  if (first != text)
    std::memmove(text, first, std::strlen(first) + 1);
}

template <typename Map>
void mapBytes(char* text, Map map)
{
  if (text)
    for (char* p = text; *p; ++p)
      *p = map(*p);
}

bool isURLsafe(char c)
{
  return AsciiChar::isAlnum(c) || c == '-' || c == '_' || c == '.' || c == '/';
}

uint32_t countIn(std::string_view text, std::string_view pattern)
{
  if (pattern.empty())
    return 0;
  uint32_t count = 0;
  for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size()))
    ++count;
  return count;
}

[[noreturn]] void throwNotAnInteger(char const* text)
{
  throw XException() << "Error: expected an integer instead of \"" << orEmpty(text) << "\".";
}

} // namespace

int32_t Stringer::Copy(char* dst, char const* src, int32_t n)
{
  if (n <= 0 || !dst)
    return 0;
  std::strncpy(dst, orEmpty(src), size_t(n));
  dst[n - 1] = 0;
  return int32_t(std::strlen(dst));
}

uint32_t Stringer::Count(char const* text, char const* s)
{
  return countIn(textOf(text), textOf(s));
}

int32_t Stringer::CountChars(char const* text, char c)
{
  int32_t count = 0;
  for (char const ch : textOf(text))
    count += ch == c;
  return count;
}

char* Stringer::FindNonCaseSubstring(char const* text, char const* s, int64_t limit)
{
  std::string_view const haystack = textOf(text);
  std::string_view const pattern = textOf(s);
  if (haystack.empty())
    return nullptr;
  auto matchesAt = [&](size_t start) {
    for (size_t i = 0; i < pattern.size(); ++i)
      if (AsciiChar::toLower(haystack[start + i]) != AsciiChar::toLower(pattern[i]))
        return false;
    return true;
  };
  if (pattern.size() > haystack.size())
    return nullptr;
  size_t starts = haystack.size() - pattern.size() + 1;
  if (limit >= 0 && uint64_t(limit) < starts)
    starts = size_t(limit);
  for (size_t start = 0; start < starts; ++start)
    if (matchesAt(start))
      return const_cast<char*>(text) + start;
  return nullptr;
}

char* Stringer::FindWhite(char* text)
{
  while (text && *text && !AsciiChar::isSpace(*text))
    ++text;
  return text;
}

char* Stringer::FindNonWhite(char* text)
{
  while (text && *text && AsciiChar::isSpace(*text))
    ++text;
  return text;
}

char* Stringer::ToLower(char* text)
{
  mapBytes(text, AsciiChar::toLower);
  return text;
}

char* Stringer::ToUpper(char* text)
{
  mapBytes(text, AsciiChar::toUpper);
  return text;
}

void Stringer::TrimLeft(char* text)
{
  dropLeading(text, AsciiChar::isSpace);
}

void Stringer::TrimRight(char* text)
{
  dropTrailing(text, AsciiChar::isSpace);
}

void Stringer::TrimTrailing(char* text, char c)
{
  dropTrailing(text, [c](char ch) { return AsciiChar::isSpace(ch) || ch == c; });
}

void Stringer::Strip(char c, char* text)
{
  keepOnly(text, [c](char ch) { return ch != c; });
}

void Stringer::Strip(char c, Buffer& text)
{
  char* const bytes = text.get();
  if (!bytes)
    return;
  // The text may fill the whole buffer without a terminator: strip within the size only.
  size_t const length = textOf(text).size();
  size_t kept = 0;
  for (size_t i = 0; i < length; ++i)
    if (bytes[i] != c)
      bytes[kept++] = bytes[i];
  if (kept < length)
    bytes[kept] = 0;
}

void Stringer::StripLeading(char c, char* text)
{
  dropLeading(text, [c](char ch) { return ch == c; });
}

void Stringer::StripTrailing(char c, char* text)
{
  dropTrailing(text, [c](char ch) { return ch == c; });
}

void Stringer::RemoveCR(char* text)
{
  keepOnly(text, [](char ch) { return ch != '\r' && ch != '\n'; });
}

void Stringer::RemoveFF(char* text)
{
  keepOnly(text, [](char ch) { return ch != '\f'; });
}

void Stringer::ReplaceChar(char* text, char from, char to)
{
  mapBytes(text, [from, to](char ch) { return ch == from ? to : ch; });
}

uint32_t Stringer::Replace(Buffer& text, char const* from, char const* to)
{
  uint32_t const count = countIn(textOf(text), textOf(from));
  if (count == 0)
    return 0;
  // XString::replace scans the same way and builds the result in an exactly sized new buffer.
  XString rebuilt;
  rebuilt.trade(text);
  rebuilt.replace(from, to);
  text.trade(rebuilt);
  return count;
}

bool Stringer::Replace(Buffer& text, XString2XStringMap const& tokens)
{
  bool replaced = false;
  XMapIter it = tokens.getStartPosition();
  while (!it.isNull())
  {
    char const* key = nullptr;
    char const* value = nullptr;
    tokens.getNextAssoc(it, &key, &value);
    if (key && *key && Replace(text, key, value ? value : "") > 0)
      replaced = true;
  }
  return replaced;
}

void Stringer::MakeHTMLsafe(Buffer& text)
{
  // "&" first, so that the other entities are not escaped twice.
  Replace(text, "&", "&amp;");
  Replace(text, "\"", "&quot;");
  Replace(text, "<", "&lt;");
  Replace(text, ">", "&gt;");
}

void Stringer::MakeURLsafe(Buffer& text)
{
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string safe;
  for (char const c : textOf(text))
  {
    if (isURLsafe(c))
      safe += c;
    else if (c == ' ')
      safe += '+';
    else
    {
      auto const byte = static_cast<unsigned char>(c);
      safe += '%';
      safe += kHexDigits[byte >> 4];
      safe += kHexDigits[byte & 0xF];
    }
  }
  if (safe != textOf(text))
    text.copyString(safe.data(), uint32_t(safe.size()));
}

void Stringer::UnmakeURLsafe(XString& text)
{
  char* const bytes = text.get();
  if (!bytes)
    return;
  size_t const length = textOf(text).size();
  size_t out = 0;
  for (size_t in = 0; in < length; ++in)
  {
    char const c = bytes[in];
    if (c == '+')
      bytes[out++] = ' ';
    else if (c == '%' && in + 2 < length && AsciiChar::isHexDigit(bytes[in + 1]) &&
             AsciiChar::isHexDigit(bytes[in + 2]))
    {
      bytes[out++] = char(FromHex(bytes[in + 1]) << 4 | FromHex(bytes[in + 2]));
      in += 2;
    }
    else
      bytes[out++] = c;
  }
  if (out < length)
    bytes[out] = 0;
}

unsigned char Stringer::FromHex(char ch)
{
  if (AsciiChar::isDigit(ch))
    return static_cast<unsigned char>(ch - '0');
  return static_cast<unsigned char>(AsciiChar::toLower(ch) - 87);
}

void Stringer::PrintHex(char* out, uint64_t v)
{
  std::snprintf(out, 17, "%016" PRIx64, v);
}

void Stringer::ParseAttributeValueToken(char const* token, Buffer& whole, Buffer& value)
{
  std::string_view const text = textOf(token);
  size_t const colon = text.empty() || text[0] != '#' ? std::string_view::npos : text.find(':', 1);
  size_t const closing = colon == std::string_view::npos ? colon : text.find('#', colon + 1);
  if (closing == std::string_view::npos)
    ThrowBadMagicAVtoken(token);
  whole.copyString(token, uint32_t(closing + 1));
  value.copyString(token + colon + 1, uint32_t(closing - colon - 1));
}

void Stringer::ThrowBadMagicAVtoken(char const* token)
{
  std::string const shown(textOf(token).substr(0, 40));
  throw XException() << "Cannot parse invalid token near \"" << shown.c_str() << "\".";
}

bool Stringer::IsInteger(char const* text, SanityCheck check)
{
  if (check == 0)
    return true;
  std::string_view const digits = textOf(text);
  if (digits.empty())
    return false;
  for (size_t i = 0; i < digits.size(); ++i)
    if (!AsciiChar::isDigit(digits[i]) && !(i == 0 && (digits[i] == '+' || digits[i] == '-')))
      return false;
  return true;
}

bool Stringer::IsHexInteger(char const* text)
{
  std::string_view const digits = textOf(text);
  if (digits.empty())
    return false;
  for (char const c : digits)
    if (!AsciiChar::isHexDigit(c))
      return false;
  return true;
}

bool Stringer::IsFloat(char const* text)
{
  std::string_view const number = textOf(text);
  bool seenPoint = false;
  for (size_t i = 0; i < number.size(); ++i)
  {
    char const c = number[i];
    if (AsciiChar::isDigit(c))
      continue;
    if (c == '.' && !seenPoint)
      seenPoint = true;
    else if (!(c == ',' && !seenPoint) && !(i == 0 && (c == '+' || c == '-')))
      return false;
  }
  return true;
}

// strtoll and strtoull are the conversions under sscanf, with a defined result (the nearest
// limit) for values out of range.
int64_t Stringer::ToSint64(char const* text, SanityCheck check)
{
  if (!IsInteger(text, check))
    throwNotAnInteger(text);
  return std::strtoll(orEmpty(text), nullptr, 10);
}

uint64_t Stringer::ToUint64(char const* text, SanityCheck check)
{
  if (!IsInteger(text, check))
    throwNotAnInteger(text);
  return std::strtoull(orEmpty(text), nullptr, 10);
}
