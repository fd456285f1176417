#pragma once
// Dravik's set-up: registers the local database server beside it under its App Paths key, so that
// programs outside this folder find the server (LocalSmartManager::GetMarlobasePath). The key's
// default value is the server program, "Path" its folder; values already there are overwritten.
#include "utility/XString.h"

class NetworkSetup
{
public:
  static char const* const kAppPathsKey;
  static char const* const kServerProgram;
  static char const* const kCaption;

  // The pass of the program: the entry, or the box that says it failed.
  static void Run();
  static bool createRegistryEntries();
  // The App Paths entry of the server in `folder`; false after the box that says what failed.
  static bool createAppPathsEntry(XString const& folder);
  // The folder of this program.
  static XString ProgramFolder();
};
