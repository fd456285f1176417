#pragma once
// A new folder for a benchmark run's files (a state file, a database), removed with them.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

struct ScratchFolder
{
  std::string path;
  explicit ScratchFolder(char const* name)
  {
    char const* const temporary = std::getenv("TMPDIR");
    path = std::string(temporary && *temporary ? temporary : "/tmp") + "/" + name + "-XXXXXX";
    if (!mkdtemp(path.data()))
      throw std::runtime_error("cannot make a scratch folder");
  }
  ~ScratchFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(ScratchFolder const&) = delete;
  ScratchFolder& operator=(ScratchFolder const&) = delete;
};
