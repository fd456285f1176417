#include "utility/FileFP.h"
#include "utility/Buffer.h"
#include "utility/PTime.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::string messageOf(std::function<void()> const& action)
{
  try
  {
    action();
  }
  catch (XException const& e)
  {
    return e.what();
  }
  return "(nothing thrown)";
}

std::vector<std::string> collected;
void collect(char const* name, void const*)
{
  collected.emplace_back(name);
}

std::vector<std::string> filesIn(std::string const& folder)
{
  collected.clear();
  FileFP::IterateOverFilesIn(folder.c_str(), collect, nullptr);
  return collected;
}

std::vector<std::string> foldersIn(std::string const& folder)
{
  collected.clear();
  FileFP::IterateOverDirsIn(folder.c_str(), collect, nullptr);
  return collected;
}


mode_t modeOf(std::string const& path)
{
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Writes past a size fail (EFBIG) as on a full disk, for as long as the object lives.
class FileSizeLimit
{
public:
  explicit FileSizeLimit(rlim_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit const limit = {bytes, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
  }

private:
  struct rlimit saved;
  sighandler_t previousHandler;
};

class FileFPTest : public ::testing::Test
{
protected:
  std::string const folder = TestFolder::make("files");
  std::string path(std::string const& name) const { return folder + "/" + name; }
};

// Path texts

TEST(FilePathTest, JoinsPathsWithOneSeparator)
{
  struct Case
  {
    char const* start;
    char const* name;
    char const* filename;
    char const* path;
  } const cases[] = {
    {"", "x.txt", "x.txt", "x.txt"},
    {"/a", "x.txt", "/a/x.txt", "/a/x.txt"},
    {"/a/", "x.txt", "/a/x.txt", "/a/x.txt"},
    {"a\\", "x.txt", "a\\x.txt", "a\\x.txt"},
    {"/a", "\\b\\c", "/a/\\b\\c", "/a/b/c"},
    {"/a", "/b/c", "/a//b/c", "/a/b/c"},
  };
  for (auto const& c : cases)
  {
    XString filename(c.start);
    FileFP::AddFilename(filename, c.name);
    EXPECT_STREQ(filename, c.filename) << c.start << " + " << c.name;
    XString joined(c.start);
    FileFP::AddPath(joined, c.name);
    EXPECT_STREQ(joined, c.path) << c.start << " + " << c.name;
  }
  XString folderOnly("/a");
  FileFP::AddPath(folderOnly, "");
  EXPECT_STREQ(folderOnly, "/a/");
  FileFP::RemovePathSeparator(folderOnly);
  EXPECT_STREQ(folderOnly, "/a");
  FileFP::RemovePathSeparator(folderOnly);
  EXPECT_STREQ(folderOnly, "/a");
}

TEST(FilePathTest, SplitsFoldersNamesAndExtensions)
{
  XString path("/home/me/report.txt");
  FileFP::RemoveFilename(path);
  EXPECT_STREQ(path, "/home/me/");
  XString bare("report.txt");
  FileFP::RemoveFilename(bare);
  EXPECT_STREQ(bare, "");
  XString windows("dir\\report.txt");
  FileFP::RemoveFilename(windows);
  EXPECT_STREQ(windows, "dir\\");

  char text[] = "/a/b\\c.txt";
  EXPECT_STREQ(FileFP::FindFilename(text), "c.txt");
  EXPECT_EQ(FileFP::FindFilename(static_cast<char*>(nullptr)), nullptr);
  EXPECT_STREQ(FileFP::FindExtension("/a/b.d/file"), "");
  EXPECT_STREQ(FileFP::FindExtension("dir\\v1.2\\name"), "");
  EXPECT_STREQ(FileFP::FindExtension(".bashrc"), "bashrc");
  EXPECT_STREQ(FileFP::FindExtension("x.tar.gz"), "gz");

  for (char const* ext : {"dll", ".dll"})
  {
    XString library("/lib/Tobrine.so");
    FileFP::SetExtension(library, ext);
    EXPECT_STREQ(library, "/lib/Tobrine.dll");
  }
  XString name("Tobrine.so");
  FileFP::SetExtension(name, "");
  EXPECT_STREQ(name, "Tobrine.");
  FileFP::SetExtension(name, nullptr);
  EXPECT_STREQ(name, "Tobrine");
  EXPECT_FALSE(FileFP::RemoveExtension(name));

  XString out;
  FileFP::GetFilename(XString("/a\\b/c.txt"), out);
  EXPECT_STREQ(out, "c.txt");
  EXPECT_EQ(FileFP::GetFilenameLength(XString("/a/abc")), 3);
  EXPECT_EQ(FileFP::GetCountAfterChar('.', XString("a.txt")), 3);
  EXPECT_EQ(FileFP::GetCountAfterChar('x', XString("abc")), 4);
  EXPECT_EQ(FileFP::GetCountAfterChar('.', XString("")), 1);

  EXPECT_STREQ(FileFP::GetDirPath(XString("/file.txt")), "/");
  EXPECT_STREQ(FileFP::GetDirPath(XString("file.txt")), "");
  EXPECT_STREQ(FileFP::GetDirPath(XString("/a/b\\c.txt")), "/a/b");
}

TEST(FilePathTest, ReadsAndSetsTheIndexOfAFileName)
{
  EXPECT_EQ(FileFP::GetFilenameIndex("Plan (12).doc"), 12);
  EXPECT_EQ(FileFP::GetFilenameIndex("Plan.doc"), 1);
  EXPECT_EQ(FileFP::GetFilenameIndex("Plan (x).doc"), 1);
  EXPECT_EQ(FileFP::GetFilenameIndex("Plan ().doc"), 1);
  EXPECT_EQ(FileFP::GetFilenameIndex("/x (7)/Plan.doc"), 1);
  EXPECT_EQ(FileFP::GetFilenameIndex("Plan (99999999999).doc"), 1);
  EXPECT_EQ(FileFP::GetFilenameIndex(nullptr), 1);

  EXPECT_STREQ(FileFP::GetFileBasePath(XString("/d/Plan (3).doc")), "/d/Plan ");
  EXPECT_STREQ(FileFP::GetFileBasePath(XString("/d/Plan (a3).doc")), "/d/Plan (a3)");
  struct Case
  {
    char const* path;
    int32_t index;
    char const* result;
  } const cases[] = {
    {"Plan (3).doc", 4, "Plan (4).doc"}, {"Plan.doc", 2, "Plan(2).doc"},
    {"Plan (3).doc", 1, "Plan .doc"},    {"/v1.0/Report", 3, "/v1.0/Report(3)"},
  };
  for (auto const& c : cases)
  {
    XString path(c.path);
    FileFP::SetFilenameIndex(path, c.index);
    EXPECT_STREQ(path, c.result) << c.path << " with " << c.index;
  }
}

TEST(FilePathTest, ClassifiesPathsAndTypes)
{
  XString name("a/b:c*?\"<>|\\d");
  FileFP::ReplaceInvalidPathCharacters(name, "_");
  EXPECT_STREQ(name, "a_b_c_______d");
  XString longer("a/b");
  FileFP::ReplaceInvalidPathCharacters(longer, "/-/");
  EXPECT_STREQ(longer, "a/-/b");

  EXPECT_FALSE(FileFP::IsRelativePath("/etc"));
  EXPECT_FALSE(FileFP::IsRelativePath("\\etc"));
  EXPECT_TRUE(FileFP::IsRelativePath("etc/x"));
  EXPECT_TRUE(FileFP::IsRelativePath(""));
  EXPECT_FALSE(FileFP::IsBinary("text/plain"));
  EXPECT_FALSE(FileFP::IsBinary("text/html"));
  EXPECT_TRUE(FileFP::IsBinary("text/csv"));
  EXPECT_TRUE(FileFP::IsBinary("image/png"));
}

TEST_F(FileFPTest, FindsFilesAlongThePath)
{
  std::string const first = TestFolder::make("bin");
  std::string const second = TestFolder::make("bin");
  TestFolder::writeFile(second + "/tool", "x");
  ScopedEnvironment searchPath("PATH", first + ":" + second);
  EXPECT_STREQ(FileFP::FindFileInvEnvPath("tool"), (second + "/tool").c_str());
  EXPECT_STREQ(FileFP::FindFileInvEnvPath("missing"), "");
  XStringList folders;
  FileFP::GetEnvironmentPaths(folders);
  ASSERT_EQ(folders.getLength(), 2u);
  EXPECT_STREQ(folders.getAtIndex(1), second.c_str());

  XString2XStringMap map;
  FileFP::MapFilenamesToPaths(XStringList("/a/one.txt", "/b/two.txt"), map);
  EXPECT_STREQ(map.lookup("two.txt"), "/b/two.txt");
  EXPECT_STREQ(map.lookup("one.txt"), "/a/one.txt");
}

// Whole files

TEST_F(FileFPTest, WritesAndReadsWholeFiles)
{
  Buffer text;
  text.copyString("hello");
  FileFP::WriteToFile(path("text").c_str(), text, false);
  EXPECT_EQ(TestFolder::readFile(path("text")), "hello");

  Buffer bytes;
  unsigned char const raw[] = {'a', 0, 'b', 0xFF};
  bytes.append(raw, sizeof raw);
  FileFP::WriteToFile(path("bytes").c_str(), bytes, true);
  EXPECT_EQ(FileFP::GetFileLength(path("bytes").c_str()), 4);

  Buffer read;
  FileFP::ReadFromFile(path("bytes").c_str(), read, false);
  ASSERT_EQ(read.getCapacity(), 4u);
  EXPECT_EQ(read.getAt(3), 0xFF);
  FileFP::ReadFromFile(path("text").c_str(), read, true);
  EXPECT_EQ(read.getCapacity(), 6u);
  EXPECT_STREQ(read.getConst(), "hello");
  FileFP::ReadFromStream(path("text").c_str(), read, false);
  EXPECT_EQ(read.getCapacity(), 5u);

  // A file whose length cannot be measured beforehand is read as a stream.
  FileFP::ReadFromStream("/proc/self/status", read, true);
  EXPECT_THAT(read.getConst(), ::testing::HasSubstr("Pid:"));
  EXPECT_TRUE(le_locate_file((folder + "/").c_str(), "text"));
  EXPECT_FALSE(le_locate_file(folder.c_str(), "text"));
}

TEST_F(FileFPTest, ReplacesFilesWholeKeepingTheirModeAndLinks)
{
  TestFolder::writeFile(path("target"), "old content");
  chmod(path("target").c_str(), 0640);
  ASSERT_EQ(symlink("target", path("link").c_str()), 0);
  Buffer text;
  text.copyString("new");
  FileFP::WriteToFile(path("link").c_str(), text, false);
  EXPECT_EQ(TestFolder::readFile(path("target")), "new");
  EXPECT_EQ(modeOf(path("target")), mode_t(0640));
  struct stat status;
  ASSERT_EQ(lstat(path("link").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  // Nothing of the writing is left beside the file.
  EXPECT_THAT(filesIn(folder), ::testing::ElementsAre("link", "target"));

  // Until close() the path keeps its former content; destroyed unclosed, the new one is dropped.
  {
    FileFP out;
    ASSERT_NE(out.open(path("target").c_str(), "wb", true), nullptr);
    fputs("half", out.get());
    fflush(out.get());
    EXPECT_EQ(TestFolder::readFile(path("target")), "new");
  }
  EXPECT_EQ(TestFolder::readFile(path("target")), "new");
  EXPECT_THAT(filesIn(folder), ::testing::ElementsAre("link", "target"));

  FileFP::Copy(path("target").c_str(), path("target").c_str(), 2);
  EXPECT_EQ(TestFolder::readFile(path("target")), "new");
}

TEST_F(FileFPTest, DiscardsAnUnclosedFileMarkedWithTheTerminator)
{
  {
    FileFP out;
    ASSERT_NE(out.open(path("discarded").c_str(), "wb", true), nullptr);
    fputs("data", out.get());
    EXPECT_STREQ(out.getFileName(), path("discarded").c_str());
  }
  EXPECT_FALSE(TestFolder::exists(path("discarded")));
  {
    FileFP out;
    out.open(path("kept").c_str(), "wb", true);
    fputs("data", out.get());
    out.close();
    EXPECT_STREQ(out.getFileName(), "");
  }
  EXPECT_EQ(TestFolder::readFile(path("kept")), "data");
  {
    FileFP appended;
    appended.open(path("kept").c_str(), "ab", false);
    fputs("+more", appended.get());
    EXPECT_EQ(appended.getLength(), 9);
  }
  EXPECT_EQ(TestFolder::readFile(path("kept")), "data+more");
  {
    FileFP temp;
    ASSERT_NE(temp.openTemp(true), nullptr);
    TestFolder::writeFile(path("name"), temp.getFileName());
  }
  EXPECT_FALSE(TestFolder::exists(TestFolder::readFile(path("name"))));
}

TEST_F(FileFPTest, ReportsFilesThatCannotBeReadOrWritten)
{
  std::string const missing = path("missing.txt");
  Buffer data;
  data.copyString("x");
  EXPECT_EQ(messageOf([&] { FileFP::ReadFromFile(missing.c_str(), data, true); }),
            "Unable to open the file \"" + missing + "\" for reading.");
  // A folder opens, but holds nothing to read.
  EXPECT_EQ(messageOf([&] { FileFP::ReadFromFile(folder.c_str(), data, true); }),
            "Error while reading the file \"" + folder + "\".");
  EXPECT_EQ(messageOf([&] { FileFP::ReadFromStream(missing.c_str(), data, true); }),
            "Unable to open the stream \"" + missing + "\" for reading.");
  EXPECT_EQ(messageOf([&] { FileFP::ReadFromStream(folder.c_str(), data, true); }),
            "Error while reading the stream \"" + folder + "\".");
  std::string const nowhere = path("no/such/folder.txt");
  EXPECT_EQ(messageOf([&] { FileFP::WriteToFile(nowhere.c_str(), data, false); }),
            "Error while opening file \"" + nowhere + "\" for writing.");
  EXPECT_EQ(messageOf([&] { FileFP::Copy(missing.c_str(), path("copy").c_str(), 512); }),
            "Cannot open \"" + missing + "\" for reading.");
  TestFolder::writeFile(path("source"), std::string(100000, 'x'));
  EXPECT_EQ(messageOf([&] { FileFP::Copy(path("source").c_str(), nowhere.c_str(), 512); }),
            "Cannot open \"" + nowhere + "\" for writing.");
  // A full disk: the write that does not fit is reported, not taken for done, and the former
  // file stays as it was.
  {
    FileSizeLimit limit(1000);
    TestFolder::writeFile(path("old"), "old");
    EXPECT_EQ(messageOf([&] { FileFP::Copy(path("source").c_str(), path("old").c_str(), 65536); }),
              "Error while writing to \"" + path("old") + "\".");
    Buffer large;
    large.copyString(std::string(5000, 'y').c_str());
    EXPECT_EQ(messageOf([&] { FileFP::WriteToFile(path("old").c_str(), large, false); }),
              "Error while writing to \"" + path("old") + "\".");
    EXPECT_THAT(messageOf([&] { FileFP::WriteToTempFile(large, false); }),
              ::testing::StartsWith("Error while writing to"));
    EXPECT_EQ(TestFolder::readFile(path("old")), "old");
  }
  EXPECT_THAT(filesIn(folder), ::testing::ElementsAre("old", "source"));

  if (geteuid() != 0)
  {
    TestFolder::writeFile(path("secret"), "x");
    chmod(path("secret").c_str(), 0);
    EXPECT_EQ(messageOf([&] { FileFP::ReadFromFile(path("secret").c_str(), data, true); }),
              "Unable to open the file \"" + path("secret") + "\" for reading.");
    EXPECT_FALSE(FileFP::DoesFileExist(path("secret").c_str()));
  }
}

TEST_F(FileFPTest, CopiesTheRestOfAFile)
{
  TestFolder::writeFile(path("source"), "0123456789");
  FileFP in;
  ASSERT_NE(in.open(path("source").c_str(), "rb", false), nullptr);
  EXPECT_EQ(in.getLength(), 10);
  fseek(in.get(), 4, SEEK_SET);
  XString const copy = in.copyIntoTempFile(3);
  EXPECT_EQ(TestFolder::readFile(copy.getConst()), "456789");
  EXPECT_THAT(std::string(copy.getConst()), ::testing::StartsWith(FileFP::GetTempDirName().getConst()));
  FileFP::DeleteDiskFile(copy);

  FileFP::Copy(path("source").c_str(), path("copy").c_str(), 4);
  EXPECT_EQ(TestFolder::readFile(path("copy")), "0123456789");
  EXPECT_EQ(FileFP::getLength(fileno(in.get())), 10);
}

TEST_F(FileFPTest, TellsSizesExistenceAndLocks)
{
  TestFolder::writeFile(path("a.log"), "12345");
  TestFolder::writeFile(path("b.log"), "1");
  EXPECT_EQ(FileFP::GetFileLength(path("a.log").c_str()), 5);
  EXPECT_EQ(FileFP::GetFileLength(path("none").c_str()), -1);
  EXPECT_TRUE(FileFP::DoesFileExist(path("a.log").c_str()));
  EXPECT_FALSE(FileFP::DoesFileExist(folder.c_str()));
  EXPECT_EQ(FileFP::GetFileLengthFromDirEntry(path("*.log").c_str()), 5);
  EXPECT_EQ(FileFP::GetFileLengthFromDirEntry(path("b.*").c_str()), 1);
  EXPECT_EQ(FileFP::GetFileLengthFromDirEntry(path("*.none").c_str()), -1);

  EXPECT_FALSE(FileFP::IsLocked(path("a.log").c_str()));
  EXPECT_FALSE(FileFP::IsLocked(path("none").c_str()));
  // A running program cannot be written, not even by root.
  EXPECT_TRUE(FileFP::IsLocked(FileFP::GetAppPath()));
  EXPECT_THAT(std::string(FileFP::GetAppPath().getConst()), ::testing::EndsWith("/TobrineTests"));
}

TEST_F(FileFPTest, ReadsAndSetsFileTimes)
{
  std::string const file = path("timed");
  TestFolder::writeFile(file, "x");
  FileFP::SetAccessAndModTime(file.c_str(), 1000000000, 1100000000);
  EXPECT_EQ(FileFP::GetAccessTime(file.c_str()), 1000000000);
  EXPECT_EQ(FileFP::GetModTime(file.c_str()), 1100000000);
  FileFP::SetModTime(file.c_str(), 2200000000);
  EXPECT_EQ(FileFP::GetAccessTime(file.c_str()), 1000000000);
  FileFP::SetAccessTime(file.c_str(), 1200000000);
  EXPECT_EQ(FileFP::GetModTime(file.c_str()), 2200000000);
  EXPECT_EQ(FileFP::GetLastModified(file.c_str()).getUTC(), 2200000000);
  FileFP open;
  open.open(file.c_str(), "rb", false);
  EXPECT_EQ(open.getAccessTime(), 1200000000);
  EXPECT_EQ(open.getModTime(), 2200000000);

  std::string const missing = path("missing");
  EXPECT_EQ(messageOf([&] { FileFP::GetAccessTime(missing.c_str()); }),
            "Failed to stat file '" + missing + "' to retrieve \nthe access time. errno: 2\n");
  EXPECT_EQ(messageOf([&] { FileFP::GetModTime(missing.c_str()); }),
            "Failed to stat file '" + missing + "' to retrieve \nthe mod time. errno: 2\n");
  EXPECT_EQ(messageOf([&] { FileFP::SetAccessAndModTime(missing.c_str(), 1, 2); }),
            "Failed to utime file '" + missing + "' to set \nthe access and mod times. errno: 2\n");
  EXPECT_EQ(messageOf([&] { FileFP::SetAccessTime(missing.c_str(), 1); }),
            "Failed to stat file '" + missing + "' to retrieve \nthe mod time. errno: 2\n");
}

// Temporary files

TEST_F(FileFPTest, MakesTemporaryFilesInTheUsersOwnFolder)
{
  // A temporary folder of its own: the process's one holds the files of the tests before.
  ScopedEnvironment tmp("TMPDIR", TestFolder::make("own-tmp"));
  XString const temp = FileFP::GetTempDirName();
  std::string const expected = std::string(std::getenv("TMPDIR")) + "/vesk-" + std::to_string(geteuid()) + "/";
  EXPECT_STREQ(temp, expected.c_str());
  EXPECT_EQ(modeOf(temp.getConst()), mode_t(0700));

  Buffer made;
  FILE* file = FileFP::OpenTempFile(&made);
  ASSERT_NE(file, nullptr);
  fclose(file);
  std::string const name = FileFP::FindFilename(made.getConst());
  EXPECT_THAT(name, ::testing::MatchesRegex("VSK_[A-Za-z0-9]{6}"));
  EXPECT_EQ(modeOf(made.getConst()), mode_t(0600));

  Buffer data;
  data.copyString("content");
  Buffer written = FileFP::WriteToTempFile(data, false);
  EXPECT_EQ(TestFolder::readFile(written.getConst()), "content");
  TestFolder::writeFile(std::string(temp.getConst()) + "VSK_abcdef.txt", "");
  TestFolder::writeFile(std::string(temp.getConst()) + "VSK_abc.txt", "");
  TestFolder::writeFile(std::string(temp.getConst()) + "other_file", "");
  XStringList found;
  FileFP::FindTempFiles(found);
  EXPECT_EQ(found.getLength(), 3u);
  EXPECT_TRUE(found.contains(made.getConst()));
  EXPECT_TRUE(found.contains(written.getConst()));
  EXPECT_TRUE(found.contains((std::string(temp.getConst()) + "VSK_abcdef.txt").c_str()));

  PTime::SetClockOverride(1173304620);
  EXPECT_STREQ(FileFP::GetTempFileNameA(), (expected + "tmp_1173304620").c_str());
  PTime::ClearClockOverride();

  XString renamed(made.getConst());
  FileFP::SetTempFileExtension(renamed, "txt");
  EXPECT_STREQ(renamed, (std::string(made.getConst()) + ".txt").c_str());
  TestFolder::writeFile(made.getConst(), "second");
  XString again(made.getConst());
  FileFP::SetTempFileExtension(again, ".txt");
  EXPECT_STREQ(again, (std::string(made.getConst()) + "0.txt").c_str());
  EXPECT_EQ(TestFolder::readFile(again.getConst()), "second");
  XString gone(path("gone").c_str());
  FileFP::SetTempFileExtension(gone, "txt");
  EXPECT_STREQ(gone, path("gone").c_str());
}

// The temporary folder's name taken before the user's first start (by another user's folder, here
// by a link or a file): the temporary files go to a private folder beside it, the same one each
// time, and nothing to where the link leads.
TEST_F(FileFPTest, ATemporaryFolderThatIsNotTheUsersOwnGivesWayToAPrivateOneBesideIt)
{
  std::string const elsewhere = TestFolder::make("elsewhere");
  std::string const taken = "/vesk-" + std::to_string(geteuid());
  struct Case
  {
    char const* what;
    std::function<void(std::string const&)> take;
  };
  for (Case const& c : std::vector<Case>{
         {"a link", [&](std::string const& name) { ASSERT_EQ(symlink(elsewhere.c_str(), name.c_str()), 0); }},
         {"a file", [](std::string const& name) { TestFolder::writeFile(name, "taken"); }},
       }) {
    SCOPED_TRACE(c.what);
    std::string const system = TestFolder::make(std::string("system-tmp-") + (c.what[2] == 'l' ? "link" : "file"));
    ScopedEnvironment tmp("TMPDIR", system);
    c.take(system + taken);
    std::string const folder = FileFP::GetTempDirName().getConst();
    EXPECT_EQ(folder.rfind(system + taken + "-", 0), 0u) << folder;
    struct stat status{};
    ASSERT_EQ(lstat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    Buffer made;
    fclose(FileFP::OpenTempFile(&made));
    EXPECT_EQ(std::string(made.getConst()).rfind(folder, 0), 0u) << made.getConst();
    EXPECT_STREQ(FileFP::GetTempDirName(), folder.c_str()) << "the same one again";
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing went where the link leads";
  }
}

// Folders

TEST_F(FileFPTest, CreatesListsAndDeletesFolders)
{
  FileFP::CreateDiskDirectory(path("a\\b/c/").c_str(), true);
  EXPECT_TRUE(TestFolder::exists(path("a/b/c")));
  FileFP::CreateDiskDirectory(path("a/b/c").c_str(), false);
  std::string const orphan = path("x/y");
  EXPECT_EQ(messageOf([&] { FileFP::CreateDiskDirectory(orphan.c_str(), false); }),
            "Could not create the directory \"" + orphan + "\": error code -1");

  for (char const* name : {"b.txt", "a.txt", "C.txt", "noext"})
    TestFolder::writeFile(path(std::string("a/") + name), name);
  FileFP::CreateDiskDirectory(path("a/zdir").c_str(), false);
  EXPECT_THAT(filesIn(path("a")), ::testing::ElementsAre("C.txt", "a.txt", "b.txt", "noext"));
  EXPECT_THAT(foldersIn(path("a")), ::testing::ElementsAre("b", "zdir"));
  EXPECT_THAT(foldersIn(path("a\\")), ::testing::ElementsAre("b", "zdir"));

  // Deleting a tree removes links into other folders, never what they point at, and gets
  // through read-only folders.
  std::string const outside = TestFolder::make("outside");
  TestFolder::writeFile(outside + "/keep.txt", "keep");
  ASSERT_EQ(symlink(outside.c_str(), path("a/b/c/link").c_str()), 0);
  TestFolder::writeFile(path("a/b/c/inner.txt"), "x");
  chmod(path("a/b/c").c_str(), 0500);
  std::string const parent = path("a");
  FileFP::IterateOverDirsIn(parent.c_str(), FileFP::DeleteDirectory, parent.c_str());
  EXPECT_THAT(foldersIn(path("a")), ::testing::IsEmpty());
  EXPECT_EQ(TestFolder::readFile(outside + "/keep.txt"), "keep");
  FileFP::IterateOverFilesIn(parent.c_str(), FileFP::DeleteDirectoryFile, parent.c_str());
  EXPECT_THAT(filesIn(path("a")), ::testing::IsEmpty());
  FileFP::DeleteDirectory("a", folder.c_str());
  EXPECT_FALSE(TestFolder::exists(path("a")));

  TestFolder::writeFile(path("single"), "x");
  FileFP::DeleteDiskDirectory(path("single").c_str());
  EXPECT_FALSE(TestFolder::exists(path("single")));
  TestFolder::writeFile(path("one"), "x");
  EXPECT_EQ(FileFP::RenameFile(path("one").c_str(), path("two").c_str()), 0);
  EXPECT_EQ(FileFP::DeleteDiskFile(path("two").c_str()), 0);
  EXPECT_NE(FileFP::DeleteDiskFile(path("two").c_str()), 0);
}

TEST_F(FileFPTest, ScopedTemporaryFilesFoldersAndWorkingDirectory)
{
  TestFolder::writeFile(path("temp"), "x");
  {
    TempFile temp(path("temp").c_str());
    EXPECT_TRUE(temp.hasPath());
    EXPECT_STREQ(temp.getPath(), path("temp").c_str());
  }
  EXPECT_FALSE(TestFolder::exists(path("temp")));
  TestFolder::writeFile(path("kept"), "x");
  {
    TempFile temp;
    EXPECT_FALSE(temp.hasPath());
    temp = path("kept").c_str();
    temp.setPath("");
  }
  EXPECT_TRUE(TestFolder::exists(path("kept")));

  XString const base = FileFP::GetTempDirName();
  std::string tempPath;
  {
    TempDir dir("/jobs/area", false);
    tempPath = dir.getPath().getConst();
    EXPECT_EQ(tempPath, std::string(base.getConst()) + "jobs/area");
    EXPECT_TRUE(TestFolder::exists(tempPath));
    TestFolder::writeFile(tempPath + "/file", "x");
    TempDir again("jobs/area", true);
    EXPECT_FALSE(TestFolder::exists(tempPath + "/file"));
    TestFolder::writeFile(tempPath + "/file", "x");
  }
  // The kept one was destroyed first and left its folder empty; then the other removed it.
  EXPECT_FALSE(TestFolder::exists(tempPath));
  {
    TempDir kept("kept", true);
    TestFolder::writeFile(std::string(kept.getPath().getConst()) + "/file", "x");
  }
  EXPECT_TRUE(TestFolder::exists(std::string(base.getConst()) + "kept"));
  EXPECT_FALSE(TestFolder::exists(std::string(base.getConst()) + "kept/file"));

  char* before = getcwd(nullptr, 0);
  {
    CWDsaver saver;
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  char* after = getcwd(nullptr, 0);
  EXPECT_STREQ(after, before);
  std::free(before);
  std::free(after);
}

TEST_F(FileFPTest, FindsTheHomeAndDocumentsFolders)
{
  XString home;
  FileFP::SetToHomeDirectory(home);
  EXPECT_STREQ(home, std::getenv("HOME"));
  XString documents;
  FileFP::SetToMyDocDirectory(documents);
  EXPECT_STREQ(documents, (std::string(home.getConst()) + "/Documents").c_str());

  std::string const config = TestFolder::make("config");
  ScopedEnvironment xdg("XDG_CONFIG_HOME", config);
  TestFolder::writeFile(config + "/user-dirs.dirs", "# chosen\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                    "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  FileFP::SetToMyDocDirectory(documents);
  EXPECT_STREQ(documents, (std::string(home.getConst()) + "/Papers").c_str());
  TestFolder::writeFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
  FileFP::SetToMyDocDirectory(documents);
  EXPECT_STREQ(documents, "/srv/docs");

  ScopedEnvironment noHome("HOME", "");
  FileFP::SetToHomeDirectory(home);
  EXPECT_FALSE(home.isEmpty());
}
}
