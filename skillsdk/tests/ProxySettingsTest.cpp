#include "skillsdk/ProxyDlg.h"
#include "skillsdk/ProxySetter.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"

#include "platform/nembry/IConnect.h"
#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace
{
class ProxySettingsTest : public SkillSetServiceTest
{
protected:
  void SetUp() override
  {
    SkillSetServiceTest::SetUp();
    rememberMember("jo");
  }

  void TearDown() override
  {
    SkillSet::McommandArgs.clear();
    IConnect::SetConnectionType(IConnect::kDirect);
    SkillSetServiceTest::TearDown();
  }

  xcptref<ProxySettings> settings() { return ProxySettings::GetFor(session, "jo"); }
  void choose(ProxySettings::SettingsToUse use) { modify(settings())->setValue(ProxySettings::kSettingsToUse, uint8_t(use)); }
  static std::string proxy() { return ServerComm::GetProxy().getConst(); }
};
} // namespace

TEST_F(ProxySettingsTest, ANewMemberSeesTheDefaultsAndTheChoiceEnablesItsFields)
{
  ProxyDlg dialog("jo");
  dialog.show();
  saveScreenshot(dialog, "defaults");
  EXPECT_EQ(dialog.objectName(), "ProxyDlgBase");
  EXPECT_EQ(dialog.windowTitle(), "Internet Connection Settings");
  EXPECT_TRUE(dialog.mDirectConnection->isChecked());
  EXPECT_TRUE(dialog.mUseMSIEsettings->isChecked());
  EXPECT_TRUE(dialog.mSecurityCheckBox->isChecked());
  EXPECT_EQ(dialog.mPortEdit->text(), "0");
  EXPECT_TRUE(dialog.mServerEdit->text().isEmpty());
  for (QLineEdit* field : {dialog.mAutoScriptURLedit, dialog.mServerEdit, dialog.mPortEdit})
    EXPECT_FALSE(field->isEnabled());
  dialog.mUseManualSettings->click();
  EXPECT_TRUE(dialog.mServerEdit->isEnabled());
  EXPECT_TRUE(dialog.mPortEdit->isEnabled());
  EXPECT_FALSE(dialog.mAutoScriptURLedit->isEnabled());
  dialog.mUseAutomaticScript->click();
  EXPECT_TRUE(dialog.mAutoScriptURLedit->isEnabled());
  EXPECT_FALSE(dialog.mServerEdit->isEnabled());
  saveScreenshot(dialog, "script");
}

TEST_F(ProxySettingsTest, OKStoresAndAppliesCancelChangesNothing)
{
  struct Case
  {
    char const* port;
    uint16_t stored;
  };
  for (Case const& c : {Case{"8080x", 8080}, Case{"x80", 0}, Case{"99999", 0}}) {
    ProxyDlg dialog("jo");
    dialog.mUseManualSettings->click();
    dialog.mDialupConnection->click();
    dialog.mServerEdit->setText("proxy.example");
    dialog.mPortEdit->setText(c.port);
    dialog.mSecurityCheckBox->setChecked(false);
    SkillSet::McommandArgs.clear();
    SkillSet::McommandArgs.addLast("--nossl");
    dialog.mOKbutton->click();
    EXPECT_EQ(settings()->getUint16(ProxySettings::kManualPort), c.stored) << c.port;
  }
  EXPECT_EQ(settings()->getSettingsToUse(), ProxySettings::kUseManualSettings);
  EXPECT_EQ(settings()->getConnectionType(), ProxySettings::kDialupConnection);
  EXPECT_FALSE(settings()->getSSLsetting());
  EXPECT_EQ(IConnect::GetConnectionType(), IConnect::kDialUp);
  EXPECT_EQ(proxy(), "proxy.example:0");
  EXPECT_FALSE(SSLswitch::IsOn());

  ProxyDlg reopened("jo");
  EXPECT_TRUE(reopened.mUseManualSettings->isChecked());
  EXPECT_TRUE(reopened.mDialupConnection->isChecked());
  EXPECT_FALSE(reopened.mSecurityCheckBox->isChecked());
  EXPECT_EQ(reopened.mServerEdit->text(), "proxy.example");
  reopened.mNoProxy->click();
  reopened.mCancelButton->click();
  EXPECT_EQ(settings()->getSettingsToUse(), ProxySettings::kUseManualSettings);
  EXPECT_EQ(proxy(), "proxy.example:0");
}

TEST_F(ProxySettingsTest, SetAppliesManualScriptAndNoProxyAndRebuildsTheConnection)
{
  SkillSet::McommandArgs.addLast("--nossl");  // the stand-in speaks plain HTTP
  modify(settings())->setValue(ProxySettings::kManualServer, "proxy.example");
  modify(settings())->setValue(ProxySettings::kManualPort, uint16_t(3128));
  choose(ProxySettings::kUseManualSettings);
  ServerComm::InitializeKeepAliveConnection();
  PSocket* const before = ServerComm::MkeepAliveSocket;
  ProxySetter(session, "jo").set();
  EXPECT_EQ(proxy(), "proxy.example:3128");
  EXPECT_NE(ServerComm::MkeepAliveSocket, nullptr);
  EXPECT_NE(ServerComm::MkeepAliveSocket, before);

  // The stand-in also serves as a proxy: the script names it, and the check page answers through it.
  service.onPath("/cgistub", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("<HTML><TITLE>Proxy Configuration Check</TITLE></HTML>");
  });
  std::string const script = TestFolder::make("script") + "/proxy.pac";
  TestFolder::writeFile(script, "function FindProxyForURL(url, host) { return \"PROXY " + service.address() + "\"; }");
  modify(settings())->setValue(ProxySettings::kAutoScriptURL, ("file://" + script).c_str());
  choose(ProxySettings::kUseAutomaticScript);
  ProxySetter(session, "jo").set();
  EXPECT_EQ(proxy(), service.address());

  modify(settings())->setValue(ProxySettings::kAutoScriptURL, "file:///nowhere/missing.pac");
  ProxySetter(session, "jo").set();
  EXPECT_EQ(proxy(), "");

  for (uint8_t use : {uint8_t(ProxySettings::kUseManualSettings), uint8_t(ProxySettings::kNoProxySettings), uint8_t(9)}) {
    modify(settings())->setValue(ProxySettings::kSettingsToUse, use);
    ProxySetter(session, "jo").set();
  }
  EXPECT_EQ(proxy(), "");
  ProxyDlg dialog("jo");
  for (QRadioButton* choice : {dialog.mNoProxy, dialog.mUseMSIEsettings, dialog.mUseNetscapeSettings,
                               dialog.mUseAutomaticScript, dialog.mUseManualSettings})
    EXPECT_FALSE(choice->isChecked());
}

TEST_F(ProxySettingsTest, SSLFollowsTheMemberUnlessTheProgramRunsWithNossl)
{
  choose(ProxySettings::kNoProxySettings);
  SkillSet::McommandArgs.addLast("--nossl");
  ProxySetter(session, "jo").set();
  EXPECT_FALSE(SSLswitch::IsOn());

  SkillSet::McommandArgs.clear();
  ProxySetter(session, "jo").set();
  EXPECT_TRUE(SSLswitch::IsOn());
  modify(settings())->useSSL(false);
  ProxySetter(session, "jo").set();
  EXPECT_FALSE(SSLswitch::IsOn());
}
