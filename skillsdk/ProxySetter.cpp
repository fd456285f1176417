/*
 * Turns the stored settings of one member into the state of the running program. set() reads them,
 * applies the connection type, sends the proxy choice to one of the use functions, then applies
 * SSL and announces the change. Each proxy source ends in either useProxy or useNoProxySettings,
 * the two places that hand a proxy to ServerComm. The kept-alive connection is rebuilt last, after
 * success and failure alike.
 */
#include "skillsdk/ProxySetter.h"

#include "network/ProxyScript.h"
#include "network/ServerComm.h"
#include "platform/nembry/IConnect.h"
#include "platform/orlast/SSLserverComm.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/ProxySettings.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "windows/FirefoxProfile.h"
#include "windows/IEConfigurator.h"
#include "windows/NetscapeConfigurator.h"

// The member name is looked up through mDatabase, so mDatabase must stay declared before
// mMemberName in the class: members are initialized in that order.
ProxySetter::ProxySetter()
  : mDatabase(SkillSetManager::GetDB()), mMemberName(MemberProfile::GetMemberName(mDatabase, true))
{
}

// The database is held by reference and must outlive this object.
ProxySetter::ProxySetter(SmartManager& db, char const* memberName) : mDatabase(db), mMemberName(memberName)
{
}

ProxySetter::~ProxySetter() = default;

void ProxySetter::set()
{
  try {
    xcptref<ProxySettings> const settings = ProxySettings::GetFor(mDatabase, mMemberName);
    // Any stored type other than kDirectConnection counts as dial-up.
    IConnect::SetConnectionType(settings->getConnectionType() != ProxySettings::kDirectConnection ? IConnect::kDialUp
                                                                                                 : IConnect::kDirect);
    switch (settings->getSettingsToUse()) {
    case ProxySettings::kUseMSIEsettings:
      useMSIEsettings();
      break;
    case ProxySettings::kUseNetscapeSettings:
      useNetscapeSettings();
      break;
    case ProxySettings::kUseManualSettings:
      useManualSettings(settings);
      break;
    case ProxySettings::kUseAutomaticScript:
      useAutomaticScript(settings);
      break;
    // Takes in the choice of no proxy as well as any stored value that the cases above do not
    // know.
    default:
      useNoProxySettings();
      break;
    }
    XString const server = ServerComm::GetServerPort();
    // With "--nossl" the stored SSL setting is not applied at all, whatever it says.
    if (!XCommandLineInfo::IsParameterExist(SkillSet::McommandArgs, "--nossl")) {
      SSLserverComm comm(mMemberName, MemberProfile::GetMemberPassword(mDatabase, mMemberName, false));
      comm.setSecurity(settings->getSSLsetting());
    }
    if (Dispatcher::IsInitialized())
      Dispatcher::Get().sendQuickMessage(mMemberName, "Refresh", server, false);
  } catch (...) {
    // Whatever failed, the program goes on without a proxy rather than with half the settings.
    try {
      useNoProxySettings();
    } catch (...) {
      // Nothing is left to fall back on; the connection is rebuilt below all the same.
    }
  }
  // Reached on both paths, because the inner catch lets nothing out. The old connection goes
  // first, so that none opened under the previous settings stays in use.
  ServerComm::ShutdownKeepAliveConnection();
  ServerComm::InitializeKeepAliveConnection();
}

void ProxySetter::useMSIEsettings()
{
  IEConfigurator browser;
  XString server;
  unsigned short port = 0;
  // A manual proxy wins over a script, but only if a server and port can be read too; otherwise
  // the script still gets its turn.
  if (browser.shouldUseManualProxy() && browser.getProxyServerPort(server, port))
    useProxy(server, port);
  else if (browser.shouldUseAutomaticScript())
    useAutomaticScriptAt(browser.getAutoConfigUrl());
  else
    useNoProxySettings();
}

void ProxySetter::useNetscapeSettings()
{
  // The second browser here is Firefox: its default profile's preference files. A profile that sets
  // no proxy server gives no proxy, and the rest of the settings still apply.
  XString const profile = FirefoxProfile::DefaultFolder();
  XString server;
  unsigned short port = 0;
  bool useIt = false;
  if (!profile.isEmpty()) {
    try {
      // If this throws, useIt keeps its false and the fallback below applies. Exceptions of other
      // types pass on to set().
      useIt = NetscapeConfigurator(profile).getProxyServerPort(server, port);
    } catch (XException const&) {
      // "No Proxy": the profile names no proxy server.
    }
  }
  if (useIt)
    useProxy(server, port);
  else
    useNoProxySettings();
}

void ProxySetter::useManualSettings(xcptref<ProxySettings> settings)
{
  useProxy(settings->getXString(ProxySettings::kManualServer), settings->getUint16(ProxySettings::kManualPort));
}

void ProxySetter::useAutomaticScript(xcptref<ProxySettings> settings)
{
  useAutomaticScriptAt(settings->getXString(ProxySettings::kAutoScriptURL));
}

void ProxySetter::useAutomaticScriptAt(char const* url)
{
  XString server;
  unsigned short port = 0;
  // The script is evaluated here, once; its answer holds as one fixed server and port until
  // settings are applied again.
  if (ProxyScript::GetProxyFromScriptURL(server, port, url))
    useProxy(server, port);
  else
    useNoProxySettings();
}

// The common fallback: for a source that yields no proxy, for the default choice and for a failure
// in set().
void ProxySetter::useNoProxySettings()
{
  ServerComm::SetProxy("", true);
}

void ProxySetter::useProxy(char const* server, unsigned short port)
{
  XString address(server);
  // Server "gate" with port 8080 becomes "gate:8080".
  address << ":" << static_cast<unsigned>(port);
  ServerComm::SetProxy(address, true);
}
