#pragma once
// What the benchmarks that run Veskoffice as its own process share: a home of their own, the
// demonstration service on a free port of 127.0.0.1, the member's arguments as scripts/run gives
// them, and the record that the preloaded module ExitWhenShown (tests/support) writes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace benchrun
{
inline std::string const& benchFolder()
{
  static std::string const folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  return folder;
}

inline double monotonicSeconds()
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
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/VeskBench-XXXXXX";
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
inline pid_t spawn(std::vector<std::string> arguments, std::string const& output = "/dev/null")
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

  pid_t process() const { return pid; }

  std::string port;

private:
  pid_t pid = -1;
};

// The skill sets of the program folder: each makes a page of the main window.
inline int skillSetCount()
{
  int count = 0;
  std::error_code missing;
  for (auto const& folder : std::filesystem::directory_iterator(benchFolder() + "/skillsets/VSK", missing))
    for (auto const& file : std::filesystem::directory_iterator(folder.path(), missing))
      count += file.path().filename().string().starts_with("libskillset") && file.path().extension() == ".so";
  return count;
}

// Runs a program of the folder to its end; whether it ended with exit code 0.
inline bool runToEnd(std::vector<std::string> const& arguments)
{
  pid_t const pid = spawn(arguments);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The moment of the line of the module's record that starts with the word; negative without one.
inline double noted(std::string const& record, std::string const& moment)
{
  std::ifstream lines(record);
  std::string word;
  long long nanoseconds = 0;
  while (lines >> word >> nanoseconds)
    if (word == moment)
      return double(nanoseconds) / 1e9;
  return -1;
}

// Veskoffice's command line as scripts/run gives it, the demonstration member logged in, his PDF
// binder folders made; throws std::runtime_error when they cannot be made.
inline std::vector<std::string> demoMemberProgram(ScratchHome const& home, DemoServiceProcess const& service)
{
  std::string const binder = home.root + "/home/.local/share/vesk/demo/PDF Binder";
  std::filesystem::create_directories(binder + "/in");
  std::filesystem::create_directories(binder + "/out");
  if (!runToEnd({benchFolder() + "/VeskDemoBinderFolders", "demo", "1040 Organizer", binder + "/in", binder + "/out"}))
    throw std::runtime_error("VeskDemoBinderFolders failed");
  // The member's password, which the service made for its new state file and keeps for him.
  std::ifstream passwordFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Vesk/demo/service-state.db.password");
  std::string password;
  std::getline(passwordFile, password);
  return {benchFolder() + "/Veskoffice", "-s", "127.0.0.1:" + service.port, "--nossl", "-m", "demo", "-p", password,
          "--setDefaultLogin"};
}
} // namespace benchrun
