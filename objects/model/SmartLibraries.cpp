#include "objects/model/SmartLibraries.h"

#include "utility/FileFP.h"
#include "utility/PLibrary.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <climits>
#include <unistd.h>

namespace
{
XString programPath()
{
  char path[PATH_MAX];
  ssize_t const length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    throw XException("Unable to find the folder of the running program.");
  path[length] = '\0';
  return XString(path);
}
}

void SmartLibraries::loadDataLibraries(char const* configPath, char const* loaderPath)
{
  if (loaded)
    return;
  XString folder;
  getLibraryPath(configPath, folder);
  loaded = 1;
  loadPLibraries(folder, loaderPath ? loaderPath : configPath);
}

bool SmartLibraries::shouldLoadPLibrary(char const* fileName, char const*)
{
  return PLibrary::IsLibrary(fileName);
}

void SmartLibraries::getLibraryPath(char const*, XString& folder)
{
  folder = programPath();
  FileFP::RemoveFilename(folder);
  FileFP::AddFilename(folder, "smartlib");
  FileFP::AddPathSeparator(folder);
}
