// Veskoffice, the Vesk Agent: the start-up and everything after it live in the program's library.
#include "agent/VeskofficeStartup.h"
#include "windows/VeskModuleVersion.h"

// The build's date and number, worked out when the build was configured.
VESK_MODULE_VERSION(VESK_VERSION_YEAR, VESK_VERSION_MONTH, VESK_VERSION_DAY, VESK_VERSION_BUILD);

int main(int argc, char** argv)
{
  return runVeskoffice(argc, argv);
}
