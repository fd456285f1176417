// Marlobase2: the storage server of the object database.
//
//   Marlobase2 [settings] [configuration file]
//   Marlobase2 --backup [configuration file]
//   Marlobase2 --recover [configuration file]
//
// Settings (--name=value, see server_settings.h) set the server's limits: connections served
// at once, the time for a greeting, the largest allocation request, the wait of a garbage
// collection for its clients, and whether a commit waits until it is on disk.
//
// Without a configuration it serves the file beside the program, with the program's name and
// the extension "cfg". Each storage of the file whose host is this machine is kept in a file
// beside the configuration (Marlobase2.cfg: Marlobase2.0.odb, ...) and served on its port of the
// loopback interface. When all ports listen, a new access token is written to Marlobase2.token
// (mode 0600) and the line "Marlobase2 ready" goes to the standard output. SIGTERM or SIGINT end
// the server after the connections have been closed; so does the end of the program that started
// it (a crash), once no client is connected any more.
//
// --backup writes a consistent copy of every storage to its backup file (Marlobase2.0.odb.bak,
// replaced only once the new copy is complete) while clients go on working; --recover puts the
// last backup of every storage back in place. When a server already serves the configuration,
// the program asks it to do so over the protocol (a recovery ends that server's connections),
// prints the outcome and ends: status 0 when it was done, 1 when not. Otherwise it does it
// itself before it starts serving (a failed recovery ends with status 1 and serves nothing).
// A storage file that holds no database (damaged, overwritten) ends the program with status 3;
// one that cannot be opened at all (a folder in its place, a file it may not read) with status 4,
// its reason on the last line of standard output.
#include "platform/odb/access_token.h"
#include "platform/odb/database_config.h"
#include "platform/odb/heap_policy.h"
#include "platform/odb/server/storage_server.h"
#include "platform/odb/socket.h"
#include "platform/odb/wire.h"

#include <arpa/inet.h>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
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

void usage(FILE* to)
{
  std::fprintf(to, "Usage: Marlobase2 [--backup | --recover] [settings] [configuration file]\n"
                   "Settings:\n%s",
               server_settings::describe().c_str());
}

bool is_loopback_name(std::string const& host)
{
  return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "ip6-localhost" ||
         host == "localhost.localdomain";
}

enum class delegation { done, failed, no_server };

// Asks a server that already runs for the configuration to make the backup or recovery.
delegation delegate(database_config const& config, std::string const& config_path,
                    uint8_t action, std::string& message)
{
  database_config::storage const* local = nullptr;
  for (database_config::storage const& s : config.storages) {
    if (is_loopback_name(s.host)) {
      local = &s;
      break;
    }
  }
  if (!local)
    return delegation::no_server;
  int const fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(local->port)));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0)
      close(fd);
    return delegation::no_server;
  }
  std::string token;
  if (!access_token::read(access_token::path_for(config_path), token, message)) {
    close(fd);
    return delegation::failed;
  }
  wire::writer hello;
  hello.u32(static_cast<uint32_t>(local->number));
  hello.u32(static_cast<uint32_t>(getpid()));
  hello.text(token);
  wire::writer request;
  request.u8(action);
  wire::frame_reader incoming;
  uint8_t kind = 0;
  std::string answer;
  bool done = wire::send_frame(fd, wire::hello, hello.bytes) &&
              incoming.receive(fd, kind, answer) == wire::receive_result::ok &&
              kind == wire::welcome && wire::send_frame(fd, wire::maintenance, request.bytes) &&
              incoming.receive(fd, kind, answer) == wire::receive_result::ok;
  close(fd);
  if (!done) {
    message = "the running server did not answer";
    return delegation::failed;
  }
  wire::reader in(answer);
  if (kind == wire::failed) {
    in.u32();
    message = std::string(in.text());
    return delegation::failed;
  }
  bool const succeeded = in.u8() != 0;
  message = std::string(in.text());
  if (kind != wire::maintenance_done || !in.complete()) {
    message = "the running server answered out of turn";
    return delegation::failed;
  }
  return succeeded ? delegation::done : delegation::failed;
}

} // namespace

int main(int argc, char** argv)
{
  // Read first: a starter that ends later makes another process the parent.
  pid_t const starter = getppid();
  // Storages, their journals, backups and the token: this user's alone.
  umask(077);
  keep_freed_memory();
  std::string configuration;
  uint8_t action = 0;
  server_settings settings;
  for (int i = 1; i < argc; ++i) {
    std::string const argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      usage(stdout);
      return 0;
    }
    if ((argument == "--backup" || argument == "--recover") && action == 0) {
      action = argument == "--backup" ? wire::maintenance_backup : wire::maintenance_recover;
      continue;
    }
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0 &&
        argument.find('=') != std::string::npos) {
      std::string error;
      if (!settings.parse(argument, error)) {
        std::fprintf(stderr, "Marlobase2: %s\n", error.c_str());
        usage(stderr);
        return 2;
      }
      continue;
    }
    if (argument.empty() || argument[0] == '-' || !configuration.empty()) {
      std::fprintf(stderr, "Marlobase2: unknown argument \"%s\"\n", argv[i]);
      usage(stderr);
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
  // A write beyond the file size limit fails like one on a full disk, instead of ending the server.
  std::signal(SIGXFSZ, SIG_IGN);
  // Each connection takes a descriptor, and a session's reads a few more.
  socket_t::raise_descriptor_limit();
  if (action != 0) {
    std::string message;
    delegation const outcome = delegate(config, configuration, action, message);
    if (outcome != delegation::no_server) {
      std::fprintf(outcome == delegation::done ? stdout : stderr, "Marlobase2: %s\n",
                   message.c_str());
      return outcome == delegation::done ? 0 : 1;
    }
  }

  storage_server server(settings);
  if (!server.start(config, configuration, error)) {
    std::fprintf(stderr, "Marlobase2: %s\n", error.c_str());
    if (server.found_unopenable_storage()) {
      // For its starter, which names the file to the member.
      std::printf("%s\n", error.c_str());
      std::fflush(stdout);
      return database_config::unopenable_storage_status;
    }
    return server.found_damaged_storage() ? database_config::damaged_storage_status : 1;
  }
  // The token goes out as soon as the ports are this server's: a client that connects while
  // a backup or recovery is made waits for it instead of being refused.
  if (!server.publish_token(configuration, error)) {
    std::fprintf(stderr, "Marlobase2: %s\n", error.c_str());
    return 1;
  }
  if (action != 0) {
    std::string message;
    if (!server.maintain(action, -1, message)) {
      std::fprintf(stderr, "Marlobase2: %s\n", message.c_str());
      return 1;
    }
    std::printf("Marlobase2: %s\n", message.c_str());
  }
  server.end_without(starter);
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
