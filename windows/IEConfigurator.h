#pragma once
#include "utility/XString.h"
#include "windows/BrowserConfigurator.h"

class DesktopProxySettings;

// The HTTP proxy of the first browser: read from the user's desktop settings (see
// DesktopProxySettings) in the form of that browser's Internet settings, and written into the browser's
// settings in the registry and into every dial-up connection's settings (IEDialer). The settings exist
// for the current user and for the default user; the desktop gives only the current user's.
class IEConfigurator : public BrowserConfigurator
{
public:
  static char const* const kCurrentUserSettings;
  static char const* const kDefaultUserSettings;
  static char const* const kInstallationPath;

  IEConfigurator();
  ~IEConfigurator() override;

  // The current user's proxy is switched on, else the default user's.
  bool shouldUseManualProxy();
  bool shouldUseAutomaticScript();
  // The current user's script address, else the default user's.
  XString getAutoConfigUrl();
  // Empty when it cannot be read.
  XString getAutoConfigUrl(bool defaultUser);
  // Both the proxy server and the switch can be read.
  bool doesManualProxyExist(bool defaultUser);
  // The current user's proxy; see the other form.
  bool getProxyServerPort(XString& server, unsigned short& port);
  // Fills server and port from the proxy server text (left unchanged when it is empty) and returns
  // whether the proxy is switched on; throws XException "No Proxy" when there are no such values.
  bool getProxyServerPort(bool defaultUser, XString& server, unsigned short& port);
  XString getProxyServerPath(bool defaultUser);
  XString getProxyEnablePath(bool defaultUser);
  XString getAutoConfigUrlPath(bool defaultUser);

  // The browser's program is registered.
  static bool IsInstalled();
  // The windows of other programs cannot be seen on this system: no browser window is ever open.
  static bool AreBrowsersOpen();
  static void CloseBrowsers();

  // Writes the proxy into every dial-up connection (allConnections) and into the current and default
  // users' settings (browserSettings); throws XException when the browser is not installed or a value
  // cannot be written.
  void setHTTPproxy(char const* host, unsigned short port, bool enable, bool allConnections, bool browserSettings);
  void setLANProxy(bool enable, char const* host, unsigned short port);
  // Only where the default user has proxy values already.
  void setDialUpProxy(bool enable, char const* host, unsigned short port);
  // Writes the server text when enabling, and the switch (1 or 0) in every case.
  void setProxyValues(char const* serverPath, char const* server, char const* enablePath, bool enable);

  // Server and port of a proxy server text: "host:port", or a list by protocol
  // ("http=a:80;ftp=b:21") whose "http=" entry counts. Without a colon, or without an http entry in a
  // list, the server is empty and the port 0; a port outside 0 to 65535 reads as 0.
  static void ParseProxyServer(char const* text, XString& server, unsigned short& port);

private:
  static DesktopProxySettings SettingsOf(bool defaultUser);
  static XString SettingsPath(bool defaultUser, char const* valueName);
};
