// Marlobase2: the storage server of the object database.
//
//   Marlobase2 [configuration file]
//
// Without an argument it serves the configuration file beside the program, with the program's
// name and the extension "cfg". Each storage of the file whose host is this machine is kept in
// a file beside the configuration and served on its port of the loopback interface. When all
// ports listen the line "Marlobase2 ready" goes to the standard output. SIGTERM or SIGINT end
// the server after the connections have been closed.
#include "platform/odb/database_config.h"
#include "platform/odb/server/storage_server.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

storage_server* running = nullptr;

void on_stop_signal(int)
{
  if (running)
    running->stop();
}

std::string default_configuration()
{
  char path[PATH_MAX];
  ssize_t const length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return "Marlobase2.cfg";
  std::string program(path, static_cast<size_t>(length));
  size_t const slash = program.find_last_of('/');
  size_t const dot = program.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    program.erase(dot);
  return program + ".cfg";
}

} // namespace

int main(int argc, char** argv)
{
  std::string configuration;
  for (int i = 1; i < argc; ++i) {
    std::string const argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::printf("Usage: Marlobase2 [configuration file]\n");
      return 0;
    }
    if (argument.empty() || argument[0] == '-' || !configuration.empty()) {
      std::fprintf(stderr, "Marlobase2: unknown argument \"%s\"\nUsage: Marlobase2 "
                           "[configuration file]\n",
                   argv[i]);
      return 2;
    }
    configuration = argument;
  }
  if (configuration.empty())
    configuration = default_configuration();

  database_config config;
  std::string error;
  if (!config.read(configuration.c_str(), error) || !config.check_usable(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  std::signal(SIGPIPE, SIG_IGN);
  storage_server server;
  if (!server.start(config, configuration, error)) {
    std::fprintf(stderr, "Marlobase2: %s\n", error.c_str());
    return 1;
  }
  running = &server;
  struct sigaction stopping{};
  stopping.sa_handler = on_stop_signal;
  sigemptyset(&stopping.sa_mask);
  sigaction(SIGTERM, &stopping, nullptr);
  sigaction(SIGINT, &stopping, nullptr);

  std::printf("Marlobase2 ready\n");
  std::fflush(stdout);
  server.run();
  running = nullptr;
  return 0;
}
