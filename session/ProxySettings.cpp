#include "session/ProxySettings.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "profiles/MadeOnce.h"
#include "session/MemberProfile.h"

SMART_REGISTER_CLASS(ProxySettings)

char const* const ProxySettings::kProxySettings = "ProxySettings";
char const* const ProxySettings::kAutoScriptURL = "AutoScriptURL";
char const* const ProxySettings::kConnectionType = "ConnectionType";
char const* const ProxySettings::kManualPort = "ManualPort";
char const* const ProxySettings::kManualServer = "ManualServer";
char const* const ProxySettings::kSettingsToUse = "SettingsToUse";
char const* const ProxySettings::kSSLsetting = "SSLsetting";

bool ProxySettings::write(char const*, GOODSinOut& out)
{
  bool const declared = out.write(kAutoScriptURL, autoScriptURL) &&
                        out.writeEnum(kConnectionType, connectionType) &&
                        out.write(kManualPort, manualPort) && out.write(kManualServer, manualServer) &&
                        out.writeEnum(kSettingsToUse, settingsToUse) && out.writeEnum(kSSLsetting, sslSetting);
  if (declared) {
    out.addEnumValue(kConnectionType, kDirectConnection, "kDirectConnection");
    out.addEnumValue(kConnectionType, kDialupConnection, "kDialupConnection");
    out.addEnumValue(kSettingsToUse, kNoProxySettings, "kNoProxySettings");
    out.addEnumValue(kSettingsToUse, kUseMSIEsettings, "kUseMSIEsettings");
    out.addEnumValue(kSettingsToUse, kUseNetscapeSettings, "kUseNetscapeSettings");
    out.addEnumValue(kSettingsToUse, kUseManualSettings, "kUseManualSettings");
    out.addEnumValue(kSettingsToUse, kUseAutomaticScript, "kUseAutomaticScript");
    out.addEnumValue(kSSLsetting, kUseSSL, "kUseSSL");
    out.addEnumValue(kSSLsetting, kDontUseSSL, "kDontUseSSL");
  }
  return declared;
}

SmartPath ProxySettings::GetPathFor(SmartManager&, char const* member)
{
  SmartPath path = MemberProfile::GetLocalMemberPath(member);
  path << kProxySettings;
  return path;
}

SmartPath ProxySettings::GetPath(SmartManager& manager)
{
  return GetPathFor(manager, MemberProfile::GetMemberName(manager, true));
}

xcptref<SmartObject> ProxySettings::GetFor(SmartManager& manager, char const* member)
{
  return ObjectMadeOnce(manager, GetPathFor(manager, member), &ProxySettings::Constructor);
}

xcptref<SmartObject> ProxySettings::Get(SmartManager& manager)
{
  return GetFor(manager, MemberProfile::GetMemberName(manager, true));
}
