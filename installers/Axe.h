#pragma once
// The folder deletion program: deletes the files and folder trees it is given, without asking;
// with "-u <product>" it first runs each folder's own "app_uninstall" and deletes nothing when one
// declines or fails.
//
// Deletion never leaves the named trees: a symbolic link is removed as a link, wherever it leads;
// each folder is opened without following links and its entries are removed relative to it, so a
// folder swapped for a link meanwhile is not entered; a folder that cannot be entered is left.
// Inside a folder, files go before sub-folders, the folder itself last.
#include "utility/XStringList.h"

#include <string>

class Axe
{
public:
  static char const* const kUsage;
  static char const* const kUninstallProgram;

  // Exit codes.
  static constexpr int kDone = 0;
  static constexpr int kUsageShown = -1;
  static constexpr int kDeclined = -2;
  static constexpr int kUninstallFailed = -3;

  // How often a top folder whose removal is refused (EACCES) is tried again, and the pause before
  // each try; the pause itself, so that it can be watched.
  static unsigned MtopFolderRetries;
  static unsigned MretryPauseMs;
  static void (*Mpause)(unsigned ms);

  // The program: the arguments after the program's name, each one argument (the quotes around a
  // whole argument are removed). Returns the exit code.
  static int Run(XStringList const& arguments);
  // One argument of the program's command line as Run takes it: quotes around the whole removed,
  // blanks inside kept.
  static void AddArgument(XStringList& arguments, char const* argument);

  // Deletes a file, a link or a folder tree; what cannot be removed is passed over silently.
  static void deletePath(char const* path);
  // Deletes the folder `name` of `parentFolder` with its tree; failures are passed over.
  static void deleteSubdirectory(char const* name, char const* parentFolder);
  // Deletes the file (or link) `name` of `parentFolder`; failures are passed over.
  static void deleteFile(char const* name, char const* parentFolder);

private:
  // Runs each folder's uninstall program; an exit code of Run's, kDone when all went through.
  static int runUninstallers(char const* product, XStringList const& folders);
};
