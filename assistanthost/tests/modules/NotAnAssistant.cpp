// A module in the plug-in folder that is no personal-assistant plug-in: its entry returns a
// plain module object.
#include "utility/PLibrary.h"

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
