/*
 * Connects local files with the desktop: finds the default program for a file, starts it, and
 * tells whether the file is still in use. GetProgram goes through the file's MIME type and its
 * ancestors until one has a desktop entry, and builds a command line from that;
 * OpenFileWithApplication splits such a line into words and adds the file as the last one. The
 * file-type map is loaded from and stored at FileTypeMap::Path.
 */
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
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// The entry that the desktop names as default for the type; false for none. The mimeapps.list
// defaults are read here, as the member's choice in the open-with dialog writes them: xdg-mime
// passes over an entry whose program's path holds a blank. xdg-mime answers for the rest (the
// desktop's own tools, the caches of the types the applications declare).
bool defaultEntryFor(QString const& mimeType, DesktopEntry& entry)
{
  if (DesktopEntry::FindDefault(mimeType.toStdString(), entry))
    return true;
  QString const entryName = answerOf(XStringList("xdg-mime", "query", "default", mimeType.toUtf8().constData()));
  // An entry without a command is no answer, so GetProgram goes on to the next MIME type.
  return !entryName.isEmpty() && DesktopEntry::Find(entryName.toStdString(), entry) && !entry.command().empty();
}

bool heldByLock(int file)
{
  struct flock probe = {};
  // A write lock conflicts with read and write locks alike, so asking for one finds both. The
  // zeroed length covers the whole file, and F_OFD_GETLK requires the zeroed l_pid. Nothing is
  // locked by the question; l_type comes back as F_UNLCK when nobody is in the way.
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(file, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
    return true;
  // This lock is really taken, without waiting. Only EWOULDBLOCK means that someone else holds it;
  // any other error counts as not held.
  if (flock(file, LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK;
  // Given back at once, so that the test itself does not keep other programs out.
  flock(file, LOCK_UN);
  return false;
}
} // namespace

QtFileInfo::~QtFileInfo() = default;

QStringList QtFileInfo::Mterminals{QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm"),
                                    QStringLiteral("konsole"), QStringLiteral("uxterm")};

QtFileInfo::Program QtFileInfo::GetProgram(QString const& fileName)
{
  QMimeType const type = QMimeDatabase().mimeTypeForFile(fileName);
  // The file's own type comes first, then the more general ones: text/x-csrc is tried before
  // text/plain.
  QStringList candidates{type.name()};
  candidates += type.allAncestors();
  DesktopEntry entry;
  // The test fills entry as it goes, and the search stops at the first hit, so entry then belongs
  // to the type found.
  auto const found = std::find_if(candidates.begin(), candidates.end(),
                                  [&entry](QString const& candidate) { return defaultEntryFor(candidate, entry); });
  if (found == candidates.end())
    return {};
  Program program{QString::fromStdString(entry.command()), QString::fromStdString(entry.name), QString()};
  // Without a name the program's file name stands in: "/usr/bin/foo --new" gives "foo".
  if (program.name.isEmpty()) {
    XStringList const words = XProcess::SplitCommandLine(entry.command().c_str());
    program.name = QFileInfo(QString::fromUtf8(words.getAtIndex(0))).fileName();
  }
  if (!entry.terminal)
    return program;
  for (QString const& terminal : Mterminals) {
    QString const path = QStandardPaths::findExecutable(terminal);
    if (!path.isEmpty()) {
      // For example "/usr/bin/xterm -e vim"; the file, added last, then reaches vim as its
      // argument.
      program.command = AsCommandWord(path) + QStringLiteral(" -e ") + program.command;
      return program;
    }
  }
  // The command stays set, so it is failure, not an empty command, that tells the caller the
  // program cannot start.
  program.failure = QStringLiteral("\"%1\" runs in a terminal, and no terminal program is installed.").arg(program.name);
  return program;
}

QString QtFileInfo::GetExecutable(QString const& fileName)
{
  return GetProgram(fileName).command;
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
  // A copy its owner may not write is opened for reading only: opening it with O_RDWR would
  // normally be refused, and the file would count as locked. O_NONBLOCK keeps open itself from
  // waiting, as it would on a pipe.
  bool const writable = (status.st_mode & S_IWUSR) != 0;
  int const file = open(path.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0)
    return true;
  bool const held = heldByLock(file);
  close(file);
  if (held)
    return true;
  QFileInfo const info(fileName);
  // For "report.odt" this looks for ".~lock.report.odt#" in the same folder.
  return QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#');
}

bool QtFileInfo::OpenFileWithApplication(QString const& program, QString const& fileName, QString* failure)
{
  XStringList const words = XProcess::SplitCommandLine(program.toUtf8().constData());
  QString reason;
  if (words.getLength() == 0) {
    reason = QStringLiteral("No program was given to open \"%1\".").arg(QFileInfo(fileName).fileName());
  } else {
    XStringList arguments(words);
    // Added after the split, so blanks in the file's name need no quoting.
    arguments.addLast(QDir::toNativeSeparators(fileName).toUtf8().constData());
    if (XProcess::Start(arguments) >= 0)
      return true;
    reason = QStringLiteral("The program \"%1\" could not start: %2.")
               .arg(QString::fromUtf8(words.getAtIndex(0)), QString::fromLocal8Bit(std::strerror(errno)));
  }
  if (failure)
    *failure = reason;
  return false;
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
  // QSaveFile makes no folders, so the path has to exist before open.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile stored(path);
  if (!stored.open(QIODevice::WriteOnly))
    return;
  stored.write(FileTypeMap::Write(map));
  // Only commit puts the new content in place of the stored map. After a failed write it gives up,
  // and the old map stays.
  stored.commit();
}
