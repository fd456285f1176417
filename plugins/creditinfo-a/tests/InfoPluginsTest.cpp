// Both credit-repair modules loaded from a folder of their own into real contact windows, as the
// contact manager loads them: the tabs and the General tab's additions, closing that waits for every
// tab, the copy before saving from the current page only, the order of saving, and help.
#include "plugins/creditinfo-a/CoApplicantPanel.h"
#include "plugins/creditinfo-a/VornInfoCoPanel.h"
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanel.h"
#include "plugins/creditinfo-common/testsupport/HistoryTestSupport.h"
#include "plugins/creditinfo-common/testsupport/InfoPanelTestSupport.h"

#include "contacts/CMinfoPlugin.h"
#include "contacts/GeneralInfoPanel.h"
#include "network/HTMLcontent.h"
#include "objectwidgets/SmartLineEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>

namespace
{
// Runs each test with freshly copied modules and one stored client, 404, whose data has a branch
// for each of the three tabs.
class InfoPluginsTest : public CreditInfoPanelTest
{
protected:
  void SetUp() override
  {
    CreditInfoPanelTest::SetUp();
    // The modules must be in the plug-in folder before loadPlugins() below looks there.
    for (char const* module : {YELVANE_MODULE_PATH, DUNMERE_MODULE_PATH})
      std::filesystem::copy_file(module, pluginFolder() + "/" + std::filesystem::path(module).filename().string());
    CMinfoPlugins::Get().loadPlugins(&skillSet);
    // The opener is a static shared by the whole process, so the old value is kept here and put
    // back in TearDown().
    savedOpener = HTMLcontent::MbrowserOpener;
    putTool("xdg-open");
    HTMLcontent::MbrowserOpener = (tools + "/xdg-open").c_str();

    xcptref<SmartObject> const data(new SmartObject());
    // Each branch stores its own name as the previous city, so the city a tab shows tells which
    // branch it was filled from.
    for (char const* branch : {"Applicant", "CoApplicant", "Mirefold"})
    {
      xcptref<SmartObject> const record(new SmartObject());
      modify(record)->setValue("PreviousAddress~City", branch);
      modify(data)->addChild(branch, record);
    }
    putContactWithData("404", "Ann", "Smith", data);
  }

  void TearDown() override
  {
    HTMLcontent::MbrowserOpener = savedOpener;
    CreditInfoPanelTest::TearDown();
  }

  // The window of 404 with its three tabs filled.
  void openClient()
  {
    window = open("404");
    applicant = static_cast<VornInfoPanel*>(CMinfoPlugin::FindInfoPanel(window, "VornInfoPanel"));
    coApplicant = static_cast<VornInfoCoPanel*>(CMinfoPlugin::FindInfoPanel(window, "VornInfoCoPanel"));
    mirefold = CMinfoPlugin::FindInfoPanel(window, "MirefoldInfoPanel");
    ASSERT_TRUE(applicant && coApplicant && mirefold);
    // Waiting for an empty outbox as well keeps requests from the opening out of what a test does
    // next. A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(eventually(
        [&] { return applicant->isEnabled() && coApplicant->isEnabled() && mirefold->isEnabled() && outboxIsEmpty(); }));
  }

  QString labelOf(QWidget* page) const { return window->mTabWidget->tabText(window->mTabWidget->indexOf(page)); }

  // The custom-data branches the updates went to, in order.
  std::vector<std::string> savedBranches()
  {
    std::vector<std::string> branches;
    for (ServiceStandIn::Request const& request : centre.service().requestsFor("updateCustomData"))
    {
      std::string const path = request.param("path");
      // Keeps what follows the last "~", so a path ending in "~CoApplicant" gives "CoApplicant". A
      // path without "~" is kept whole, since npos + 1 is 0.
      branches.push_back(path.substr(path.rfind('~') + 1));
    }
    return branches;
  }

  // Becomes null by itself when the window is deleted, which is why the tests wait for "no window
  // or not visible". The panel pointers below do not, and must not be used once the window is
  // gone.
  QPointer<ContactInfoDlg> window;
  VornInfoPanel* applicant = nullptr;
  VornInfoCoPanel* coApplicant = nullptr;
  QWidget* mirefold = nullptr;
  XString savedOpener;
  FixedToday today;
};
} // namespace

TEST_F(InfoPluginsTest, TheModulesAddTheirTabsAndTheGeneralTabsSelectorAndGroup)
{
  openClient();
  // The applicant's tab is the first of its class, though the co-applicant's inherits it.
  EXPECT_EQ(labelOf(applicant), "Vorn Applicant");
  EXPECT_EQ(labelOf(coApplicant), "Vorn Co-Applicant");
  EXPECT_EQ(window->mTabWidget->indexOf(coApplicant), window->mTabWidget->indexOf(applicant) + 1);
  EXPECT_EQ(labelOf(mirefold), "Mirefold Info.");
  // At least two of the window's own pages come before the applicant's tab.
  EXPECT_GT(window->mTabWidget->indexOf(applicant), 1);
  EXPECT_EQ(applicant->mPrevCity->text(), "Applicant");
  EXPECT_EQ(coApplicant->mPrevCity->text(), "CoApplicant");
  GeneralInfoPanel& general = window->getGeneralInfoPanel();
  auto* const selector = general.findChild<VornReferralPartnerSelectorPanel*>("VornReferralPartnerSelectorPanel");
  auto* const group = general.findChild<CoApplicantPanel*>("CoApplicantPanel");
  ASSERT_TRUE(selector && group);
  // The client of SetUp() was stored without a partner, so the field is already settled and no
  // name is fetched.
  EXPECT_EQ(selector->mReferralPartner->text(), "none");
  // The keyboard goes from the partner's button into the group.
  EXPECT_EQ(selector->mReferralPartnerButton->nextInFocusChain(), group->mFirstName);

  window->resize(1200, 900);
  // Page 0 and the three added tabs are each brought to the front, and the events are processed so
  // that the page is laid out before its picture is taken.
  for (int page : {0, window->mTabWidget->indexOf(applicant), window->mTabWidget->indexOf(coApplicant),
                   window->mTabWidget->indexOf(mirefold)})
  {
    window->mTabWidget->setCurrentIndex(page);
    QApplication::processEvents();
    saveScreenshot(*window, ("Tab" + std::to_string(page)).c_str());
  }
}

TEST_F(InfoPluginsTest, OKSavesTheApplicantThenTheCoApplicantWhoseNameWasTypedOnTheGeneralTab)
{
  openClient();
  // Typed in the group on the General tab, not on the co-applicant's own tab, yet it has to arrive
  // in the co-applicant's record.
  coApplicant->getGeneralPanel()->mFirstName->setText(QStringLiteral("Cy"));
  applicant->mPrevCity->setText(QStringLiteral("Changed"));
  window->mOKPushButton->click();
  ASSERT_TRUE(eventually([&] { return !window || !window->isVisible(); }));
  std::vector<std::string> const branches = savedBranches();
  // An ASSERT, because the next line reads the first two elements. The third update is counted,
  // but its branch is not compared.
  ASSERT_EQ(branches.size(), 3u);
  EXPECT_EQ(branches[0] + " " + branches[1], "Applicant CoApplicant");
  // The order check above already fails when there is no co-applicant save, so this loop only has
  // to look at the body.
  for (ServiceStandIn::Request const& request : centre.service().requestsFor("updateCustomData"))
  {
    if (request.param("path").ends_with("~CoApplicant"))
    {
      EXPECT_NE(request.body.find("Cy"), std::string::npos);
    }
  }
}

TEST_F(InfoPluginsTest, ACoApplicantTypedOnTheGeneralTabIsSavedWhicheverTabIsInFrontAtOK)
{
  // Each round a name of its own: the round before saved its name in the record.
  for (auto const& [front, name] : {std::pair{"VornInfoPanel", "Cyrus"}, std::pair{"MirefoldInfoPanel", "Cyril"},
                                    std::pair{"VornInfoCoPanel", "Cybil"}})
  {
    SCOPED_TRACE(front);
    openClient();
    coApplicant->getGeneralPanel()->mFirstName->setText(QString::fromLatin1(name));
    window->mTabWidget->setCurrentWidget(CMinfoPlugin::FindInfoPanel(window, front));
    window->mOKPushButton->click();
    ASSERT_TRUE(eventually([&] { return (!window || !window->isVisible()) && outboxIsEmpty(); }));
    std::vector<ServiceStandIn::Request> const updates = centre.service().requestsFor("updateCustomData");
    auto const coApplicantSave = std::find_if(updates.rbegin(), updates.rend(), [](ServiceStandIn::Request const& request) {
      return request.param("path").ends_with("~CoApplicant");
    });
    ASSERT_NE(coApplicantSave, updates.rend());
    EXPECT_NE(coApplicantSave->body.find(name), std::string::npos);
    // Removes this round's window before the next round opens the same client again; deleting a
    // null pointer does nothing.
    delete window;
  }
}

TEST_F(InfoPluginsTest, AnUnsavedCoApplicantHoldsTheWindowOpenUntilItsSaveIsAnswered)
{
  openClient();
  // Without a connection the save started by OK cannot be answered, which holds the co-applicant's
  // tab in the state under test.
  Outbox::Get().setInternetConnection(false);
  window->mTabWidget->setCurrentWidget(coApplicant);
  coApplicant->mPrevCity->setText(QStringLiteral("Moved"));
  window->mOKPushButton->click();
  // The applicant is ready while the co-applicant is not, so the answer for the whole window must
  // come from the second tab.
  EXPECT_TRUE(applicant->isReadyToClose());
  EXPECT_FALSE(coApplicant->isReadyToClose());
  EXPECT_FALSE(CMinfoPlugins::Get().isReadyToClose(window));
  // Gives a close that is already queued the chance to happen, so that the visible window below
  // means something.
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  // With the connection back the waiting save is answered, and the window closes without a second
  // click on OK.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([&] { return !window || !window->isVisible(); }));
}

TEST_F(InfoPluginsTest, OnlyTheCurrentApplicantPageGivesItsFieldsToTheGeneralTabBeforeSaving)
{
  openClient();
  GeneralInfoPanel& general = window->getGeneralInfoPanel();
  // With the co-applicant's page in front, the "Zed" typed on the applicant's hidden page must not
  // replace "Ann".
  window->mTabWidget->setCurrentWidget(coApplicant);
  applicant->mFirstName->setText(QStringLiteral("Zed"));
  CMinfoPlugins::Get().prepareToClose(window);
  EXPECT_EQ(general.mFirstNameLineEdit->text(), "Ann");
  window->mTabWidget->setCurrentWidget(applicant);
  // The name is typed again after the change of page, so the result does not depend on what the
  // change does to the field.
  applicant->mFirstName->setText(QStringLiteral("Zed"));
  CMinfoPlugins::Get().prepareToClose(window);
  EXPECT_EQ(general.mFirstNameLineEdit->text(), "Zed");
}

TEST_F(InfoPluginsTest, HelpGoesToTheModuleOfTheCurrentTabByItsExactLabel)
{
  openClient();
  putOpener();
  // The host's own pages keep their own help.
  window->mTabWidget->setCurrentIndex(0);
  window->onHelpButtonClicked();
  // Has to hold before started().back() is read, since back() on an empty list is undefined. The
  // same goes for the later counts.
  ASSERT_TRUE(startedCount(1));
  EXPECT_EQ(started().back().find("Yelvane"), std::string::npos);
  window->mTabWidget->setCurrentWidget(coApplicant);
  window->onHelpButtonClicked();
  ASSERT_TRUE(startedCount(2));
  EXPECT_TRUE(started().back().ends_with("/Vesk/help/Yelvane/index.html")) << started().back();

  // Dunmere's compiled help: a box naming the file while there is none, the viewer once there is.
  window->mTabWidget->setCurrentWidget(mirefold);
  window->onHelpButtonClicked();
  std::string const file = pluginFolder() + "/Mirefold/Dunmere.chm";
  // The missing file leads to one question box, whose text must name the full path that was looked
  // for.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(file), std::string::npos) << asked[0];
  std::filesystem::create_directories(pluginFolder() + "/Mirefold");
  TestFolder::writeFile(file, "ITSF");
  window->onHelpButtonClicked();
  ASSERT_TRUE(startedCount(3));
  EXPECT_EQ(started().back(), "xdg-open " + file);
  // Both labels miss by one character: the first lacks its full stop, the second has a space too
  // many. Neither may start a viewer or open a box, so the counts stay at 3 and 1.
  CMinfoPlugins::Get().showHelpFor("Mirefold Info");
  CMinfoPlugins::Get().showHelpFor("Vorn Applicant ");
  QApplication::processEvents();
  EXPECT_EQ(started().size(), 3u);
  EXPECT_EQ(asked.size(), 1u);
}
