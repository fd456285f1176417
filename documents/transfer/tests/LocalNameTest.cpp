#include "documents/transfer/LocalName.h"

#include "tests/support/TestFolder.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
// The error text of the call, or "" when it passed.
template <typename Call>
std::string errorOf(Call const& call)
{
  try
  {
    call();
  }
  catch (XException const& e)
  {
    return e.what();
  }
  return "";
}

// The entries of a folder, "." and ".." left out.
std::vector<std::string> entriesOf(std::string const& folder)
{
  std::vector<std::string> names;
  if (DIR* const dir = opendir(folder.c_str()))
  {
    while (dirent const* entry = readdir(dir))
      if (entry->d_name != "."s && entry->d_name != ".."s)
        names.push_back(entry->d_name);
    closedir(dir);
  }
  return names;
}
} // namespace

TEST(LocalNameTest, OnlyANameThatIsOneElementOfAPathIsTaken)
{
  struct Case
  {
    std::string name;
    std::string error;  // empty: taken
  };
  auto const refused = [](std::string const& shown) {
    return "The digital file store gave the name \"" + shown + "\", which cannot be used as a local file name.";
  };
  std::vector<Case> const cases = {
    {"report.pdf", ""},
    {"..hidden", ""},
    {"a..b", ""},
    {"...", ""},
    {".profile", ""},
    {" spaced name ", ""},
    {"Zo\xC3\xAB's notes.txt", ""},
    {"C:", ""},
    {"", refused("")},
    {".", refused(".")},
    {"..", refused("..")},
    {"a/../../b", refused("a/../../b")},
    {"/etc/x", refused("/etc/x")},
    {"sub/", refused("sub/")},
    {"..\\..\\x", refused("..\\..\\x")},
    {"line\nfeed", refused("line\\x0Afeed")},
    {"nul\0after"s, refused("nul\\x00after")},
    {"tab\tand\x7F", refused("tab\\x09and\\x7F")},
  };
  for (Case const& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf([&] { LocalName::Check(c.name); }), c.error);
    std::string joined;
    EXPECT_EQ(errorOf([&] { joined = LocalName::Join("/home/jo/Export", c.name).getConst(); }), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(joined, "/home/jo/Export/" + c.name);
    }
  }
}

TEST(LocalNameTest, AJoinedPathLiesDirectlyBelowItsFolderWhateverTheFolderLooksLike)
{
  struct Case
  {
    char const* folder;
    char const* joined;
  };
  std::vector<Case> const cases = {
    {"/home/jo/Export/", "/home/jo/Export/x"},
    {"/home/jo/Export\\", "/home/jo/Export\\x"},
    {"/", "/x"},
    {"", "x"},
    {"../up", "../up/x"},
    {"a/./b/../c", "a/./b/../c/x"},
  };
  for (Case const& c : cases)
  {
    SCOPED_TRACE(c.folder);
    EXPECT_STREQ(LocalName::Join(c.folder, "x").getConst(), c.joined);
  }
}

TEST(LocalNameTest, BelowIsDecidedOnTheResolvedSteps)
{
  struct Case
  {
    char const* folder;
    char const* path;
    bool below;
  };
  std::vector<Case> const cases = {
    {"/e", "/e/a", true},
    {"/e/", "/e//a/./b", true},
    {"/e", "/e\\a", true},
    {"/e", "/e", false},
    {"/e", "/e/.", false},
    {"/e", "/e/a/..", false},
    {"/e", "/e/../e2/a", false},
    {"/e", "/ex", false},
    {"/e", "e/a", false},
    {"e", "/e/a", false},
    {"", "a", true},
    {"", "..", false},
    {"", "a/../../b", false},
    {"..", "../a", true},
    {"..", "../../a", false},
    {"/", "/../../a", true},
    {"/e", "/../../e/a", true},
  };
  for (Case const& c : cases)
  {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.path);
    EXPECT_EQ(LocalName::IsBelow(c.folder, c.path), c.below);
  }
}

TEST(LocalNameTest, AFolderIsMadeOnceAndNeverThroughALink)
{
  std::string const base = TestFolder::make("localname-folders");
  std::string const outside = TestFolder::make("localname-outside");
  std::string const folder = base + "/sub";
  LocalName::CreateFolder(folder.c_str());
  LocalName::CreateFolder(folder.c_str());
  struct stat status;
  ASSERT_EQ(lstat(folder.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));

  std::string const link = base + "/planted";
  ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
  TestFolder::writeFile(base + "/file", "x");
  for (std::string const& inTheWay : {link, base + "/file"})
  {
    SCOPED_TRACE(inTheWay);
    EXPECT_EQ(errorOf([&] { LocalName::CreateFolder(inTheWay.c_str()); }),
              "Could not create the folder \"" + inTheWay + "\": a file or symbolic link of that name is in the way.");
  }
  std::string const missingParent = base + "/none/sub";
  EXPECT_EQ(errorOf([&] { LocalName::CreateFolder(missingParent.c_str()); }),
            "Could not create the folder \"" + missingParent + "\": " + std::strerror(ENOENT) + ".");
}

TEST(LocalNameTest, AFileReplacesAPlantedLinkAndLeavesItsTargetAlone)
{
  std::string const base = TestFolder::make("localname-files");
  std::string const outside = TestFolder::make("localname-victim");
  std::string const victim = outside + "/victim";
  TestFolder::writeFile(victim, "precious");
  std::string const path = base + "/item.txt";
  ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);

  LocalName::WriteFile(path.c_str(), false, [](char const* scratch) { TestFolder::writeFile(scratch, "exported"); });
  struct stat status;
  ASSERT_EQ(lstat(path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(TestFolder::readFile(path), "exported");
  EXPECT_EQ(TestFolder::readFile(victim), "precious");
  EXPECT_EQ(entriesOf(base), std::vector<std::string>{"item.txt"}) << "the scratch folder is gone";
}

TEST(LocalNameTest, AnOwnerOnlyFileHasMode0600)
{
  std::string const base = TestFolder::make("localname-mode");
  std::string const path = base + "/copy.sh";
  LocalName::WriteFile(path.c_str(), true, [](char const* scratch) {
    TestFolder::writeFile(scratch, "#!/bin/sh\n");
    chmod(scratch, 0777);
  });
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST(LocalNameTest, AFailedWriteLeavesThePathAsItWasAndNothingBehind)
{
  std::string const base = TestFolder::make("localname-fail");
  std::string const path = base + "/kept.txt";
  TestFolder::writeFile(path, "before");
  EXPECT_EQ(errorOf([&] {
              LocalName::WriteFile(path.c_str(), false, [](char const* scratch) {
                TestFolder::writeFile(scratch, "half");
                throw XException("The item could not be decoded.");
              });
            }),
            "The item could not be decoded.");
  EXPECT_EQ(errorOf([&] { LocalName::WriteFile(path.c_str(), false, [](char const*) {}); }),
            "Error while writing \"" + path + "\".");
  // The writer's own failure names the file the member asked for, not the scratch file.
  EXPECT_EQ(errorOf([&] {
              LocalName::WriteFile(path.c_str(), false, [](char const* scratch) {
                throw XException() << "Error opening \"" << scratch << "\" for writing.";
              });
            }),
            "Error opening \"" + path + "\" for writing.");
  EXPECT_EQ(TestFolder::readFile(path), "before");

  // A folder in the way is not replaced.
  std::string const folder = base + "/folder";
  LocalName::CreateFolder(folder.c_str());
  TestFolder::writeFile(folder + "/inside", "kept");
  EXPECT_EQ(errorOf([&] {
              LocalName::WriteFile(folder.c_str(), false, [](char const* scratch) { TestFolder::writeFile(scratch, "x"); });
            }).rfind("Could not put the file \"" + folder + "\" in place: ", 0),
            0u);
  EXPECT_EQ(TestFolder::readFile(folder + "/inside"), "kept");
  std::vector<std::string> entries = entriesOf(base);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"folder", "kept.txt"}));
}
