#pragma once
// A relay of a test's own on 127.0.0.1 between a client and a service, as a network that stalls
// does to the connections it takes: it resets every one, takes each and never answers, or answers
// half a header and then nothing; or it passes the bytes both ways to the service. The way holds
// for the connections taken from then on.
#include "tests/support/LoopbackTaker.h"

#include <atomic>
#include <string>

class StallingRelay
{
public:
  enum class Way
  {
    reset,
    neverAnswer,
    halfHeader,
    pass
  };

  // Relays to the service at "127.0.0.1:port".
  StallingRelay(std::string const& service, Way way);
  ~StallingRelay();
  StallingRelay(StallingRelay const&) = delete;
  StallingRelay& operator=(StallingRelay const&) = delete;

  // "127.0.0.1:port" of the relay.
  std::string address() const { return taker.address(); }
  void setWay(Way way) { current = way; }
  // The connections it took so far.
  int taken() const { return taker.taken(); }

private:
  void serve(int client, Way way);
  // Passes the bytes both ways until one side closes or the relay ends.
  void pass(int client);
  // Reads what comes until the client closes or the relay ends.
  void hold(int client);

  std::string service;
  std::atomic<Way> current;
  // Last, so that it takes connections once the rest is there.
  LoopbackTaker taker;
};
