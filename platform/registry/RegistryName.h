#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Key and value names compare without regard to case, as on Windows, while keeping the case they were
// written with. Names are UTF-8; bytes that are not valid UTF-8 compare as they are.
class RegistryName
{
public:
  // The form two names share when they differ only in case (Unicode simple upper case).
  static std::string fold(std::string_view name);
  static bool equal(std::string_view a, std::string_view b) { return fold(a) == fold(b); }

  // The length of the valid UTF-8 sequence that starts at `at`, or 0 when the byte there does not start
  // one (a stray continuation byte, an overlong form, a surrogate, a code point above U+10FFFF, a cut-off end).
  static size_t utf8SequenceLength(std::string_view text, size_t at);
};
