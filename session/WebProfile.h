#pragma once
// The machine-wide proxy values under "Tormix", "Veskoffice", "ProxySettings" (server, port and
// a use value kept without a meaning of its own), a member's browser option (the tray icon only
// while browsing) and the paths of the member's web branches. Getters give their defaults while
// nothing is stored; defaults are never written.
#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;

class WebProfile
{
public:
  static char const* const kApplication;
  static char const* const kBrowser;
  static char const* const kOnlyShowWhenBrowsing;
  static char const* const kProxyPort;
  static char const* const kProxyServer;
  static char const* const kProxySettings;
  static char const* const kProxyUse;
  static char const* const kWebProfile;

  static SmartPath GetProxySettingsPath();
  static XString GetProxyServer(SmartManager& manager);
  static void SetProxyServer(SmartManager& manager, char const* server);
  static uint16_t GetProxyPort(SmartManager& manager);
  static void SetProxyPort(SmartManager& manager, uint16_t port);
  static uint8_t UseProxy(SmartManager& manager);
  static void SetProxyUse(SmartManager& manager, uint8_t use);
  // Server, ":" and port ("server:0" without a port, ":0" with nothing stored).
  static XString GetProxyAddress(SmartManager& manager);
  // Whether any proxy value was ever stored.
  static bool HasProxySettings(SmartManager& manager);

  // member(m)~Browser and member(m)~Browser~Settings of the member's profile (MemberProfile).
  static SmartPath GetLocalBrowserPath(char const* member);
  static SmartPath GetLocalBrowserSettingsPath(char const* member);
  static bool GetTrayIconWhenBrowsingOption(SmartManager& manager, char const* member);
  static void SetTrayIconWhenBrowsingOption(SmartManager& manager, char const* member, bool on);
  // entity(m)~Web and entity(m)~Web~Settings of the profile store (ProfilerRoot).
  static SmartPath GetLocalWebPath(char const* member);
  static SmartPath GetLocalWebSettingsPath(char const* member);

protected:
  WebProfile() = default;
  virtual ~WebProfile() = default;
};
