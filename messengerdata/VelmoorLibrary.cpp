// The messenger data library's module entry: a plain module object with no start-up work of its
// own. A loader that enters it loads the session and profile libraries first.
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("Brosnet\nPendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
