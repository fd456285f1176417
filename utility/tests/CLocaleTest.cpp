#include "utility/CLocale.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

// The member's locale may write a decimal comma (German) or fold letters otherwise (Turkish): the
// numbers that are stored and sent keep the one C form under each.
TEST(CLocale, NumbersKeepTheCFormUnderEveryLocale)
{
  struct Written
  {
    double value;
    int decimals;
    char const* text;
  };
  struct Read
  {
    char const* text;
    double value;
  };
  for (char const* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    ScopedLocale const locale(name);
    if (!locale.isAvailable())
      GTEST_SKIP() << "this machine has no " << name << " locale";
    for (Written const& c : {Written{1.5, 1, "1.5"}, Written{1234.5, 2, "1234.50"}, Written{-0.125, 3, "-0.125"},
                             Written{3.7, 0, "4"}, Written{2, 6, "2.000000"}, Written{1e20, 1, "100000000000000000000.0"}})
      EXPECT_EQ(CLocale::Fixed(c.value, c.decimals), c.text) << name;
    for (Read const& c : {Read{"1.5", 1.5}, Read{" -2.5e1x", -25}, Read{"1,5", 1}, Read{"abc", 0}, Read{"", 0}})
      EXPECT_DOUBLE_EQ(CLocale::ToDouble(c.text), c.value) << name << ": " << c.text;
    EXPECT_FLOAT_EQ(CLocale::ToFloat("0.25"), 0.25f) << name;
    EXPECT_EQ(CLocale::ToDouble(nullptr), 0.0) << name;
  }
}
