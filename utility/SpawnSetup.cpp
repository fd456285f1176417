#include "utility/SpawnSetup.h"

#include "utility/XStringList.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

extern char** environ;

namespace
{

std::atomic<int> programsOutput{-1};

} // namespace

SpawnSetup::SpawnSetup(Detach detach)
{
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_init(&actions);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (detach == Detach::session)
    flags |= POSIX_SPAWN_SETSID;
  if (detach == Detach::group)
  {
    posix_spawnattr_setpgroup(&attributes, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes, flags);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  int const output = programsOutput.load();
  if (output >= 0)
    redirectOutputTo(output, true);
}

SpawnSetup::~SpawnSetup()
{
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
}

void SpawnSetup::redirectOutputTo(int descriptor, bool includeErrors)
{
  posix_spawn_file_actions_adddup2(&actions, descriptor, STDOUT_FILENO);
  if (includeErrors)
    posix_spawn_file_actions_adddup2(&actions, descriptor, STDERR_FILENO);
}

pid_t SpawnSetup::spawn(std::vector<std::string> arguments)
{
  if (arguments.empty() || arguments[0].empty())
    return -1;
  std::vector<char*> argv;
  for (std::string& text : arguments)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  // Last, once the redirections have taken what they need.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = -1;
  if (int const failure = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ)) {
    errno = failure;
    return -1;
  }
  return child;
}

pid_t SpawnSetup::spawn(XStringList const& arguments)
{
  std::vector<std::string> texts;
  for (MeatIter it = arguments.getFirstHook(); !it.isNull();)
    texts.emplace_back(arguments.getNext(it));
  return spawn(std::move(texts));
}

void SpawnSetup::SetProgramsOutput(int descriptor)
{
  programsOutput = descriptor;
}

void SpawnSetup::PrepareForkedChild()
{
  int const output = programsOutput.load();
  if (output >= 0) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
  }
  // Marked rather than closed: the starter may still report a failed exec through one of them.
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
}
