// A module whose embedded list names a module that does not exist: it loads only when a ".dep"
// file beside it says otherwise.
#include "utility/tests/modules/PLibraryTestModule.h"

DECLARE_PLIBRARY_DEPENDENCIES("PLibraryTestMissing\n");

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  startLog(loaderFolder);
  logEvent("enter", loaderFolder);
  return new TestModule;
}
