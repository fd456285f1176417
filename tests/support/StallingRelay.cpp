#include "tests/support/StallingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace
{
// How often a wait looks whether the relay ends.
constexpr int kLookMs = 20;

// The socket connected to "127.0.0.1:port"; -1 when it cannot be.
int connectTo(std::string const& address)
{
  std::string::size_type const colon = address.rfind(':');
  int const port = colon == std::string::npos ? 0 : std::stoi(address.substr(colon + 1));
  int const socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

// Whether the socket has something to read (or was closed) within one look.
bool readable(int socket)
{
  pollfd watched{socket, POLLIN, 0};
  return ::poll(&watched, 1, kLookMs) > 0;
}
} // namespace

StallingRelay::StallingRelay(std::string const& service, Way way) : service(service), current(way)
{
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener, 16) == 0 &&
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  taker = std::thread([this] { take(); });
}

StallingRelay::~StallingRelay()
{
  stopping = true;
  taker.join();
  ::close(listener);
  std::lock_guard<std::mutex> guard(lock);
  for (std::thread& each : serving)
    each.join();
}

std::string StallingRelay::address() const
{
  return "127.0.0.1:" + std::to_string(port);
}

void StallingRelay::take()
{
  while (!stopping) {
    if (!readable(listener))
      continue;
    int const client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      continue;
    ++count;
    Way const way = current;
    std::lock_guard<std::mutex> guard(lock);
    serving.emplace_back([this, client, way] { serve(client, way); });
  }
}

void StallingRelay::serve(int client, Way way)
{
  switch (way) {
  case Way::reset: {
    // Closed with no linger: the client meets a reset, not an orderly end.
    linger const abrupt{1, 0};
    ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    break;
  }
  case Way::neverAnswer:
    hold(client);
    break;
  case Way::halfHeader: {
    // Once the request has come.
    while (!stopping && !readable(client)) {
    }
    char const half[] = "HTTP/1.1 200 OK\r\nContent-Type: text/pl";
    [[maybe_unused]] ssize_t const written = ::send(client, half, std::strlen(half), MSG_NOSIGNAL);
    hold(client);
    break;
  }
  case Way::pass:
    pass(client);
    break;
  }
  ::close(client);
}

void StallingRelay::hold(int client)
{
  char buffer[4096];
  while (!stopping) {
    if (readable(client) && ::recv(client, buffer, sizeof buffer, 0) <= 0)
      return;
  }
}

void StallingRelay::pass(int client)
{
  int const upstream = connectTo(service);
  if (upstream < 0)
    return;
  char buffer[16384];
  while (!stopping) {
    pollfd watched[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    if (::poll(watched, 2, kLookMs) <= 0)
      continue;
    for (int side = 0; side < 2; ++side) {
      if (!(watched[side].revents & (POLLIN | POLLHUP | POLLERR)))
        continue;
      ssize_t const got = ::recv(watched[side].fd, buffer, sizeof buffer, 0);
      if (got <= 0 || ::send(watched[1 - side].fd, buffer, size_t(got), MSG_NOSIGNAL) != got) {
        ::close(upstream);
        return;
      }
    }
  }
  ::close(upstream);
}
