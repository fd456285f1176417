#pragma once
// A program that a journey starts beside the one it drives (the demonstration service, a second
// copy of the program, a tool): it ends with the test process, whatever way that one ends, and is
// waited for with a limit.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess
{
public:
  ChildProcess() = default;
  ChildProcess(ChildProcess const&) = delete;
  ChildProcess& operator=(ChildProcess const&) = delete;
  // Stops it (SIGTERM) when it still runs.
  ~ChildProcess();

  // Starts the program that the first argument names, with the environment's additions
  // ("NAME=value"); its standard output comes to firstLine (and its error output to this process's)
  // when captureOutput, else both go to this process's. With ownGroup it leads a process group of
  // its own, as a terminal starts a command. False when it could not be started.
  bool start(std::vector<std::string> const& arguments, std::vector<std::string> const& environment = {},
             bool captureOutput = false, bool ownGroup = false);
  // The first line of its output, waited for at most limit; empty when none came (or it ended).
  std::string firstLine(std::chrono::milliseconds limit);
  // Waits at most limit for it to end; its exit status, -1 when it ended by a signal or did not end
  // in time (it is then killed).
  int waitForExit(std::chrono::milliseconds limit);
  // Waits at most limit for it to end, and leaves it as it is: true once it has ended (waitForExit
  // then gives its status), false while it still runs, to be looked into before it is killed.
  bool endsWithin(std::chrono::milliseconds limit);
  // Sends SIGTERM (and SIGCONT, so that a suspended one ends too) and waits at most limit; its
  // exit status as waitForExit gives it.
  int stop(std::chrono::milliseconds limit);
  // Sends SIGINT to its process group, as the terminal's Ctrl+C does to the command in front.
  void interrupt();
  // Ends it at once (SIGKILL), as a program killed, and waits for it; false when it had ended
  // before.
  bool kill();
  // Stops it where it is (SIGSTOP), as a program that no longer answers, returning once it has
  // stopped, and lets it go on (SIGCONT, callable from any thread); nothing when it does not run.
  void suspend();
  void resume();
  // Whether it runs: started and not yet waited for.
  bool running() const { return pid > 0; }
  // Its process id while it runs.
  pid_t id() const { return pid; }

  // Waits until done holds, looking every 50 ms, at most limit: whether it held. For what another
  // process shows, where no event loop of this one brings it.
  static bool WaitUntil(std::function<bool()> const& done, std::chrono::milliseconds limit);

private:
  pid_t pid = -1;
  int output = -1;
};
