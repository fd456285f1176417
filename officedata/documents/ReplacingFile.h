#pragma once
// A document written to a new file beside its target, which takes the target's place only when
// it is complete: whatever fails, the target holds either its former content or the whole new
// one, never a part. A symbolic link keeps pointing at the new content.
#include "utility/XString.h"

#include <cstddef>

class ReplacingFile
{
public:
  // Throws XException "Error opening \"<path>\" for writing." when path names a folder or
  // another special file, a file that may not be written, or lies in a folder that does not
  // exist or takes no new file.
  explicit ReplacingFile(char const* path);
  // Deletes the new file unless it took the target's place.
  ~ReplacingFile();
  ReplacingFile(ReplacingFile const&) = delete;
  ReplacingFile& operator=(ReplacingFile const&) = delete;

  // Throws XException "Error while writing \"<path>\"." when the bytes cannot be written.
  void write(void const* bytes, size_t length);
  // Puts the complete file in the target's place (with the target's permissions, when there was
  // one); throws as write does.
  void commit();

private:
  [[noreturn]] void throwWriteError() const;

  XString given;
  XString target;
  XString written;
  int descriptor = -1;
};
