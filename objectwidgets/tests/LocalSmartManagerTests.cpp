// The local database control against the real Marlobase2, started as the program starts it, in a
// data folder of each test's own.
#include "objectwidgets/LocalDatabaseConfig.h"
#include "objectwidgets/LocalProgram.h"
#include "objectwidgets/LocalSmartManager.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XException.h"
#include "windows/HiddenWindow.h"
#include "windows/PReg.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{

char const* const kAppPathsValue =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe\\";
char const* const kAppPathsKey =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe";

std::string fileText(std::string const& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shell script that the tests install as a program.
std::string script(std::string const& name, std::string const& body)
{
  std::string const path = TestFolder::make("programs") + "/" + name;
  TestFolder::writeFile(path, "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0700);
  return path;
}

// The arguments of a running process.
std::vector<std::string> commandLineOf(pid_t pid)
{
  std::string const text = fileText("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> arguments;
  for (size_t start = 0; start < text.size();) {
    size_t const zero = text.find('\0', start);
    arguments.push_back(text.substr(start, zero - start));
    start = zero + 1;
  }
  return arguments;
}

template <typename Call>
std::string xexceptionText(Call call)
{
  try {
    call();
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

// The second client: PellinorTestHelper in a process of its own, holding its instance until told
// to let it go.
class SecondClient
{
public:
  SecondClient(std::string const& name, std::string const& config = std::string())
  {
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<std::string> arguments{PELLINOR_TEST_HELPER, name};
    if (!config.empty())
      arguments.push_back(config);
    std::vector<char*> argv;
    for (std::string& a : arguments)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid, PELLINOR_TEST_HELPER, &actions, nullptr, argv.data(), environ) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    toHelper = input[1];
    fromHelper = output[0];
  }
  ~SecondClient()
  {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      finish();
    }
    if (fromHelper >= 0)
      ::close(fromHelper);
  }
  SecondClient(SecondClient const&) = delete;
  SecondClient& operator=(SecondClient const&) = delete;

  // The helper's next line, empty when it wrote none within 30 seconds.
  std::string nextLine()
  {
    for (int rounds = 0; rounds < 300; ++rounds) {
      size_t const end = received.find('\n');
      if (end != std::string::npos) {
        std::string line = received.substr(0, end);
        received.erase(0, end + 1);
        return line;
      }
      pollfd watched{fromHelper, POLLIN, 0};
      if (::poll(&watched, 1, 100) <= 0)
        continue;
      char chunk[256];
      ssize_t const n = ::read(fromHelper, chunk, sizeof chunk);
      if (n <= 0)
        break;
      received.append(chunk, size_t(n));
    }
    return std::string();
  }

  // Tells the helper to let its instance go, and waits for its end; its exit status.
  int finish()
  {
    if (toHelper >= 0)
      ::close(toHelper);
    toHelper = -1;
    if (pid <= 0)
      return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  pid_t pid = -1;
  int toHelper = -1;
  int fromHelper = -1;
  std::string received;
};

class LocalSmartManagerTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    // Each test has a data folder, and so a local database, of its own.
    char const* previous = std::getenv("XDG_DATA_HOME");
    previousDataHome = previous ? previous : "";
    dataHome = TestFolder::make("data");
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ASSERT_TRUE(PReg::SetValue(kAppPathsValue, MARLOBASE2_PATH, false));
    LocalSmartManager::MstartWaitMs = 30000;
    LocalSmartManager::MstopWaitMs = 20000;
  }

  void TearDown() override
  {
    LocalSmartManager::Destroy();
    LocalSmartManager::MoverrideDBpath = "";
    LocalSmartManager::MserverFolder = "";
    LocalSmartManager::MmigrationProgram = "";
    PReg::DeleteKey(kAppPathsKey);
    ::setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
  }

  std::string ownConfig() const { return dataHome + "/Vesk/Marlobase2.cfg"; }

  std::vector<pid_t> servers(std::string const& config) const
  {
    return LocalProgram::ServersOf(MARLOBASE2_PATH, config);
  }

  static bool hasClientWindow(char const* title)
  {
    for (HiddenWindow* window : HiddenWindow::All())
      if (window->className() == LocalSmartManager::kMarlobaseWndClass && window->title() == title)
        return true;
    return false;
  }

  std::string dataHome;
  std::string previousDataHome;
};

} // namespace

TEST_F(LocalSmartManagerTest, FirstStartMakesTheConfigurationServesItAndTheLastClientEndsTheServer)
{
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  EXPECT_EQ(std::string(name.getConst()), "Vesk2 - " + LocalDatabaseConfig::Canonical(ownConfig()));
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());

  LocalSmartManager::Instantiate(name, nullptr);
  ASSERT_TRUE(LocalSmartManager::IsInstantiated());
  LocalSmartManager& db = LocalSmartManager::GetDB();
  EXPECT_EQ(std::string(db.getDBconfigFilePath()), LocalDatabaseConfig::Canonical(ownConfig()));
  EXPECT_TRUE(hasClientWindow(name));

  // One storage on a free loopback port, in a folder of the user's alone.
  std::string const text = fileText(ownConfig());
  EXPECT_EQ(text.rfind("1\n0:localhost:", 0), 0u) << text;
  struct stat folder{};
  ASSERT_EQ(::stat((dataHome + "/Vesk").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  struct stat file{};
  ASSERT_EQ(::stat(ownConfig().c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u);

  // Started with the bare program and the configuration, in a process group of its own.
  std::vector<pid_t> const running = servers(ownConfig());
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(commandLineOf(running[0]),
            (std::vector<std::string>{MARLOBASE2_PATH, LocalDatabaseConfig::Canonical(ownConfig())}));
  EXPECT_EQ(::getpgid(running[0]), running[0]);

  db.set("Settings~Colour", "blue");
  LocalSmartManager::Destroy();
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
  EXPECT_FALSE(hasClientWindow(name));
  EXPECT_TRUE(servers(ownConfig()).empty()) << "the last client ends the server";
  LocalSmartManager::Destroy();

  // The next start serves the same database again.
  LocalSmartManager::Instantiate(name, "");
  EXPECT_EQ(fileText(ownConfig()), text);
  EXPECT_STREQ(LocalSmartManager::GetDB().getXString("Settings~Colour", ""), "blue");
  std::vector<pid_t> const again = servers(ownConfig());
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(commandLineOf(again[0]).size(), 2u) << "empty arguments start the bare program";
}

TEST_F(LocalSmartManagerTest, RecoveryBringsBackWhatTheBackupSaved)
{
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  LocalSmartManager::Instantiate(name, nullptr);
  LocalSmartManager::GetDB().set("Note", "before");

  LocalSmartManager::Backup(name, nullptr);
  ASSERT_TRUE(LocalSmartManager::IsInstantiated());
  EXPECT_STREQ(LocalSmartManager::GetDB().getXString("Note", ""), "before");
  std::vector<pid_t> running = servers(ownConfig());
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(commandLineOf(running[0]),
            (std::vector<std::string>{MARLOBASE2_PATH, "--backup", LocalDatabaseConfig::Canonical(ownConfig())}));

  LocalSmartManager::GetDB().set("Note", "after");
  LocalSmartManager::RecoverFromBackup(name);
  ASSERT_TRUE(LocalSmartManager::IsInstantiated());
  EXPECT_STREQ(LocalSmartManager::GetDB().getXString("Note", ""), "before");
  running = servers(ownConfig());
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(commandLineOf(running[0])[1], "--recover");
}

TEST_F(LocalSmartManagerTest, ServerStaysWhileAnotherProcessIsAClientAndBackupsGoToIt)
{
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  LocalSmartManager::Instantiate(name, nullptr);
  std::vector<pid_t> const started = servers(ownConfig());
  ASSERT_EQ(started.size(), 1u);

  SecondClient other(name.getConst());
  ASSERT_EQ(other.nextLine(), "ready") << "the second client connects to the running server";
  EXPECT_EQ(servers(ownConfig()), started);

  // A recovery that the running server refuses (there is no backup yet) is no success.
  EXPECT_EQ(xexceptionText([&] { LocalSmartManager::RecoverFromBackup(name); }),
            "The local Vesk database server could not restore the database from its backup.");
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
  EXPECT_EQ(servers(ownConfig()), started);
  LocalSmartManager::Instantiate(name, nullptr);

  // A backup and a recovery are handed to the server that runs for the other client.
  LocalSmartManager::GetDB().set("Note", "saved");
  LocalSmartManager::Backup(name, nullptr);
  EXPECT_EQ(servers(ownConfig()), started);
  LocalSmartManager::GetDB().set("Note", "changed");
  LocalSmartManager::RecoverFromBackup(name);
  EXPECT_EQ(servers(ownConfig()), started);
  EXPECT_STREQ(LocalSmartManager::GetDB().getXString("Note", ""), "saved");

  LocalSmartManager::Destroy();
  EXPECT_EQ(servers(ownConfig()), started) << "the other process still holds a client window";
  EXPECT_EQ(::kill(started[0], 0), 0);

  EXPECT_EQ(other.finish(), 0);
  EXPECT_TRUE(servers(ownConfig()).empty()) << "the last client ended the server";
}

TEST_F(LocalSmartManagerTest, ServerFoundRunningButGoneWhenConnectingIsStartedAgain)
{
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  LocalSmartManager::Instantiate(name, nullptr);
  LocalSmartManager::GetDB().set("Kept", "yes");
  LocalSmartManager::Destroy();
  ASSERT_TRUE(servers(ownConfig()).empty());

  // A process that passes for the database's server and serves nothing, as one that is ending with
  // its last client does.
  std::string const ending = TestFolder::make("ending") + "/Marlobase2";
  std::filesystem::copy_file("/usr/bin/tail", ending);
  ::chmod(ending.c_str(), 0700);
  LocalProgram impostor;
  ASSERT_TRUE(impostor.spawn({ending, "-f", LocalDatabaseConfig::Canonical(ownConfig())}));
  // The new process shows its program and arguments in /proc only once it has taken them up.
  for (int tries = 0; tries < 1000 && servers(ownConfig()).empty(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(servers(ownConfig()).size(), 1u);

  LocalSmartManager::Instantiate(name, nullptr);
  EXPECT_STREQ(LocalSmartManager::GetDB().getXString("Kept", ""), "yes");
  EXPECT_EQ(servers(ownConfig()).size(), 2u) << "a server was started";
  LocalSmartManager::Destroy();
  EXPECT_TRUE(servers(ownConfig()).empty());
}

TEST_F(LocalSmartManagerTest, ServerThatCannotBeReachedGivesError5AndNoInstance)
{
  ASSERT_TRUE(PReg::SetValue(kAppPathsValue, script("Marlobase2", "exit 1").c_str(), false));
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  for (char const* args : {static_cast<char const*>(nullptr), "--recover"}) {
    try {
      if (args)
        LocalSmartManager::RecoverFromBackup(name);
      else
        LocalSmartManager::Instantiate(name, args);
      ADD_FAILURE() << "no SmartException";
    } catch (SmartException const& e) {
      EXPECT_EQ(e.getErrorID(), 5u);
      EXPECT_STREQ(e.what(), "Unable to connect to database server.");
    }
    EXPECT_FALSE(LocalSmartManager::IsInstantiated());
    EXPECT_FALSE(hasClientWindow(name)) << "a failed start leaves no client window";
  }
  // A program that cannot be started at all.
  LocalSmartManager::MserverFolder = TestFolder::make("empty").c_str();
  std::string const notRunnable = TestFolder::make("broken") + "/Marlobase2";
  TestFolder::writeFile(notRunnable, "");
  ::chmod(notRunnable.c_str(), 0700);
  ASSERT_TRUE(PReg::SetValue(kAppPathsValue, notRunnable.c_str(), false));
  EXPECT_EQ(xexceptionText([&] { LocalSmartManager::Instantiate(name, nullptr); }),
            "Unable to launch local Vesk database server (Marlobase2.exe)");
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
}

TEST_F(LocalSmartManagerTest, ServerProgramComesFromTheRegistryElseBesideTheProgramAndNeverFromTheConfiguration)
{
  std::string const registered = script("Marlobase2", "exit 0");
  ASSERT_TRUE(PReg::SetValue(kAppPathsValue, registered.c_str(), false));
  LocalSmartManager::MoverrideDBpath = "/Data/Folder/Marlobase2.CFG";
  EXPECT_EQ(std::string(LocalSmartManager::GetMarlobasePath().getConst()), registered);
  EXPECT_STREQ(LocalSmartManager::GetLocalConfigPath(), "/Data/Folder/Marlobase2.CFG");

  // Without a registered program (or with one that is gone), the one beside the running program.
  PReg::DeleteKey(kAppPathsKey);
  std::string const folder = TestFolder::make("installed");
  std::string const beside = folder + "/Marlobase2";
  TestFolder::writeFile(beside, "#!/bin/sh\n");
  ::chmod(beside.c_str(), 0700);
  LocalSmartManager::MserverFolder = folder.c_str();
  EXPECT_EQ(std::string(LocalSmartManager::GetMarlobasePath().getConst()), beside);
  ASSERT_TRUE(PReg::SetValue(kAppPathsValue, (folder + "/gone/Marlobase2").c_str(), false));
  EXPECT_EQ(std::string(LocalSmartManager::GetMarlobasePath().getConst()), beside);
  // A registered name without its folder is no program's path, even where one of that name lies.
  std::filesystem::path const previous = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(registered).parent_path());
  ASSERT_TRUE(PReg::SetValue(kAppPathsValue, "Marlobase2", false));
  EXPECT_EQ(std::string(LocalSmartManager::GetMarlobasePath().getConst()), beside);
  std::filesystem::current_path(previous);

  // Neither: not installed, before any window is made or program started.
  LocalSmartManager::MserverFolder = TestFolder::make("empty").c_str();
  char const* const notInstalled =
    "The local Vesk database server (Marlobase.exe) does not appear to be properly installed.";
  EXPECT_EQ(xexceptionText([] { LocalSmartManager::GetMarlobasePath(); }), notInstalled);
  EXPECT_EQ(xexceptionText([] { LocalSmartManager::Instantiate("Vesk2 - nothing", nullptr); }), notInstalled);
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
  EXPECT_FALSE(hasClientWindow("Vesk2 - nothing"));
}

TEST_F(LocalSmartManagerTest, GivenConfigurationIsServedAsGiven)
{
  std::string const folder = TestFolder::make("Given Folder");
  std::string const config = folder + "/Office.CFG";
  TestFolder::writeFile(config, "1\n0:localhost:" + std::to_string(LocalDatabaseConfig::FreeLoopbackPort()) + "\n");
  LocalSmartManager::MoverrideDBpath = config.c_str();
  LocalSmartManager::Instantiate(LocalSmartManager::GetInstanceName(config.c_str()), nullptr);
  EXPECT_EQ(std::string(LocalSmartManager::GetDB().getDBconfigFilePath()), config);
  EXPECT_EQ(servers(config).size(), 1u);
  EXPECT_FALSE(TestFolder::exists(ownConfig())) << "the user's own configuration is not made";
  LocalSmartManager::Destroy();
  EXPECT_TRUE(servers(config).empty());
}

TEST_F(LocalSmartManagerTest, PortTakenByAnotherProgramMovesTheDatabaseToAFreePort)
{
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  LocalSmartManager::Instantiate(name, nullptr);
  LocalSmartManager::GetDB().set("Kept", "yes");
  LocalSmartManager::Destroy();
  std::vector<int> const before = LocalDatabaseConfig::LocalPorts(ownConfig());
  ASSERT_EQ(before.size(), 1u);

  // Another program listens on the database's port.
  int const squatter = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(uint16_t(before[0]));
  int const yes = 1;
  ::setsockopt(squatter, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  ASSERT_EQ(::bind(squatter, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  ASSERT_EQ(::listen(squatter, 4), 0);
  EXPECT_TRUE(LocalDatabaseConfig::IsPortTaken(before[0]));

  LocalSmartManager::Instantiate(name, nullptr);
  std::vector<int> const after = LocalDatabaseConfig::LocalPorts(ownConfig());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0], before[0]);
  EXPECT_STREQ(LocalSmartManager::GetDB().getXString("Kept", ""), "yes");
  ::close(squatter);
}

TEST(LocalSmartManagerMigration, DecisionByTheMarkerBesideTheConfiguration)
{
  std::string const folder = TestFolder::make("marker");
  XString const config((folder + "/Marlobase2.cfg").c_str());
  std::string const marker = folder + "/Marlobase2.bfg";
  EXPECT_FALSE(LocalSmartManager::Needs2002_02_22migration(config)) << "no marker file";
  struct Case
  {
    char const* text;
    bool migrate;
  };
  for (Case const& c : {Case{"LastMigration 20011231235959\n", true},
                        Case{"LastMigration 20020222000000\n", false},
                        Case{"LastMigration 20020222000000", false},
                        Case{"Version 3\r\nLastMigration 20030517120000\r\nLastMigration 19990101000000\n", false},
                        Case{"Version 3\n", true},
                        Case{"", true},
                        Case{"LastMigration \nLastMigration 20040101000000\n", true},
                        Case{"lastmigration 20040101000000\n", true},
                        Case{"LastMigration 20020221235959", true}}) {
    TestFolder::writeFile(marker, c.text);
    EXPECT_EQ(LocalSmartManager::Needs2002_02_22migration(config), c.migrate) << c.text;
  }
  // A marker that is there but cannot be read.
  ::unlink(marker.c_str());
  ASSERT_EQ(::mkdir(marker.c_str(), 0700), 0);
  EXPECT_NE(xexceptionText([&] { LocalSmartManager::Needs2002_02_22migration(config); }), "");
}

TEST_F(LocalSmartManagerTest, OldDatabaseIsMigratedBeforeTheServerStartsOrTheStartFails)
{
  std::filesystem::create_directories(dataHome + "/Vesk");
  TestFolder::writeFile(dataHome + "/Vesk/Marlobase2.bfg", "LastMigration 20011231235959\n");
  XString const name = LocalSmartManager::GetInstanceName(ownConfig().c_str());
  char const* const notStarted =
    "This software's version requires that the Vesk database be updated using the DavaruDuz.exe utility, which "
    "could not be started.  Please re-install the software to try again.";
  EXPECT_EQ(xexceptionText([&] { LocalSmartManager::Instantiate(name, nullptr); }), notStarted);
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
  EXPECT_FALSE(hasClientWindow(name));
  EXPECT_TRUE(servers(ownConfig()).empty());

  // The migration program gets the configuration and writes the marker itself.
  std::string const seen = dataHome + "/migrated-with";
  LocalSmartManager::MmigrationProgram =
    script("DavaruDuz", "printf '%s' \"$1\" > '" + seen + "'\nprintf 'LastMigration 20020222000000\\n' > \"${1%.cfg}.bfg\"")
      .c_str();
  LocalSmartManager::Instantiate(name, nullptr);
  EXPECT_TRUE(LocalSmartManager::IsInstantiated());
  EXPECT_EQ(fileText(seen), ownConfig());
  EXPECT_FALSE(LocalSmartManager::Needs2002_02_22migration(ownConfig().c_str()));

  // One that does not end in time fails the start.
  LocalSmartManager::Destroy();
  TestFolder::writeFile(dataHome + "/Vesk/Marlobase2.bfg", "LastMigration 20011231235959\n");
  LocalSmartManager::MmigrationProgram = script("DavaruDuz", "sleep 2").c_str();
  uint32_t const wait = LocalSmartManager::MmigrationWaitMs;
  LocalSmartManager::MmigrationWaitMs = 200;
  EXPECT_NE(xexceptionText([&] { LocalSmartManager::Instantiate(name, nullptr); }).find("did not finish"),
            std::string::npos);
  LocalSmartManager::MmigrationWaitMs = wait;
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
}
