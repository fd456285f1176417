#include "installers/MarlobaseUninstaller.h"

#include "installers/InstallerBox.h"

#include "objectwidgets/LocalSmartManager.h"
#include "utility/FileFP.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>

char const* const MarlobaseUninstaller::kCaption = "Pollerun";
char const* const MarlobaseUninstaller::kAppPathsKey =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe";
char const* const MarlobaseUninstaller::kUninstallKey =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Marlobase2";

unsigned MarlobaseUninstaller::MconfirmPauseMs = 7500;
std::string MarlobaseUninstaller::MsupportTelephone = "+1 800 555 0142";
std::string MarlobaseUninstaller::MaxeProgram;

namespace
{
char const* const kNoFolder = "Critical Error: Failed to retrieve the current directory during the uninstall.";

bool endsWith(char const* text, char const* end)
{
  size_t const length = std::strlen(text);
  size_t const endLength = std::strlen(end);
  return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}
} // namespace

MarlobaseUninstaller::MarlobaseUninstaller() : Uninstaller("Marlobase2") {}

int MarlobaseUninstaller::PerformUninstall(int argc, char const* const* argv)
{
  MarlobaseUninstaller uninstaller;
  for (int i = 0; i < argc; ++i) {
    if (argv[i] && std::strcmp(argv[i], "-h") == 0) {
      InstallerBox::Tell(kCaption, std::string("ProductName: ") + uninstaller.getProductName().getConst());
      return -1;
    }
  }
  return uninstaller.uninstall();
}

std::string MarlobaseUninstaller::DatabaseFolder()
{
  return FileFP::GetDirPath(LocalSmartManager::GetLocalConfigPath()).getConst();
}

bool MarlobaseUninstaller::HoldsDatabaseFiles(std::string const& folder)
{
  DIR* const dir = ::opendir(folder.c_str());
  if (!dir)
    return false;
  bool found = false;
  while (dirent const* entry = ::readdir(dir)) {
    struct stat status{};
    if (endsWith(entry->d_name, ".odb") && ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 &&
        S_ISREG(status.st_mode)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

int MarlobaseUninstaller::databaseFolderOrFail(std::string& folder)
{
  folder = DatabaseFolder();
  if (!folder.empty())
    return 0;
  InstallerBox::Tell(kCaption, kNoFolder);
  return -1;
}

int MarlobaseUninstaller::confirmUninstall()
{
  std::string folder;
  if (databaseFolderOrFail(folder) != 0)
    return -1;
  if (!HoldsDatabaseFiles(folder))
    return 0;
  if (!InstallerBox::AskYesNo(
        kCaption,
        "Removing the local database server Marlobase2 makes the other products on this computer that rely "
        "on it stop working.\n\nWe advise against removing it now: please remove those products first. "
        "For help, call customer support at " + MsupportTelephone +
          ".\n\nDo you want to continue? No ends the uninstall."))
    return 1;
  if (!InstallerBox::AskYesNo(
        kCaption,
        "Uninstalling removes the local database server. Your local database, which holds your saved e-mail "
        "messages and the data of those other products, is kept in\n" + folder +
          "\nDelete it yourself once you no longer need it.\n\nDo you want to continue? No ends the uninstall "
          "and leaves everything as it is."))
    return 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(MconfirmPauseMs));
  return 0;
}

int MarlobaseUninstaller::removeRegistryEntries()
{
  // An entry that is not there (or cannot be deleted) is passed over.
  PReg::DeleteKey(kAppPathsKey);
  PReg::DeleteKey(kUninstallKey);
  return 0;
}

int MarlobaseUninstaller::removeFiles()
{
  std::string folder;
  if (databaseFolderOrFail(folder) != 0)
    return -1;
  if (HoldsDatabaseFiles(folder))
    return 0;
  std::string axe = MaxeProgram;
  if (axe.empty()) {
    XString beside = FileFP::GetDirPath(FileFP::GetAppPath());
    FileFP::AddFilename(beside, "axe");
    axe = beside.getConst();
  }
  XStringList arguments;
  arguments.addLast(axe.c_str());
  arguments.addLast(XProcess::AsPathArgument(folder.c_str()));
  int const ended = XProcess::Run(arguments);
  if (ended == 0)
    return 0;
  char text[4096];
  std::snprintf(text, sizeof text, "Failed to delete the dir '%s'. ErrorCode: %lu\n", folder.c_str(),
                static_cast<unsigned long>(ended < 0 ? 255 : ended));
  InstallerBox::Tell(kCaption, text);
  return -1;
}
