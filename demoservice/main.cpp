// VeskDemoService [--afresh] [port]: the demonstration service on 127.0.0.1, on the port given or a
// free one, with the member's work kept in the state file of the member's data folder; --afresh
// removes that file first. The first line of its output is the port it took, alone, for scripts
// to read; it runs until SIGINT (unless ignored when it started) or SIGTERM and then ends with
// exit code 0. A change it cannot keep in its state file (a full disk), or a storage server of its
// own that ended while it ran, ends it with one line that says so and exit code 1.
#include "demoservice/DemoService.h"
#include "demoservice/DemoStateFile.h"
#include "platform/odb/socket.h"
#include "windows/DesktopFolders.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace
{
// The port of the command line: 1 to 65535 in decimal digits; false for anything else.
bool parsePort(char const* text, unsigned short& port)
{
  if (!*text || std::strlen(text) > 5 || std::strspn(text, "0123456789") != std::strlen(text))
    return false;
  long const value = std::strtol(text, nullptr, 10);
  if (value < 1 || value > 65535)
    return false;
  port = static_cast<unsigned short>(value);
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  unsigned short port = 0;
  bool const afresh = argc > 1 && std::strcmp(argv[1], "--afresh") == 0;
  int const first = afresh ? 2 : 1;
  if (argc > first + 1 || (argc == first + 1 && !parsePort(argv[first], port))) {
    std::fprintf(stderr, "Usage: VeskDemoService [--afresh] [port]\n"
                         "Answers the Vesk Agent on 127.0.0.1, on the port given (1 to 65535) or a free one;\n"
                         "--afresh forgets what the member made before.\n");
    return 2;
  }
  // The member's state of an earlier version, kept under the folder's other spelling, comes along;
  // what cannot be moved is reported by the program, which tries again at its start (the service's
  // first line of output is its port).
  std::string notMoved;
  DesktopFolders::adoptEarlierDataFolder(notMoved);
  // Blocked before any thread starts, so that every thread inherits it and only sigwait takes them.
  // A SIGINT ignored at start stays ignored, as for any program started in the background: the
  // terminal's Ctrl+C then reaches the script that started the service, which ends the program
  // first and the service after it.
  sigset_t stop;
  sigemptyset(&stop);
  struct sigaction atStart = {};
  if (sigaction(SIGINT, nullptr, &atStart) != 0 || atStart.sa_handler != SIG_IGN)
    sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  // A reader of the output that has gone must not end the service, nor a file size limit: a
  // write beyond it fails as one on a full disk does.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // Every connection holds a descriptor: a crowd of connections must not shut the member out.
  socket_t::raise_descriptor_limit();
  std::string failure;
  try {
    // The member's password is made at random for each new state file, and printed once.
    DemoService::MdemoPassword.clear();
    DemoService service(port, DemoStateFile::DefaultPath(), afresh);
    service.onCannotGoOn([] { kill(getpid(), SIGTERM); });
    std::string const passwordFile = DemoService::PasswordFile(DemoStateFile::DefaultPath());
    std::printf("%u\nVesk demo service on http://127.0.0.1:%u: member \"%s\", password in %s; Ctrl+C ends it.\n",
                unsigned(service.port()), unsigned(service.port()), DemoService::kDemoMember, passwordFile.c_str());
    if (std::string const made = service.madePassword(); !made.empty())
      std::printf("The demonstration member \"%s\" has a new password: %s\n", DemoService::kDemoMember, made.c_str());
    if (std::string const notice = service.stateNotice(); !notice.empty())
      std::printf("%s\n", notice.c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stop, &received);
    failure = service.end();
  } catch (std::exception const& e) {
    std::fprintf(stderr, "VeskDemoService: %s\n", e.what());
    return 1;
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "VeskDemoService: %s; the service has ended, keeping what it answered.\n", failure.c_str());
    return 1;
  }
  return 0;
}
