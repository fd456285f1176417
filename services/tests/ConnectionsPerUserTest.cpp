// The service's connections are capped by the local user who owns the connecting socket: another
// user's crowd beyond his cap is closed at once while the member's connections are answered.
#include "platform/loopback/LoopbackPeer.h"
#include "services/http/ConnectionsPerUser.h"
#include "services/http/ServiceServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

sockaddr_in loopback(unsigned short port)
{
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

unsigned short portOf(int descriptor, bool own)
{
  sockaddr_in address{};
  socklen_t length = sizeof address;
  own ? getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length)
      : getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// A socket on a local port chosen before it connects, so that the server's owner lookup can know
// it; -1 when there is none.
int boundSocket(unsigned short& from)
{
  int const connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in const here = loopback(0);
  if (connection < 0 || ::bind(connection, reinterpret_cast<sockaddr const*>(&here), sizeof here) != 0) {
    if (connection >= 0)
      ::close(connection);
    return -1;
  }
  from = portOf(connection, true);
  return connection;
}

bool connects(int connection, unsigned short port)
{
  sockaddr_in const there = loopback(port);
  return ::connect(connection, reinterpret_cast<sockaddr const*>(&there), sizeof there) == 0;
}

// Whether the server has closed the connection by then (it sends nothing on a half-sent request):
// it becomes readable or hung up.
bool closedBy(int connection, std::chrono::steady_clock::time_point until)
{
  auto const left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  pollfd watched = {connection, POLLIN | POLLRDHUP, 0};
  return poll(&watched, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0))) == 1;
}

// A whole request on the connection and what came back until it closed; empty when it was closed
// before any answer.
std::string answerTo(int connection)
{
  std::string const request = "GET /anything HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  ::send(connection, request.data(), request.size(), MSG_NOSIGNAL);
  timeval const bound = {120, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, size_t(got));
  return answer;
}

// The request head's time-out, long while a test holds half-sent requests: only the cap closes
// them.
struct LongHeadTimeOut
{
  std::chrono::milliseconds const kept = ServiceServer::MrequestHeadTimeout;
  LongHeadTimeOut() { ServiceServer::MrequestHeadTimeout = std::chrono::hours(1); }
  ~LongHeadTimeOut() { ServiceServer::MrequestHeadTimeout = kept; }
};

} // namespace

// The owner is given by the local port the test connected from: the crowd's ports are another
// user's, the member's are his own or of an owner not learnt (counted as his).
TEST(ServiceServerPeers, AnotherUsersConnectionsBeyondHisCapAreClosedWhileTheMembersAreAnswered)
{
  LongHeadTimeOut const longHeads;
  uid_t const own = geteuid();
  uid_t const other = own == 65534 ? 65533 : 65534;
  std::mutex lock;
  std::set<unsigned short> crowdPorts, memberPorts;
  ServiceServer::Options options;
  options.peerUser = [&](int descriptor) -> std::optional<uid_t> {
    unsigned short const from = portOf(descriptor, false);
    std::lock_guard<std::mutex> guard(lock);
    if (crowdPorts.count(from))
      return other;
    if (memberPorts.count(from))
      return own;
    return std::nullopt;
  };
  ServiceServer server(options);
  auto const openConnection = [&](std::set<unsigned short>* ports) {
    unsigned short from = 0;
    int const connection = boundSocket(from);
    if (connection >= 0 && ports) {
      std::lock_guard<std::mutex> guard(lock);
      ports->insert(from);
    }
    EXPECT_TRUE(connection >= 0 && connects(connection, server.port()));
    return connection;
  };

  std::string const half = "GET /serverComm?page=session&function=getContact HTTP/1.1\r\nHost: 127.0.0.1";
  std::vector<int> crowd;
  for (int n = 0; n < ConnectionsPerUser::kOtherUsersCap + 4; ++n) {
    crowd.push_back(openConnection(&crowdPorts));
    ::send(crowd.back(), half.data(), half.size(), MSG_NOSIGNAL);
  }
  // Accepted in the order they connected: those beyond the cap are closed, the others held. The
  // bound is reached by a failure alone.
  auto const bound = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (size_t n = ConnectionsPerUser::kOtherUsersCap; n < crowd.size(); ++n)
    EXPECT_TRUE(closedBy(crowd[n], bound)) << n;
  for (int n = 0; n < ConnectionsPerUser::kOtherUsersCap; ++n)
    EXPECT_FALSE(closedBy(crowd[n], std::chrono::steady_clock::now())) << n;

  struct Member
  {
    char const* owner;
    std::set<unsigned short>* ports;
  };
  for (Member const& member : {Member{"own", &memberPorts}, Member{"not learnt", nullptr}}) {
    int const connection = openConnection(member.ports);
    std::string const answer = answerTo(connection);
    EXPECT_EQ(answer.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << member.owner << ": \"" << answer << '"';
    ::close(connection);
  }
  int const refused = openConnection(&crowdPorts);
  EXPECT_EQ(answerTo(refused), "");
  ::close(refused);

  // Once one of the crowd's has closed, the server has room for another of his.
  ::close(crowd.front());
  crowd.erase(crowd.begin());
  std::string answered;
  auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (answered.empty() && std::chrono::steady_clock::now() < limit) {
    int const connection = openConnection(&crowdPorts);
    answered = answerTo(connection);
    ::close(connection);
  }
  EXPECT_EQ(answered.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << answered;
  for (int connection : crowd)
    ::close(connection);
}

// The kernel's socket diagnostics name the owner of a real loopback connection's other end: ours,
// for a socket of either family.
TEST(ServiceServerPeers, TheOwnerOfALoopbackConnectionIsFoundByTheSocketDiagnostics)
{
  int const diagnostics = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (diagnostics < 0)
    GTEST_SKIP() << "this system offers no socket diagnostics";
  ::close(diagnostics);
  int const listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in here = loopback(0);
  socklen_t length = sizeof here;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&here), sizeof here), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&here), &length), 0);
  for (int const family : {AF_INET, AF_INET6}) {
    int const client = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0 && family == AF_INET6)
      continue; // a system without IPv6
    ASSERT_GE(client, 0);
    sockaddr_in6 mapped{};
    mapped.sin6_family = AF_INET6;
    mapped.sin6_port = here.sin_port;
    ASSERT_EQ(inet_pton(AF_INET6, "::ffff:127.0.0.1", &mapped.sin6_addr), 1);
    int const connected = family == AF_INET
                            ? ::connect(client, reinterpret_cast<sockaddr*>(&here), sizeof here)
                            : ::connect(client, reinterpret_cast<sockaddr*>(&mapped), sizeof mapped);
    ASSERT_EQ(connected, 0) << family;
    int const accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(LoopbackPeer::OwnerOf(accepted), std::optional<uid_t>(geteuid())) << family;
    ::close(client);
    ::close(accepted);
  }
  ::close(listener);
}

// How many connections wait in the accept queue of the listener on 127.0.0.1 at that port, as the
// system's table shows a listener's (its receive queue); -1 when the table does not list it.
int acceptQueueAt(unsigned short port)
{
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  char wanted[16];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
  while (std::getline(table, line)) {
    char local[64], state[8];
    unsigned sent = 0, received = 0;
    if (std::sscanf(line.c_str(), "%*s %63s %*s %7s %x:%x", local, state, &sent, &received) == 4 &&
        std::strcmp(local, wanted) == 0 && std::strcmp(state, "0A") == 0)
      return int(received);
  }
  return -1;
}

// A judgement that takes long (an owner's lookup that waits) holds no accept: every connection
// that follows is taken from the listener's queue at once, past its room for 16.
TEST(ServiceServerPeers, AJudgementThatWaitsLeavesTheNextConnectionsAccepted)
{
  std::mutex lock;
  std::condition_variable released;
  bool release = false;
  ServiceServer::Options options;
  options.peerUser = [&](int) -> std::optional<uid_t> {
    std::unique_lock<std::mutex> guard(lock);
    released.wait(guard, [&] { return release; });
    return geteuid();
  };
  ServiceServer server(options);
  // Let go before the server ends, whatever the test found.
  struct Release
  {
    std::function<void()> now;
    ~Release() { now(); }
  } const letGo{[&] {
    {
      std::lock_guard<std::mutex> guard(lock);
      release = true;
    }
    released.notify_all();
  }};
  if (acceptQueueAt(server.port()) < 0)
    GTEST_SKIP() << "this system does not show its listeners' queues in /proc/net/tcp";
  constexpr int kConnections = 48;
  std::vector<int> connecting;
  for (int n = 0; n < kConnections; ++n) {
    int const connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_GE(connection, 0);
    sockaddr_in const there = loopback(server.port());
    int const started = ::connect(connection, reinterpret_cast<sockaddr const*>(&there), sizeof there);
    ASSERT_TRUE(started == 0 || errno == EINPROGRESS) << n;
    connecting.push_back(connection);
  }
  // A connection the listener's full queue left waiting retries its handshake after a second, then
  // after 3 and 7: the bound is reached by a failure alone.
  auto const bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (acceptQueueAt(server.port()) != 0 && std::chrono::steady_clock::now() < bound)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(acceptQueueAt(server.port()), 0);
  for (int connection : connecting)
    ::close(connection);
}
