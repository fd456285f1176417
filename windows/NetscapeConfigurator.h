#pragma once
#include "utility/XString.h"
#include "windows/BrowserConfigurator.h"
#include "windows/FilePath.h"

#include <cstdint>

// The HTTP proxy of the second browser, kept in the preference files "prefs.js" and "liprefs.js" of
// its profiles: lines of "user_pref(", the quoted key, a comma, the value and ");". Where the browser
// and its current profile are, the registry says, unless the configurator is given one profile's
// folder (Firefox keeps its settings in the same form, see FirefoxProfile).
class NetscapeConfigurator : public BrowserConfigurator
{
public:
  static char const* const kInstallDirectoryPath;
  static char const* const kCurrentUserPath;
  static char const* const kInstallationPath;

  NetscapeConfigurator();
  // Reads the preference files of that profile folder instead of the registry's current profile.
  explicit NetscapeConfigurator(char const* profileFolder);
  ~NetscapeConfigurator() override;

  // The manual proxy of the preference files; true when it is switched on. Throws XException
  // "No Proxy" when server or port is not set, "No Current Netscape User" without a current profile.
  bool getProxyServerPort(XString& server, unsigned short& port);
  // The script address when the proxy type is that of a script (2); otherwise, or when the settings
  // cannot be read, empty.
  XString getAutoConfigUrl();
  // Writes host, port and the switch into the preference files of every profile; throws XException
  // when the browser is not installed or the host is no plain name.
  void setHTTPproxy(char const* host, unsigned short port, bool enable);

  // The windows of other programs cannot be seen on this system: no browser window is ever open.
  static bool AreBrowsersOpen();
  static void CloseBrowsers();

protected:
  // The current profile's name; throws XException "No Current Netscape User" when it cannot be read or
  // is no plain folder name.
  XString getCurrentUser();
  // The folder of the profiles, beside the program's folder; empty when the installation folder
  // cannot be read.
  FilePath getUsersPath();
  bool isInstalled();
  // The value of the quoted key in the current profile's file, without double quotes and trimmed;
  // empty when the file does not exist or does not set the key.
  XString parseSettingFromFile(char const* key, char const* fileName);
  bool parseProxySettingsFromCfgFiles(XString& server, unsigned short& port);
  static void SetHTTPproxyInDir(char const* folder, void const* configurator);
  static void SetHTTPproxyInFile(char const* file, void const* configurator);
  void setHTTPproxyInDir(char const* folder);
  void setHTTPproxyInFile(char const* file);

private:
  // From "prefs.js", or from "liprefs.js" when that gives nothing.
  XString setting(char const* key);

  bool m_enable = true;
  uint16_t m_port = 0;
  XString m_host;
  XString m_currentFolder;
  XString m_profileFolder;
};
