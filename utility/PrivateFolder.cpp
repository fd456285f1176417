#include "utility/PrivateFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

bool PrivateFolder::IsOwnPrivate(std::string const& folder, std::string& why)
{
  struct stat status{};
  if (::lstat(folder.c_str(), &status) != 0)
    why = std::strerror(errno);
  else if (S_ISLNK(status.st_mode))
    why = "it is a link";
  else if (!S_ISDIR(status.st_mode))
    why = "it is no folder";
  else if (status.st_uid != ::geteuid())
    why = "another user made it";
  else if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    why = std::string("it is open to others and cannot be made private: ") + std::strerror(errno);
  else
    return true;
  return false;
}

std::string PrivateFolder::At(std::string const& folder, std::string& why)
{
  std::string taken;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    taken = std::strerror(errno);
  else if (IsOwnPrivate(folder, taken))
    return folder;
  // The first by name of the private folders made beside it before, so that every program of the
  // user finds the same one.
  size_t const slash = folder.rfind('/');
  std::string const parent = slash == std::string::npos ? "." : folder.substr(0, std::max<size_t>(slash, 1));
  std::string const prefix = folder.substr(slash == std::string::npos ? 0 : slash + 1) + "-";
  std::vector<std::string> beside;
  if (DIR* const listing = ::opendir(parent.c_str())) {
    while (dirent const* entry = ::readdir(listing))
      if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0 && std::strlen(entry->d_name) == prefix.size() + 6)
        beside.emplace_back(folder + "-" + (entry->d_name + prefix.size()));
    ::closedir(listing);
  }
  std::sort(beside.begin(), beside.end());
  std::string unused;
  for (std::string const& made : beside)
    if (IsOwnPrivate(made, unused))
      return made;
  std::string made = folder + "-XXXXXX";
  if (::mkdtemp(made.data()))
    return made;
  why = "the folder \"" + folder + "\" cannot hold it (" + taken + "), nor can a private folder be made beside it: " +
        std::strerror(errno);
  return {};
}
