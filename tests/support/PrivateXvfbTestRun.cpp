/*
 * Wraps a test program's run in what its tests need: GoogleTest's options and the shard come
 * first, then the test folder, then the X server, and these two are taken down in reverse order
 * once the tests have run.
 */
#include "tests/support/PrivateXvfbTestRun.h"

#include "tests/support/PrivateXvfb.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestShard.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>

namespace
{
bool onlyListsTests(int argc, char** argv)
{
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
      return true;
  return false;
}
} // namespace

int RunTestsOnPrivateXvfb(int argc, char** argv, int width, int height, std::function<int()> const& run)
{
  ::testing::InitGoogleMock(&argc, argv);
  SelectTestShard();
  if (onlyListsTests(argc, argv))
    return RUN_ALL_TESTS();

  TestFolder::setUp();
  PrivateXvfb xvfb;
  if (!xvfb.start(width, height)) {
    std::fprintf(stderr, "cannot start the private X server: %s\n", xvfb.error().c_str());
    TestFolder::tearDown();
    return 1;
  }
  // Before run(), because Qt reads these variables when its application object is made.
  xvfb.becomeTheDisplay();
  int const result = run();
  xvfb.stop();
  TestFolder::tearDown();
  return result;
}
