// Start, main window shown, quit: Veskoffice against a bare Qt program whose main window has tabs
// and menus, both under the offscreen platform in the same run. Each iteration is one run of the
// program as its own process, ended by the preloaded module QuitWhenShown once its main window is
// shown. Veskoffice opens ("-db") the storage of a Marlobase2 that the benchmark started before; the
// home, configuration, data and runtime folders of both programs are the benchmark's own, so that a
// Veskoffice the user runs is neither seen nor touched.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr int kRepetitions = 8;
constexpr int kIterations = 2;
// A run that takes longer has hung: it is stopped and reported.
constexpr int kLongestRunMs = 60000;

std::string benchFolder()
{
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// The benchmark's own home: HOME and the XDG folders point into a new folder, removed at the end.
class ScratchHome
{
public:
  ScratchHome()
  {
    char const* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/StartupBench-XXXXXX";
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a scratch folder");
    root = pattern;
    for (auto [variable, sub] : {std::pair{"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"},
                                 {"XDG_DATA_HOME", "home/.local/share"}, {"XDG_CACHE_HOME", "home/.cache"},
                                 {"XDG_RUNTIME_DIR", "run"}}) {
      std::string const path = root + "/" + sub;
      std::filesystem::create_directories(path);
      chmod(path.c_str(), 0700);
      setenv(variable, path.c_str(), 1);
    }
  }
  ~ScratchHome()
  {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  ScratchHome(ScratchHome const&) = delete;
  ScratchHome& operator=(ScratchHome const&) = delete;

  std::string root;
};

std::unique_ptr<ScratchHome> gHome;
std::unique_ptr<Marlobase2Scratch> gStorage;

// Runs the program to its end with the quitting module preloaded; empty when it ended with exit
// code 0, else what went wrong.
std::string runOnce(std::vector<std::string> arguments)
{
  std::string const program = arguments.front();
  if (access(program.c_str(), X_OK) != 0)
    return program + " is not built";
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int const spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return "cannot start " + program;
  int const watch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd ended{watch, POLLIN, 0};
  if (watch >= 0 && poll(&ended, 1, kLongestRunMs) == 0)
    kill(pid, SIGKILL);
  if (watch >= 0)
    close(watch);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return std::string();
  return program + (WIFEXITED(status) ? " ended with exit code " + std::to_string(WEXITSTATUS(status))
                                      : std::string(" was stopped or crashed"));
}

void measure(benchmark::State& state, std::vector<std::string> const& arguments)
{
  for (auto _ : state) {
    std::string const failure = runOnce(arguments);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
  }
}

void VeskofficeStartup(benchmark::State& state)
{
  measure(state, {benchFolder() + "/Veskoffice", "-db", gStorage->config, "--nossl"});
}

void BareQtStartup(benchmark::State& state)
{
  measure(state, {benchFolder() + "/BareMainWindow"});
}
} // namespace

BENCHMARK(VeskofficeStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions)->Iterations(kIterations);
BENCHMARK(BareQtStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions)->Iterations(kIterations);

int main(int argc, char** argv)
{
  gHome = std::make_unique<ScratchHome>();
  // The storage is not Marlobase2.cfg, so that Veskoffice connects to the running server and starts
  // none of its own.
  gStorage = std::make_unique<Marlobase2Scratch>("StartupBench", "StartupBench.cfg");
  // For the programs measured, started from here on.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LD_PRELOAD", (benchFolder() + "/libQuitWhenShown.so").c_str(), 1);
  int const result =
    RunAndCompare(argc, argv, {{"Veskoffice start against a bare Qt program (>= 0.5)", "VeskofficeStartup", "BareQtStartup"}});
  gStorage.reset();
  gHome.reset();
  return result;
}
