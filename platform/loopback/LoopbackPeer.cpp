#include "platform/loopback/LoopbackPeer.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A netlink socket of the diagnostics for each thread that asks, kept for its next question.
class DiagnosticsSocket
{
public:
  ~DiagnosticsSocket()
  {
    if (descriptor >= 0)
      ::close(descriptor);
  }
  int get()
  {
    if (descriptor < 0)
      descriptor = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    return descriptor;
  }
  // After a failure the next question starts on a fresh socket, with no answer of this one left.
  void drop()
  {
    if (descriptor >= 0)
      ::close(descriptor);
    descriptor = -1;
  }

private:
  int descriptor = -1;
};

thread_local DiagnosticsSocket diagnostics;

// The owner of the TCP socket of that family whose own end is `own` and whose other end is
// `other` (addresses as inet_diag holds them: four 32-bit words, network order); none when the
// kernel lists none that is open.
std::optional<uid_t> ownerOfSocket(unsigned char family, uint32_t const (&own)[4], uint16_t ownPort,
                                   uint32_t const (&other)[4], uint16_t otherPort)
{
  int const descriptor = diagnostics.get();
  if (descriptor < 0)
    return std::nullopt;
  struct
  {
    nlmsghdr header;
    inet_diag_req_v2 question;
  } request{};
  request.header.nlmsg_len = sizeof request;
  request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  // Without NLM_F_DUMP the kernel looks the one socket up by its ends instead of listing them all.
  request.header.nlmsg_flags = NLM_F_REQUEST;
  request.question.sdiag_family = family;
  request.question.sdiag_protocol = IPPROTO_TCP;
  request.question.idiag_states = ~0u;
  request.question.id.idiag_sport = ownPort;
  request.question.id.idiag_dport = otherPort;
  std::memcpy(request.question.id.idiag_src, own, sizeof own);
  std::memcpy(request.question.id.idiag_dst, other, sizeof other);
  request.question.id.idiag_cookie[0] = request.question.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  if (::sendto(descriptor, &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) !=
      ssize_t(sizeof request)) {
    diagnostics.drop();
    return std::nullopt;
  }
  alignas(nlmsghdr) char answer[8192];
  ssize_t received;
  do
    received = ::recv(descriptor, answer, sizeof answer, 0);
  while (received < 0 && errno == EINTR);
  if (received < 0) {
    diagnostics.drop();
    return std::nullopt;
  }
  auto const* reply = reinterpret_cast<nlmsghdr const*>(answer);
  // Anything but the socket's record (an error: no such socket, diagnostics refused) says nothing.
  if (!NLMSG_OK(reply, size_t(received)) || reply->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
      reply->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
    return std::nullopt;
  auto const* found = static_cast<inet_diag_msg const*>(NLMSG_DATA(reply));
  // A lookup by ends may fall back on a listener, and a connection that ended lingers in
  // TIME_WAIT as nobody's (uid 0): neither is the connecting socket.
  if (found->idiag_state == TCP_LISTEN || found->idiag_state == TCP_TIME_WAIT || found->id.idiag_sport != ownPort ||
      found->id.idiag_dport != otherPort)
    return std::nullopt;
  return static_cast<uid_t>(found->idiag_uid);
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
  uint32_t const peerAddress[4] = {peer.sin_addr.s_addr, 0, 0, 0};
  uint32_t const ownAddress[4] = {own.sin_addr.s_addr, 0, 0, 0};
  if (auto found = ownerOfSocket(AF_INET, peerAddress, peer.sin_port, ownAddress, own.sin_port))
    return found;
  // A socket of the IPv6 family that connected to an IPv4 address holds both as mapped ones.
  uint32_t const peerMapped[4] = {0, 0, htonl(0xffff), peer.sin_addr.s_addr};
  uint32_t const ownMapped[4] = {0, 0, htonl(0xffff), own.sin_addr.s_addr};
  return ownerOfSocket(AF_INET6, peerMapped, peer.sin_port, ownMapped, own.sin_port);
}
