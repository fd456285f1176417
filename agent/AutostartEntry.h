#pragma once
// The desktop's own "run at log-in" entry of the program: a file "Veskoffice.desktop" in the
// autostart folder of the XDG configuration ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart).
// The desktop session reads it, not the registry values that the options dialog also keeps.
#include "utility/XString.h"

class AutostartEntry
{
public:
  // The entry's file.
  static XString GetPath();
  // Writes the entry that starts programPath, whole or not at all. Throws XException on failure.
  static void Write(char const* programPath);
  // Removes the entry; nothing when there is none. Throws XException when it stays.
  static void Remove();
  static bool Exists();
};
