#include "objects/model/SmartPath.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/tests/ProfileTestSupport.h"
#include "utility/PTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

SmartPath startingWith(char const* branch, std::function<void(SmartPath&)> const& fill)
{
  SmartPath path(branch);
  fill(path);
  return path;
}

} // namespace

TEST(ProfilerRootPathsTest, EveryPathOfTheProfileTree)
{
  PTime when;
  when.buildDateTime(2007, 1, 19, 12, 34, 56);
  struct Case
  {
    std::string path;
    char const* expected;
  };
  std::vector<Case> const cases = {
      {ProfilerRoot::GetProfileEntitiesPath().getConst(), "Tormix~Profiler~Entities"},
      {ProfilerRoot::GetProfileEntityPath("JohnDoe").getConst(), "Tormix~Profiler~Entities~JohnDoe"},
      {ProfilerRoot::GetProfileOptionsPath("jd").getConst(), "Tormix~Profiler~Entities~jd~Options"},
      {ProfilerRoot::GetSenderEmailAddressPath("jd").getConst(),
       "Tormix~Profiler~Entities~jd~Options~SenderEmailAddress"},
      {ProfilerRoot::GetLoginCountPath("Contacts", when).getConst(), "SkillSetVersions~Contacts~200701"},
      {ProfilerRoot::GetPathFromProfilerToEmailAddress("jd", "Work").getConst(),
       "Entities~jd~Work~E-Mail"},
      {startingWith("old", [](SmartPath& p) { ProfilerRoot::GetMemberBlockPath("jd", p); }).getConst(),
       "Tormix~Profiler~Entities~jd~PostOffice~MemberBlock"},
      {startingWith("old", [](SmartPath& p) { ProfilerRoot::GetMessagesPath("jd", p); }).getConst(),
       "Tormix~Profiler~Entities~jd~PostOffice~Messages"},
      {startingWith("old", [](SmartPath& p) { ProfilerRoot::GetRequestsPath("jd", p); }).getConst(),
       "Tormix~Profiler~Entities~jd~PostOffice~Requests"},
      {startingWith("old", [](SmartPath& p) { ProfilerRoot::GetMemberBlocksPath(p); }).getConst(),
       "old~Tormix~PostOffice~MemberBlocks"},
      {startingWith("old", [](SmartPath& p) { ProfilerRoot::GetFeedbackPath(p); }).getConst(),
       "old~Tormix~Profiler~Feedback"},
      {startingWith("old", [](SmartPath& p) { ProfilerRoot::GetDefaultPageSettingsPath(p); }).getConst(),
       "old~Tormix~Profiler~Defaults~PageSettings"},
      {startingWith("", [](SmartPath& p) { ProfilerRoot::GetDefaultPageSettingsPath(p); }).getConst(),
       "Tormix~Profiler~Defaults~PageSettings"},
      {startingWith("", [](SmartPath& p) { ProfilerRoot::GetDefaultPriceTagPath(p); }).getConst(),
       "Tormix~Profiler~Defaults~PriceTags"},
      {startingWith("", [](SmartPath& p) { ProfilerRoot::GetDefaultPriceTagPathFor("Shop~Books", p); })
           .getConst(),
       "Tormix~Profiler~Defaults~Consumer~Shop~Books~PriceTag"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.path, c.expected);
}

TEST(ProfilerRootPathsTest, ABadMemberNameThrowsAndLeavesAGivenPathAsItWas)
{
  for (char const* bad : {"", "a~b"}) {
    EXPECT_EQ(smartFailure([&] { ProfilerRoot::GetProfileEntityPath(bad); }).first, 8u) << bad;
    EXPECT_EQ(smartFailure([&] { ProfilerRoot::GetPathFromProfilerToEmailAddress("jd", bad); }).first, 8u);
    SmartPath kept("old");
    EXPECT_EQ(smartFailure([&] { ProfilerRoot::GetMessagesPath(bad, kept); }).first, 8u);
    EXPECT_EQ(kept, "old");
  }
  EXPECT_EQ(smartFailure([] { ProfilerRoot::GetProfileEntityPath(nullptr); }).first, 8u);
  SmartPath kept;
  EXPECT_EQ(smartFailure([&] { ProfilerRoot::GetDefaultPriceTagPathFor("a~~b", kept); }).first, 8u);
  EXPECT_EQ(kept, "");
}

TEST(ProfilerRootPathsTest, MemberNamesAreLowerCaseLettersAndDigits)
{
  for (char const* valid : {"", "abc", "abc123", "007"})
    EXPECT_TRUE(ProfilerRoot::IsMemberNameValid(valid)) << valid;
  for (char const* invalid : {"Abc", "a b", "a_b", "a-b", "\xc3\xa9t\xc3\xa9"})
    EXPECT_FALSE(ProfilerRoot::IsMemberNameValid(invalid)) << invalid;
}

TEST(ProfilerRootPathsTest, ConstantsAndTickerDefaults)
{
  EXPECT_STREQ(ProfilerRoot::kVendor, "Tormix");
  EXPECT_STREQ(ProfilerRoot::kSystem, "Profiler");
  EXPECT_STREQ(ProfilerRoot::kPhoneExt, "Ext");
  EXPECT_STREQ(ProfilerRoot::kLastContactID, "LastID");
  EXPECT_STREQ(ProfilerRoot::kCustomPriceTag, "Custom");
  EXPECT_STREQ(ProfilerRoot::kZipCode, "Zip");
  EXPECT_STREQ(ProfilerRoot::kEmailAddress, "E-Mail");
  EXPECT_EQ(ProfilerRoot::kDefaultTickerNegativeColor, 0xFF0000u);
  EXPECT_EQ(ProfilerRoot::kDefaultTickerPositiveColor, 0x00FF00u);
  EXPECT_EQ(ProfilerRoot::kDefaultTickerDisplayItems, 10u);
  EXPECT_EQ(ProfilerRoot::kDefaultTickerFontSize, 12u);
  EXPECT_EQ(ProfilerRoot::kDefaultTickerHeight, 15u);
}
