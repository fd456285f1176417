#pragma once
// A relay of a test's own on 127.0.0.1 between a client and a service, as a network that stalls
// does to the connections it takes: it resets every one, takes each and never answers, or answers
// half a header and then nothing; or it passes the bytes both ways to the service. The way holds
// for the connections taken from then on.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  std::string address() const;
  void setWay(Way way) { current = way; }
  // The connections it took so far.
  int taken() const { return count; }

private:
  void take();
  void serve(int client, Way way);
  // Passes the bytes both ways until one side closes or the relay ends.
  void pass(int client);
  // Reads what comes until the client closes or the relay ends.
  void hold(int client);

  std::string service;
  int listener = -1;
  unsigned short port = 0;
  std::atomic<Way> current;
  std::atomic<bool> stopping{false};
  std::atomic<int> count{0};
  std::mutex lock;
  std::vector<std::thread> serving;
  std::thread taker;
};
