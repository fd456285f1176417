#pragma once
// Texts of the contact records: persistent strings read as text, and the length limits of their
// setters counted in characters, so that a cut never splits a multi-byte (UTF-8) character.
#include "utility/XString.h"

#include <cstdint>

class SmartString;

// The string's text; the empty text for a null string.
XString TextOf(SmartString const& string);
// The first count characters of text (all of it when it is shorter); the empty text for null.
// A character is a UTF-8 sequence: a lead byte and at most three continuation bytes after it.
XString CutToCharacters(char const* text, uint32_t count);
// A null or empty text clears the string, any other text is stored.
void StoreText(SmartString& string, char const* text);
