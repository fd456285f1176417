#include "objects/model/SmartObject.h"
#include "session/AgentProfile.h"
#include "session/ProxySettings.h"
#include "session/WebProfile.h"
#include "session/tests/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SettingsTest = SessionDatabaseTest;

} // namespace

TEST_F(SettingsTest, ProxySettingsAreMadeOnceWithTheirDefaults)
{
  xcptref<ProxySettings> const settings = ProxySettings::GetFor(session, "ann");
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->isOfType("ProxySettings"));
  EXPECT_EQ(ProxySettings::GetFor(session, "ann"), xcptref<SmartObject>(settings));
  EXPECT_EQ(ProxySettings::GetPathFor(session, "ann"), "Varsket_Software~Profiler~Entities~ann~ProxySettings");
  EXPECT_EQ(settings->getConnectionType(), ProxySettings::kDirectConnection);
  EXPECT_EQ(settings->getSettingsToUse(), ProxySettings::kUseMSIEsettings);
  EXPECT_TRUE(settings->getSSLsetting());
  EXPECT_EQ(settings->getUint16(ProxySettings::kManualPort), 0);
  EXPECT_EQ(settings->getXString(ProxySettings::kManualServer), "");
  EXPECT_EQ(settings->getXString(ProxySettings::kAutoScriptURL), "");

  // Every field and the names of the enumeration values.
  XString exported;
  session.exportTo(ProxySettings::GetPathFor(session, "ann"), exported);
  for (char const* line : {"ConnectionType 0 (kDirectConnection)", "SettingsToUse 1 (kUseMSIEsettings)",
                           "SSLsetting 0 (kUseSSL)", "ManualPort 0"})
    EXPECT_GE(exported.find(line), 0) << line << "\n" << exported.getConst();

  modify(settings)->useSSL(false);
  EXPECT_FALSE(settings->getSSLsetting());
  modify(settings)->setValue(ProxySettings::kSSLsetting, uint8_t(2));
  EXPECT_FALSE(settings->getSSLsetting());
  modify(settings)->useSSL(true);
  modify(settings)->setValue(ProxySettings::kSettingsToUse, uint8_t(ProxySettings::kUseManualSettings));
  modify(settings)->setValue(ProxySettings::kManualServer, "proxy.example.com");
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<ProxySettings> const stored = ProxySettings::GetFor(reader, "ann");
  EXPECT_TRUE(stored->getSSLsetting());
  EXPECT_EQ(stored->getSettingsToUse(), ProxySettings::kUseManualSettings);
  EXPECT_EQ(stored->getXString(ProxySettings::kManualServer), "proxy.example.com");

  // The current member's settings; with no member known there is no path.
  EXPECT_EQ(smartFailure([&] { ProxySettings::Get(session); }).first, 8u);
  MemberProfile::SetMemberName(session, "ann", true);
  EXPECT_EQ(ProxySettings::Get(session), xcptref<SmartObject>(settings));
  EXPECT_EQ(ProxySettings::GetPath(session), ProxySettings::GetPathFor(session, "ann"));
}

TEST_F(SettingsTest, WebProxyValuesAndTheBrowsingOption)
{
  EXPECT_EQ(WebProfile::GetProxySettingsPath(), "Tormix~Veskoffice~ProxySettings");
  EXPECT_FALSE(WebProfile::HasProxySettings(session));
  EXPECT_EQ(WebProfile::GetProxyAddress(session), ":0");
  EXPECT_EQ(WebProfile::UseProxy(session), 0);
  EXPECT_FALSE(WebProfile::HasProxySettings(session)) << "reading writes nothing";
  WebProfile::SetProxyServer(session, "proxy.example.com");
  EXPECT_TRUE(WebProfile::HasProxySettings(session));
  EXPECT_EQ(WebProfile::GetProxyAddress(session), "proxy.example.com:0");
  WebProfile::SetProxyPort(session, 3128);
  WebProfile::SetProxyUse(session, 7);
  EXPECT_EQ(WebProfile::GetProxyAddress(session), "proxy.example.com:3128");
  EXPECT_EQ(WebProfile::UseProxy(session), 7);

  EXPECT_EQ(WebProfile::GetLocalBrowserSettingsPath("ann"), "Varsket_Software~Profiler~Entities~ann~Browser~Settings");
  EXPECT_EQ(WebProfile::GetLocalWebSettingsPath("ann"), "Tormix~Profiler~Entities~ann~Web~Settings");
  EXPECT_FALSE(WebProfile::GetTrayIconWhenBrowsingOption(session, "ann"));
  WebProfile::SetTrayIconWhenBrowsingOption(session, "ann", true);
  EXPECT_TRUE(WebProfile::GetTrayIconWhenBrowsingOption(session, "ann"));
  EXPECT_TRUE(session.getBoolean("Varsket_Software~Profiler~Entities~ann~Browser~Settings~OnlyShowWhenBrowsing"));
  EXPECT_EQ(smartFailure([&] { WebProfile::GetTrayIconWhenBrowsingOption(session, ""); }).first, 8u);
}

TEST_F(SettingsTest, TheCharactersSettingsAndTheRunPaths)
{
  EXPECT_EQ(AgentProfile::GetCharacterSettingsPath("ann"), "Varsket_Software~Profiler~Entities~ann~Agent~Settings");
  EXPECT_EQ(AgentProfile::GetCharacterAppear(session, "ann"), 2u);
  EXPECT_TRUE(AgentProfile::GetCharacterAppearAnimation(session, "ann"));
  EXPECT_TRUE(AgentProfile::GetCharacterHideAnimation(session, "ann"));
  EXPECT_FALSE(AgentProfile::GetCharacterMute(session, "ann"));
  EXPECT_FALSE(session.getObject("Varsket_Software"));

  AgentProfile::SetCharacterAppear(session, "ann", 0);
  AgentProfile::SetCharacterAppearAnimation(session, "ann", false);
  AgentProfile::SetCharacterHideAnimation(session, "ann", false);
  AgentProfile::SetCharacterMute(session, "ann", true);
  EXPECT_EQ(AgentProfile::GetCharacterAppear(session, "ann"), 0u);
  EXPECT_FALSE(AgentProfile::GetCharacterAppearAnimation(session, "ann"));
  EXPECT_FALSE(AgentProfile::GetCharacterHideAnimation(session, "ann"));
  EXPECT_TRUE(AgentProfile::GetCharacterMute(session, "ann"));
  EXPECT_EQ(childNamesAt(session, "Varsket_Software~Profiler~Entities~ann~Agent~Settings"),
            (std::vector<std::string>{"CharacterMute", "VeskAppear", "VeskAppearAnimation", "VeskHideAnimation"}));

  EXPECT_STREQ(AgentProfile::kRunPath,
               "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Veskoffice");
  EXPECT_STREQ(AgentProfile::kDoNotRunPath, "HKEY_CURRENT_USER\\Software\\VSK\\DoNotRun\\Veskoffice");
}
