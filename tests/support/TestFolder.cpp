#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace
{
std::string gRoot;
int gCounter = 0;
} // namespace

std::string const& TestFolder::root()
{
  return gRoot;
}

std::string TestFolder::make(std::string const& hint)
{
  for (;;) {
    std::string path = gRoot + "/" + hint + "-" + std::to_string(++gCounter);
    if (::mkdir(path.c_str(), 0700) == 0)
      return path;
    if (errno != EEXIST)
      throw std::runtime_error("cannot make test folder " + path);
  }
}

void TestFolder::writeFile(std::string const& path, std::string const& content)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string TestFolder::readFile(std::string const& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TestFolder::setUp()
{
  char const* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vesk-test-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make the test folder");
  gRoot = pattern;
  for (auto [variable, sub] : {std::pair{"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"},
                               {"XDG_DATA_HOME", "home/.local/share"}, {"XDG_RUNTIME_DIR", "run"},
                               {"TMPDIR", "tmp"}}) {
    std::string path = gRoot + "/" + sub;
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), 0700);
    ::setenv(variable, path.c_str(), 1);
  }
  setUpPrivateDesktop();
}

void TestFolder::setUpPrivateDesktop()
{
  // The machine's data folders lend only what no test sets up itself: the MIME database, the icon
  // themes and GLib's settings schemas (which the toolkit's dialogs ask for). Their applications, default programs (mimeapps.list, mailcap) and autostart entries stay
  // out: a PDF viewer or a browser of the developer's desktop would otherwise open what a test
  // expects no program for.
  std::string const data = gRoot + "/desktop/share";
  std::string const config = gRoot + "/desktop/config";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(config);
  for (char const* lent : {"mime", "icons", "glib-2.0"}) {
    std::error_code missing;
    std::filesystem::create_directory_symlink(std::string("/usr/share/") + lent, data + "/" + lent, missing);
  }
  ::setenv("XDG_DATA_DIRS", data.c_str(), 1);
  ::setenv("XDG_CONFIG_DIRS", config.c_str(), 1);
  for (auto [variable, sub] : {std::pair{"XDG_CACHE_HOME", "home/.cache"}, {"XDG_STATE_HOME", "home/.local/state"}}) {
    std::string const path = gRoot + "/" + sub;
    std::filesystem::create_directories(path);
    ::setenv(variable, path.c_str(), 1);
  }
  // Nothing reaches the desktop's session: its screen (tests that show windows start their own X
  // server), its bus, the desktop that xdg-open asks for a program, its browser.
  for (char const* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                               "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "BROWSER",
                               "DEFAULT_BROWSER", "PRINTER", "LPDEST"})
    ::unsetenv(variable);
  // Nor the machine's mailcap, where xdg-open finds a viewer for a file that no default opens.
  TestFolder::writeFile(config + "/mailcap", "");
  ::setenv("MAILCAPS", (config + "/mailcap").c_str(), 1);
  // Nor the desktop's settings of the toolkit: its scale, fonts' resolution, style and platform
  // theme would change every window's size and look.
  for (char const* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                               "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI",
                               "QT_FONT_DPI", "QT_DEVICE_PIXEL_RATIO", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
    ::unsetenv(variable);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  // A print goes to the test's own scheduler (PrivateCups) or nowhere: this socket has none behind
  // it, so that the machine's scheduler and its default printer are never asked.
  ::setenv("CUPS_SERVER", (gRoot + "/run/no-cups-scheduler.sock").c_str(), 1);
}

void TestFolder::tearDown()
{
  if (gRoot.empty() || std::getenv("VESK_KEEP_TEST_FOLDER"))
    return;
  std::error_code ignored;
  std::filesystem::remove_all(gRoot, ignored);
}

bool TestFolder::exists(std::string const& path)
{
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

ShortTestFolder::ShortTestFolder()
{
  EXPECT_NE(::mkdtemp(path.data()), nullptr) << "cannot make a folder " << path;
}

ShortTestFolder::~ShortTestFolder()
{
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}
