// scripts/run itself, as the member starts it (on the test build's programs, VESK_RUN_BIN): the
// program reaches its main window against the service the script starts, a second run hands its
// command line over to it (or, while the last run ends, waits for that end and starts anew; while
// the service has gone, says so with status 1), SIGTERM to the script or Ctrl+C in its terminal ends
// both with status 0 (status 1, said on the terminal, when the service lost a part of its own), and the scanner configuration the script wrote names no network backend.
#include "tests/journeys/support/ChildProcess.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace
{
constexpr std::chrono::seconds kLimit{120};

// The names of the windows on the display.
std::string windowNames()
{
  std::string names;
  if (FILE* const tree = ::popen("xwininfo -root -tree 2>/dev/null", "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, tree)) > 0;)
      names.append(buffer, got);
    ::pclose(tree);
  }
  return names;
}

// Whether what is looked for came within the limit.
bool comes(std::function<bool()> const& looked)
{
  return ChildProcess::WaitUntil(looked, kLimit);
}

// The environment of the script on the test build's programs: the sanitized programs on an X
// server read the suppressions of the libraries an X client loads.
std::vector<std::string> runEnvironment(std::vector<std::string> more = {})
{
  char const* const sanitizer = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> environment{std::string("VESK_RUN_BIN=") + VESK_RUN_BIN,
                                       std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                                         ":suppressions=" + VESK_SOURCE_DIR + "/tests/support/asan-suppressions.txt"};
  environment.insert(environment.end(), more.begin(), more.end());
  return environment;
}

std::string const kScript = std::string(VESK_SOURCE_DIR) + "/scripts/run";

bool mainWindowShown()
{
  return windowNames().find("(powered by Vesk Office)") != std::string::npos;
}

// The service's state file, where scripts/run has the service keep it.
std::string serviceStateFile()
{
  char const* const data = std::getenv("XDG_DATA_HOME");
  std::string const base = data && *data ? data : std::string(std::getenv("HOME")) + "/.local/share";
  return base + "/Vesk/demo/service-state.db";
}

// The children of a process whose program is named so, in the order the system lists them.
std::vector<pid_t> childrenNamed(pid_t parent, std::string const& name)
{
  std::vector<pid_t> found;
  std::error_code ignored;
  for (auto const& thread : std::filesystem::directory_iterator("/proc/" + std::to_string(parent) + "/task", ignored)) {
    std::istringstream children(TestFolder::readFile(thread.path().string() + "/children"));
    for (pid_t child; children >> child;)
      if (TestFolder::readFile("/proc/" + std::to_string(child) + "/comm") == name + "\n")
        found.push_back(child);
  }
  return found;
}

// Whether the process has ended (a zombie until its parent waits for it, or gone).
bool ended(pid_t process)
{
  std::string const text = TestFolder::readFile("/proc/" + std::to_string(process) + "/stat");
  size_t const name = text.rfind(')');
  return name == std::string::npos || text.compare(name, 4, ") Z ") == 0;
}
} // namespace

TEST(ScriptsRunJourney, CtrlCInTheTerminalEndsTheProgramAndThenTheServiceWithItsStateKept)
{
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, runEnvironment(), false, true));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();
  run.interrupt();
  EXPECT_EQ(run.waitForExit(kLimit), 0);
  std::string const serviceLog = TestFolder::readFile(std::filesystem::path(VESK_RUN_BIN).parent_path().string() + "/demoservice.log");
  EXPECT_EQ(serviceLog.find("terminate called"), std::string::npos) << serviceLog;
  EXPECT_EQ(serviceLog.find("VeskDemoService:"), std::string::npos) << "the service ended cleanly: " << serviceLog;
  EXPECT_TRUE(std::filesystem::exists(serviceStateFile()));
  EXPECT_FALSE(std::filesystem::exists(serviceStateFile() + "-wal")) << "the state file is folded";
}

// A storage server of the service lost while the member works: the script still ends the program
// at Ctrl+C, then says on the terminal that the service failed, and ends with status 1.
TEST(ScriptsRunJourney, AStorageServerOfTheServiceLostWhileTheProgramRunsEndsTheScriptWithStatusOne)
{
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, runEnvironment(), false, true));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();
  std::vector<pid_t> const services = childrenNamed(run.id(), "VeskDemoService");
  ASSERT_EQ(services.size(), 1u);
  std::vector<pid_t> const servers = childrenNamed(services[0], "Marlobase2");
  ASSERT_FALSE(servers.empty());
  ::kill(servers.back(), SIGKILL);
  EXPECT_TRUE(comes([&servers] { return ended(servers.back()); }));
  run.interrupt();
  EXPECT_EQ(run.waitForExit(kLimit), 1);
  std::string const serviceLog = TestFolder::readFile(std::filesystem::path(VESK_RUN_BIN).parent_path().string() + "/demoservice.log");
  EXPECT_EQ(serviceLog.find("terminate called"), std::string::npos) << serviceLog;
  EXPECT_NE(serviceLog.find("(process " + std::to_string(servers.back()) + ") ended while the service ran"), std::string::npos)
    << serviceLog;
}

// Started for the member on its command line alone (his kept password, no default login): the
// copies the script starts name him, so that a second run and the stop reach the program at once,
// even while its first start's notice still waits for the member.
TEST(ScriptsRunJourney, AProgramStartedForANamedMemberTakesASecondRunsLineAndEndsAtSigtermInItsFirstBox)
{
  // A stop that did not reach the program would wait far beyond the test's limit.
  std::vector<std::string> const environment = runEnvironment({"VESK_RUN_SHUTDOWN_WAIT=600"});
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo"}, environment));
  EXPECT_TRUE(comes([] { return windowNames().find("\"Preparing to connect to the internet...\"") != std::string::npos; }))
    << windowNames();
  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", kScript}, environment));
  EXPECT_EQ(second.waitForExit(kLimit), 0);
  EXPECT_EQ(run.stop(kLimit), 0);
}

TEST(ScriptsRunJourney, TheProgramReachesItsMainWindowTakesASecondRunsLineAndEndsAtSigterm)
{
  std::vector<std::string> const environment = runEnvironment();
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, environment));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();

  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", kScript}, environment));
  EXPECT_EQ(second.waitForExit(kLimit), 0);

  EXPECT_EQ(run.stop(kLimit), 0);
  std::string const sane = TestFolder::readFile(std::filesystem::path(VESK_RUN_BIN).parent_path().string() + "/sane/dll.conf");
  std::istringstream backends(sane);
  for (std::string backend; std::getline(backends, backend);)
    for (char const* network : {"net", "escl", "dell1600n_net"})
      EXPECT_NE(backend, network) << sane;
  EXPECT_NE(sane.find("test"), std::string::npos) << sane;
}

// The program ended by itself (here at SIGTERM, as File > Exit ends it) while its script has yet
// to stop the service (held there): a run started then hands its line to nobody, but waits for
// that end, saying so, and then starts the program anew against a service of its own.
TEST(ScriptsRunJourney, ARunStartedWhileTheLastOneEndsWaitsForItsEndAndStartsAnew)
{
  std::vector<std::string> const environment = runEnvironment();
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, environment));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();
  std::vector<pid_t> const programs = childrenNamed(run.id(), "Veskoffice");
  ASSERT_EQ(programs.size(), 1u);
  run.suspend();
  ::kill(programs[0], SIGTERM);
  EXPECT_TRUE(comes([&programs] { return ended(programs[0]); }));

  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", kScript, "-m", "demo"}, environment, true));
  std::string const said = second.firstLine(kLimit);
  EXPECT_EQ(said.rfind("Veskoffice is ending (scripts/run, process " + std::to_string(run.id()) + "): waiting", 0), 0u)
    << said;
  run.resume();
  EXPECT_NE(run.waitForExit(kLimit), -1);
  EXPECT_TRUE(comes([&second] { return childrenNamed(second.id(), "VeskDemoService").size() == 1 && mainWindowShown(); }))
    << windowNames();
  EXPECT_EQ(second.stop(kLimit), 0);
}

// The service killed while the program runs: the script says so at once on its terminal, while
// the program still runs; a second run hands its line to no program that has no service, says so
// and ends with status 1; the first still ends at SIGTERM, with status 1 for its service.
TEST(ScriptsRunJourney, ARunStartedAfterTheServiceEndedHandsNothingOverAndEndsWithStatusOne)
{
  std::vector<std::string> const environment = runEnvironment();
  std::string const terminal = TestFolder::make("terminal") + "/errors";
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", "-c", "exec /bin/bash \"$0\" -m demo --setDefaultLogin 2>\"$1\"", kScript, terminal},
                        environment));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();
  std::vector<pid_t> const services = childrenNamed(run.id(), "VeskDemoService");
  ASSERT_EQ(services.size(), 1u);
  std::vector<pid_t> const programs = childrenNamed(run.id(), "Veskoffice");
  ASSERT_EQ(programs.size(), 1u);
  ::kill(services[0], SIGKILL);
  EXPECT_TRUE(comes([&terminal] {
    return TestFolder::readFile(terminal).find("The demonstration service ended with status 137 while Veskoffice runs") !=
           std::string::npos;
  })) << TestFolder::readFile(terminal);
  EXPECT_FALSE(ended(programs[0]));

  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", kScript}, environment));
  EXPECT_EQ(second.waitForExit(kLimit), 1);
  EXPECT_EQ(run.stop(kLimit), 1);
}
