// Feeds arbitrary bytes to the CSV contact reader: every read must give records or an XException,
// never a crash or a stall; the count of records must match the records read, and the title reads
// must leave the reading position where it was.
#include "documents/contactdialogs/CsvParser.h"
#include "fuzz/SameStringLists.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <cstdlib>

namespace
{
XStringList titlesOf(CsvParser& parser, bool stay)
{
  try
  {
    return parser.getTitles(stay);
  }
  catch (XException const&)
  {
    return XStringList();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  CsvParser parser(QByteArray(reinterpret_cast<char const*>(data), qsizetype(size)), QIODevice::ReadOnly);
  unsigned int const count = parser.getNumberOfLines();
  XStringList const titles = titlesOf(parser, false);
  if (!SameStringLists(titles, titlesOf(parser, false)))
    std::abort();
  XString message;
  (void)CsvParser::Validate(titles, message, nullptr);

  // The title record, then every record as fields, then the count again from the end. Titles that
  // cannot be read leave the position at the start.
  unsigned int records = 0;
  try
  {
    if (!SameStringLists(titles, parser.getTitles(true)))
      std::abort();
    records = count > 0 ? 1 : 0;
  }
  catch (XException const&)
  {
  }
  while (!parser.atEnd())
  {
    try
    {
      XStringList const fields = parser.getFields();
      (void)CsvParser::Validate(fields, message, nullptr);
    }
    catch (XException const&)
    {
    }
    ++records;
  }
  if (records != count || parser.getNumberOfLines() != count || !parser.getLine().isNull())
    std::abort();
  return 0;
}
