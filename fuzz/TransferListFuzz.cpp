// Feeds arbitrary bytes to the decoder of the document manager's transfer lists, as the private
// type and as a URI list: it must never crash; a refused input leaves the list as it was; a list
// of the private type has its header and paths and reads back the same when encoded again; a URI
// list holds only local "file:" URLs; what a decoded list asks for names only its own entries.
#include "documents/window/TransferList.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
void checkRead(QStringList const& list)
{
  TransferList::Transfer transfer;
  // Outside files are copied from no contact; anything else put into the trash is moved.
  if (!TransferList::Read(list, QStringLiteral("Trash"), transfer))
    std::abort();
  bool const outside = TransferList::IsOutside(list);
  if (transfer.kind != (outside ? 1 : 0) || (outside && !transfer.sourceContact.isEmpty()))
    std::abort();
  for (QString const& path : transfer.paths)
    if (!list.contains(path))
      std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  QByteArray const bytes(reinterpret_cast<char const*>(data), qsizetype(size));
  QStringList const before{QStringLiteral("untouched")};

  QStringList list = before;
  if (TransferList::DecodePrivate(bytes, list)) {
    if (list.size() < 2 || TransferList::IsOutside(list))
      std::abort();
    std::unique_ptr<QMimeData> const again(TransferList::Encode(list));
    QStringList decoded;
    if (!TransferList::Decode(again.get(), decoded) || decoded != list)
      std::abort();
    checkRead(list);
  } else if (list != before) {
    std::abort();
  }

  list = before;
  if (TransferList::DecodeUriList(bytes, list)) {
    for (QString const& entry : list) {
      QUrl const url(entry);
      if (!url.isLocalFile() || !url.toLocalFile().startsWith(QLatin1Char('/')))
        std::abort();
    }
    checkRead(list);
  } else if (list != before) {
    std::abort();
  }
  return 0;
}
