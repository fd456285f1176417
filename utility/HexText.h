#pragma once
#include <cstddef>
#include <string>

// Bytes as lower-case hexadecimal digits, two a byte.
inline std::string HexText(unsigned char const* bytes, size_t length)
{
  static char const digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * length);
  for (size_t i = 0; i < length; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}
