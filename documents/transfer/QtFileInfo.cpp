#include "documents/transfer/QtFileInfo.h"

#include "documents/transfer/FileTypeMap.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/DesktopFolders.h"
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

// The data folders of the desktop, the user's own first.
QStringList dataFolders()
{
  QStringList folders{QString::fromStdString(DesktopFolders::dataHome())};
  QString const system = QString::fromUtf8(qgetenv("XDG_DATA_DIRS"));
  folders += (system.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : system).split(u':', Qt::SkipEmptyParts);
  return folders;
}

// A text value of a desktop entry with its escapes resolved.
QString unescaped(QString const& value)
{
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    QChar const c = value[i];
    if (c != u'\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    QChar const next = value[++i];
    out += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
         : next == u'r' ? QChar(u'\r') : next;
  }
  return out;
}

// The Exec value of the entry's "[Desktop Entry]" group; empty when it has none.
QString execOf(QString const& entryPath)
{
  QFile entry(entryPath);
  if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
    return QString();
  bool inMainGroup = false;
  while (!entry.atEnd()) {
    QString const line = QString::fromUtf8(entry.readLine()).trimmed();
    if (line.startsWith(u'['))
      inMainGroup = line == QStringLiteral("[Desktop Entry]");
    else if (inMainGroup && line.startsWith(QStringLiteral("Exec")) && line.mid(4).trimmed().startsWith(u'='))
      return unescaped(line.mid(line.indexOf(u'=') + 1).trimmed());
  }
  return QString();
}

// The Exec line as a command without its field codes ("%f", "%U", ...; "%%" is a "%").
QString commandOf(QString const& exec)
{
  XStringList words;
  try {
    words = XProcess::SplitCommandLine(exec.toUtf8().constData());
  } catch (XException const&) {
    return QString();
  }
  QStringList command;
  for (uint32_t i = 0; i < words.getLength(); ++i) {
    QString const word = QString::fromUtf8(words.getAtIndex(i));
    if (word.size() == 2 && word[0] == u'%' && word[1].isLetter())
      continue;
    QString argument;
    for (qsizetype at = 0; at < word.size(); ++at) {
      if (word[at] == u'%' && at + 1 < word.size()) {
        if (word[++at] == u'%')
          argument += u'%';
        continue;
      }
      argument += word[at];
    }
    command += QtFileInfo::AsCommandWord(argument);
  }
  return command.join(u' ');
}

// The command of the entry that the desktop names as default for the type; empty for none.
QString defaultCommandFor(QString const& mimeType)
{
  QString const entryName = answerOf(XStringList("xdg-mime", "query", "default", mimeType.toUtf8().constData()));
  if (entryName.isEmpty() || entryName.contains(u'/'))
    return QString();
  for (QString const& folder : dataFolders()) {
    QString const path = folder + QStringLiteral("/applications/") + entryName;
    if (QFileInfo::exists(path))
      return commandOf(execOf(path));
  }
  return QString();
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
  static QString const plain = QStringLiteral("+-./:=@_,");
  bool quote = argument.isEmpty();
  for (QChar c : argument)
    quote = quote || !(c.isLetterOrNumber() || plain.contains(c));
  if (!quote)
    return argument;
  QString word = argument;
  word.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + word + u'\'';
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
