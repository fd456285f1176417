// The Mirefold tab in a contact window against the stand-in contact centre: the history table's
// reasons and editors, the record fetched (the tab disabled meanwhile) and saved, failures told
// with the service's reason, and the agreement and master delete form filled from small templates.
#include "plugins/creditinfo-b/MirefoldHistoryListView.h"
#include "plugins/creditinfo-b/MirefoldHistoryListViewItem.h"
#include "plugins/creditinfo-b/MirefoldHistoryPanel.h"
#include "plugins/creditinfo-b/MirefoldInfoPanel.h"
#include "plugins/creditinfo-common/MirefoldHistoryEntry.h"
#include "plugins/creditinfo-common/testsupport/HistoryTestSupport.h"
#include "plugins/creditinfo-common/testsupport/InfoPanelTestSupport.h"

#include "contacts/GeneralInfoPanel.h"
#include "controls/QtDateEdit.h"
#include "controls/QtLineEdit.h"
#include "plugins/creditinfo-common/CreditFormDocument.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace
{
using E = MirefoldHistoryEntry;

// Builds the record that contact 404 holds. Its three history rows take different ways through the
// forms: an open EquiFax item, an open Experian item without an account number, and a Trans Union
// item with a resolved date, which the forms leave out. No cancel date, package or spouse's last
// name is stored, so the tests can see what is derived and what stays empty.
xcptref<SmartObject> mirefoldRecord()
{
  xcptref<SmartObject> record(new SmartObject());
  modify(record)->setValue("Spouse~FirstName", "Carl");
  modify(record)->setValue("Representative", "Dana Rep");
  modify(record)->setValue("Title", "Advisor");
  modify(record)->setValue("SetupDate", uint32_t(20261201));
  modify(record)->addChild(
      "History",
      makeEntries({
          makeEntry({{E::kReportedDate, uint32_t(20240105)}, {E::kService, "EquiFax"}, {E::kItem, "Charge Off"},
                     {E::kCompanyName, "Acme"}, {E::kAccountNo, "A-1"}, {E::kComments, "REMOVE, not my account"}}),
          makeEntry({{E::kReportedDate, uint32_t(20240106)}, {E::kService, "Experian"}, {E::kItem, "Inquiry"},
                     {E::kCompanyName, "Brook"}, {E::kComments, "REMOVE, no WRITTEN permission!"}}),
          makeEntry({{E::kService, "Trans Union"}, {E::kItem, "Collection"}, {E::kCompanyName, "Settled"},
                     {E::kResolvedDate, uint32_t(20240301)}}),
      }));
  return record;
}

// Gives the shared credit panel fixture a contact 404, Ann Smith, with the record above, and opens
// the Mirefold tab in that contact's window.
class MirefoldInfoPanelTest : public CreditInfoPanelTest
{
protected:
  void SetUp() override
  {
    CreditInfoPanelTest::SetUp();
    xcptref<SmartObject> data(new SmartObject());
    modify(data)->addChild("Mirefold", mirefoldRecord());
    putContactWithData("404", "Ann", "Smith", data);
  }

  // Opening the tab is enough to ask for the record. A test that needs the connection off or
  // another answer from the service has to arrange it before this call.
  MirefoldInfoPanel* openTab(char const* id)
  {
    window = open(id);
    auto* panel = new MirefoldInfoPanel(window, "MirefoldInfoPanel", {});
    window->mTabWidget->addTab(panel, QStringLiteral("Mirefold Info."));
    return panel;
  }

  // Being enabled shows that the record has arrived. The empty outbox adds that no request is
  // still under way, so a later count of updates starts from a settled state.
  bool loaded(MirefoldInfoPanel* panel) { return eventually([&] { return panel->isEnabled() && outboxIsEmpty(); }); }

  MirefoldHistoryListViewItem* rowWithCompany(MirefoldInfoPanel* panel, char const* company)
  {
    // Column 4 is the company name, which differs in each row of the record. The result is null
    // when no row matches.
    for (LegacyListViewItem* row = panel->historyPanel()->mHistory->firstChild(); row; row = row->nextSibling())
      if (row->text(4) == QLatin1String(company))
        return static_cast<MirefoldHistoryListViewItem*>(row);
    return nullptr;
  }

  // Turns null by itself when the window is deleted, as some tests do while a request is still
  // queued.
  QPointer<ContactInfoDlg> window;
  // Keeps the current date fixed. The expected 19 December 2026 for a record without a setup date
  // rests on it.
  FixedToday today;
};
} // namespace

TEST_F(MirefoldInfoPanelTest, TheRecordArrivesIntoTheDisabledTabAndIsSentOnEverySave)
{
  // With the connection off the fetch stays queued, which gives the test time to see the tab in
  // its disabled state.
  Outbox::Get().setInternetConnection(false);
  MirefoldInfoPanel* const panel = openTab("404");
  EXPECT_FALSE(panel->isEnabled());
  EXPECT_FALSE(panel->mCancelDate->isEnabled());
  // A save asked for before the record has arrived must send nothing, or empty fields would
  // replace the stored record. The empty list of updates further down confirms it.
  panel->startSave();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(loaded(panel));
  EXPECT_EQ(centre.service().requestsFor("getCustomData").at(0).param("path"),
            "ContactCentre~Contacts~404~CustomData~Mirefold");
  EXPECT_TRUE(updates().empty());
  EXPECT_EQ(panel->mSpouseFirstName->text(), "Carl");
  EXPECT_EQ(panel->mSpouseLastName->text(), "");
  EXPECT_EQ(panel->mSetupDate->getYMD(), 20261201u);
  // The record has no cancel date. It is worked out as three days after the setup date: 1 December
  // gives 4 December.
  EXPECT_EQ(panel->mCancelDate->getYMD(), 20261204u);
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 3);
  window->mTabWidget->setCurrentWidget(panel);
  window->resize(1200, 900);
  QApplication::processEvents();
  saveScreenshot(*window, "MirefoldInfoTab");

  panel->mSetupDate->setDate(QDate(2026, 11, 30));
  // The cancel date follows each change of the setup date, here across the end of a month: 30
  // November plus three days is 3 December.
  EXPECT_EQ(panel->mCancelDate->getYMD(), 20261203u);
  panel->startSave();
  // The save is still under way when startSave returns. The panel holds the window open until the
  // answer has come in.
  EXPECT_FALSE(panel->isReadyToClose());
  ASSERT_TRUE(eventually([&] { return panel->isReadyToClose(); }));
  ASSERT_EQ(updates().size(), 1u);
  EXPECT_NE(updates()[0].find("20261130"), std::string::npos);
  // The representative was not edited, yet it is in the update as well: a save sends untouched
  // fields along with the changed date.
  EXPECT_NE(updates()[0].find("Dana Rep"), std::string::npos);
}

TEST_F(MirefoldInfoPanelTest, ARecordWithoutSetUpDateShowsTodayAndAFailedSaveTellsWhy)
{
  xcptref<SmartObject> data(new SmartObject());
  modify(data)->setValue("Mirefold~Package", "Gold");
  putContactWithData("505", "Bo", "New", data);
  // Each update is answered with a revision conflict, so the save fails only after it was sent,
  // and one update is still counted below.
  centre.service().on("Vevoruv", "updateCustomData", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("<b>409 Revision outdated</b>");
  });
  MirefoldInfoPanel* const panel = openTab("505");
  ASSERT_TRUE(loaded(panel));
  // Without a stored setup date the tab shows the fixed today, 19 December, and the cancel date
  // follows three days later.
  EXPECT_EQ(panel->mSetupDate->getYMD(), 20261219u);
  EXPECT_EQ(panel->mCancelDate->getYMD(), 20261222u);
  EXPECT_EQ(panel->mSpouseSSN->text(), "");
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 0);
  panel->startSave();
  ASSERT_TRUE(eventually([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].substr(0, 13), "Save failed: ");
  EXPECT_NE(asked[0].find("409"), std::string::npos);
  // After a failed save the panel stays unready, so the window isn't closed over edits that were
  // not stored.
  EXPECT_FALSE(panel->isReadyToClose());
  // An empty table stores no history.
  ASSERT_EQ(updates().size(), 1u);
  EXPECT_EQ(updates()[0].find("History"), std::string::npos);
  EXPECT_NE(updates()[0].find("20261219"), std::string::npos);
}

TEST_F(MirefoldInfoPanelTest, AContactWithoutARecordYetOpensAnEmptyTabThatMakesOneWhenFilled)
{
  // Contact 101 has no custom data yet: the service answers "404 Not Found", which is no failure.
  MirefoldInfoPanel* const panel = openTab("101");
  ASSERT_TRUE(loaded(panel));
  EXPECT_EQ(asked, std::vector<std::string>{});
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 0);
  panel->mRepresentative->setText(QStringLiteral("Eve Rep"));
  panel->startSave();
  ASSERT_TRUE(eventually([&] { return panel->isReadyToClose(); }));
  // The first save goes to the same kind of path as any later one, so the record is made by an
  // ordinary update.
  ASSERT_EQ(updates().size(), 1u);
  EXPECT_NE(updates()[0].find("Eve Rep"), std::string::npos);
  EXPECT_EQ(centre.service().requestsFor("updateCustomData")[0].param("path"),
            "ContactCentre~Contacts~101~CustomData~Mirefold");
}

TEST_F(MirefoldInfoPanelTest, AFailedFetchIsToldWithItsReasonAndNothingIsSaved)
{
  // The failing answer has to be in place before the tab opens, because opening it sends the
  // fetch.
  centre.service().on("Vevoruv", "getCustomData", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("500 Internal Server Error", "500 Internal Server Error");
  });
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(eventually([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].substr(0, 21), "Data Loading Failed: ");
  EXPECT_NE(asked[0].find("500 Internal Server Error"), std::string::npos);
  // After a failed fetch the tab stays disabled and a save sends nothing, so its empty fields
  // can't replace a record that could not be read. With nothing to wait for, the panel is ready to
  // close.
  EXPECT_FALSE(panel->isEnabled());
  panel->startSave();
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(updates().empty());
  EXPECT_TRUE(panel->isReadyToClose());
}

TEST_F(MirefoldInfoPanelTest, ClosingWithTheFetchQueuedLeavesTheAnswerUndelivered)
{
  Outbox::Get().setInternetConnection(false);
  openTab("404");
  // The window and its panel go while the fetch is still queued. The request runs once the
  // connection is back, and its answer must not reach the deleted panel or raise a box.
  delete window.data();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  QApplication::processEvents();
  EXPECT_TRUE(asked.empty());
}

TEST_F(MirefoldInfoPanelTest, ChoosingAnItemFillsAnEmptyReasonOnly)
{
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  window->mTabWidget->setCurrentWidget(panel);
  QApplication::processEvents();
  MirefoldHistoryListView& table = *panel->historyPanel()->mHistory;
  // The reason depends on the item's text: the 60 day lates and the inquiry have reasons of their
  // own, while "Charge Off" gets the general one. The lower-case "all 30 day lates" gets the
  // general one too.
  struct Case
  {
    char const* item;
    char const* reason;
  } const cases[] = {{"ALL 60 Day Lates", "REMOVE, was never late"},
                     {"Inquiry", "REMOVE, no WRITTEN permission!"},
                     {"Charge Off", "REMOVE, not my account"},
                     {"all 30 day lates", "REMOVE, not my account"}};
  for (Case const& c : cases)
  {
    panel->historyPanel()->addEntry();
    MirefoldHistoryListViewItem* const row = table.getItemBeingRenamed() ?
                                                 static_cast<MirefoldHistoryListViewItem*>(table.getItemBeingRenamed()) :
                                                 nullptr;
    ASSERT_TRUE(row);
    // A new entry opens its first editor in the service column, not in the first column of the
    // table.
    EXPECT_EQ(row->getCellBeingRenamed(), MirefoldHistoryListViewItem::kServiceColumn);
    // Return accepts the service on offer, EquiFax, and moves the editor on to the item column.
    typeKey(table, Qt::Key_Return);
    auto* items = qobject_cast<QComboBox*>(openEditor(table));
    ASSERT_TRUE(items && items->isEditable());
    // By default a combo box completes without regard to case, which could change the typed item
    // and with it the reason.
    EXPECT_FALSE(items->completer());
    items->setEditText(QString::fromLatin1(c.item));
    typeKey(table, Qt::Key_Return);
    // The cell and the entry behind it are checked separately, because the forms and the save work
    // from the entry.
    EXPECT_EQ(row->text(MirefoldHistoryListViewItem::kCommentsColumn), c.reason) << c.item;
    EXPECT_STREQ(row->getObjectRef()->getXString(E::kComments, ""), c.reason);
    EXPECT_STREQ(row->getObjectRef()->getXString(E::kService, ""), "EquiFax");
    // Return has moved the editor on once more. Escape closes it, so the next round starts with no
    // edit open.
    typeKey(table, Qt::Key_Escape);
  }
  // A reason already there stays.
  MirefoldHistoryListViewItem* const kept = rowWithCompany(panel, "Acme");
  kept->startRename(MirefoldHistoryListViewItem::kItemColumn);
  static_cast<QComboBox*>(openEditor(table))->setEditText(QStringLiteral("Inquiry"));
  typeKey(table, Qt::Key_Return);
  EXPECT_STREQ(kept->getObjectRef()->getXString(E::kComments, ""), "REMOVE, not my account");
  // An edit still open is not part of the saved copy.
  typeKey(table, Qt::Key_Escape);
  // Column 5 is the account number. Its text is left uncommitted on purpose.
  kept->startRename(5);
  static_cast<QLineEdit*>(openEditor(table))->setText(QStringLiteral("OPEN-1"));
  xcptref<SmartObject> const saved = panel->historyPanel()->cloneEntries();
  EXPECT_EQ(exported(saved).find("OPEN-1"), std::string::npos);
  // Taking the copy doesn't end the edit, so a save doesn't interrupt someone who is typing.
  EXPECT_TRUE(table.isRenaming());
  EXPECT_TRUE(panel->historyPanel()->mPrintAction->isEnabled());
}

// ---- Documents ----

TEST_F(MirefoldInfoPanelTest, TheMasterDeleteFormPrintsRemoveInBoldAndOnlyOpenItems)
{
  // The table tokens stand for one bureau each: #MirefoldTable# takes the EquiFax rows, the other
  // two the Experian and Trans Union rows. The brackets make an empty fill visible.
  putTemplate("Dunmere", "Master Delete Form.rtf",
              "{#FirstName# DOB[#DOB#] #Title# E[#MirefoldTable#] X[#ExperianTable#] T[#TransUnionTable#]}");
  putTemplate("Dunmere", "Master Delete Form Row.rtf", "(#Item#|#CompanyName#|#AccountNo#|#Comments#)");
  putOpener();
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  panel->historyPanel()->previewMasterDeleteForm();
  ASSERT_TRUE(startedCount(1));
  // The file's path begins after the first nine characters of the noted command.
  std::string const text = TestFolder::readFile(started().back().substr(9));
  EXPECT_EQ(text, "{Ann DOB[] Advisor E[(Charge Off|Acme|A-1|{\\b\\ulnone remove}, not my account)] "
                  "X[(Inquiry|Brook||{\\b\\ulnone remove}, no {\\b\\ulnone written} permission!)] T[]}");
}

TEST_F(MirefoldInfoPanelTest, TheAgreementDropsAnEmptyPreviousAddressAndKeepsTablesWithoutTheirKey)
{
  // The agreement has no value for #ExperianTable#, so that token has to come through as plain
  // text.
  putTemplate("Dunmere", "Customer Term Agreement.rtf",
              "{#PreviousAddressRow#Cancel #CancelDate# #Package#|#Representative#|#MiddleInitial#| X[#ExperianTable#]}");
  // The row brings a token of its own, so it must be put into the letter before the tokens are
  // replaced.
  putTemplate("Dunmere", "PreviousAddressRow.rtf", "Was at #SmartValue:CustomData~Mirefold~PreviousAddress~City#. ");
  putOpener();
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  panel->previewAgreement();
  ASSERT_TRUE(startedCount(1));
  // The short date depends on the locale, so the expected text is made by the same function
  // instead of being written out.
  std::string const cancel = CreditFormDocument::ShortDate(QDate(2026, 12, 4)).getConst();
  EXPECT_EQ(TestFolder::readFile(started().back().substr(9)),
            "{Cancel " + cancel + " |Dana Rep|| X[#ExperianTable#]}");

  // The city comes from the field without a save. Its braces must arrive as \{2\}, since bare ones
  // would open and close an RTF group.
  panel->mPrevCity->setText(QStringLiteral("Old Town {2}"));
  panel->previewAgreement();
  ASSERT_TRUE(startedCount(2));
  EXPECT_EQ(TestFolder::readFile(started().back().substr(9)).substr(0, 23), "{Was at Old Town \\{2\\}.");

  // Printing without LibreOffice says so.
  panel->printAgreement();
  // One box in all also shows that the two previews before it raised none.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("LibreOffice"), std::string::npos);
}

// Where the desktop knows no program for RTF, nor one that shows folders, a box names the letter and
// says so: xdg-open is not started for a folder it would show nothing of.
TEST_F(MirefoldInfoPanelTest, PreviewingTheAgreementWithoutAProgramForRtfSaysSoInABox)
{
  putTemplate("Dunmere", "Customer Term Agreement.rtf", "{Agreement}");
  putTool("xdg-open");
  std::string const mime = tools + "/xdg-mime";
  TestFolder::writeFile(mime, "#!/bin/sh\ncase \"$2\" in filetype) echo text/rtf;; esac\n");
  // The script can be run only with its execute bit set.
  chmod(mime.c_str(), 0700);
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  panel->previewAgreement();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("No program is set up to open \""), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find(".rtf\", a file of the type text/rtf"), std::string::npos) << asked[0];
  EXPECT_TRUE(started().empty());
}

TEST_F(MirefoldInfoPanelTest, LeavingTheTabGivesItsFieldsToTheGeneralTabAndReturningTakesThemBack)
{
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  GeneralInfoPanel& general = window->getGeneralInfoPanel();
  // The state is changed in the General tab's own widget and not saved, so the panel can only have
  // it from there when its tab is entered.
  general.mHomeStateComboBox->setCurrentText(QStringLiteral("WA"));
  window->mTabWidget->setCurrentWidget(panel);
  EXPECT_EQ(panel->mState->currentText(), "WA");
  EXPECT_EQ(panel->mAddressLine1->text(), "1 Elm St");
  panel->mZip->setText(QStringLiteral("98101"));
  panel->mCellNumber->setText(QStringLiteral("555-0123"));
  // Index 0 is the General tab. Switching to it is what copies the fields over; no save is
  // involved.
  window->mTabWidget->setCurrentIndex(0);
  EXPECT_EQ(general.mHomeZipLineEdit->text(), "98101");
  EXPECT_EQ(general.mHomeMobilePhoneLineEdit->text(), "555-0123");
  EXPECT_EQ(general.mHomeStateComboBox->currentText(), "WA");
  general.mLastNameLineEdit->setText(QStringLiteral("Smythe"));
  window->mTabWidget->setCurrentWidget(panel);
  EXPECT_EQ(panel->mLastName->text(), "Smythe");
  // The zip code typed here went to the General tab and came back unchanged, together with the
  // last name edited there.
  EXPECT_EQ(panel->mZip->text(), "98101");
}

TEST_F(MirefoldInfoPanelTest, ASaveQueuedWhenTheWindowGoesStillGoesOutAndAnswersNobody)
{
  MirefoldInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  // With the connection off the save waits in the queue until the window has been deleted.
  Outbox::Get().setInternetConnection(false);
  panel->startSave();
  delete window.data();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  QApplication::processEvents();
  // The update goes out although its panel is gone, so the queued request must not depend on the
  // panel's widgets.
  EXPECT_EQ(updates().size(), 1u);
  EXPECT_TRUE(asked.empty());
}
