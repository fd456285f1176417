#include "installers/InstallerApplication.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

InstallerApplication::InstallerApplication(int& argc, char** argv)
{
  char const* const platform = std::getenv("QT_QPA_PLATFORM");
  bool const offscreen = platform && (std::strcmp(platform, "offscreen") == 0 || std::strcmp(platform, "minimal") == 0);
  if (!offscreen && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
    mApplication = std::make_unique<QApplication>(argc, argv);
}

InstallerApplication::~InstallerApplication() = default;
