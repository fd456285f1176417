#pragma once
#include <functional>

// The main of a test program whose tests need a real X server: GoogleTest takes its options, the
// program's test folder is made, and `run` runs the tests with a private X server of the given size
// as the display; both are gone again before it returns. Only listing the tests needs neither.
int RunTestsOnPrivateXvfb(int argc, char** argv, int width, int height, std::function<int()> const& run);
