// A module with a version record whose loading leaves a mark: the file named by the environment variable
// GORSTAN_MODULE_LOADED_MARK. Reading its version must leave no mark.
#include "windows/VeskModuleVersion.h"

#include <cstdio>
#include <cstdlib>

VESK_MODULE_VERSION(4, 3, 2, 1);

__attribute__((constructor)) static void markLoaded()
{
  char const* path = std::getenv("GORSTAN_MODULE_LOADED_MARK");
  if (!path)
    return;
  if (FILE* file = std::fopen(path, "w")) {
    std::fputs("loaded", file);
    std::fclose(file);
  }
}
