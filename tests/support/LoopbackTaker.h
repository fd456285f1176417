#pragma once
// The listening side of a test's own server on 127.0.0.1 (a relay, a TLS front): it takes the
// connections on a free port and serves each on a thread of its own, until it stops.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackTaker
{
public:
  // How long a wait of a server looks before it looks again whether the taker stops.
  static constexpr int kLookMs = 20;

  // serve is given each connection's socket, and closes it.
  explicit LoopbackTaker(std::function<void(int client)> serve);
  ~LoopbackTaker();
  LoopbackTaker(LoopbackTaker const&) = delete;
  LoopbackTaker& operator=(LoopbackTaker const&) = delete;

  // "127.0.0.1:port" of the listener.
  std::string address() const;
  // The connections taken so far.
  int taken() const { return count; }
  // Whether the serving must end: the owner stops it before what its serving reads goes.
  bool stopping() const { return ending; }
  // Takes no more connections and waits until those taken are served.
  void stop();

  // A socket connected to "127.0.0.1:port"; -1 when it cannot be.
  static int ConnectTo(std::string const& address);
  // Whether the socket has something to read (or was closed) within one look.
  static bool Readable(int socket);

private:
  void take();

  std::function<void(int client)> const serve;
  int listener = -1;
  unsigned short port = 0;
  std::atomic<bool> ending{false};
  std::atomic<int> count{0};
  std::mutex lock;
  std::vector<std::thread> serving;
  std::thread taker;
};
