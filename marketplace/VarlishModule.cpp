// The module entry of the marketplace window's form: a plain module object. A loader that enters
// it loads the marketplace data and the profile libraries first.
#include "utility/PLibrary.h"

#include <new>

DECLARE_PLIBRARY_DEPENDENCIES("Pelthan\nPendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) PLibrary;
}
