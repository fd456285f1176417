#pragma once

#include <cstdint>

#include "utility/BufferName.h"
class XString;
class XString2XStringMap;

// Static operations on C texts and Buffers: counting, case-blind search, in-place trimming and
// stripping, number classification and 64-bit conversion, substring and token replacement, and
// HTML and URL escaping. Character classes are the C locale's whatever locale the process runs
// in. Null texts are taken as empty ones.
class Stringer
{
public:
  // How far a text is checked before conversion: 0 not at all, any other value (callers use 1
  // and 2) requires an integer by IsInteger.
  using SanityCheck = int;

  static constexpr char const* kDefaultError =
      "An unknown error has occurred which prevents successful completion of this operation.";
  static constexpr char const* kOperationCanceled = "The user canceled the operation.";

  Stringer() = delete;

  // Copies at most n bytes (the strncpy rule) and, when n > 0, ends dst at dst[n - 1].
  // Returns the length of the result; 0 for n <= 0, when dst is left alone.
  static int32_t Copy(char* dst, char const* src, int32_t n);
  // Non-overlapping occurrences of s, each search starting after the previous match; 0 for an
  // empty s.
  static uint32_t Count(char const* text, char const* s);
  static int32_t CountChars(char const* text, char c);
  // The first position where s occurs, letters compared without case; null when there is none
  // or text is empty. An empty s matches at text. A limit that is not negative tries only the
  // first limit positions as starting points (the match may run past them).
  static char* FindNonCaseSubstring(char const* text, char const* s, int64_t limit = -1);
  // The first white-space byte, or the first other byte; the terminator when there is none.
  static char* FindWhite(char* text);
  static char* FindNonWhite(char* text);

  static char* ToLower(char* text);
  static char* ToUpper(char* text);
  static void TrimLeft(char* text);
  static void TrimRight(char* text);
  // Removes trailing bytes that are white space or c.
  static void TrimTrailing(char* text, char c);
  // Removes every byte equal to c.
  static void Strip(char c, char* text);
  static void Strip(char c, Buffer& text);
  static void StripLeading(char c, char* text);
  static void StripTrailing(char c, char* text);
  // Strips every carriage return and line feed.
  static void RemoveCR(char* text);
  // Strips every form feed.
  static void RemoveFF(char* text);
  static void ReplaceChar(char* text, char from, char to);

  // Replaces every non-overlapping occurrence of from, left to right in the original text
  // (replacements are never scanned again). Returns the number of replacements; with none, or
  // an empty from, the buffer is left untouched.
  static uint32_t Replace(Buffer& text, char const* from, char const* to);
  // Replaces each non-empty key by its value (absent counts as empty), one entry after another
  // in the map's iteration order; true when anything was replaced.
  static bool Replace(Buffer& text, XString2XStringMap const& tokens);

  // "&", the double quote, "<" and ">" become their HTML entities.
  static void MakeHTMLsafe(Buffer& text);
  // Letters, digits, "-", "_", "." and "/" stay, a blank becomes "+", every other byte "%XX".
  static void MakeURLsafe(Buffer& text);
  // The reverse of MakeURLsafe. A "%" without two hexadecimal digits after it stays as it is.
  static void UnmakeURLsafe(XString& text);
  // "0"-"9" give 0-9, any other character its lower-case code minus 87 ("a"-"f" give 10-15).
  static unsigned char FromHex(char ch);
  // Sixteen lower-case hexadecimal digits; out must hold 17 bytes.
  static void PrintHex(char* out, uint64_t v);

  // Splits a token "#name:value#": whole gets it from the first "#" to the closing "#", value
  // what lies between the ":" and the closing "#". Throws XException for any other form.
  static void ParseAttributeValueToken(char const* token, Buffer& whole, Buffer& value);
  [[noreturn]] static void ThrowBadMagicAVtoken(char const* token);

  // With a check: a non-empty text of an optional "+" or "-" followed by digits only.
  static bool IsInteger(char const* text, SanityCheck check);
  static bool IsHexInteger(char const* text);
  // Digits, "," only before the one ".", and a leading sign; true for an empty text.
  static bool IsFloat(char const* text);
  // The decimal value; throws XException when the check is on and the text is no integer.
  // Unchecked, a text without a number gives 0, and a value out of range the nearest limit.
  static int64_t ToSint64(char const* text, SanityCheck check = 1);
  static uint64_t ToUint64(char const* text, SanityCheck check = 1);
};
