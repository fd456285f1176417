#pragma once
// For the targets whose code under test reads a file: the input written whole to a file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Aborts when the file cannot be written, as the run would test nothing.
inline void WriteFuzzInput(std::string const& path, uint8_t const* data, size_t size)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size && std::fwrite(data, 1, size, file) != size))
    std::abort();
  std::fclose(file);
}
