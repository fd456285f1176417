#pragma once
#include <string>

// The per-user folders of the desktop (XDG base directories), without a trailing separator.
class DesktopFolders
{
public:
  // $XDG_DATA_HOME, else $HOME/.local/share.
  static std::string dataHome();
  // The program's own data folder, dataHome() + "/Vesk" (the vendor's name): the storage server's
  // database, the member's binder folders, practice database and print spool, and the log.
  static std::string vendorData();
  // $HOME/.local/share/Vesk whatever XDG_DATA_HOME says: where programs that cannot know the
  // member's environment write for the program (the system's print queue into the print spool).
  static std::string vendorDataBelowHome();
  // Moves what earlier versions kept in dataHome() + "/vesk" into vendorData(), nothing lost: the
  // whole folder when vendorData() does not exist yet, else entry by entry, folders held by both
  // merged; a file held by both stays in vendorData() and the earlier one moves in beside it as
  // "<name>.earlier" (numbered when that name is taken). Nothing to do on a file system whose
  // names ignore case. False, with the reason in error, when something could not be moved (what
  // could not stays where it was).
  static bool adoptEarlierDataFolder(std::string& error);
  // $XDG_CONFIG_HOME, else $HOME/.config.
  static std::string configHome();
  // $XDG_RUNTIME_DIR, else the user's own temporary folder (FileFP). Empty when neither can be had.
  static std::string runtimeFolder();
  // Makes the folder and its missing parents with the mode given to new ones; true when it exists.
  static bool makeFolder(std::string const& path, unsigned mode);
};
