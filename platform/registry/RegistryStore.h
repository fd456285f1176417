#pragma once
#include "platform/registry/RegistryResult.h"
#include "platform/registry/RegistryRoot.h"
#include "platform/registry/RegistryValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RegistryHive;
class RegistryKey;

// The counts and longest lengths (in bytes, without a terminator) of one key.
struct RegistryKeyInfo
{
  uint32_t subKeyCount = 0;
  uint32_t valueCount = 0;
  uint32_t longestSubKeyName = 0;
  uint32_t longestValueName = 0;
  uint32_t longestValueData = 0;
};

// The registry: a tree of keys with typed values under the four roots, in place of the Windows registry.
//
// A key is addressed by its root and its path below the root, the key names separated by backslashes
// ("Software\\Vesk\\Agent"; "" is the root itself; trailing backslashes are ignored). Key and value names
// compare without regard to case and keep the case they were first written with; "" is a key's default
// value. Subkeys are listed in case-insensitive name order, values in the order they were first set.
//
// HKEY_CURRENT_USER and HKEY_USERS are kept in the user's file, by default
// $XDG_CONFIG_HOME/Vesk/registry; HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT in the machine file
// "registry" in $VESK_MACHINE_REGISTRY_DIR, by default $XDG_DATA_HOME/Vesk/machine (a per-user stand-in
// for a machine-wide folder). Every change is written to its file at once; several processes may share
// the files. Each operation is safe to call from any thread and reports failure by its result, leaving
// out-parameters unchanged.
class RegistryStore
{
public:
  // On the files the environment names now.
  RegistryStore();
  RegistryStore(std::string userFile, std::string machineFile);
  ~RegistryStore();
  RegistryStore(RegistryStore const&) = delete;
  RegistryStore& operator=(RegistryStore const&) = delete;

  // The store of this process, on the files the environment names when it is first used.
  static RegistryStore& instance();
  static std::string defaultUserFile();
  static std::string defaultMachineFile();

  // The file that holds a root.
  std::string const& fileOf(RegistryRoot root) const;

  RegistryResult keyExists(RegistryRoot root, std::string_view keyPath) const;
  // Makes the key and every missing key above it; success when it exists already.
  RegistryResult createKey(RegistryRoot root, std::string_view keyPath);
  // Deletes a key that has no subkeys, with its values.
  RegistryResult deleteKey(RegistryRoot root, std::string_view keyPath);
  // Deletes a key with all its subkeys and values.
  RegistryResult deleteTree(RegistryRoot root, std::string_view keyPath);
  // Copies the values and subkeys of the source key into the destination key, which is made when missing;
  // values of the same name are replaced, subkeys of the same name are merged. The source is copied as it
  // stood before the copy, so a destination inside the source is fine.
  RegistryResult copyTree(RegistryRoot sourceRoot, std::string_view sourcePath, RegistryRoot destinationRoot,
                          std::string_view destinationPath);

  RegistryResult getValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                          RegistryValue& out) const;
  // Sets a value of an existing key.
  RegistryResult setValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                          RegistryValue const& value);
  RegistryResult deleteValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName);

  RegistryResult keyInfo(RegistryRoot root, std::string_view keyPath, RegistryKeyInfo& out) const;
  RegistryResult subKeyNames(RegistryRoot root, std::string_view keyPath, std::vector<std::string>& out) const;
  RegistryResult values(RegistryRoot root, std::string_view keyPath, std::vector<RegistryNamedValue>& out) const;

private:
  RegistryHive& hiveOf(RegistryRoot root) const;
  RegistryResult removeKey(RegistryRoot root, std::string_view keyPath, bool withSubKeys);
  // Calls `use` with the key as it stands now; fails when the path is malformed or the key is missing.
  template <typename Use>
  RegistryResult withKey(RegistryRoot root, std::string_view keyPath, Use const& use) const;
  // Calls `change` with the existing key under the file lock and writes the file when it reports a change.
  template <typename Change>
  RegistryResult changeKey(RegistryRoot root, std::string_view keyPath, Change const& change);

  std::unique_ptr<RegistryHive> m_userHive;
  std::unique_ptr<RegistryHive> m_machineHive;
};
