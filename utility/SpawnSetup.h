#pragma once
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

class XStringList;

// posix_spawn's attributes and file actions for one start of a program: no signal blocked and
// the usual ones at their defaults (a caller's blocked and ignored signals would otherwise pass to
// the program), its input from /dev/null, its output and errors to the programs' output (the log)
// unless the caller takes them, no descriptor of the caller's beyond the standard ones, and
// optionally a session or a process group of its own.
class SpawnSetup
{
public:
  enum class Detach
  {
    // The program stays in the caller's session and process group.
    none,
    // A session of its own: it does not end with the terminal that started the caller.
    session,
    // A process group of its own: Ctrl+C in the terminal reaches only the caller, which decides.
    group
  };

  explicit SpawnSetup(Detach detach);
  SpawnSetup(SpawnSetup const&) = delete;
  SpawnSetup& operator=(SpawnSetup const&) = delete;
  ~SpawnSetup();

  // The program's standard output (and standard error with includeErrors) goes to the descriptor.
  void redirectOutputTo(int descriptor, bool includeErrors);

  // Starts the program that the first argument names (looked up in PATH when it holds no "/"),
  // each argument reaching it exactly as given; the new process's id, or -1 with errno set when it
  // could not be started.
  pid_t spawn(std::vector<std::string> arguments);
  pid_t spawn(XStringList const& arguments);

  // Where started programs' standard output and errors go unless a start takes them: the log's
  // descriptor, or -1 (the start's own, the terminal's) while there is no log.
  static void SetProgramsOutput(int descriptor);
  // The same descriptors for a program started by other means (QProcess's child set-up), in the
  // child between its fork and its exec: only system calls.
  static void PrepareForkedChild();

private:
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
};
