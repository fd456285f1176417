#pragma once
#include "utility/XString.h"

#include <string>

class PSocket;

// Switches the connections to the hosted service to TLS. Switched on, it installs the connection
// hook of the service requests, so that every connection to the service (directly, or through
// the proxy's CONNECT tunnel) is made over TLS with the server's certificate and host name
// verified, and the member's password never crosses the network in the clear. The main program
// switches it on unless the member asked for "--nossl".
class SSLswitch
{
public:
  // A PEM file of the certificates to trust in place of the system's; empty: the system's.
  static std::string MtrustedCertificates;

  // Installs the hook and tells ServerComm::MprotocolChangedCBs.
  static void SwitchOn();
  // Removes the hook (when it is ours) and tells ServerComm::MprotocolChangedCBs.
  static void SwitchOff();
  static bool IsOn();

  // Connects socket to "host:port" over verified TLS, through the CONNECT tunnel of the proxy
  // ("host:port") when proxy is not empty. Throws XException when the server cannot be reached
  // or its identity cannot be verified.
  static void ConnectSecurely(PSocket& socket, char const* address, char const* proxy);

private:
  // The connection hook: connects to the service's address, through the proxy when one is set.
  static void Connect(PSocket& socket, char const* purpose);
};
