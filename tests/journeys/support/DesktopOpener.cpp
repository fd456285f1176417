#include "tests/journeys/support/DesktopOpener.h"

#include "network/tests/FakePrograms.h"
#include "tests/support/TestFolder.h"
#include "windows/DesktopEntry.h"

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <set>

namespace
{
constexpr char kDefaults[] = "[Default Applications]";

std::string folderOf(char const* variable)
{
  char const* const folder = std::getenv(variable);
  return folder ? folder : std::string();
}

// The desktop's programs and what they noted, in the member's data folder.
std::string desktopFolder()
{
  return folderOf("XDG_DATA_HOME") + "/journey-desktop";
}

// The file's whole lines: one still being written is not yet one.
std::vector<std::string> linesOf(std::string const& path)
{
  std::vector<std::string> lines;
  std::string const text = TestFolder::readFile(path);
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// A program that notes the address or file it is given in noted and ends, as a browser that
// shows it does for its caller; its entry, hidden from the desktop's lists of programs as the
// machine's own desktop keeps none there.
std::string writeNotingProgram(std::string const& name, std::string const& shownName, std::string const& types)
{
  std::string const folder = desktopFolder();
  std::string const program =
    writeFakeProgram(folder, name, "printf '%s\\n' \"$*\" >> '" + folder + "/" + name + "-opened'\n");
  std::filesystem::create_directories(folderOf("XDG_DATA_HOME") + "/applications");
  TestFolder::writeFile(folderOf("XDG_DATA_HOME") + "/applications/journey-" + name + ".desktop",
                        "[Desktop Entry]\nType=Application\nName=" + shownName + "\nNoDisplay=true\nExec=" +
                          DesktopEntry::ExecArgument(program) + " %u\nMimeType=" + types + "\n");
  return program;
}

// The member's defaults with the entry's for types put first in their group; every other line stays.
void setDefaults(std::string const& entry, std::vector<std::string> const& types)
{
  std::string const list = folderOf("XDG_CONFIG_HOME") + "/mimeapps.list";
  std::set<std::string> const replaced(types.begin(), types.end());
  std::vector<std::string> lines = linesOf(list);
  bool inDefaults = false;
  std::erase_if(lines, [&](std::string const& line) {
    if (line.starts_with('['))
      inDefaults = line == kDefaults;
    return inDefaults && replaced.count(line.substr(0, line.find('=')));
  });
  auto group = std::find(lines.begin(), lines.end(), kDefaults);
  if (group == lines.end())
    group = lines.insert(lines.begin(), kDefaults);
  for (std::string const& type : types)
    group = lines.insert(group + 1, type + "=" + entry + ".desktop");
  std::string text;
  for (std::string const& line : lines)
    text += line + "\n";
  TestFolder::writeFile(list, text);
}
} // namespace

void JourneyDesktop::setUp()
{
  std::filesystem::create_directories(desktopFolder());
  std::string const browser = writeNotingProgram(
    "browser", "Journey Browser", "x-scheme-handler/http;x-scheme-handler/https;text/html;application/xhtml+xml;");
  writeNotingProgram("mail", "Journey Mail", "x-scheme-handler/mailto;");
  setDefaults("journey-browser", {"x-scheme-handler/http", "x-scheme-handler/https", "text/html",
                                  "application/xhtml+xml"});
  setDefaults("journey-mail", {"x-scheme-handler/mailto"});
  // Where xdg-open finds no default it takes $BROWSER, and without one x-www-browser or a browser
  // of a list it knows; the toolkit takes $BROWSER without xdg-open.
  ::setenv("BROWSER", browser.c_str(), 1);
  std::string const names = desktopFolder() + "/names";
  std::filesystem::create_directories(names);
  for (char const* name : {"x-www-browser", "www-browser", "sensible-browser"})
    writeFakeProgram(names, name, "exec '" + browser + "' \"$@\"\n");
  std::string const path = folderOf("PATH");
  if (!path.starts_with(names + ":"))
    ::setenv("PATH", (names + ":" + path).c_str(), 1);
}

std::vector<std::string> JourneyDesktop::openedInTheBrowser()
{
  return linesOf(desktopFolder() + "/browser-opened");
}

std::vector<std::string> JourneyDesktop::openedInTheMailProgram()
{
  return linesOf(desktopFolder() + "/mail-opened");
}

void makeTheDesktopsDefault(std::string const& program, std::string const& entry, std::string const& shownName,
                            std::vector<std::string> const& types)
{
  std::string listed;
  for (std::string const& type : types)
    listed += type + ";";
  std::filesystem::create_directories(folderOf("XDG_DATA_HOME") + "/applications");
  TestFolder::writeFile(folderOf("XDG_DATA_HOME") + "/applications/" + entry + ".desktop",
                        "[Desktop Entry]\nType=Application\nName=" + shownName +
                          "\nExec=" + DesktopEntry::ExecArgument(program) + " %f\nMimeType=" + listed + "\n");
  setDefaults(entry, types);
}
