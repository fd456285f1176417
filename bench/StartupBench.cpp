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
#include "bench/DemoProgramRun.h"
#include "bench/SpeedRatio.h"

#include <poll.h>
#include <sys/syscall.h>

#include <memory>

using namespace benchrun;

namespace
{
constexpr int kRepetitions = 5;
// A run that takes longer has hung: it is stopped and reported.
constexpr int kLongestRunMs = 60000;
// The bare program's pages.
constexpr int kBarePages = 7;
// What File, Exit may take until the process has ended, in the median of the runs.
constexpr double kExitGoalSeconds = 0.5;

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
  int const skillSets = skillSetCount();
  if (skillSets == 0) {
    std::fprintf(stderr, "StartupBench: no skill sets in %s/skillsets/VSK\n", benchFolder().c_str());
    return 1;
  }
  try {
    gVeskoffice = {demoMemberProgram(*gHome, *service), skillSets};
  } catch (std::exception const& error) {
    std::fprintf(stderr, "StartupBench: %s\n", error.what());
    return 1;
  }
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
                             "BareQtExit"}},
                           {{"Veskoffice File, Exit to its end", "VeskofficeExit", kExitGoalSeconds}});
  else
    std::fprintf(stderr, "StartupBench: the first start failed: %s\n", first.failure.c_str());
  unsetenv("LD_PRELOAD");
  service.reset();
  gHome.reset();
  return result;
}
