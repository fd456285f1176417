#pragma once
#include <string_view>

// The four root keys, in the order in which the Windows names are tried.
enum class RegistryRoot
{
  ClassesRoot,
  CurrentUser,
  LocalMachine,
  Users
};

inline constexpr RegistryRoot kAllRegistryRoots[] = {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,
                                                     RegistryRoot::LocalMachine, RegistryRoot::Users};

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or "HKEY_USERS".
char const* registryRootName(RegistryRoot root);
// True and the root whose name is exactly `name` (case-sensitive, as the paths of callers are matched).
bool registryRootFromName(std::string_view name, RegistryRoot& root);
