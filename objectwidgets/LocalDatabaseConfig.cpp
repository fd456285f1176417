#include "objectwidgets/LocalDatabaseConfig.h"

#include "platform/odb/database_config.h"
#include "windows/DesktopFolders.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

char const* const kConfigName = "Marlobase2.cfg";

bool servedHere(std::string const& host)
{
  return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "ip6-localhost" ||
         host == "localhost.localdomain";
}

// Writes the text to a new file beside `path` and renames it over `path`, so that readers see the
// old file or the whole new one.
bool replaceConfigFile(std::string const& path, std::string const& text, std::string& error)
{
  std::string temporary = path + ".XXXXXX";
  int const fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool written = ::fchmod(fd, 0600) == 0;
  for (size_t done = 0; written && done < text.size();) {
    ssize_t const n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    written = n > 0;
    done += written ? size_t(n) : 0;
  }
  written = written && ::fsync(fd) == 0;
  if (!written)
    error = "cannot write " + path + ": " + std::strerror(errno);
  ::close(fd);
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    written = false;
  }
  if (!written)
    ::unlink(temporary.c_str());
  return written;
}

std::string configText(database_config const& config)
{
  std::string text = std::to_string(config.storages.size()) + "\n";
  for (database_config::storage const& s : config.storages)
    text += std::to_string(s.number) + ":" + s.host + ":" + s.port + "\n";
  return text;
}

} // namespace

std::string LocalDatabaseConfig::DefaultPath()
{
  return DesktopFolders::vendorData() + "/" + kConfigName;
}

std::string LocalDatabaseConfig::Canonical(std::string const& path)
{
  if (path.empty())
    return path;
  std::string absolute = path;
  if (absolute[0] != '/') {
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder))
      absolute = std::string(folder) + "/" + absolute;
  }
  // The longest part of the path that exists is resolved; what follows it is kept as written.
  std::string rest;
  for (std::string head = absolute; !head.empty();) {
    if (char* resolved = ::realpath(head.c_str(), nullptr)) {
      std::string result(resolved);
      std::free(resolved);
      if (!rest.empty())
        result += (result == "/" ? "" : "/") + rest;
      return result;
    }
    size_t const slash = head.find_last_of('/');
    if (slash == std::string::npos)
      break;
    rest = rest.empty() ? head.substr(slash + 1) : head.substr(slash + 1) + "/" + rest;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
  return absolute;
}

bool LocalDatabaseConfig::MakeWhenMissing(std::string const& path, std::string& error)
{
  struct stat status{};
  if (::stat(path.c_str(), &status) == 0)
    return true;
  size_t const slash = path.find_last_of('/');
  std::string const folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!DesktopFolders::makeFolder(folder, 0700)) {
    error = "cannot make the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  // The folder may have been made before for other files of the system; the database is the
  // user's alone.
  struct stat made{};
  if (::stat(folder.c_str(), &made) == 0 && made.st_uid == ::getuid() && (made.st_mode & 077) != 0)
    ::chmod(folder.c_str(), made.st_mode & 0700);
  int const port = FreeLoopbackPort();
  if (port <= 0) {
    error = "no free port of the loopback interface for " + path;
    return false;
  }
  return replaceConfigFile(path, "1\n0:localhost:" + std::to_string(port) + "\n", error);
}

std::vector<int> LocalDatabaseConfig::LocalPorts(std::string const& path)
{
  std::vector<int> ports;
  database_config config;
  std::string ignored;
  if (!config.read(path.c_str(), ignored))
    return ports;
  for (database_config::storage const& s : config.storages)
    if (servedHere(s.host))
      ports.push_back(std::atoi(s.port.c_str()));
  return ports;
}

bool LocalDatabaseConfig::IsPortTaken(int port)
{
  int const fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return false;
  // Connections of the past that linger do not count: only a listener refuses the address.
  int const yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool const taken = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
  ::close(fd);
  return taken;
}

bool LocalDatabaseConfig::MoveTakenPorts(std::string const& path, std::string& error)
{
  database_config config;
  if (!config.read(path.c_str(), error))
    return false;
  bool moved = false;
  for (database_config::storage& s : config.storages) {
    if (!servedHere(s.host) || !IsPortTaken(std::atoi(s.port.c_str())))
      continue;
    int const port = FreeLoopbackPort();
    if (port <= 0) {
      error = "no free port of the loopback interface for " + path;
      return false;
    }
    s.port = std::to_string(port);
    moved = true;
  }
  return moved && replaceConfigFile(path, configText(config), error);
}

int LocalDatabaseConfig::FreeLoopbackPort()
{
  int const fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}
