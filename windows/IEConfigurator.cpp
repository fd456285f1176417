#include "windows/IEConfigurator.h"

#include "utility/XException.h"
#include "windows/DesktopProxySettings.h"
#include "windows/IEDialer.h"
#include "windows/PReg.h"

#include <cstdlib>

namespace
{

char const kProxyServer[] = "ProxyServer";
char const kProxyEnable[] = "ProxyEnable";
char const kAutoConfigURL[] = "AutoConfigURL";

// A read value that switches the proxy on: not empty and not "0".
bool switchedOn(std::optional<XString> const& value)
{
  return value && !value->isEmpty() && *value != "0";
}

} // namespace

char const* const IEConfigurator::kCurrentUserSettings =
  "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\";
char const* const IEConfigurator::kDefaultUserSettings =
  "HKEY_USERS\\.DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\";
char const* const IEConfigurator::kInstallationPath =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.exe\\";

IEConfigurator::IEConfigurator()
{
  for (char const* windowClass : {"Edit", "ComboBox", "ComboBoxEx32", "ReBarWindow32", "WorkerW", "IEFrame"})
    m_windowClasses.addLast(windowClass);
}

IEConfigurator::~IEConfigurator() = default;

DesktopProxySettings IEConfigurator::SettingsOf(bool defaultUser)
{
  // The desktop has settings of its user only.
  return defaultUser ? DesktopProxySettings() : DesktopProxySettings::Read();
}

XString IEConfigurator::SettingsPath(bool defaultUser, char const* valueName)
{
  XString path(defaultUser ? kDefaultUserSettings : kCurrentUserSettings);
  path << valueName;
  return path;
}

bool IEConfigurator::shouldUseManualProxy()
{
  return switchedOn(SettingsOf(false).proxyEnable) || switchedOn(SettingsOf(true).proxyEnable);
}

bool IEConfigurator::shouldUseAutomaticScript()
{
  return !getAutoConfigUrl().isEmpty();
}

XString IEConfigurator::getAutoConfigUrl()
{
  XString url = getAutoConfigUrl(false);
  return url.isEmpty() ? getAutoConfigUrl(true) : url;
}

XString IEConfigurator::getAutoConfigUrl(bool defaultUser)
{
  return SettingsOf(defaultUser).autoConfigURL.value_or(XString());
}

bool IEConfigurator::doesManualProxyExist(bool defaultUser)
{
  DesktopProxySettings const settings = SettingsOf(defaultUser);
  return settings.proxyServer && settings.proxyEnable;
}

bool IEConfigurator::getProxyServerPort(XString& server, unsigned short& port)
{
  return getProxyServerPort(false, server, port);
}

bool IEConfigurator::getProxyServerPort(bool defaultUser, XString& server, unsigned short& port)
{
  DesktopProxySettings const settings = SettingsOf(defaultUser);
  if (!settings.proxyServer || !settings.proxyEnable)
    throw XException("No Proxy");
  if (!settings.proxyServer->isEmpty())
    ParseProxyServer(*settings.proxyServer, server, port);
  return *settings.proxyEnable != "0";
}

XString IEConfigurator::getProxyServerPath(bool defaultUser)
{
  return SettingsPath(defaultUser, kProxyServer);
}

XString IEConfigurator::getProxyEnablePath(bool defaultUser)
{
  return SettingsPath(defaultUser, kProxyEnable);
}

XString IEConfigurator::getAutoConfigUrlPath(bool defaultUser)
{
  return SettingsPath(defaultUser, kAutoConfigURL);
}

bool IEConfigurator::IsInstalled()
{
  XString program;
  return PReg::GetValue(kInstallationPath, program, nullptr) && !program.isEmpty();
}

bool IEConfigurator::AreBrowsersOpen()
{
  return false;
}

void IEConfigurator::CloseBrowsers()
{
}

void IEConfigurator::setHTTPproxy(char const* host, unsigned short port, bool enable, bool allConnections,
                                  bool browserSettings)
{
  // Every record written here is the browser's, so nothing is written for a browser that is not there.
  if ((allConnections || browserSettings) && !IsInstalled())
    throw XException("Cannot update the HTTP proxy because Internet Explorer does not seem to be installed.");
  if (allConnections)
    IEDialer::SetAllHTTPproxies(host, port, enable, false);
  if (browserSettings) {
    setDialUpProxy(enable, host, port);
    setLANProxy(enable, host, port);
  }
}

void IEConfigurator::setLANProxy(bool enable, char const* host, unsigned short port)
{
  XString server(host ? host : "");
  server << ":" << port;
  setProxyValues(getProxyServerPath(false), server, getProxyEnablePath(false), enable);
}

void IEConfigurator::setDialUpProxy(bool enable, char const* host, unsigned short port)
{
  if (!doesManualProxyExist(true))
    return;
  XString server(host ? host : "");
  server << ":" << port;
  setProxyValues(getProxyServerPath(true), server, getProxyEnablePath(true), enable);
}

void IEConfigurator::setProxyValues(char const* serverPath, char const* server, char const* enablePath, bool enable)
{
  if ((enable && !PReg::SetValue(serverPath, server, false)) || !PReg::SetValue(enablePath, uint32_t(enable ? 1 : 0)))
    throw XException("Cannot update the HTTP proxy. Error in setting proxy values in the registry.");
}

void IEConfigurator::ParseProxyServer(char const* text, XString& server, unsigned short& port)
{
  XString entry(text);
  int32_t const http = entry.find("http=");
  if (http >= 0) {
    entry = entry.mid(uint32_t(http) + 5, UINT32_MAX);
    entry.trimPast(";", true);
  } else if (entry.find('=') >= 0) {
    entry.empty(); // a list by protocol without an http proxy
  }
  server = entry.getStringBetween(nullptr, ":");
  server.trim();
  long const number = atol(entry.getStringBetween(":", nullptr));
  port = number > 0 && number <= 65535 ? static_cast<unsigned short>(number) : 0;
}
