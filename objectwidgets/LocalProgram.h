#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// A program that the local database control starts (the storage server, the migration program):
// started from an argument vector (never a command line) in a process group of its own, so that
// Ctrl+C in a terminal reaches only the program that started it, and waited for within a time
// limit. Storage servers are also found among the user's processes by the configuration they
// serve, and ended.
class LocalProgram
{
public:
  enum class Start
  {
    // The program wrote the line that was waited for.
    ready,
    // The program ended first (status() tells how).
    ended,
    // Neither within the time given; the program runs on.
    waiting
  };

  // Starts the program at the absolute path arguments[0] with the arguments; false when it cannot
  // be started. Its standard input is /dev/null, its standard error the caller's; its standard
  // output comes to this object.
  bool spawn(std::vector<std::string> const& arguments);
  // Waits at most msec milliseconds for the program to write that line, or to end.
  Start waitForLine(char const* line, uint32_t msec);
  // Waits at most msec milliseconds for the program to end; its output is read and dropped.
  bool waitForEnd(uint32_t msec);
  pid_t pid() const { return m_pid; }
  // The exit status of a program that ended, -1 when a signal ended it.
  int status() const { return m_status; }
  // The last line the program wrote on its standard output while it was waited for.
  std::string lastLine() const;

  LocalProgram() = default;
  ~LocalProgram();
  LocalProgram(LocalProgram const&) = delete;
  LocalProgram& operator=(LocalProgram const&) = delete;

  // The user's processes of the program named `program` (by the name of its file) that serve the
  // configuration: the last argument that is no option, or without one the program's path with the
  // extension "cfg", compared once made canonical.
  static std::vector<pid_t> ServersOf(std::string const& program, std::string const& configuration);
  // Asks the process to end (SIGTERM) and waits at most msec milliseconds for it; true when it ended.
  static bool End(pid_t pid, uint32_t msec);
  // Collects the servers that this process started and that have ended since.
  static void ReapEnded();

private:
  void closeOutput();

  pid_t m_pid = -1;
  int m_output = -1;
  int m_status = -1;
  std::string m_received;
};
