#pragma once
#include "utility/XString.h"

// The user's default Firefox profile, whose "prefs.js" holds Firefox's proxy settings in the form of
// the second browser's preference files. Firefox lists its profiles in "profiles.ini" of its folder:
// the default is the one that an installation section ("[Install...]") names, else the profile marked
// "Default=1", else the first profile listed. A profile folder without "prefs.js" counts as none.
class FirefoxProfile
{
public:
  // "$HOME/.mozilla/firefox"; empty without a home folder.
  static XString FirefoxFolder();
  // The default profile's folder among the profiles of that Firefox folder; empty when there is none.
  static XString DefaultFolder(char const* firefoxFolder);
  // The same in the user's Firefox folder.
  static XString DefaultFolder();
};
