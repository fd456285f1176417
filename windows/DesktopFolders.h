#pragma once
#include <string>

// The per-user folders of the desktop (XDG base directories), without a trailing separator.
class DesktopFolders
{
public:
  // $XDG_DATA_HOME, else $HOME/.local/share.
  static std::string dataHome();
  // $XDG_CONFIG_HOME, else $HOME/.config.
  static std::string configHome();
  // $XDG_RUNTIME_DIR, else the user's own temporary folder (FileFP). Empty when neither can be had.
  static std::string runtimeFolder();
  // Makes the folder and its missing parents with the mode given to new ones; true when it exists.
  static bool makeFolder(std::string const& path, unsigned mode);
};
