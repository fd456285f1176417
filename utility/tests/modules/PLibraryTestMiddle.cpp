// A module whose dependency list is embedded in it.
#include "utility/tests/modules/PLibraryTestModule.h"

DECLARE_PLIBRARY_DEPENDENCIES("PLibraryTestLeaf\n");

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  startLog(loaderFolder);
  logEvent("enter", loaderFolder);
  return new TestModule;
}
