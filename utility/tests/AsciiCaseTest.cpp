#include "utility/AsciiCase.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cctype>

// Under a Turkish locale the C library folds a capital I to no ASCII letter; names, protocol words and
// extensions still fold by ASCII alone, and bytes above 127 never fold.
TEST(AsciiCase, FoldsOnlyAsciiLettersUnderATurkishLocale)
{
  ScopedLocale const turkish("tr_TR.UTF-8");
  if (!turkish.isAvailable())
    GTEST_SKIP() << "this machine has no tr_TR.UTF-8 locale";
  ASSERT_NE(std::tolower('I'), 'i') << "the locale folds as the C locale does: this test would prove nothing";

  EXPECT_EQ(AsciiCase::lower("IMX.Ici \xC4\xB0\xC3\x89"), "imx.ici \xC4\xB0\xC3\x89");
  EXPECT_EQ(AsciiCase::upper("chunked i\xC4\xB1"), "CHUNKED I\xC4\xB1");
  struct Case
  {
    char const* a;
    char const* b;
    int order;
  };
  for (Case const each : {Case{"CONNECTION", "Connection", 0}, Case{"Id", "iD", 0}, Case{"", "", 0}, Case{"a", "", 1},
                          Case{"_", "A", -1}, Case{"Z", "_", 1}, Case{"\xC3\x89", "\xC3\xA9", -1}, Case{"abc", "ABD", -1}}) {
    int const order = AsciiCase::compare(each.a, each.b);
    EXPECT_EQ((order > 0) - (order < 0), each.order) << each.a << " " << each.b;
    EXPECT_EQ(AsciiCase::equal(each.a, each.b), each.order == 0) << each.a << " " << each.b;
  }
  EXPECT_TRUE(AsciiCase::startsWith("HTTPS://host", "https://"));
  EXPECT_FALSE(AsciiCase::startsWith("http", "https"));
  EXPECT_EQ(AsciiCase::find("keep-alive, CLOSE", "close"), 12u);
  EXPECT_EQ(AsciiCase::find("<IMG src><img>", "<img", 1), 9u);
  EXPECT_EQ(AsciiCase::find("cl", "close"), std::string_view::npos);
  EXPECT_EQ(AsciiCase::find("any", ""), 0u);
}
