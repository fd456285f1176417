// Pollerun: the uninstall of the local database server (see MarlobaseUninstaller). Ends with 0 when
// everything went through, 1 when the user said No, -1 after "-h" or a failure.
#include "installers/InstallerApplication.h"
#include "installers/MarlobaseUninstaller.h"

int main(int argc, char** argv)
{
  InstallerApplication application(argc, argv);
  return MarlobaseUninstaller::PerformUninstall(argc, argv);
}
