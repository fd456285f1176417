/*
 * Listens on loopback and runs serve on a thread of its own for each accepted connection. A single
 * thread accepts, looking at the ending flag between short polls, and stop() returns once that
 * thread and every serve call have finished.
 */
#include "tests/support/LoopbackTaker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackTaker::LoopbackTaker(std::function<void(int client)> serve) : serve(std::move(serve))
{
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Bound with port 0, so the kernel picks a free one and getsockname reads it back.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener, 16) == 0 &&
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  taker = std::thread([this] { take(); });
}

LoopbackTaker::~LoopbackTaker()
{
  stop();
}

void LoopbackTaker::stop()
{
  ending = true;
  // Joined before the listener closes and the serving threads are joined, so none can be added
  // meanwhile; joinable() lets the destructor follow an earlier stop().
  if (taker.joinable())
    taker.join();
  if (listener >= 0)
    ::close(listener);
  listener = -1;
  std::lock_guard<std::mutex> guard(lock);
  for (std::thread& each : serving)
    each.join();
  serving.clear();
}

std::string LoopbackTaker::address() const
{
  return "127.0.0.1:" + std::to_string(port);
}

void LoopbackTaker::take()
{
  while (!ending) {
    if (!Readable(listener))
      continue;
    int const client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      continue;
    ++count;
    std::lock_guard<std::mutex> guard(lock);
    // The descriptor passes to serve; nothing here closes it.
    serving.emplace_back([this, client] { serve(client); });
  }
}

int LoopbackTaker::ConnectTo(std::string const& address)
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

bool LoopbackTaker::Readable(int socket)
{
  pollfd watched{socket, POLLIN, 0};
  // Also true on a hang-up or an error, which poll reports unasked, so a read may then find the
  // end of the stream.
  return ::poll(&watched, 1, kLookMs) > 0;
}
