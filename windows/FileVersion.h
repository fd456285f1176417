#pragma once
#include "utility/XString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class PTime;

// A library's own answer to "which version are you", through its export "DllGetVersion".
struct _DllVersionInfo
{
  uint32_t size;
  uint32_t major;
  uint32_t minor;
  uint32_t buildNumber;
  uint32_t platformId;
};

// Reads the version record of one of our modules (VeskModuleVersion.h): the four-part version, the texts
// "FileVersion" and "ProductVersion", and the build date; compares version texts ("2007.3.7.0": up to four
// decimal numbers separated by ".", missing ones 0).
class FileVersion
{
public:
  enum BuildDateType
  {
    FromFileVersion = 0,
    FromProductVersion = 1
  };

  FileVersion();
  FileVersion(FileVersion const&) = default;
  FileVersion& operator=(FileVersion const&) = default;
  virtual ~FileVersion();

  // out receives the four numbers joined by separator; 1 when the record was read and is valid, else 0
  // (out unchanged). The record is read from the file; the module is not loaded, so none of its code runs.
  int getFileVersionInformation(char const* path, XString& out, unsigned int level, char const* separator);
  // A text of the last record read, in the current translation; empty when there is none.
  XString getValue(char const* name);
  void disectVersion(char const* text, int32_t& a, int32_t& b, int32_t& c, int32_t& d);
  // 1, 0 or -1; level 1 to 4 compares only that part. Throws XException for an empty version.
  int compareVersion(char const* a, char const* b, unsigned int level);
  // -2 when the file's version cannot be read; throws XException for an empty version.
  int compareFileVersion(char const* path, char const* version, unsigned int level);
  // The same for a loaded module (a dlopen handle; null is the running program).
  int compareFileVersion(void* module, char const* version, unsigned int level);
  // 1 when the build date was found and set into out.
  int getBuildDate(char const* path, PTime& out, BuildDateType type);
  // 1 when the library exports "DllGetVersion" and it reports success; the library stays loaded.
  static int DllGetVersion(char const* path, _DllVersionInfo& info);

private:
  // The fields of the fixed version record, in its order.
  struct FixedInfo
  {
    uint32_t signature = 0;
    uint32_t structVersion = 0;
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t flagsMask = 0;
    uint32_t flags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
    uint32_t fileDateMS = 0;
    uint32_t fileDateLS = 0;
  };

  FixedInfo m_fixedInfo;
  // The texts of the last record read, by their full names ("\StringFileInfo\<language><code page>\Name").
  // Copies share it, so none frees it under another.
  std::shared_ptr<std::map<std::string, std::string> const> m_block;
  uint16_t m_language = 0;
  uint16_t m_codePage = 0;
};
