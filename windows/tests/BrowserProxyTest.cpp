#include "windows/DesktopProxySettings.h"
#include "windows/IEConfigurator.h"
#include "windows/IEDialer.h"
#include "windows/NetscapeConfigurator.h"

#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "platform/registry/RegistryValue.h"
#include "windows/PReg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{

std::string textOf(std::optional<XString> const& value)
{
  return value ? std::string(value->getConst()) : std::string("<absent>");
}

std::string messageOf(auto&& action)
{
  try {
    action();
  } catch (XException const& error) {
    return error.what();
  }
  return "<no error>";
}

// Little-endian 32-bit numbers, then text, then more bytes.
std::string record(std::vector<uint32_t> const& numbers, std::string const& text = "", std::string const& rest = "")
{
  std::string bytes;
  for (uint32_t number : numbers)
    for (int i = 0; i < 4; ++i)
      bytes += char(number >> (8 * i));
  return bytes + text + rest;
}

Buffer bufferOf(std::string const& bytes)
{
  Buffer buffer;
  buffer.copyFrom(bytes.data(), uint32_t(bytes.size()));
  return buffer;
}

std::string bytesOf(Buffer const& buffer)
{
  return std::string(buffer.getConst(), buffer.getCapacity());
}

std::string storedRecord(char const* name)
{
  PReg connections;
  Buffer value;
  if (!connections.open(IEDialer::kConnectionsKey, true, false) || !connections.getValue(name, value, nullptr))
    return "<absent>";
  return bytesOf(value);
}

void storeRecord(char const* name, std::string const& bytes)
{
  PReg connections;
  Buffer value = bufferOf(bytes);
  ASSERT_TRUE(connections.open(IEDialer::kConnectionsKey, false, true));
  ASSERT_TRUE(connections.setValue(name, value));
}

std::string registryText(char const* path)
{
  XString out;
  return PReg::GetValue(path, out, nullptr) ? std::string(out.getConst()) : std::string("<absent>");
}

// The registry keys the browsers' settings live in are removed after each test.
class BrowserRegistry : public testing::Test
{
protected:
  void TearDown() override
  {
    for (char const* key : {"HKEY_CURRENT_USER\\Software\\Microsoft", "HKEY_USERS\\.DEFAULT", "HKEY_CURRENT_USER\\RemoteAccess",
                            "HKEY_CURRENT_USER\\Software\\Netscape",
                            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.exe",
                            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe"})
      PReg::DeleteKey(key);
  }
};

TEST(DesktopProxySettingsTest, TheEnvironmentNamesTheProxy)
{
  struct Case
  {
    char const* http;
    char const* https;
    char const* noProxy;
    char const* server;
    char const* enable;
  };
  Case const cases[] = {
    {"http://proxy.example:3128/", nullptr, nullptr, "proxy.example:3128", "1"},
    {"http://jo:secret@proxy.example:8080", nullptr, "localhost,.example", "proxy.example:8080", "1"},
    {"proxy.example", nullptr, nullptr, "proxy.example:80", "1"},
    {nullptr, "https://secure.example", nullptr, "secure.example:443", "1"},
    {"", "secure.example:8443", nullptr, "secure.example:8443", "1"},
    {"http://proxy.example:3128", "https://other.example:1", "*", "proxy.example:3128", "0"},
    {nullptr, nullptr, "*", "<absent>", "<absent>"},
    {"http://:3128", "", nullptr, "<absent>", "<absent>"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.http ? each.http : "(unset)");
    DesktopProxySettings const settings = DesktopProxySettings::FromEnvironment(each.http, each.https, each.noProxy);
    EXPECT_EQ(textOf(settings.proxyServer), each.server);
    EXPECT_EQ(textOf(settings.proxyEnable), each.enable);
    EXPECT_EQ(textOf(settings.autoConfigURL), settings.proxyServer ? "" : "<absent>");
  }
}

TEST(DesktopProxySettingsTest, GnomesSettingsGiveTheModeServerAndScript)
{
  std::string const hosts = "org.gnome.system.proxy.http host 'proxy.example'\n"
                            "org.gnome.system.proxy.http port 8080\n"
                            "org.gnome.system.proxy.https host 'secure.example'\n"
                            "org.gnome.system.proxy.https port 443\n"
                            "org.gnome.system.proxy autoconfig-url 'http://wpad.example/proxy.pac'\n";
  struct Case
  {
    std::string listing;
    char const* server;
    char const* enable;
    char const* script;
  };
  Case const cases[] = {
    {"org.gnome.system.proxy mode 'manual'\n" + hosts, "proxy.example:8080", "1", ""},
    {"org.gnome.system.proxy mode 'auto'\n" + hosts, "proxy.example:8080", "0", "http://wpad.example/proxy.pac"},
    {"org.gnome.system.proxy mode 'none'\norg.gnome.system.proxy.http host ''\n", "<absent>", "0", ""},
    {"org.gnome.system.proxy mode 'manual'\norg.gnome.system.proxy.https host 'it\\'s.example'\n"
     "org.gnome.system.proxy.https port uint32 3129\n",
     "it's.example:3129", "1", ""},
    {"No such schema \"org.gnome.system.proxy\"\n", "<absent>", "<absent>", "<absent>"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.listing);
    DesktopProxySettings const settings = DesktopProxySettings::FromGnome(each.listing.c_str());
    EXPECT_EQ(textOf(settings.proxyServer), each.server);
    EXPECT_EQ(textOf(settings.proxyEnable), each.enable);
    EXPECT_EQ(textOf(settings.autoConfigURL), each.script);
  }
}

TEST(IEConfiguratorTest, ProxyServerTextsGiveServerAndPort)
{
  struct Case
  {
    char const* text;
    char const* server;
    unsigned short port;
  };
  Case const cases[] = {
    {"http=a.example:8080;ftp=b.example:21", "a.example", 8080},
    {"ftp=b.example:21;http=a.example:81", "a.example", 81},
    {"c.example:3128", "c.example", 3128},
    {" d.example :82", "d.example", 82},
    {"c.example", "", 0},
    {"ftp=b.example:21;https=s.example:443", "", 0},
    {"e.example:99999", "e.example", 0},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.text);
    XString server("unchanged");
    unsigned short port = 1;
    IEConfigurator::ParseProxyServer(each.text, server, port);
    EXPECT_EQ(std::string(server), each.server);
    EXPECT_EQ(port, each.port);
  }
}

// The desktop of each test: the proxy variables as the test sets them, and a gsettings that prints
// the listing file, or fails without one.
class DesktopTest : public BrowserRegistry
{
protected:
  void SetUp() override
  {
    for (char const* name : kVariables) {
      if (char const* value = std::getenv(name))
        saved[name] = value;
      unsetenv(name);
    }
    std::string const program = folder + "/gsettings";
    TestFolder::writeFile(program, "#!/bin/sh\n[ -f '" + folder + "/listing' ] || exit 1\n/bin/cat '" + folder +
                                     "/listing'\n");
    chmod(program.c_str(), 0755);
    char const* path = std::getenv("PATH");
    savedPath = path ? path : "";
    setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
  }

  void TearDown() override
  {
    for (char const* name : kVariables)
      unsetenv(name);
    for (auto const& [name, value] : saved)
      setenv(name.c_str(), value.c_str(), 1);
    setenv("PATH", savedPath.c_str(), 1);
    BrowserRegistry::TearDown();
  }

  void gnome(std::string const& listing) { TestFolder::writeFile(folder + "/listing", listing); }

  static constexpr char const* kVariables[] = {"http_proxy", "https_proxy", "no_proxy",
                                               "HTTP_PROXY", "HTTPS_PROXY", "NO_PROXY"};
  std::string folder = TestFolder::make("desktop");
  std::map<std::string, std::string> saved;
  std::string savedPath;
  IEConfigurator browser;
  XString server;
  unsigned short port = 0;
};

TEST_F(DesktopTest, TheEnvironmentsProxyIsTheManualProxy)
{
  setenv("http_proxy", "http://c.example:3128/", 1);
  gnome("org.gnome.system.proxy mode 'auto'\norg.gnome.system.proxy autoconfig-url 'http://wpad/x.pac'\n");
  EXPECT_TRUE(browser.shouldUseManualProxy());
  EXPECT_TRUE(browser.doesManualProxyExist(false));
  EXPECT_FALSE(browser.doesManualProxyExist(true));
  EXPECT_TRUE(browser.getProxyServerPort(server, port));
  EXPECT_EQ(std::string(server), "c.example");
  EXPECT_EQ(port, 3128);
  EXPECT_FALSE(browser.shouldUseAutomaticScript());

  // Switched off, the server and port are still given.
  setenv("NO_PROXY", "*", 1);
  EXPECT_FALSE(browser.shouldUseManualProxy());
  server = "";
  EXPECT_FALSE(browser.getProxyServerPort(server, port));
  EXPECT_EQ(std::string(server), "c.example");
}

TEST_F(DesktopTest, GnomesSettingsServeWithoutTheEnvironment)
{
  gnome("org.gnome.system.proxy mode 'manual'\norg.gnome.system.proxy.http host 'g.example'\n"
        "org.gnome.system.proxy.http port 8080\n");
  EXPECT_TRUE(browser.shouldUseManualProxy());
  EXPECT_TRUE(browser.getProxyServerPort(server, port));
  EXPECT_EQ(std::string(server), "g.example");
  EXPECT_EQ(port, 8080);

  gnome("org.gnome.system.proxy mode 'auto'\norg.gnome.system.proxy autoconfig-url 'http://wpad.example/x.pac'\n");
  EXPECT_FALSE(browser.shouldUseManualProxy());
  EXPECT_TRUE(browser.shouldUseAutomaticScript());
  EXPECT_EQ(std::string(browser.getAutoConfigUrl()), "http://wpad.example/x.pac");
  EXPECT_EQ(std::string(browser.getAutoConfigUrl(true)), "");
}

TEST_F(DesktopTest, WithoutDesktopSettingsThereIsNoProxy)
{
  EXPECT_FALSE(browser.shouldUseManualProxy());
  EXPECT_FALSE(browser.shouldUseAutomaticScript());
  EXPECT_EQ(std::string(browser.getAutoConfigUrl()), "");
  EXPECT_EQ(messageOf([&] { browser.getProxyServerPort(server, port); }), "No Proxy");
  EXPECT_EQ(messageOf([&] { browser.getProxyServerPort(true, server, port); }), "No Proxy");
}

TEST_F(DesktopTest, WritingNeedsTheBrowserInstalled)
{
  char const* const notInstalled = "Cannot update the HTTP proxy because Internet Explorer does not seem to be installed.";
  EXPECT_EQ(messageOf([&] { browser.setHTTPproxy("h.example", 8080, true, false, true); }), notInstalled);
  EXPECT_EQ(messageOf([&] { browser.setHTTPproxy("h.example", 8080, true, true, false); }), notInstalled);
  EXPECT_EQ(registryText(browser.getProxyServerPath(false)), "<absent>");
  EXPECT_FALSE(IEConfigurator::AreBrowsersOpen());

  ASSERT_TRUE(PReg::SetValue(IEConfigurator::kInstallationPath, "/opt/browser/iexplore", false));
  browser.setHTTPproxy("h.example", 8080, true, false, true);
  EXPECT_EQ(registryText(browser.getProxyServerPath(false)), "h.example:8080");
  EXPECT_EQ(registryText(browser.getProxyEnablePath(false)), "1");
  // The default user has no proxy values, so none are written for it.
  EXPECT_EQ(registryText(browser.getProxyServerPath(true)), "<absent>");
  // Switching off leaves the server text.
  browser.setLANProxy(false, "other.example", 1);
  EXPECT_EQ(registryText(browser.getProxyServerPath(false)), "h.example:8080");
  EXPECT_EQ(registryText(browser.getProxyEnablePath(false)), "0");
  uint32_t type = 0;
  XString value;
  ASSERT_TRUE(PReg::GetValue(browser.getProxyEnablePath(false), value, &type));
  EXPECT_EQ(type, uint32_t(RegistryNumber));
}

TEST(IEDialerTest, ReadsWhatTheRecordHoldsAndKeepsTheRest)
{
  EXPECT_EQ(bytesOf(IEDialer().getBlob()), record({60, 0, 1, 0}) + std::string(36, '\0'));

  struct Case
  {
    std::string stored;
    std::string read;
  };
  std::string const zeros(36, '\0');
  Case const cases[] = {
    {"", record({60, 1, 1, 0}) + zeros},
    {record({70, 5}), record({70, 5, 1, 0}) + zeros},
    {record({70, 5, 9}), record({70, 5, 9, 0}) + zeros},
    {record({61, 5, 3, 12}, "p.example:80", "tail"), record({61, 5, 3, 12}, "p.example:80", "tail")},
    {record({61, 5, 3, 9}, "p.example"), record({61, 5, 3, 9}, "p.example") + zeros},
    // A length past the end takes neither text nor rest.
    {record({61, 5, 3, 0xFFFFFFFF}, "abc"), record({61, 5, 3, 0}) + zeros},
    {record({61, 5, 3, 40}, "abc"), record({61, 5, 3, 0}) + zeros},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(testing::PrintToString(each.stored));
    Buffer stored = bufferOf(each.stored);
    EXPECT_EQ(bytesOf(IEDialer(stored).getBlob()), each.read);
  }
}

TEST(IEDialerTest, SettingTheProxyKeepsTheOtherFlagsAndCountsTheChange)
{
  Buffer stored = bufferOf(record({60, 7, 9, 0}, "", "rest"));
  IEDialer dialer(stored);
  dialer.setHTTPproxy("h.example", 8080, true);
  EXPECT_EQ(bytesOf(dialer.getBlob()), record({60, 8, 11, 14}, "h.example:8080", "rest"));
  dialer.setHTTPproxy("h.example", 8081, false);
  EXPECT_EQ(bytesOf(dialer.getBlob()), record({60, 9, 9, 14}, "h.example:8081", "rest"));
}

class DialUpTest : public BrowserRegistry
{
};

TEST_F(DialUpTest, EveryConnectionGetsTheProxyButTheSavedLegacySettings)
{
  storeRecord("DefaultConnectionSettings", record({60, 5, 1, 0}, "", "default"));
  storeRecord("SavedLegacySettings", record({60, 9, 1, 0}, "", "legacy"));
  storeRecord("Office: fast/slow", record({60, 1, 1, 0}, "", "office"));
  for (char const* profile : {"Office: fast/slow", "Home Line"})
    ASSERT_TRUE(PReg::SetValue((std::string(IEDialer::kDialUpProfilesKey) + profile + "\\Phone").c_str(), "555", false));

  IEDialer::SetAllHTTPproxies("h.example", 8080, true, false);
  EXPECT_EQ(storedRecord("DefaultConnectionSettings"), record({60, 6, 3, 14}, "h.example:8080", "default"));
  EXPECT_EQ(storedRecord("Office: fast/slow"), record({60, 2, 3, 14}, "h.example:8080", "office"));
  // A dial-up connection without settings got the default ones first.
  EXPECT_EQ(storedRecord("Home Line"), record({60, 6, 3, 14}, "h.example:8080", "default"));
  EXPECT_EQ(storedRecord("SavedLegacySettings"), record({60, 9, 1, 0}, "", "legacy"));

  IEDialer::SetAllHTTPproxies("h.example", 8080, false, true);
  EXPECT_EQ(storedRecord("SavedLegacySettings"), record({60, 10, 1, 14}, "h.example:8080", "legacy"));
}

TEST_F(DialUpTest, WithoutDefaultSettingsNothingIsWritten)
{
  storeRecord("Office", record({60, 1, 1, 0}));
  EXPECT_EQ(messageOf([] { IEDialer::SetAllHTTPproxies("h.example", 8080, true, false); }),
            "Could not load dialup adapter settings for the dialup connection \"DefaultConnectionSettings\".");
  EXPECT_EQ(storedRecord("Office"), record({60, 1, 1, 0}));
}

// A browser installation in the test folder with the profile "jo".
class NetscapeTest : public BrowserRegistry
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(PReg::SetValue(NetscapeConfigurator::kInstallDirectoryPath,
                               (folder + "/Netscape/Communicator/Program/NETSCAPE.EXE").c_str(), false));
    ASSERT_TRUE(PReg::SetValue(NetscapeConfigurator::kCurrentUserPath, "jo", false));
    makeFolders(users + "/jo");
  }

  static void makeFolders(std::string const& path)
  {
    std::string partial;
    for (size_t at = 1; at != std::string::npos;) {
      at = path.find('/', at + 1);
      partial = path.substr(0, at);
      mkdir(partial.c_str(), 0755);
    }
  }

  void prefs(std::string const& file, std::string const& text) { TestFolder::writeFile(users + "/jo/" + file, text); }

  std::string folder = TestFolder::make("netscape");
  std::string users = folder + "/Netscape/Users";
  NetscapeConfigurator browser;
  XString server;
  unsigned short port = 0;
};

TEST_F(NetscapeTest, ReadsTheManualProxyOfThePreferenceFiles)
{
  prefs("prefs.js", "user_pref(\"network.proxy.http_port\", 8080);\r\n"
                    "user_pref(\"network.proxy.http\", \"proxy.example.net\");\r\n"
                    "user_pref(\"network.proxy.type\", 1);\r\n");
  EXPECT_TRUE(browser.getProxyServerPort(server, port));
  EXPECT_EQ(std::string(server), "proxy.example.net");
  EXPECT_EQ(port, 8080);

  prefs("prefs.js", "user_pref(\"network.proxy.type\", 2);\n"
                    "user_pref(\"network.proxy.autoconfig_url\", \"http://wpad.example/proxy.pac\");\n");
  // What prefs.js does not set comes from liprefs.js.
  prefs("liprefs.js", "user_pref(\"network.proxy.http\", \"li.example\");\nuser_pref(\"network.proxy.http_port\", 81);\n");
  EXPECT_FALSE(browser.getProxyServerPort(server, port));
  EXPECT_EQ(std::string(server), "li.example");
  EXPECT_EQ(port, 81);
  EXPECT_EQ(std::string(browser.getAutoConfigUrl()), "http://wpad.example/proxy.pac");

  prefs("liprefs.js", "");
  EXPECT_EQ(messageOf([&] { browser.getProxyServerPort(server, port); }), "No Proxy");
}

TEST_F(NetscapeTest, NeedsAPlainCurrentProfile)
{
  for (char const* profile : {"../jo", "..", "a\\b"}) {
    SCOPED_TRACE(profile);
    ASSERT_TRUE(PReg::SetValue(NetscapeConfigurator::kCurrentUserPath, profile, false));
    EXPECT_EQ(messageOf([&] { browser.getProxyServerPort(server, port); }), "No Current Netscape User");
  }
  PReg::DeleteValue(NetscapeConfigurator::kCurrentUserPath);
  EXPECT_EQ(messageOf([&] { browser.getProxyServerPort(server, port); }), "No Current Netscape User");
  EXPECT_EQ(std::string(browser.getAutoConfigUrl()), "");
}

TEST_F(NetscapeTest, WritesTheProxyIntoEveryProfileOnce)
{
  EXPECT_EQ(messageOf([&] { browser.setHTTPproxy("w.example", 3128, true); }),
            "Cannot update the HTTP proxy because Netscape Communicator does not seem to be installed.");
  ASSERT_TRUE(PReg::SetValue(NetscapeConfigurator::kInstallationPath, "netscape.exe", false));

  prefs("prefs.js", "user_pref(\"browser.startup.page\", 1);\r\n");
  makeFolders(users + "/other/deeper");
  TestFolder::writeFile(users + "/other/deeper/LIPREFS.JS", "user_pref(\"network.proxy.http\", \"old.example\"); // old\n"
                                                            "user_pref(\"network.proxy.http_port\", 1);\n");
  TestFolder::writeFile(users + "/prefs.js", "untouched");
  // A link back up does not make the walk go round.
  ASSERT_EQ(symlink(users.c_str(), (users + "/other/loop").c_str()), 0);

  browser.setHTTPproxy("w.example", 3128, true);
  std::string const added = "user_pref(\"browser.startup.page\", 1);\r\n"
                            "user_pref(\"network.proxy.http\", \"w.example\");\r\n"
                            "user_pref(\"network.proxy.http_port\", 3128);\r\n"
                            "user_pref(\"network.proxy.type\", 1);\r\n";
  EXPECT_EQ(TestFolder::readFile(users + "/jo/prefs.js"), added);
  EXPECT_EQ(TestFolder::readFile(users + "/other/deeper/LIPREFS.JS"),
            "user_pref(\"network.proxy.http\", \"w.example\");\n"
            "user_pref(\"network.proxy.http_port\", 3128);\n"
            "user_pref(\"network.proxy.type\", 1);\r\n");
  EXPECT_EQ(TestFolder::readFile(users + "/prefs.js"), "untouched");

  // Written again, the lines are replaced, not added; switched off, host and port are still written.
  browser.setHTTPproxy("w.example", 3128, false);
  std::string off = added;
  off.replace(off.find("type\", 1"), 8, "type\", 0");
  EXPECT_EQ(TestFolder::readFile(users + "/jo/prefs.js"), off);
  EXPECT_FALSE(browser.getProxyServerPort(server, port));

  EXPECT_THAT(messageOf([&] { browser.setHTTPproxy("w.example\"); user_pref(\"x", 1, true); }), HasSubstr("no host name"));
  EXPECT_EQ(TestFolder::readFile(users + "/jo/prefs.js"), off);
}

TEST(BrowserConfiguratorTest, NoBrowserWindowIsFound)
{
  XString2XStringMap urls;
  IEConfigurator().getURLs(urls);
  NetscapeConfigurator().getURLs(urls);
  EXPECT_EQ(urls.getCount(), 0u);
  EXPECT_FALSE(NetscapeConfigurator::AreBrowsersOpen());
}

} // namespace
