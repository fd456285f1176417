#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct ssl_st;

// The listening side of our HTTP servers on loopback (the demonstration service and the unit
// tests' stand-ins of the hosted service and of mail): a socket on 127.0.0.1 (a free port, or the one asked
// for) whose accepted connections are each served on a thread of their own; the thread of a closed
// connection is joined when the next one comes, so a long-running server keeps none. SIGPIPE is
// blocked on those threads, so a client that has gone gives EPIPE instead of ending the process.
// Destroying the server stops accepting, shuts every open connection down and waits for the
// serving threads.
class LoopbackServer
{
public:
  // Serves one connection: its descriptor (TCP_NODELAY set) and its number, from 1 in the order
  // of acceptance. Returns true when the connection must be reset rather than closed; the server
  // closes it afterwards.
  using Serve = std::function<bool(int descriptor, int number)>;

  // Judges each accepted connection before a thread is given to it, so that the connections it
  // turns away take none: one it refuses is closed at once, without a number. It judges on a
  // thread of its own, one connection after the other, so that the acceptor takes the next
  // connection at once however long a judgement takes. It learns of each admitted connection's
  // end, before its descriptor is closed.
  class Gate
  {
  public:
    virtual bool admits(int descriptor) = 0;
    virtual void closed(int descriptor) = 0;

  protected:
    ~Gate() = default;
  };

  // receiveBuffer: the receive buffer of the accepted sockets in bytes (0: the system's); port: the
  // port to listen on (0: a free one); gate: none, or one that outlives the server. Throws
  // std::runtime_error when it cannot listen.
  explicit LoopbackServer(Serve serve, int receiveBuffer = 0, unsigned short port = 0, Gate* gate = nullptr);
  ~LoopbackServer();
  LoopbackServer(LoopbackServer const&) = delete;
  LoopbackServer& operator=(LoopbackServer const&) = delete;

  // Writes every byte to the connection, over TLS when tls is set; false when it failed.
  static bool SendAll(int descriptor, ssl_st* tls, std::string const& bytes);

  unsigned short port() const;
  int connectionCount() const;
  // Waits at most `wait` until count connections have been closed; false when they have not.
  bool waitForClosed(int count, std::chrono::seconds wait) const;

private:
  struct State;
  std::unique_ptr<State> state;
};
