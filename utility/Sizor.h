#pragma once

#include "utility/BufferName.h"

// A single file compressed into a companion file named with ".siz" added. The companion holds
// one compressed buffer (Buffer::compress) whose content is the file's access time and
// modification time (4 bytes each, little-endian, seconds since 1970) and then its bytes; it
// carries the file's two times itself as well.
class Sizor
{
public:
  Sizor() = delete;

  // Writes path + ".siz" and, when asked, deletes the source.
  static void SizFile(char const* path, bool deleteSource);
  // Restores the file named by the path without its ".siz" (which must end it, in lower case)
  // and, when asked, deletes the ".siz" file.
  static void UnsizFile(char const* path, bool deleteSource);
  // Restores the file from a ".siz" file's content; the buffer is uncompressed in place.
  static void Unsiz(Buffer& data, char const* destinationPath);
};
