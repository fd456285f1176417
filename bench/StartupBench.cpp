// What a user waits for at Veskoffice's start and end, against a bare Qt program with a main
// window, menus, tabs and a status bar, both under the offscreen platform in the same run: from the
// start of the process until its main window is shown with a tab for every skill set, and from
// File, Exit until the process has ended. Veskoffice runs as scripts/run starts it: the
// demonstration member logged in against the demonstration service on a free port of 127.0.0.1, the
// personal-assistant plug-in in the workflow skill set's folder (where the build puts it), the
// member's PDF binder folders made. Each iteration is one run of the program as its own process;
// the preloaded module ExitWhenShown notes the moment the window is shown and chooses File, Exit.
// The home, configuration, data and runtime folders are the benchmark's own, so that a Veskoffice
// the user runs is neither seen nor touched; the first start, which makes the member's local
// database, is not measured.
#include "bench/SpeedRatio.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr int kRepetitions = 5;
// A run that takes longer has hung: it is stopped and reported.
constexpr int kLongestRunMs = 60000;
// The bare program's pages.
constexpr int kBarePages = 7;

std::string const& benchFolder()
{
  static std::string const folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  return folder;
}

double monotonicSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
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

// Starts the program with its output to the file (or to nothing); -1 when it cannot start.
pid_t spawn(std::vector<std::string> arguments, std::string const& output = "/dev/null")
{
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int const spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// The demonstration service on a free port of 127.0.0.1, stopped at the end.
class DemoServiceProcess
{
public:
  explicit DemoServiceProcess(std::string const& folder)
  {
    std::string const output = folder + "/demoservice.log";
    pid = spawn({benchFolder() + "/VeskDemoService"}, output);
    if (pid < 0)
      throw std::runtime_error("cannot start " + benchFolder() + "/VeskDemoService");
    // Its first line is the port; ten seconds at most.
    for (int round = 0; round < 100 && port.empty(); ++round) {
      std::ifstream log(output);
      std::string line;
      if (std::getline(log, line) && !log.eof())
        port = line;
      else
        usleep(100000);
    }
    if (port.empty())
      throw std::runtime_error("the demonstration service did not start (" + output + ")");
  }
  ~DemoServiceProcess()
  {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  DemoServiceProcess(DemoServiceProcess const&) = delete;
  DemoServiceProcess& operator=(DemoServiceProcess const&) = delete;

  std::string port;

private:
  pid_t pid = -1;
};

struct Program
{
  std::vector<std::string> arguments;
  // The pages its main window has once every skill set made its own.
  int pages = 0;
};

// One run: seconds from the start to the shown main window and from File, Exit to the end, or
// what went wrong.
struct Run
{
  double shown = 0;
  double exit = 0;
  std::string failure;
};

std::unique_ptr<ScratchHome> gHome;
Program gVeskoffice;
Program gBare;

// The moment of the line of the module's record that starts with the word; negative without one.
double noted(std::string const& record, std::string const& moment)
{
  std::ifstream lines(record);
  std::string word;
  long long nanoseconds = 0;
  while (lines >> word >> nanoseconds)
    if (word == moment)
      return double(nanoseconds) / 1e9;
  return -1;
}

Run runOnce(Program const& program)
{
  Run run;
  std::string const& path = program.arguments.front();
  if (access(path.c_str(), X_OK) != 0) {
    run.failure = path + " is not built";
    return run;
  }
  std::string const record = gHome->root + "/record";
  std::filesystem::remove(record);
  setenv("VESK_STARTUP_RECORD", record.c_str(), 1);
  setenv("VESK_STARTUP_TABS", std::to_string(program.pages).c_str(), 1);
  double const started = monotonicSeconds();
  pid_t const pid = spawn(program.arguments);
  if (pid < 0) {
    run.failure = "cannot start " + path;
    return run;
  }
  int const watch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd ended{watch, POLLIN, 0};
  bool const hung = watch >= 0 && poll(&ended, 1, kLongestRunMs) == 0;
  double const end = monotonicSeconds();
  if (hung)
    kill(pid, SIGKILL);
  if (watch >= 0)
    close(watch);
  int status = 0;
  waitpid(pid, &status, 0);
  double const shown = noted(record, "shown");
  double const exit = noted(record, "exit");
  std::string const window = "its main window with " + std::to_string(program.pages) + " tabs";
  if (shown < 0)
    run.failure = path + (hung ? " did not show " + window + " within " + std::to_string(kLongestRunMs / 1000) + " s"
                               : " ended without showing " + window);
  else if (exit < 0)
    run.failure = path + " showed " + window + " but has no File, Exit item";
  else if (hung)
    run.failure = path + " did not end within " + std::to_string(kLongestRunMs / 1000) + " s of File, Exit";
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.failure = path + (WIFEXITED(status) ? " ended with exit code " + std::to_string(WEXITSTATUS(status))
                                            : std::string(" crashed"));
  run.shown = shown - started;
  run.exit = end - exit;
  return run;
}

enum class Wait
{
  shown,
  exit
};

void measure(benchmark::State& state, Program const& program, Wait wait)
{
  for (auto _ : state) {
    Run const run = runOnce(program);
    if (!run.failure.empty()) {
      state.SkipWithError(run.failure.c_str());
      break;
    }
    state.SetIterationTime(wait == Wait::shown ? run.shown : run.exit);
  }
}

void VeskofficeShown(benchmark::State& state)
{
  measure(state, gVeskoffice, Wait::shown);
}
void VeskofficeExit(benchmark::State& state)
{
  measure(state, gVeskoffice, Wait::exit);
}
void BareQtShown(benchmark::State& state)
{
  measure(state, gBare, Wait::shown);
}
void BareQtExit(benchmark::State& state)
{
  measure(state, gBare, Wait::exit);
}

// The skill sets of the program folder: each makes a page of the main window.
int skillSetCount()
{
  int count = 0;
  std::error_code missing;
  for (auto const& folder : std::filesystem::directory_iterator(benchFolder() + "/skillsets/VSK", missing))
    for (auto const& file : std::filesystem::directory_iterator(folder.path(), missing))
      count += file.path().filename().string().starts_with("libskillset") && file.path().extension() == ".so";
  return count;
}

// Runs a program of the folder to its end; whether it ended with exit code 0.
bool runToEnd(std::vector<std::string> const& arguments)
{
  pid_t const pid = spawn(arguments);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

BENCHMARK(VeskofficeShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(VeskofficeExit)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(BareQtShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(BareQtExit)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions)->Iterations(1);

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  gHome = std::make_unique<ScratchHome>();
  std::unique_ptr<DemoServiceProcess> service;
  try {
    service = std::make_unique<DemoServiceProcess>(gHome->root);
  } catch (std::exception const& error) {
    std::fprintf(stderr, "StartupBench: %s\n", error.what());
    return 1;
  }
  std::string const binder = gHome->root + "/home/.local/share/vesk/demo/PDF Binder";
  std::filesystem::create_directories(binder + "/in");
  std::filesystem::create_directories(binder + "/out");
  if (!runToEnd({benchFolder() + "/VeskDemoBinderFolders", "demo", "1040 Organizer", binder + "/in", binder + "/out"})) {
    std::fprintf(stderr, "StartupBench: VeskDemoBinderFolders failed\n");
    return 1;
  }
  int const skillSets = skillSetCount();
  if (skillSets == 0) {
    std::fprintf(stderr, "StartupBench: no skill sets in %s/skillsets/VSK\n", benchFolder().c_str());
    return 1;
  }
  // The member's password, which the service made for its new state file and keeps for him.
  std::ifstream passwordFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Vesk/demo/service-state.db.password");
  std::string password;
  std::getline(passwordFile, password);
  gVeskoffice = {{benchFolder() + "/Veskoffice", "-s", "127.0.0.1:" + service->port, "--nossl", "-m", "demo", "-p",
                  password, "--setDefaultLogin"},
                 skillSets};
  gBare = {{benchFolder() + "/BareMainWindow"}, kBarePages};
  // For the programs measured, started from here on.
  setenv("LD_PRELOAD", (benchFolder() + "/libExitWhenShown.so").c_str(), 1);
  // The first start makes the member's local database; a user meets the later ones.
  Run const first = runOnce(gVeskoffice);
  int result = 1;
  if (first.failure.empty())
    result = RunAndCompare(argc, argv,
                           {{"Veskoffice start to its shown main window, against a bare Qt program", "VeskofficeShown",
                             "BareQtShown"},
                            {"Veskoffice File, Exit to its end, against a bare Qt program", "VeskofficeExit",
                             "BareQtExit"}});
  else
    std::fprintf(stderr, "StartupBench: the first start failed: %s\n", first.failure.c_str());
  unsetenv("LD_PRELOAD");
  service.reset();
  gHome.reset();
  return result;
}
