// The main of a journey program: its journeys run on a private X server with a screen of 1600 x 1000,
// so that the screen, the window's geometry, its maximized state and the clipboard are real. The
// program makes its own application object in each journey.
#include "tests/support/PrivateXvfb.h"
#include "tests/support/TestFolder.h"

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

int main(int argc, char** argv)
{
  ::testing::InitGoogleMock(&argc, argv);
  if (onlyListsTests(argc, argv))
    return RUN_ALL_TESTS();

  TestFolder::setUp();
  PrivateXvfb xvfb;
  if (!xvfb.start(1600, 1000)) {
    std::fprintf(stderr, "cannot start the private X server: %s\n", xvfb.error().c_str());
    TestFolder::tearDown();
    return 1;
  }
  xvfb.becomeTheDisplay();
  int const result = RUN_ALL_TESTS();
  xvfb.stop();
  TestFolder::tearDown();
  return result;
}
