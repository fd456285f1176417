#include "agent/tests/startup/StartupTestSupport.h"

#include "utility/SpawnSetup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ownProgram()
{
  char self[PATH_MAX];
  ssize_t const length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, size_t(length)) : std::string();
}
} // namespace

pid_t startup::start(std::vector<std::string> const& arguments, std::vector<std::string> const& environment)
{
  // The additions are set here for the start and put back afterwards: SpawnSetup passes this
  // process's environment on.
  std::vector<std::pair<std::string, std::string>> saved;
  for (std::string const& text : environment) {
    std::string const name = text.substr(0, text.find('='));
    char const* const before = std::getenv(name.c_str());
    saved.emplace_back(name, before ? std::string("=") + before : std::string());
  }
  for (std::string const& text : environment)
    ::setenv(text.substr(0, text.find('=')).c_str(), text.substr(text.find('=') + 1).c_str(), 1);
  SpawnSetup setup(SpawnSetup::Detach::group);
  pid_t const pid = setup.spawn(arguments);
  for (auto const& [name, value] : saved) {
    if (value.empty())
      ::unsetenv(name.c_str());
    else
      ::setenv(name.c_str(), value.c_str() + 1, 1);
  }
  return pid;
}

int startup::waitForExit(pid_t pid, std::chrono::milliseconds limit)
{
  if (pid <= 0)
    return -1;
  auto const deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    pid_t const result = ::waitpid(pid, &status, WNOHANG);
    if (result == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (result < 0 && errno != EINTR)
      return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      // The process group: the program and whatever it started.
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int startup::runInOwnProcess(std::string const& testName, std::vector<std::string> const& environment)
{
  return waitForExit(start({ownProgram(), "--gtest_filter=" + testName, "--gtest_also_run_disabled_tests"},
                           environment));
}

std::vector<std::string> startup::linesOf(std::string const& path)
{
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string startup::lineWith(std::string const& path, std::string const& what)
{
  for (std::string const& line : linesOf(path))
    if (line.find(what) != std::string::npos)
      return line;
  return std::string();
}
