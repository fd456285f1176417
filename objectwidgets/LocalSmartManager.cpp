#include "objectwidgets/LocalSmartManager.h"

#include "network/Log.h"
#include "objectwidgets/DamagedLocalStore.h"
#include "objectwidgets/LocalDatabaseConfig.h"
#include "objectwidgets/LocalProgram.h"
#include "objects/model/SmartException.h"
#include "platform/odb/database_config.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "windows/HiddenWindow.h"
#include "windows/PReg.h"
#include "windows/WindowMarker.h"
#include "windows/Zerored.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

char const* const LocalSmartManager::kMarlobaseWndClass = "Dorevazaza2";
XString LocalSmartManager::MoverrideDBpath;
XString LocalSmartManager::MserverFolder;
XString LocalSmartManager::MmigrationProgram;
uint32_t LocalSmartManager::MmigrationWaitMs = 60 * 60 * 1000;
uint32_t LocalSmartManager::MstartWaitMs = 120 * 1000;
uint32_t LocalSmartManager::MstopWaitMs = 15 * 1000;
LocalSmartManager* LocalSmartManager::Minstance = nullptr;

namespace
{

char const* const kServerRegistryPath =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe\\";
char const* const kServerProgramName = "Marlobase2";
char const* const kServerReadyLine = "Marlobase2 ready";
char const* const kNotInstalled =
  "The local Vesk database server (Marlobase.exe) does not appear to be properly installed.";
char const* const kCannotLaunch = "Unable to launch local Vesk database server (Marlobase2.exe)";
char const* const kMigrationNotStarted =
  "This software's version requires that the Vesk database be updated using the DavaruDuz.exe utility, which "
  "could not be started.  Please re-install the software to try again.";
char const* const kMigrationMutex = "DavaruDuz";
char const* const kLastMigration = "LastMigration ";
char const* const kMigrationFormat = "20020222000000";
char const* const kInstancePrefix = "Vesk2 - ";
char const* const kDamagedStorage =
  "The local Vesk database is damaged: its file holds no database, or parts of it no longer read.";
// The journals that go with a storage file.
char const* const kStorageCompanions[] = {"", "-wal", "-shm"};
// A server whose port another program has taken gets a new port this often before the start fails.
int const kStartAttempts = 3;

// A program file at an absolute path that this user may run.
bool isProgram(char const* path)
{
  struct stat status{};
  return path && *path == '/' && ::stat(path, &status) == 0 && S_ISREG(status.st_mode) && ::access(path, X_OK) == 0;
}

bool existsAt(char const* path)
{
  struct stat status{};
  return ::stat(path, &status) == 0;
}

// What a start that was asked for a backup or a recovery says when the running server refused it.
XString maintenanceFailure(XString const& args)
{
  if (args == "--backup")
    return "The local Vesk database server could not back up the database.";
  if (args == "--recover")
    return "The local Vesk database server could not restore the database from its backup.";
  XString text("The local Vesk database server refused ");
  text << "\"" << args.getConst() << "\".";
  return text;
}

uint32_t msSince(std::chrono::steady_clock::time_point start)
{
  return uint32_t(
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

} // namespace

LocalSmartManager::LocalSmartManager(char const* name, char const* arguments)
  : args(arguments), title(name)
{
  serverProgram = GetMarlobasePath();
  XString const config = GetLocalConfigPath();
  if (Needs2002_02_22migration(config))
    Handle2002_02_22migration(config);
  window = ZeroredW32::CreateHiddenWindow(kMarlobaseWndClass, title);
  if (!window)
    Log() << "WARNING: the window that marks this process as a client of the local database could not be made.";
  try {
    startLocalServer();
  } catch (...) {
    // A start that failed leaves no mark of a client behind.
    delete window;
    window = nullptr;
    throw;
  }
}

LocalSmartManager::~LocalSmartManager()
{
  // The tasks that use the session end before it; the database closes then, so that a server
  // ended below has no connection of ours to drop.
  endWork();
  freeDB();
  delete window;
  window = nullptr;
  if (!connectedConfig.isEmpty())
    endServerWhenLastClient();
  LocalProgram::ReapEnded();
}

void LocalSmartManager::Instantiate(char const* name, char const* args)
{
  // Callers make an instance while none exists; one that is left over goes first.
  Destroy();
  Minstance = new LocalSmartManager(name, args);
}

bool LocalSmartManager::IsInstantiated()
{
  return Minstance != nullptr;
}

LocalSmartManager& LocalSmartManager::GetDB()
{
  if (!Minstance)
    SmartException::ThrowDBuninitialized();
  return *Minstance;
}

void LocalSmartManager::Destroy()
{
  LocalSmartManager* const instance = Minstance;
  Minstance = nullptr;
  delete instance;
}

void LocalSmartManager::Backup(char const* name, QWidget*)
{
  Instantiate(name, "--backup");
}

void LocalSmartManager::RecoverFromBackup(char const* name)
{
  Instantiate(name, "--recover");
}

XString LocalSmartManager::GetMarlobasePath()
{
  XString registered;
  if (PReg::GetValue(kServerRegistryPath, registered, nullptr) && isProgram(registered))
    return registered;
  Buffer beside(MserverFolder.isEmpty() ? FileFP::GetDirPath(FileFP::GetAppPath()) : MserverFolder);
  FileFP::AddFilename(beside, kServerProgramName);
  if (isProgram(beside.getConst()))
    return XString(beside);
  throw XException(kNotInstalled);
}

XString LocalSmartManager::GetLocalConfigPath()
{
  if (!MoverrideDBpath.isEmpty())
    return MoverrideDBpath;
  return XString(LocalDatabaseConfig::DefaultPath().c_str());
}

XString LocalSmartManager::GetInstanceName(char const* configPath)
{
  XString name(kInstancePrefix);
  name += LocalDatabaseConfig::Canonical(configPath ? configPath : "").c_str();
  return name;
}

std::vector<std::string> LocalSmartManager::SetAsideStorages(XString const& configPath)
{
  database_config config;
  std::string error;
  if (!config.read(configPath.getConst(), error))
    throw XException() << "The local Vesk database could not be set aside: " << error.c_str();
  PTime now;
  now.setToNow();
  XString const stamp = now.toString("%Y%m%d%H%M%S");
  std::vector<std::string> setAside;
  for (database_config::storage const& storage : config.storages) {
    std::string const file = database_config::storage_path(configPath.getConst(), storage.number);
    if (!existsAt(file.c_str()))
      continue;
    std::string aside = file + ".damaged-" + stamp.getConst();
    for (int copy = 2; existsAt(aside.c_str()); ++copy)
      aside = file + ".damaged-" + stamp.getConst() + "-" + std::to_string(copy);
    for (char const* companion : kStorageCompanions) {
      std::string const from = file + companion;
      if (existsAt(from.c_str()) && ::rename(from.c_str(), (aside + companion).c_str()) != 0)
        throw XException() << "The local Vesk database could not be set aside: " << from.c_str() << ": "
                           << std::strerror(errno);
    }
    Log() << "The damaged local database " << file.c_str() << " was set aside as " << aside.c_str() << ".";
    setAside.push_back(aside);
  }
  return setAside;
}

bool LocalSmartManager::HasBackup(XString const& configPath)
{
  database_config config;
  std::string error;
  if (!config.read(configPath.getConst(), error) || config.storages.empty())
    return false;
  for (database_config::storage const& storage : config.storages)
    if (!existsAt((database_config::storage_path(configPath.getConst(), storage.number) + ".bak").c_str()))
      return false;
  return true;
}

bool LocalSmartManager::Needs2002_02_22migration(XString configPath)
{
  Buffer marker(configPath);
  FileFP::SetExtension(marker, "bfg");
  if (!existsAt(marker.getConst()))
    return false;
  Buffer content;
  FileFP::ReadFromFile(marker.getConst(), content, true);
  XString text(content);
  PTime lastMigration;
  lastMigration.setToTime0();
  if (text.trimTo(kLastMigration, true)) {
    text.trimPast("\n", true);
    if (!text.isEmpty())
      lastMigration.initializeFromYYYYMMDDHHMMSS(text);
  }
  PTime format;
  format.initializeFromYYYYMMDDHHMMSS(kMigrationFormat);
  return lastMigration < format;
}

void LocalSmartManager::Handle2002_02_22migration(XString configPath)
{
  LocalProgram migration;
  if (!isProgram(MmigrationProgram) ||
      !migration.spawn({std::string(MmigrationProgram.getConst()), std::string(configPath.getConst())}))
    throw XException(kMigrationNotStarted);
  // The program holds the mutex while it works; a helper it leaves behind may hold it longer.
  auto const start = std::chrono::steady_clock::now();
  bool finished = migration.waitForEnd(MmigrationWaitMs);
  uint32_t const spent = msSince(start);
  finished = finished && ZeroredW32::WaitForDemiseOf(kMigrationMutex, spent < MmigrationWaitMs ? MmigrationWaitMs - spent : 0);
  if (!finished)
    throw XException() << "The update of the Vesk database by the DavaruDuz.exe utility did not finish within "
                       << MmigrationWaitMs / 60000 << " minutes.  Please start the software again once it has finished.";
}

void LocalSmartManager::startLocalServer()
{
  serverProgram = GetMarlobasePath();
  SmartManager::Initialize();
  LocalProgram::ReapEnded();
  bool const ownConfig = MoverrideDBpath.isEmpty();
  std::string const config = LocalDatabaseConfig::Canonical(GetLocalConfigPath().getConst());
  if (ownConfig) {
    std::string error;
    if (!LocalDatabaseConfig::MakeWhenMissing(config, error))
      throw XException() << "The configuration of the local Vesk database could not be made: " << error.c_str();
  }
  // A second client connects to the server that runs; a backup or recovery is handed to it by a
  // server program started for the purpose.
  bool const serving = args.isEmpty() && !LocalProgram::ServersOf(serverProgram.getConst(), config).empty();
  if (!serving)
    launchServer(config, ownConfig);
  try {
    connect(config.c_str(), false, nullptr);
  } catch (SmartException const& failure) {
    // The server that ran may have ended with its last client in the meantime: one is started.
    if (!serving || failure.getErrorID() != 5)
      throw;
    launchServer(config, ownConfig);
    connect(config.c_str(), false, nullptr);
  }
  connectedConfig = config.c_str();
}

void LocalSmartManager::launchServer(std::string const& config, bool ownConfig)
{
  std::vector<std::string> arguments{serverProgram.getConst()};
  if (!args.isEmpty())
    arguments.emplace_back(args.getConst());
  arguments.push_back(config);
  for (int attempt = 1;; ++attempt) {
    LocalProgram server;
    if (!server.spawn(arguments))
      throw XException(kCannotLaunch);
    if (server.waitForLine(kServerReadyLine, MstartWaitMs) != LocalProgram::Start::ended)
      return;
    if (server.status() == database_config::damaged_storage_status)
      throw DamagedLocalStore(kDamagedStorage);
    if (server.status() == database_config::unopenable_storage_status)
      throw XException() << "The local Vesk database cannot be opened: its server " << server.lastLine().c_str()
                         << ".\n\nMove what is there out of the way, or give the file back to you to read and write, "
                            "and start Vesk again: a new database is made where there is none, and what the service "
                            "keeps comes back into it.";
    // The program gave up: a server of the database may run already (a second client, or a backup
    // or recovery handed over to it), or another program may hold the database's port.
    if (!LocalProgram::ServersOf(serverProgram.getConst(), config).empty()) {
      if (!args.isEmpty() && server.status() != 0)
        throw XException(maintenanceFailure(args));
      return;
    }
    std::string error;
    if (!ownConfig || attempt == kStartAttempts || !LocalDatabaseConfig::MoveTakenPorts(config, error)) {
      if (!error.empty())
        Log() << "WARNING: the local database could not move to a free port: " << error.c_str();
      return;
    }
  }
}

void LocalSmartManager::endServerWhenLastClient()
{
  for (HiddenWindow* other : HiddenWindow::All())
    if (other->className() == kMarlobaseWndClass && other->title() == title.getConst())
      return;
  for (WindowMarker::Entry const& other : WindowMarker::othersWindows())
    if (other.className == kMarlobaseWndClass && other.title == title.getConst())
      return;
  for (pid_t server : LocalProgram::ServersOf(serverProgram.getConst(), connectedConfig.getConst()))
    if (!LocalProgram::End(server, MstopWaitMs))
      Log() << "WARNING: the local database server (process " << int32_t(server) << ") did not end within "
            << MstopWaitMs / 1000 << " seconds.";
}
