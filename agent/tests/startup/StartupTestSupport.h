#pragma once
// What the start-up tests share. Each case runs in a process of its own: the test that ctest sees
// starts this program again with only its disabled twin, which makes the one application object
// of the process, takes the single-instance guard and runs the program in-process. The
// out-of-process cases start the real program from a program folder of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A case that runs in a process of its own: the test that ctest sees runs this program again with
// only the body's disabled twin, and passes when the twin passes.
#define STARTUP_CASE(Suite, Name)                                                                  \
  TEST(Suite, Name) { EXPECT_EQ(startup::runInOwnProcess(#Suite "Case.DISABLED_" #Name), 0); }    \
  TEST(Suite##Case, DISABLED_##Name)

namespace startup
{
// How long a case or a program may take before it counts as hung: generous, for a crowded
// machine; nothing waits for it unless something hangs.
constexpr std::chrono::seconds kHangLimit{240};

// Runs this test program again with only the named test (disabled ones included) and the
// environment given ("NAME=value") added, in a process group of its own that ends with it; its exit
// status, -1 when it hung (it is then ended).
int runInOwnProcess(std::string const& testName, std::vector<std::string> const& environment = {});

// Starts the program with the arguments (the first names it) and the environment added, in this
// process's group; its output goes to this process's. -1 when it cannot be started.
pid_t start(std::vector<std::string> const& arguments, std::vector<std::string> const& environment = {});
// Waits at most limit for the process to end; its exit status, -1 when it ended by a signal or
// did not end (it is then killed).
int waitForExit(pid_t pid, std::chrono::milliseconds limit = kHangLimit);

// Waits, letting nothing else run, until done holds or the limit passes; whether it held.
template <class Done>
bool waitUntil(Done const& done, std::chrono::milliseconds limit = kHangLimit,
               std::chrono::milliseconds every = std::chrono::milliseconds(50));

// A program folder of the test's own: the program (a copy, so that it finds what lies beside it),
// Marlobase2 and the journal skill set under "skillsets", with its dependency file that asks for
// a member; the contact manager skill set when asked. The journal and the main window's
// screenshot land in it.
class ProgramFolder
{
public:
  // With the program copied in (outside the tests it runs from there), or for an in-process run
  // (only the skill set and the server); without the journal skill set when told so.
  explicit ProgramFolder(bool withProgram, bool withJournal = true);

  // Adds the contact manager skill set, as the build lays it out beside the program.
  void addContactManager() const;
  // Adds the document manager skill set the same way.
  void addDocumentManager() const;
  // And the messenger skill set.
  void addMessenger() const;
  void addCalendar() const;
  void addWorkflow() const;
  void addResourceManager() const;

  std::string const& path() const { return folder; }
  std::string program() const { return folder + "/Veskoffice"; }
  std::string server() const { return folder + "/Marlobase2"; }
  std::string journal() const { return folder + "/journal.log"; }
  std::string screenshot() const { return folder + "/main-window.png"; }

  // Starts the program with the arguments after its path.
  pid_t start(std::vector<std::string> const& arguments) const;
  // Runs it to its end; its exit status (-1: hung or ended by a signal).
  int run(std::vector<std::string> const& arguments) const;
  // Waits until the journal holds a line with what; that line, empty when none came in time.
  std::string awaitJournal(std::string const& what) const;
  // The processes of this folder's program and Marlobase2 that still run.
  std::vector<pid_t> leftOver() const;

private:
  // Places the module and its dependency file beside it under "skillsets/VSK/<name>/".
  void addSkillSet(char const* modulePath, char const* name) const;

  std::string folder;
};

// The processes of the user that run the program file at that path.
std::vector<pid_t> processesOf(std::string const& program);

// Shows a PNG that a program saved in the screenshots of the test, as every UI test's are.
void keepScreenshot(std::string const& pngPath, std::string const& name);
// Whether something listens on the loopback port.
bool listening(unsigned short port);
// The demonstration member's password that the demonstration service program made for its state
// file and keeps in the member's data folder, as scripts/run reads it (waited for).
std::string demoPassword();

// The first line of a text file that contains what; empty when none does.
std::string lineWith(std::string const& path, std::string const& what);
// The lines of a text file.
std::vector<std::string> linesOf(std::string const& path);
} // namespace startup

#include <thread>

template <class Done>
bool startup::waitUntil(Done const& done, std::chrono::milliseconds limit, std::chrono::milliseconds every)
{
  auto const deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(every);
  }
  return true;
}
