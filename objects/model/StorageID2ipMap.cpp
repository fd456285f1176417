#include "objects/model/StorageID2ipMap.h"

#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <cstdlib>

namespace
{
// The number at the start of a line as the file's writers mean it: leading white space, an
// optional sign, digits, anything after them ignored. Out-of-range numbers saturate instead of
// being undefined, and a negative one wraps to a large unsigned value.
uint32_t leadingNumber(char const* line)
{
  return static_cast<uint32_t>(std::strtol(line, nullptr, 10));
}
}

StorageID2ipMap::StorageID2ipMap(uint32_t buckets) : XUint32ToXStringMap(buckets) {}

StorageID2ipMap::StorageID2ipMap(char const* configFile, uint32_t buckets) : StorageID2ipMap(buckets)
{
  XString text;
  FileFP::ReadFromFile(configFile, text, true);
  XStringList lines;
  lines.split(text, '\n');
  // An empty file announces nothing and so lists no storage.
  if (lines.isEmpty())
    return;
  uint32_t const storages = leadingNumber(lines.getFirst());
  lines.removeFirst();
  for (uint32_t i = 0; i < storages; ++i) {
    if (lines.isEmpty())
      throw XException("Error detected in database configuration file \"")
        << configFile << "\": the first line of the file doesn't match the number of listed storages.";
    addStorage(lines.getFirst());
    lines.removeFirst();
  }
}

StorageID2ipMap::~StorageID2ipMap() = default;

void StorageID2ipMap::addStorage(char const* line)
{
  if (Stringer::Count(line, ":") != 2)
    throw XException("Invalid storage entry \"") << line << "\".";
  XString address(line);
  address.trimTo(":", true);
  address.trim();
  setAt(leadingNumber(line), address);
}
