// Feeds arbitrary byte strings to the check of names from the digital file store: each is either
// refused, or joined to a folder as exactly one more element, so that no name can reach outside
// the folder. The first byte picks the folder, the rest is the name (NUL bytes included).
#include "documents/transfer/LocalName.h"
#include "utility/XException.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
// Folders as members pick them: absolute, relative, with a trailing separator, with dots.
char const* const kFolders[] = {"/home/jo/Export", "/home/jo/Export/", "out", "", "/", "../a/./b", "C:\\Export\\"};

bool isSeparator(char c)
{
  return c == '/' || c == '\\';
}

// The name is one element that no system reads as a step up, a step in place or a second line.
bool isOneElement(std::string_view name)
{
  if (name.empty() || name == "." || name == "..")
    return false;
  for (char const c : name)
    if (isSeparator(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  if (size == 0)
    return 0;
  std::string const folder = kFolders[data[0] % (sizeof kFolders / sizeof kFolders[0])];
  std::string_view const name(reinterpret_cast<char const*>(data + 1), size - 1);
  std::string joined;
  try
  {
    joined = LocalName::Join(folder.c_str(), name).getConst();
  }
  catch (XException const&)
  {
    if (isOneElement(name))
      std::abort();  // a fit name was refused
    return 0;
  }
  if (!isOneElement(name))
    std::abort();
  // The folder, one separator when it has none at its end, and the name: nothing else.
  std::string expected = folder;
  if (!expected.empty() && !isSeparator(expected.back()))
    expected += '/';
  expected += name;
  if (joined != expected || !LocalName::IsBelow(folder.c_str(), joined.c_str()))
    std::abort();
  return 0;
}
