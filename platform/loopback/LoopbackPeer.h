#pragma once
#include <optional>
#include <sys/types.h>

// Who is at the other end of a connection accepted on loopback. Every local peer's address is
// 127.0.0.1, so peers are told apart by the local user who owns the connecting socket, which the
// kernel's socket diagnostics (netlink's sock_diag) give for that one socket by its addresses and
// ports, at a cost that does not grow with the machine's sockets. SO_PEERCRED gives nothing for TCP.
class LoopbackPeer
{
public:
  // The owner of the socket that connected to the accepted IPv4 connection (of either family);
  // none when the kernel does not say (a system without socket diagnostics, a socket already
  // gone).
  static std::optional<uid_t> OwnerOf(int accepted);
};
