// Feeds arbitrary bytes to the ini reader behind the recent-file list: it must never crash, a file it
// wrote must read back the same, and every entry must survive being written into a section again.
#include "windows/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string text(reinterpret_cast<char const*>(data), size);
  IniFile ini;
  ini.parse(text);
  std::string written = ini.text();
  IniFile again;
  again.parse(written);
  if (again.text() != written)
    std::abort();

  // The first line's text serves as a section name; the entries of that section, written back, read the same.
  std::string section = text.substr(0, text.find_first_of("\r\n"));
  std::vector<IniFile::Entry> entries = ini.entries(section);
  entries.push_back({text, text});
  IniFile rewritten;
  rewritten.parse(written);
  rewritten.replaceSection("Recent", entries);
  IniFile reread;
  reread.parse(rewritten.text());
  if (reread.entries("Recent") != entries)
    std::abort();
  return 0;
}
