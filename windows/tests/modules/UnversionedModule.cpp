// A module without a version record that depends on a library with one.
#include "windows/FileVersion.h"

extern "C" __attribute__((visibility("default"))) int versionOfSomething()
{
  FileVersion version;
  return version.compareVersion("1.0", "1.0", 0);
}
