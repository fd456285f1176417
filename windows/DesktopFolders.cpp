#include "windows/DesktopFolders.h"

#include "utility/FileFP.h"
#include "utility/XException.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

bool isFolder(std::string const& path)
{
  struct stat status{};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(std::string const& path)
{
  struct stat status{};
  return ::lstat(path.c_str(), &status) == 0;
}

// A name beside target that nothing has: "<target>.earlier", then "<target>.earlier2", ...
std::string freeNameBeside(std::string const& target)
{
  std::string name = target + ".earlier";
  for (int number = 2; exists(name); ++number)
    name = target + ".earlier" + std::to_string(number);
  return name;
}

bool moved(std::string const& from, std::string const& to, std::string& error)
{
  if (::rename(from.c_str(), to.c_str()) == 0)
    return true;
  error = "cannot move " + from + " to " + to + ": " + std::strerror(errno);
  return false;
}

// Moves every entry of the folder from into the folder to (sorted, so that a run is reproducible),
// then removes from once it is empty.
bool mergeFolder(std::string const& from, std::string const& to, std::string& error)
{
  std::vector<std::string> names;
  if (DIR* const folder = ::opendir(from.c_str())) {
    while (dirent const* const entry = ::readdir(folder))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    ::closedir(folder);
  } else {
    error = "cannot read " + from + ": " + std::strerror(errno);
    return false;
  }
  std::sort(names.begin(), names.end());
  bool all = true;
  for (std::string const& name : names) {
    std::string const source = from + "/" + name;
    std::string const target = to + "/" + name;
    if (!exists(target))
      all = moved(source, target, error) && all;
    else if (isFolder(source) && isFolder(target))
      all = mergeFolder(source, target, error) && all;
    else
      all = moved(source, freeNameBeside(target), error) && all;
  }
  if (all && ::rmdir(from.c_str()) != 0) {
    error = "cannot remove " + from + ": " + std::strerror(errno);
    return false;
  }
  return all;
}

} // namespace

std::string DesktopFolders::vendorData()
{
  return dataHome() + "/Vesk";
}

std::string DesktopFolders::vendorDataBelowHome()
{
  return environment("HOME") + "/.local/share/Vesk";
}

bool DesktopFolders::adoptEarlierDataFolder(std::string& error)
{
  std::string const earlier = dataHome() + "/vesk";
  std::string const folder = vendorData();
  struct stat old{};
  struct stat now{};
  if (::lstat(earlier.c_str(), &old) != 0 || !S_ISDIR(old.st_mode))
    return true;
  if (::lstat(folder.c_str(), &now) != 0)
    return moved(earlier, folder, error);
  // One folder under two spellings.
  if (old.st_dev == now.st_dev && old.st_ino == now.st_ino)
    return true;
  if (!S_ISDIR(now.st_mode)) {
    error = folder + " is not a folder";
    return false;
  }
  return mergeFolder(earlier, folder, error);
}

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
