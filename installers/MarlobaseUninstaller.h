#pragma once
// The uninstall of the local database server: it warns before the member's local database is
// affected, removes the server's registry entries and has axe delete the database folder, which
// stays whenever it still holds database files (the member's data is never deleted here).
//
// The database folder is that of the user's local database configuration.
#include "installers/Uninstaller.h"

#include <string>

class MarlobaseUninstaller : public Uninstaller
{
public:
  static char const* const kCaption;
  static char const* const kAppPathsKey;
  static char const* const kUninstallKey;

  // The pause after the warnings were answered Yes; the customer-support telephone number of the
  // first warning; the deletion program (empty: "axe" beside this program).
  static unsigned MconfirmPauseMs;
  static std::string MsupportTelephone;
  static std::string MaxeProgram;

  MarlobaseUninstaller();

  // The program: "-h" among the arguments (the program's path included) shows the product's name
  // and gives -1; otherwise the uninstall's answer.
  static int PerformUninstall(int argc, char const* const* argv);

  int removeFiles() override;
  int confirmUninstall() override;
  int removeRegistryEntries() override;

  // The folder of the user's local database; empty when it cannot be told.
  static std::string DatabaseFolder();
  // Whether the folder holds a local database file ("*.odb").
  static bool HoldsDatabaseFiles(std::string const& folder);

private:
  // The database folder, or -1 after the box that says it could not be had.
  static int databaseFolderOrFail(std::string& folder);
};
