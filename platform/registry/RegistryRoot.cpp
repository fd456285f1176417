#include "platform/registry/RegistryRoot.h"

char const* registryRootName(RegistryRoot root)
{
  switch (root) {
  case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
  case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
  case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
  case RegistryRoot::Users: return "HKEY_USERS";
  }
  return "";
}

bool registryRootFromName(std::string_view name, RegistryRoot& root)
{
  for (RegistryRoot candidate : kAllRegistryRoots) {
    if (name == registryRootName(candidate)) {
      root = candidate;
      return true;
    }
  }
  return false;
}
