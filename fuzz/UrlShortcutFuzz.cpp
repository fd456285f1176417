// Feeds arbitrary bytes to the reading of a ".url" document's address: it must never crash or
// stall, and an address it finds is one word (no ASCII blank, tab or line break) that the document
// names after "URL=".
#include "documents/transfer/UrlShortcut.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  QByteArray const bytes(reinterpret_cast<char const*>(data), qsizetype(size));
  QString const address = UrlShortcut::AddressIn(bytes);
  if (address.isEmpty())
    return 0;
  for (QChar const c : address)
    if (c.unicode() < 128 && c.isSpace())
      std::abort();
  if (!QString::fromUtf8(bytes).contains(address))
    std::abort();
  return 0;
}
