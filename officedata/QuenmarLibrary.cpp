// The office data library's module entry: a plain module object with no behaviour of its own.
// Loading the module registers its persistent classes, so that answers and files name them.
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("Brosnet\nVelmoor\nPendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
