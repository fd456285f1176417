// The set-up dialog on the fixture's store: the folders nested and open, the member's folders
// (or the default one) selected, only the topmost of nested selections stored, OK accepting only
// a change or a first choice, Cancel switching an undecided member off, and the maintainer asked
// of the service only by an administrator.
#include "outlook/sync/tests/WexleyTestSupport.h"

#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "outlook/sync/OutlookIntegrationSetupDlg.h"
#include "tests/support/WidgetTestSupport.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>
#include <mutex>

namespace {

class OutlookIntegrationSetupDlgTest : public WexleyTest
{
protected:
  std::unique_ptr<OutlookIntegrationSetupDlg> open()
  {
    return std::make_unique<OutlookIntegrationSetupDlg>(session, "jo", nullptr, nullptr, true);
  }

  static std::vector<std::string> stored(XStringList const& paths)
  {
    std::vector<std::string> names;
    for (MeatIter it = paths.getFirstHook(); !it.isNull();) {
      std::string path = paths.getNext(it);
      for (char& c : path)
        if (c == '\n')
          c = '/';
      names.push_back(path);
    }
    return names;
  }

  std::vector<std::string> syncFolders()
  {
    XStringList paths;
    SmartTransaction reading(session);
    WexleyCentre::GetSyncFolders(centreOf(session), "jo", paths);
    return stored(paths);
  }

  // Runs the dialog as the plug-in does, clicking the button.
  int run(OutlookIntegrationSetupDlg& dialog, QPushButton* OutlookIntegrationSetupDlgBase::*button)
  {
    ModalQuestion::SetDialogAnswerer([button](QDialog& shown) {
      (static_cast<OutlookIntegrationSetupDlg&>(shown).*button)->click();
    });
    return ModalQuestion::Run(&dialog);
  }

  static void select(SmartListView& view, std::initializer_list<char const*> paths)
  {
    view.clearSelection();
    XStringList ids;
    for (char const* path : paths)
      ids.addLast(path);
    view.selectItemsWithPaths(ids, false);
  }
};

TEST_F(OutlookIntegrationSetupDlgTest, TheFoldersShowNestedAndOpenWithTheDefaultFolderProposed)
{
  std::unique_ptr<OutlookIntegrationSetupDlg> const dialog = open();
  EXPECT_FALSE(dialog->mMaintainerSelect->isEnabled()) << "jo is no administrator";
  SmartListView& view = *dialog->mFolderListView;
  auto* const top = static_cast<SmartListViewItem*>(view.firstChild());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->text(0), "Contacts");
  EXPECT_TRUE(top->isOpen());
  XStringList selected;
  view.getSelectedItemIDs(selected);
  EXPECT_EQ(stored(selected), std::vector<std::string>{"Contacts/"});
  dialog->show();
  saveScreenshot(*dialog, "outlook-integration-setup");
  EXPECT_EQ(view.getItemPath(view.setSelectedPath("Contacts/Clients/Local", '/'), '/'), "Contacts/Clients/Local/");
  EXPECT_EQ(outlookStarts(), "/recycle\n");
}

TEST_F(OutlookIntegrationSetupDlgTest, OnlyTheTopmostOfNestedFoldersIsStoredAndOkAcceptsAChangeOrAFirstChoice)
{
  std::unique_ptr<OutlookIntegrationSetupDlg> dialog = open();
  select(*dialog->mFolderListView, {"Contacts\nClients\n", "Contacts\nClients\nLocal\n", "Contacts\nA\n",
                                    "Contacts\nAB\n"});
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mOKButton), QDialog::Accepted);
  EXPECT_EQ(syncFolders(), (std::vector<std::string>{"Contacts/A/", "Contacts/AB/", "Contacts/Clients/"}));
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookEnabled);
  dialog.reset();

  // The member's folders come selected; the same choice again changes nothing.
  dialog = open();
  XStringList selected;
  dialog->getSelectedFolders(selected);
  EXPECT_EQ(stored(selected), (std::vector<std::string>{"Contacts/A/", "Contacts/AB/", "Contacts/Clients/"}));
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mOKButton), QDialog::Rejected);
  dialog.reset();

  dialog = open();
  select(*dialog->mFolderListView, {"Contacts\n", "Contacts\nClients\n"});
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mOKButton), QDialog::Accepted);
  EXPECT_EQ(syncFolders(), std::vector<std::string>{"Contacts/"});
  EXPECT_TRUE(centre.requestsFor("setOutlookMaintainer").empty());
}

TEST_F(OutlookIntegrationSetupDlgTest, CancelSwitchesOnlyAnUndecidedMemberOff)
{
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookUndecided);
  std::unique_ptr<OutlookIntegrationSetupDlg> dialog = open();
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mCancelButton), QDialog::Rejected);
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookDisabled);
  setEnabled("jo", WexleyCentre::kOutlookEnabled);
  dialog = open();
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mCancelButton), QDialog::Rejected);
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookEnabled);
  EXPECT_TRUE(syncFolders().empty());
}

TEST_F(OutlookIntegrationSetupDlgTest, WithoutOutlookTheListIsEmptyAndOkStillSwitchesOn)
{
  installOutlook(false);
  std::unique_ptr<OutlookIntegrationSetupDlg> const dialog = open();
  EXPECT_EQ(dialog->mFolderListView->firstChild(), nullptr);
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mOKButton), QDialog::Accepted);
  EXPECT_EQ(enabled("jo"), WexleyCentre::kOutlookEnabled);
  EXPECT_TRUE(TestFolder::readFile(outlookLog).empty());
}

TEST_F(OutlookIntegrationSetupDlgTest, AnAdministratorAsksTheServiceForTheChosenMaintainer)
{
  {
    SmartTransaction setting(session);
    session.set(VedureraZeraruv::GetOptionPath("jo", VedureraZeraruv::kIsAdmin, VedureraZeraruv::kAccountInfo), "1");
  }
  std::mutex heard;
  std::vector<std::string> maintainers;
  postOffice.service().on("DadavediVurara", "setOutlookMaintainer", [&](ServiceStandIn::Request const& request) {
    std::lock_guard const lock(heard);
    maintainers.push_back(param(request, "maintainer"));
    return ServiceStandIn::Answer::text("OK");
  });
  std::unique_ptr<OutlookIntegrationSetupDlg> const dialog = open();
  EXPECT_TRUE(dialog->mMaintainerSelect->isEnabled());
  EXPECT_EQ(run(*dialog, &OutlookIntegrationSetupDlgBase::mOKButton), QDialog::Accepted);
  ASSERT_TRUE(eventually([&] {
    std::lock_guard const lock(heard);
    return !maintainers.empty();
  }));
  std::lock_guard const lock(heard);
  EXPECT_EQ(maintainers, std::vector<std::string>{""}) << "no people known: nobody is named";
}

} // namespace
