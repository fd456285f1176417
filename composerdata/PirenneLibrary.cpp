// The composer data library's module entry: a plain module object with no behaviour of its own.
// Loading the module registers its persistent classes; its singletons are made by the skill sets.
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("Brosnet\nQuenmar\nVelmoor\nPendrith");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
