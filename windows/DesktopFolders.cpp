#include "windows/DesktopFolders.h"

#include "utility/FileFP.h"
#include "utility/XException.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string environment(char const* name)
{
  char const* value = std::getenv(name);
  return value && *value ? value : "";
}

std::string underHome(char const* variable, char const* fallback)
{
  std::string folder = environment(variable);
  return folder.empty() ? environment("HOME") + fallback : folder;
}

} // namespace

std::string DesktopFolders::dataHome()
{
  return underHome("XDG_DATA_HOME", "/.local/share");
}

std::string DesktopFolders::configHome()
{
  return underHome("XDG_CONFIG_HOME", "/.config");
}

std::string DesktopFolders::runtimeFolder()
{
  std::string folder = environment("XDG_RUNTIME_DIR");
  if (!folder.empty())
    return folder;
  try {
    // The user's own temporary folder, which is checked to belong to the user.
    folder = FileFP::GetTempDirName().getConst();
  } catch (XException const&) {
    return {};
  }
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

bool DesktopFolders::makeFolder(std::string const& path, unsigned mode)
{
  struct stat status{};
  if (path.empty() || (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)))
    return !path.empty();
  size_t parentEnd = path.find_last_of('/');
  if (parentEnd != std::string::npos && parentEnd > 0 && !makeFolder(path.substr(0, parentEnd), mode))
    return false;
  return ::mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}
