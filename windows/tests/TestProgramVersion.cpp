// The test program's own version record, read while it runs.
#include "windows/VeskModuleVersion.h"

VESK_MODULE_VERSION(3, 2, 1, 0);
