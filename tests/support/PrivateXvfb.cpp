#include "tests/support/PrivateXvfb.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Generous: only a server that never answers is given up on, never a slow one.
constexpr int kDisplayWaitMs = 60000;
} // namespace

PrivateXvfb::~PrivateXvfb()
{
  stop();
}

bool PrivateXvfb::start()
{
  if (server > 0)
    return true;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    lastError = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  pid_t const parent = ::getpid();
  pid_t const child = ::fork();
  if (child < 0) {
    lastError = std::string("fork: ") + std::strerror(errno);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    // The server ends with the test process, whatever way that one ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
      ::_exit(127);
    ::dup2(pipeFds[1], 3);  // dup2 clears close-on-exec on the copy
    int const devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
    }
    char const* const argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                "-noreset", nullptr};
    ::execvp("Xvfb", const_cast<char* const*>(argv));
    ::_exit(127);
  }
  server = child;
  ::close(pipeFds[1]);

  // The server writes its display number and a newline once it accepts clients; end of file
  // means that it has ended.
  std::string number;
  bool complete = false;
  for (;;) {
    pollfd ready{pipeFds[0], POLLIN, 0};
    int const polled = ::poll(&ready, 1, kDisplayWaitMs);
    if (polled < 0 && errno == EINTR)
      continue;
    if (polled <= 0)
      break;
    char c;
    ssize_t const got = ::read(pipeFds[0], &c, 1);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    if (c == '\n') {
      complete = !number.empty();
      break;
    }
    number += c;
  }
  ::close(pipeFds[0]);
  if (!complete) {
    lastError = "Xvfb did not name a display (is the package xvfb installed?)";
    stop();
    return false;
  }
  displayName = ":" + number;
  return true;
}

void PrivateXvfb::stop()
{
  if (server <= 0)
    return;
  ::kill(server, SIGTERM);
  while (::waitpid(server, nullptr, 0) < 0 && errno == EINTR) {
  }
  server = -1;
  displayName.clear();
}
