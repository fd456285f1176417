// Gorstan's own version record.
#include "windows/VeskModuleVersion.h"

VESK_MODULE_VERSION(1, 0, 0, 0);
