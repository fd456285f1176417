// The module entry of the support windows: a plain module object. A loader that enters it loads
// the messenger data, the support data and the profile libraries first.
#include "utility/PLibrary.h"

#include <new>

DECLARE_PLIBRARY_DEPENDENCIES("Velmoor\nDorwick\nPendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) PLibrary;
}
