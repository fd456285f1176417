// Feeds arbitrary bytes to the reading of a ".ICI" calendar subscription file: every file must
// be read or refused, never crash or stall; one that is read gives three lines that are not empty
// and hold no line feed and no "~".
#include "fuzz/FuzzInputFile.h"
#include "skillsets/calendar/CalendarSubscriptionFile.h"
#include "utility/XStringList.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
std::string const& inputPath()
{
  return FuzzInputPath("CalendarSubscriptionFuzz", ".ici");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  WriteFuzzInput(inputPath(), data, size);
  XStringList lines;
  if (!CalendarSubscriptionFile::Read(inputPath().c_str(), lines))
    return 0;
  if (lines.getLength() != 3)
    std::abort();
  for (MeatIter it = lines.getFirstHook(); !it.isNull();) {
    char const* line = lines.getNext(it);
    if (!*line || std::strchr(line, '\n') || std::strchr(line, '~'))
      std::abort();
  }
  return 0;
}
