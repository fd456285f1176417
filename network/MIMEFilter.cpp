#include "network/MIMEFilter.h"

#include "utility/AsciiCase.h"
#include "utility/AsciiChar.h"
#include "utility/Buffer.h"

#include <strings.h>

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
