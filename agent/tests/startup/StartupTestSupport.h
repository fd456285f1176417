#pragma once
// What the start-up tests share. Each case runs in a process of its own: the test that ctest sees
// starts this program again with only its disabled twin, which makes the one application object
// of the process, takes the single-instance guard and runs the program in-process. The
// out-of-process cases start the real program from a program folder of their own.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace startup
{
// How long a case or a program may take before it counts as hung: generous, for a crowded
// machine; nothing waits for it unless something hangs.
constexpr std::chrono::seconds kHangLimit{240};

// Runs this test program again with only the named test (disabled ones included) and the
// environment given ("NAME=value") added; its exit status, -1 when it hung (it is then ended).
int runInOwnProcess(std::string const& testName, std::vector<std::string> const& environment = {});

// Starts the program with the arguments (the first names it) and the environment added; its
// output goes to this process's. -1 when it cannot be started.
pid_t start(std::vector<std::string> const& arguments, std::vector<std::string> const& environment = {});
// Waits at most limit for the process to end; its exit status, -1 when it ended by a signal or
// did not end (it is then killed).
int waitForExit(pid_t pid, std::chrono::milliseconds limit = kHangLimit);

// Waits, letting nothing else run, until done holds or the limit passes; whether it held.
template <class Done>
bool waitUntil(Done const& done, std::chrono::milliseconds limit = kHangLimit,
               std::chrono::milliseconds every = std::chrono::milliseconds(50));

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
