#include "session/WebProfile.h"

#include "objects/model/SmartManager.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"

char const* const WebProfile::kApplication = "Veskoffice";
char const* const WebProfile::kBrowser = "Browser";
char const* const WebProfile::kOnlyShowWhenBrowsing = "OnlyShowWhenBrowsing";
char const* const WebProfile::kProxyPort = "ProxyPort";
char const* const WebProfile::kProxyServer = "ProxyServer";
char const* const WebProfile::kProxySettings = "ProxySettings";
char const* const WebProfile::kProxyUse = "ProxyUse";
char const* const WebProfile::kWebProfile = "Web";

namespace {

SmartPath proxyValuePath(char const* name)
{
  SmartPath path = WebProfile::GetProxySettingsPath();
  path << name;
  return path;
}

SmartPath browsingOptionPath(char const* member)
{
  SmartPath path = WebProfile::GetLocalBrowserSettingsPath(member);
  path << WebProfile::kOnlyShowWhenBrowsing;
  return path;
}

} // namespace

SmartPath WebProfile::GetProxySettingsPath()
{
  SmartPath path;
  path << ProfilerRoot::kVendor << kApplication << kProxySettings;
  return path;
}

XString WebProfile::GetProxyServer(SmartManager& manager)
{
  return manager.getXString(proxyValuePath(kProxyServer), "");
}

void WebProfile::SetProxyServer(SmartManager& manager, char const* server)
{
  manager.set(proxyValuePath(kProxyServer), server);
}

uint16_t WebProfile::GetProxyPort(SmartManager& manager)
{
  return manager.getUint16(proxyValuePath(kProxyPort), 0);
}

void WebProfile::SetProxyPort(SmartManager& manager, uint16_t port)
{
  manager.set(proxyValuePath(kProxyPort), port);
}

uint8_t WebProfile::UseProxy(SmartManager& manager)
{
  return manager.getUint8(proxyValuePath(kProxyUse), 0);
}

void WebProfile::SetProxyUse(SmartManager& manager, uint8_t use)
{
  manager.set(proxyValuePath(kProxyUse), use);
}

XString WebProfile::GetProxyAddress(SmartManager& manager)
{
  XString address = GetProxyServer(manager);
  address << ":" << GetProxyPort(manager);
  return address;
}

bool WebProfile::HasProxySettings(SmartManager& manager)
{
  return !manager.getObject(GetProxySettingsPath()).isNull();
}

SmartPath WebProfile::GetLocalBrowserPath(char const* member)
{
  SmartPath path = MemberProfile::GetLocalMemberPath(member);
  path << kBrowser;
  return path;
}

SmartPath WebProfile::GetLocalBrowserSettingsPath(char const* member)
{
  SmartPath path = GetLocalBrowserPath(member);
  path << MemberProfile::kSettings;
  return path;
}

bool WebProfile::GetTrayIconWhenBrowsingOption(SmartManager& manager, char const* member)
{
  return manager.getBoolean(browsingOptionPath(member), false);
}

void WebProfile::SetTrayIconWhenBrowsingOption(SmartManager& manager, char const* member, bool on)
{
  manager.set(browsingOptionPath(member), on);
}

SmartPath WebProfile::GetLocalWebPath(char const* member)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << kWebProfile;
  return path;
}

SmartPath WebProfile::GetLocalWebSettingsPath(char const* member)
{
  SmartPath path = GetLocalWebPath(member);
  path << MemberProfile::kSettings;
  return path;
}
