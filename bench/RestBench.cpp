// What Veskoffice and the demonstration service cost while the member does nothing: Veskoffice
// logged in as scripts/run starts it (offscreen), left alone once its main window is shown, and
// after a settling time a minute of rest measured from /proc: the processor time of each (with the
// storage servers each started) and Veskoffice's wake-ups (context switches of all its threads).
// The reference is a bare Qt program with a main window at rest for the same minute, in the same
// run. At rest both should stay under 0.1 % of a core, and Veskoffice should wake no more often
// than the intervals of its own timers ask (the dispatcher's read of its connection once a second
// among them; the activity bar ticks only while requests run).
#include "bench/DemoProgramRun.h"

#include <poll.h>
#include <sys/syscall.h>

#include <dirent.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

using namespace benchrun;

namespace
{
// After the main window shows, the lists are still being filled from the service.
constexpr int kSettleSeconds = 20;
constexpr int kRestSeconds = 60;
// The time within which a program told to leave ends.
constexpr int kEndSeconds = 30;

// A process's processor time in seconds, and its parent; false when it is gone.
bool readStat(pid_t pid, double& seconds, pid_t& parent)
{
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(file, text))
    return false;
  // The name in parentheses may hold blanks: the fields are counted after its closing one.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  std::vector<std::string> values;
  while (fields >> field)
    values.push_back(field);
  if (values.size() < 13)
    return false;
  parent = pid_t(std::stol(values[1]));
  seconds = double(std::stoull(values[11]) + std::stoull(values[12])) / double(sysconf(_SC_CLK_TCK));
  return true;
}

// The processes of the tree below root, root included.
std::set<pid_t> processTree(pid_t root)
{
  std::map<pid_t, pid_t> parents;
  if (DIR* const proc = opendir("/proc")) {
    while (dirent const* entry = readdir(proc)) {
      pid_t const pid = pid_t(std::atoi(entry->d_name));
      double ignored = 0;
      pid_t parent = 0;
      if (pid > 0 && readStat(pid, ignored, parent))
        parents[pid] = parent;
    }
    closedir(proc);
  }
  std::set<pid_t> tree{root};
  for (bool grown = true; grown;) {
    grown = false;
    for (auto const& [pid, parent] : parents)
      if (tree.count(parent) && tree.insert(pid).second)
        grown = true;
  }
  return tree;
}

double treeSeconds(pid_t root)
{
  double total = 0;
  for (pid_t const pid : processTree(root)) {
    double seconds = 0;
    pid_t parent = 0;
    if (readStat(pid, seconds, parent))
      total += seconds;
  }
  return total;
}

// The context switches of each thread of the process, by thread.
std::map<std::string, long long> wakeUps(pid_t pid)
{
  std::map<std::string, long long> threads;
  std::string const tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code gone;
  for (auto const& task : std::filesystem::directory_iterator(tasks, gone)) {
    std::ifstream status(task.path() / "status");
    std::string key;
    long long value = 0;
    long long& total = threads[task.path().filename().string()];
    while (status >> key) {
      if ((key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") && status >> value)
        total += value;
      status.ignore(1 << 16, '\n');
    }
  }
  return threads;
}

// The wake-ups since the first count: of the threads there at the end, those that came since whole.
long long wakeUpsSince(std::map<std::string, long long> const& before, std::map<std::string, long long> const& after)
{
  long long total = 0;
  for (auto const& [thread, count] : after) {
    auto const earlier = before.find(thread);
    total += count - (earlier == before.end() ? 0 : earlier->second);
  }
  return total;
}

struct Rest
{
  double programSeconds = 0;
  double serviceSeconds = 0;
  long long programWakeUps = 0;
  std::string failure;
};

// One program left alone once shown: its cost over the minute of rest.
Rest measureRest(std::vector<std::string> const& arguments, int pages, std::string const& record, pid_t service)
{
  Rest rest;
  std::filesystem::remove(record);
  setenv("VESK_STARTUP_RECORD", record.c_str(), 1);
  setenv("VESK_STARTUP_TABS", std::to_string(pages).c_str(), 1);
  setenv("VESK_STARTUP_STAY_MS", std::to_string((kSettleSeconds + kRestSeconds + 2) * 1000).c_str(), 1);
  pid_t const pid = spawn(arguments);
  unsetenv("VESK_STARTUP_STAY_MS");
  if (pid < 0) {
    rest.failure = "cannot start " + arguments.front();
    return rest;
  }
  for (int round = 0; round < 600 && noted(record, "shown") < 0; ++round)
    usleep(100000);
  if (noted(record, "shown") < 0) {
    rest.failure = arguments.front() + " did not show its main window within a minute";
    kill(pid, SIGKILL);
  } else {
    sleep(kSettleSeconds);
    double const programBefore = treeSeconds(pid);
    double const serviceBefore = service > 0 ? treeSeconds(service) : 0;
    std::map<std::string, long long> const wakeUpsBefore = wakeUps(pid);
    sleep(kRestSeconds);
    rest.programSeconds = treeSeconds(pid) - programBefore;
    rest.serviceSeconds = service > 0 ? treeSeconds(service) - serviceBefore : 0;
    rest.programWakeUps = wakeUpsSince(wakeUpsBefore, wakeUps(pid));
  }
  int const watch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd ended{watch, POLLIN, 0};
  if (watch >= 0 && poll(&ended, 1, (kEndSeconds + 2) * 1000) == 0) {
    rest.failure = arguments.front() + " did not end after its rest";
    kill(pid, SIGKILL);
  }
  if (watch >= 0)
    close(watch);
  int status = 0;
  waitpid(pid, &status, 0);
  if (rest.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    rest.failure = arguments.front() + " ended with status " + std::to_string(status);
  return rest;
}

double shareOfACore(double seconds)
{
  return 100.0 * seconds / kRestSeconds;
}
} // namespace

int main()
{
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ScratchHome home;
  std::unique_ptr<DemoServiceProcess> service;
  std::vector<std::string> veskoffice;
  int const skillSets = skillSetCount();
  try {
    service = std::make_unique<DemoServiceProcess>(home.root);
    if (skillSets == 0)
      throw std::runtime_error("no skill sets in " + benchFolder() + "/skillsets/VSK");
    veskoffice = demoMemberProgram(home, *service);
  } catch (std::exception const& error) {
    std::fprintf(stderr, "RestBench: %s\n", error.what());
    return 1;
  }
  setenv("LD_PRELOAD", (benchFolder() + "/libExitWhenShown.so").c_str(), 1);
  std::string const record = home.root + "/record";
  // The first start makes the member's local database; a user meets the later ones.
  setenv("VESK_STARTUP_RECORD", record.c_str(), 1);
  setenv("VESK_STARTUP_TABS", std::to_string(skillSets).c_str(), 1);
  if (!runToEnd(veskoffice)) {
    std::fprintf(stderr, "RestBench: the first start of Veskoffice failed\n");
    return 1;
  }
  Rest const program = measureRest(veskoffice, skillSets, record, service->process());
  Rest const bare = measureRest({benchFolder() + "/BareMainWindow"}, 7, record, -1);
  unsetenv("LD_PRELOAD");
  for (Rest const* failed : {&program, &bare})
    if (!failed->failure.empty()) {
      std::fprintf(stderr, "RestBench: %s\n", failed->failure.c_str());
      return 1;
    }
  std::printf("at rest for %d s, after %d s of settling:\n", kRestSeconds, kSettleSeconds);
  std::printf("  Veskoffice          %.3f s of processor time (%.3f %% of a core), %.1f wake-ups a second\n",
              program.programSeconds, shareOfACore(program.programSeconds), double(program.programWakeUps) / kRestSeconds);
  std::printf("  VeskDemoService     %.3f s of processor time (%.3f %% of a core)\n", program.serviceSeconds,
              shareOfACore(program.serviceSeconds));
  std::printf("  bare Qt program     %.3f s of processor time (%.3f %% of a core), %.1f wake-ups a second\n",
              bare.programSeconds, shareOfACore(bare.programSeconds), double(bare.programWakeUps) / kRestSeconds);
  bool const quiet = shareOfACore(program.programSeconds) < 0.1 && shareOfACore(program.serviceSeconds) < 0.1;
  std::printf("goal: both under 0.1 %% of a core: %s\n", quiet ? "met" : "NOT met");
  return 0;
}
