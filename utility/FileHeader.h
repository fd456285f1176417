#pragma once
#include "utility/XString.h"

#include <cstdint>

// One entry of a packed archive in memory: its name, times and where its stored data lies.
class FileHeader
{
public:
  // The invalid entry that marks the end of an archive.
  FileHeader();
  FileHeader(XString const& name, uint32_t length, int32_t accessTime, int32_t modTime, int64_t position);
  FileHeader(FileHeader const&) = default;
  FileHeader& operator=(FileHeader const&) = default;
  virtual ~FileHeader();

  // A name, and a place for the data.
  bool isValid() const;

  // Seconds since 1970.
  int32_t accessTime;
  XString name;
  // The stored (compressed) size.
  uint32_t length;
  int32_t modTime;
  // The archive offset at which the data begins, -1 when there is none; 0 marks the head, whose
  // bytes lie uncompressed at the start of the archive.
  int64_t position;
};
