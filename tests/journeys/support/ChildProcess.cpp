#include "tests/journeys/support/ChildProcess.h"

#include <QCoreApplication>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ChildProcess::~ChildProcess()
{
  if (running())
    stop(std::chrono::seconds(10));
  if (output >= 0)
    ::close(output);
}

bool ChildProcess::start(std::vector<std::string> const& arguments, std::vector<std::string> const& environment,
                         bool captureOutput, bool ownGroup)
{
  int pipeFds[2] = {-1, -1};
  if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0)
    return false;
  // Everything the child needs is made before the vfork: after it, only system calls on it.
  std::vector<char*> argv;
  for (std::string const& word : arguments)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> settings;
  for (char** variable = environ; *variable; ++variable) {
    std::string const setting(*variable);
    bool replaced = false;
    for (std::string const& added : environment)
      replaced = replaced || setting.compare(0, added.find('=') + 1, added, 0, added.find('=') + 1) == 0;
    if (!replaced)
      settings.push_back(setting);
  }
  settings.insert(settings.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string const& setting : settings)
    envp.push_back(const_cast<char*>(setting.c_str()));
  envp.push_back(nullptr);

  pid_t const parent = ::getpid();
  // vfork: the child borrows the test's memory until it execs, so that the large address space of
  // a sanitized test is not copied for it, nor copy-on-write faults taken after it.
  pid_t const child = ::vfork();
  if (child < 0)
    return false;
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
      ::_exit(127);
    if (ownGroup)
      ::setpgid(0, 0);
    if (captureOutput)
      ::dup2(pipeFds[1], 1);
    int const devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0)
      ::dup2(devNull, 0);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  pid = child;
  if (captureOutput) {
    ::close(pipeFds[1]);
    output = pipeFds[0];
  }
  return true;
}

std::string ChildProcess::firstLine(std::chrono::milliseconds limit)
{
  std::string line;
  auto const deadline = std::chrono::steady_clock::now() + limit;
  while (output >= 0) {
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return std::string();
    pollfd ready{output, POLLIN, 0};
    int const polled = ::poll(&ready, 1, int(left.count()));
    if (polled < 0 && errno == EINTR)
      continue;
    char c = 0;
    if (polled <= 0 || ::read(output, &c, 1) != 1)
      return std::string();
    if (c == '\n')
      return line;
    line += c;
  }
  return line;
}

bool ChildProcess::endsWithin(std::chrono::milliseconds limit)
{
  auto const deadline = std::chrono::steady_clock::now() + limit;
  while (running()) {
    // Looked at without collecting it: it stays there to be looked into until waited for.
    siginfo_t ended{};
    int const looked = ::waitid(P_PID, id_t(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
    if ((looked == 0 && ended.si_pid == pid) || (looked < 0 && errno != EINTR))
      return true;
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    // The program in this process goes on meanwhile: a second copy hands its line to it.
    if (QCoreApplication::instance())
      QTest::qWait(20);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int ChildProcess::waitForExit(std::chrono::milliseconds limit)
{
  if (!running())
    return -1;
  bool const ended = endsWithin(limit);
  if (!ended)
    ::kill(pid, SIGKILL);
  int status = 0;
  pid_t result;
  while ((result = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  pid = -1;
  return ended && result >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::stop(std::chrono::milliseconds limit)
{
  if (!running())
    return -1;
  ::kill(pid, SIGTERM);
  ::kill(pid, SIGCONT);
  return waitForExit(limit);
}

void ChildProcess::interrupt()
{
  if (running())
    ::kill(-pid, SIGINT);
}

bool ChildProcess::kill()
{
  if (!running())
    return false;
  int status = 0;
  bool const ended = ::waitpid(pid, &status, WNOHANG) == pid;
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  pid = -1;
  return !ended;
}

void ChildProcess::suspend()
{
  if (!running())
    return;
  ::kill(pid, SIGSTOP);
  // The signal stops each thread only once it runs again, which on a busy machine can come after
  // the request meant to meet the stopped process: held once every thread shows as stopped.
  std::string const tasks = "/proc/" + std::to_string(pid) + "/task";
  WaitUntil(
    [&tasks] {
      std::error_code failed;
      for (auto const& task : std::filesystem::directory_iterator(tasks, failed)) {
        std::ifstream stat(task.path() / "stat");
        std::string const text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The state follows the name: stopped, or ended, runs none of its code.
        size_t const name = text.rfind(") ");
        if (name != std::string::npos && name + 2 < text.size() && std::string("TtZ").find(text[name + 2]) == std::string::npos)
          return false;
      }
      return !failed;
    },
    std::chrono::seconds(60));
}

void ChildProcess::resume()
{
  if (running())
    ::kill(pid, SIGCONT);
}

bool ChildProcess::WaitUntil(std::function<bool()> const& done, std::chrono::milliseconds limit)
{
  auto const deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
