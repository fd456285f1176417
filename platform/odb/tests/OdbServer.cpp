#include "platform/odb/tests/OdbServer.h"

#include "platform/odb/database.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<char*> argumentVector(std::vector<std::string>& arguments)
{
  std::vector<char*> result;
  for (std::string& a : arguments)
    result.push_back(a.data());
  result.push_back(nullptr);
  return result;
}

int waitFor(pid_t child)
{
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

enum class Readiness { ready, exited, hanging };

// Reads from fd until a line equal to `wanted` arrives (ready) or the writer closes it (exited);
// 20 seconds at most, so a server that hangs fails the test instead of stopping it.
Readiness waitForLine(int fd, std::string const& wanted)
{
  std::string text;
  for (int rounds = 0; rounds < 200; ++rounds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0)
      continue;
    char chunk[256];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0)
      return Readiness::exited;
    text.append(chunk, static_cast<size_t>(n));
    if (text.find(wanted + "\n") != std::string::npos)
      return Readiness::ready;
  }
  return Readiness::hanging;
}

} // namespace

int freeLoopbackPort()
{
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

OdbServer::OdbServer(int storages, std::vector<std::string> const& options,
                     std::string const& folder)
{
  directory = folder.empty() ? TestFolder::make("odb") : folder;
  config = directory + "/Marlobase2.cfg";
  ports.resize(static_cast<size_t>(storages));
  choosePorts();
  start(options);
}

void OdbServer::choosePorts()
{
  std::string text = std::to_string(ports.size()) + "\n";
  for (size_t i = 0; i < ports.size(); ++i) {
    ports[i] = freeLoopbackPort();
    text += std::to_string(i) + ":localhost:" + std::to_string(ports[i]) + "\n";
  }
  TestFolder::writeFile(config, text);
}

namespace {

// Starts the server with its standard output on the pipe. It is killed when the thread that
// started it ends, so that a test process that crashes leaves no server behind, holding the
// output that the test runner waits on. The file size limit (bytes; negative: none) is the
// server's alone.
pid_t spawnTiedToThisProcess(std::vector<char*> const& argv, int const output[2], long fileSizeLimit)
{
  pid_t const parent = getpid();
  // vfork: the child borrows this process's memory until it execs, so that no copy of the large
  // address space of a sanitized test is made, nor copy-on-write faults taken after it.
  pid_t const child = vfork();
  if (child != 0)
    return child;
  // Only system calls on what was made before, as after a vfork.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent)
    _exit(127);
  if (fileSizeLimit >= 0) {
    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    limited.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  dup2(output[1], STDOUT_FILENO);
  close(output[0]);
  close(output[1]);
  execve(MARLOBASE2_PATH, argv.data(), environ);
  _exit(127);
}

} // namespace

pid_t OdbServer::startFromChild(pid_t& starter) const
{
  std::vector<std::string> arguments{MARLOBASE2_PATH, config};
  std::vector<char*> argv = argumentVector(arguments);
  int output[2];
  int serverPid[2];
  if (pipe(output) != 0 || pipe(serverPid) != 0) {
    ADD_FAILURE() << "no pipe";
    return -1;
  }
  pid_t const parent = getpid();
  starter = fork();
  if (starter == 0) {
    // Only calls that are safe after a fork in a process with threads; a test that crashes
    // takes the starter with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(127);
    pid_t const server = fork();
    if (server == 0) {
      dup2(output[1], STDOUT_FILENO);
      execve(MARLOBASE2_PATH, argv.data(), environ);
      _exit(127);
    }
    if (write(serverPid[1], &server, sizeof server) != sizeof server)
      _exit(127);
    for (;;)
      ::pause();
  }
  close(output[1]);
  close(serverPid[1]);
  pid_t server = -1;
  bool const told = starter > 0 && read(serverPid[0], &server, sizeof server) == sizeof server && server > 0;
  close(serverPid[0]);
  Readiness const readiness = told ? waitForLine(output[0], "Marlobase2 ready") : Readiness::exited;
  close(output[0]);
  if (readiness == Readiness::ready)
    return server;
  ADD_FAILURE() << "Marlobase2 did not get ready";
  if (starter > 0) {
    ::kill(starter, SIGKILL);
    waitFor(starter);
  }
  if (server > 0)
    ::kill(server, SIGKILL);
  return -1;
}

OdbServer::~OdbServer()
{
  if (pid > 0)
    stop();
}

void OdbServer::start(std::vector<std::string> const& options, long fileSizeLimit)
{
  ASSERT_LT(pid, 0) << "the server runs already";
  // A port found free can be taken by another program before the server binds it: a server
  // that gives up at once gets fresh ports.
  for (int attempt = 1;; ++attempt) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    std::vector<std::string> arguments{MARLOBASE2_PATH};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(config);
    std::vector<char*> argv = argumentVector(arguments);
    pid = spawnTiedToThisProcess(argv, output, fileSizeLimit);
    close(output[1]);
    ASSERT_GT(pid, 0) << "cannot start " << MARLOBASE2_PATH;
    Readiness const readiness = waitForLine(output[0], "Marlobase2 ready");
    close(output[0]);
    if (readiness == Readiness::ready)
      return;
    ::kill(pid, SIGKILL);
    waitFor(pid);
    pid = -1;
    if (readiness == Readiness::hanging || attempt == kStartAttempts)
      FAIL() << "Marlobase2 did not get ready";
    choosePorts();
  }
}

int OdbServer::stop()
{
  if (pid <= 0)
    return -1;
  ::kill(pid, SIGTERM);
  // Only a paused server is continued: a SIGCONT discards a pending stop, and the leak checker of
  // a sanitized server that is already ending stops its own threads to scan them.
  if (paused)
    ::kill(pid, SIGCONT);
  paused = false;
  int const status = waitFor(pid);
  pid = -1;
  return status;
}

void OdbServer::kill()
{
  if (pid <= 0)
    return;
  ::kill(pid, SIGKILL);
  waitFor(pid);
  pid = -1;
}

void OdbServer::pause()
{
  if (pid <= 0)
    return;
  ::kill(pid, SIGSTOP);
  paused = true;
  // kill() returns before every thread has stopped; a thread still running could read what a
  // test sends next. The stop is reported once the whole process stands still.
  int status = 0;
  while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
  }
}

void OdbServer::resume()
{
  if (pid > 0)
    ::kill(pid, SIGCONT);
  paused = false;
}

int OdbServer::runServer(std::vector<std::string> const& arguments, std::string& errors)
{
  std::string const errorFile = TestFolder::make("server-errors") + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{MARLOBASE2_PATH};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argumentVector(all);
  pid_t child = -1;
  int const spawned = posix_spawn(&child, MARLOBASE2_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int const status = waitFor(child);
  errors = TestFolder::readFile(errorFile);
  return status;
}

int OdbServer::runTestInOtherProcess(std::string const& testName) const
{
  char self[PATH_MAX];
  ssize_t const length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0)
    return -1;
  self[length] = 0;
  std::vector<std::string> arguments{self, "--gtest_filter=" + testName,
                                     "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv = argumentVector(arguments);
  std::vector<std::string> environment{"ODB_TEST_CONFIG=" + config};
  for (char** e = environ; *e; ++e)
    environment.emplace_back(*e);
  std::vector<char*> envp = argumentVector(environment);
  pid_t child = -1;
  if (posix_spawn(&child, self, nullptr, nullptr, argv.data(), envp.data()) != 0)
    return -1;
  return waitFor(child);
}

bool openAll(OdbServer const& server, std::initializer_list<database*> sessions)
{
  bool all = true;
  for (database* db : sessions) {
    bool const opened = db->open(server.configPath().c_str()) != 0;
    EXPECT_TRUE(opened) << server.configPath();
    all = all && opened;
  }
  return all;
}
