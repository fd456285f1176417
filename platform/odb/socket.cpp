#include "platform/odb/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

class tcp_socket;

// The sockets a listening socket accepted and that still exist, so that aborting the listener
// reaches them too. Shared: a socket may outlive its listener.
struct accepted_sockets
{
  std::mutex lock;
  std::set<tcp_socket*> alive;
  bool aborted = false;
};

int64_t steadyMs()
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(
           std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

std::string systemError(char const* what, int error)
{
  char text[256];
  return std::string(what) + ": " + strerror_r(error, text, sizeof text);
}

// "host:port" or "[v6]:port"; false when malformed.
bool splitAddress(char const* address, std::string& host, std::string& port)
{
  if (!address)
    return false;
  std::string const text(address);
  size_t const colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
    return false;
  host = text.substr(0, colon);
  port = text.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      std::stoul(port) > 65535 ||
      std::any_of(host.begin(), host.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
    return false;
  return true;
}

void numericName(sockaddr const* address, socklen_t length, std::string& name,
                 unsigned short& port)
{
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (getnameinfo(address, length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    name = host;
    port = static_cast<unsigned short>(atoi(service));
  }
}

bool isLoopback(sockaddr const* address)
{
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<sockaddr_in const*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6)
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<sockaddr_in6 const*>(address)->sin6_addr);
  return false;
}

class tcp_socket final : public socket_t
{
public:
  // An unconnected socket that only carries the error text of a failed connection.
  explicit tcp_socket(std::string const& error) : descriptor(-1), wake(-1)
  {
    fail(error);
  }

  tcp_socket(int connected, std::shared_ptr<accepted_sockets> registry = nullptr)
    : descriptor(connected), wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), owner(std::move(registry))
  {
    if (wake < 0)
      fail(systemError("Cannot create a socket", errno));
    sockaddr_storage address;
    socklen_t length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      numericName(reinterpret_cast<sockaddr*>(&address), length, peerName, peerPort);
    if (owner) {
      std::lock_guard<std::mutex> guard(owner->lock);
      owner->alive.insert(this);
      if (owner->aborted)
        signalWake();
    }
  }

  ~tcp_socket() override
  {
    if (owner) {
      std::lock_guard<std::mutex> guard(owner->lock);
      owner->alive.erase(this);
    }
    close();
    if (wake >= 0)
      ::close(wake);
  }

  static socket_t* listen(std::string const& host, std::string const& port, int queue);

  bool is_ok() override
  {
    if (!socket_t::is_ok() || descriptor < 0)
      return false;
    if (listened || has_read_ahead())
      return true;
    // A peer that closed an idle connection shows as a readable socket with nothing to read.
    pollfd check{descriptor, POLLIN, 0};
    if (poll(&check, 1, 0) > 0) {
      char byte;
      ssize_t const peeked = recv(descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EINTR)) {
        fail("Connection closed by the peer");
        return false;
      }
    }
    return true;
  }

  void abort_input() override
  {
    aborted = true;
    signalWake();
    if (listened) {
      std::lock_guard<std::mutex> guard(listened->lock);
      listened->aborted = true;
      for (tcp_socket* each : listened->alive)
        each->abort_input();
    }
  }

  socket_t* accept() override
  {
    if (!listened || descriptor < 0)
      return nullptr;
    for (;;) {
      int const ready = waitFor(POLLIN, -1);
      if (ready <= 0)
        return nullptr;
      int const connected = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (connected >= 0) {
        int const on = 1;
        setsockopt(connected, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return new tcp_socket(connected, listened);
      }
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors or memory for now: the connection waits in the queue meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED && errno != EPROTO) {
        fail(systemError("Cannot accept a connection", errno));
        return nullptr;
      }
    }
  }

  bool shutdown() override
  {
    return descriptor >= 0 && ::shutdown(descriptor, SHUT_RDWR) == 0;
  }

  bool close() override
  {
    if (descriptor < 0)
      return true;
    int const result = ::close(descriptor);
    descriptor = -1;
    return result == 0;
  }

  std::string get_peer_name() override { return peerName; }
  unsigned short get_peer_port() override { return peerPort; }

  std::string get_local_address() override
  {
    if (!listened || descriptor < 0)
      return std::string();
    sockaddr_storage address;
    socklen_t length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return std::string();
    std::string name;
    unsigned short port = 0;
    numericName(reinterpret_cast<sockaddr*>(&address), length, name, port);
    if (address.ss_family == AF_INET6)
      name = "[" + name + "]";
    return name + ":" + std::to_string(port);
  }

protected:
  long stream_read(void* buffer, size_t size, int timeoutMs) override
  {
    if (descriptor < 0 || failed())
      return -2;
    int64_t const deadline = timeoutMs < 0 ? -1 : steadyMs() + timeoutMs;
    for (;;) {
      ssize_t const got = recv(descriptor, buffer, size, MSG_DONTWAIT);
      if (got > 0)
        return got;
      if (got == 0)
        return -1;
      if (errno != EAGAIN && errno != EINTR) {
        fail(systemError("Cannot read from the connection", errno));
        return -2;
      }
      int const ready = waitFor(POLLIN, deadline);
      if (ready < 0)
        return -2;
      if (ready == 0)
        return 0;
    }
  }

  bool stream_write(void const* data, size_t size) override
  {
    if (descriptor < 0 || failed())
      return false;
    char const* bytes = static_cast<char const*>(data);
    int64_t deadline = steadyMs() + default_timeout * 1000;
    while (size > 0) {
      ssize_t const sent = send(descriptor, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent > 0) {
        bytes += sent;
        size -= static_cast<size_t>(sent);
        deadline = steadyMs() + default_timeout * 1000;
        continue;
      }
      if (sent < 0 && errno != EAGAIN && errno != EINTR) {
        fail(systemError("Cannot write to the connection", errno));
        return false;
      }
      int const ready = waitFor(POLLOUT, deadline);
      if (ready < 0)
        return false;
      if (ready == 0) {
        fail("Timed out writing to the connection");
        return false;
      }
    }
    return true;
  }

private:
  void signalWake()
  {
    uint64_t const one = 1;
    if (wake >= 0 && ::write(wake, &one, sizeof one) < 0) {
      // The counter is already high: the wake-up is pending anyway.
    }
  }

  // Waits until the socket is ready for events or the deadline (steady ms, -1: none) passes:
  // 1 ready, 0 time-out, -1 aborted or failed (fail() called).
  int waitFor(short events, int64_t deadline)
  {
    for (;;) {
      if (aborted) {
        fail("Input aborted");
        return -1;
      }
      int timeout = -1;
      if (deadline >= 0)
        timeout = static_cast<int>(std::clamp<int64_t>(deadline - steadyMs(), 0, INT_MAX));
      pollfd watched[2] = {{descriptor, events, 0}, {wake, POLLIN, 0}};
      int const ready = poll(watched, wake >= 0 ? 2 : 1, timeout);
      if (ready < 0 && errno != EINTR) {
        fail(systemError("Cannot wait for the connection", errno));
        return -1;
      }
      if (aborted || (ready > 0 && watched[1].revents)) {
        fail("Input aborted");
        return -1;
      }
      if (ready > 0)
        return 1;
      if (ready == 0 && timeout >= 0 && deadline - steadyMs() <= 0)
        return 0;
    }
  }

  int descriptor;
  int wake;
  std::atomic<bool> aborted{false};
  std::shared_ptr<accepted_sockets> owner;    // the listener's registry this socket is in
  std::shared_ptr<accepted_sockets> listened; // set on a listening socket
  std::string peerName;
  unsigned short peerPort = 0;
};

socket_t* tcp_socket::listen(std::string const& host, std::string const& port, int queue)
{
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  int const resolved = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (resolved != 0)
    return new tcp_socket("Cannot resolve " + host + ": " + gai_strerror(resolved));
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);
  std::string error = "Servers listen on the loopback interface only, not on " + host;
  for (addrinfo const* each = found; each; each = each->ai_next) {
    if (!isLoopback(each->ai_addr))
      continue;
    int const listening =
      ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, each->ai_protocol);
    if (listening < 0) {
      error = systemError("Cannot create a socket", errno);
      continue;
    }
    int const on = 1;
    setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listening, each->ai_addr, each->ai_addrlen) == 0 &&
        ::listen(listening, queue > 0 ? queue : 5) == 0) {
      auto* result = new tcp_socket(listening);
      result->listened = std::make_shared<accepted_sockets>();
      return result;
    }
    error = systemError(("Cannot listen on " + host + ":" + port).c_str(), errno);
    ::close(listening);
  }
  return new tcp_socket(error);
}

// One try at every address of the host; the socket or null with the error.
socket_t* connectOnce(addrinfo const* addresses, int64_t timeoutMs, std::string& error)
{
  for (addrinfo const* each = addresses; each; each = each->ai_next) {
    int const connecting =
      ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, each->ai_protocol);
    if (connecting < 0) {
      error = systemError("Cannot create a socket", errno);
      continue;
    }
    int result = ::connect(connecting, each->ai_addr, each->ai_addrlen);
    if (result < 0 && errno == EINPROGRESS) {
      pollfd watched{connecting, POLLOUT, 0};
      int64_t const deadline = steadyMs() + timeoutMs;
      int ready;
      do
        ready = poll(&watched, 1, static_cast<int>(std::clamp<int64_t>(deadline - steadyMs(), 0, INT_MAX)));
      while (ready < 0 && errno == EINTR);
      int status = ETIMEDOUT;
      socklen_t length = sizeof status;
      if (ready > 0)
        getsockopt(connecting, SOL_SOCKET, SO_ERROR, &status, &length);
      result = status == 0 ? 0 : -1;
      errno = status;
    }
    if (result == 0) {
      int const on = 1;
      setsockopt(connecting, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      return new tcp_socket(connecting);
    }
    error = systemError("Cannot connect", errno);
    ::close(connecting);
  }
  return nullptr;
}

} // namespace

socket_t::~socket_t() = default;

socket_t* socket_t::connect(char const* address, socket_domain, int maxAttempts, time_t delay,
                            time_t timeout)
{
  std::string host;
  std::string port;
  if (!splitAddress(address, host, port))
    return nullptr;
  if (timeout <= 0 || timeout > max_connect_timeout)
    timeout = max_connect_timeout;
  std::string error = "Cannot connect to " + std::string(address);
  for (int attempt = 0; attempt < std::max(maxAttempts, 1); ++attempt) {
    if (attempt > 0 && delay > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(delay * connect_delay_unit_ms));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int const resolved = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (resolved != 0) {
      error = "Cannot resolve " + host + ": " + gai_strerror(resolved);
      if (resolved == EAI_AGAIN)
        continue;
      break; // an unknown host stays unknown
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);
    if (socket_t* connected = connectOnce(found, timeout * int64_t(1000), error))
      return connected;
  }
  return new tcp_socket(error);
}

void socket_t::raise_descriptor_limit()
{
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
    return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 65536 : limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

socket_t* socket_t::create_listener(char const* address, int listenQueueSize)
{
  std::string host;
  std::string port;
  if (!splitAddress(address, host, port))
    return nullptr;
  return tcp_socket::listen(host, port, listenQueueSize);
}

void socket_t::fail(std::string const& text)
{
  if (!broken)
    errorText = text;
  broken = true;
}

bool socket_t::is_ok()
{
  return !broken && !peerClosing;
}

void socket_t::get_error_text(char* buffer, size_t size) const
{
  if (!buffer || size == 0)
    return;
  char const* text = broken ? errorText.c_str() : peerClosing ? "Connection closed by the peer" : "No error";
  snprintf(buffer, size, "%s", text);
}

socket_t* socket_t::accept()
{
  return nullptr;
}

std::string socket_t::get_local_address()
{
  return std::string();
}

long socket_t::read_some(void* buffer, size_t size, int timeoutMs)
{
  if (!readAhead.empty()) {
    size_t const count = std::min(size, readAhead.size());
    memcpy(buffer, readAhead.data(), count);
    readAhead.erase(0, count);
    return static_cast<long>(count);
  }
  long const got = stream_read(buffer, size, timeoutMs);
  if (got == -1)
    fail("Connection closed by the peer");
  return got;
}

int socket_t::read(void* buffer, size_t minSize, size_t maxSize, time_t timeout)
{
  maxSize = std::min<size_t>(maxSize, INT_MAX);
  minSize = std::min(minSize, maxSize);
  if (timeout == 0)
    timeout = default_timeout;
  // Negative (wait_forever, or a huge unsigned value that wrapped) and absurdly long waits
  // both mean no limit.
  bool const unlimited = timeout < 0 || timeout > INT32_MAX;
  int64_t const deadline = unlimited ? -1 : steadyMs() + timeout * int64_t(1000);
  char* bytes = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < minSize) {
    int wait = -1;
    if (deadline >= 0) {
      wait = static_cast<int>(std::clamp<int64_t>(deadline - steadyMs(), 0, INT_MAX));
      if (wait == 0)
        break;
    }
    long const got = read_some(bytes + done, maxSize - done, wait);
    if (got == 0)
      break;
    if (got < 0)
      return done > 0 ? static_cast<int>(done) : -1;
    done += static_cast<size_t>(got);
  }
  return static_cast<int>(done);
}

bool socket_t::read(void* buffer, size_t size)
{
  return read(buffer, size, size, wait_forever) == static_cast<int>(size);
}

void socket_t::give_back(void const* data, size_t size)
{
  readAhead.insert(0, static_cast<char const*>(data), size);
}

bool socket_t::write(void const* data, size_t size)
{
  return size == 0 || stream_write(data, size);
}
