#include "platform/odb/server/storage_server.h"

#include "platform/odb/console.h"
#include "platform/odb/server/session.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool is_loopback_name(std::string const& host)
{
  return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "ip6-localhost" ||
         host == "localhost.localdomain";
}

// Binds the port on the IPv4 loopback address, and on the IPv6 one when the system has it.
bool listen_on(uint16_t port, std::vector<int>& sockets, std::string& error)
{
  int v4 = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(v4, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (v4 < 0 || bind(v4, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(v4, 64) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    if (v4 >= 0)
      close(v4);
    return false;
  }
  sockets.push_back(v4);

  int v6 = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (v6 >= 0) {
    setsockopt(v6, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    setsockopt(v6, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_port = htons(port);
    address6.sin6_addr = in6addr_loopback;
    if (bind(v6, reinterpret_cast<sockaddr*>(&address6), sizeof address6) == 0 &&
        listen(v6, 64) == 0)
      sockets.push_back(v6);
    else
      close(v6);
  }
  return true;
}

std::string peer_name(sockaddr_storage const& address)
{
  char text[INET6_ADDRSTRLEN] = "?";
  uint16_t port = 0;
  if (address.ss_family == AF_INET) {
    auto const* v4 = reinterpret_cast<sockaddr_in const*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    auto const* v6 = reinterpret_cast<sockaddr_in6 const*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  return std::string(text) + ":" + std::to_string(port);
}

} // namespace

storage_server::~storage_server()
{
  for (listener const& l : listeners)
    close(l.fd);
  reap(true);
  for (int fd : wake) {
    if (fd >= 0)
      close(fd);
  }
}

std::string storage_server::storage_path(std::string const& config_path, long number)
{
  std::string stem = config_path;
  size_t const slash = stem.find_last_of('/');
  size_t const dot = stem.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    stem.erase(dot);
  return stem + "." + std::to_string(number) + ".odb";
}

bool storage_server::start(database_config const& config, std::string const& config_path,
                           std::string& error)
{
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  for (database_config::storage const& s : config.storages) {
    if (!is_loopback_name(s.host)) {
      console::to_log("Marlobase2: storage %ld at %s is not served here\n", s.number,
                      s.address.c_str());
      continue;
    }
    auto file = std::make_unique<storage_file>(storage_path(config_path, s.number),
                                               static_cast<uint32_t>(s.number));
    if (!file->open(error)) {
      error = "cannot open " + file->get_path() + ": " + error;
      return false;
    }
    std::vector<int> sockets;
    if (!listen_on(static_cast<uint16_t>(std::stoi(s.port)), sockets, error))
      return false;
    for (int fd : sockets)
      listeners.push_back(listener{fd, file.get()});
    storages.push_back(std::move(file));
  }
  if (storages.empty()) {
    error = "no storage of the configuration is on this machine";
    return false;
  }
  return true;
}

void storage_server::stop()
{
  char const signal = 1;
  if (wake[1] >= 0 && write(wake[1], &signal, 1) < 0) {
    // A full pipe already holds a wake-up.
  }
}

void storage_server::accept_from(listener const& l)
{
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  int fd = accept4(l.fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
  if (fd < 0)
    return;
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto served = std::make_unique<connection>();
  connection* c = served.get();
  c->fd = fd;
  storage_file* storage = l.storage;
  std::string const peer = peer_name(address);
  std::lock_guard<std::mutex> guard(lock);
  c->thread = std::thread([this, c, storage, peer] {
    {
      storage_session session(*storage, c->fd, peer);
      session.run();
    }
    // Closed at once, so that the client sees the end without waiting for the next reaping.
    std::lock_guard<std::mutex> closing(lock);
    ::close(c->fd);
    c->fd = -1;
    c->finished = true;
  });
  connections.push_back(std::move(served));
}

// Joins the threads of closed connections; with `all`, shuts every connection down first.
void storage_server::reap(bool all)
{
  std::list<std::unique_ptr<connection>> done;
  {
    std::lock_guard<std::mutex> guard(lock);
    for (auto it = connections.begin(); it != connections.end();) {
      if (all && (*it)->fd >= 0)
        shutdown((*it)->fd, SHUT_RDWR);
      if (all || (*it)->finished) {
        done.push_back(std::move(*it));
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (std::unique_ptr<connection>& c : done)
    c->thread.join();
}

void storage_server::run()
{
  std::vector<pollfd> watched;
  for (listener const& l : listeners)
    watched.push_back(pollfd{l.fd, POLLIN, 0});
  watched.push_back(pollfd{wake[0], POLLIN, 0});
  for (;;) {
    int const ready = poll(watched.data(), watched.size(), 1000);
    if (ready < 0 && errno != EINTR)
      break;
    if (watched.back().revents != 0)
      break;
    for (size_t i = 0; ready > 0 && i < listeners.size(); ++i) {
      if (watched[i].revents & POLLIN)
        accept_from(listeners[i]);
    }
    reap(false);
  }
  reap(true);
}
