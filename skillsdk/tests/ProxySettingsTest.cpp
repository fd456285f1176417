/*
 * Follows a member's connection settings from the dialog to their effect. ProxyDlg shows and
 * stores the settings record, and ProxySetter turns that record into program-wide state: the proxy
 * of ServerComm, the SSL switch and the connection type. Clicking OK does both, while other tests
 * write the record themselves and then call set(). The command line is a further input, because
 * --nossl overrules the stored SSL setting. This state outlives a dialog, so the fixture clears
 * the arguments and the connection type after each test.
 */
#include "skillsdk/ProxyDlg.h"
#include "skillsdk/ProxySetter.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"

#include "network/PSocket.h"
#include "platform/nembry/IConnect.h"
#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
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
    // The arguments are static, so a --nossl left behind would switch SSL off in later tests.
    SkillSet::McommandArgs.clear();
    // Undoes the dial-up type that the OK test applies.
    IConnect::SetConnectionType(IConnect::kDirect);
    SkillSetServiceTest::TearDown();
  }

  // Fetches the record again at each call, so a check made after a click reads what is stored
  // then.
  xcptref<ProxySettings> settings() { return ProxySettings::GetFor(session, "jo"); }
  // The cast hands setValue() a byte, the same type with which a later test writes a number that
  // is no listed choice.
  void choose(ProxySettings::SettingsToUse use) { modify(settings())->setValue(ProxySettings::kSettingsToUse, uint8_t(use)); }
  // Gives host and port joined by a colon, or an empty text when no proxy is in use.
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
  // The script address belongs to one choice and server and port to another. Neither is the
  // default, so all three fields start disabled.
  for (QLineEdit* field : {dialog.mAutoScriptURLedit, dialog.mServerEdit, dialog.mPortEdit})
    EXPECT_FALSE(field->isEnabled());
  // Server and port are enabled together, and choosing the script below has to disable the server
  // again, not just enable its own field.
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
  // The port is read from the leading digits: "8080x" gives 8080, and "x80" has none and gives 0.
  // 99999 is beyond the 65535 that 16 bits hold and gives 0, not the 34463 that wrapping around
  // would leave.
  for (Case const& c : {Case{"8080x", 8080}, Case{"x80", 0}, Case{"99999", 0}}) {
    ProxyDlg dialog("jo");
    dialog.mUseManualSettings->click();
    dialog.mDialupConnection->click();
    dialog.mServerEdit->setText("proxy.example");
    dialog.mPortEdit->setText(c.port);
    dialog.mSecurityCheckBox->setChecked(false);
    // Clearing first keeps one --nossl in the list however many cases run.
    SkillSet::McommandArgs.clear();
    SkillSet::McommandArgs.addLast("--nossl");
    dialog.mOKbutton->click();
    EXPECT_EQ(settings()->getUint16(ProxySettings::kManualPort), c.stored) << c.port;
  }
  EXPECT_EQ(settings()->getSettingsToUse(), ProxySettings::kUseManualSettings);
  EXPECT_EQ(settings()->getConnectionType(), ProxySettings::kDialupConnection);
  EXPECT_FALSE(settings()->getSSLsetting());
  EXPECT_EQ(IConnect::GetConnectionType(), IConnect::kDialUp);
  // The last case stored port 0, and the applied proxy still carries it after the colon.
  EXPECT_EQ(proxy(), "proxy.example:0");
  EXPECT_FALSE(SSLswitch::IsOn());

  ProxyDlg reopened("jo");
  EXPECT_TRUE(reopened.mUseManualSettings->isChecked());
  EXPECT_TRUE(reopened.mDialupConnection->isChecked());
  EXPECT_FALSE(reopened.mSecurityCheckBox->isChecked());
  EXPECT_EQ(reopened.mServerEdit->text(), "proxy.example");
  // Changes the choice and then cancels: both the stored record and the proxy in use must stay as
  // OK left them.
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
  // The kept-alive connection is open to the service; a renewed one is a fresh object that has not
  // connected yet (its address says nothing: the allocator may hand the freed one out again).
  ServerComm::InitializeKeepAliveConnection();
  ServerComm::MkeepAliveSocket->connect(service.address().c_str(), 0, 5);
  // The negated socket tells whether it is unconnected. The connection must be open at this point,
  // or finding an unconnected one after set() would prove nothing.
  ASSERT_FALSE(!*ServerComm::MkeepAliveSocket);
  ProxySetter(session, "jo").set();
  EXPECT_EQ(proxy(), "proxy.example:3128");
  ASSERT_NE(ServerComm::MkeepAliveSocket, nullptr);
  EXPECT_TRUE(!*ServerComm::MkeepAliveSocket) << "the connection of the former settings is still in use";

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

  // A script that cannot be read must clear the proxy; keeping the address from the script before
  // would fail here.
  modify(settings())->setValue(ProxySettings::kAutoScriptURL, "file:///nowhere/missing.pac");
  ProxySetter(session, "jo").set();
  EXPECT_EQ(proxy(), "");

  // The manual choice comes first to put a proxy back, so that the next one has something to
  // clear. The 9 matches no choice: applying it must leave the proxy empty, and the dialog opened
  // afterwards must show no button checked.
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
  // Without a proxy in play, the three steps differ just in the command line and the member's SSL
  // setting.
  choose(ProxySettings::kNoProxySettings);
  SkillSet::McommandArgs.addLast("--nossl");
  ProxySetter(session, "jo").set();
  EXPECT_FALSE(SSLswitch::IsOn());

  // The record was not touched in between: the same stored setting that --nossl overruled now
  // switches SSL on.
  SkillSet::McommandArgs.clear();
  ProxySetter(session, "jo").set();
  EXPECT_TRUE(SSLswitch::IsOn());
  modify(settings())->useSSL(false);
  ProxySetter(session, "jo").set();
  EXPECT_FALSE(SSLswitch::IsOn());
}

namespace
{
// A home folder of the test's own, with or without a Firefox profile, for as long as it lives.
class FirefoxHome
{
public:
  // A null `prefs` gives an empty home folder. Any other text becomes the prefs.js of a default
  // profile. Whatever reads the browser's settings has to run while this object lives.
  explicit FirefoxHome(char const* prefs)
  {
    char const* const home = std::getenv("HOME");
    // Keeps an unset HOME apart from an empty one, so the destructor can unset it again instead of
    // leaving it empty.
    hadHome = home != nullptr;
    // Copied before setenv() below, which may invalidate the pointer that getenv() returned.
    savedHome = home ? home : "";
    std::string const folder = TestFolder::make("home");
    if (prefs) {
      std::string const firefox = folder + "/.mozilla/firefox";
      std::filesystem::create_directories(firefox + "/ab12.default-release");
      // IsRelative=1 makes Path relative to the folder of profiles.ini, so it has to name the very
      // folder created above.
      TestFolder::writeFile(firefox + "/profiles.ini",
                            "[Profile0]\nName=default-release\nIsRelative=1\nPath=ab12.default-release\nDefault=1\n");
      TestFolder::writeFile(firefox + "/ab12.default-release/prefs.js", prefs);
    }
    // The final 1 allows overwriting; with 0 an existing HOME would stay and the real home folder
    // would be read.
    setenv("HOME", folder.c_str(), 1);
  }
  ~FirefoxHome()
  {
    if (hadHome)
      setenv("HOME", savedHome.c_str(), 1);
    else
      unsetenv("HOME");
  }

private:
  bool hadHome = false;
  std::string savedHome;
};

// Type 1 is Firefox's manual proxy setting, under which host and port count. Together they must
// come out as fx.example:3128.
char const kFirefoxWithProxy[] = "// Mozilla User Preferences\n"
                                 "user_pref(\"network.proxy.http\", \"fx.example\");\n"
                                 "user_pref(\"network.proxy.http_port\", 3128);\n"
                                 "user_pref(\"network.proxy.type\", 1);\n";
} // namespace

TEST_F(ProxySettingsTest, TheBrowserChoicesNameWhatTheyReadHere)
{
  {
    FirefoxHome const home(nullptr);
    ProxyDlg dialog("jo");
    // Needed for the visibility checks: before the dialog is shown, the button would count as
    // invisible with or without a profile.
    dialog.show();
    saveScreenshot(dialog, "without-firefox");
    EXPECT_EQ(dialog.mUseMSIEsettings->text(), "Use the d&esktop's proxy settings");
    EXPECT_EQ(dialog.mUseNetscapeSettings->text(), "Use &Firefox's proxy settings");
    EXPECT_FALSE(dialog.mUseNetscapeSettings->isVisible()) << "no Firefox profile to read";
  }
  {
    FirefoxHome const home(kFirefoxWithProxy);
    ProxyDlg dialog("jo");
    dialog.show();
    saveScreenshot(dialog, "with-firefox");
    EXPECT_TRUE(dialog.mUseNetscapeSettings->isVisible());
  }
  {
    // The member's stored choice stays in sight, and stored as it was.
    FirefoxHome const home(nullptr);
    // Stored before the dialog is built, because a choice already made keeps the button visible
    // even with no profile to read.
    choose(ProxySettings::kUseNetscapeSettings);
    ProxyDlg dialog("jo");
    dialog.show();
    EXPECT_TRUE(dialog.mUseNetscapeSettings->isVisible());
    EXPECT_TRUE(dialog.mUseNetscapeSettings->isChecked());
    // OK is clicked with nothing changed, so the choice must be written back as it was and not
    // replaced by one that can be read here.
    dialog.mOKbutton->click();
    EXPECT_EQ(settings()->getSettingsToUse(), ProxySettings::kUseNetscapeSettings);
  }
}

TEST_F(ProxySettingsTest, FirefoxsProxyIsUsedAndAProfileWithoutOneStillAppliesTheRest)
{
  choose(ProxySettings::kUseNetscapeSettings);
  {
    FirefoxHome const home(kFirefoxWithProxy);
    ProxySetter(session, "jo").set();
    EXPECT_EQ(proxy(), "fx.example:3128");
    EXPECT_TRUE(SSLswitch::IsOn());
  }
  {
    // This profile exists but names no proxy, so fx.example from the block before must be gone
    // after set().
    FirefoxHome const home("user_pref(\"browser.startup.page\", 3);\n");
    // SSL was on after the last block. Turning it off makes visible that set() goes on to the SSL
    // setting when it finds no proxy.
    modify(settings())->useSSL(false);
    ProxySetter(session, "jo").set();
    EXPECT_EQ(proxy(), "");
    EXPECT_FALSE(SSLswitch::IsOn()) << "the secure-connection setting still applies";
  }
  {
    FirefoxHome const home(nullptr);
    // Flipped back for the same reason: with no profile at all, the switch must still move from
    // off to on.
    modify(settings())->useSSL(true);
    ProxySetter(session, "jo").set();
    EXPECT_EQ(proxy(), "");
    EXPECT_TRUE(SSLswitch::IsOn());
  }
}

TEST_F(ProxySettingsTest, TheSecureBoxShowsTheNextStartsSettingAndSaysWhenTheLineOverrulesIt)
{
  // The option has to be in place before the dialog is built for the note to appear. The box keeps
  // showing the stored value, not the one in force.
  SkillSet::McommandArgs.addLast("--nossl");
  ProxyDlg overruled("jo");
  overruled.show();
  saveScreenshot(overruled, "nossl");
  EXPECT_TRUE(overruled.mSecurityCheckBox->isChecked()) << "the stored setting, used at the next start";
  EXPECT_TRUE(overruled.mSecurityOverrideNote->isVisible());
  EXPECT_TRUE(overruled.mSecurityOverrideNote->text().contains("nossl"));
  EXPECT_EQ(overruled.mSecurityOverrideNote->parentWidget(), overruled.SecurityGroupBox) << "with the box";
  // y() and geometry() are relative to the parent widget, so the comparison places the note below
  // the box when both sit in the same group.
  EXPECT_GE(overruled.mSecurityOverrideNote->y(), overruled.mSecurityCheckBox->geometry().bottom());
  // The text may wrap, so the height it needs depends on the width it was given; a smaller height
  // would cut off its last lines.
  EXPECT_GE(overruled.mSecurityOverrideNote->height(),
            overruled.mSecurityOverrideNote->heightForWidth(overruled.mSecurityOverrideNote->width()))
    << "the whole note in sight";

  // Without the option there is nothing to overrule, so a newly built dialog must hide the note.
  SkillSet::McommandArgs.clear();
  ProxyDlg plain("jo");
  plain.show();
  EXPECT_FALSE(plain.mSecurityOverrideNote->isVisible());
}
