#include "platform/loopback/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// An address and port as the tables print them: each 32-bit word of the address as the machine
// holds it, in hexadecimal, then the port.
std::string tableText(void const* address, size_t words, unsigned short port)
{
  std::string text;
  char word[9];
  for (size_t n = 0; n < words; ++n) {
    uint32_t value = 0;
    memcpy(&value, static_cast<char const*>(address) + 4 * n, 4);
    snprintf(word, sizeof word, "%08X", value);
    text += word;
  }
  char portText[6];
  snprintf(portText, sizeof portText, "%04X", port);
  return text + ":" + portText;
}

// The uid of the table's socket whose own end is `local` and whose other end is `remote`.
std::optional<uid_t> ownerIn(char const* table, std::string const& local, std::string const& remote)
{
  std::ifstream lines(table);
  std::string line;
  std::getline(lines, line); // the column names
  while (std::getline(lines, line)) {
    // "sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ..."
    char own[64], other[64], state[8];
    unsigned uid = 0;
    if (sscanf(line.c_str(), "%*s %63s %63s %7s %*s %*s %*s %u", own, other, state, &uid) != 4)
      continue;
    // A connection that ended lingers in TIME_WAIT as nobody's (uid 0).
    if (local == own && remote == other && strcmp(state, "06") != 0)
      return static_cast<uid_t>(uid);
  }
  return std::nullopt;
}

} // namespace

std::optional<uid_t> LoopbackPeer::OwnerOf(int accepted)
{
  sockaddr_in peer{}, own{};
  socklen_t peerLength = sizeof peer, ownLength = sizeof own;
  if (getpeername(accepted, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 ||
      getsockname(accepted, reinterpret_cast<sockaddr*>(&own), &ownLength) != 0 || peer.sin_family != AF_INET ||
      own.sin_family != AF_INET)
    return std::nullopt;
  // The connecting socket's own end is our peer, its other end us.
  if (auto found = ownerIn("/proc/net/tcp", tableText(&peer.sin_addr, 1, ntohs(peer.sin_port)),
                           tableText(&own.sin_addr, 1, ntohs(own.sin_port))))
    return found;
  auto mapped = [](sockaddr_in const& address) {
    in6_addr six{};
    six.s6_addr[10] = six.s6_addr[11] = 0xff;
    memcpy(&six.s6_addr[12], &address.sin_addr, 4);
    return tableText(&six, 4, ntohs(address.sin_port));
  };
  return ownerIn("/proc/net/tcp6", mapped(peer), mapped(own));
}
