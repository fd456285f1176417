#include "objectwidgets/LocalProgram.h"

#include "objectwidgets/LocalDatabaseConfig.h"
#include "utility/SpawnSetup.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using ServerClock = std::chrono::steady_clock;

// The servers that this process started and has not collected yet.
std::mutex startedLock;
std::vector<pid_t> startedServers;

void noteStarted(pid_t pid)
{
  std::lock_guard<std::mutex> locked(startedLock);
  startedServers.push_back(pid);
}

// Collects the started server when it has ended; true when it has (or is no child of ours).
bool collectStarted(pid_t pid, int* status)
{
  std::lock_guard<std::mutex> locked(startedLock);
  auto const found = std::find(startedServers.begin(), startedServers.end(), pid);
  if (found == startedServers.end())
    return false;
  int raw = 0;
  pid_t const result = ::waitpid(pid, &raw, WNOHANG);
  if (result == 0 || (result < 0 && errno == EINTR))
    return false;
  startedServers.erase(found);
  if (status)
    *status = result == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return true;
}

bool isStartedServer(pid_t pid)
{
  std::lock_guard<std::mutex> locked(startedLock);
  return std::find(startedServers.begin(), startedServers.end(), pid) != startedServers.end();
}

int remainingMs(ServerClock::time_point deadline)
{
  auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ServerClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// What the file holds, or as much as could be read: a process may end while its /proc files are
// read, and that ends the text instead of failing the search.
std::string readWhole(std::string const& path)
{
  std::string text;
  int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return text;
  char buffer[4096];
  for (;;) {
    ssize_t const got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    text.append(buffer, size_t(got));
  }
  ::close(fd);
  return text;
}

std::string linkTarget(std::string const& path)
{
  char target[PATH_MAX];
  ssize_t const length = ::readlink(path.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, size_t(length)) : std::string();
}

std::string fileNameOf(std::string path)
{
  // A program replaced on disk while it runs.
  std::string const deleted = " (deleted)";
  if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
    path.erase(path.size() - deleted.size());
  size_t const slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A process that has ended and waits for its parent to collect it.
bool isZombie(pid_t pid)
{
  std::string const stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
  size_t const close = stat.rfind(')');
  return stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

bool hasEnded(pid_t pid)
{
  if (collectStarted(pid, nullptr))
    return true;
  if (isStartedServer(pid))
    return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH ? true : isZombie(pid);
}

// The configuration that a server process serves, canonical; empty when it cannot be told.
std::string servedConfiguration(std::string const& procFolder, std::vector<std::string> const& arguments,
                                std::string const& executable)
{
  std::string configuration;
  for (size_t i = arguments.size(); i-- > 1;) {
    if (!arguments[i].empty() && arguments[i][0] != '-') {
      configuration = arguments[i];
      break;
    }
  }
  if (configuration.empty()) {
    configuration = executable;
    size_t const slash = configuration.find_last_of('/');
    size_t const dot = configuration.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      configuration.erase(dot);
    configuration += ".cfg";
  }
  if (configuration[0] != '/') {
    std::string const folder = linkTarget(procFolder + "/cwd");
    if (folder.empty())
      return std::string();
    configuration = folder + "/" + configuration;
  }
  return LocalDatabaseConfig::Canonical(configuration);
}

} // namespace

LocalProgram::~LocalProgram()
{
  closeOutput();
}

void LocalProgram::closeOutput()
{
  if (m_output >= 0)
    ::close(m_output);
  m_output = -1;
}

bool LocalProgram::spawn(std::vector<std::string> const& arguments)
{
  // Only the program named, never one that a search of PATH finds.
  if (arguments.empty() || arguments[0].empty() || arguments[0][0] != '/')
    return false;
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0)
    return false;
  SpawnSetup setup(SpawnSetup::Detach::group);
  setup.redirectOutputTo(output[1], false);
  pid_t const child = setup.spawn(arguments);
  ::close(output[1]);
  if (child < 0) {
    ::close(output[0]);
    return false;
  }
  closeOutput();
  m_pid = child;
  m_output = output[0];
  m_status = -1;
  m_received.clear();
  noteStarted(child);
  return true;
}

LocalProgram::Start LocalProgram::waitForLine(char const* line, uint32_t msec)
{
  if (m_pid <= 0)
    return Start::ended;
  ServerClock::time_point const deadline = ServerClock::now() + std::chrono::milliseconds(msec);
  // No line matches the empty text, so that only the program's end is waited for.
  std::string const wanted = line && *line ? std::string(line) + "\n" : std::string();
  bool open = m_output >= 0;
  while (open) {
    pollfd watched{m_output, POLLIN, 0};
    int const ready = ::poll(&watched, 1, remainingMs(deadline));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return Start::waiting;
    char chunk[512];
    ssize_t const n = ::read(m_output, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      open = false;
      break;
    }
    m_received.append(chunk, size_t(n));
    // Lines before the one waited for (the outcome of a backup or recovery) are passed over.
    if (!wanted.empty() &&
        (m_received.compare(0, wanted.size(), wanted) == 0 || m_received.find("\n" + wanted) != std::string::npos)) {
      closeOutput();
      return Start::ready;
    }
    if (m_received.size() > 65536)
      m_received.erase(0, m_received.size() - 4096);
  }
  closeOutput();
  // The program closed its output: it is ending.
  for (;;) {
    if (collectStarted(m_pid, &m_status))
      return Start::ended;
    if (remainingMs(deadline) == 0)
      return Start::waiting;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string LocalProgram::lastLine() const
{
  size_t const end = m_received.find_last_not_of("\r\n");
  if (end == std::string::npos)
    return std::string();
  size_t const before = m_received.rfind('\n', end);
  size_t const from = before == std::string::npos ? 0 : before + 1;
  return m_received.substr(from, end + 1 - from);
}

bool LocalProgram::waitForEnd(uint32_t msec)
{
  return waitForLine(nullptr, msec) == Start::ended;
}

std::vector<pid_t> LocalProgram::ServersOf(std::string const& program, std::string const& configuration)
{
  std::vector<pid_t> servers;
  std::string const programName = fileNameOf(LocalDatabaseConfig::Canonical(program));
  std::string const served = LocalDatabaseConfig::Canonical(configuration);
  DIR* proc = ::opendir("/proc");
  if (!proc)
    return servers;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    long const pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != 0 || pid == ::getpid())
      continue;
    std::string const folder = std::string("/proc/") + entry->d_name;
    struct stat status{};
    if (::stat(folder.c_str(), &status) != 0 || status.st_uid != ::getuid())
      continue;
    std::string const executable = linkTarget(folder + "/exe");
    if (executable.empty() || fileNameOf(executable) != programName)
      continue;
    std::string const commandLine = readWhole(folder + "/cmdline");
    std::vector<std::string> arguments;
    for (size_t start = 0; start < commandLine.size();) {
      size_t const zero = commandLine.find('\0', start);
      size_t const stop = zero == std::string::npos ? commandLine.size() : zero;
      arguments.push_back(commandLine.substr(start, stop - start));
      start = stop + 1;
    }
    if (!arguments.empty() && servedConfiguration(folder, arguments, executable) == served)
      servers.push_back(pid_t(pid));
  }
  ::closedir(proc);
  return servers;
}

bool LocalProgram::End(pid_t pid, uint32_t msec)
{
  if (pid <= 0)
    return true;
  if (::kill(pid, SIGTERM) != 0 && errno == ESRCH) {
    collectStarted(pid, nullptr);
    return true;
  }
  ServerClock::time_point const deadline = ServerClock::now() + std::chrono::milliseconds(msec);
  for (;;) {
    if (hasEnded(pid))
      return true;
    if (remainingMs(deadline) == 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void LocalProgram::ReapEnded()
{
  std::vector<pid_t> started;
  {
    std::lock_guard<std::mutex> locked(startedLock);
    started = startedServers;
  }
  for (pid_t pid : started)
    collectStarted(pid, nullptr);
}
