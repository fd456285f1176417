/*
 * Reads a file's identity from an open descriptor, compares two such readings and carries them
 * through JSON. isAt takes a fresh reading with At and compares the fields. toJson and FromJson
 * both index kFields, so its order must match the indexes in both.
 */
#include "documents/transfer/ChosenFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
char const* const kFields[] = {"device", "inode", "size", "modified"};
}

std::optional<ChosenFile> ChosenFile::At(QString const& path)
{
  QByteArray const local = QFile::encodeName(path);
  // O_NONBLOCK: a FIFO in the file's place does not hold the start; fstat then refuses it.
  int const fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return std::nullopt;
  struct stat info{};
  // Asks the descriptor and not the path, so the values all describe the one file that was opened,
  // even if its name passes to another file meanwhile.
  bool const read = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!read || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return std::nullopt;
  ChosenFile file;
  file.device = uint64_t(info.st_dev);
  file.inode = uint64_t(info.st_ino);
  file.size = uint64_t(info.st_size);
  // Joins both parts into one count: 2 seconds and 5 nanoseconds give 2000000005.
  file.modifiedNanoseconds = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return file;
}

bool ChosenFile::isAt(QString const& path) const
{
  std::optional<ChosenFile> const now = At(path);
  return now && *now == *this;
}

QJsonObject ChosenFile::toJson() const
{
  return QJsonObject{{kFields[0], QString::number(device)},
                     {kFields[1], QString::number(inode)},
                     {kFields[2], QString::number(size)},
                     {kFields[3], QString::number(modifiedNanoseconds)}};
}

std::optional<ChosenFile> ChosenFile::FromJson(QJsonObject const& object)
{
  // A missing key or a value that is no JSON string reads as an empty text, which fails to convert
  // and leaves its flag false, so the whole record is refused.
  bool ok[4] = {};
  ChosenFile file;
  file.device = object.value(kFields[0]).toString().toULongLong(&ok[0]);
  file.inode = object.value(kFields[1]).toString().toULongLong(&ok[1]);
  file.size = object.value(kFields[2]).toString().toULongLong(&ok[2]);
  file.modifiedNanoseconds = object.value(kFields[3]).toString().toLongLong(&ok[3]);
  for (bool each : ok)
    if (!each)
      return std::nullopt;
  return file;
}
