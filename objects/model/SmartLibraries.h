#pragma once
#include "utility/PLibraries.h"

#include <cstdint>

class XString;

// The data libraries of the process: the modules that register the persistent classes of the
// system, loaded once per process by the first session that asks for them.
class SmartLibraries : public PLibraries
{
public:
  SmartLibraries() = default;

  // Loads every library of the installation's "smartlib" folder (and its subfolders), each
  // entered with loaderPath, or with configPath when loaderPath is null. Later calls do nothing.
  void loadDataLibraries(char const* configPath, char const* loaderPath);
  bool shouldLoadPLibrary(char const* fileName, char const* folder) override;
  bool isLoaded() const { return loaded != 0; }

protected:
  // The "smartlib" folder beside the running program, with a trailing separator. The
  // configuration file can come from the command line, so its folder never decides which code
  // the process runs.
  void getLibraryPath(char const* configPath, XString& folder);

private:
  int32_t loaded = 0;
};
