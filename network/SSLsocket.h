#pragma once
#include "network/LayeredSocket.h"

#include <string>

struct ssl_st;
struct bio_st;

// The client side of TLS over another socket's byte stream. The handshake verifies the server's
// certificate chain against the trusted certificates and the certificate against the host name
// (or IP address) that was asked for; a connection that fails either is refused.
class SSLsocket : public LayeredSocket
{
public:
  explicit SSLsocket(socket_t* transport);
  // Sends the closing alert when the connection is still up.
  ~SSLsocket() override;

  // Runs the handshake with host (a name or an address, without port), trusting the
  // certificates of the PEM file trustedCertificates, or the system's when it is empty. Throws
  // XException with the reason when the connection cannot be secured.
  void handshake(char const* host, std::string const& trustedCertificates);

  // A usable connection whose peer has not closed it, also at the TLS level.
  bool is_ok() override;
  bool close() override;

protected:
  long layerRead(void* buffer, size_t size, int timeoutMs) override;
  bool layerWrite(void const* data, size_t size) override;

private:
  // Writes what the TLS engine has produced to the transport.
  bool flushOutput();
  // Moves transport bytes into the TLS engine, waiting until the deadline (steady ms, -1: none):
  // the transport's result (> 0, 0 time-out, -1 closed, -2 failure).
  long pullInput(int64_t deadline);
  // The text of the pending OpenSSL errors, for failure messages.
  std::string errorText(char const* what);

  ssl_st* ssl = nullptr;
  bio_st* input = nullptr;  // transport bytes waiting for the engine (owned by ssl)
  bio_st* output = nullptr; // engine bytes waiting for the transport (owned by ssl)
  bool established = false;
  bool closed = false;
};
