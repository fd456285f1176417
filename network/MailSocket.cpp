/*
 * Forwards the socket calls to one owned link, which startTLS replaces with a TLS socket built
 * around the same connection. Errors of the link become errors of this socket, and a missing link
 * is handled as a lost connection. The static deadline helpers stand apart and work on whichever
 * socket they are given.
 */
#include "network/MailSocket.h"

#include "network/SSLsocket.h"
#include "network/SSLswitch.h"
#include "utility/XException.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace {

int64_t steadyMs()
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(
           std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

} // namespace

MailSocket::MailSocket(socket_t* transport) : link(transport)
{
  if (!link)
    fail("No connection");
}

MailSocket::~MailSocket() = default;

void MailSocket::startTLS(char const* host)
{
  if (!link || failed())
    throw XException("Could not open a secure connection with \"") << (host ? host : "")
                                                                     << "\": the connection is broken.";
  // The link stays null until the handshake has succeeded. If it throws, reads and writes keep
  // failing, so the dialogue cannot go on unencrypted over the old connection.
  auto secured = std::make_unique<SSLsocket>(link.release());
  try {
    secured->handshake(host, SSLswitch::MtrustedCertificates);
  } catch (XException const& error) {
    fail(error.what());
    throw;
  }
  link = std::move(secured);
  secure = true;
}

int64_t MailSocket::DeadlineIn(uint32_t seconds)
{
  // Widened before the multiplication, since 32 bits would overflow above 4294967 seconds.
  return steadyMs() + int64_t(seconds) * 1000;
}

long MailSocket::ReadBefore(socket_t& socket, void* buffer, size_t size, int64_t deadline)
{
  // Computed anew at each call: a caller that loops with the same deadline waits less each time,
  // however the bytes trickle in. A deadline already passed gives 0 without touching the socket.
  int64_t const left = deadline - steadyMs();
  if (left <= 0)
    return 0;
  long const got = socket.read_some(buffer, size, static_cast<int>(std::min<int64_t>(left, INT_MAX)));
  return got < 0 ? -1 : got;
}

bool MailSocket::is_ok()
{
  if (!socket_t::is_ok())
    return false;
  if (!link || !link->is_ok()) {
    failFromLink();
    return false;
  }
  return true;
}

void MailSocket::abort_input()
{
  if (link)
    link->abort_input();
}

bool MailSocket::shutdown()
{
  return link && link->shutdown();
}

bool MailSocket::close()
{
  // Without a link there is nothing to close, which counts as success, whereas shutdown reports
  // false.
  return !link || link->close();
}

std::string MailSocket::get_peer_name()
{
  return link ? link->get_peer_name() : std::string();
}

unsigned short MailSocket::get_peer_port()
{
  return link ? link->get_peer_port() : 0;
}

long MailSocket::stream_read(void* buffer, size_t size, int timeoutMs)
{
  if (failed() || !link)
    return -2;
  long const got = link->read_some(buffer, size, timeoutMs);
  // A time-out (0) or an end of the connection (-1) is handed on without failing this socket.
  if (got == -2)
    failFromLink();
  return got;
}

bool MailSocket::stream_write(void const* data, size_t size)
{
  if (failed())
    return false;
  if (link && link->write(data, size))
    return true;
  failFromLink();
  return false;
}

void MailSocket::failFromLink()
{
  char text[256] = "No connection";
  if (link)
    link->get_error_text(text, sizeof text);
  fail(text);
}
