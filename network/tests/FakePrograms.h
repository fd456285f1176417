#pragma once
// Small shell scripts that stand in for outside programs, and a PATH that finds them first.
#include "tests/support/TestFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

// Writes an executable "/bin/sh" script named name into folder; returns its path.
inline std::string writeFakeProgram(std::string const& folder, std::string const& name, std::string const& body)
{
  std::string const path = folder + "/" + name;
  TestFolder::writeFile(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
  return path;
}

// Puts a folder first in PATH (or alone, with only) for the lifetime of the object.
class PathPrefix
{
public:
  explicit PathPrefix(std::string const& folder, bool only = false)
  {
    char const* current = std::getenv("PATH");
    saved = current ? current : "";
    setenv("PATH", (only ? folder : folder + ":" + saved).c_str(), 1);
  }
  ~PathPrefix() { setenv("PATH", saved.c_str(), 1); }
  PathPrefix(PathPrefix const&) = delete;
  PathPrefix& operator=(PathPrefix const&) = delete;

private:
  std::string saved;
};
