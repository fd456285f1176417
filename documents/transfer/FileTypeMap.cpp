/*
 * Converts the extension map to and from bytes and names the file meant for them, without opening
 * it. Read and Write must set the same stream version, or the strings would not be read back as
 * written.
 */
#include "documents/transfer/FileTypeMap.h"

#include "utility/FileFP.h"
#include "utility/XString.h"

#include <QDataStream>
#include <QIODevice>

QString FileTypeMap::Path()
{
  XString home;
  FileFP::SetToHomeDirectory(home);
  return QString::fromUtf8(home.getConst()) + QStringLiteral("/.Vesk/ext2paths");
}

bool FileTypeMap::Read(QByteArray const& bytes, QMap<QString, QString>& map)
{
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_3_3);
  quint32 count = 0;
  in >> count;
  // Filled in place of map, so damage found halfway leaves the caller's map untouched.
  QMap<QString, QString> read;
  // Every entry takes at least two lengths: a count the bytes cannot hold is damage, found
  // before any string is read.
  if (in.status() != QDataStream::Ok || count > quint32(bytes.size()) / 8)
    return false;
  // The count is bounded by now: 20 bytes allow 20 / 8 = 2 entries, so 3 was refused.
  for (quint32 n = 0; n < count; ++n) {
    QString key;
    QString value;
    in >> key >> value;
    if (in.status() != QDataStream::Ok)
      return false;
    read.insert(key, value);
  }
  map = read;
  return true;
}

QByteArray FileTypeMap::Write(QMap<QString, QString> const& map)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_3_3);
  out << quint32(map.size());
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
    out << entry.key() << entry.value();
  return bytes;
}
