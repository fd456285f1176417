// The profile library's module entry: a plain module object with no behaviour of its own.
#include "utility/PLibrary.h"

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
