#pragma once

// Switches SSL on or off for the process's later connections to the hosted service, on behalf of a
// member. The setting belongs to the process (SSLswitch) and outlives the object.
class SSLserverComm
{
public:
  SSLserverComm(char const* member, char const* password);
  virtual ~SSLserverComm();
  SSLserverComm(SSLserverComm const&) = delete;
  SSLserverComm& operator=(SSLserverComm const&) = delete;

  // On: every later connection to the service goes over verified TLS; off: plain HTTP. The
  // kept-alive connection of the earlier setting is closed, so that the next request opens one of
  // the new kind.
  void setSecurity(bool on);
};
