// Feeds arbitrary bytes, as other programs' drags and clipboards can carry them, to the reading of
// the resource manager's URI lists: the split into entries, the unescaping of each and the split of
// a resource entry. Never a crash; every entry is free of line ends and NULs, and text escaped
// again comes back unchanged.
#include "resources/QtResourceDrag.h"
#include "resources/QtUriDrag.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  QByteArray const payload(reinterpret_cast<char const*>(data), static_cast<qsizetype>(size));
  for (QByteArray const& line : QtUriDrag::SplitPayload(payload)) {
    if (line.contains('\r') || line.contains('\n') || line.contains('\0') || line.startsWith('#'))
      std::abort();
    QString const text = QtUriDrag::uriToUnicodeUri(line);
    if (QtUriDrag::uriToUnicodeUri(QtUriDrag::unicodeUriToUri(text)) != text)
      std::abort();
    QtResourceDrag::Entry const entry = QtResourceDrag::SplitEntry(text);
    if (entry.department.contains(QLatin1Char('~')) || entry.group.contains(QLatin1Char('~')) ||
        entry.member.contains(QLatin1Char('~')))
      std::abort();
  }
  // The same bytes as one entry, NULs included.
  (void)QtUriDrag::uriToUnicodeUri(payload);
  return 0;
}
