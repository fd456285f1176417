#pragma once
#include <cstdint>

// The standard CRC-32 (ISO 3309, zlib): reflected polynomial 0x04C11DB7, register preset to all
// ones, result inverted. Used to notice that a file opened for editing has changed. Safe to use
// from several threads.
class Xcrc
{
public:
  Xcrc();

  // Over the text's bytes up to its NUL; 0 for an empty or null text.
  uint32_t getCRC(char const* text) const;
  // 0 for no bytes (a length of 0 or less, or null data).
  uint32_t getCRC(char const* data, int length) const;
};
