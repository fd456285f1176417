// Feeds arbitrary bytes to the reader of the stored file-type map ("ext2paths"): it must never
// crash, a refused input must leave the map as it was, and a map it read must write and read back
// the same.
#include "documents/transfer/FileTypeMap.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  QByteArray const bytes(reinterpret_cast<char const*>(data), qsizetype(size));
  QMap<QString, QString> const before{{QStringLiteral("doc"), QStringLiteral("/usr/bin/editor")}};
  QMap<QString, QString> map = before;
  if (!FileTypeMap::Read(bytes, map)) {
    if (map != before)
      std::abort();
    return 0;
  }
  QMap<QString, QString> again;
  if (!FileTypeMap::Read(FileTypeMap::Write(map), again) || again != map)
    std::abort();
  return 0;
}
