// The main of a test program that needs a real OpenGL context: the tests run against a private
// Xvfb on Mesa's software renderer, with the xcb platform and one QApplication, both ended before
// the program returns, whatever the tests' outcome.
#include "tests/support/LoadedModules.h"
#include "tests/support/PrivateXvfbTestRun.h"

#include <QApplication>
#include <QSurfaceFormat>

#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>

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
    // Mesa's driver and the LLVM it compiles with too, while the application still holds them.
    KeepLoadedModulesLoaded();
    return result;
  });
}
