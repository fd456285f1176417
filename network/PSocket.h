#pragma once
#include "utility/XString.h"

#include <cstdint>
#include <ctime>

class socket_t;

// Owns one client socket and connects it with retries. Every client connection of the system is
// one: the kept-alive connection to the hosted service, the fresh sockets of single requests, the
// mail connections.
class PSocket
{
public:
  static constexpr unsigned long kDefaultMaxHostLen = 128;
  // The start of the connection failure message.
  static char const* const kNoCnxnToServer;

  // Settings of every connection made here. One attempt is up to MconnectTries tries, MconnectDelay
  // seconds apart (in the socket layer's units, socket_t::connect_delay_unit_ms), so that a refused
  // connection fails within about 5 seconds. A connection never takes longer than its time-out, or
  // than MconnectTimeout seconds when it is given none.
  static int MconnectTries;
  static time_t MconnectDelay;
  static time_t MconnectTimeout;
  // Waits the milliseconds between two tries (tests count the tries with it instead of waiting).
  static void (*Mpause)(uint32_t milliseconds);

  PSocket();
  // Adopts the socket.
  explicit PSocket(socket_t* socket);
  virtual ~PSocket();
  PSocket(PSocket const&) = delete;
  PSocket& operator=(PSocket const&) = delete;

  // Deletes the socket held and adopts this one.
  PSocket& operator=(socket_t* socket);
  socket_t* operator->() { return socket; }
  socket_t* get() { return socket; }
  bool operator!() const { return socket == nullptr; }

  // Deletes the socket; never throws.
  void close();
  // Gives the socket up to the caller, who owns it then.
  socket_t* release();
  // Connects to "host:port" in up to retries + 1 attempts (each MconnectTries tries, MconnectDelay
  // apart) within timeout seconds (0: MconnectTimeout). Throws XException
  // "Could not connect to server "address"." when no attempt gives a usable socket.
  void connect(char const* address, unsigned short retries, unsigned long timeout);
  // The same, handing the connected socket to the caller (who owns it), for layers that wrap
  // the connection before adopting it.
  static socket_t* Connect(char const* address, unsigned short retries, unsigned long timeout);

  // The local host name, at most maxLength characters.
  static void GetHostName(XString& name, unsigned long maxLength);
  static XString GetHostName(unsigned long maxLength);

private:
  socket_t* socket = nullptr;
};
