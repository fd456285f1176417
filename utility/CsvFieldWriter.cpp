#include "utility/CsvFieldWriter.h"

#include <cstring>

XString CsvFieldWriter::Field(char const* value)
{
  if (!value)
    return XString();
  if (!std::strpbrk(value, ",\"\r\n"))
    return XString(value);
  XString quoted("\"");
  for (char const* c = value; *c; ++c) {
    if (*c == '"')
      quoted << '"';
    quoted << *c;
  }
  quoted << '"';
  return quoted;
}

XString CsvFieldWriter::Record(std::initializer_list<char const*> values)
{
  XString record;
  bool first = true;
  for (char const* value : values) {
    if (!first)
      record << ',';
    first = false;
    record << Field(value);
  }
  return record;
}
