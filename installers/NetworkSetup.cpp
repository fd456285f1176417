#include "installers/NetworkSetup.h"

#include "installers/InstallerBox.h"

#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "windows/PReg.h"

#include <string>

char const* const NetworkSetup::kAppPathsKey =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe";
char const* const NetworkSetup::kServerProgram = "Marlobase2";
char const* const NetworkSetup::kCaption = "Dravik";

void NetworkSetup::Run()
{
  if (!createRegistryEntries())
    InstallerBox::Tell(kCaption, "createRegistryEntries() Failed. Exiting Dravik.");
}

bool NetworkSetup::createRegistryEntries()
{
  return createAppPathsEntry(ProgramFolder());
}

XString NetworkSetup::ProgramFolder()
{
  return FileFP::GetDirPath(FileFP::GetAppPath());
}

bool NetworkSetup::createAppPathsEntry(XString const& folder)
{
  std::string const key = kAppPathsKey;
  PReg reg;
  if (!reg.open(key.c_str(), false, true)) {
    InstallerBox::Tell(kCaption, "Failed to create/open registry key for " + key);
    return false;
  }
  XString program(folder);
  FileFP::AddFilename(program, kServerProgram);
  if (!reg.setValue("", program.getConst(), false)) {
    InstallerBox::Tell(kCaption, "Failed to set default value for key \n'" + key + "' to be \n'" + program.getConst() + "'");
    return false;
  }
  if (!reg.setValue("Path", folder, false)) {
    InstallerBox::Tell(kCaption, "Failed to set the 'Path' value for key \n'" + key + "' to be \n'" + folder.getConst() + "'");
    return false;
  }
  reg.close();
  return true;
}
