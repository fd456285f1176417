/*
 * Handles each connection its taker hands over in the way that is current at that moment, so a
 * later change leaves connections already being served alone. The waiting loops keep checking
 * whether the taker is stopping, which lets the relay end while clients are still connected.
 * Whichever way is chosen, the client socket is closed in one place, after the switch; the helpers
 * only return.
 */
#include "tests/support/StallingRelay.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

StallingRelay::StallingRelay(std::string const& service, Way way)
  : service(service), current(way), taker([this](int client) { serve(client, current); })
{
}

StallingRelay::~StallingRelay() = default;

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
    while (!taker.stopping() && !LoopbackTaker::Readable(client)) {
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
  while (!taker.stopping()) {
    if (LoopbackTaker::Readable(client) && ::recv(client, buffer, sizeof buffer, 0) <= 0)
      return;
  }
}

void StallingRelay::pass(int client)
{
  // With no service to reach, the client is simply closed by the caller.
  int const upstream = LoopbackTaker::ConnectTo(service);
  if (upstream < 0)
    return;
  char buffer[16384];
  while (!taker.stopping()) {
    pollfd watched[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    if (::poll(watched, 2, LoopbackTaker::kLookMs) <= 0)
      continue;
    for (int side = 0; side < 2; ++side) {
      if (!(watched[side].revents & (POLLIN | POLLHUP | POLLERR)))
        continue;
      // A hang-up or error is also read here, so that recv reports the end. Side 0 is the client
      // and side 1 the service, so 1 - side is the receiver.
      ssize_t const got = ::recv(watched[side].fd, buffer, sizeof buffer, 0);
      if (got <= 0 || ::send(watched[1 - side].fd, buffer, size_t(got), MSG_NOSIGNAL) != got) {
        ::close(upstream);
        return;
      }
    }
  }
  ::close(upstream);
}
