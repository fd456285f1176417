#pragma once
#include <string>
#include <vector>

// A file type made known to the desktop: a shared MIME-info package that maps the extension to the MIME
// type, and a desktop entry that opens such files with the program. Both are written atomically in the
// user's data folder ($XDG_DATA_HOME/mime/packages and $XDG_DATA_HOME/applications, named "vesk-" and the
// type name), and the desktop's caches are brought up to date where their tools are installed.
class DesktopFileType
{
public:
  std::string extension;   // without its dot
  std::string typeName;
  std::string description;
  std::string mime;
  // The program and its arguments; the file is passed after them.
  std::vector<std::string> openCommand;

  bool write() const;

  std::string mimePackagePath() const;
  std::string desktopEntryPath() const;
  // The Exec line of the desktop entry, every argument quoted and escaped as the desktop entry format
  // asks, so that no text of the command is read as a field code or by a shell.
  std::string execLine() const;

  // The folder of the install that declares the MIME type for the program, when the program runs
  // from one: its program folder is <prefix>/lib/veskoffice or <prefix>/lib/<multiarch>/veskoffice,
  // and <prefix>/share holds the package's desktop entry and a MIME file with the type. Empty
  // otherwise (a build, a copy of the program folder), where the type is registered per user.
  static std::string DeclaringInstall(std::string const& program, std::string const& mimeType);
};
