#include "windows/FileVersion.h"

#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "windows/ModuleVersionFile.h"
#include "windows/VeskModuleVersion.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace
{

link_map* linkMapOf(void* handle)
{
  link_map* map = nullptr;
  return ::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

std::string stringKey(uint16_t language, uint16_t codePage, char const* name)
{
  char key[256];
  std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", language, codePage, name ? name : "");
  return key;
}

// The C atol rule: leading blanks, a sign and digits; anything after them ends the number.
int32_t leadingNumber(char const* text)
{
  long long value = std::strtoll(text, nullptr, 10);
  return static_cast<int32_t>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, value)));
}

} // namespace

FileVersion::FileVersion() = default;

FileVersion::~FileVersion() = default;

int FileVersion::getFileVersionInformation(char const* path, XString& out, unsigned int, char const* separator)
{
  m_codePage = 1252;
  m_fixedInfo = FixedInfo();
  VeskModuleVersionRecord record;
  if (!path || ::access(path, F_OK) != 0 || !ModuleVersionFile::Read(path, record))
    return 0;

  auto block = std::make_shared<std::map<std::string, std::string>>();
  (*block)[stringKey(record.language, record.codePage, "FileVersion")] = record.fileVersionText;
  (*block)[stringKey(record.language, record.codePage, "ProductVersion")] = record.productVersionText;
  m_block = block;

  m_fixedInfo.signature = record.signature;
  m_fixedInfo.structVersion = record.structVersion;
  m_fixedInfo.fileVersionMS = uint32_t(record.fileVersion[0]) << 16 | record.fileVersion[1];
  m_fixedInfo.fileVersionLS = uint32_t(record.fileVersion[2]) << 16 | record.fileVersion[3];
  m_fixedInfo.productVersionMS = uint32_t(record.productVersion[0]) << 16 | record.productVersion[1];
  m_fixedInfo.productVersionLS = uint32_t(record.productVersion[2]) << 16 | record.productVersion[3];
  m_language = record.language;
  m_codePage = record.codePage;

  char const* between = separator ? separator : "";
  out.empty();
  out << (m_fixedInfo.fileVersionMS >> 16) << between << (m_fixedInfo.fileVersionMS & 0xFFFF) << between
      << (m_fixedInfo.fileVersionLS >> 16) << between << (m_fixedInfo.fileVersionLS & 0xFFFF);
  return m_fixedInfo.signature == VeskModuleVersionRecord::kSignature ? 1 : 0;
}

XString FileVersion::getValue(char const* name)
{
  if (!m_block)
    return XString();
  auto entry = m_block->find(stringKey(m_language, m_codePage, name));
  return entry == m_block->end() ? XString() : XString(entry->second.c_str());
}

void FileVersion::disectVersion(char const* text, int32_t& a, int32_t& b, int32_t& c, int32_t& d)
{
  std::string parts[4];
  size_t part = 0;
  // Parts after the fourth are not read.
  for (char const* at = text ? text : ""; *at && part < 4; ++at) {
    if (*at == '.')
      ++part;
    else
      parts[part].push_back(*at);
  }
  int32_t* numbers[4] = {&a, &b, &c, &d};
  for (size_t i = 0; i < 4; ++i)
    *numbers[i] = parts[i].empty() ? 0 : leadingNumber(parts[i].c_str());
}

int FileVersion::compareVersion(char const* a, char const* b, unsigned int level)
{
  if (!a || !*a || !b || !*b)
    throw XException("Input version is empty");
  int32_t left[4], right[4];
  disectVersion(a, left[0], left[1], left[2], left[3]);
  disectVersion(b, right[0], right[1], right[2], right[3]);
  auto compare = [](int32_t x, int32_t y) { return x > y ? 1 : x < y ? -1 : 0; };
  if (level >= 1 && level <= 4)
    return compare(left[level - 1], right[level - 1]);
  for (int i = 0; i < 4; ++i)
    if (int result = compare(left[i], right[i]))
      return result;
  return 0;
}

int FileVersion::compareFileVersion(char const* path, char const* version, unsigned int level)
{
  if (!version || !*version)
    throw XException("Input version to compare against is empty");
  XString fileVersion;
  if (!getFileVersionInformation(path, fileVersion, level, "."))
    return -2;
  return compareVersion(fileVersion, version, level);
}

int FileVersion::compareFileVersion(void* module, char const* version, unsigned int level)
{
  if (!version || !*version)
    throw XException("Input version to compare against is empty");
  XString path;
  if (!module) {
    path = FileFP::GetAppPath();
  } else if (link_map* map = linkMapOf(module)) {
    path = map->l_name && *map->l_name ? XString(map->l_name) : FileFP::GetAppPath();
  }
  if (path.isEmpty()) {
    XException error("Failed to retrieve full path to module.\n");
    error << "Error Code: " << int32_t(errno);
    throw error;
  }
  return compareFileVersion(path.getConst(), version, level);
}

int FileVersion::getBuildDate(char const* path, PTime& out, BuildDateType type)
{
  char const* entry = type == FromProductVersion ? "ProductVersion" : "FileVersion";
  XString version;
  if (!getFileVersionInformation(path, version, 0, "."))
    return 0;
  XString text = getValue(entry);
  char separator = text.find(',') >= 0 ? ',' : text.find('.') >= 0 ? '.' : '\0';
  if (!separator)
    return 0;
  XStringList parts;
  parts.split(text, separator);
  if (parts.getLength() < 4)
    return 0;
  XString date, time;
  for (uint32_t i = 0; i < 4; ++i) {
    XString part(parts.getAtIndex(i));
    part.trim();
    if (part.getLength() == 1)
      part = (XString("0") << part.getConst()).getConst();
    (i < 3 ? date : time) << part.getConst();
  }
  time << "0000";
  out.setDateTime(static_cast<uint32_t>(std::strtoul(date, nullptr, 10)), static_cast<uint32_t>(std::strtoul(time, nullptr, 10)));
  return 1;
}

int FileVersion::DllGetVersion(char const* path, _DllVersionInfo& info)
{
  void* library = path ? ::dlopen(path, RTLD_LAZY | RTLD_LOCAL) : nullptr;
  if (!library)
    return 0;
  using Export = int32_t (*)(_DllVersionInfo*);
  auto answer = reinterpret_cast<Export>(::dlsym(library, "DllGetVersion"));
  if (!answer)
    return 0;
  info = _DllVersionInfo();
  info.size = sizeof(_DllVersionInfo);
  return answer(&info) >= 0 ? 1 : 0;
}
