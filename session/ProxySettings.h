#pragma once
// How a member reaches the hosted service: directly or by dial-up, which proxy settings to
// follow, and whether requests use SSL. One object per member, at member(m)~ProxySettings of
// the member's profile (MemberProfile), made with the defaults on first use. The fields other
// than the connection type, the choice of settings and SSL are read and written by path with
// the key constants.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartString.h"

#include <cstdint>

class SmartManager;

class ProxySettings : public SmartObject
{
  SMART_CLASS(ProxySettings, SmartObject)

public:
  enum ConnectionType : uint8_t
  {
    kDirectConnection = 0,
    kDialupConnection = 1,
  };
  enum SettingsToUse : uint8_t
  {
    kNoProxySettings = 0,
    kUseMSIEsettings = 1, // the browser's own settings
    kUseNetscapeSettings = 2,
    kUseManualSettings = 3, // ManualServer and ManualPort
    kUseAutomaticScript = 4, // AutoScriptURL
  };
  enum SSLsetting : uint8_t
  {
    kUseSSL = 0,
    kDontUseSSL = 1,
  };

  static char const* const kProxySettings;
  static char const* const kAutoScriptURL;
  static char const* const kConnectionType;
  static char const* const kManualPort;
  static char const* const kManualServer;
  static char const* const kSettingsToUse;
  static char const* const kSSLsetting;

  // member(member)~ProxySettings; SmartException 8 for an empty member name or one with "~".
  static SmartPath GetPathFor(SmartManager& manager, char const* member);
  // The same for the member of MemberProfile::GetMemberName(manager, true).
  static SmartPath GetPath(SmartManager& manager);
  // The member's settings, made with the defaults when there are none.
  static xcptref<SmartObject> GetFor(SmartManager& manager, char const* member);
  static xcptref<SmartObject> Get(SmartManager& manager);

  ConnectionType getConnectionType() const { return ConnectionType(connectionType); }
  SettingsToUse getSettingsToUse() const { return SettingsToUse(settingsToUse); }
  // True exactly when the stored SSL setting is kUseSSL.
  bool getSSLsetting() const { return sslSetting == kUseSSL; }
  void useSSL(bool on) { sslSetting = on ? kUseSSL : kDontUseSSL; }

private:
  SmartString autoScriptURL;
  uint8_t connectionType = kDirectConnection;
  uint16_t manualPort = 0;
  SmartString manualServer;
  uint8_t settingsToUse = kUseMSIEsettings;
  uint8_t sslSetting = kUseSSL;
};
