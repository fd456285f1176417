// A module without dependencies that also offers a plain exported function.
#include "utility/tests/modules/PLibraryTestModule.h"

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  startLog(loaderFolder);
  logEvent("enter", loaderFolder);
  return new TestModule;
}

extern "C" bool PLibraryTestAnswer()
{
  return true;
}
