// scripts/run itself, as the member starts it (on the test build's programs, VESK_RUN_BIN): the
// program reaches its main window against the service the script starts, a second run hands its
// command line over to it (or, while the last run ends, waits for that end and starts anew; while
// the service has gone, says so with status 1), SIGTERM to the script or Ctrl+C in its terminal ends
// both with status 0 (status 1, said on the terminal, when the service lost a part of its own), and the scanner configuration the script wrote names no network backend.
// The restart that a changed password asks for keeps the program under the script, with its service.
#include "tests/journeys/support/ChildProcess.h"
#include "tests/journeys/support/ProgramWindows.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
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

// The keyboard's symbols of the keys that are no characters.
constexpr uint32_t kTab = 0xff09;
constexpr uint32_t kReturn = 0xff0d;

// The program's window of that title, once there and it has taken what came before.
std::optional<ProgramWindow> windowTitled(ProgramWindows& windows, pid_t program, std::string const& title)
{
  std::optional<ProgramWindow> found;
  if (!comes([&] {
        for (ProgramWindow const& window : windows.of(program, false))
          if (window.title.find(title) != std::string::npos)
            found = window;
        return found.has_value();
      }) ||
      !windows.tookEverythingSent(*found, kLimit))
    return std::nullopt;
  return found;
}

// The program's main window (its largest) and its storage server, once its skill sets are up (their
// storage server runs beside it; after a restart, a new one in place of the one that ended with the
// run before) and it has taken what came before.
struct Shown
{
  ProgramWindow main;
  pid_t storage = 0;
};
std::optional<Shown> shown(ProgramWindows& windows, pid_t program, pid_t storageBefore = 0)
{
  Shown found;
  if (!comes([&] {
        std::vector<pid_t> const storage = childrenNamed(program, "Marlobase2");
        auto const fresh = std::find_if(storage.begin(), storage.end(),
                                        [&](pid_t server) { return server != storageBefore && !ended(server); });
        found = {ProgramWindows::largest(windows.of(program, false)), fresh == storage.end() ? 0 : *fresh};
        return found.main.id != 0 && found.storage != 0;
      }) ||
      !windows.tookEverythingSent(found.main, kLimit))
    return std::nullopt;
  return found;
}

// The screen once the window has drawn what it took: it draws in its event loop's turn after the
// one that took the events, which a second ping waits for.
void picture(ProgramWindows& windows, ProgramWindow const& window, std::string const& name)
{
  EXPECT_TRUE(windows.tookEverythingSent(window, kLimit) && windows.tookEverythingSent(window, kLimit));
  ProgramWindows::screenshot(name);
}

// Edit, Password in the main window: the old password and the new one typed into the dialog, OK,
// and the restart that it then asks for taken with "Continue"; the service keeps the new one.
void changePasswordAndRestart(ProgramWindows& windows, pid_t program, ProgramWindow const& main, std::string const& old,
                              std::string const& fresh)
{
  // Alt+E opens the Edit menu, whose last entry is "Password...". A key that the busy program has
  // not yet taken is waited for, not sent again.
  std::optional<ProgramWindow> menu;
  ASSERT_TRUE(comes([&] {
    windows.focus(main);
    windows.press(main, 'e', XCB_MOD_MASK_1);
    if (!windows.tookEverythingSent(main, kLimit))
      return false;
    std::vector<ProgramWindow> const popups = windows.of(program, true);
    if (!popups.empty())
      menu = ProgramWindows::largest(popups);
    return menu.has_value();
  })) << "the Edit menu did not open";
  picture(windows, *menu, "edit-menu-" + fresh);
  windows.click(*menu, menu->width / 2, menu->height - 12);

  std::optional<ProgramWindow> const change = windowTitled(windows, program, "Change password");
  ASSERT_TRUE(change) << windowNames();
  windows.focus(*change);
  for (std::string const& typed : {old, fresh, fresh}) {
    ASSERT_TRUE(windows.type(*change, typed));
    ASSERT_TRUE(windows.press(*change, kTab));
  }
  picture(windows, *change, "change-password-" + fresh);
  // The Tab after the last field reaches OK.
  windows.press(*change, ' ');

  std::optional<ProgramWindow> const restart = windowTitled(windows, program, "Vesk Office Restart");
  ASSERT_TRUE(restart) << windowNames();
  EXPECT_EQ(TestFolder::readFile(serviceStateFile() + ".password"), fresh) << "the service did not take the new password";
  picture(windows, *restart, "restart-" + fresh);
  windows.focus(*restart);
  windows.press(*restart, kReturn);
}
} // namespace

// The password changed through Edit, Password under scripts/run, and "Continue" in the restart it
// asks for: the program starts again in the same process, which the script still waits for, and
// against the same service, which takes a change afterwards (the password changed once more, and the
// program restarted again); Ctrl+C in the terminal then ends both.
TEST(ScriptsRunJourney, TheRestartAfterAChangedPasswordKeepsTheProgramUnderTheScriptWithItsServiceAndCtrlCEndsBoth)
{
  ProgramWindows windows;
  ASSERT_TRUE(windows.connected());
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, runEnvironment(), false, true));
  ASSERT_TRUE(comes(mainWindowShown)) << windowNames();
  std::vector<pid_t> const programs = childrenNamed(run.id(), "Veskoffice");
  std::vector<pid_t> const services = childrenNamed(run.id(), "VeskDemoService");
  ASSERT_EQ(programs.size(), 1u);
  ASSERT_EQ(services.size(), 1u);
  std::optional<Shown> program = shown(windows, programs[0]);
  ASSERT_TRUE(program) << windowNames();
  picture(windows, program->main, "main-window");

  std::string password = TestFolder::readFile(serviceStateFile() + ".password");
  for (std::string const fresh : {"freshstart42", "secondstart43"}) {
    ASSERT_NO_FATAL_FAILURE(changePasswordAndRestart(windows, programs[0], program->main, password, fresh));
    password = fresh;
    program = shown(windows, programs[0], program->storage);
    ASSERT_TRUE(program) << "the same process did not start again: " << windowNames();
    EXPECT_EQ(childrenNamed(run.id(), "Veskoffice"), programs) << "the script waits for another process";
    EXPECT_FALSE(ended(services[0])) << "the service has ended";
    picture(windows, program->main, "restarted-" + fresh);
  }

  run.interrupt();
  EXPECT_EQ(run.waitForExit(kLimit), 0);
  EXPECT_TRUE(ended(programs[0]));
  EXPECT_TRUE(ended(services[0]));
}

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
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames() << "the script said: " << TestFolder::readFile(terminal);
  std::vector<pid_t> const services = childrenNamed(run.id(), "VeskDemoService");
  ASSERT_EQ(services.size(), 1u) << "the script said: " << TestFolder::readFile(terminal);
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

// A hang-up of the script alone (its terminal closed, or SIGHUP sent to it by hand) is an end as
// Ctrl+C is: the program ends first, then the service, and a later run starts both anew rather
// than handing its line to a program left without its service.
TEST(ScriptsRunJourney, AHangUpOfTheScriptAloneEndsTheProgramAndThenTheServiceAndALaterRunStartsAnew)
{
  std::vector<std::string> const environment = runEnvironment();
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, environment, false, true));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();
  std::vector<pid_t> const programs = childrenNamed(run.id(), "Veskoffice");
  std::vector<pid_t> const services = childrenNamed(run.id(), "VeskDemoService");
  ASSERT_EQ(programs.size(), 1u);
  ASSERT_EQ(services.size(), 1u);
  ::kill(run.id(), SIGHUP);
  EXPECT_EQ(run.waitForExit(kLimit), 0);
  EXPECT_TRUE(ended(programs[0])) << "the program runs on without its service";
  EXPECT_TRUE(ended(services[0]));
  std::string const serviceLog = TestFolder::readFile(std::filesystem::path(VESK_RUN_BIN).parent_path().string() + "/demoservice.log");
  EXPECT_EQ(serviceLog.find("VeskDemoService:"), std::string::npos) << "the service ended cleanly: " << serviceLog;
  EXPECT_FALSE(std::filesystem::exists(serviceStateFile() + "-wal")) << "the state file is folded";

  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", kScript, "-m", "demo"}, environment));
  EXPECT_TRUE(comes([&second] {
    return childrenNamed(second.id(), "VeskDemoService").size() == 1 && childrenNamed(second.id(), "Veskoffice").size() == 1 &&
           mainWindowShown();
  })) << windowNames();
  EXPECT_EQ(second.stop(kLimit), 0);
}

// A run killed outright can end nothing: its program and service run on. A later run hands
// nothing to that program, which nothing would end with its service, says so and ends with
// status 1.
TEST(ScriptsRunJourney, ARunStartedAfterTheLastRunWasKilledHandsNothingToItsProgramAndEndsWithStatusOne)
{
  std::vector<std::string> const environment = runEnvironment();
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", kScript, "-m", "demo", "--setDefaultLogin"}, environment));
  EXPECT_TRUE(comes(mainWindowShown)) << windowNames();
  std::vector<pid_t> const programs = childrenNamed(run.id(), "Veskoffice");
  std::vector<pid_t> const services = childrenNamed(run.id(), "VeskDemoService");
  ASSERT_EQ(programs.size(), 1u);
  ASSERT_EQ(services.size(), 1u);
  pid_t const script = run.id();
  ASSERT_TRUE(run.kill());

  std::string const terminal = TestFolder::make("terminal-killed") + "/errors";
  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", "-c", "exec /bin/bash \"$0\" 2>\"$1\"", kScript, terminal}, environment));
  EXPECT_EQ(second.waitForExit(kLimit), 1);
  EXPECT_NE(TestFolder::readFile(terminal).find("Veskoffice runs (process " + std::to_string(programs[0]) +
                                                ") without the scripts/run that started it (process " +
                                                std::to_string(script) + ")"),
            std::string::npos)
    << TestFolder::readFile(terminal);
  EXPECT_FALSE(ended(programs[0]));
  for (pid_t const left : {programs[0], services[0]}) {
    ::kill(left, SIGTERM);
    EXPECT_TRUE(comes([left] { return ended(left); }));
  }
}
