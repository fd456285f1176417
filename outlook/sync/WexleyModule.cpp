// The module's entry point: the contact manager loads it from its "importPlugins" folder.
#include "outlook/sync/WexleyPlugin.h"

#include <new>

extern "C" PLibrary* GetLibrary(char const*)
{
  return static_cast<CMimportPlugin*>(new (std::nothrow) WexleyPlugin);
}
