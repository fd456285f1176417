#include "platform/registry/RegistryName.h"

#include <cwctype>
#include <locale.h>

namespace {

// towupper follows the locale; a locale of our own keeps folding independent of the program's setting.
locale_t unicodeLocale()
{
  static locale_t const locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return made ? made : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

unsigned char byteAt(std::string_view text, size_t at)
{
  return static_cast<unsigned char>(text[at]);
}

char32_t decode(std::string_view text, size_t at, size_t length)
{
  static unsigned char const leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = byteAt(text, at) & leadMask[length];
  for (size_t i = 1; i < length; ++i)
    code = (code << 6) | (byteAt(text, at + i) & 0x3F);
  return code;
}

void encode(char32_t code, std::string& out)
{
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

} // namespace

size_t RegistryName::utf8SequenceLength(std::string_view text, size_t at)
{
  unsigned char lead = byteAt(text, at);
  size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > text.size())
    return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byteAt(text, at + i) & 0xC0) != 0x80)
      return 0;
  }
  char32_t code = decode(text, at, length);
  bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF)
    return 0;
  return length;
}

std::string RegistryName::fold(std::string_view name)
{
  std::string folded;
  folded.reserve(name.size());
  size_t at = 0;
  while (at < name.size()) {
    unsigned char lead = byteAt(name, at);
    if (lead < 0x80) {
      folded.push_back(lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 'a' + 'A') : static_cast<char>(lead));
      ++at;
      continue;
    }
    size_t length = utf8SequenceLength(name, at);
    if (length == 0) {
      folded.push_back(static_cast<char>(lead));
      ++at;
      continue;
    }
    char32_t upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(decode(name, at, length)), unicodeLocale()));
    encode(upper, folded);
    at += length;
  }
  return folded;
}
