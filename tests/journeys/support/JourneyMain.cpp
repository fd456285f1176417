// The main of a journey program: its journeys run on a private X server with a screen of 1600 x 1000,
// so that the screen, the window's geometry, its maximized state and the clipboard are real. The
// program makes its own application object in each journey.
#include "tests/support/PrivateXvfbTestRun.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
  return RunTestsOnPrivateXvfb(argc, argv, 1600, 1000, [] { return RUN_ALL_TESTS(); });
}
