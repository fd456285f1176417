#pragma once
// For the targets whose code under test reads a file: the input written whole to a file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The target's one input file, "<name>-<pid><suffix>" in TMPDIR (else /tmp), removed when the
// program ends.
inline std::string const& FuzzInputPath(char const* name, char const* suffix = "")
{
  static std::string const path = [&] {
    char const* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + suffix;
  }();
  static bool const removedAtExit = std::atexit([] { unlink(path.c_str()); }) == 0;
  (void)removedAtExit;
  return path;
}

// Aborts when the file cannot be written, as the run would test nothing.
inline void WriteFuzzInput(std::string const& path, uint8_t const* data, size_t size)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size && std::fwrite(data, 1, size, file) != size))
    std::abort();
  std::fclose(file);
}
