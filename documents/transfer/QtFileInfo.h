#pragma once
// A QFileInfo with what ties the local copies of digital items to the desktop's programs: the
// program that opens a file, whether a program still holds a file, opening a file in its
// program, registering a file type, and the stored map of file types ("ext2paths").
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

class QtFileInfo : public QFileInfo
{
public:
  QtFileInfo() = default;
  explicit QtFileInfo(QString const& file) : QFileInfo(file) {}
  explicit QtFileInfo(QFileDevice const& file) : QFileInfo(file) {}
  QtFileInfo(QDir const& folder, QString const& file) : QFileInfo(folder, file) {}
  QtFileInfo(QFileInfo const& info) : QFileInfo(info) {}
  QtFileInfo(QtFileInfo const&) = default;
  QtFileInfo& operator=(QtFileInfo const&) = default;
  virtual ~QtFileInfo();

  // The desktop's default program for a file.
  struct Program
  {
    // The command; the file is given after it. A program of a terminal comes inside the first
    // terminal program of Mterminals found.
    QString command;
    // The name the desktop shows for it.
    QString name;
    // Why it cannot start here (a program of a terminal where no terminal program is installed);
    // empty when it can.
    QString failure;
  };
  // The default program for the file's MIME type (or the nearest of its parent types that has
  // one): the Exec line of the desktop entry that the mimeapps.list files name (else that
  // "xdg-mime query default" names), found in the XDG data folders, without its field codes. A
  // null command when the desktop knows none.
  static Program GetProgram(QString const& fileName);
  // GetProgram's command.
  static QString GetExecutable(QString const& fileName);
  // The terminal programs that run a program given after "-e", in the order they are looked for
  // on the PATH; a setting, so that tests choose their own.
  static QStringList Mterminals;
  // Whether a program still holds the file: another process has a lock on it (fcntl or flock),
  // an office suite's lock file ".~lock.<name>#" lies beside it, or it cannot be opened (a missing
  // file counts as locked).
  static bool IsFileLocked(QString const& fileName);
  // Starts the program (a command that XProcess::SplitCommandLine splits) on the file, not
  // watched. False when it could not start, with the reason in the member's words in failure.
  static bool OpenFileWithApplication(QString const& program, QString const& fileName, QString* failure = nullptr);
  // The argument as one word of a command that XProcess::SplitCommandLine gives back as it is.
  static QString AsCommandWord(QString const& argument);
  // PReg::RegisterFileType(extension, type, type, program, mime, none, none, overwrite).
  static void RegisterFileType(char const* extension, char const* type, char const* program, char const* mime);

protected:
  // Replaces map by the stored one; leaves it as it is when the file cannot be read or is damaged.
  static void LoadFileTypes(QMap<QString, QString>& map);
  // Writes the map over the stored one (made with its folder when missing), atomically: nothing
  // is written when the file cannot be.
  static void SaveFileTypes(QMap<QString, QString>& map);
};
