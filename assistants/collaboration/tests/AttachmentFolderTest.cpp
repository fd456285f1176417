// The Email assistant's attachment copies: names from a mail cut down to a safe base name, copies
// that never leave their private folder or replace one another, and the folder gone with them.
#include "assistants/collaboration/pages/AttachmentFolder.h"

#include "tests/support/TestFolder.h"
#include "utility/XException.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string contentOf(std::string const& path)
{
  // Binary mode keeps the bytes as they were stored. A file that can't be opened gives an empty
  // string, which the comparisons with real contents would catch.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
} // namespace

TEST(AttachmentFolderTest, NamesFromAMailBecomeOnePlainFileName)
{
  struct Case
  {
    std::string name;
    std::string safe;
  };
  // The name is what follows the last slash or backslash, without tildes, control characters or
  // outer spaces. If nothing or only dots remain, it becomes "attachment". A leading dot before
  // other characters stays.
  Case const cases[] = {
      {"report.pdf", "report.pdf"},
      {"../../etc/passwd", "passwd"},
      {"/etc/cron.d/job", "job"},
      {"C:\\Users\\jo\\notes.txt", "notes.txt"},
      {"dir/", "attachment"},
      {"~/.bashrc", ".bashrc"},
      {"a~b.txt", "ab.txt"},
      {std::string("line\nbreak\x01\x7f.txt"), "linebreak.txt"},
      {"..", "attachment"},
      {"...", "attachment"},
      {"", "attachment"},
      {"   ", "attachment"},
      {"  padded name.doc  ", "padded name.doc"},
      {"Übersicht März.pdf", "Übersicht März.pdf"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(AttachmentFolder::SafeBaseName(c.name), c.safe) << c.name;

  // A long name is cut on a character boundary.
  std::string longName;
  // Each character takes two bytes in UTF-8, 300 in all, so an odd length after the cut would mean
  // half a character.
  for (int i = 0; i < 150; ++i)
    longName += "é";
  std::string const cut = AttachmentFolder::SafeBaseName(longName);
  EXPECT_LE(cut.size(), AttachmentFolder::kMaxNameBytes);
  EXPECT_EQ(cut.size() % 2, 0u);
  EXPECT_EQ(cut.substr(0, 2), "é");
}

TEST(AttachmentFolderTest, CopiesStayInAPrivateFolderAndNeverReplaceOneAnother)
{
  std::string const parent = TestFolder::make("attachments");
  // Both paths are declared outside the block, so they can still be checked after the folder
  // object has been destroyed at its end.
  std::string first;
  std::string folderPath;
  {
    AttachmentFolder folder(parent);
    EXPECT_TRUE(folder.path().empty()) << "nothing is made before the first copy";
    // Three of the four names reduce to report.pdf, so the later two get a number before the
    // extension.
    first = folder.save("../report.pdf", "one");
    std::string const second = folder.save("report.pdf", "two");
    std::string const third = folder.save("sub/report.pdf", "three");
    std::string const bare = folder.save("..", "four");
    folderPath = folder.path();

    EXPECT_EQ(std::filesystem::path(folderPath).parent_path(), std::filesystem::path(parent));
    struct stat info {};
    ASSERT_EQ(::stat(folderPath.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner alone may enter the
    // folder, and below, read or write the copy.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(first, folderPath + "/report.pdf");
    EXPECT_EQ(second, folderPath + "/report (2).pdf");
    EXPECT_EQ(third, folderPath + "/report (3).pdf");
    EXPECT_EQ(bare, folderPath + "/attachment");
    EXPECT_EQ(contentOf(first), "one");
    EXPECT_EQ(contentOf(second), "two");
    EXPECT_EQ(contentOf(third), "three");
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(folderPath)) << "the folder goes with the copies";
  EXPECT_TRUE(std::filesystem::exists(parent));
}

TEST(AttachmentFolderTest, AFolderThatCannotBeMadeIsAClearError)
{
  // The parent's own parent doesn't exist either, so saving must fail without creating the missing
  // levels, and path() must stay empty.
  AttachmentFolder folder(TestFolder::make("attachments-gone") + "/missing/deeper");
  EXPECT_THROW(folder.save("a.txt", "x"), XException);
  EXPECT_TRUE(folder.path().empty());
}
