#pragma once
// 10,000 other sockets in the machine's table of TCP sockets while a benchmark runs, as on a busy
// machine: 5,000 connections on 127.0.0.1 (both their ends) that stay open and idle, held by the
// benchmark itself (its descriptor limit raised to the hard one). What the machine's sockets cost
// a server then shows in the benchmark's times.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

class CrowdedSockets
{
public:
  static constexpr int kSockets = 10000;

  CrowdedSockets()
  {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    int const listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 128) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("CrowdedSockets: cannot listen on 127.0.0.1");
    held.push_back(listener);
    while (held.size() < size_t(kSockets)) {
      int const connecting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (connecting < 0 || ::connect(connecting, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("CrowdedSockets: cannot hold 10,000 sockets (the descriptor limit?)");
      held.push_back(connecting);
      int const accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted < 0)
        throw std::runtime_error("CrowdedSockets: cannot accept");
      held.push_back(accepted);
    }
  }
  ~CrowdedSockets()
  {
    for (int descriptor : held)
      ::close(descriptor);
  }
  CrowdedSockets(CrowdedSockets const&) = delete;
  CrowdedSockets& operator=(CrowdedSockets const&) = delete;

private:
  std::vector<int> held;
};
