#include "composerdata/Overseer.h"

#include <gtest/gtest.h>

TEST(MagicTokensTest, TheMemberTokenIsAlwaysReplacedAndTheDepartmentTokenOnlyWithADepartment)
{
  EXPECT_STREQ(Overseer::kMemberToken, "#Veskmember#");
  EXPECT_STREQ(Overseer::kDepartmentToken, "#DepartmentName#");
  struct Case
  {
    char const* text;
    char const* member;
    char const* department;
    char const* expected;
  } const cases[] = {
    {"Sales of #Veskmember#", "Smith", "", "Sales of Smith"},
    {"#Veskmember#~#Veskmember#", "Smith", "Tax", "Smith~Smith"},
    {"#DepartmentName#: #Veskmember#", "Smith", "", "#DepartmentName#: Smith"},
    {"#DepartmentName# and #DepartmentName#", "Smith", "Tax", "Tax and Tax"},
    {"#Veskmember#!", "", "", "!"},
    // Only the exact spelling is a token.
    {"#veskmember# #departmentname#", "Smith", "Tax", "#veskmember# #departmentname#"},
    {"no tokens", "Smith", "Tax", "no tokens"},
  };
  for (Case const& c : cases) {
    XString text(c.text);
    Overseer::ReplaceMagicTokens(text, c.member, c.department);
    EXPECT_EQ(std::string(text.getConst()), c.expected) << c.text;
  }
}
