#include "utility/SpawnSetup.h"

#include "utility/XStringList.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

extern char** environ;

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

void SpawnSetup::closeOtherDescriptors()
{
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
}

pid_t SpawnSetup::spawn(std::vector<std::string> arguments)
{
  if (arguments.empty() || arguments[0].empty())
    return -1;
  std::vector<char*> argv;
  for (std::string& text : arguments)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ) != 0)
    return -1;
  return child;
}

pid_t SpawnSetup::spawn(XStringList const& arguments)
{
  std::vector<std::string> texts;
  for (MeatIter it = arguments.getFirstHook(); !it.isNull();)
    texts.emplace_back(arguments.getNext(it));
  return spawn(std::move(texts));
}
