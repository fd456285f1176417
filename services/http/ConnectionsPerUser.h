#pragma once
// How many connections a server on 127.0.0.1 holds open at once for each local user, told apart
// by the user who owns the connecting socket (every local peer's address is 127.0.0.1, so a cap by
// address would shut the member out with any crowd). A connection over its user's cap is closed at
// once, before it takes a thread, so that no other user's crowd of half-sent or idle connections
// can use up the server's threads and descriptors while the member's own connections go on.
#include "platform/loopback/LoopbackServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sys/types.h>

class ConnectionsPerUser final : public LoopbackServer::Gate
{
public:
  // Who owns the connecting socket of an accepted connection; none when that cannot be learnt.
  using OwnerOf = std::function<std::optional<uid_t>(int descriptor)>;

  // Another user has no business with the member's service, which only the member's program
  // speaks to: a few connections are room enough for a tool of his (a browser opens 6 to a host),
  // and a small share of a login session's 1,024 descriptors and of the service's threads.
  static constexpr int kOtherUsersCap = 32;
  // The server's own user is the member, whose program holds a few connections at once (its kept
  // one, one for each exchange under way, its long polls): far below this, which bounds only a
  // runaway of his own. A connection whose owner cannot be learnt counts as his, so that a system
  // without socket diagnostics refuses nobody.
  static constexpr int kOwnUserCap = 512;

  // owner: null, the kernel's socket diagnostics (LoopbackPeer).
  explicit ConnectionsPerUser(OwnerOf owner = nullptr);

  bool admits(int descriptor) override;
  void closed(int descriptor) override;

private:
  OwnerOf ownerOf;
  uid_t const own;
  std::mutex lock;
  // The user of each connection held, and how many each user holds.
  std::map<int, uid_t> users;
  std::map<uid_t, int> held;
};
