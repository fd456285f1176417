#pragma once
// ContactText: texts of the contact records: persistent strings read as text, and the length
// limits of the setters counted in characters, so that a cut never splits a multi-byte (UTF-8)
// character.
#include "utility/XString.h"

#include <cstdint>

class SmartString;

class ContactText
{
public:
  ContactText() = delete;

  // The string's text; the empty text for a null string.
  static XString Of(SmartString const& string);
  // The first count characters of text (all of it when it is shorter); the empty text for
  // null. A character is a UTF-8 sequence: a lead byte and at most three continuation bytes.
  static XString Cut(char const* text, uint32_t count);
  // A null or empty text clears the string, any other text is stored.
  static void Store(SmartString& string, char const* text);
};
