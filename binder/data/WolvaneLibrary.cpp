// The binder data library's module entry: a plain module object with no behaviour of its own.
// Loading the module registers its persistent classes.
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("Quenmar\nBrosnet\nVelmoor\nPendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
