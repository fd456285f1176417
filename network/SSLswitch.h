#pragma once
#include "utility/XString.h"

#include <string>

class PSocket;
class XStringList;

// Switches the connections to the hosted service to TLS. Switched on, it installs the connection
// hook of the service requests, so that every connection to the service (directly, or through
// the proxy's CONNECT tunnel) is made over TLS with the server's certificate and host name
// verified, and the member's password never crosses the network in the clear. It is on from the
// start: the requests go in the clear only after SwitchOff, which ProcessCommandLine calls when the
// member asked for "--nossl".
class SSLswitch
{
public:
  // A PEM file of the certificates to trust in place of the system's; empty: the system's.
  static std::string MtrustedCertificates;

  // Switches TLS off when the arguments hold "--nossl"; leaves it as it is otherwise.
  static void ProcessCommandLine(XStringList const& arguments);
  // Installs the hook and tells ServerComm::MprotocolChangedCBs.
  static void SwitchOn();
  // Removes the hook (when it is ours) and tells ServerComm::MprotocolChangedCBs.
  static void SwitchOff();
  static bool IsOn();

  // Connects socket to "host:port" over verified TLS, through the CONNECT tunnel of the proxy
  // ("host:port") when proxy is not empty, within the connection time-out in seconds (0: PSocket's
  // bound). Throws XException when the server cannot be reached or its identity cannot be verified.
  static void ConnectSecurely(PSocket& socket, char const* address, char const* proxy, unsigned long timeout = 0);

  // The connection hook, ServerComm's from the start: connects to the service's address over TLS,
  // through the proxy when one is set.
  static void Connect(PSocket& socket, char const* purpose);
};
