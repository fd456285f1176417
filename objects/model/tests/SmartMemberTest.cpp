#include "objects/model/SmartMember.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string parseError(char const* name, bool withIndex)
{
  XString base;
  uint32_t index = 0;
  try {
    SmartMember::FromElementName(name, &base, withIndex ? &index : nullptr);
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

} // namespace

TEST(SmartMemberTest, ElementNamesSplitAtTheLastUnderscore)
{
  EXPECT_STREQ(SmartMember::GetElementName("Body", 0), "Body_0");
  EXPECT_STREQ(SmartMember::GetElementName("Body", 4294967295u), "Body_4294967295");

  struct Case
  {
    char const* name;
    char const* base;
    uint32_t index;
  };
  Case const cases[] = {{"Body_0", "Body", 0}, {"Body_12", "Body", 12}, {"a_b_3", "a_b", 3}};
  for (Case const& c : cases) {
    XString base;
    uint32_t index = 99;
    SmartMember::FromElementName(c.name, &base, &index);
    EXPECT_STREQ(base, c.base);
    EXPECT_EQ(index, c.index);
  }
  XString base;
  SmartMember::FromElementName("first_name", &base, nullptr);
  EXPECT_STREQ(base, "first");

  EXPECT_EQ(parseError("_5", true),
            "Could not parse the base name and index from \"_5\" because the separator ('_') is missing.");
  EXPECT_EQ(parseError("Body", false),
            "Could not parse the base name and index from \"Body\" because the separator ('_') is missing.");
  EXPECT_EQ(parseError("Body_", true),
            "Could not parse the base name and index from \"Body_\" because the index is not an integer.");
  EXPECT_EQ(parseError("first_name", true),
            "Could not parse the base name and index from \"first_name\" because the index is not an integer.");

  EXPECT_TRUE(SmartMember::HasElementIndex("_x"));
  EXPECT_TRUE(SmartMember::HasElementIndex("x_"));
  EXPECT_FALSE(SmartMember::HasElementIndex("x"));
  EXPECT_FALSE(SmartMember::HasElementIndex(nullptr));
}

TEST(SmartMemberTest, ElementNamesCompareByBaseThenIndex)
{
  EXPECT_EQ(SmartMember::CompareElementNames("Body_2", "Body_10"), -1);
  EXPECT_EQ(SmartMember::CompareElementNames("Body_10", "Body_2"), 1);
  EXPECT_EQ(SmartMember::CompareElementNames("Attachment_9", "Body_0"), -1);
  EXPECT_EQ(SmartMember::CompareElementNames("Body_3", "Body_3"), 0);
  EXPECT_EQ(SmartMember::CompareElementNames("Zeta", "alpha"), -1);
  EXPECT_EQ(SmartMember::CompareElementNames("Body", "Body_1"), -1); // not both element names
  EXPECT_THROW(SmartMember::CompareElementNames("Body_x", "Body_1"), XException);
}
