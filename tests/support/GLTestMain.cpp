// The main of a test program that needs a real OpenGL context: the tests run against a private
// Xvfb on Mesa's software renderer, with the xcb platform and one QApplication, both ended before
// the program returns, whatever the tests' outcome.
#include "tests/support/PrivateXvfb.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QSurfaceFormat>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>
#include <memory>

namespace
{
// Keeps Mesa's driver and the LLVM it compiles with loaded to the end of the process: the leak
// check at exit names a leak's library only while that library is loaded, and the suppressions
// name Mesa's libraries.
void keepGLDriversLoaded()
{
  std::vector<std::string> drivers;
  ::dl_iterate_phdr(
    [](dl_phdr_info* info, size_t, void* found) {
      std::string const name = info->dlpi_name ? info->dlpi_name : "";
      if (name.find("libLLVM") != std::string::npos || name.find("_dri.so") != std::string::npos)
        static_cast<std::vector<std::string>*>(found)->push_back(name);
      return 0;
    },
    &drivers);
  for (std::string const& driver : drivers)
    if (void* handle = ::dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
      ::dlclose(handle);
}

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
  if (!xvfb.start()) {
    std::fprintf(stderr, "cannot start the private X server: %s\n", xvfb.error().c_str());
    TestFolder::tearDown();
    return 1;
  }
  xvfb.becomeTheDisplay();
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

  // Fixed-function OpenGL: a compatibility profile (Mesa gives 4.5 Compatibility).
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  QSurfaceFormat::setDefaultFormat(format);

  int result;
  {
    static char name[] = "VeskGLTests";
    static char* applicationArgv[] = {name, nullptr};
    int applicationArgc = 1;
    QApplication application(applicationArgc, applicationArgv);
    result = RUN_ALL_TESTS();
    keepGLDriversLoaded();
  }
  xvfb.stop();
  TestFolder::tearDown();
  return result;
}
