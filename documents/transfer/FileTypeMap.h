#pragma once
// The stored map of file extensions to program paths, "ext2paths" in the folder ".Vesk" of the
// home folder, in the data-stream form of Qt 3.3: a 32-bit count, then each key and value in key
// order as Qt 3 streams a QString (a 32-bit byte length, 0xFFFFFFFF for a null string, then
// UTF-16 big-endian).
#include <QByteArray>
#include <QMap>
#include <QString>

class FileTypeMap
{
public:
  // The home folder + "/.Vesk/ext2paths".
  static QString Path();
  // Reads the whole map from bytes into map. A count beyond the bytes, a string of odd or
  // impossible length, or any other damage leaves map as it was and gives false.
  static bool Read(QByteArray const& bytes, QMap<QString, QString>& map);
  static QByteArray Write(QMap<QString, QString> const& map);
};
