// The session library's module entry: a plain module object with no behaviour of its own. A
// loader that enters it loads the profile library first.
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("Pendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
