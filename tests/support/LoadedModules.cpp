/*
 * Lists the loaded modules, then marks each RTLD_NODELETE, which outlasts the dlclose.
 */
#include "tests/support/LoadedModules.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

void KeepLoadedModulesLoaded()
{
  std::vector<std::string> modules;
  ::dl_iterate_phdr(
    [](dl_phdr_info* info, size_t, void* found) {
      // The main program is listed with an empty name.
      if (info->dlpi_name && *info->dlpi_name)
        static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
      return 0;
    },
    &modules);
  // RTLD_NOLOAD finds modules already loaded and loads none.
  for (std::string const& module : modules)
    if (void* handle = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
      ::dlclose(handle);
}
