#include "utility/Xcrc.h"

#include <zlib.h>

#include <cstring>

namespace
{
uint32_t crcOf(char const* data, size_t length)
{
  if (!data || length == 0)
    return 0;
  return uint32_t(crc32_z(0L, reinterpret_cast<Bytef const*>(data), length));
}
}

Xcrc::Xcrc() = default;

uint32_t Xcrc::getCRC(char const* text) const
{
  return crcOf(text, text ? std::strlen(text) : 0);
}

uint32_t Xcrc::getCRC(char const* data, int length) const
{
  return crcOf(data, length > 0 ? size_t(length) : 0);
}
