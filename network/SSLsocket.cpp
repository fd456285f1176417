#include "network/SSLsocket.h"

#include "utility/XException.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <climits>
#include <mutex>

namespace {

constexpr size_t kPiece = 16384;

int64_t steadyMs()
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(
           std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

// Milliseconds left until the deadline (-1: none), for the transport's waits.
int remainingMs(int64_t deadline)
{
  if (deadline < 0)
    return -1;
  return static_cast<int>(std::clamp<int64_t>(deadline - steadyMs(), 0, INT_MAX));
}

bool isAddressLiteral(char const* host)
{
  unsigned char address[16];
  return inet_pton(AF_INET, host, address) == 1 || inet_pton(AF_INET6, host, address) == 1;
}

// One client context per set of trusted certificates: loading the system's store is slow.
SSL_CTX* clientContext(std::string const& trusted, std::string& error)
{
  static std::mutex lock;
  static SSL_CTX* context = nullptr;
  static std::string contextTrust;
  std::lock_guard<std::mutex> guard(lock);
  if (context && contextTrust == trusted)
    return context;
  SSL_CTX* made = SSL_CTX_new(TLS_client_method());
  if (!made) {
    error = "Cannot set up TLS";
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(made, TLS1_2_VERSION);
  SSL_CTX_set_options(made, SSL_OP_NO_RENEGOTIATION);
  SSL_CTX_set_verify(made, SSL_VERIFY_PEER, nullptr);
  int const loaded = trusted.empty() ? SSL_CTX_set_default_verify_paths(made)
                                     : SSL_CTX_load_verify_locations(made, trusted.c_str(), nullptr);
  if (loaded != 1) {
    SSL_CTX_free(made);
    error = "Cannot load the trusted certificates " + trusted;
    return nullptr;
  }
  SSL_CTX_free(context);
  context = made;
  contextTrust = trusted;
  return context;
}

} // namespace

SSLsocket::SSLsocket(socket_t* transport) : LayeredSocket(transport) {}

SSLsocket::~SSLsocket()
{
  close();
  SSL_free(ssl);
}

void SSLsocket::handshake(char const* host, std::string const& trustedCertificates)
{
  if (!host || !*host)
    throw XException("Cannot secure a connection without a host name.");
  std::string error;
  SSL_CTX* context = clientContext(trustedCertificates, error);
  if (!context)
    throw XException(error.c_str());
  ERR_clear_error();
  ssl = SSL_new(context);
  input = BIO_new(BIO_s_mem());
  output = BIO_new(BIO_s_mem());
  if (!ssl || !input || !output) {
    BIO_free(input);
    BIO_free(output);
    input = output = nullptr;
    throw XException(errorText("Cannot set up TLS").c_str());
  }
  SSL_set_bio(ssl, input, output);
  SSL_set_connect_state(ssl);
  X509_VERIFY_PARAM* checks = SSL_get0_param(ssl);
  X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  bool const literal = isAddressLiteral(host);
  if (literal ? X509_VERIFY_PARAM_set1_ip_asc(checks, host) != 1
              : (SSL_set_tlsext_host_name(ssl, host) != 1 || X509_VERIFY_PARAM_set1_host(checks, host, 0) != 1))
    throw XException(errorText("Cannot set up TLS").c_str());

  int64_t const deadline = steadyMs() + default_timeout * 1000;
  for (;;) {
    int const result = SSL_do_handshake(ssl);
    if (!flushOutput())
      break;
    if (result == 1) {
      established = true;
      return;
    }
    if (SSL_get_error(ssl, result) != SSL_ERROR_WANT_READ)
      break;
    long const got = pullInput(deadline);
    if (got == 0)
      fail("Timed out during the TLS handshake");
    if (got <= 0)
      break;
  }
  std::string reason;
  long const verified = SSL_get_verify_result(ssl);
  if (verified != X509_V_OK)
    reason = std::string("the server's certificate was refused: ") + X509_verify_cert_error_string(verified);
  else {
    reason = errorText("the TLS handshake failed");
    if (failed()) {
      char text[256];
      get_error_text(text, sizeof text);
      reason += std::string(" (") + text + ")";
    }
  }
  fail(reason);
  throw XException("Could not open a secure connection with \"") << host << "\": " << reason.c_str() << ".";
}

bool SSLsocket::is_ok()
{
  if (!LayeredSocket::is_ok() || !established)
    return false;
  // A server that closed an idle connection has sent its closing alert, which the transport
  // shows as readable data: let the engine look at whatever has come.
  char piece[kPiece];
  for (;;) {
    long const got = transportRead(piece, sizeof piece, 0);
    if (got > 0) {
      BIO_write(input, piece, static_cast<int>(got));
      continue;
    }
    if (got < 0) {
      if (got == -1)
        fail("Connection closed by the peer");
      return false;
    }
    break;
  }
  char byte;
  int const peeked = SSL_peek(ssl, &byte, 1);
  if (peeked > 0)
    return true;
  int const error = SSL_get_error(ssl, peeked);
  flushOutput();
  if (error == SSL_ERROR_WANT_READ)
    return true;
  fail(error == SSL_ERROR_ZERO_RETURN ? std::string("Connection closed by the peer")
                                      : errorText("TLS failure"));
  return false;
}

bool SSLsocket::close()
{
  if (ssl && established && !closed && !failed()) {
    SSL_shutdown(ssl);
    flushOutput();
  }
  closed = true;
  return LayeredSocket::close();
}

long SSLsocket::layerRead(void* buffer, size_t size, int timeoutMs)
{
  if (!established)
    return -2;
  int64_t const deadline = timeoutMs < 0 ? -1 : steadyMs() + timeoutMs;
  for (;;) {
    ERR_clear_error();
    int const result = SSL_read(ssl, buffer, static_cast<int>(std::min<size_t>(size, INT_MAX)));
    if (result > 0)
      return result;
    int const error = SSL_get_error(ssl, result);
    if (error == SSL_ERROR_ZERO_RETURN)
      return -1;
    if (error != SSL_ERROR_WANT_READ) {
      fail(errorText("TLS failure"));
      return -2;
    }
    // Post-handshake messages may want an answer.
    if (!flushOutput())
      return -2;
    long const got = pullInput(deadline);
    if (got <= 0)
      return got;
  }
}

bool SSLsocket::layerWrite(void const* data, size_t size)
{
  if (!established)
    return false;
  char const* bytes = static_cast<char const*>(data);
  while (size > 0) {
    ERR_clear_error();
    int const piece = static_cast<int>(std::min<size_t>(size, INT_MAX));
    int const result = SSL_write(ssl, bytes, piece);
    if (result <= 0) {
      fail(errorText("TLS failure"));
      return false;
    }
    if (!flushOutput())
      return false;
    bytes += result;
    size -= static_cast<size_t>(result);
  }
  return true;
}

bool SSLsocket::flushOutput()
{
  char piece[kPiece];
  int pending;
  while ((pending = BIO_read(output, piece, sizeof piece)) > 0)
    if (!transportWrite(piece, static_cast<size_t>(pending)))
      return false;
  return true;
}

long SSLsocket::pullInput(int64_t deadline)
{
  char piece[kPiece];
  long const got = transportRead(piece, sizeof piece, remainingMs(deadline));
  if (got > 0)
    BIO_write(input, piece, static_cast<int>(got));
  return got;
}

std::string SSLsocket::errorText(char const* what)
{
  std::string text = what;
  unsigned long const code = ERR_get_error();
  if (code != 0) {
    char reason[256];
    ERR_error_string_n(code, reason, sizeof reason);
    text += std::string(": ") + reason;
  }
  ERR_clear_error();
  return text;
}
