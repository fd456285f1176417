/*
 * Turns lists of paths into clipboard and drag data and back, and works out which operation a list
 * asks for. Decode passes the bytes to the decoder of the format it finds, and both decoders write
 * to the caller's list only on success. The result goes to Read, which tells the two sorts of list
 * apart by the first entry alone. Nothing is kept between calls.
 */
#include "documents/window/TransferList.h"

#include <QByteArray>
#include <QDir>
#include <QMimeData>
#include <QUrl>

char const* const TransferList::kMimeType = "application/x-vesk-dflist";

namespace
{
QChar const kListSeparator = QLatin1Char('~');
QString const kListFileURI = QStringLiteral("file:/");
QString const kListTrash = QStringLiteral("Trash");

// Valid UTF-8 only: bytes that do not read back the same are refused.
bool decodeUtf8(QByteArray const& bytes, QString& text)
{
  // fromUtf8 puts a replacement character where bytes are invalid, and that is written back
  // differently: a lone FF returns as EF BF BD, so the comparison fails.
  text = QString::fromUtf8(bytes);
  return text.toUtf8() == bytes;
}

bool isDigits(QString const& text)
{
  // An empty text is no number, so a header that ends in its separator, such as "c7~", is refused.
  if (text.isEmpty())
    return false;
  for (QChar const c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}
} // namespace

bool TransferList::IsOutside(QStringList const& list)
{
  return !list.isEmpty() && list.first().startsWith(kListFileURI);
}

QMimeData* TransferList::Encode(QStringList const& list)
{
  auto* const data = new QMimeData;
  data->setData(QString::fromLatin1(kMimeType), list.join(QLatin1Char('\n')).toUtf8());
  return data;
}

bool TransferList::DecodePrivate(QByteArray const& bytes, QStringList& list)
{
  QString text;
  if (!decodeUtf8(bytes, text))
    return false;
  QStringList const lines = text.split(QLatin1Char('\n'));
  if (lines.size() < 2)
    return false;
  for (QString const& line : lines)
    if (line.isEmpty() || line.contains(QLatin1Char('\r')) || line.contains(QChar::Null))
      return false;
  QString const& header = lines.first();
  qsizetype const tilde = header.indexOf(kListSeparator);
  // Without a separator indexOf gives -1, so "c7" passes, as does "c7~1"; "~1", "c7~x" and
  // "c7~1~2" do not. A header beginning with "file:/" is refused because IsOutside would take the
  // list for outside files.
  if (tilde == 0 || header.count(kListSeparator) > 1 || (tilde > 0 && !isDigits(header.mid(tilde + 1))) ||
      header.startsWith(kListFileURI))
    return false;
  list = lines;
  return true;
}

bool TransferList::DecodeUriList(QByteArray const& bytes, QStringList& list)
{
  // Blank lines, "#" comments and unusable entries are skipped one by one; the call fails only
  // when no file is left.
  QStringList files;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    QString text;
    if (!decodeUtf8(line, text))
      continue;
    QUrl const url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.isLocalFile())
      continue;
    // path() below leaves the host out, so a file on another machine would turn into a local path
    // of the same name.
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
      continue;
    // One slash at the start: two would read as a network host when the URL is made again.
    QString const path = QDir::cleanPath(url.path(QUrl::FullyDecoded));
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar::Null))
      continue;
    files << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  }
  if (files.isEmpty())
    return false;
  list = files;
  return true;
}

bool TransferList::Decode(QMimeData const* data, QStringList& list)
{
  if (!data)
    return false;
  QString const privateType = QString::fromLatin1(kMimeType);
  // Once the private type is present it decides alone: if its bytes are malformed, the URI list is
  // not tried.
  if (data->hasFormat(privateType))
    return DecodePrivate(data->data(privateType), list);
  QString const uriType = QStringLiteral("text/uri-list");
  return data->hasFormat(uriType) && DecodeUriList(data->data(uriType), list);
}

bool TransferList::CanDecode(QMimeData const* data)
{
  QStringList ignored;
  return Decode(data, ignored);
}

bool TransferList::Read(QStringList const& list, QString const& target, Transfer& transfer)
{
  if (list.isEmpty())
    return false;
  if (IsOutside(list)) {
    transfer.sourceContact.clear();
    transfer.kind = 1;
    transfer.paths = list;
    return true;
  }
  QString const& header = list.first();
  transfer.sourceContact = header.section(kListSeparator, 0, 0);
  // "c7~2" gives kind 2; for "c7" the section is empty and toInt returns 0.
  transfer.kind = header.section(kListSeparator, 1, 1).toInt();
  transfer.paths = list.mid(1);
  // The separator belongs to the test, so "Trash~x" matches and "Trashcan~x" does not. Only the
  // first path is looked at, and it speaks for the whole list.
  if ((!transfer.paths.isEmpty() && transfer.paths.first().startsWith(kListTrash + kListSeparator)) || target == kListTrash)
    transfer.kind = 0;
  return true;
}

QString TransferList::WithKind(QString const& header, int kind)
{
  // Taking only the part before the separator makes "c7" and "c7~0" both become "c7~1" for kind 1.
  return header.section(kListSeparator, 0, 0) + kListSeparator + QString::number(kind);
}
