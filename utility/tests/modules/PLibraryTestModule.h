#pragma once
// What every test module shares: an interface object that records what happens to the module.
// Each event is one line "<event> <module>[ <detail>]" appended to "modules.log" in the loader's
// folder, so a test sees the order of entries, deletions and unloads across modules.
#include "utility/PLibrary.h"

#include <cstdio>
#include <cstring>

#ifndef PLIBRARY_TEST_MODULE_NAME
#error "each test module is built with its name"
#endif

namespace
{
// Plain storage: it must still be there when the module's unload hook runs.
char logPath[4096];

void logEvent(char const* event, char const* detail = "")
{
  if (!logPath[0])
    return;
  if (FILE* log = std::fopen(logPath, "a"))
  {
    std::fprintf(log, "%s %s%s%s\n", event, PLIBRARY_TEST_MODULE_NAME, *detail ? " " : "", detail);
    std::fclose(log);
  }
}

[[maybe_unused]] void startLog(char const* loaderFolder)
{
  std::snprintf(logPath, sizeof logPath, "%smodules.log", loaderFolder ? loaderFolder : "");
}

class TestModule : public PLibrary
{
public:
  void initLibrary(char const* path, char const* loaderFileName, char const* loaderFolder) override
  {
    char detail[8192];
    std::snprintf(detail, sizeof detail, "%s %s %s", path, loaderFileName, loaderFolder);
    logEvent("init", detail);
  }

protected:
  ~TestModule() override { logEvent("delete"); }
};

[[gnu::destructor]] void logUnload()
{
  logEvent("unload");
}
} // namespace
