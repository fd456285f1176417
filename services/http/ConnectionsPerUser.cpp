/*
 * Counts the open connections of each local user and refuses those over the user's cap.
 */
#include "services/http/ConnectionsPerUser.h"

#include "platform/loopback/LoopbackPeer.h"

#include <unistd.h>

#include <utility>

ConnectionsPerUser::ConnectionsPerUser(OwnerOf owner)
  : ownerOf(owner ? std::move(owner) : OwnerOf(&LoopbackPeer::OwnerOf)), own(geteuid())
{
}

bool ConnectionsPerUser::admits(int descriptor)
{
  // Asked before the lock is taken, so a slow lookup holds up no other connection.
  uid_t const user = ownerOf(descriptor).value_or(own);
  std::lock_guard<std::mutex> guard(lock);
  int& count = held[user];
  if (count >= (user == own ? kOwnUserCap : kOtherUsersCap))
    return false;
  ++count;
  users[descriptor] = user;
  return true;
}

void ConnectionsPerUser::closed(int descriptor)
{
  std::lock_guard<std::mutex> guard(lock);
  auto const found = users.find(descriptor);
  if (found == users.end())
    return;
  // The user's entry goes with his last connection.
  if (--held[found->second] == 0)
    held.erase(found->second);
  users.erase(found);
}
