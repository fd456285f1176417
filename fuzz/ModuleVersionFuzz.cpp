// Feeds arbitrary bytes to the reader of module version records, as the content of a module file: it
// must answer true or false, never read outside the file, and a record it accepts has its signature and
// ends its texts.
#include "windows/ModuleVersionFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  ModuleVersionFile::ReadAt readAt = [data, size](uint64_t offset, void* out, size_t length) {
    if (offset > size || length > size - offset)
      std::abort();  // the reader must check every place against the file's size before reading it
    std::memcpy(out, data + offset, length);
    return true;
  };
  VeskModuleVersionRecord record;
  if (ModuleVersionFile::Find(size, readAt, record) &&
      (record.signature != VeskModuleVersionRecord::kSignature ||
       record.fileVersionText[sizeof record.fileVersionText - 1] != '\0' ||
       record.productVersionText[sizeof record.productVersionText - 1] != '\0'))
    std::abort();
  return 0;
}
