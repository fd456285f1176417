// The module's entry point: the contact manager loads it from its "importPlugins" folder.
#include "plugins/clientsync/CCHdbSlavePlugin.h"

#include <new>

extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) CCHdbSlavePlugin;
}
