#include "platform/registry/RegistryKey.h"

#include "platform/registry/RegistryName.h"

#include <algorithm>

RegistryKey::RegistryKey(std::string name)
  : m_name(std::move(name))
{
}

RegistryKey::RegistryKey(RegistryKey const& other)
  : m_name(other.m_name), m_values(other.m_values), m_foldedValueNames(other.m_foldedValueNames)
{
  for (auto const& [folded, key] : other.m_subKeys)
    m_subKeys.emplace(folded, std::make_unique<RegistryKey>(*key));
}

RegistryKey* RegistryKey::subKey(std::string_view name)
{
  auto found = m_subKeys.find(RegistryName::fold(name));
  return found == m_subKeys.end() ? nullptr : found->second.get();
}

RegistryKey const* RegistryKey::subKey(std::string_view name) const
{
  return const_cast<RegistryKey*>(this)->subKey(name);
}

RegistryKey& RegistryKey::makeSubKey(std::string_view name)
{
  auto& slot = m_subKeys[RegistryName::fold(name)];
  if (!slot)
    slot = std::make_unique<RegistryKey>(std::string(name));
  return *slot;
}

bool RegistryKey::removeSubKey(std::string_view name)
{
  return m_subKeys.erase(RegistryName::fold(name)) > 0;
}

std::vector<RegistryKey const*> RegistryKey::subKeys() const
{
  std::vector<RegistryKey const*> keys;
  keys.reserve(m_subKeys.size());
  for (auto const& entry : m_subKeys)
    keys.push_back(entry.second.get());
  return keys;
}

size_t RegistryKey::height() const
{
  size_t height = 0;
  for (auto const& entry : m_subKeys)
    height = std::max(height, entry.second->height() + 1);
  return height;
}

RegistryValue const* RegistryKey::value(std::string_view name) const
{
  auto found = std::find(m_foldedValueNames.begin(), m_foldedValueNames.end(), RegistryName::fold(name));
  return found == m_foldedValueNames.end() ? nullptr : &m_values[found - m_foldedValueNames.begin()].value;
}

void RegistryKey::setValue(std::string_view name, RegistryValue value)
{
  std::string folded = RegistryName::fold(name);
  auto found = std::find(m_foldedValueNames.begin(), m_foldedValueNames.end(), folded);
  if (found != m_foldedValueNames.end()) {
    m_values[found - m_foldedValueNames.begin()].value = std::move(value);
    return;
  }
  m_values.push_back({std::string(name), std::move(value)});
  m_foldedValueNames.push_back(std::move(folded));
}

bool RegistryKey::removeValue(std::string_view name)
{
  auto found = std::find(m_foldedValueNames.begin(), m_foldedValueNames.end(), RegistryName::fold(name));
  if (found == m_foldedValueNames.end())
    return false;
  m_values.erase(m_values.begin() + (found - m_foldedValueNames.begin()));
  m_foldedValueNames.erase(found);
  return true;
}

void RegistryKey::mergeFrom(RegistryKey const& source)
{
  for (auto const& named : source.m_values)
    setValue(named.name, named.value);
  for (auto const& entry : source.m_subKeys)
    makeSubKey(entry.second->name()).mergeFrom(*entry.second);
}

bool RegistryKey::operator==(RegistryKey const& other) const
{
  if (m_name != other.m_name || m_values != other.m_values || m_subKeys.size() != other.m_subKeys.size())
    return false;
  return std::equal(m_subKeys.begin(), m_subKeys.end(), other.m_subKeys.begin(),
                    [](auto const& a, auto const& b) { return a.first == b.first && *a.second == *b.second; });
}
