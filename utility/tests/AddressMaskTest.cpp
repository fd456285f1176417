#include "utility/IPmask.h"
#include "utility/PRegion.h"
#include "utility/SpeedProfile.h"
#include "utility/XString2SpeedProfileMap.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(IPmask, MatchesAddressesInItsNetwork)
{
  struct Case
  {
    char const* mask;
    char const* address;
    bool matches;
  };
  for (Case const& c : std::vector<Case>{{"10.1.0.0/16", "10.1.200.3", true},
                                         {"10.1.0.0/16", "10.2.0.1", false},
                                         {"10.1.2.3", "10.1.2.3", true},
                                         {"10.1.2.3", "10.1.2.4", false},
                                         {"0.0.0.0/0", "255.255.255.255", true},
                                         {"0.0.0.0/0", "1.2.3.4", true},
                                         {"192.168.1.0/25", "192.168.1.127", true},
                                         {"192.168.1.0/25", "192.168.1.128", false},
                                         // 40 and more are the whole address.
                                         {"10.1.2.3/40", "10.1.2.4", false},
                                         // The other text's own prefix does not count.
                                         {"10.1.0.0/16", "10.1.9.9/8", true},
                                         // Three parts: a missing one counts as 0.
                                         {"10.1.0/24", "10.1.0.0", true},
                                         // Two slashes: the prefix is 32.
                                         {"10.1.0.0/16/8", "10.1.0.1", false}})
    EXPECT_EQ(IPmask(c.mask).matches(c.address), c.matches) << c.mask << " " << c.address;
  EXPECT_TRUE(IPmask("10.0.0.0/8").matches(IPmask("10.200.0.1")));
}

TEST(IPmask, ParsesFourNumbersWithOverflowIntoHigherBytes)
{
  EXPECT_EQ(IPmask::ParseIPaddress("192.168.0.1"), 0xC0A80001u);
  EXPECT_EQ(IPmask::ParseIPaddress("1.2"), 0x01020000u);
  EXPECT_EQ(IPmask::ParseIPaddress("0.0.2.256"), 0x00000300u);
  EXPECT_EQ(IPmask::ParseIPaddress("1.2.3.4.5"), 0x01020304u);
  EXPECT_EQ(IPmask::ParseIPaddress(""), 0u);
}

TEST(IPmask, AnyMatchesTriesEveryMaskOfTheList)
{
  XStringList masks("192.168.0.0/16", "10.0.0.0/8");
  EXPECT_TRUE(IPmask::AnyMatches("10.9.8.7", masks));
  EXPECT_TRUE(IPmask::AnyMatches("192.168.40.1", masks));
  EXPECT_FALSE(IPmask::AnyMatches("172.16.0.1", masks));
  EXPECT_FALSE(IPmask::AnyMatches("10.9.8.7", XStringList()));
}

TEST(IPmask, ValidateAcceptsOnlyAnAddressWithPrefix)
{
  for (char const* text : {"192.168.0.0/24", "0.0.0.0/0", "255.255.255.255/32", "+1.2.3.4/8"})
    EXPECT_TRUE(IPmask::Validate(text)) << text;
  for (char const* text : {"192.168.0.1", "192.168.0.0/33", "256.1.1.1/8", "1.2.3/8", "1.2.3.4.5/8",
                           "1.2.3.256/8", "-1.2.3.4/8", "a.2.3.4/8", "1..3.4/8", "1.2.3.4/", "1.2.3./8",
                           "+.2.3.4/8", "1.2.3.4/-", "99999999999999999999.2.3.4/8", ""})
    EXPECT_FALSE(IPmask::Validate(text)) << text;
}

TEST(PRegion, StatesByNameAndPostalCode)
{
  EXPECT_STREQ(PRegion::GetAbbrevForState("new york"), "NY");
  EXPECT_STREQ(PRegion::GetAbbrevForState("WEST VIRGINIA"), "WV");
  EXPECT_STREQ(PRegion::GetStateFromAbbrev("tx"), "Texas");
  EXPECT_EQ(PRegion::GetAbbrevForState("Puerto Rico"), nullptr);
  EXPECT_EQ(PRegion::GetAbbrevForState("District of Columbia"), nullptr);
  EXPECT_EQ(PRegion::GetStateFromAbbrev("DC"), nullptr);
  EXPECT_EQ(PRegion::GetStateFromAbbrev(nullptr), nullptr);

  EXPECT_STREQ(PRegion::GetStateNameAt(0), "Alabama");
  EXPECT_STREQ(PRegion::GetStateAbbrevAt(49), "WY");
  EXPECT_EQ(PRegion::GetStateNameAt(50), nullptr);
  // Names in alphabetical order, each code found again from its name.
  for (uint32_t i = 0; i < PRegion::kStateCount; ++i)
  {
    if (i > 0)
    {
      EXPECT_LT(std::strcmp(PRegion::GetStateNameAt(i - 1), PRegion::GetStateNameAt(i)), 0) << i;
    }
    EXPECT_EQ(std::strlen(PRegion::GetStateAbbrevAt(i)), 2u);
    EXPECT_STREQ(PRegion::GetStateFromAbbrev(PRegion::GetAbbrevForState(PRegion::GetStateNameAt(i))),
                 PRegion::GetStateNameAt(i));
  }
}

TEST(SpeedProfile, AccumulatesDurations)
{
  SpeedProfile profile;
  EXPECT_EQ(profile.getMinimum(), UINT64_MAX);
  for (uint64_t duration : {5u, 2u, 9u})
    profile.update(duration);
  EXPECT_EQ(profile.getAggregateTime(), 16u);
  EXPECT_EQ(profile.getMinimum(), 2u);
  EXPECT_EQ(profile.getMaximum(), 9u);
  EXPECT_EQ(profile.getInvocations(), 3u);
  SpeedProfile copy;
  copy = profile;
  EXPECT_EQ(copy.getAggregateTime(), 16u);
  EXPECT_EQ(copy.getInvocations(), 3u);
}

TEST(SpeedProfile, MapEntersAnAbsentNameOnLookup)
{
  XString2SpeedProfileMap map;
  EXPECT_EQ(map.lookup("load").getInvocations(), 0u);
  EXPECT_EQ(map.getCount(), 1u);
  SpeedProfile profile = map.lookup("load");
  profile.update(7);
  map.setAt("load", &profile);
  profile.update(100);
  EXPECT_EQ(map.lookup("load").getAggregateTime(), 7u);
  EXPECT_EQ(map.getCount(), 1u);

  XMapIter it = map.getStartPosition();
  char const* name = nullptr;
  SpeedProfile held;
  map.getNextAssoc(it, &name, &held);
  EXPECT_STREQ(name, "load");
  EXPECT_EQ(held.getMaximum(), 7u);
  EXPECT_TRUE(it.isNull());
}
