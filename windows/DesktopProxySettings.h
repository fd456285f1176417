#pragma once
#include "utility/XString.h"

#include <optional>

// The proxy settings of the user's desktop in the form of the browser's Internet settings: the proxy
// server ("host:port"), whether the proxy is used ("1" or "0") and the address of an automatic
// configuration script. A value that the desktop does not give stays absent.
//
// The environment's http_proxy family comes first, as the programs started from the session follow
// it; when it names no proxy, GNOME's settings are read (gsettings).
class DesktopProxySettings
{
public:
  // gsettings and its arguments.
  static char const* const kGnomeSettingsProgram;
  static char const* const kGnomeProxySchema;

  std::optional<XString> proxyServer;
  std::optional<XString> proxyEnable;
  std::optional<XString> autoConfigURL;

  // The settings as the desktop gives them now.
  static DesktopProxySettings Read();
  // From the values of http_proxy, https_proxy and no_proxy (null when unset): nothing when neither
  // proxy variable names a proxy. The https proxy serves when there is no http one; a no_proxy of "*"
  // switches the proxy off. No script is named.
  static DesktopProxySettings FromEnvironment(char const* httpProxy, char const* httpsProxy, char const* noProxy);
  // From the listing of GNOME's proxy settings ("gsettings list-recursively org.gnome.system.proxy"):
  // nothing when it holds no proxy mode. The proxy is used in the "manual" mode; the script is named
  // in the "auto" mode.
  static DesktopProxySettings FromGnome(char const* listing);
  // "host:port" of a proxy address such as "http://user:password@host:port/" (the credentials are
  // dropped; without a port, that of the address's scheme); empty when it names no host.
  static XString ProxyAddressOf(char const* address);
};
