// A module that cannot be entered: built once with a GetLibrary that makes no interface object
// and once without GetLibrary at all.
#include "utility/tests/modules/PLibraryTestModule.h"

#ifndef PLIBRARY_TEST_NO_ENTRY
extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  startLog(loaderFolder);
  logEvent("enter", loaderFolder);
  return nullptr;
}
#else
extern "C" void PLibraryTestNotAnEntry()
{
  logEvent("called");
}
#endif
