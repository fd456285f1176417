#include "utility/FileHeader.h"

FileHeader::FileHeader() : FileHeader(XString(), 0, 0, 0, -1) {}

FileHeader::FileHeader(XString const& name, uint32_t length, int32_t accessTime, int32_t modTime, int64_t position)
  : accessTime(accessTime), name(name), length(length), modTime(modTime), position(position)
{
}

FileHeader::~FileHeader() = default;

bool FileHeader::isValid() const
{
  return !name.isEmpty() && position != -1;
}
