#pragma once
#include <cstdint>

// The pieces that packed archives and ".siz" files share: 32-bit little-endian numbers and
// file times, which these formats keep as signed 32-bit seconds since 1970.
struct ArchiveFormat
{
  static void PutUint32(unsigned char* out, uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      out[i] = static_cast<unsigned char>(v >> (8 * i));
  }
  static uint32_t GetUint32(unsigned char const* in)
  {
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
  }
  // A time that the 32-bit field cannot hold is kept at its nearest limit, not wrapped around.
  static int32_t FileTime(int64_t seconds)
  {
    return seconds > INT32_MAX ? INT32_MAX : seconds < INT32_MIN ? INT32_MIN : int32_t(seconds);
  }
  // Makes the folders above a file about to be written, when the path names any.
  static void CreateFolderOf(char const* path);
};
