// Dravik: registers the local database server beside it (see NetworkSetup); always ends with 0.
#include "installers/InstallerApplication.h"
#include "installers/NetworkSetup.h"

int main(int argc, char** argv)
{
  InstallerApplication application(argc, argv);
  NetworkSetup::Run();
  return 0;
}
