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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

extern char** environ;

namespace
{
constexpr int kStartAttempts = 3;
// How long a start waits for the server's "ready" line.
constexpr int kReadyWaitMs = 20000;
// How an SQLite file begins.
char const kStoreHeader[] = "SQLite format 3";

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

// The arguments of a program to start, ended by a null.
std::vector<char*> argvOf(std::vector<std::string>& arguments)
{
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// The child's exit status.
int waitFor(pid_t child)
{
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Whether the server wrote its "ready" line before it ended or the wait of limitMs ran out
// (-1: no limit).
bool readyLineFrom(int fd, int limitMs)
{
  std::string text;
  for (int waited = 0; limitMs < 0 || waited < limitMs; waited += 100) {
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

PrivateStorageServer::PrivateStorageServer(std::string name, std::string const& server, std::string const& store)
  : serverName(std::move(name)), program(server)
{
  // Every store is an SQLite file.
  if (!store.empty() && store.compare(0, sizeof kStoreHeader, kStoreHeader, sizeof kStoreHeader) != 0)
    throw std::invalid_argument("the kept store is no store");
  if (access(program.c_str(), X_OK) != 0)
    throw std::runtime_error(serverName + ", " + program + ", cannot be run");
  char const* const temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/VeskDemoPostOffice-XXXXXX";
  // mkdtemp makes the folder with mode 0700.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a folder for " + serverName);
  directory = pattern;
  removeFolderAtTheEnd();
  config = directory + "/Marlobase2.cfg";
  if (!store.empty()) {
    // Readable by this user alone, as the server makes its own.
    int const fd = open(storeFile().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool const written = fd >= 0 && write(fd, store.data(), store.size()) == ssize_t(store.size());
    if (fd >= 0)
      close(fd);
    if (!written) {
      removeFolder();
      throw std::runtime_error("cannot write the kept store into " + directory);
    }
  }
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt)
    if (startOnFreePort())
      return;
  removeFolder();
  throw std::runtime_error(serverName + " did not start");
}

PrivateStorageServer::~PrivateStorageServer()
{
  stop();
  removeFolder();
}

void PrivateStorageServer::removeFolder()
{
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  // Its work done here, the remover ends.
  if (removerPipe >= 0)
    close(removerPipe);
  if (remover > 0)
    waitFor(remover);
  removerPipe = remover = -1;
}

void PrivateStorageServer::removeFolderAtTheEnd()
{
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
    return;
  int const nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  std::vector<std::string> arguments{"/bin/sh", "-c", "read -r _; exec rm -rf -- \"$0\"", directory};
  std::vector<char*> const argv = argvOf(arguments);
  pid_t const child = nothing < 0 ? -1 : vfork();
  if (child == 0) {
    // Only system calls on what was made before, as after a vfork. Out of the terminal's reach,
    // with the service's signals, its sockets and its output left to it.
    setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(ends[0], STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    close_range(3, ~0U, 0);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  close(ends[0]);
  if (nothing >= 0)
    close(nothing);
  if (child < 0) {
    close(ends[1]);
    return;
  }
  remover = child;
  removerPipe = ends[1];
}

std::string PrivateStorageServer::storeFile() const
{
  // The server names a storage's file after its configuration and the storage's number.
  return directory + "/Marlobase2.0.odb";
}

bool PrivateStorageServer::ended() const
{
  if (pid <= 0)
    return false;
  // Its state as the system lists it, not a wait: stop() still waits for it. The server's main
  // thread is a zombie from its end on, while a wait would report the end only once the server's
  // other threads have ended too, a moment later.
  int const fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT;
  char text[512];
  ssize_t const n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0)
    return false;
  text[n] = '\0';
  // "pid (name) state ...": the name may hold any character.
  char const* const nameEnd = std::strrchr(text, ')');
  return nameEnd && nameEnd[1] == ' ' && (nameEnd[2] == 'Z' || nameEnd[2] == 'X');
}

std::string PrivateStorageServer::backup() const
{
  if (ended())
    throw std::runtime_error(serverName + " has ended");
  std::string const made = storeFile() + ".bak";
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot ask " + serverName + " for a backup");
  // The running server makes it, asked by the program started with "--backup".
  std::vector<std::string> arguments{program, "--backup", config};
  std::vector<char*> const argv = argvOf(arguments);
  // vfork: the child borrows the service's memory until it execs, so that the service's large
  // address space is not copied for it.
  pid_t const child = vfork();
  if (child == 0) {
    // Only system calls on what was made before, as after a vfork.
    dup2(output[1], STDOUT_FILENO);
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(output[1]);
  if (child < 0) {
    close(output[0]);
    throw std::runtime_error("cannot ask " + serverName + " for a backup");
  }
  // The program asks the running server; finding none (it has ended meanwhile), it makes the
  // backup itself and then serves the store in its place, until the service ends: it is ended.
  bool const servesInstead = readyLineFrom(output[0], -1);
  close(output[0]);
  if (servesInstead)
    kill(child, SIGKILL);
  int const status = waitFor(child);
  if (servesInstead)
    throw std::runtime_error(serverName + " has ended");
  std::ifstream file(made, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || content.empty())
    throw std::runtime_error(serverName + " made no backup of " + storeFile());
  return content;
}

bool PrivateStorageServer::startOnFreePort()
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
    throw std::runtime_error("cannot start " + serverName);
  // The store is made afresh at each start and removed at the end: a commit need not wait for the
  // disk, which would take most of a restart's time.
  std::vector<std::string> arguments{program, "--synced-commits=0", config};
  std::vector<char*> const argv = argvOf(arguments);
  pid_t const parent = getpid();
  // As for the backup: no copy of the service's memory.
  pid_t const child = vfork();
  if (child == 0) {
    // Only system calls on what was made before, as after a vfork.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(127);
    // A process group of its own: the terminal's Ctrl+C, sent to the whole foreground group, stops
    // the service, which then ends its server itself once its work is kept.
    setpgid(0, 0);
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
  pid = child;
  close(output[1]);
  if (pid < 0) {
    close(output[0]);
    throw std::runtime_error("cannot start " + serverName);
  }
  bool const ready = readyLineFrom(output[0], kReadyWaitMs);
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
