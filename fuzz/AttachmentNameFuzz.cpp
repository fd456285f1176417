// Feeds arbitrary attachment names, as a mail may carry them, to the Email assistant's attachment
// folder: every name gives a non-empty base name that is one plain element (no separator, control
// character or "~", not only dots), and each copy lands directly inside the folder under a name of
// its own, even when the same name comes twice.
#include "assistants/collaboration/pages/AttachmentFolder.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
bool isPlainElement(std::string const& name)
{
  if (name.empty() || name.find_first_not_of('.') == std::string::npos)
    return false;
  for (char const c : name)
    if (c == '/' || c == '\\' || c == '~' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  return name.size() <= AttachmentFolder::kMaxNameBytes + 16;
}

std::string parentFolder()
{
  char const* const tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string_view const name(reinterpret_cast<char const*>(data), size);
  std::string const base = AttachmentFolder::SafeBaseName(name);
  if (!isPlainElement(base) || base.size() > AttachmentFolder::kMaxNameBytes)
    std::abort();

  AttachmentFolder folder(parentFolder());
  std::string const first = folder.save(name, "1");
  std::string const second = folder.save(name, "2");
  std::string const inside = folder.path() + '/';
  for (std::string const& path : {first, second}) {
    if (path.compare(0, inside.size(), inside) != 0 || !isPlainElement(path.substr(inside.size())))
      std::abort();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      std::abort();
  }
  if (first == second)
    std::abort();
  return 0;
}
