#pragma once
#include "utility/XString.h"

#include <cstdint>

#include "utility/BufferName.h"

// Decodes the content of received MIME parts into their bytes, and encodes text for sending.
class MIMEFilter
{
public:
  static XString const kBase64;
  static XString const kStr7bit;
  static XString const kStr8bit;
  static XString const kStrQuotedPrintable;
  static constexpr uint32_t kQuotedPrintableLineLength = 72;

  // By the encoding named (case ignored): "base64" and "quoted-printable" are decoded, any
  // other encoding leaves the data as it is.
  static void ConvertToBinary(Buffer& data, char const* encoding);
  // Whether ConvertToBinary gives the bytes the sender meant: false only for "base64" content with
  // bytes outside the alphabet (blanks and line breaks aside), "=" before its end, or a length no
  // base64 text can have.
  static bool IsDecodable(char const* data, char const* encoding);
  // In place, up to the first zero byte: soft line breaks ("=" and a line feed) vanish, "=" and
  // two hexadecimal digits become that byte, any other "=" is dropped. The output is ended with
  // a zero byte when there is room; the buffer keeps its size.
  static void ConvertFromQuotedPrintable(Buffer& data);
  // The text in quoted-printable (RFC 2045): its line feeds (CR LF or LF alone) become CR LF line
  // breaks; every byte outside printable ASCII, "=", and a blank or tab before a line break
  // becomes "=" and two hexadecimal digits; longer lines are broken with "=" CR LF, so that no
  // line is longer than kQuotedPrintableLineLength and one "=".
  static XString ConvertToQuotedPrintable(char const* text);
};
