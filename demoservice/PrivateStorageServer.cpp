#include "demoservice/PrivateStorageServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace
{
constexpr int kStartAttempts = 3;
// How long a start waits for the server's "ready" line.
constexpr int kReadyWaitMs = 20000;

int freeLoopbackPort()
{
  int const fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

void waitFor(pid_t child)
{
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Whether the server wrote its "ready" line before it ended or the wait ran out.
bool readyLineFrom(int fd)
{
  std::string text;
  for (int waited = 0; waited < kReadyWaitMs; waited += 100) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0)
      continue;
    char chunk[256];
    ssize_t const n = read(fd, chunk, sizeof chunk);
    if (n <= 0)
      return false;
    text.append(chunk, static_cast<size_t>(n));
    if (text.find("Marlobase2 ready\n") != std::string::npos)
      return true;
  }
  return false;
}
} // namespace

std::string PrivateStorageServer::BesideThisProgram()
{
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/Marlobase2";
}

PrivateStorageServer::PrivateStorageServer(std::string const& program)
{
  if (access(program.c_str(), X_OK) != 0)
    throw std::runtime_error("the storage server " + program + " cannot be run");
  char const* const temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/VeskDemoPostOffice-XXXXXX";
  // mkdtemp makes the folder with mode 0700.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a folder for the post office's database");
  directory = pattern;
  config = directory + "/Marlobase2.cfg";
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt)
    if (startOnFreePort(program))
      return;
  std::filesystem::remove_all(directory);
  throw std::runtime_error("the post office's storage server did not start");
}

PrivateStorageServer::~PrivateStorageServer()
{
  stop();
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

bool PrivateStorageServer::startOnFreePort(std::string const& program)
{
  int const port = freeLoopbackPort();
  {
    std::ofstream file(config, std::ios::trunc);
    file << "1\n0:localhost:" << port << "\n";
    if (!file.flush())
      throw std::runtime_error("cannot write " + config);
  }
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot start the storage server");
  // The store is made afresh at each start and removed at the end: a commit need not wait for the
  // disk, which would take most of a restart's time.
  std::vector<std::string> arguments{program, "--synced-commits=0", config};
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t const parent = getpid();
  pid = fork();
  if (pid == 0) {
    // Only calls that are safe after a fork in a process with threads.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(127);
    // The service blocks its stop signals in every thread for sigwait; the server must get them.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(output[1], STDOUT_FILENO);
    // The service's sockets stay with the service.
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(output[1]);
  if (pid < 0) {
    close(output[0]);
    throw std::runtime_error("cannot start the storage server");
  }
  bool const ready = readyLineFrom(output[0]);
  close(output[0]);
  if (!ready) {
    kill(pid, SIGKILL);
    waitFor(pid);
    pid = -1;
  }
  return ready;
}

void PrivateStorageServer::stop()
{
  if (pid <= 0)
    return;
  kill(pid, SIGTERM);
  waitFor(pid);
  pid = -1;
}
