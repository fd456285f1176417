#include "tests/support/TlsFront.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A client that stops sending mid-record holds no read or write of the front for longer than this.
void limitWaits(int socket)
{
  timeval const limit{0, 200 * 1000};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool mustWait(SSL* secure, int result)
{
  int const why = SSL_get_error(secure, result);
  return why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE;
}

// Passes what comes both ways until one side closes or fails, or the front stops.
void pass(SSL* secure, int client, int upstream, LoopbackTaker const& taker)
{
  char buffer[16384];
  while (!taker.stopping()) {
    pollfd watched[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    bool const buffered = SSL_pending(secure) > 0;
    if (!buffered && ::poll(watched, 2, LoopbackTaker::kLookMs) <= 0)
      continue;
    if (buffered || (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      int const got = SSL_read(secure, buffer, sizeof buffer);
      if (got <= 0 && !mustWait(secure, got))
        return;
      if (got > 0 && ::send(upstream, buffer, size_t(got), MSG_NOSIGNAL) != got)
        return;
    }
    if (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t const got = ::recv(upstream, buffer, sizeof buffer, 0);
      if (got <= 0 || SSL_write(secure, buffer, int(got)) != int(got))
        return;
    }
  }
}
} // namespace

TlsFront::TlsFront(std::string const& service, ssl_ctx_st* context)
  : service(service), context(context), taker([this](int client) { serve(client); })
{
}

TlsFront::~TlsFront() = default;

void TlsFront::serve(int client)
{
  limitWaits(client);
  SSL* const secure = SSL_new(context);
  if (secure && SSL_set_fd(secure, client) == 1) {
    int accepted = -1;
    // A client that waits longer than one read's limit has not refused.
    while (!taker.stopping() && (accepted = SSL_accept(secure)) <= 0 && mustWait(secure, accepted)) {
    }
    if (accepted == 1) {
      ++handshakes;
      int const upstream = LoopbackTaker::ConnectTo(service);
      if (upstream >= 0) {
        pass(secure, client, upstream, taker);
        ::close(upstream);
      }
      SSL_shutdown(secure);
    }
  }
  SSL_free(secure);
  ::close(client);
}
