/*
 * Turns the requested share into a GoogleTest filter that lists the chosen tests by full name. It
 * has to run after GoogleTest has parsed the command line, since a filter given there wins, and
 * before the tests run.
 */
#include "tests/support/TestShard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
bool isDisabled(char const* name)
{
  return std::string(name).rfind("DISABLED_", 0) == 0;
}
} // namespace

void SelectTestShard()
{
  char const* const asked = std::getenv("VESK_TEST_SHARD");
  if (!asked)
    return;
  int index = -1;
  int count = 0;
  bool const valid = std::sscanf(asked, "%d/%d", &index, &count) == 2 && count > 0 && index >= 0 && index < count;
  // Copied because the text from getenv may not outlive unsetenv, and the message below still
  // needs it.
  std::string const shard = asked;
  unsetenv("VESK_TEST_SHARD");
  if (!valid) {
    std::fprintf(stderr, "VESK_TEST_SHARD=%s is not <index>/<count>: every test runs\n", shard.c_str());
    return;
  }
  if (GTEST_FLAG_GET(filter) != "*")
    return;
  std::string filter;
  int position = 0;
  testing::UnitTest const& tests = *testing::UnitTest::GetInstance();
  for (int s = 0; s < tests.total_test_suite_count(); ++s) {
    testing::TestSuite const& suite = *tests.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      testing::TestInfo const& test = *suite.GetTestInfo(t);
      if (isDisabled(suite.name()) || isDisabled(test.name()))
        continue;
      // Only enabled tests advance the position. With "1/3" and seven enabled tests, positions 1
      // and 4 are taken.
      if (position++ % count == index)
        filter += (filter.empty() ? "" : ":") + std::string(suite.name()) + "." + test.name();
    }
  }
  // A share with no test runs none, rather than all.
  GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
}
