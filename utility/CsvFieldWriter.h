#pragma once
// CsvFieldWriter: writes texts as fields of comma-separated data (RFC 4180). A field that holds a
// comma, a double quote, a carriage return or a line feed is enclosed in double quotes, its quotes
// doubled; any other field is written as it is.
#include "utility/XString.h"

#include <initializer_list>

class CsvFieldWriter
{
public:
  static XString Field(char const* value);
  // The fields joined by commas, without a line end.
  static XString Record(std::initializer_list<char const*> values);
};
