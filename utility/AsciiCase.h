#pragma once
#include "utility/AsciiChar.h"

#include <cstddef>
#include <string>
#include <string_view>

// Letter case of what is a protocol word, a header name, a tag, a file extension or another name the
// program compares or writes: only A-Z and a-z fold, as in the C locale, whatever locale the process
// runs in (Qt sets the member's, and under a Turkish one "I" is no capital of "i"). Text shown to the
// member folds by the member's locale (QString, QCollator), never here. Header-only, so that the
// libraries below the utility library use it too.
struct AsciiCase
{
  // strcasecmp's order: below, at or above zero as a sorts before, with or after b.
  static constexpr int compare(std::string_view a, std::string_view b)
  {
    size_t const common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
      int const x = static_cast<unsigned char>(AsciiChar::toLower(a[i]));
      int const y = static_cast<unsigned char>(AsciiChar::toLower(b[i]));
      if (x != y)
        return x - y;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
  }
  static constexpr bool equal(std::string_view a, std::string_view b)
  {
    return a.size() == b.size() && compare(a, b) == 0;
  }
  static constexpr bool startsWith(std::string_view text, std::string_view prefix)
  {
    return text.size() >= prefix.size() && equal(text.substr(0, prefix.size()), prefix);
  }
  // Where word first occurs in text; npos when nowhere. An empty word occurs at 0.
  static constexpr size_t find(std::string_view text, std::string_view word, size_t from = 0)
  {
    for (size_t at = from; at + word.size() <= text.size(); ++at)
      if (equal(text.substr(at, word.size()), word))
        return at;
    return std::string_view::npos;
  }
  static std::string lower(std::string_view text)
  {
    std::string out(text);
    for (char& c : out)
      c = AsciiChar::toLower(c);
    return out;
  }
  static std::string upper(std::string_view text)
  {
    std::string out(text);
    for (char& c : out)
      c = AsciiChar::toUpper(c);
    return out;
  }
};
