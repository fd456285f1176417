// The calendar data library's module entry: a plain module object with no behaviour of its own.
// Loading the module registers its persistent classes; the calendar skill set makes its singleton.
#include "utility/PLibrary.h"

DECLARE_PLIBRARY_DEPENDENCIES("Brenlow\nBrosnet\nVelmoor\n");

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
