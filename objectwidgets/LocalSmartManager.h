#pragma once
#include "objects/model/SmartManager.h"
#include "utility/XString.h"

#include <cstdint>
#include <string>
#include <vector>

class HiddenWindow;
class QWidget;

// The session on the member's local database, held by the storage server Marlobase2 in a process of
// its own. There is one instance per process, reached through the static operations: making it finds
// the server program, migrates an old database once, marks this process as a client of the
// database with a hidden window titled with the instance name, starts the server (for a backup or a
// recovery too) and connects to it. The server lives as long as its clients: the last client that
// lets its instance go ends it.
//
// The server program is the one that the registry's App Paths entry "Marlobase2.exe" names, else
// the Marlobase2 beside the running program. The database is the configuration file in
// MoverrideDBpath, else "Marlobase2.cfg" in the user's data folder for the system, made at the
// first start with one storage on a free loopback port.
class LocalSmartManager : public SmartManager
{
public:
  // The window class of the hidden window.
  static char const* const kMarlobaseWndClass;
  // When not empty, the configuration file of the local database, in place of the user's own.
  static XString MoverrideDBpath;
  // The folder in which the server program is looked for when the registry names none; empty: the
  // running program's folder.
  static XString MserverFolder;
  // The program that brings a database older than the format of 22 February 2002 up to date; none
  // is installed by default.
  static XString MmigrationProgram;
  // How long a start waits for the migration program, for the server to serve, and for the server
  // to end when the last client goes.
  static uint32_t MmigrationWaitMs;
  static uint32_t MstartWaitMs;
  static uint32_t MstopWaitMs;

  // Makes the instance with the window title `name` and the server's switch `args` (null or empty
  // for none, "--backup", "--recover"); it becomes the current instance when it is connected.
  // Throws XException, or SmartException 5 when the server cannot be reached.
  static void Instantiate(char const* name, char const* args);
  static bool IsInstantiated();
  // The current instance; callers test IsInstantiated first.
  static LocalSmartManager& GetDB();
  // Lets the current instance go, when there is one.
  static void Destroy();
  // Start the database again with the server's switch "--backup" or "--recover"; after a failure no
  // instance exists. `parent` is not used. A start that finds a storage file holding no database
  // throws DamagedLocalStore.
  static void Backup(char const* name, QWidget* parent);
  static void RecoverFromBackup(char const* name);

  // The path of the server program; throws XException when it is not installed.
  static XString GetMarlobasePath();
  // The configuration file of the local database (MoverrideDBpath, else the user's own).
  static XString GetLocalConfigPath();
  // The instance name of the database of that configuration file: "Vesk2 - " and its canonical path.
  static XString GetInstanceName(char const* configPath);
  // Renames the storage files of the configuration that exist, with their journals, to
  // "<file>.damaged-<YYYYMMDDhhmmss>", so that the next start makes new ones; the backups stay.
  // The names they got; throws XException when one cannot be renamed.
  static std::vector<std::string> SetAsideStorages(XString const& configPath);
  // Whether every storage of the configuration has a backup to restore.
  static bool HasBackup(XString const& configPath);
  // Whether the database of the configuration (its marker file beside it, extension "bfg") is older
  // than the format of 22 February 2002.
  static bool Needs2002_02_22migration(XString configPath);
  // Runs the migration program on the database of the configuration and waits for it.
  static void Handle2002_02_22migration(XString configPath);

  // Starts the server with the instance's switch, or finds the one that serves the database, and
  // connects to it.
  void startLocalServer();

  ~LocalSmartManager() override;

protected:
  LocalSmartManager(char const* name, char const* args);

private:
  // Starts the server program with the instance's switch on the configuration and waits for it to
  // serve, or to hand the switch to the server that runs; a taken port of the user's own
  // configuration moves to a free one.
  void launchServer(std::string const& config, bool ownConfig);
  // Ends the servers of the database when no other client's window is left.
  void endServerWhenLastClient();

  XString args;
  HiddenWindow* window = nullptr;
  XString title;
  // The configuration connected to, canonical; empty until a start has connected.
  XString connectedConfig;
  XString serverProgram;

  static LocalSmartManager* Minstance;
};
