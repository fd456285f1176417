// Feeds arbitrary texts to the parse of digital paths, as they arrive from the store, messages
// and drags: every text must parse, and the path it parses to must print as a text that parses
// back to the same path, with the contact (setDigitalPath) and without it (FromPath).
#include "officedata/documents/DigitalFilePath.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const text(reinterpret_cast<char const*>(data), size);
  DigitalFilePath parsed;
  parsed.setDigitalPath(text.c_str());
  DigitalFilePath again;
  again.setDigitalPath(parsed.getDigitalPath(true));
  if (again != parsed)
    std::abort();

  DigitalFilePath const fromPath = DigitalFilePath::FromPath("C", text.c_str());
  if (DigitalFilePath::FromPath("C", fromPath.getDigitalPath(false)) != fromPath)
    std::abort();
  return 0;
}
