// A module with a version record of its own and a "DllGetVersion" export.
#include "windows/FileVersion.h"
#include "windows/VeskModuleVersion.h"

VESK_MODULE_VERSION(2007, 3, 7, 9);

extern "C" __attribute__((visibility("default"))) int32_t DllGetVersion(_DllVersionInfo* info)
{
  if (!info || info->size != sizeof(_DllVersionInfo))
    return -1;
  info->major = 5;
  info->minor = 4;
  info->buildNumber = 3;
  info->platformId = 2;
  return 0;
}
