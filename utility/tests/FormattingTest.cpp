#include "utility/LeFormat.h"
#include "utility/XString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

TEST(Formatting, InitField)
{
  char field[8];
  std::memset(field, 'x', sizeof field);
  le_init_field(field, '-', 3);
  EXPECT_STREQ(field, "---");
  le_init_field(field, '-', 0);
  EXPECT_STREQ(field, "");
  le_init_field(field, '-', -4);
  EXPECT_STREQ(field, "");
}

TEST(Formatting, MoneyField)
{
  struct Case
  {
    int32_t value;
    int16_t width;
    char dollar;
    char const* expected;
  };
  Case const cases[] = {
      {1234567, 12, 1, "$  1,234,567"},
      {-1234, 8, 0, "  -1,234"},
      {-123456, 8, 0, "-123,456"},
      {-123456, 8, 1, "-123,456"},
      {123, 2, 0, "**"},
      {0, 3, 0, "  0"},
      {999, 3, 1, "999"},
      {1000, 6, 1, "$1,000"},
      {std::numeric_limits<int32_t>::min(), 14, 0, "-2,147,483,648"},
      {std::numeric_limits<int32_t>::min(), 13, 0, "*************"},
      {2147483647, 16, 1, "$  2,147,483,647"},
      {5, 0, 1, ""},
  };
  for (Case const& c : cases)
  {
    char field[32];
    EXPECT_EQ(le_format_long(c.value, field, c.width, c.dollar), 1);
    EXPECT_STREQ(field, c.expected) << c.value << " in " << c.width;
  }
}

TEST(Formatting, DatesFromNumbers)
{
  char longDate[11];
  le_long_to_date(20070307, longDate);
  EXPECT_STREQ(longDate, "03/07/2007");
  le_long_to_date(0, longDate);
  EXPECT_STREQ(longDate, "  /  /    ");
  le_long_to_date(10101, longDate);
  EXPECT_STREQ(longDate, "01/01/0001");
  EXPECT_STREQ(leLongToDateXString(19991231), "12/31/1999");
  XString text("old");
  le_long_to_date(0, text);
  EXPECT_STREQ(text, "  /  /    ");

  char shortDate[9];
  long_to_date(70307, shortDate);
  EXPECT_STREQ(shortDate, "03/07/07");
  long_to_date(0, shortDate);
  EXPECT_STREQ(shortDate, "  /  /  ");
}

TEST(Formatting, Century)
{
  EXPECT_EQ(le_include_century(50), 2050);
  EXPECT_EQ(le_include_century(51), 1951);
  EXPECT_EQ(le_include_century(99), 1999);
  EXPECT_EQ(le_include_century(0), 2000);
  EXPECT_EQ(le_include_century(-5), 1995);
  EXPECT_EQ(le_include_century(100), 100);
  EXPECT_EQ(le_include_century(2007), 2007);
}

TEST(Formatting, VerifyTypedDates)
{
  struct Case
  {
    char const* typed;
    int16_t valid;
    int32_t date;
    char const* normalised;
  };
  Case const cases[] = {
      {"2 /29/2000", 1, 20000229, "02/29/2000"},
      {"02/29/1900", 0, 0, "02/29/1900"},
      {"02/29/2004", 1, 20040229, "02/29/2004"},
      {"02/29/2003", 0, 0, "02/29/2003"},
      {"12/31/49", 1, 20491231, "12/31/2049"},
      {"12/31/51", 1, 19511231, "12/31/1951"},
      {"13/01/2006", 0, 0, "13/01/2006"},
      {"04/31/2006", 0, 0, "04/31/2006"},
      {"04/30/2006", 1, 20060430, "04/30/2006"},
      {"1 /5 /2006", 1, 20060105, "01/05/2006"},
      {" 7/ 4/1776", 0, 0, "07/04/1776"},
      {"01/01/2100", 0, 0, "01/01/2100"},
      {"00/10/2000", 0, 0, "00/10/2000"},
      {"01/00/2000", 0, 0, "01/00/2000"},
      {"ab/cd/efgh", 0, 0, "ab/cd/2000"},
      {"  /  /    ", 0, 0, "  /  /    "},
      {"  /  /  ", 0, 0, "  /  /  "},
      {"1/1/2000", 0, 0, "1/1/202000"},
      {"01/01/200", 0, 0, "01/01/200"},
      {"", 0, 0, ""},
  };
  for (Case const& c : cases)
  {
    char text[11] = {};
    std::strncpy(text, c.typed, sizeof text - 1);
    int32_t date = -1;
    EXPECT_EQ(le_verify_date(text, &date), c.valid) << c.typed;
    EXPECT_EQ(date, c.valid ? c.date : -1) << c.typed;
    EXPECT_STREQ(text, c.normalised) << c.typed;
  }
  EXPECT_EQ(le_verify_date(nullptr, nullptr), 0);
}

TEST(Formatting, NumberParts)
{
  EXPECT_EQ(leGetAbsDouble(-2.5), 2.5);
  EXPECT_EQ(leGetInteger(3.99), 3u);
  EXPECT_EQ(leGetInteger(-3.5), uint32_t(-3));
  EXPECT_EQ(leGetInteger(1e10), 0x80000000u);
  EXPECT_EQ(leGetInteger(std::nan("")), 0x80000000u);
  EXPECT_DOUBLE_EQ(leGetFractional(-1.25), -0.25);
  EXPECT_DOUBLE_EQ(leGetFractional(2.75), 0.75);
}

TEST(Formatting, Comparisons)
{
  EXPECT_EQ(leCompare(int64_t(-1), uint64_t(0)), -1);
  EXPECT_EQ(leCompare(int64_t(5), uint64_t(1) << 63), -1);
  EXPECT_EQ(leCompare(int64_t(7), uint64_t(7)), 0);
  EXPECT_EQ(leCompare(uint64_t(1) << 63, uint64_t(1)), 1);
  EXPECT_EQ(leCompare(int64_t(-2), int64_t(-3)), 1);
  EXPECT_EQ(leCompare(int64_t(-3), int64_t(-3)), 0);
  EXPECT_EQ(leCompare(1.5, 1.5), 0);
  EXPECT_EQ(leCompare(1.5, 2.5), -1);
  EXPECT_EQ(leCompare(2.5, 1.5), 1);
  EXPECT_EQ(leCompare(std::nan(""), 1.0), -1);
  EXPECT_EQ(leCompare(1.0, std::nan("")), -1);
}

TEST(Formatting, SetRange)
{
  double values[6] = {0, 0, 0, 0, 0, 0};
  leSet(values, 2, 5, 1.5);
  double const expected[6] = {0, 0, 1.5, 1.5, 1.5, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(values[i], expected[i]) << i;
  leSet(values, 4, 4, 9);
  leSet(values, 5, 1, 9);
  EXPECT_EQ(values[4], 1.5);
}

TEST(Formatting, LetterLabels)
{
  struct Case
  {
    uint32_t index;
    char const* label;
  };
  Case const cases[] = {{0, "a"},   {25, "z"},   {26, "ba"},  {27, "bb"},
                        {52, "ca"}, {675, "zz"}, {676, "zz"}, {700, "zz"}};
  for (Case const& c : cases)
    EXPECT_STREQ(leGetLetterFromIndex(c.index), c.label) << c.index;
}
