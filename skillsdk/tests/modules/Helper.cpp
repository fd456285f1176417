// A module that a dependency list names but that is not a skill set: a plain module object.
#include "utility/PLibrary.h"

#include <cstdio>

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  char path[4096];
  std::snprintf(path, sizeof path, "%sskillsets.log", loaderFolder ? loaderFolder : "");
  if (FILE* log = std::fopen(path, "a")) {
    std::fprintf(log, "enter Helper\n");
    std::fclose(log);
  }
  return new PLibrary;
}
