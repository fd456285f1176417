#pragma once
#include "utility/Buffer.h"

#include <string>

// The bytes of a buffer, all of its size, and a buffer of given bytes.
inline std::string bytesOf(Buffer const& b)
{
  return std::string(b.getConst(), b.getCapacity());
}

inline Buffer bufferOf(std::string const& bytes)
{
  Buffer b;
  b.copyFrom(bytes.data(), uint32_t(bytes.size()));
  return b;
}
