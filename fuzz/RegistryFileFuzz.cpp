// Feeds arbitrary bytes to the registry file reader: it must answer true or false with an error text,
// never crash, and whatever it accepts must read back the same after writing it out again.
#include "platform/registry/RegistryTextFormat.h"

#include <cstdint>
#include <cstdlib>

namespace
{
RegistryRootKeys emptyRoots()
{
  RegistryRootKeys roots;
  for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::Users})
    roots.emplace(root, RegistryKey(registryRootName(root)));
  return roots;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string_view text(reinterpret_cast<char const*>(data), size);
  RegistryRootKeys roots = emptyRoots();
  std::string error;
  if (!RegistryTextFormat::read(text, roots, error))
    return 0;
  std::string written = RegistryTextFormat::write(roots, "stamp");
  RegistryRootKeys again = emptyRoots();
  if (!RegistryTextFormat::read(written, again, error) || RegistryTextFormat::write(again, "stamp") != written)
    std::abort();
  return 0;
}
