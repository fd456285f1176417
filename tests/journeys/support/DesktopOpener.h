#pragma once
// A program made the desktop's default for some kinds of files, as the desktop's settings name it:
// its desktop entry and the default applications, in the test's own XDG folders.
#include "tests/support/TestFolder.h"
#include "windows/DesktopEntry.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The entry "<entry>.desktop", named shownName, runs program on the file.
inline void makeTheDesktopsDefault(std::string const& program, std::string const& entry, std::string const& shownName,
                                   std::vector<std::string> const& types)
{
  std::string const data = std::getenv("XDG_DATA_HOME");
  std::string const config = std::getenv("XDG_CONFIG_HOME");
  std::string defaults = "[Default Applications]\n";
  std::string listed;
  for (std::string const& type : types) {
    defaults += type + "=" + entry + ".desktop\n";
    listed += type + ";";
  }
  std::filesystem::create_directories(data + "/applications");
  TestFolder::writeFile(data + "/applications/" + entry + ".desktop",
                        "[Desktop Entry]\nType=Application\nName=" + shownName +
                          "\nExec=" + DesktopEntry::ExecArgument(program) + " %f\nMimeType=" + listed + "\n");
  TestFolder::writeFile(config + "/mimeapps.list", defaults);
}
