#pragma once
#include "platform/registry/RegistryValue.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One key of the tree in memory: its name as written, its values in the order they were first set,
// and its subkeys in case-insensitive name order. Lookups ignore case.
class RegistryKey
{
public:
  // Keys nest at most this deep below a root, as on Windows; it also bounds the recursion over a tree.
  static constexpr size_t kMaxDepth = 512;

  explicit RegistryKey(std::string name);
  RegistryKey(RegistryKey const& other);
  RegistryKey& operator=(RegistryKey const&) = delete;

  std::string const& name() const { return m_name; }

  RegistryKey* subKey(std::string_view name);
  RegistryKey const* subKey(std::string_view name) const;
  // The subkey of that name, made when missing (a new key keeps the case given here).
  RegistryKey& makeSubKey(std::string_view name);
  bool removeSubKey(std::string_view name);
  std::vector<RegistryKey const*> subKeys() const;
  size_t subKeyCount() const { return m_subKeys.size(); }
  // How many levels of subkeys lie below this key (0 for a key without subkeys).
  size_t height() const;

  RegistryValue const* value(std::string_view name) const;
  // Replaces the value of that name in place (the stored name keeps its case), or appends a new one.
  void setValue(std::string_view name, RegistryValue value);
  bool removeValue(std::string_view name);
  std::vector<RegistryNamedValue> const& values() const { return m_values; }

  // Copies every value and subkey of source into this key, replacing values of the same name and
  // merging into subkeys of the same name.
  void mergeFrom(RegistryKey const& source);

  bool operator==(RegistryKey const& other) const;

private:
  std::string m_name;
  std::vector<RegistryNamedValue> m_values;
  std::vector<std::string> m_foldedValueNames;    // beside m_values, same order
  std::map<std::string, std::unique_ptr<RegistryKey>> m_subKeys;    // by folded name
};
