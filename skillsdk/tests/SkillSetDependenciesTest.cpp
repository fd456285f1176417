#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetDependencies.h"

#include "tests/support/TestFolder.h"
#include "utility/PInOut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
class SkillSetDependenciesTest : public testing::Test
{
protected:
  SkillSetDependenciesTest() { SkillSet::MprogramFolder = root.c_str(); }
  ~SkillSetDependenciesTest() override { SkillSet::MprogramFolder = ""; }

  // A dependency file under "skillsets": a record of that class, its list and, when given, the
  // member flag as that number.
  void write(std::string const& where, char const* recordClass, std::vector<char const*> const& names,
             std::optional<int32_t> flag)
  {
    std::filesystem::path const path = root + "/skillsets/" + where;
    std::filesystem::create_directories(path.parent_path());
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path.c_str(), 1, false));
    XStringList list;
    for (char const* name : names)
      list.addLast(name);
    out.write(recordClass, XString(path.stem().c_str()));
    out.write("Dependencies", list);
    if (flag)
      out.write(SkillSetDependencies::kNeedsVeskMember, *flag);
    out.close();
  }

  bool needsMember()
  {
    SkillSetsDependencies all;
    all.load();
    return all.needsVeskMember();
  }

  std::string const root = TestFolder::make("program");
};
} // namespace

TEST_F(SkillSetDependenciesTest, AnyOneSkillSetThatNeedsAMemberMakesTheProgramAskForOne)
{
  EXPECT_FALSE(needsMember()) << "no skillsets folder";
  write("VSK/Plain/libskillsetPlain.dep", "PLibraryDependencies", {}, 1);
  write("VSK/Calendar/libskillsetCalendar.dep", "SkillSetDependencies", {"/VSK/Contacts/skillsetContacts"}, {});
  write("VSK/Notes/libskillsetNotes.dep", "SkillSetDependencies", {}, 0);
  EXPECT_FALSE(needsMember()) << "a record of another class is skipped; one without the flag or with 0 needs none";
  write("VSK/Messenger/libskillsetMessenger.dep", "SkillSetDependencies", {}, 2);
  EXPECT_TRUE(needsMember());
}

TEST_F(SkillSetDependenciesTest, ARecordWritesWhatItReadUnderItsOwnClass)
{
  write("libskillsetWorkflow.dep", "SkillSetDependencies", {"/VSK/Contacts/skillsetContacts", "Helper"}, 7);
  std::string const path = root + "/skillsets/libskillsetWorkflow.dep";
  std::string const copy = root + "/copy.dep";
  SkillSetDependencies first;
  {
    PInOut in;
    ASSERT_TRUE(in.openForRead(path.c_str()));
    first.read(in);
    PInOut out;
    ASSERT_TRUE(out.openForWrite(copy.c_str(), 1, false));
    EXPECT_TRUE(first.write("AnyClass", out));
    out.close();
  }
  PInOut in;
  ASSERT_TRUE(in.openForRead(copy.c_str()));
  EXPECT_STREQ(in.getKey(), "SkillSetDependencies");
  SkillSetDependencies second;
  second.read(in);
  EXPECT_STREQ(second.getName(), "libskillsetWorkflow");
  EXPECT_TRUE(second.needsVeskMember());
  XStringList names;
  second.copyDependenciesTo(names);
  ASSERT_EQ(names.getLength(), 2u);
  EXPECT_STREQ(names.getAtIndex(0), "/VSK/Contacts/skillsetContacts");
  EXPECT_STREQ(names.getAtIndex(1), "Helper");
}
