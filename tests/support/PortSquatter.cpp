#include "tests/support/PortSquatter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

PortSquatter::PortSquatter(int port)
{
  listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int const yes = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  listening = ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener, 16) == 0;
  taker = std::thread([this] {
    while (!stopping) {
      int const connection = ::accept(listener, nullptr, nullptr);
      if (connection >= 0)
        ::close(connection);
    }
  });
}

PortSquatter::~PortSquatter()
{
  stop();
}

void PortSquatter::stop()
{
  if (stopping.exchange(true))
    return;
  ::shutdown(listener, SHUT_RDWR);
  ::close(listener);
  taker.join();
}
