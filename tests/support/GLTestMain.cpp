// The main of a test program that needs a real OpenGL context: the tests run against a private
// Xvfb on Mesa's software renderer, with the xcb platform and one QApplication, both ended before
// the program returns, whatever the tests' outcome.
#include "tests/support/PrivateXvfbTestRun.h"

#include <QApplication>
#include <QSurfaceFormat>

#include <gmock/gmock.h>

#include <cstdlib>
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
} // namespace

int main(int argc, char** argv)
{
  return RunTestsOnPrivateXvfb(argc, argv, 1280, 1024, [] {
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

    // Fixed-function OpenGL: a compatibility profile (Mesa gives 4.5 Compatibility).
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QSurfaceFormat::setDefaultFormat(format);

    static char name[] = "VeskGLTests";
    static char* applicationArgv[] = {name, nullptr};
    int applicationArgc = 1;
    QApplication application(applicationArgc, applicationArgv);
    int const result = RUN_ALL_TESTS();
    keepGLDriversLoaded();
    return result;
  });
}
