#pragma once
#include "utility/XString.h"

// Finds a working proxy server in a proxy auto-configuration script: every "PROXY" entry of the
// script is a candidate, and the first through which the hosted service answers its proxy check
// is the one. Candidates are tried on connections of their own, so the process-wide proxy of the
// service requests never changes while other threads send requests.
class ProxyScript
{
public:
  ProxyScript() = default;
  ProxyScript(ProxyScript const&) = default;
  ProxyScript& operator=(ProxyScript const&) = default;
  virtual ~ProxyScript();

  // Fetches the script at url ("http://...", "https://..." over verified TLS, or a local
  // "file://...") and looks for a working proxy in it; true with host and port set when one is
  // found. The service requests' proxy setting is left as it was.
  static bool GetProxyFromScriptURL(XString& host, unsigned short& port, char const* url);

private:
  // A working proxy of the script text; true with host and port set when one is found.
  static bool GetProxyFromScript(XString& host, unsigned short& port, char const* script);
};
