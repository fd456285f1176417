#include "utility/FileFP.h"
#include "utility/HitList.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> listed()
{
  XStringList list;
  list.addLast("left over");
  HitList::GetHitList(list);
  std::vector<std::string> texts;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    texts.push_back(list.getNext(it));
  return texts;
}

}

TEST(HitList, FilesListedNowAreDeletedAtALaterStart)
{
  std::string const folder = TestFolder::make("hit");
  std::string const first = folder + "/held open.tmp";
  std::string const second = folder + "/other.tmp";
  TestFolder::writeFile(first, "a");
  TestFolder::writeFile(second, "b");
  EXPECT_EQ(std::string(HitList::GetHitListPath()), std::string(FileFP::GetTempDirName()) + "HitList");
  EXPECT_TRUE(listed().empty());

  HitList::AddTargetTo(first.c_str());
  HitList::AddTargetTo(second.c_str());
  // The list is a file: what a later start finds is what this one wrote, one path a line.
  EXPECT_EQ(TestFolder::readFile(HitList::GetHitListPath().getConst()), first + "\n" + second);
  EXPECT_EQ(listed(), (std::vector<std::string>{first, second}));

  HitList::CarryOutHit();
  EXPECT_FALSE(TestFolder::exists(first));
  EXPECT_FALSE(TestFolder::exists(second));
  EXPECT_FALSE(TestFolder::exists(HitList::GetHitListPath().getConst()));
  // Nothing is left for the start after that.
  HitList::CarryOutHit();
  EXPECT_TRUE(listed().empty());
}

TEST(HitList, AFileThatCannotBeDeletedStaysBehindAndTheRestGoes)
{
  std::string const folder = TestFolder::make("hit");
  std::string const gone = folder + "/gone.tmp";
  TestFolder::writeFile(gone, "x");
  // A file in use can be deleted here; a folder with content stands in for one that cannot.
  std::string const busy = TestFolder::make("busy") + "/inner";
  ASSERT_EQ(mkdir(busy.c_str(), 0700), 0);
  TestFolder::writeFile(busy + "/content", "y");
  HitList::AddTargetTo(busy.c_str());
  HitList::AddTargetTo((folder + "/never existed").c_str());
  HitList::AddTargetTo(gone.c_str());
  HitList::CarryOutHit();
  EXPECT_TRUE(TestFolder::exists(busy));
  EXPECT_FALSE(TestFolder::exists(gone));
  EXPECT_TRUE(listed().empty());
}

TEST(HitList, RelativePathsAreListedInFullAndLineBreaksRefused)
{
  std::string const folder = TestFolder::make("hit");
  TestFolder::writeFile(folder + "/rel.tmp", "a");
  std::filesystem::path const before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  HitList::AddTargetTo("rel.tmp");
  std::filesystem::current_path(before);
  EXPECT_EQ(listed(), std::vector<std::string>{folder + "/rel.tmp"});

  // A name with a line break would read back as two other paths.
  std::string const sneaky = folder + "/a\n" + folder + "/rel.tmp";
  EXPECT_THROW(HitList::AddTargetTo(sneaky.c_str()), XException);
  HitList::AddTargetTo("");
  EXPECT_EQ(listed(), std::vector<std::string>{folder + "/rel.tmp"});

  HitList::CarryOutHit();
  EXPECT_FALSE(TestFolder::exists(folder + "/rel.tmp"));
}
