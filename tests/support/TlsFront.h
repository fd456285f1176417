#pragma once
// A TLS front of a test's own on 127.0.0.1 before a service that speaks in the clear, as a hosted
// service's terminator stands before it: each connection's handshake is taken with the server
// context given (its certificate, its protocol versions), and once it holds, what comes through
// passes both ways to the service; a handshake the client refuses ends the connection there.
#include "tests/support/LoopbackTaker.h"

#include <atomic>
#include <string>

struct ssl_ctx_st;

class TlsFront
{
public:
  // Before the service at "127.0.0.1:port"; the context lives as long as the front.
  TlsFront(std::string const& service, ssl_ctx_st* context);
  ~TlsFront();
  TlsFront(TlsFront const&) = delete;
  TlsFront& operator=(TlsFront const&) = delete;

  // "127.0.0.1:port" of the front.
  std::string address() const { return taker.address(); }
  // The connections taken so far, and those whose handshake held.
  int taken() const { return taker.taken(); }
  int secured() const { return handshakes; }

private:
  void serve(int client);

  std::string const service;
  ssl_ctx_st* const context;
  std::atomic<int> handshakes{0};
  // Last, so that it takes connections once the rest is there.
  LoopbackTaker taker;
};
