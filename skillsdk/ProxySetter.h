#pragma once
// Applies a member's Internet connection settings: the connection type, the proxy for the
// requests to the hosted service (none, a browser's, a configuration script's or a given one),
// SSL unless the program runs with "--nossl", and a new kept-alive connection. Whatever fails on
// the way leaves the program without a proxy, never with a half-applied one.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class ProxySettings;
class SmartManager;

class ProxySetter
{
public:
  // For the program's database and member.
  ProxySetter();
  ProxySetter(SmartManager& db, char const* memberName);
  virtual ~ProxySetter();

  void set();

protected:
  void useMSIEsettings();
  void useNetscapeSettings();
  void useManualSettings(xcptref<ProxySettings> settings);
  void useAutomaticScript(xcptref<ProxySettings> settings);
  void useAutomaticScriptAt(char const* url);
  void useNoProxySettings();
  void useProxy(char const* server, unsigned short port);

  SmartManager& mDatabase;
  XString mMemberName;
};
