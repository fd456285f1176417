// axe on temporary trees: its codes and usage, quoted and blank-holding arguments, read-only
// entries, links that lead out of the tree, folders it cannot enter, the retries of a refused top
// folder, and "-u" with the folders' own uninstall programs.
#include "installers/Axe.h"
#include "installers/tests/InstallerTestSupport.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace
{
class AxeTest : public testing::Test
{
protected:
  std::string const folder = TestFolder::make("axe");

  // A tree: two files (one read-only), a sub-folder with a file and an empty sub-sub-folder.
  std::string makeTree(std::string const& name)
  {
    std::string const top = folder + "/" + name;
    makeFolder(top);
    TestFolder::writeFile(top + "/a.txt", "a");
    TestFolder::writeFile(top + "/locked.txt", "r");
    ::chmod((top + "/locked.txt").c_str(), 0444);
    makeFolder(top + "/sub");
    TestFolder::writeFile(top + "/sub/b.txt", "b");
    makeFolder(top + "/sub/empty");
    return top;
  }

  ProgramRun axe(std::vector<std::string> const& arguments) { return runProgram(AXE_PATH, arguments); }
};

TEST_F(AxeTest, TooFewArgumentsShowTheUsageAndEndWithMinusOne)
{
  for (std::vector<std::string> const& arguments :
       std::vector<std::vector<std::string>>{{}, {"-u"}, {"-u", "Product"}, {""}}) {
    ProgramRun const run = axe(arguments);
    EXPECT_EQ(run.exitCode, 255) << testing::PrintToString(arguments);
    EXPECT_THAT(run.errors, HasSubstr("Axe Usage: Usage: axe [-u <ProductName>] dir1 [dir2 dir3 ...]"));
    EXPECT_THAT(run.errors, Not(HasSubstr("Windows 95/98/ME")));
    EXPECT_THAT(run.errors, HasSubstr("axe acts as the uninstaller"));
  }
  // "-U" is no option: a path that is not there, passed over.
  EXPECT_EQ(axe({"-U", "Product"}).exitCode, 0);
}

TEST_F(AxeTest, TreesFilesQuotedAndBlankHoldingArgumentsAreDeletedAndMissingPathsPassedOver)
{
  makeFolder(folder + "/Program Files");
  std::string const quoted = makeTree("Program Files/X");
  std::string const blanks = makeTree("with blanks");
  std::string const plain = makeTree("plain");
  std::string const file = folder + "/single.txt";
  TestFolder::writeFile(file, "x");
  ::chmod(file.c_str(), 0400);
  std::string const kept = makeTree("kept");

  ProgramRun const run =
    axe({"\"" + quoted + "\"", blanks, plain + "/", file, folder + "/missing", folder + "/missing/deeper"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.errors.empty()) << run.errors;
  for (std::string const& gone : {quoted, blanks, plain, file})
    EXPECT_FALSE(TestFolder::exists(gone)) << gone;
  EXPECT_TRUE(TestFolder::exists(folder + "/Program Files"));
  EXPECT_TRUE(TestFolder::exists(kept + "/sub/b.txt"));
}

TEST_F(AxeTest, LinksAreRemovedAsLinksAndWhatTheyLeadToSurvives)
{
  std::string const outside = makeTree("outside");
  std::string const outsideFile = folder + "/outside.txt";
  TestFolder::writeFile(outsideFile, "o");
  std::string const top = makeTree("top");
  ASSERT_EQ(::symlink(outside.c_str(), (top + "/to-folder").c_str()), 0);
  ASSERT_EQ(::symlink(outsideFile.c_str(), (top + "/sub/to-file").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (top + "/dangling").c_str()), 0);
  // Links given themselves, also with a final "/" that would name the folder behind one.
  std::string const linkArgument = folder + "/link-argument";
  std::string const slashedLink = folder + "/slashed-link";
  ASSERT_EQ(::symlink(outside.c_str(), linkArgument.c_str()), 0);
  ASSERT_EQ(::symlink(outside.c_str(), slashedLink.c_str()), 0);

  ProgramRun const run = axe({top, linkArgument, slashedLink + "/"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(TestFolder::exists(top));
  EXPECT_FALSE(TestFolder::exists(linkArgument));
  EXPECT_FALSE(TestFolder::exists(slashedLink));
  for (std::string const& survivor : {outside + "/a.txt", outside + "/locked.txt", outside + "/sub/b.txt",
                                      outside + "/sub/empty", outsideFile})
    EXPECT_TRUE(TestFolder::exists(survivor)) << survivor;
}

TEST_F(AxeTest, AFolderItCannotEnterIsLeftWithWhatHoldsIt)
{
  std::string const top = makeTree("top");
  makeFolder(top + "/closed");
  TestFolder::writeFile(top + "/closed/inside.txt", "i");
  ::chmod((top + "/closed").c_str(), 0);
  std::string const sibling = makeTree("sibling");
  EXPECT_TRUE(asUnprivilegedOwnerOf(folder, [&] {
    Axe::deletePath(top.c_str());
    // Everything else of the tree went; the closed folder and its parent stay.
    return TestFolder::exists(top + "/closed") && !TestFolder::exists(top + "/a.txt") &&
           !TestFolder::exists(top + "/sub") && TestFolder::exists(sibling + "/sub/b.txt");
  }));
  ::chmod((top + "/closed").c_str(), 0755);
  EXPECT_TRUE(TestFolder::exists(top + "/closed/inside.txt"));
}

// The pauses between the tries of a refused top folder, as they came.
std::vector<unsigned> pauses;
std::function<void()> onPause;

TEST_F(AxeTest, ARefusedTopFolderIsTriedAgainFiveTimesAndRemovedOnceFree)
{
  EXPECT_EQ(Axe::MtopFolderRetries, 5u);
  EXPECT_EQ(Axe::MretryPauseMs, 1000u);
  auto* const savedPause = Axe::Mpause;
  Axe::Mpause = [](unsigned ms) {
    pauses.push_back(ms);
    if (onPause)
      onPause();
  };
  // The folder's parent refuses changes: the top folder is emptied but cannot be removed.
  std::string const parent = folder + "/parent";
  makeFolder(parent);
  std::string const freed = parent + "/freed";
  std::string const stuck = parent + "/stuck";
  makeFolder(freed);
  TestFolder::writeFile(freed + "/f.txt", "f");
  makeFolder(stuck);

  EXPECT_TRUE(asUnprivilegedOwnerOf(folder, [&] {
    ::chmod(parent.c_str(), 0555);
    pauses.clear();
    onPause = [&] {
      if (pauses.size() == 2)
        ::chmod(parent.c_str(), 0755);
    };
    Axe::deletePath(freed.c_str());
    bool const freedWent = !TestFolder::exists(freed) && pauses == std::vector<unsigned>{1000, 1000};

    ::chmod(parent.c_str(), 0555);
    pauses.clear();
    onPause = nullptr;
    Axe::deletePath(stuck.c_str());
    bool const stuckStayed = TestFolder::exists(stuck) && pauses.size() == 5;
    ::chmod(parent.c_str(), 0755);
    return freedWent && stuckStayed;
  }));
  Axe::Mpause = savedPause;
  onPause = nullptr;
}

TEST_F(AxeTest, UninstallRunsEachFoldersProgramInItsFolderBeforeDeletingAnything)
{
  std::string const journal = folder + "/journal";
  std::string const a = makeTree("A");
  std::string const b = makeTree("B");

  // Only B has a program: A's is skipped, B's runs in B, and both go.
  makeScript(b + "/app_uninstall", "pwd >> '" + journal + "'\necho \"$#\" >> '" + journal + "'\n");
  ProgramRun run = axe({"-u", "Product", a, b});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(TestFolder::readFile(journal), b + "\n0\n");
  EXPECT_FALSE(TestFolder::exists(a));
  EXPECT_FALSE(TestFolder::exists(b));

  struct Case
  {
    char const* script;
    int code;
    char const* reason;
  } const cases[] = {
    {"exit 1\n", 254, nullptr},
    {"exit 3\n", 253, "because it ended with exit code 3"},
    {"kill -9 $$\n", 253, "because it was ended by signal 9"},
    {nullptr, 253, "because Permission denied"},
  };
  for (Case const& entry : cases) {
    std::string const first = makeTree("first");
    std::string const second = makeTree("second");
    if (entry.script) {
      makeScript(first + "/app_uninstall", entry.script);
    } else {
      TestFolder::writeFile(first + "/app_uninstall", "#!/bin/sh\n");
      ::chmod((first + "/app_uninstall").c_str(), 0644);
    }
    makeScript(second + "/app_uninstall", "echo second >> '" + journal + "'\n");
    run = axe({"-u", "Product", first, second});
    EXPECT_EQ(run.exitCode, entry.code) << entry.script;
    if (entry.reason) {
      EXPECT_THAT(run.errors, HasSubstr(std::string("Error: Failed to uninstall Product\n") + entry.reason +
                                        "\nwhile trying to run \"" + first + "/app_uninstall\""));
    } else {
      EXPECT_TRUE(run.errors.empty()) << run.errors;
    }
    // Nothing deleted, and the second folder's program never ran.
    EXPECT_TRUE(TestFolder::exists(first + "/sub/b.txt"));
    EXPECT_TRUE(TestFolder::exists(second + "/a.txt"));
    EXPECT_EQ(TestFolder::readFile(journal), b + "\n0\n");
    Axe::deletePath(first.c_str());
    Axe::deletePath(second.c_str());
  }
}

TEST(AxeArgumentsTest, EachArgumentIsOneFieldWithTheQuotesAroundItRemoved)
{
  struct Case
  {
    char const* given;
    std::vector<std::string> taken;
  } const cases[] = {
    {"\"/tmp/Program Files/X\"", {"/tmp/Program Files/X"}},
    {"/tmp/a b", {"/tmp/a b"}},
    {"/tmp/in\"side", {"/tmp/in\"side"}},
    {"\"", {""}},
    {"", {}},
  };
  for (Case const& entry : cases) {
    XStringList arguments;
    Axe::AddArgument(arguments, entry.given);
    std::vector<std::string> taken;
    for (uint32_t i = 0; i < arguments.getLength(); ++i)
      taken.emplace_back(arguments.getAtIndex(i));
    EXPECT_EQ(taken, entry.taken) << entry.given;
  }
}
} // namespace
