// The file types of local copies: the desktop's program for a file, a file still held by a
// program, and the stored map of file types.
#include "documents/transfer/FileTypeMap.h"
#include "documents/transfer/QtFileInfo.h"
#include "documents/transfer/tests/OpenFileTestSupport.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <QDataStream>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Reaches the stored map.
class StoredFileTypes : public QtFileInfo
{
public:
  using QtFileInfo::LoadFileTypes;
  using QtFileInfo::SaveFileTypes;
};

// Compares commands by their words, split as XProcess splits them, so tests do not depend on how
// GetExecutable quotes a path.
QStringList wordsOf(QString const& command)
{
  XStringList const words = XProcess::SplitCommandLine(command.toUtf8().constData());
  QStringList found;
  for (uint32_t i = 0; i < words.getLength(); ++i)
    found += QString::fromUtf8(words.getAtIndex(i));
  return found;
}

class FileTypesTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    folder = TestFolder::make("files");
  }

  QString write(std::string const& name, std::string const& content)
  {
    TestFolder::writeFile(folder + "/" + name, content);
    return QString::fromStdString(folder + "/" + name);
  }

  std::string folder;
};
} // namespace

TEST_F(FileTypesTest, TheProgramIsTheDesktopsDefaultForTheFilesType)
{
  FakeEditor const editor = FakeEditor::install();
  QString const text = write("notes.txt", "some notes\n");
  EXPECT_EQ(wordsOf(QtFileInfo::GetExecutable(text)), QStringList{QString::fromStdString(editor.program)});
  // A type whose parent is plain text opens in the same program.
  EXPECT_EQ(wordsOf(QtFileInfo::GetExecutable(write("list.csv", "a,b\n"))),
            QStringList{QString::fromStdString(editor.program)});
  // A type the desktop knows no program for.
  EXPECT_TRUE(QtFileInfo::GetExecutable(write("blob.vesknone", std::string("\x01\x02\x03\xff\x00", 5))).isNull());

  // The Exec line's quoting and escapes are kept, its field codes dropped, "%%" is a "%".
  std::string const data = std::getenv("XDG_DATA_HOME");
  // Exec under [Desktop Action New] must be ignored although it comes first. In the file the title
  // reads "100%% \\$HOME": the entry's string escape turns two backslashes into one, the quoting
  // rule turns backslash and "$" into a plain "$", and the variable is not expanded. %U and %i
  // vanish without leaving empty words.
  TestFolder::writeFile(data + "/applications/vesk-fake-editor.desktop",
                        "[Desktop Action New]\nExec=wrong\n[Desktop Entry]\nType=Application\nName=E\n"
                        "Exec=\"/opt/my editor/ed\" --title \"100%% \\\\$HOME\" %U --new %i\nMimeType=text/plain;\n");
  EXPECT_EQ(wordsOf(QtFileInfo::GetExecutable(text)),
            (QStringList{"/opt/my editor/ed", "--title", "100% $HOME", "--new"}));
}

TEST_F(FileTypesTest, AProgramOfATerminalRunsInTheFirstTerminalFoundOrSaysWhyItCannot)
{
  FakeEditor::install();
  std::string const data = std::getenv("XDG_DATA_HOME");
  TestFolder::writeFile(data + "/applications/vesk-fake-editor.desktop",
                        "[Desktop Entry]\nType=Application\nName=Vi\nTerminal=true\nExec=vi %f\nMimeType=text/plain;\n");
  QString const text = write("notes.txt", "some notes\n");
  std::string const terminals = TestFolder::make("terminals");
  std::string const terminal = writeFakeProgram(terminals, "vesk-terminal", "");
  PathPrefix const path(terminals);
  // The terminal list is a static shared with other tests, so it is put back at the end. The
  // checks in between are EXPECTs, which go on after a failure; an ASSERT would return early and
  // skip that.
  QStringList const saved = QtFileInfo::Mterminals;
  QtFileInfo::Mterminals = {QStringLiteral("vesk-no-terminal"), QStringLiteral("vesk-terminal")};
  QtFileInfo::Program const found = QtFileInfo::GetProgram(text);
  EXPECT_EQ(found.name, "Vi");
  // The name not found is passed over, the terminal is given by its full path, and the program's
  // words follow "-e", with %f dropped.
  EXPECT_EQ(wordsOf(found.command), (QStringList{QString::fromStdString(terminal), "-e", "vi"}));
  EXPECT_TRUE(found.failure.isEmpty());

  QtFileInfo::Mterminals = {QStringLiteral("vesk-no-terminal")};
  QtFileInfo::Program const none = QtFileInfo::GetProgram(text);
  EXPECT_EQ(none.failure, "\"Vi\" runs in a terminal, and no terminal program is installed.");
  QtFileInfo::Mterminals = saved;
}

TEST_F(FileTypesTest, AFileIsLockedWhileAnotherProgramHoldsIt)
{
  QString const free = write("free.txt", "x");
  QString const readOnly = write("readonly.txt", "x");
  QFile::setPermissions(readOnly, QFile::ReadOwner);
  // A missing file counts as locked, while a file that is merely write-protected does not.
  EXPECT_TRUE(QtFileInfo::IsFileLocked(QString::fromStdString(folder + "/missing.txt")));
  EXPECT_FALSE(QtFileInfo::IsFileLocked(free));
  EXPECT_FALSE(QtFileInfo::IsFileLocked(readOnly));

  // A lock of the fcntl family, as an open file description of another program holds it.
  int const holder = open(free.toUtf8().constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  struct flock range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  // An F_OFD_SETLK lock belongs to the open file description, not to the process, so the check
  // sees a conflict although this same process holds the lock; with F_SETLK it would not. The
  // zeroed l_len covers the file to its end.
  ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &range), 0);
  EXPECT_TRUE(QtFileInfo::IsFileLocked(free));
  close(holder);
  EXPECT_FALSE(QtFileInfo::IsFileLocked(free));

  // An office suite's lock file beside it.
  QString const lockFile = write(".~lock.free.txt#", ",jo,host,01.01.2026 10:00,jo;");
  EXPECT_TRUE(QtFileInfo::IsFileLocked(free));
  QFile::remove(lockFile);

  // A child process holding flock on it.
  std::string const release = folder + "/release";
  QProcess child;
  runUntilReleased(child, release, {"-x", free});
  child.start();
  ASSERT_TRUE(child.waitForStarted());
  // waitForStarted only says that the child runs, not that it already has the lock, so the test
  // polls. Writing the release file then lets the child end.
  EXPECT_TRUE(runEventsUntil([&] { return QtFileInfo::IsFileLocked(free); }));
  TestFolder::writeFile(release, "");
  ASSERT_TRUE(child.waitForFinished());
  EXPECT_FALSE(QtFileInfo::IsFileLocked(free));
}

TEST_F(FileTypesTest, TheMapOfFileTypesReadsBackAndDamageLeavesItUnchanged)
{
  QMap<QString, QString> const stored{{"doc", "/usr/bin/lowriter"}, {"pdf", QString()}, {"txt", "/usr/bin/gedit"}};
  QMap<QString, QString> map{{"old", "/bin/old"}};
  // A missing file leaves the map as it is.
  StoredFileTypes::LoadFileTypes(map);
  EXPECT_EQ(map.value("old"), "/bin/old");

  // A copy goes to SaveFileTypes, so stored stays untouched as the value to compare with. Loading
  // must replace the map, since the entry "old" may not survive.
  QMap<QString, QString> saving = stored;
  StoredFileTypes::SaveFileTypes(saving);
  QString const path = QString::fromStdString(std::string(std::getenv("HOME")) + "/.Vesk/ext2paths");
  ASSERT_EQ(FileTypeMap::Path(), path);
  StoredFileTypes::LoadFileTypes(map);
  EXPECT_EQ(map, stored);

  // Qt 3's form: a big-endian count, then the pairs in key order, each string a byte length and
  // UTF-16 big-endian.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray const bytes = file.readAll();
  file.close();
  // Four bytes of count, 3, four of length, 6, then the three characters of "doc" at two bytes
  // each make the 14 bytes.
  EXPECT_EQ(bytes.left(14), QByteArray("\0\0\0\3\0\0\0\6\0d\0o\0c", 14));

  QByteArray const tooMany = QByteArray("\x7f\xff\xff\xff", 4) + bytes.mid(4);
  QByteArray oddLength = bytes;
  // Byte 7 is the low byte of the first key's length, so 6 becomes 5, which cannot be a whole
  // number of two-byte characters.
  oddLength[7] = 5;
  // The four damages are a tail cut short by three bytes, a count of 0x7fffffff with only three
  // pairs behind it, an odd length, and a file shorter than the count. Pairs read before the
  // damage shows may not reach the map.
  for (QByteArray const& damaged : {bytes.left(bytes.size() - 3), tooMany, oddLength, QByteArray("\0\0", 2)}) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();
    QMap<QString, QString> kept{{"old", "/bin/old"}};
    StoredFileTypes::LoadFileTypes(kept);
    EXPECT_EQ(kept, (QMap<QString, QString>{{"old", "/bin/old"}})) << damaged.toHex().toStdString();
  }
}

TEST_F(FileTypesTest, ARegisteredFileTypeIsKnownByItsExtension)
{
  // The type is read back through PReg rather than QtFileInfo, so the registration must reach what
  // PReg reads.
  QtFileInfo::RegisterFileType("vtst", "VeskTest.Document", "/usr/bin/true", "application/x-vesk-test");
  XString mime;
  PReg::GetMimeTypeForExt("vtst", mime);
  EXPECT_STREQ(mime.getConst(), "application/x-vesk-test");
}
