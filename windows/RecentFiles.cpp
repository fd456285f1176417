#include "windows/RecentFiles.h"

#include "utility/Stringer.h"
#include "windows/FilePath.h"
#include "windows/IniFile.h"

#include <exception>
#include <string>

RecentFiles::RecentFiles(char const* iniFile, char const* section, bool numbered)
  : m_numbered(numbered), m_iniFile(iniFile), m_section(section)
{
}

RecentFiles::~RecentFiles() = default;

int RecentFiles::initialize(bool verify)
{
  try {
    IniFile ini;
    if (!ini.load(m_iniFile.getConst()))
      return -1;
    for (IniFile::Entry const& entry : ini.entries(m_section.getConst())) {
      std::string path = entry.value;
      if (verify && verifyFile(path.data()) != 0)
        continue;
      size_t dot = entry.key.find('.');
      // A numbered key without its number's "." is taken whole as the name.
      std::string name = m_numbered && dot != std::string::npos ? entry.key.substr(dot + 1) : entry.key;
      m_names.addLast(name.c_str());
      m_paths.addLast(path.c_str());
    }
    return 0;
  } catch (std::exception const&) {
    return -1;
  }
}

bool RecentFiles::matches(uint32_t index, char const* name, char const* path) const
{
  char const* entryPath = m_paths.getAtIndex(index);
  if (m_numbered) {
    if (!path)
      return false;
    // An empty path is contained in every path; it stands for entries without one only.
    if (!*path)
      return !*entryPath;
    return Stringer::FindNonCaseSubstring(entryPath, path) != nullptr;
  }
  return (name && std::string(m_names.getAtIndex(index)) == name) || (path && std::string(entryPath) == path);
}

int RecentFiles::remove(char const* name, char const* path)
{
  bool removed = false;
  for (uint32_t i = m_names.getLength(); i-- > 0;)
    if (matches(i, name, path)) {
      m_names.removeAt(i);
      m_paths.removeAt(i);
      removed = true;
    }
  return removed ? 0 : -1;
}

int RecentFiles::add(char const* name, char const* path, bool save)
{
  remove(name, path);
  uint32_t before = m_names.getLength();
  try {
    m_names.addFirst(name ? name : "");
    m_paths.addFirst(path ? path : "");
  } catch (std::exception const&) {
    // The lists stay parallel: a name without its path is taken out again.
    if (m_names.getLength() > before)
      m_names.removeFirst();
    return -1;
  }
  return save ? this->save() : 0;
}

int RecentFiles::rename(char const* oldName, char const* newName)
{
  int32_t index = m_names.getIndex(oldName ? oldName : "");
  if (index < 0)
    return -1;
  m_names.setAt(m_names.getIter(static_cast<uint32_t>(index)), newName ? newName : "");
  return save();
}

int RecentFiles::getPath(char const* name, XString& out)
{
  int32_t index = m_names.getIndex(name ? name : "");
  if (index < 0)
    return -1;
  out = m_paths.getAtIndex(static_cast<uint32_t>(index));
  return 0;
}

void RecentFiles::getNames(XStringList& out)
{
  out.addLast(m_names);
}

void RecentFiles::getPaths(XStringList& out)
{
  out.addLast(m_paths);
}

bool RecentFiles::isEmpty()
{
  return m_names.isEmpty();
}

int RecentFiles::save()
{
  try {
    std::string section = m_section.getConst();
    if (section.find_first_of("\r\n") != std::string::npos)
      return -1;
    IniFile ini;
    if (!ini.load(m_iniFile.getConst()))
      return -1;
    std::vector<IniFile::Entry> entries;
    for (uint32_t i = 0; i < m_names.getLength(); ++i) {
      std::string key = m_names.getAtIndex(i);
      if (m_numbered)
        key = std::to_string(i + 1) + "." + key;
      entries.push_back({key, m_paths.getAtIndex(i)});
    }
    ini.replaceSection(section, entries);
    return ini.save(m_iniFile.getConst()) ? 0 : -1;
  } catch (std::exception const&) {
    return -1;
  }
}

int RecentFiles::verifyFile(char* path)
{
  FilePath file;
  file = path;
  return file.CanOpen() ? 0 : -1;
}
