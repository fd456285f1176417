#include "windows/NetscapeConfigurator.h"

#include "utility/AsciiCase.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "windows/PReg.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{

char const kPrefsFile[] = "prefs.js";
char const kLiPrefsFile[] = "liprefs.js";
char const kProxyType[] = "network.proxy.type";
char const kProxyHost[] = "network.proxy.http";
char const kProxyPort[] = "network.proxy.http_port";
char const kAutoConfigPref[] = "network.proxy.autoconfig_url";

XString quoted(char const* key)
{
  XString text("\"");
  text << key << "\"";
  return text;
}

// Replaces the line piece that sets the key (from the key to the line's end) wherever it occurs, or
// appends a line that sets it.
void setPreference(XString& text, char const* key, char const* value)
{
  XString const name = quoted(key);
  XString setting(name);
  setting << ", " << value << ");";
  int32_t const at = text.find(name);
  if (at < 0) {
    text << "user_pref(" << setting.getConst() << "\r\n";
    return;
  }
  XString const rest = text.mid(uint32_t(at), UINT32_MAX);
  XString const piece = rest.left(uint32_t(std::strcspn(rest, "\r\n")));
  Stringer::Replace(text, piece, setting);
}

// The path without trailing separators and, when its last component is name, without that either.
void dropLastComponent(std::string& path, char const* name, bool anyCase)
{
  while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
    path.pop_back();
  size_t const separator = path.find_last_of("/\\");
  std::string const last = separator == std::string::npos ? path : path.substr(separator + 1);
  if (anyCase ? AsciiCase::equal(last, name) : last == name)
    path.resize(separator == std::string::npos ? 0 : separator);
}

// A host name as the preference files may hold it between double quotes.
bool isPlainHost(char const* host)
{
  if (!host || !*host)
    return false;
  for (char const* at = host; *at; ++at)
    if (static_cast<unsigned char>(*at) < ' ' || *at == '"' || *at == '\\')
      return false;
  return true;
}

} // namespace

char const* const NetscapeConfigurator::kInstallDirectoryPath =
  "HKEY_CURRENT_USER\\Software\\Netscape\\Netscape Navigator\\Main\\Install Directory";
char const* const NetscapeConfigurator::kCurrentUserPath =
  "HKEY_CURRENT_USER\\Software\\Netscape\\Netscape Navigator\\biff\\CurrentUser";
char const* const NetscapeConfigurator::kInstallationPath =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe\\";

NetscapeConfigurator::NetscapeConfigurator()
{
  for (char const* windowClass : {"Edit", "ComboBox", "#32770", "Afx:400000:809:10008:10:0", "Afx:400000:808:10008:10:0",
                                  "Afx:400000:b:10008:6:3c140182"})
    m_windowClasses.addLast(windowClass);
}

NetscapeConfigurator::NetscapeConfigurator(char const* profileFolder) : NetscapeConfigurator()
{
  m_profileFolder = profileFolder;
}

NetscapeConfigurator::~NetscapeConfigurator() = default;

bool NetscapeConfigurator::getProxyServerPort(XString& server, unsigned short& port)
{
  return parseProxySettingsFromCfgFiles(server, port);
}

XString NetscapeConfigurator::getAutoConfigUrl()
{
  try {
    if (setting(kProxyType) == "2")
      return setting(kAutoConfigPref);
  } catch (XException const&) {
    // No profile: no script either.
  }
  return XString();
}

void NetscapeConfigurator::setHTTPproxy(char const* host, unsigned short port, bool enable)
{
  if (!isInstalled())
    throw XException("Cannot update the HTTP proxy because Netscape Communicator does not seem to be installed.");
  if (!isPlainHost(host))
    throw XException("Cannot update the HTTP proxy: \"") << (host ? host : "") << "\" is no host name.";
  m_enable = enable;
  m_port = port;
  m_host = host;
  m_currentFolder = getUsersPath();
  if (!m_currentFolder.isEmpty())
    FileFP::IterateOverDirsIn(m_currentFolder, SetHTTPproxyInDir, this);
}

bool NetscapeConfigurator::AreBrowsersOpen()
{
  return false;
}

void NetscapeConfigurator::CloseBrowsers()
{
}

XString NetscapeConfigurator::getCurrentUser()
{
  XString profile;
  // The name becomes a folder of the path: it must not lead out of the profiles' folder.
  if (!PReg::GetValue(kCurrentUserPath, profile, nullptr) || profile.find('/') >= 0 || profile.find('\\') >= 0 ||
      profile == "." || profile == "..")
    throw XException("No Current Netscape User");
  return profile;
}

FilePath NetscapeConfigurator::getUsersPath()
{
  FilePath users;
  XString install;
  if (!PReg::GetValue(kInstallDirectoryPath, install, nullptr) || install.isEmpty())
    return users;
  std::string folder = install.getConst();
  dropLastComponent(folder, "netscape.exe", true);
  dropLastComponent(folder, "Program", false);
  dropLastComponent(folder, "Communicator", false);
  if (folder.empty())
    return users;
  users = folder.c_str();
  users.AddFilename("Users");
  return users;
}

bool NetscapeConfigurator::isInstalled()
{
  XString program;
  return PReg::GetValue(kInstallationPath, program, nullptr) && !program.isEmpty();
}

XString NetscapeConfigurator::parseSettingFromFile(char const* key, char const* fileName)
{
  FilePath path;
  if (!m_profileFolder.isEmpty()) {
    path = m_profileFolder.getConst();
  } else {
    XString const profile = getCurrentUser();
    FilePath const users = getUsersPath();
    if (users.isEmpty())
      return XString();
    path = users.getConst();
    path.AddFilename(profile);
  }
  path.AddFilename(fileName);
  if (!FileFP::DoesFileExist(path))
    return XString();
  XString text;
  FileFP::ReadFromFile(path, text, true);
  XString start = quoted(key);
  start << ",";
  XString value = text.getStringBetween(start, ")");
  value.strip("\"");
  value.trim();
  return value;
}

XString NetscapeConfigurator::setting(char const* key)
{
  XString value = parseSettingFromFile(key, kPrefsFile);
  return value.isEmpty() ? parseSettingFromFile(key, kLiPrefsFile) : value;
}

bool NetscapeConfigurator::parseProxySettingsFromCfgFiles(XString& server, unsigned short& port)
{
  XString const host = setting(kProxyHost);
  XString const portText = setting(kProxyPort);
  XString const type = setting(kProxyType);
  if (host.isEmpty() || portText.isEmpty())
    throw XException("No Proxy");
  server = host;
  long const number = atol(portText);
  port = number > 0 && number <= 65535 ? static_cast<unsigned short>(number) : 0;
  return type == "1";
}

void NetscapeConfigurator::SetHTTPproxyInDir(char const* folder, void const* configurator)
{
  static_cast<NetscapeConfigurator*>(const_cast<void*>(configurator))->setHTTPproxyInDir(folder);
}

void NetscapeConfigurator::SetHTTPproxyInFile(char const* file, void const* configurator)
{
  static_cast<NetscapeConfigurator*>(const_cast<void*>(configurator))->setHTTPproxyInFile(file);
}

void NetscapeConfigurator::setHTTPproxyInDir(char const* folder)
{
  XString const parent = m_currentFolder;
  XString path(parent);
  FileFP::AddFilename(path, folder);
  // A link is not followed: one that leads back up would never end the walk.
  struct stat status;
  if (lstat(path, &status) != 0 || S_ISLNK(status.st_mode))
    return;
  struct Restore
  {
    XString& folder;
    XString const value;
    ~Restore() { folder = value; }
  } const restore{m_currentFolder, parent};
  m_currentFolder = path;
  FileFP::IterateOverFilesIn(m_currentFolder, SetHTTPproxyInFile, this);
  FileFP::IterateOverDirsIn(m_currentFolder, SetHTTPproxyInDir, this);
}

void NetscapeConfigurator::setHTTPproxyInFile(char const* file)
{
  if (!AsciiCase::equal(file, kPrefsFile) && !AsciiCase::equal(file, kLiPrefsFile))
    return;
  XString path(m_currentFolder);
  FileFP::AddFilename(path, file);
  XString text;
  FileFP::ReadFromFile(path, text, true);
  XString port;
  port << m_port;
  setPreference(text, kProxyHost, quoted(m_host));
  setPreference(text, kProxyPort, port);
  setPreference(text, kProxyType, m_enable ? "1" : "0");
  FileFP::WriteToFile(path, text, false);
}
