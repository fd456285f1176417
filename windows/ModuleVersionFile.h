#pragma once
#include "windows/VeskModuleVersion.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// Finds the version record of a module in its ELF file (the section VESK_MODULE_VERSION_SECTION)
// by reading the file's section headers: the module is never loaded, so none of its code runs. Everything
// the file says is checked against its size first, so a damaged or hostile file gives false, never a read
// outside it.
class ModuleVersionFile
{
public:
  // Reads size bytes at offset into out; false when they are not all there.
  using ReadAt = std::function<bool(uint64_t offset, void* out, size_t size)>;

  // The first record of the section, from a file of fileSize bytes read through readAt. False when the
  // file is not an ELF file of this machine's kind, has no such section, or the record is cut off or
  // lacks its signature.
  static bool Find(uint64_t fileSize, ReadAt const& readAt, VeskModuleVersionRecord& out);

  // The same on the regular file at path (a program, library or plug-in, running or not).
  static bool Read(char const* path, VeskModuleVersionRecord& out);
};
