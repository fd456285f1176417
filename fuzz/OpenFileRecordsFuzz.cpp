// Feeds arbitrary text to the reader of the open-file manager's list, which the unsaved-file
// recovery at start and the exit check read: it must never crash; it finds as many records as the
// text has line feeds divided by five; written again they give the text up to the end of the last
// whole record, which reads back to the same records.
#include "documents/transfer/OpenFileRecord.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  QString const text = QString::fromUtf8(reinterpret_cast<char const*>(data), qsizetype(size));
  QList<OpenFileRecord> const records = OpenFileRecord::Parse(text);
  if (records.size() != text.count(u'\n') / 5)
    std::abort();
  QString const written = OpenFileRecord::Join(records);
  if (!text.startsWith(written) || written.count(u'\n') != records.size() * 5)
    std::abort();
  if (!records.isEmpty() && !written.endsWith(u'\n'))
    std::abort();
  // Only a part without five more line feeds is left over.
  if (text.mid(written.size()).count(u'\n') >= 5)
    std::abort();
  if (OpenFileRecord::Parse(written) != records)
    std::abort();
  for (OpenFileRecord const& record : records)
    if (record.isMaster() != (record.master == QLatin1String("1")) || record.toText().count(u'\n') != 5)
      std::abort();
  return 0;
}
