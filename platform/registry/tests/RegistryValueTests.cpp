#include "platform/registry/RegistryValue.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(RegistryValue, FactoriesLayOutDataAsTheWindowsRegistryDoes)
{
  EXPECT_EQ(RegistryValue::text("abc").data(), std::string("abc\0", 4));
  EXPECT_EQ(RegistryValue::text("abc").type(), RegistryText);
  EXPECT_EQ(RegistryValue::expandableText("%A%").type(), RegistryExpandText);
  EXPECT_EQ(RegistryValue::number(0x01020304).data(), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(RegistryValue::bytes(std::string("\0\xff", 2)).data(), std::string("\0\xff", 2));

  uint32_t number = 0;
  EXPECT_TRUE(RegistryValue::number(4294967295u).asNumber(number));
  EXPECT_EQ(number, 4294967295u);
  EXPECT_FALSE(RegistryValue(RegistryNumber, "abc").asNumber(number)) << "a number must be four bytes";
  EXPECT_FALSE(RegistryValue::bytes("abcd").asNumber(number));
}

TEST(RegistryValue, TextStopsAtTheFirstNulAndIsEmptyForOtherTypes)
{
  EXPECT_EQ(RegistryValue(RegistryText, std::string("ab\0cd\0", 6)).text(), "ab");
  EXPECT_EQ(RegistryValue(RegistryText, "no terminator").text(), "no terminator");
  EXPECT_EQ(RegistryValue::number(7).text(), "");
  EXPECT_EQ(RegistryValue(RegistryMultiText, std::string("a\0\0", 3)).text(), "");
}

TEST(RegistryValue, ExpandedTextReplacesSetVariablesOnlyInExpandableText)
{
  ::setenv("VESK_REG_TEST_A", "/opt/a", 1);
  ::unsetenv("VESK_REG_TEST_UNSET");
  struct Case
  {
    char const* stored;
    char const* expanded;
  } const cases[] = {
      {"%VESK_REG_TEST_A%/bin", "/opt/a/bin"},
      {"x%VESK_REG_TEST_A%%VESK_REG_TEST_A%y", "x/opt/a/opt/ay"},
      {"%VESK_REG_TEST_UNSET%/bin", "%VESK_REG_TEST_UNSET%/bin"},
      {"%VESK_REG_TEST_UNSET%VESK_REG_TEST_A%", "%VESK_REG_TEST_UNSET%VESK_REG_TEST_A%"},
      {"100%", "100%"},
      {"%%", "%%"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(RegistryValue::expandableText(c.stored).expandedText(), c.expanded) << c.stored;
  EXPECT_EQ(RegistryValue::text("%VESK_REG_TEST_A%").expandedText(), "%VESK_REG_TEST_A%")
      << "plain text is never expanded";
  EXPECT_EQ(RegistryValue::expandableText("%VESK_REG_TEST_A%").text(), "%VESK_REG_TEST_A%")
      << "reading the text itself does not expand";
}
