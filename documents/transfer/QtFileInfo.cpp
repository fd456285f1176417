#include "documents/transfer/QtFileInfo.h"

#include "documents/transfer/FileTypeMap.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/DesktopEntry.h"
#include "windows/PReg.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace
{
// What the program printed, trimmed; empty when it failed.
QString answerOf(XStringList const& arguments)
{
  Buffer output;
  if (XProcess::Run(arguments, &output) != 0)
    return QString();
  return QString::fromUtf8(output.getConst(), int(output.getCapacity())).trimmed();
}

// The command of the entry that the desktop names as default for the type; empty for none.
QString defaultCommandFor(QString const& mimeType)
{
  QString const entryName = answerOf(XStringList("xdg-mime", "query", "default", mimeType.toUtf8().constData()));
  DesktopEntry entry;
  if (entryName.isEmpty() || !DesktopEntry::Find(entryName.toStdString(), entry))
    return QString();
  return QString::fromStdString(entry.command());
}

bool heldByLock(int file)
{
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(file, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
    return true;
  if (flock(file, LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK;
  flock(file, LOCK_UN);
  return false;
}
} // namespace

QtFileInfo::~QtFileInfo() = default;

QString QtFileInfo::GetExecutable(QString const& fileName)
{
  QMimeType const type = QMimeDatabase().mimeTypeForFile(fileName);
  QStringList candidates{type.name()};
  candidates += type.allAncestors();
  for (QString const& candidate : candidates) {
    QString const command = defaultCommandFor(candidate);
    if (!command.isEmpty())
      return command;
  }
  return QString();
}

QString QtFileInfo::AsCommandWord(QString const& argument)
{
  return QString::fromStdString(DesktopEntry::CommandWord(argument.toStdString()));
}

bool QtFileInfo::IsFileLocked(QString const& fileName)
{
  QByteArray const path = QFile::encodeName(fileName);
  struct stat status;
  if (::stat(path.constData(), &status) != 0)
    return true;
  bool const writable = (status.st_mode & S_IWUSR) != 0;
  int const file = open(path.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0)
    return true;
  bool const held = heldByLock(file);
  close(file);
  if (held)
    return true;
  QFileInfo const info(fileName);
  return QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#');
}

bool QtFileInfo::OpenFileWithApplication(QString const&, QString const& fileName)
{
  XProcess::ExecuteFile(fileName.toUtf8().constData());
  return true;
}

void QtFileInfo::RegisterFileType(char const* extension, char const* type, char const* program, char const* mime)
{
  PReg::RegisterFileType(extension, type, type, program, mime, nullptr, nullptr, true);
}

void QtFileInfo::LoadFileTypes(QMap<QString, QString>& map)
{
  QFile stored(FileTypeMap::Path());
  if (stored.open(QIODevice::ReadOnly))
    FileTypeMap::Read(stored.readAll(), map);
}

void QtFileInfo::SaveFileTypes(QMap<QString, QString>& map)
{
  QString const path = FileTypeMap::Path();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile stored(path);
  if (!stored.open(QIODevice::WriteOnly))
    return;
  stored.write(FileTypeMap::Write(map));
  stored.commit();
}
