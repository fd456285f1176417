#include "windows/DesktopProxySettings.h"

#include "utility/AsciiCase.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <strings.h>

namespace
{

char const* environmentValue(char const* lowerName, char const* upperName)
{
  char const* value = std::getenv(lowerName);
  return value && *value ? value : std::getenv(upperName);
}

// A GVariant text as gsettings prints it: a quoted string unquoted and unescaped, a number without
// its type word.
std::string plainValue(std::string text)
{
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
    std::string plain;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
      if (text[i] == '\\' && i + 2 < text.size())
        ++i;
      plain += text[i];
    }
    return plain;
  }
  size_t const blank = text.rfind(' ');
  return blank == std::string::npos ? text : text.substr(blank + 1);
}

} // namespace

char const* const DesktopProxySettings::kGnomeSettingsProgram = "gsettings";
char const* const DesktopProxySettings::kGnomeProxySchema = "org.gnome.system.proxy";

DesktopProxySettings DesktopProxySettings::Read()
{
  DesktopProxySettings settings = FromEnvironment(environmentValue("http_proxy", "HTTP_PROXY"),
                                                  environmentValue("https_proxy", "HTTPS_PROXY"),
                                                  environmentValue("no_proxy", "NO_PROXY"));
  if (settings.proxyServer)
    return settings;
  Buffer listing;
  if (XProcess::Run(XStringList(kGnomeSettingsProgram, "list-recursively", kGnomeProxySchema), &listing) != 0)
    return DesktopProxySettings();
  XString text;
  text.copyString(listing.getConst(), listing.getCapacity());
  return FromGnome(text);
}

DesktopProxySettings DesktopProxySettings::FromEnvironment(char const* httpProxy, char const* httpsProxy,
                                                           char const* noProxy)
{
  DesktopProxySettings settings;
  XString server = ProxyAddressOf(httpProxy);
  if (server.isEmpty())
    server = ProxyAddressOf(httpsProxy);
  if (server.isEmpty())
    return settings;
  settings.proxyServer = server;
  settings.proxyEnable = XString(noProxy && std::strcmp(noProxy, "*") == 0 ? "0" : "1");
  settings.autoConfigURL = XString();
  return settings;
}

DesktopProxySettings DesktopProxySettings::FromGnome(char const* listing)
{
  // "schema key value" lines.
  std::map<std::string, std::string> values;
  std::istringstream lines(listing ? listing : "");
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string schema;
    std::string key;
    if (!(fields >> schema >> key))
      continue;
    std::string value;
    std::getline(fields >> std::ws, value);
    values[schema + " " + key] = plainValue(value);
  }
  DesktopProxySettings settings;
  auto const mode = values.find("org.gnome.system.proxy mode");
  if (mode == values.end())
    return settings;
  settings.proxyEnable = XString(mode->second == "manual" ? "1" : "0");
  settings.autoConfigURL = XString(mode->second == "auto" ? values["org.gnome.system.proxy autoconfig-url"].c_str() : "");
  for (char const* protocol : {"http", "https"}) {
    std::string const schema = std::string("org.gnome.system.proxy.") + protocol;
    std::string const host = values[schema + " host"];
    if (host.empty())
      continue;
    XString server(host.c_str());
    server << ":" << values[schema + " port"].c_str();
    settings.proxyServer = server;
    break;
  }
  return settings;
}

XString DesktopProxySettings::ProxyAddressOf(char const* address)
{
  std::string text = address ? address : "";
  char const* port = "80";
  size_t const scheme = text.find("://");
  if (scheme != std::string::npos) {
    if (AsciiCase::equal(std::string_view(text).substr(0, scheme), "https"))
      port = "443";
    text.erase(0, scheme + 3);
  }
  text = text.substr(0, text.find_first_of("/?#"));
  size_t const credentials = text.rfind('@');
  if (credentials != std::string::npos)
    text.erase(0, credentials + 1);
  size_t const colon = text.rfind(':');
  bool const hasPort = colon != std::string::npos && text.find(']', colon) == std::string::npos;
  std::string const host = hasPort ? text.substr(0, colon) : text;
  if (host.empty() || host.find_first_of(" \t\r\n") != std::string::npos)
    return XString();
  XString result(text.c_str());
  if (!hasPort)
    result << ":" << port;
  return result;
}
