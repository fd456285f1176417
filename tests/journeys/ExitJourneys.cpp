// The program ends cleanly each way a member ends it: File, Exit in its window; "--shutdown" from a
// second copy; SIGTERM, as a session's logout or scripts/run's Ctrl+C sends it; and each of these,
// Ctrl+C and the title bar's close button (this desktop has no notification area) while the service
// takes connections and answers nothing. The program runs as
// the user starts it, a process of its own on the private X server, against the demonstration
// service; it must end with status 0 (not by a signal, and with no report of the sanitized build,
// which turns a freed object touched at the end into a failure every time, where the Release build
// crashes only now and then), and its storage server must end after it. With VESK_EXIT_PROGRAMS
// naming a folder of programs (a Release build's bin: scripts/run's build-run, the packages'
// build-package), the program, its storage server and the second copy are that folder's; a folder
// without them skips the journeys.
#include "tests/journeys/support/Journey.h"
#include "tests/journeys/support/ProgramWindows.h"

#include "tests/support/TestFolder.h"

#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace
{
// The folder of the programs under test: this build's, or the one VESK_EXIT_PROGRAMS names.
std::string programFolder()
{
  char const* const named = std::getenv("VESK_EXIT_PROGRAMS");
  return named && *named ? std::string(named) : std::filesystem::path(VESKOFFICE_PATH).parent_path().string();
}

std::string veskoffice()
{
  return programFolder() + "/Veskoffice";
}

// The program that a process runs.
std::string programOf(std::string const& pid)
{
  char target[4096];
  ssize_t const length = ::readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, size_t(length)) : std::string();
}

// The processes that run that program with this test's home, but those the demonstration service
// started (the storage servers of its post office): the program's storage server.
std::vector<pid_t> processesOfThisTest(std::string const& program)
{
  std::vector<pid_t> found;
  std::string const home = std::string("HOME=") + std::getenv("HOME");
  DIR* const proc = ::opendir("/proc");
  while (dirent* const entry = proc ? ::readdir(proc) : nullptr) {
    char* end = nullptr;
    long const pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != 0)
      continue;
    std::string const folder = std::string("/proc/") + entry->d_name;
    if (programOf(entry->d_name).find(program) == std::string::npos)
      continue;
    std::ifstream environ(folder + "/environ", std::ios::binary);
    std::string const settings((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
    std::ifstream status(folder + "/status");
    std::string const state((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
    std::string const parentLine = state.substr(std::min(state.size(), state.find("PPid:") + 5));
    std::string const parent = std::to_string(std::strtol(parentLine.c_str(), nullptr, 10));
    if (settings.find(home + '\0') != std::string::npos && state.find("Z (zombie)") == std::string::npos &&
        programOf(parent).find("VeskDemoService") == std::string::npos)
      found.push_back(pid_t(pid));
  }
  if (proc)
    ::closedir(proc);
  return found;
}

class ExitJourney : public Journey
{
protected:
  void SetUp() override
  {
    if (::access(veskoffice().c_str(), X_OK) != 0)
      GTEST_SKIP() << "no program to end in " << programFolder();
    Journey::SetUp();
  }

  // The program as the member starts it once he has logged in (scripts/run's line), on the private
  // X server, with the suppressions of the X client libraries' reports that the journeys' own
  // programs carry.
  void startProgram(ChildProcess& program)
  {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += std::string(asan.empty() ? "" : ":") + "suppressions=" VESK_ASAN_SUPPRESSIONS;
    ASSERT_TRUE(program.start({veskoffice(), "-s", serviceAddress(), "--nossl", "-m", kMember, "-p", password(),
                               "--setDefaultLogin"},
                              {"ASAN_OPTIONS=" + asan}));
    ASSERT_TRUE(waitUntil([&] { return !windows.of(program.id(), false).empty(); }))
      << "the program showed no window";
    mainWindow = ProgramWindows::largest(windows.of(program.id(), false));
    // Its skill sets are up once their storage server runs beside it.
    ASSERT_TRUE(waitUntil([&] { return !processesOfThisTest("Marlobase2").empty(); })) << "no storage server";
    // Drawn once it has taken what came before the ping, its first exposure among them.
    EXPECT_TRUE(windows.tookEverythingSent(mainWindow, kWaitLimit)) << "the program does not answer";
    ProgramWindows::screenshot("shown");
  }

  // Once the program has ended with 0, nothing of it runs on; asked says how it was asked to end.
  // The time it took to end from this call.
  std::chrono::duration<double> expectEndedCleanly(ChildProcess& program, std::string const& asked,
                                                   std::chrono::milliseconds limit = kWaitLimit)
  {
    auto const began = std::chrono::steady_clock::now();
    bool const ended = program.endsWithin(limit);
    std::chrono::duration<double> const took = std::chrono::steady_clock::now() - began;
    // Looked into while it still runs: waitForExit kills a program that does not end.
    if (!ended) {
      ProgramWindows::screenshot("not-ended");
      saveStacksOf(program);
    }
    int const status = program.waitForExit(ended ? kWaitLimit : std::chrono::milliseconds(0));
    EXPECT_EQ(status, 0) << "the program, " << asked << ", did not end cleanly (a signal, a report or a hang)";
    EXPECT_TRUE(waitUntil([&] { return processesOfThisTest("Marlobase2").empty(); }))
      << "the storage server runs on after the program";
    return took;
  }

  static bool waitUntil(std::function<bool()> const& done) { return ChildProcess::WaitUntil(done, kWaitLimit); }

  // Where a program that does not end waits: its threads' stacks as not-ended-stacks.txt beside
  // the pictures, where the machine has gdb.
  static void saveStacksOf(ChildProcess& program)
  {
    if (!program.running() || ::access("/usr/bin/gdb", X_OK) != 0)
      return;
    testing::TestInfo const* const test = testing::UnitTest::GetInstance()->current_test_info();
    std::string const file = std::string(JOURNEY_SCREENSHOT_FOLDER) + "/" + test->name() + "/not-ended-stacks.txt";
    ChildProcess gdb;
    if (gdb.start({"/bin/sh", "-c", "exec /usr/bin/gdb -batch -p \"$0\" -ex 'thread apply all bt' >\"$1\" 2>&1",
                   std::to_string(program.id()), file}))
      EXPECT_EQ(gdb.waitForExit(kWaitLimit), 0) << "no stacks of the program that does not end in " << file;
  }

  // Whether the popup is still on the screen.
  bool stillShown(ChildProcess& program, ProgramWindow const& popup)
  {
    std::vector<ProgramWindow> const popups = windows.of(program.id(), true);
    return std::any_of(popups.begin(), popups.end(), [&](ProgramWindow const& each) { return each.id == popup.id; });
  }

  // File, Exit: the menu bar's first title, "File", lies at the window's top left; its menu's last
  // item is Exit. A click that the busy program has not yet taken is waited for, not repeated: a
  // second one would close the menu that the first opens.
  void chooseFileExit(ChildProcess& program)
  {
    std::optional<ProgramWindow> menu;
    ASSERT_TRUE(waitUntil([&] {
      windows.click(mainWindow, 16, 10);
      if (!windows.tookEverythingSent(mainWindow, kWaitLimit))
        return false;
      // The File menu hangs from its title, below the menu bar; any other popup (a notice) is not it.
      for (ProgramWindow const& popup : windows.of(program.id(), true))
        if (popup.x <= mainWindow.x + 16 && popup.x + popup.width > mainWindow.x + 16 && popup.y > mainWindow.y &&
            popup.y < mainWindow.y + 60)
          menu = popup;
      return menu.has_value();
    })) << "the File menu did not open";
    // Drawn once the program has taken what came with its showing.
    EXPECT_TRUE(windows.tookEverythingSent(*menu, kWaitLimit)) << "the program does not answer with its menu open";
    ProgramWindows::screenshot("menu");
    // The click on Exit, looked at once the program has taken it: a menu still open has not taken it
    // and is clicked again; one that closed has asked the program to end.
    bool asked = false;
    for (int tried = 0; tried < 3 && !asked; ++tried) {
      windows.click(*menu, menu->width / 2, menu->height - 12);
      asked = ChildProcess::WaitUntil([&] { return !stillShown(program, *menu); }, std::chrono::seconds(3));
      // A program that answers with its menu still open has not taken the click; one that does not
      // answer hangs with it open.
      if (!asked && !windows.tookEverythingSent(*menu, kWaitLimit) && stillShown(program, *menu))
        break;
      asked = asked || !stillShown(program, *menu);
    }
    if (!asked)
      ProgramWindows::screenshot("menu-still-open");
    ASSERT_TRUE(asked) << "the click on Exit was not taken: the File menu stayed open (the program "
                       << (windows.tookEverythingSent(*menu, std::chrono::seconds(5)) ? "answers)" : "does not answer)");
  }

  ProgramWindows windows;
  ProgramWindow mainWindow;
};
} // namespace

TEST_F(ExitJourney, FileExitEndsTheProgramCleanly)
{
  ASSERT_TRUE(windows.connected());
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  ASSERT_NO_FATAL_FAILURE(chooseFileExit(program));
  expectEndedCleanly(program, "its File menu closed on Exit");
}

TEST_F(ExitJourney, ASecondCopysShutdownEndsTheProgramCleanly)
{
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  ChildProcess second;
  ASSERT_TRUE(second.start({veskoffice(), "--shutdown"}, {"QT_QPA_PLATFORM=offscreen"}));
  EXPECT_EQ(second.waitForExit(kWaitLimit), 0) << "the copy with --shutdown did not end cleanly";
  expectEndedCleanly(program, "asked to end by a copy with --shutdown");
}

TEST_F(ExitJourney, SigtermEndsTheProgramCleanly)
{
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  ::kill(program.id(), SIGTERM);
  expectEndedCleanly(program, "sent SIGTERM");
}

namespace
{
// The ways a member ends the program.
enum class End
{
  fileExit,
  secondCopysShutdown,
  sigterm,
  ctrlC,
  closeButton
};

std::string nameOf(testing::TestParamInfo<End> const& end)
{
  switch (end.param) {
  case End::fileExit:
    return "FileExit";
  case End::secondCopysShutdown:
    return "ASecondCopysShutdown";
  case End::sigterm:
    return "Sigterm";
  case End::ctrlC:
    return "CtrlC";
  case End::closeButton:
    return "TheCloseButtonWithoutANotificationArea";
  }
  return "unknown";
}

// How long an end may take while the service answers nothing: well short of the 30 seconds a
// reader waits for an object's lock and of the 120 seconds a request waits for its answer, which
// an end that waited for the service would take; generous for a busy machine.
constexpr std::chrono::seconds kHeldEndLimit{25};

class HeldServiceExitJourney : public ExitJourney, public testing::WithParamInterface<End>
{
};
} // namespace

// The service stopped where it is (it takes connections and answers nothing, as a service or a
// network that stalls) while the program waits on it for the messages to come: every end still
// ends the program within moments, with status 0.
TEST_P(HeldServiceExitJourney, EndsTheProgramCleanlyWhileTheServiceAnswersNothing)
{
  ASSERT_TRUE(windows.connected());
  ChildProcess program;
  ASSERT_NO_FATAL_FAILURE(startProgram(program));
  stopService();
  ChildProcess second;
  switch (GetParam()) {
  case End::fileExit:
    ASSERT_NO_FATAL_FAILURE(chooseFileExit(program));
    break;
  case End::secondCopysShutdown:
    ASSERT_TRUE(second.start({veskoffice(), "--shutdown"}, {"QT_QPA_PLATFORM=offscreen"}));
    break;
  case End::sigterm:
    ::kill(program.id(), SIGTERM);
    break;
  case End::ctrlC:
    ::kill(program.id(), SIGINT);
    break;
  case End::closeButton:
    windows.close(mainWindow);
    break;
  }
  std::string const how = nameOf(testing::TestParamInfo<End>(GetParam(), 0));
  double const took = expectEndedCleanly(program, "ended by " + how + " with the service held", kHeldEndLimit).count();
  // For whoever compares the builds' ends.
  RecordProperty("endSeconds", std::to_string(took));
  std::printf("%s/Veskoffice ended by %s with the service held in %.1f s\n", programFolder().c_str(), how.c_str(), took);
  if (second.running())
    EXPECT_EQ(second.waitForExit(kWaitLimit), 0) << "the copy with --shutdown did not end cleanly";
}

INSTANTIATE_TEST_SUITE_P(EachEnd, HeldServiceExitJourney,
                         testing::Values(End::fileExit, End::secondCopysShutdown, End::sigterm, End::ctrlC,
                                         End::closeButton),
                         nameOf);
