#pragma once
#include <optional>
#include <sys/types.h>

// Who is at the other end of a connection accepted on loopback. Every local peer's address is
// 127.0.0.1, so peers are told apart by the local user who owns the connecting socket, as the
// system's tables of TCP sockets (/proc/net/tcp, and /proc/net/tcp6 for a socket of the IPv6
// family that connected to an IPv4 address) list it. SO_PEERCRED gives nothing for TCP.
class LoopbackPeer
{
public:
  // The owner of the socket that connected to the accepted IPv4 connection; none when no table
  // lists it (a system without /proc, or a socket already gone).
  static std::optional<uid_t> OwnerOf(int accepted);
};
