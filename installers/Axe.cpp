#include "installers/Axe.h"

#include "installers/InstallerBox.h"

#include "utility/Buffer.h"
#include "utility/FileFP.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

char const* const Axe::kUsage =
  "Usage: axe [-u <ProductName>] dir1 [dir2 dir3 ...]\n\n"
  " This command deletes the specified file(s) and directory(s), and any\n"
  " files and sub-directories found within the specified directory(s).  Its\n"
  " functionality is similar to Windows 95/98's \"deltree\" command or UNIX's\n"
  " \"rm -rf\" command, except that this command does not prompt for\n"
  " confirmation.\n\n"
  " If -u is specified, axe acts as the uninstaller which unstalls\n"
  " the specified product in the specified directory\n\n";
char const* const Axe::kUninstallProgram = "app_uninstall";

unsigned Axe::MtopFolderRetries = 5;
unsigned Axe::MretryPauseMs = 1000;
void (*Axe::Mpause)(unsigned ms) = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };

namespace
{
// What an entry of an open folder is, without following a link.
bool isFolderEntry(int folder, dirent const* entry)
{
  if (entry->d_type != DT_UNKNOWN)
    return entry->d_type == DT_DIR;
  struct stat status{};
  return ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

// The names of the open folder's entries ("." and ".." left out), of folders or of the others.
std::vector<std::string> entriesOf(int folder, bool folders)
{
  std::vector<std::string> names;
  int const listing = ::dup(folder);
  if (listing < 0)
    return names;
  DIR* const dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return names;
  }
  ::rewinddir(dir);
  while (dirent const* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
      continue;
    if (isFolderEntry(folder, entry) == folders)
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

// A folder opened for deletion: entered without following a link; -1 when it cannot be.
int openFolder(int parent, char const* name)
{
  return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder's own attributes made normal: its owner may change what is in it.
void makeChangeable(int folder)
{
  struct stat status{};
  if (::fstat(folder, &status) == 0 && (status.st_mode & S_IRWXU) != S_IRWXU)
    ::fchmod(folder, (status.st_mode & 07777) | S_IRWXU);
}

// Empties the open folder: its files and links first, then its sub-folders, each removed once.
void emptyFolder(int folder)
{
  makeChangeable(folder);
  for (std::string const& name : entriesOf(folder, false))
    ::unlinkat(folder, name.c_str(), 0);
  for (std::string const& name : entriesOf(folder, true)) {
    int const sub = openFolder(folder, name.c_str());
    if (sub < 0)
      continue;
    emptyFolder(sub);
    ::close(sub);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}

std::string joined(char const* parentFolder, char const* name)
{
  XString path(parentFolder ? parentFolder : "");
  FileFP::AddFilename(path, name);
  return path.getConst();
}

// The path without final separators: "link/" would name the folder a link leads to.
std::string withoutFinalSeparators(char const* path)
{
  std::string text(path);
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}
} // namespace

void Axe::AddArgument(XStringList& arguments, char const* argument)
{
  // Each argument of the vector is one field: no separator can occur in it.
  arguments.parseArguments(argument, '\0', false);
}

void Axe::deleteFile(char const* name, char const* parentFolder)
{
  ::unlink(joined(parentFolder, name).c_str());
}

void Axe::deleteSubdirectory(char const* name, char const* parentFolder)
{
  std::string const path = joined(parentFolder, name);
  int const folder = openFolder(AT_FDCWD, path.c_str());
  if (folder < 0)
    return;
  emptyFolder(folder);
  ::close(folder);
  ::rmdir(path.c_str());
}

void Axe::deletePath(char const* path)
{
  if (!path || !*path)
    return;
  std::string const target = withoutFinalSeparators(path);
  int const folder = openFolder(AT_FDCWD, target.c_str());
  if (folder >= 0) {
    emptyFolder(folder);
    ::close(folder);
  }
  if (::rmdir(target.c_str()) == 0)
    return;
  switch (errno) {
  case EACCES:
    // Refused: it may be free again in a moment.
    for (unsigned attempt = 0; attempt < MtopFolderRetries; ++attempt) {
      Mpause(MretryPauseMs);
      if (::rmdir(target.c_str()) == 0)
        return;
    }
    return;
  case ENOENT:
  case ENOTDIR:
  case EINVAL:
    // A file or a link given on the command line.
    ::unlink(target.c_str());
    return;
  default:
    return;
  }
}

int Axe::runUninstallers(char const* product, XStringList const& folders)
{
  for (uint32_t i = 0; i < folders.getLength(); ++i) {
    std::string const folder = folders.getAtIndex(i);
    std::string const program = joined(folder.c_str(), kUninstallProgram);
    struct stat status{};
    if (::stat(program.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      continue;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    pid_t child = -1;
    int const spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int ended = 0;
    std::string reason;
    if (spawned != 0) {
      reason = std::strerror(spawned);
    } else {
      while (::waitpid(child, &ended, 0) < 0 && errno == EINTR) {
      }
      if (WIFEXITED(ended) && WEXITSTATUS(ended) == 0)
        continue;
      if (WIFEXITED(ended) && WEXITSTATUS(ended) == 1)
        return kDeclined;
      reason = WIFEXITED(ended) ? "it ended with exit code " + std::to_string(WEXITSTATUS(ended))
                                  : "it was ended by signal " + std::to_string(WTERMSIG(ended));
    }
    InstallerBox::Tell("Error", std::string("Failed to uninstall ") + product + "\nbecause " + reason +
                                  "\nwhile trying to run \"" + program + "\"");
    return kUninstallFailed;
  }
  return kDone;
}

int Axe::Run(XStringList const& given)
{
  XStringList arguments;
  arguments.addLast(given);
  if (arguments.isEmpty()) {
    InstallerBox::Tell("Axe Usage", kUsage);
    return kUsageShown;
  }
  if (std::strcmp(arguments.getAtIndex(0), "-u") == 0) {
    if (arguments.getLength() < 3) {
      InstallerBox::Tell("Axe Usage", kUsage);
      return kUsageShown;
    }
    XString const product = arguments.getAtIndex(1);
    arguments.removeFirst();
    arguments.removeFirst();
    if (int const result = runUninstallers(product, arguments); result != kDone)
      return result;
  }
  // No folder being deleted stays in use as the working folder.
  XString const ownFolder = FileFP::GetDirPath(FileFP::GetAppPath());
  if (ownFolder.isEmpty() || ::chdir(ownFolder.getConst()) != 0)
    (void)!::chdir("/");
  for (uint32_t i = 0; i < arguments.getLength(); ++i)
    deletePath(arguments.getAtIndex(i));
  return kDone;
}
