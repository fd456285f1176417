// The Vorn info panel in a contact window against the stand-in contact centre: its record fetched
// into the tab (disabled meanwhile), saved only when changed, the failure box, a fetch cancelled
// with the panel, bad custom data; and the letters filled from small templates, escaped for RTF,
// written privately and handed to the recording opener and printer.
#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-a/VornHistoryPanel.h"
#include "plugins/creditinfo-a/VornInfoPanel.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "plugins/creditinfo-common/testsupport/HistoryTestSupport.h"
#include "plugins/creditinfo-common/testsupport/InfoPanelTestSupport.h"

#include "contacts/ContactDigitalFileDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "objects/model/SmartIterator.h"
#include "controls/QtDateEdit.h"
#include "documents/window/DigitalFileTreeView.h"
#include "plugins/creditinfo-common/CreditFormDocument.h"
#include "utility/XException.h"
#include "objectwidgets/SmartLineEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest/QTest>

#include <sys/stat.h>

#include <set>
#include <vector>

namespace
{
using E = VornHistoryEntry;

// Five items, of which the letter tests expect three to be printed, one per bureau. The fourth
// carries a resolved date and the fifth the action "No action", and both stay out of the letters
// although the tab lists them. The counts of 5 in the tests below rest on this list.
xcptref<SmartObject> vornRecord()
{
  xcptref<SmartObject> record(new SmartObject());
  modify(record)->setValue("PreviousAddress~Address1", "12 Old Road");
  modify(record)->setValue("PreviousAddress~City", "Springfield");
  modify(record)->setValue("PreviousAddress~State", "IL");
  modify(record)->setValue("PreviousAddress~Zip", "62701");
  modify(record)->setValue("CreditScore~EquiFax", uint16_t(610));
  modify(record)->setValue("CreditScore~Experian", uint16_t(625));
  modify(record)->setValue("CreditScore~TransUnion", uint16_t(640));
  modify(record)->addChild(
      "CreditItems",
      makeEntries({
          // The braces in the company name are there for the letters: unescaped they would open
          // and close an RTF group, so the text test expects "Acme \{Bank\}". The update test
          // looks for the same name in its raw form.
          makeEntry({{E::kReportedDate, uint32_t(20240105)}, {E::kBureau, "EquiFax"}, {E::kCompanyName, "Acme {Bank}"},
                     {E::kAccountType, "Credit Card"}, {E::kAccountNo, "A-1"}, {E::kBalance, "120"},
                     {E::kAction, "Was never late"}}),
          makeEntry({{E::kReportedDate, uint32_t(20240106)}, {E::kBureau, "Experian"}, {E::kCompanyName, "Brook"},
                     {E::kAccountNo, "B-2"}, {E::kAction, "Other"}, {E::kComments, "Paid in 2019"}}),
          makeEntry({{E::kReportedDate, uint32_t(20240107)}, {E::kBureau, "Trans Union"}, {E::kCompanyName, "Cole"},
                     {E::kAccountNo, "C-3"}, {E::kAction, "Remove, not my account"}}),
          makeEntry({{E::kBureau, "Trans Union"}, {E::kCompanyName, "Done Co"}, {E::kResolvedDate, uint32_t(20240301)}}),
          makeEntry({{E::kBureau, "EquiFax"}, {E::kCompanyName, "Skip Co"}, {E::kAction, "No action"}}),
      }));
  return record;
}

// The three letter placeholders stand side by side with nothing between them, so any page break in
// the finished text was put there by the panel, not by the template. The part after the colon must
// match the bureau text of the items, blank included, as in "Trans Union".
std::string const kBureauLetters = "{\\rtf1 #TodaysDate# #FirstName# #MiddleInitial# #LastName# DOB[#DOB#] "
                                   "CO[#CoApplicantDOB#] #Letter:EquiFax##Letter:Experian##Letter:Trans Union#}";
// Filled once per bureau. The rows made from the item template go in place of the table
// placeholder, and the client's name is filled here as well as in the outer letter.
std::string const kBureauLetter = "<#Bureau# for #FirstName#: #Table#>";
// The bars and brackets make an empty value visible. An item without a balance, such as Brook,
// ends in "|]".
std::string const kItemRow = "[#CompanyName#|#AccountNo#|#Action#|#Balance#]";

// Wraps the record in a parent under the branch name, because the panel asks for the path
// CustomData~Applicant and so the record has to sit one level below the custom data.
xcptref<SmartObject> customDataWith(char const* branch, xcptref<SmartObject> record)
{
  xcptref<SmartObject> data(new SmartObject());
  modify(data)->addChild(branch, record);
  return data;
}

// Each test gets contact 404 with the full record. A test that needs other data stores a contact
// of its own under another id before it opens the tab.
class VornInfoPanelTest : public CreditInfoPanelTest
{
protected:
  void SetUp() override
  {
    CreditInfoPanelTest::SetUp();
    putContactWithData("404", "Ann", "Smith", customDataWith("Applicant", vornRecord()));
  }

  // The window of the contact with the Vorn tab made and initialised, as the plug-in makes it.
  VornInfoPanel* openTab(char const* id)
  {
    window = open(id);
    auto* panel = new VornInfoPanel(window, "VornInfoPanel", {});
    panel->setTabName("Vorn Info.");
    window->mTabWidget->addTab(panel, QStringLiteral("Vorn Info."));
    panel->initialize();
    return panel;
  }

  // The tab of contact 404 with the three templates of the letters and the opener in place.
  VornInfoPanel* openWithLetters()
  {
    // The templates have to be stored before the letters are asked for. Tests that call openTab
    // directly run without them, which is how the missing template is provoked.
    putTemplate("Yelvane", "BureauLetters.rtf", kBureauLetters);
    putTemplate("Yelvane", "BureauLetter.rtf", kBureauLetter);
    putTemplate("Yelvane", "CreditItemRow.rtf", kItemRow);
    putOpener();
    return openTab("404");
  }

  // Waits for two things: the tab is enabled only once its record is in, and the outbox must have
  // drained so that later checks on requests do not see leftovers from opening the window.
  bool loaded(VornInfoPanel* panel) { return eventually([&] { return panel->isEnabled() && outboxIsEmpty(); }); }

  // A QPointer, because the window can go away during a test, either deleted on purpose or closed
  // by the OK step. It then reads as null instead of dangling.
  QPointer<ContactInfoDlg> window;
  // Holds the current day still, so the tests can expect "December 19, 2026" in a letter and
  // 20261219 in a new item.
  FixedToday today;
};
} // namespace

TEST_F(VornInfoPanelTest, TheRecordIsFetchedIntoTheDisabledTabAndAnUnchangedSaveSendsNothing)
{
  // Offline, the fetch stays queued, which gives the test time to look at the tab before its
  // record arrives.
  Outbox::Get().setInternetConnection(false);
  VornInfoPanel* const panel = openTab("404");
  EXPECT_FALSE(panel->isEnabled());
  // The name is there although the record is not: it comes with the contact, not with the fetched
  // custom data.
  EXPECT_EQ(panel->mFirstName->text(), "Ann");
  // Saving before the record arrived sends nothing.
  panel->startSave();
  // A save that has nothing to send must still report ready, or the window could never be closed
  // while the fetch waits.
  EXPECT_TRUE(panel->isReadyToClose());
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(loaded(panel));
  auto const fetched = centre.service().requestsFor("getCustomData");
  // Exactly one fetch, so the early save did not cause a second one.
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].param("path"), "ContactCentre~Contacts~404~CustomData~Applicant");

  EXPECT_EQ(panel->mPrevAddressLine1->text(), "12 Old Road");
  EXPECT_EQ(panel->mPrevCity->text(), "Springfield");
  EXPECT_EQ(panel->mPrevState->currentText(), "IL");
  EXPECT_EQ(panel->mEquiFaxScore->value(), 610);
  EXPECT_EQ(panel->mTransUnionScore->value(), 640);
  // All five items are listed, the resolved one and the one without action too. The choice of open
  // items is made for the letters only.
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 5);
  window->mTabWidget->setCurrentWidget(panel);
  window->resize(1200, 900);
  QApplication::processEvents();
  saveScreenshot(*window, "VornInfoTab");

  // Nothing was edited since the load, so filling the fields from the record must not count as a
  // change.
  panel->startSave();
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(updates().empty());
  EXPECT_TRUE(panel->isReadyToClose());

  // A change is sent, and the window may close once the service has it.
  panel->mPrevCity->setText(QStringLiteral("Shelbyville"));
  panel->startSave();
  // Checked before any events run, so the answer cannot have arrived yet. The panel holds the
  // window open until it does.
  EXPECT_FALSE(panel->isReadyToClose());
  ASSERT_TRUE(eventually([&] { return panel->isReadyToClose(); }));
  ASSERT_EQ(updates().size(), 1u);
  EXPECT_NE(updates()[0].find("Shelbyville"), std::string::npos);
  // An item nobody touched is in the update as well: the whole record is sent, not only the
  // changed field. A save that left out the items would lose them.
  EXPECT_NE(updates()[0].find("Acme {Bank}"), std::string::npos);
  EXPECT_EQ(centre.service().requestsFor("updateCustomData")[0].param("path"),
            "ContactCentre~Contacts~404~CustomData~Applicant");
}

TEST_F(VornInfoPanelTest, AContactWithoutARecordYetOpensAnEmptyTabThatMakesOneWhenFilled)
{
  // Contact 101 has no custom data yet: the service answers "404 Not Found", which is no failure.
  VornInfoPanel* const panel = openTab("101");
  // The tab becomes usable after the "not found" answer just as it does after a real record.
  ASSERT_TRUE(loaded(panel));
  // No box was shown. Both this and the enabled OK button set the case apart from the failed fetch
  // in the next test.
  EXPECT_EQ(asked, std::vector<std::string>{});
  EXPECT_TRUE(window->mOKPushButton->isEnabled());
  EXPECT_EQ(panel->mPrevCity->text(), "");
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 0);
  panel->mPrevCity->setText(QStringLiteral("Shelbyville"));
  panel->startSave();
  ASSERT_TRUE(eventually([&] { return panel->isReadyToClose(); }));
  // The first save creates the record with the same request, and at the same kind of path, as a
  // later change does.
  ASSERT_EQ(updates().size(), 1u);
  EXPECT_NE(updates()[0].find("Shelbyville"), std::string::npos);
  EXPECT_EQ(centre.service().requestsFor("updateCustomData")[0].param("path"),
            "ContactCentre~Contacts~101~CustomData~Applicant");
}

TEST_F(VornInfoPanelTest, AFailedFetchWarnsDisablesOKAndBlocksEverySave)
{
  centre.service().on("Vevoruv", "getCustomData", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("500 Internal Server Error", "500 Internal Server Error");
  });
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(eventually([&] { return !asked.empty(); }));
  // The texts in asked have the form "caption: text", so the first 21 characters are the caption,
  // colon and blank. The rest of the message can vary without breaking the check.
  EXPECT_EQ(asked[0].substr(0, 21), "Data Loading Failed: ");
  EXPECT_NE(asked[0].find("into the Vorn Info. tab."), std::string::npos);
  EXPECT_FALSE(panel->isEnabled());
  // Both the tab and the OK button stay disabled, so the user cannot save from the window as if
  // the data were there.
  EXPECT_FALSE(window->mOKPushButton->isEnabled());
  panel->mPrevCity->setText(QStringLiteral("Typed anyway"));
  // The save is called directly, past the disabled widgets, with a field really changed. It must
  // still send nothing, since the tab never saw the stored record and would overwrite it with its
  // own contents.
  panel->startSave();
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(updates().empty());
}

TEST_F(VornInfoPanelTest, ClosingWithTheFetchQueuedCancelsIt)
{
  // Keeps the fetch in the outbox, so that the window is certain to go before the request is sent.
  Outbox::Get().setInternetConnection(false);
  VornInfoPanel* const panel = openTab("404");
  EXPECT_FALSE(panel->isEnabled());
  // The panel is a child in the window's tab widget and is destroyed with it. That has to take the
  // queued fetch back as well, or its answer would come for a panel that no longer exists.
  delete window.data();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  // The outbox is empty because the request was withdrawn, not because it was sent: the service
  // never saw it.
  EXPECT_TRUE(centre.service().requestsFor("getCustomData").empty());
}

TEST_F(VornInfoPanelTest, BadCustomDataGivesTheDefaultsAndAnEmptyRecordSavesWhatTheTabShows)
{
  // Three kinds of damage: text where a score is expected, a plain value where the items should be
  // children, and a number where the address should be a branch.
  xcptref<SmartObject> record(new SmartObject());
  modify(record)->setValue("CreditScore~EquiFax", "not a number");
  modify(record)->setValue("CreditItems", "a value, not a list");
  modify(record)->setValue("PreviousAddress", uint32_t(7));
  putContactWithData("505", "Bo", "Bad", customDataWith("Applicant", record));
  VornInfoPanel* const panel = openTab("505");
  ASSERT_TRUE(loaded(panel));
  // The start score is read from a bare form, so the test follows the form if its default changes.
  // The unreadable score has to leave the field at that value.
  int const startScore = VornInfoPanelBase().mEquiFaxScore->value();
  EXPECT_EQ(panel->mEquiFaxScore->value(), startScore);
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 0);
  // Bad values are passed over without a box, unlike a failed fetch.
  EXPECT_TRUE(asked.empty());

  // Adding an item gives the save a change to send. The update then carries the scores the tab
  // shows, in place of the unreadable one.
  panel->historyPanel()->addEntry();
  panel->startSave();
  ASSERT_TRUE(eventually([&] { return panel->isReadyToClose(); }));
  ASSERT_EQ(updates().size(), 1u);
  EXPECT_NE(updates()[0].find("CreditScore"), std::string::npos);
}

TEST_F(VornInfoPanelTest, TenThousandItemsLoad)
{
  xcptref<SmartObject> items(new SmartObject());
  // The running number serves as the child name, 0 to 9999, so that no item takes the place of
  // another.
  for (int i = 0; i < 10000; ++i)
    modify(items)->addChild(QByteArray::number(i).constData(),
                            makeEntry({{E::kBureau, "EquiFax"}, {E::kCompanyName, "Many"}, {E::kBalance, "1"}}));
  xcptref<SmartObject> record(new SmartObject());
  modify(record)->addChild("CreditItems", items);
  putContactWithData("606", "Mo", "Many", customDataWith("Applicant", record));
  VornInfoPanel* const panel = openTab("606");
  ASSERT_TRUE(loaded(panel));
  // The full count shows that no item is dropped on the way into the list. The test is also
  // bounded by the waiting time of loaded, so a load that is far too slow fails there.
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 10000);
}


// ---- Documents ----

TEST_F(VornInfoPanelTest, LettersComeOnePerBureauWithOpenItemsEscapedAndSeparatedByPageBreaks)
{
  // Checks the whole finished text at once, so the order of the bureaus, the choice of items, the
  // escaping and the breaks are all fixed by a single comparison.
  VornInfoPanel* const panel = openWithLetters();
  ASSERT_TRUE(loaded(panel));
  // Only the initial is printed: "Zoë" gives "Z." in the letter.
  panel->mMiddleName->setText(QStringLiteral("Zo\u00eb"));
  // Holds all three characters that mean something in RTF. Each gets a backslash in front, so
  // Ann\{x} is written as Ann\\\{x\}. The C++ literal below doubles every backslash once more.
  panel->mFirstName->setText(QStringLiteral("Ann\\{x}"));
  panel->previewLetters();
  ASSERT_TRUE(startedCount(1));
  std::string const line = started().back();
  ASSERT_EQ(line.substr(0, 9), "xdg-open ");
  // The opener's line is its name, a blank and the path, so the path starts at position 9.
  std::string const path = line.substr(9);
  EXPECT_EQ(path.substr(path.size() - 4), ".rtf");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask leaves the permission bits only. 0600 lets the owner read and write and nobody else,
  // which matters because the letter holds personal data.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  XStringList listed;
  // The file has to be on the hit list too, as the printed PDF does in the printing test.
  HitList::GetHitList(listed);
  EXPECT_TRUE(listed.contains(path.c_str()));

  std::string const text = TestFolder::readFile(path);
  // The contact has no dates of birth, hence the empty brackets. Brook's action is "Other", so its
  // comment "Paid in 2019" is printed in the action's place. Three letters are joined by two page
  // breaks, with none before the first or after the last.
  EXPECT_EQ(text,
            "{\\rtf1 December 19, 2026 Ann\\\\\\{x\\} Z. Smith DOB[] CO[] "
            "<EquiFax for Ann\\\\\\{x\\}: [Acme \\{Bank\\}|A-1|Was never late|120]>"
            " \\page <Experian for Ann\\\\\\{x\\}: [Brook|B-2|Paid in 2019|]>"
            " \\page <Trans Union for Ann\\\\\\{x\\}: [Cole|C-3|Remove, not my account|]>}");
}

TEST_F(VornInfoPanelTest, ABureauWithoutOpenItemsGetsNoLetterAndNoPageBreak)
{
  VornInfoPanel* const panel = openWithLetters();
  ASSERT_TRUE(loaded(panel));
  // An empty middle name leaves an empty initial without a full stop, and the template's blanks on
  // both sides remain. That is why two blanks are expected between "Ann" and "Smith".
  panel->mMiddleName->setText(QString());
  panel->mBirthDate->setDate(QDate(1980, 2, 3));
  VornHistoryListView* const table = panel->historyPanel()->mHistory;
  // deleteEntries works on the selection, so any row selected earlier has to be released first or
  // it would go too.
  table->clearSelection();
  for (LegacyListViewItem* row = table->firstChild(); row; row = row->nextSibling())
    if (row->text(3) == "Experian")
      table->setSelected(row, true);
  // Takes away the only Experian item. The bureau then has nothing to dispute, and its letter
  // should disappear together with its page break.
  panel->historyPanel()->deleteEntries();
  panel->previewLetters();
  ASSERT_TRUE(startedCount(1));
  std::string const text = TestFolder::readFile(started().back().substr(9));
  EXPECT_EQ(text.find("Experian for"), std::string::npos);
  EXPECT_EQ(text.find("Skip Co"), std::string::npos);
  EXPECT_EQ(text.find("Done Co"), std::string::npos);
  // Formatted by the same function as the document, so the test does not depend on how a short
  // date looks. The check that it is not empty keeps the next comparison from passing on "DOB[]".
  std::string const born = CreditFormDocument::ShortDate(QDate(1980, 2, 3)).getConst();
  EXPECT_FALSE(born.empty());
  EXPECT_NE(text.find("Ann  Smith DOB[" + born + "]"), std::string::npos);
  size_t breaks = 0;
  // Searching from one past the last hit avoids finding the same break again.
  for (size_t at = text.find("\\page"); at != std::string::npos; at = text.find("\\page", at + 1))
    ++breaks;
  // Two letters remain, EquiFax and Trans Union, and so one break. A leftover break for Experian
  // would print an empty page.
  EXPECT_EQ(breaks, 1u);
}

TEST_F(VornInfoPanelTest, PrintingNeedsTheConverterAndThenGoesToThePrinterAsAnArgumentVector)
{
  putTemplate("Yelvane", "DeclinationLetter.rtf", "{\\rtf1 #FirstName# #SSN#}");
  putPrinter();
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  // generateForm lets the exception out instead of showing a box, so the test catches it and
  // checks that the message names the program the user has to install.
  try
  {
    panel->generateForm("DeclinationLetter.rtf", "print");
    ADD_FAILURE() << "printed without a converter";
  }
  catch (XException const& error)
  {
    EXPECT_NE(std::string(error.what()).find("LibreOffice"), std::string::npos);
  }
  // Nothing at all was started: the missing converter is noticed before the printer is involved.
  EXPECT_TRUE(started().empty());

  // Put in place only now, as the first half of the test needs it missing.
  putConverter();
  panel->generateForm("DeclinationLetter.rtf", "print");
  panel->generateForm("DeclinationLetter.rtf", "printto");
  std::vector<std::string> const lines = started();
  ASSERT_EQ(lines.size(), 4u);
  // The comparison stops inside the option for the output folder, because the folder after it
  // differs from run to run.
  EXPECT_EQ(lines[0].substr(0, 46), "libreoffice --headless --convert-to pdf --outd");
  // The letter converted is the one printed: the PDF of the RTF file, the last argument (a path
  // that may hold blanks).
  ASSERT_EQ(lines[1].substr(0, 3), "lp ");
  std::string const pdf = lines[1].substr(3);
  // Only the ending differs between the two files: dropping the last three characters, "pdf", and
  // adding "rtf" gives the converter's input.
  std::string const rtf = pdf.substr(0, pdf.size() - 3) + "rtf";
  EXPECT_TRUE(lines[0].ends_with(" " + rtf)) << lines[0];
  // The printer's name holds blanks and is followed directly by a path, so it reached lp as one
  // argument after -d. The plain "print" above names no printer.
  EXPECT_EQ(lines[3].substr(0, 25), "lp -d Vesk Digital File /");
  XStringList listed;
  HitList::GetHitList(listed);
  EXPECT_TRUE(listed.contains(pdf.c_str()));
  // The contact has no social security number, so its placeholder becomes empty and the blank
  // before it stays.
  EXPECT_EQ(TestFolder::readFile(rtf), "{\\rtf1 Ann }");
}

TEST_F(VornInfoPanelTest, AMissingTemplateIsReportedInABox)
{
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  // Unlike generateForm in the printing test, this call does not throw: the failure ends in a box
  // that names the missing file.
  panel->previewClientTermAgreement();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 17), "Document failed: ");
  EXPECT_NE(asked[0].find("ClientTermAgreement.rtf"), std::string::npos);
}

TEST_F(VornInfoPanelTest, PrintedLettersMakeTheClientFilesFolderWithItsPadlockWhenTheTabListsNone)
{
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  ContactDigitalFileDlg* const files = window->getDigitalFilePanel();
  // Makes sure of the starting point. Had the tab listed the folder, the test below would apply
  // instead and nothing would be created.
  EXPECT_FALSE(files->mDigitalFileTreeView->findItem(QStringLiteral("Client Files"), 0));
  panel->printLetters();
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  auto const made = postOffice.service().requestsFor("createDigitalFileFolder");
  // One folder and one padlock. A second request of either kind would mean the step ran twice.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(store.hasFolder("404", "Client Files"));
  auto const locked = postOffice.service().requestsFor("applyPadlockTo");
  ASSERT_EQ(locked.size(), 1u);
  EXPECT_NE(locked[0].query.find("105"), std::string::npos);
  EXPECT_TRUE(asked.empty());
}

TEST_F(VornInfoPanelTest, PrintedLettersLeaveAClientFilesFolderTheTabListsAlone)
{
  serveDigitalFile();
  // Gives the existing folder the same padlock, 105, that the test above sees being applied to a
  // new one.
  store.putFolderPadlocks("404", "Client Files", {105});
  // The item the capture copies into the folder. It has to be stored, or the copy waited for below
  // would have no source.
  store.putItem("DefaultContact", "Templates~NewDigitalItems~Scanned_Document.pdf", DigitalFileStandIn::ItemExport(""));
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  ContactDigitalFileDlg* const files = window->getDigitalFilePanel();
  // The tab has to list the folder before the letters are printed, since that listing decides
  // whether one is made.
  ASSERT_TRUE(eventually([&] { return files->mDigitalFileTreeView->findItem(QStringLiteral("Client Files"), 0); }));
  panel->printLetters();
  // Selecting the folder reloads the tab, and the capture goes on to copy the scan item there.
  ASSERT_TRUE(eventually([&] { return !postOffice.service().requestsFor("copyDigitalItem").empty(); }));
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(postOffice.service().requestsFor("createDigitalFileFolder").empty());
  EXPECT_TRUE(postOffice.service().requestsFor("applyPadlockTo").empty());
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(asked.empty()) << asked.front();
}

// ---- The General tab, quick add and notify client ----

namespace
{
// The thirteen General-tab fields the tab shares, as texts (the date by its packed number).
std::vector<QString> generalFields(GeneralInfoPanel const& g)
{
  // Texts in a fixed order, so that two snapshots can be compared with a single ==.
  std::vector<QString> texts;
  for (QLineEdit const* field : std::initializer_list<QLineEdit const*>{
           g.mFirstNameLineEdit, g.mMiddleNameLineEdit, g.mLastNameLineEdit, g.mSSNTINLineEdit, g.mHomeAddress1LineEdit,
        g.mHomeAddress2LineEdit, g.mHomeCityLineEdit, g.mHomeZipLineEdit, g.mHomePhoneLineEdit,
        g.mHomeMobilePhoneLineEdit, g.mWorkPhoneLineEdit})
    texts.push_back(field->text());
  // The packed number is year, month, day: 3 February 1980 is 19800203.
  texts.push_back(QString::number(g.mBirthDateEdit->getYMD()));
  texts.push_back(g.mHomeStateComboBox->currentText());
  return texts;
}

// The entries of the table whose company is the name.
std::vector<xcptref<SmartObject>> entriesOf(VornInfoPanel* panel, char const* company)
{
  std::vector<xcptref<SmartObject>> found;
  xcptref<SmartObject> const all = panel->historyPanel()->cloneEntries();
  // The loop header does not advance. next does, and it runs for each entry whether or not the
  // company matches, so the loop ends.
  for (SmartIterator it = all->getIterToFirstAbstractChild(); !it.isNull();)
    if (xcptref<SmartObject> const entry = it.next(nullptr);
        std::string(entry->getXString(E::kCompanyName, "")) == company)
      found.push_back(entry);
  return found;
}
} // namespace

TEST_F(VornInfoPanelTest, SwitchingTabsKeepsTheGeneralTabAndCarriesEditsBothWays)
{
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  GeneralInfoPanel& general = window->getGeneralInfoPanel();
  // State, date and social security number are set to values that a careless copy could lose or
  // reformat.
  general.mHomeStateComboBox->setCurrentText(QStringLiteral("CA"));
  general.mBirthDateEdit->setYMD(19800203);
  general.mSSNTINLineEdit->setText(QStringLiteral("123-45-6789"));
  std::vector<QString> const before = generalFields(general);
  // Entering the tab copies the General fields into it, and leaving it copies them back.
  window->mTabWidget->setCurrentWidget(panel);
  EXPECT_EQ(panel->mState->currentText(), "CA");
  EXPECT_EQ(panel->mBirthDate->getYMD(), 19800203u);
  EXPECT_EQ(panel->mSSN->text(), "123-45-6789");
  window->mTabWidget->setCurrentIndex(0);
  // A round trip without an edit must change none of the thirteen fields. Otherwise just looking
  // at the tab would alter the contact.
  EXPECT_EQ(generalFields(general), before);

  // The second round edits one field on each side, to show that the later edit wins in both
  // directions.
  general.mFirstNameLineEdit->setText(QStringLiteral("Anna"));
  window->mTabWidget->setCurrentWidget(panel);
  EXPECT_EQ(panel->mFirstName->text(), "Anna");
  panel->mCity->setText(QStringLiteral("Shelbyville"));
  panel->mState->setCurrentText(QStringLiteral("NY"));
  window->mTabWidget->setCurrentIndex(0);
  EXPECT_EQ(general.mHomeCityLineEdit->text(), "Shelbyville");
  EXPECT_EQ(general.mHomeStateComboBox->currentText(), "NY");
}

TEST_F(VornInfoPanelTest, ReturnTicksABureauThenMovesAlongTheQuickAddRow)
{
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  window->mTabWidget->setCurrentWidget(panel);
  // Qt gives keyboard focus only within the active window, so without this the hasFocus checks
  // could fail.
  QApplication::setActiveWindow(window);
  panel->mQuickAddEquiFax->setFocus();
  // The first Return ticks the box and stays. The second finds it ticked and moves on, so Return
  // never clears a tick.
  QTest::keyClick(panel->mQuickAddEquiFax, Qt::Key_Return);
  EXPECT_TRUE(panel->mQuickAddEquiFax->isChecked());
  EXPECT_TRUE(panel->mQuickAddEquiFax->hasFocus());
  // Enter on the keypad is a different key code from Return and has to behave the same.
  QTest::keyClick(panel->mQuickAddEquiFax, Qt::Key_Enter);
  EXPECT_TRUE(panel->mQuickAddExperian->hasFocus());
  QTest::keyClick(panel->mQuickAddExperian, Qt::Key_Return);
  QTest::keyClick(panel->mQuickAddExperian, Qt::Key_Return);
  EXPECT_TRUE(panel->mQuickAddExperian->isChecked());
  EXPECT_TRUE(panel->mQuickAddTransUnion->hasFocus());
  QTest::keyClick(panel->mQuickAddAccountType, Qt::Key_Return);
  EXPECT_TRUE(panel->mQuickAddCompanyName->hasFocus());
  QTest::keyClick(panel->mQuickAddCompanyName, Qt::Key_Return);
  EXPECT_TRUE(panel->mQuickAddAccountNo->hasFocus());
  QTest::keyClick(panel->mQuickAddBalance, Qt::Key_Return);
  EXPECT_TRUE(panel->mQuickAddButton->hasFocus());
  // Walking along the row added nothing. Only the button does that.
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 5);

  // Two ticked bureaus give two items alike but for the bureau, dated today; the row empties.
  panel->mQuickAddAccountType->setCurrentText(QStringLiteral("Mortgage"));
  panel->mQuickAddCompanyName->setText(QStringLiteral("Zed Bank"));
  panel->mQuickAddAccountNo->setText(QStringLiteral("Z-9"));
  panel->mQuickAddBalance->setText(QStringLiteral("77"));
  QTest::keyClick(panel->mQuickAddButton, Qt::Key_Space);
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 7);
  std::vector<xcptref<SmartObject>> const added = entriesOf(panel, "Zed Bank");
  ASSERT_EQ(added.size(), 2u);
  // A set, so the order in which the two items are added does not matter, while two items for the
  // same bureau would still be caught.
  std::set<std::string> bureaus;
  for (xcptref<SmartObject> const& entry : added)
  {
    bureaus.insert(entry->getXString(E::kBureau, "").getConst());
    EXPECT_EQ(entry->getUint32(E::kReportedDate, 0), 20261219u);
    EXPECT_EQ(std::string(entry->getXString(E::kAccountType, "")), "Mortgage");
    EXPECT_EQ(std::string(entry->getXString(E::kAccountNo, "")), "Z-9");
    EXPECT_EQ(std::string(entry->getXString(E::kBalance, "")), "77");
    // The action is missing altogether, not stored as an empty text.
    EXPECT_FALSE(entry->hasChild(E::kAction));
  }
  EXPECT_EQ(bureaus, (std::set<std::string>{"EquiFax", "Experian"}));
  EXPECT_FALSE(panel->mQuickAddEquiFax->isChecked() || panel->mQuickAddExperian->isChecked());
  EXPECT_TRUE(panel->mQuickAddCompanyName->text().isEmpty() && panel->mQuickAddBalance->text().isEmpty());
  EXPECT_EQ(panel->mQuickAddAccountType->currentIndex(), 0);
  // Focus is back at the start of the row, ready for the next item to be typed.
  EXPECT_TRUE(panel->mQuickAddEquiFax->hasFocus());

  // Without a ticked bureau nothing is added, and the row still empties.
  panel->mQuickAddCompanyName->setText(QStringLiteral("Nobody"));
  panel->quickAdd();
  EXPECT_EQ(panel->historyPanel()->mHistory->childCount(), 7);
  EXPECT_TRUE(panel->mQuickAddCompanyName->text().isEmpty());
}

// The whole sequence in order: the project is started, the box confirms it, the open items lose
// their actions, and the window saves and closes.
TEST_F(VornInfoPanelTest, NotifyClientStartsTheProjectAsOneArgumentThenPressesOK)
{
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  panel->notifyClientClicked();
  ASSERT_TRUE(eventually([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0], "Client Notification Sent: The client notification has been sent.");
  auto const operations = centre.service().requestsFor("handleOperation");
  ASSERT_EQ(operations.size(), 1u);
  // The request body is an exported object. Reading it back lets the test check the name and
  // arguments instead of searching raw text.
  xcptref<SmartObject> const operation = imported(operations[0].body);
  ASSERT_FALSE(operation.isNull());
  XString name;
  operation->getName(name);
  EXPECT_EQ(std::string(name), "startProject");
  EXPECT_EQ(std::string(operation->getXString("arg0", "")), VornInfoPanel::kCreditRepairDepartment);
  // The department must arrive whole in arg0. A name split on the way would show up as an arg1.
  EXPECT_FALSE(operation->hasChild("arg1"));
  EXPECT_EQ(std::string(operation->getXString("ContactSpecification~ContactID", "")), "404");
  // The unresolved items lost their actions, and the window saved and closed.
  EXPECT_TRUE(entriesOf(panel, "Acme {Bank}").front()->getXString(E::kAction, "").isEmpty());
  // The default "x" comes back because this item has no action at all, so the resolved item was
  // left alone. The entries are read before the next wait, since the panel does not outlive its
  // window.
  EXPECT_EQ(std::string(entriesOf(panel, "Done Co").front()->getXString(E::kAction, "x")), "x");
  // Closing may hide the window or destroy it, and the QPointer makes both cases safe to ask
  // about.
  EXPECT_TRUE(eventually([&] { return !window || !window->isVisible(); }));
}

TEST_F(VornInfoPanelTest, AFailedNotificationSaysWhyAndTheWindowStays)
{
  // The answer has to be in place before the button is pressed. Opening the tab does not use this
  // operation.
  centre.service().on("ContactCentre", "handleOperation", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("No such department", "404 Not Found");
  });
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  panel->notifyClientClicked();
  ASSERT_TRUE(eventually([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].substr(0, 21), "Notification failed: ");
  // After a failure the OK step is left out, so the user keeps the window and can try again.
  EXPECT_TRUE(window->isVisible());
}

TEST_F(VornInfoPanelTest, NotifyClientDoesNothingForAContactNotStoredYet)
{
  // Made without an id, so the window has no contact behind it and there is no ContactID to put
  // into an operation.
  window = new ContactInfoDlg();
  auto* panel = new VornInfoPanel(window, "VornInfoPanel", {});
  window->mTabWidget->addTab(panel, QStringLiteral("Vorn Info."));
  panel->initialize();
  window->show();
  panel->notifyClientClicked();
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(centre.service().requestsFor("handleOperation").empty());
  EXPECT_TRUE(asked.empty());
}

TEST_F(VornInfoPanelTest, AnswersOfRequestsQueuedWhenTheWindowGoesReachNobody)
{
  VornInfoPanel* const panel = openTab("404");
  ASSERT_TRUE(loaded(panel));
  // Holds both requests in the outbox until the window is gone.
  Outbox::Get().setInternetConnection(false);
  panel->mPrevCity->setText(QStringLiteral("Gone"));
  panel->startSave();
  panel->notifyClientClicked();
  delete window.data();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  // Gives answers that are still on their way a last chance to arrive, so that the empty asked
  // below means something.
  QApplication::processEvents();
  // Unlike a queued fetch, which is withdrawn with its window, the update and the operation are
  // still sent, once each. The user's work is kept, and only the answers are dropped.
  EXPECT_EQ(updates().size(), 1u);
  EXPECT_EQ(centre.service().requestsFor("handleOperation").size(), 1u);
  EXPECT_TRUE(asked.empty());
}
