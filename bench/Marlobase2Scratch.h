/*
 * Makes a uniquely named folder, writes a configuration with a free loopback port into it, and
 * starts the server program on that configuration. The constructor returns only after the server
 * has printed its ready line into a pipe, so a caller can connect through config at once. The
 * destructor ends the process first and removes the folder second. Copying is deleted because two
 * owners would stop the same process and remove the same folder.
 */
#pragma once
// A scratch folder for a benchmark, with the Marlobase2 beside the benchmark program serving one
// storage in it; the server stops and the folder goes when the object is destroyed.
#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class Marlobase2Scratch
{
public:
  // configName: the configuration file's name in the folder.
  explicit Marlobase2Scratch(char const* name, char const* configName = "Marlobase2.cfg")
  {
    char const* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X characters in place, so pattern must be writable and afterwards
    // holds the real path.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a scratch folder");
    folder = pattern;
    config = folder + "/" + configName;
    std::ofstream(config) << "1\n0:localhost:" << freeLoopbackPort() << "\n";
    startServer();
  }

  ~Marlobase2Scratch()
  {
    if (pid > 0) {
      kill(pid, SIGTERM);
      int status = 0;
      // Waiting reaps the child and holds back the removal until the server has ended and can
      // write no more files.
      waitpid(pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  Marlobase2Scratch(Marlobase2Scratch const&) = delete;
  Marlobase2Scratch& operator=(Marlobase2Scratch const&) = delete;

  std::string folder;
  std::string config;

private:
  static int freeLoopbackPort()
  {
    int const fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, so the system picks a free one, which getsockname then reads
    // back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
  }

  void startServer()
  {
    std::string const program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/Marlobase2";
    int output[2];
    if (pipe(output) != 0)
      throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), config.data(), nullptr};
    int const spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go, or read would never report end of file when the server dies
    // early.
    close(output[1]);
    bool const ready = spawned == 0 && waitForReady(output[0]);
    close(output[0]);
    if (!ready)
      throw std::runtime_error("Marlobase2 did not start: " + program);
  }

  // Twenty seconds at most.
  static bool waitForReady(int fd)
  {
    std::string text;
    for (int rounds = 0; rounds < 200 && text.find("Marlobase2 ready\n") == std::string::npos;
         ++rounds) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0)
        continue;
      char chunk[256];
      ssize_t const n = read(fd, chunk, sizeof chunk);
      if (n <= 0)
        return false;
      // Text is gathered across reads because the ready line can arrive in pieces.
      text.append(chunk, size_t(n));
    }
    return text.find("Marlobase2 ready\n") != std::string::npos;
  }

  pid_t pid = -1;
};
