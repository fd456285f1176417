#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

using KeyPath = std::vector<std::string_view>;

constexpr char const* kMachineFolderVariable = "VESK_MACHINE_REGISTRY_DIR";
constexpr char const* kFileName = "registry";

std::string_view withoutTrailingSeparators(std::string_view path)
{
  while (!path.empty() && path.back() == '\\')
    path.remove_suffix(1);
  return path;
}

// False when a key name in the path is empty (a leading or doubled backslash) or holds a NUL byte, or
// when the path is deeper than keys may nest.
bool splitKeyPath(std::string_view path, KeyPath& parts)
{
  path = withoutTrailingSeparators(path);
  parts.clear();
  if (path.empty())
    return true;
  size_t at = 0;
  for (;;) {
    size_t next = path.find('\\', at);
    std::string_view part = path.substr(at, next == std::string_view::npos ? next : next - at);
    if (part.empty() || part.find('\0') != std::string_view::npos)
      return false;
    parts.push_back(part);
    if (parts.size() > RegistryKey::kMaxDepth)
      return false;
    if (next == std::string_view::npos)
      return true;
    at = next + 1;
  }
}

std::string fullName(RegistryRoot root, std::string_view path)
{
  path = withoutTrailingSeparators(path);
  std::string name = registryRootName(root);
  if (!path.empty())
    name += "\\" + std::string(path);
  return name;
}

RegistryResult malformedPath(RegistryRoot root, std::string_view path)
{
  return {RegistryStatus::InvalidArgument,
          "The registry key path \"" + fullName(root, path) + "\" holds an empty key name or a NUL byte, or is deeper than "
                                            + std::to_string(RegistryKey::kMaxDepth) + " keys."};
}

RegistryResult missingKey(RegistryRoot root, std::string_view path)
{
  return {RegistryStatus::NotFound, "The registry key \"" + fullName(root, path) + "\" does not exist."};
}

RegistryResult missingValue(RegistryRoot root, std::string_view path, std::string_view name)
{
  std::string which = name.empty() ? std::string("default value") : "value \"" + std::string(name) + "\"";
  return {RegistryStatus::NotFound, "The registry key \"" + fullName(root, path) + "\" has no " + which + "."};
}

RegistryResult malformedValueName()
{
  return {RegistryStatus::InvalidArgument, "A registry value name holds a NUL byte."};
}

template <typename Key>
Key* findKey(Key& root, KeyPath const& parts)
{
  Key* key = &root;
  for (std::string_view part : parts) {
    key = key->subKey(part);
    if (!key)
      return nullptr;
  }
  return key;
}

// Makes every missing key on the path; `made` is set when one was made.
RegistryKey& makeKey(RegistryKey& root, KeyPath const& parts, bool& made)
{
  RegistryKey* key = &root;
  for (std::string_view part : parts) {
    RegistryKey* next = key->subKey(part);
    if (!next) {
      next = &key->makeSubKey(part);
      made = true;
    }
    key = next;
  }
  return *key;
}

std::string homeFolder()
{
  char const* home = std::getenv("HOME");
  if (home && *home)
    return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/";
}

// An XDG base folder: the variable when it holds an absolute path, as the XDG rules ask, else its default below home.
std::string xdgFolder(char const* variable, char const* belowHome)
{
  char const* value = std::getenv(variable);
  if (value && value[0] == '/')
    return value;
  return homeFolder() + "/" + belowHome;
}

bool isUserRoot(RegistryRoot root)
{
  return root == RegistryRoot::CurrentUser || root == RegistryRoot::Users;
}

uint32_t length32(size_t length)
{
  return static_cast<uint32_t>(std::min<size_t>(length, UINT32_MAX));
}

} // namespace

RegistryStore::RegistryStore()
  : RegistryStore(defaultUserFile(), defaultMachineFile())
{
}

RegistryStore::RegistryStore(std::string userFile, std::string machineFile)
  : m_userHive(std::make_unique<RegistryHive>(std::move(userFile),
                                              std::vector<RegistryRoot>{RegistryRoot::CurrentUser, RegistryRoot::Users}, 0600)),
    m_machineHive(std::make_unique<RegistryHive>(
        std::move(machineFile), std::vector<RegistryRoot>{RegistryRoot::ClassesRoot, RegistryRoot::LocalMachine}, 0644))
{
}

RegistryStore::~RegistryStore() = default;

RegistryStore& RegistryStore::instance()
{
  static RegistryStore store;
  return store;
}

std::string RegistryStore::defaultUserFile()
{
  return xdgFolder("XDG_CONFIG_HOME", ".config") + "/Vesk/" + kFileName;
}

std::string RegistryStore::defaultMachineFile()
{
  char const* folder = std::getenv(kMachineFolderVariable);
  if (folder && *folder)
    return std::string(folder) + "/" + kFileName;
  return xdgFolder("XDG_DATA_HOME", ".local/share") + "/Vesk/machine/" + kFileName;
}

std::string const& RegistryStore::fileOf(RegistryRoot root) const
{
  return hiveOf(root).path();
}

RegistryHive& RegistryStore::hiveOf(RegistryRoot root) const
{
  return isUserRoot(root) ? *m_userHive : *m_machineHive;
}

template <typename Use>
RegistryResult RegistryStore::withKey(RegistryRoot root, std::string_view keyPath, Use const& use) const
{
  KeyPath parts;
  if (!splitKeyPath(keyPath, parts))
    return malformedPath(root, keyPath);
  std::shared_ptr<RegistryRootKeys const> roots;
  RegistryResult read = hiveOf(root).read(roots);
  if (!read)
    return read;
  RegistryKey const* key = findKey(roots->at(root), parts);
  if (!key)
    return missingKey(root, keyPath);
  return use(*key);
}

template <typename Change>
RegistryResult RegistryStore::changeKey(RegistryRoot root, std::string_view keyPath, Change const& change)
{
  KeyPath parts;
  if (!splitKeyPath(keyPath, parts))
    return malformedPath(root, keyPath);
  return hiveOf(root).modify([&](RegistryRootKeys& roots, bool& changed) {
    RegistryKey* key = findKey(roots.at(root), parts);
    if (!key)
      return missingKey(root, keyPath);
    return change(*key, changed);
  });
}

RegistryResult RegistryStore::keyExists(RegistryRoot root, std::string_view keyPath) const
{
  return withKey(root, keyPath, [](RegistryKey const&) { return RegistryResult::success(); });
}

RegistryResult RegistryStore::createKey(RegistryRoot root, std::string_view keyPath)
{
  KeyPath parts;
  if (!splitKeyPath(keyPath, parts))
    return malformedPath(root, keyPath);
  return hiveOf(root).modify([&](RegistryRootKeys& roots, bool& changed) {
    makeKey(roots.at(root), parts, changed);
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::deleteKey(RegistryRoot root, std::string_view keyPath)
{
  return removeKey(root, keyPath, false);
}

RegistryResult RegistryStore::deleteTree(RegistryRoot root, std::string_view keyPath)
{
  return removeKey(root, keyPath, true);
}

RegistryResult RegistryStore::removeKey(RegistryRoot root, std::string_view keyPath, bool withSubKeys)
{
  KeyPath parts;
  if (!splitKeyPath(keyPath, parts))
    return malformedPath(root, keyPath);
  if (parts.empty())
    return {RegistryStatus::AccessDenied, std::string("The root key ") + registryRootName(root) + " cannot be deleted."};
  std::string_view name = parts.back();
  parts.pop_back();
  return hiveOf(root).modify([&](RegistryRootKeys& roots, bool& changed) {
    RegistryKey* parent = findKey(roots.at(root), parts);
    RegistryKey const* key = parent ? parent->subKey(name) : nullptr;
    if (!key)
      return missingKey(root, keyPath);
    if (!withSubKeys && key->subKeyCount() > 0)
      return RegistryResult(RegistryStatus::KeyHasSubkeys,
                            "The registry key \"" + fullName(root, keyPath) + "\" has subkeys; they must be deleted first.");
    parent->removeSubKey(name);
    changed = true;
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::copyTree(RegistryRoot sourceRoot, std::string_view sourcePath, RegistryRoot destinationRoot,
                                       std::string_view destinationPath)
{
  KeyPath sourceParts;
  KeyPath destinationParts;
  if (!splitKeyPath(sourcePath, sourceParts))
    return malformedPath(sourceRoot, sourcePath);
  if (!splitKeyPath(destinationPath, destinationParts))
    return malformedPath(destinationRoot, destinationPath);
  // Within one file the source is taken under the same lock as the change; across files, from a snapshot.
  std::unique_ptr<RegistryKey> source;
  if (&hiveOf(sourceRoot) != &hiveOf(destinationRoot)) {
    RegistryResult read = withKey(sourceRoot, sourcePath, [&](RegistryKey const& key) {
      source = std::make_unique<RegistryKey>(key);
      return RegistryResult::success();
    });
    if (!read)
      return read;
  }
  return hiveOf(destinationRoot).modify([&](RegistryRootKeys& roots, bool& changed) {
    if (!source) {
      RegistryKey const* key = findKey(roots.at(sourceRoot), sourceParts);
      if (!key)
        return missingKey(sourceRoot, sourcePath);
      source = std::make_unique<RegistryKey>(*key);
    }
    if (destinationParts.size() + source->height() > RegistryKey::kMaxDepth)
      return RegistryResult(RegistryStatus::InvalidArgument,
                            "The copy of \"" + fullName(sourceRoot, sourcePath) + "\" would nest keys deeper than "
                                + std::to_string(RegistryKey::kMaxDepth) + " levels.");
    makeKey(roots.at(destinationRoot), destinationParts, changed).mergeFrom(*source);
    changed = true;
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::getValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                       RegistryValue& out) const
{
  if (valueName.find('\0') != std::string_view::npos)
    return malformedValueName();
  return withKey(root, keyPath, [&](RegistryKey const& key) {
    RegistryValue const* value = key.value(valueName);
    if (!value)
      return missingValue(root, keyPath, valueName);
    out = *value;
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::setValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                       RegistryValue const& value)
{
  if (valueName.find('\0') != std::string_view::npos)
    return malformedValueName();
  return changeKey(root, keyPath, [&](RegistryKey& key, bool& changed) {
    RegistryValue const* current = key.value(valueName);
    if (!current || !(*current == value)) {
      key.setValue(valueName, value);
      changed = true;
    }
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::deleteValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName)
{
  if (valueName.find('\0') != std::string_view::npos)
    return malformedValueName();
  return changeKey(root, keyPath, [&](RegistryKey& key, bool& changed) {
    if (!key.removeValue(valueName))
      return missingValue(root, keyPath, valueName);
    changed = true;
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::keyInfo(RegistryRoot root, std::string_view keyPath, RegistryKeyInfo& out) const
{
  return withKey(root, keyPath, [&](RegistryKey const& key) {
    RegistryKeyInfo info;
    info.subKeyCount = length32(key.subKeyCount());
    info.valueCount = length32(key.values().size());
    for (RegistryKey const* subKey : key.subKeys())
      info.longestSubKeyName = std::max(info.longestSubKeyName, length32(subKey->name().size()));
    for (RegistryNamedValue const& named : key.values()) {
      info.longestValueName = std::max(info.longestValueName, length32(named.name.size()));
      info.longestValueData = std::max(info.longestValueData, length32(named.value.data().size()));
    }
    out = info;
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::subKeyNames(RegistryRoot root, std::string_view keyPath, std::vector<std::string>& out) const
{
  return withKey(root, keyPath, [&](RegistryKey const& key) {
    std::vector<std::string> names;
    for (RegistryKey const* subKey : key.subKeys())
      names.push_back(subKey->name());
    out = std::move(names);
    return RegistryResult::success();
  });
}

RegistryResult RegistryStore::values(RegistryRoot root, std::string_view keyPath,
                                     std::vector<RegistryNamedValue>& out) const
{
  return withKey(root, keyPath, [&](RegistryKey const& key) {
    out = key.values();
    return RegistryResult::success();
  });
}
