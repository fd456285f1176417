// The import plug-in: its menu item only where Outlook is, the set-up offered once to an undecided
// member, the full import of the synchronised folders, and the passes that apply what the add-in
// recorded from its own session, once per account, also when two passes overlap.
#include "outlook/sync/tests/WexleyTestSupport.h"

#include "outlook/sync/OutlookIntegrationSetupDlg.h"
#include "outlook/sync/WexleyPlugin.h"
#include "objects/services/SmartWatcherTarget.h"
#include "session/AgentProfile.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QTimer>
#include <QPushButton>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class WexleyPluginTest : public WexleyTest
{
protected:
  // The host's menu as the contact manager builds it; the Outlook item is the second.
  void buildMenu()
  {
    menu.clear();
    menu.addAction(QStringLiteral("&Import Contacts"));
    outlookItem = menu.addAction(QStringLiteral("Enable Outlook Integration"));
    outlookItem->setCheckable(true);
    menu.addAction(QStringLiteral("Enable \"Now Checked Out\" Dialog"));
  }

  QStringList menuTexts() const
  {
    QStringList texts;
    for (QAction* action : menu.actions())
      texts.append(action->text());
    return texts;
  }

  // The dialog's answer, and whether it was shown.
  void answerSetupWith(QPushButton* OutlookIntegrationSetupDlgBase::*button)
  {
    ModalQuestion::SetDialogAnswerer([this, button](QDialog& shown) {
      ++setupShown;
      (static_cast<OutlookIntegrationSetupDlg&>(shown).*button)->click();
    });
  }

  QMenu menu;
  QAction* outlookItem = nullptr;
  int setupShown = 0;
};

TEST_F(WexleyPluginTest, WithoutOutlookTheMenuAndTheStartSettingsAreLeftAlone)
{
  installOutlook(false);
  ASSERT_TRUE(PReg::SetValue(AgentProfile::kRunPath, "/usr/bin/veskoffice", false));
  WexleyPlugin plugin;
  EXPECT_STREQ(plugin.getName(), "Outlook Import Plugin");
  buildMenu();
  plugin.refreshMenu(&menu, 1, true);
  EXPECT_EQ(menu.actions().size(), 3);
  EXPECT_EQ(setupShown, 0);
  XString value;
  EXPECT_TRUE(PReg::GetValue(AgentProfile::kRunPath, value, nullptr)) << "the member's own start at logon stays";
}

TEST_F(WexleyPluginTest, AnUndecidedMemberIsOfferedTheSetupOnceAndCancellingSwitchesOff)
{
  ASSERT_TRUE(PReg::SetValue(AgentProfile::kRunPath, "/usr/bin/veskoffice", false));
  WexleyPlugin plugin;
  XString value;
  EXPECT_FALSE(PReg::GetValue(AgentProfile::kRunPath, value, nullptr)) << "with Outlook the program starts with it";
  answerSetupWith(&OutlookIntegrationSetupDlgBase::mCancelButton);
  buildMenu();
  plugin.refreshMenu(&menu, 1, true);
  EXPECT_EQ(setupShown, 1);
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookDisabled);
  EXPECT_EQ(menuTexts(), (QStringList{"&Import Contacts", "Enable Outlook Integration", "Outlook Integration &Setup",
                                      "Enable \"Now Checked Out\" Dialog"}));
  EXPECT_FALSE(outlookItem->isChecked());
  buildMenu();
  plugin.refreshMenu(&menu, 1, true);
  EXPECT_EQ(setupShown, 1) << "asked once";

  // Accepted from the item: switched on, checked, imported.
  answerSetupWith(&OutlookIntegrationSetupDlgBase::mOKButton);
  plugin.getSetupItem()->trigger();
  EXPECT_EQ(setupShown, 2);
  EXPECT_TRUE(outlookItem->isChecked());
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookEnabled);
  EXPECT_EQ(sentEmails("addContact"), (std::vector<std::string>{"ann@example.org/", "cy@home.example/"}));

  plugin.refreshMenu(&menu, 1, false);
  EXPECT_FALSE(outlookItem->isChecked());
  EXPECT_FALSE(menuTexts().contains("Outlook Integration &Setup"));
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookDisabled);
}

// Closed with Escape the set-up leaves the member undecided; the host refills its menu at every
// change of the resources, and the set-up must not come back at each.
TEST_F(WexleyPluginTest, AMemberWhoClosesTheSetupIsNotAskedAgainAtEveryRefillOfTheMenu)
{
  WexleyPlugin plugin;
  ModalQuestion::SetDialogAnswerer([this](QDialog& shown) {
    ++setupShown;
    shown.reject();
  });
  for (int refill = 0; refill < 3; ++refill) {
    buildMenu();
    plugin.refreshMenu(&menu, 1, true);
  }
  EXPECT_EQ(setupShown, 1);
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookUndecided);
  EXPECT_EQ(menuTexts().count("Outlook Integration &Setup"), 1);

  // Refilled without being cleared, the menu still holds one set-up item.
  plugin.refreshMenu(&menu, 1, true);
  EXPECT_EQ(menuTexts().count("Outlook Integration &Setup"), 1);

  // The host's clear takes the item along: the plug-in holds no pointer to it.
  menu.clear();
  EXPECT_EQ(plugin.getSetupItem(), nullptr);
  plugin.refreshMenu(&menu, 1, false);
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookDisabled);
}

TEST_F(WexleyPluginTest, TheFullImportSendsEveryContactWithAnAddressAndConnectsTheAddIn)
{
  synchronise("jo", "Contacts\n");
  WexleyPlugin plugin;
  // The import lets events run before each item: the label then tells of the item before.
  QStringList labels;
  QTimer watching;
  QObject::connect(&watching, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* const progress = qobject_cast<QProgressDialog*>(widget))
        if (QLabel* const label = progress->findChild<QLabel*>(); label && !labels.contains(label->text()))
          labels.append(label->text());
  });
  watching.start(0);
  plugin.execute();
  watching.stop();
  QString const first = QStringLiteral("Importing contacts from Outlook to Vesk. Please wait...");
  EXPECT_EQ(labels, (QStringList{first, first + "\nAnn Ames: 1/3", first + "\nBob Bell: 2/3"}));
  EXPECT_EQ(sentEmails("addContact"), (std::vector<std::string>{"ann@example.org/", "cy@home.example/"}));
  EXPECT_EQ(outlookStarts(), "/recycle\n");
  EXPECT_EQ(outlook.comAddInConnected("Vesk.WexleyAddin"), QVariant(true));
  EXPECT_EQ(outlook.comAddInConnected("Other.AddIn"), QVariant(false));
  SmartTransaction reading(session);
  EXPECT_FALSE(WexleyCentre::GetEntityNoFail(centreOf(session), "jo")->getXString(WexleyCentre::kLastImportTime, "")
                 .isEmpty());
}

TEST_F(WexleyPluginTest, WithoutOutlookTheImportSaysSo)
{
  installOutlook(false);
  WexleyPlugin plugin;
  plugin.execute();
  EXPECT_EQ(asked, std::vector<std::string>{"Outlook Not Installed: This operation cannot be performed because a "
                                            "supported version of Outlook is not installed on your computer"});
}

TEST_F(WexleyPluginTest, APassAppliesEachKindOfUpdateAndSubfoldersAfterTheirFolder)
{
  synchronise("jo", "Contacts\n");
  setEnabled("jo", WexleyCentre::kOutlookEnabled);
  record("Contacts~Clients", WexleyCentre::kAdd, "E9", "deep@example.org");
  record("Contacts", WexleyCentre::kAdd, "E1", "ann@example.org");
  record("Contacts", WexleyCentre::kAdd, "E2", "");
  record("Contacts", WexleyCentre::kChange, "E3", "", "", "old@example.org");
  record("Contacts", WexleyCentre::kDelete, "E4", "", "");
  record("Contacts", WexleyCentre::kDelete, "E5", "", "gone@home.example");
  // The service finds the changed contact by its old address, which the stand-in does not.
  centre.answer("changeContact", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK~~2~~"); });
  // An enabled member's plug-in runs a pass as it is made.
  WexleyPlugin plugin;
  EXPECT_EQ(sentEmails("addContact"), (std::vector<std::string>{"ann@example.org/", "deep@example.org/"}));
  EXPECT_EQ(sentEmails("changeContact"), std::vector<std::string>{"/old@example.org"});
  std::vector<ServiceStandIn::Request> const deletes = centre.requestsFor("deleteContact");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(param(deletes[0], "id"), "gone@home.example");
  EXPECT_EQ(param(deletes[0], "indexName"), "EmailAddress");
  // One account: every update is done with.
  EXPECT_TRUE(updatesOf("Contacts").empty());
  EXPECT_TRUE(updatesOf("Contacts~Clients").empty());
}

TEST_F(WexleyPluginTest, TwoMembersOfOneAccountAndOneOfAnotherSendAnUpdateOncePerAccount)
{
  setAccount("kim", "X");
  setAccount("lee", "Y");
  for (char const* member : {"jo", "kim", "lee"})
    synchronise(member, "Contacts\n");
  setEnabled("jo", WexleyCentre::kOutlookEnabled);
  record("Contacts", WexleyCentre::kAdd, "E1", "ann@example.org");
  {
    WexleyPlugin jo;
    EXPECT_EQ(updatesOf("Contacts"), std::vector<std::string>{"A=jo,"});
    jo.processUpdates(nullptr);
    EXPECT_EQ(centre.requestsFor("addContact").size(), 1u) << "seen once by jo";
  }
  MemberProfile::SetMemberName(session, "kim", true);
  MemberProfile::SetMemberPassword(session, "kim", "s3cret", false);
  {
    WexleyPlugin kim;
    kim.processUpdates(nullptr);
    EXPECT_EQ(centre.requestsFor("addContact").size(), 1u) << "kim's account has it";
    EXPECT_EQ(updatesOf("Contacts"), std::vector<std::string>{"A=jo,kim,"});
  }
  MemberProfile::SetMemberName(session, "lee", true);
  MemberProfile::SetMemberPassword(session, "lee", "s3cret", false);
  postOffice.addMember("lee", "s3cret");
  {
    WexleyPlugin lee;
    lee.processUpdates(nullptr);
    EXPECT_EQ(centre.requestsFor("addContact").size(), 2u);
    EXPECT_TRUE(updatesOf("Contacts").empty());
  }
}

TEST_F(WexleyPluginTest, ARefusedRequestLeavesTheUpdateForTheNextPass)
{
  synchronise("jo", "Contacts\n");
  setEnabled("jo", WexleyCentre::kOutlookEnabled);
  record("Contacts", WexleyCentre::kAdd, "E1", "ann@example.org");
  std::atomic<bool> refusing{true};
  centre.answer("addContact", [&](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text(refusing ? "The contact is locked." : "200 OK~~jo~~c9~~c9~~");
  });
  WexleyPlugin plugin;
  EXPECT_EQ(updatesOf("Contacts"), std::vector<std::string>{"A="});
  refusing = false;
  plugin.processUpdates(nullptr);
  EXPECT_TRUE(updatesOf("Contacts").empty());
  EXPECT_EQ(centre.requestsFor("addContact").size(), 2u);
}

TEST_F(WexleyPluginTest, AnUpdateRecordedByTheAddInIsAppliedOnceAlsoWhenPassesOverlap)
{
  synchronise("jo", "Contacts\n");
  setEnabled("jo", WexleyCentre::kOutlookEnabled);
  WexleyPlugin plugin;
  // The add-in's record wakes the plug-in through the watcher.
  centre.hold("addContact");
  record("Contacts", WexleyCentre::kAdd, "E1", "ann@example.org");
  ASSERT_TRUE(eventually([&] { return centre.heldCount() == 1; }));
  // A pass asked for meanwhile runs after the first, which has applied the update by then.
  std::thread second([&] { plugin.processUpdates(nullptr); });
  second.join();
  centre.release("addContact");
  ASSERT_TRUE(eventually([&] { return updatesOf("Contacts").empty(); }));
  record("Contacts", WexleyCentre::kAdd, "E2", "bob@example.org");
  ASSERT_TRUE(eventually([&] { return centre.requestsFor("addContact").size() == 2; }));
  EXPECT_EQ(sentEmails("addContact"), (std::vector<std::string>{"ann@example.org/", "bob@example.org/"}));
}

TEST_F(WexleyPluginTest, APluginThatGoesWithdrawsItsWatch)
{
  synchronise("jo", "Contacts\n");
  setEnabled("jo", WexleyCentre::kOutlookEnabled);
  auto plugin = std::make_unique<WexleyPlugin>();
  XObject const* const client = plugin.get();
  EXPECT_NE(SmartWatcher::GetWatcher()->lockTarget(client), nullptr) << "its pass watches the change flag";
  plugin.reset();
  EXPECT_EQ(SmartWatcher::GetWatcher()->lockTarget(client), nullptr);
}

} // namespace
