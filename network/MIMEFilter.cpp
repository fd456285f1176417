/*
 * Turns transfer-encoded mail content into bytes and text into quoted-printable. Decoding
 * overwrites the caller's buffer, and an encoding it does not handle, or a null one, leaves the
 * data alone. IsDecodable only inspects base64 text and changes nothing, so it has to see the
 * content before ConvertToBinary replaces it.
 */
#include "network/MIMEFilter.h"

#include "utility/AsciiCase.h"
#include "utility/AsciiChar.h"
#include "utility/Buffer.h"

#include <strings.h>

#include <string>
#include <string_view>

namespace {

// The value of a hexadecimal digit; -1 for any other byte.
int hexValue(char c)
{
  if (!AsciiChar::isHexDigit(c))
    return -1;
  return AsciiChar::isDigit(c) ? c - '0' : AsciiChar::toLower(c) - 'a' + 10;
}

} // namespace

XString const MIMEFilter::kBase64("base64");
XString const MIMEFilter::kStr7bit("7bit");
XString const MIMEFilter::kStr8bit("8bit");
XString const MIMEFilter::kStrQuotedPrintable("quoted-printable");

void MIMEFilter::ConvertToBinary(Buffer& data, char const* encoding)
{
  if (!encoding)
    return;
  if (AsciiCase::equal(encoding, kBase64.getConst()))
    data.copyFromBase64(data);
  else if (AsciiCase::equal(encoding, kStrQuotedPrintable.getConst()))
    ConvertFromQuotedPrintable(data);
}

bool MIMEFilter::IsDecodable(char const* data, char const* encoding)
{
  if (!data || !encoding || !AsciiCase::equal(encoding, kBase64.getConst()))
    return true;
  uint32_t digits = 0;
  uint32_t padding = 0;
  for (char const* at = data; *at; ++at) {
    char const c = *at;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding || !(AsciiChar::isAlnum(c) || c == '+' || c == '/'))
      return false;
    ++digits;
  }
  // One digit left over carries 6 bits, less than a byte, so 5 digits fail. Missing padding is
  // tolerated: "QUI" passes with 3 digits, as does "QUI=" with 3 + 1 = 4, but "QUI==" makes 5 and
  // fails.
  if (padding > 2 || digits % 4 == 1)
    return false;
  return padding == 0 || (digits + padding) % 4 == 0;
}

void MIMEFilter::ConvertFromQuotedPrintable(Buffer& data)
{
  char* const bytes = data.get();
  uint32_t const size = data.getCapacity();
  if (!bytes)
    return;
  // Reads past the size give 0, which is neither a line feed nor a hexadecimal digit.
  auto const at = [&](uint32_t i) { return i < size ? bytes[i] : '\0'; };
  // Decoding in place works because out never overtakes in: an escape reads three bytes and writes
  // one.
  uint32_t in = 0;
  uint32_t out = 0;
  while (in < size && bytes[in] != '\0') {
    if (bytes[in] != '=') {
      bytes[out++] = bytes[in++];
      continue;
    }
    if (at(in + 1) == '\n') {
      in += 2;
      continue;
    }
    // "=4A" gives 4 * 16 + 10 = 74, the letter J. In "=4G" only the "=" is skipped, and "4G" is
    // then copied as ordinary text.
    int const high = hexValue(at(in + 1));
    int const low = high >= 0 ? hexValue(at(in + 2)) : -1;
    if (low >= 0) {
      bytes[out++] = static_cast<char>(high * 16 + low);
      in += 3;
    } else {
      ++in;
    }
  }
  // A buffer filled to its end has no room for the terminator: its text already ends there.
  data.setAt(out, 0);
}

XString MIMEFilter::ConvertToQuotedPrintable(char const* text)
{
  static char const hex[] = "0123456789ABCDEF";
  std::string encoded;
  size_t lineLength = 0;
  // Takes a piece whole, so that an escape is never split by a line break. At length 69 an escape
  // still fits, making 72; at 70 it would make 73, so the soft break goes first.
  auto const put = [&](std::string_view piece) {
    if (lineLength + piece.size() > kQuotedPrintableLineLength) {
      encoded += "=\r\n";
      lineLength = 0;
    }
    encoded += piece;
    lineLength += piece.size();
  };
  for (char const* at = text ? text : ""; *at; ++at) {
    // The line feed that follows writes the whole CR LF. A CR without one goes on and is escaped
    // as "=0D".
    if (*at == '\r' && at[1] == '\n')
      continue;
    if (*at == '\n') {
      encoded += "\r\n";
      lineLength = 0;
      continue;
    }
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 0x7F too: 0xE9
    // becomes "=E9".
    auto const byte = static_cast<unsigned char>(*at);
    // The end of the text counts as a line end, and at[2] is read only after a CR, never past the
    // terminator.
    bool const lineEndsNext = at[1] == '\0' || at[1] == '\n' || (at[1] == '\r' && at[2] == '\n');
    bool const blank = byte == ' ' || byte == '\t';
    if ((byte > ' ' && byte < 0x7F && byte != '=') || (blank && !lineEndsNext)) {
      put(std::string_view(at, 1));
    } else {
      char const escaped[3] = {'=', hex[byte >> 4], hex[byte & 15]};
      put(std::string_view(escaped, 3));
    }
  }
  return XString(encoded.c_str());
}
