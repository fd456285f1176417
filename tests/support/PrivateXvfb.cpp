#include "tests/support/PrivateXvfb.h"

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// AddressSanitizer's options before those of ASAN_OPTIONS: the suppressions of the libraries that an
// X client loads.
extern "C" char const* __asan_default_options()
{
  return "suppressions=" VESK_ASAN_SUPPRESSIONS;
}

namespace
{
// Generous: only a server that never answers is given up on, never a slow one.
constexpr int kDisplayWaitMs = 60000;
} // namespace

PrivateXvfb::~PrivateXvfb()
{
  stop();
}

bool PrivateXvfb::start(int width, int height)
{
  if (server > 0)
    return true;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    lastError = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  std::string const screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_t const parent = ::getpid();
  // vfork: the child borrows the test's memory until it execs, so that the large address space of a
  // sanitized test is not copied for the server.
  char const* const argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                              "-noreset", nullptr};
  pid_t const child = ::vfork();
  if (child < 0) {
    lastError = std::string("vfork: ") + std::strerror(errno);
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

void PrivateXvfb::becomeTheDisplay() const
{
  ::setenv("DISPLAY", displayName.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
