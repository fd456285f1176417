// The import and undo runs: one "addContact" per data row with the records the row reaches, the
// failure report, the summaries, the buttons, Cancel, and a close asked for while a run goes on.
#include "plugins/csvimport/tests/CsvImportTestSupport.h"

#include <QMessageBox>
#include <QProgressDialog>

#include <atomic>

namespace {

// Ben has no city and Cleo no e-mail address, so the three rows differ in the records they need:
// the home record depends on the city, not on "Home Email".
char const* const kThree = "Client ID,First Name,Last Name,Home~City,Home Email,Birth Date\n"
                           "A-1,Ann,Archer,Springfield,ann@example.com,19700101\n"
                           "B-2,Ben,Baker,,ben@example.com,19800202\n"
                           "C-3,Cleo,Carter,Shelbyville,,19900303\n";

} // namespace

// Adds to the import fixture a contact service that can refuse chosen requests, and short ways to
// read what was sent. The requests recorded by the service pile up over a whole test, so a second
// run in one test has to be counted against the first.
class CsvImportRunsTest : public CsvImportTest
{
protected:
  // Answers "addContact" as the service does, under identifiers of its own, except for the requests
  // numbered in `refused` (from 1), which get the refusal.
  void refuseAdding(std::set<int> refused)
  {
    // The handler keeps its own copy of `refused` but reaches `adds` through the fixture, so the
    // numbering goes on over several runs of one test.
    centre.answer("addContact", [this, refused](ServiceStandIn::Request const&) {
      // A refused request uses up its number too: with {2} refused, three rows give the contacts
      // "n1" and "n3".
      int const number = ++adds;
      if (refused.count(number))
        return ServiceStandIn::Answer::text("The contact centre refused the contact.");
      std::string const id = "n" + std::to_string(number);
      return ServiceStandIn::Answer::text("200 OK~~jo~~" + id + "~~" + id + "~~");
    });
  }

  // The queries in the order of the recorded requests, so that index 0 belongs to the first data
  // row sent.
  std::vector<std::string> queries(char const* function) const
  {
    std::vector<std::string> found;
    for (ServiceStandIn::Request const& request : centre.requestsFor(function))
      found.push_back(request.query);
    return found;
  }
  // The stored contact travels in the body, while flags such as newHome are in the query.
  std::vector<std::string> bodies() const
  {
    std::vector<std::string> found;
    for (ServiceStandIn::Request const& request : centre.requestsFor("addContact"))
      found.push_back(request.body);
    return found;
  }
  // `state` serves as the failure message, telling which of a test's several calls failed.
  void expectButtons(bool import, bool undo, bool open, char const* state) const
  {
    EXPECT_EQ(window->mImportButton->isEnabled(), import) << state;
    EXPECT_EQ(window->mUndoButton->isEnabled(), undo) << state;
    EXPECT_EQ(window->mOpenAction->isEnabled(), open) << state;
  }
  // Runs on the GUI thread soon, from whatever thread asks.
  void onGuiThread(std::function<void()> call) { QMetaObject::invokeMethod(window.data(), std::move(call), Qt::QueuedConnection); }

  // Atomic because the answers may be given on another thread than the GUI's; the handlers post
  // their GUI work through onGuiThread for the same reason.
  std::atomic<int> adds{0};
};

// Import, undo and import again in one window, checking after each run what was sent, what was
// said and which buttons are on.
TEST_F(CsvImportRunsTest, EveryRowIsSentAsANewContactAndTheUndoDeletesThem)
{
  open(file("three.csv", kThree));
  expectButtons(true, false, true, "file just opened");
  // The click returns when the run is over, so the requests and the summary can be checked
  // directly after it.
  window->mImportButton->click();
  std::vector<std::string> const sent = queries("addContact");
  ASSERT_EQ(sent.size(), 3u);
  for (std::string const& query : sent)
    EXPECT_EQ(query.find("&import=1"), std::string::npos) << query;
  // Ann's and Cleo's cities give them a home; Ben's e-mail alone does not keep one.
  EXPECT_NE(sent[0].find("&newHome=1"), std::string::npos) << sent[0];
  EXPECT_EQ(sent[1].find("&newHome=1"), std::string::npos) << sent[1];
  EXPECT_NE(sent[2].find("&newHome=1"), std::string::npos) << sent[2];
  for (std::string const& query : sent)
    EXPECT_EQ(query.find("&newOffice=1"), std::string::npos) << query;
  std::vector<std::string> const stored = bodies();
  EXPECT_NE(stored[0].find("Springfield"), std::string::npos);
  EXPECT_NE(stored[1].find("ben@example.com"), std::string::npos);
  EXPECT_NE(stored[2].find("19900303"), std::string::npos);
  EXPECT_EQ(asked, (std::vector<std::string>{"Import: Congratulations! 3 contacts have been imported successfully."}));
  // Import goes off after a run so that the same rows aren't added twice; the undo turns it on
  // again.
  expectButtons(false, true, true, "after an import that added contacts");
  // The service starts with three contacts of its own; with the three imported ones that makes
  // six, and the undo has to bring it back to exactly three.
  EXPECT_EQ(centre.contactIDs().size(), 6u);

  asked.clear();
  window->mUndoButton->click();
  std::vector<ServiceStandIn::Request> const deletes = centre.requestsFor("deleteContact");
  ASSERT_EQ(deletes.size(), 3u);
  // The parameter has to be there and be empty. Checking its value alone might not tell an empty
  // parameter from an absent one.
  EXPECT_TRUE(deletes[0].hasParam("indexName"));
  EXPECT_EQ(deletes[0].param("indexName"), "");
  EXPECT_EQ(asked, (std::vector<std::string>{"Undo: 3 contacts have been deleted successfully."}));
  EXPECT_EQ(centre.contactIDs().size(), 3u);
  expectButtons(true, false, true, "after an undo");

  // The file stands before its first row again: the same three go once more.
  asked.clear();
  window->mImportButton->click();
  // Three from the first run and three from this one, as the recorded requests are not reset in
  // between.
  EXPECT_EQ(queries("addContact").size(), 6u);
  EXPECT_EQ(asked, (std::vector<std::string>{"Import: Congratulations! 3 contacts have been imported successfully."}));
}

// "City" and "Zip" may be mapped, but no name is. The refusal comes before any request, and Import
// stays on so that the user can map a name and try again.
TEST_F(CsvImportRunsTest, WithoutANameMappedNothingRuns)
{
  open(file("nameless.csv", "City,Zip\nx,1\n"));
  window->mImportButton->click();
  EXPECT_EQ(asked, (std::vector<std::string>{
                     "Error: Either FirstName or LastName has to be mapped before the contact import can process."}));
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  expectButtons(true, false, true, "unchanged");
}

TEST_F(CsvImportRunsTest, RowsShortOrLongBlankAndTitlesOnly)
{
  // A file's text with the number of requests, the summary box and the state of Undo after its
  // import.
  struct Case
  {
    char const* text;
    size_t sent;
    char const* summary;
    bool undo;
  } const cases[] = {
    {"First Name,Last Name\n", 0, "Import: Congratulations! 0 contacts have been imported successfully.", false},
    {"First Name,Last Name,Home~City\nAnn\nBen,Baker,Town,extra,fields\n\n", 2,
     "Import: Congratulations! 2 contacts have been imported successfully.", true},
  };
  for (Case const& each : cases) {
    asked.clear();
    // The service's record covers all the cases so far, so each case is measured by the
    // difference.
    size_t const before = centre.requestsFor("addContact").size();
    open(file("rows.csv", each.text));
    window->mImportButton->click();
    // The second file has a row of one field, a row of five for three columns and a blank line.
    // The short row counts, the surplus fields are dropped and the blank line is no contact, which
    // makes two.
    EXPECT_EQ(centre.requestsFor("addContact").size() - before, each.sent) << each.text;
    EXPECT_EQ(asked, (std::vector<std::string>{each.summary})) << each.text;
    // Import goes off even when the run added nothing, while Undo needs at least one contact to
    // delete.
    expectButtons(false, each.undo, true, each.text);
  }
  // Ann's row ends after her first name: her last name and city are stored empty, so no home goes.
  std::vector<std::string> const sent = queries("addContact");
  // Both come from the second case, since the first one has no data rows.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].find("&newHome=1"), std::string::npos) << sent[0];
  EXPECT_NE(sent[1].find("&newHome=1"), std::string::npos) << sent[1];
}

// Covers what decides a value: the file's columns, the path of the row and the order of the rows,
// but not whether a branch is open.
TEST_F(CsvImportRunsTest, TheMappingTakesEveryMappedRowByPathOfColumnsOfThisFile)
{
  open(file("old.csv", "Nickname,First Name\nx,y\n"));
  // Left from the earlier file: ignored by the import of this one.
  EXPECT_EQ(mapped("Nickname"), "Nickname");
  window->setFile(QString::fromStdString(file("custom.csv", "First Name,Rate,Other Rate,Town\nAnn,12,13,Springfield\n")));
  MapListView& tree = *window->mMapListView;
  auto* const billing = new LegacyListViewItem(row("CustomData"));
  billing->setText(0, "Billing");
  for (char const* title : {"Rate", "Other Rate"}) {
    // The second argument is the row to insert after. In the first pass it is null, in the second
    // it is "Rate", so "Other Rate" ends up below.
    auto* const field = new LegacyListViewItem(billing, billing->firstChild());
    field->setText(0, "New Field");
    field->setText(1, title);
  }
  // The expected value rests on this order, so a change in how rows are inserted is reported here
  // first.
  ASSERT_EQ(billing->firstChild()->nextSibling()->text(1), "Other Rate");
  // Mapped inside a branch that is closed now: still imported.
  row("Home~City")->setText(1, "Town");
  // Guards the premise of the step: had the branch been open, the import of "City" would not show
  // that closed branches count.
  EXPECT_FALSE(row("Home")->isOpen());
  tree.setOpen(row("CustomData"), true);
  tree.setOpen(billing, true);
  window->mImportButton->click();
  std::vector<std::string> const stored = bodies();
  // The file has one data row, so the checks below can all look at stored[0].
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0].find("Springfield"), std::string::npos) << stored[0];
  // Two rows of one path: the one shown lower supplies the value.
  EXPECT_NE(stored[0].find("13"), std::string::npos) << stored[0];
  EXPECT_EQ(stored[0].find("12"), std::string::npos) << stored[0];
  EXPECT_NE(stored[0].find("Billing"), std::string::npos) << stored[0];
  // "Nickname" goes out with no value: its row still carries the old file's title, which is no
  // column of this file.
  EXPECT_NE(stored[0].find(" Nickname \n"), std::string::npos) << stored[0];
}

TEST_F(CsvImportRunsTest, ARefusedRowIsReportedAndTheOthersCanBeUndone)
{
  // Ben's is the second request, so Ann becomes "n1" and Cleo "n3".
  refuseAdding({2});
  open(file("three.csv", kThree));
  window->mImportButton->click();
  ASSERT_EQ(asked.size(), 1u);
  // A report line holds the client ID, the first name, the last name and the reason, separated by
  // tabs. The success text is absent although two contacts were added.
  EXPECT_EQ(asked[0], "Import: The following contacts were not imported properly:\n"
                      "B-2\tBen\tBaker\tThe contact centre refused the contact.\n");
  expectButtons(false, true, true, "two added");

  // The undo gets a refusal as well: Cleo's contact can't be deleted, Ann's can.
  centre.answer("deleteContact", [](ServiceStandIn::Request const& request) {
    return ServiceStandIn::Answer::text(request.param("id") == "n3" ? "The contact is locked." : "200 OK");
  });
  asked.clear();
  window->mUndoButton->click();
  std::vector<ServiceStandIn::Request> const deletes = centre.requestsFor("deleteContact");
  // Ben was never added, so there is nothing of his to delete.
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_EQ(deletes[0].param("id"), "n1");
  EXPECT_EQ(deletes[1].param("id"), "n3");
  // Two deletions were asked for and one succeeded; the summary counts successes.
  EXPECT_EQ(asked, (std::vector<std::string>{"Undo: 1 contacts have been deleted successfully."}));
}

// Three windows, each with a mapping or a value that the contact rejects before anything is sent
// for that row.
TEST_F(CsvImportRunsTest, ValuesTheContactCannotTakeFailTheirRowOnly)
{
  // The column titled Home lands on the branch row "Home", which holds no value.
  open(file("branch.csv", "First Name,Home\nAnn,x\n"));
  EXPECT_EQ(mapped("Home"), "Home");
  window->mImportButton->click();
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  // The client ID and the last name are not mapped, so their places in the line stay empty and the
  // tabs around them remain.
  EXPECT_EQ(asked, (std::vector<std::string>{"Import: The following contacts were not imported properly:\n\tAnn\t\t"
                                             "\"Home\" is a branch of records or fields and takes no value.\n"}));
  // With no contact added there is nothing to undo, and Import is off as after every finished run
  // here.
  expectButtons(false, false, true, "none added");

  // A custom-data branch with a field below it, a drop can map too.
  asked.clear();
  open(file("custom.csv", "First Name,Rate\nAnn,1\n"));
  auto* const billing = new LegacyListViewItem(row("CustomData"));
  billing->setText(0, "Billing");
  (new LegacyListViewItem(billing))->setText(0, "Rate");
  // The slot is called as a drop from inside the program would call it: the leading "~" is cut
  // from the title, and without the last argument true the call would change nothing.
  window->mMapListView->onQtItemDropped("~Rate", "CustomData~Billing", 0, true);
  // The root row can be mapped the same way, although it can't be typed into.
  window->mMapListView->onQtItemDropped("~Rate", "CustomData", 0, true);
  window->mImportButton->click();
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("\"CustomData\" is a branch"), std::string::npos) << asked[0];

  // A text the attribute refuses fails only its own row.
  asked.clear();
  // "Contact Medium" takes a whole number: 4 and 6 pass, "by post" doesn't.
  open(file("mixed.csv", "First Name,Contact Medium\nAnn,4\nBen,by post\nCy,6\n"));
  window->mImportButton->click();
  EXPECT_EQ(centre.requestsFor("addContact").size(), 2u);
  ASSERT_EQ(asked.size(), 1u);
  // rfind with position 0 tests the beginning of the text, which leaves the rest of the parser's
  // message open.
  EXPECT_EQ(asked[0].rfind("Import: The following contacts were not imported properly:\n\tBen\t\t"
                           "Error: expected an integer instead of \"by",
                           0),
            0u)
    << asked[0];
  // One line break ends the heading and one ends Ben's line, so no other row is reported.
  EXPECT_EQ(std::count(asked[0].begin(), asked[0].end(), '\n'), 2) << asked[0];
  expectButtons(false, true, true, "two added");
}

// Cancels an import and then its undo from inside the service's answers, which is when a run is
// certain to be under way.
TEST_F(CsvImportRunsTest, CancelEndsTheRunAfterTheCurrentRow)
{
  open(file("many.csv", "First Name\nA\nB\nC\nD\nE\n"));
  centre.answer("addContact", [this](ServiceStandIn::Request const&) {
    int const number = ++adds;
    // The cancel is queued on the GUI thread during the second request and doesn't hold up its
    // answer, so that contact is still added.
    if (number == 2)
      onGuiThread([this] {
        auto* const progress = window->findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->labelText(), "Importing the contacts...");
        // One step for each of the five data rows.
        EXPECT_EQ(progress->maximum(), 5);
        EXPECT_FALSE(progress->isModal());
        // The dialog isn't modal, so the window itself has to turn its commands off for the time
        // of the run.
        expectButtons(false, false, false, "import run in progress");
        saveScreenshot(*progress, "importing");
        progress->cancel();
      });
    std::string const id = "n" + std::to_string(number);
    return ServiceStandIn::Answer::text("200 OK~~jo~~" + id + "~~" + id + "~~");
  });
  window->mImportButton->click();
  size_t const sent = centre.requestsFor("addContact").size();
  EXPECT_GE(sent, 2u);
  // Between two and four requests are accepted: the queued cancel may take effect after the second
  // row or a little later, but before the file's end.
  EXPECT_LT(sent, 5u);
  // The number comes from the requests really sent, and a cancelled run still reports it as a
  // success.
  EXPECT_EQ(asked, (std::vector<std::string>{"Import: Congratulations! " + std::to_string(sent) +
                                             " contacts have been imported successfully."}));
  expectButtons(false, true, true, "cancelled with contacts added");

  // A cancelled undo leaves the rest, and Undo stays off.
  asked.clear();
  centre.answer("deleteContact", [this](ServiceStandIn::Request const&) {
    onGuiThread([this] {
      // Every deletion queues one of these calls, and a late one may find the progress dialog
      // gone, hence the test instead of an assertion.
      if (auto* const progress = window->findChild<QProgressDialog*>()) {
        EXPECT_EQ(progress->labelText(), "Undo the importing...");
        expectButtons(false, false, false, "undo run in progress");
        progress->cancel();
      }
    });
    return ServiceStandIn::Answer::text("200 OK");
  });
  window->mUndoButton->click();
  EXPECT_LT(centre.requestsFor("deleteContact").size(), sent);
  // How many contacts were deleted depends on timing, so the box is counted and its text left
  // alone.
  ASSERT_EQ(asked.size(), 1u);
  // Undo goes off although some contacts remain, so the remainder can't be undone by a second
  // click.
  expectButtons(true, false, true, "cancelled undo");
}

TEST_F(CsvImportRunsTest, AWindowClosedDuringARunClosesWhenTheRunEnds)
{
  open(file("three.csv", kThree));
  centre.answer("addContact", [this](ServiceStandIn::Request const&) {
    int const number = ++adds;
    // Asks for the close during the first of three requests, so that two rows are still to come.
    if (number == 1)
      onGuiThread([this] {
        window->close();
        // Destroying the window here would pull it from under the run that is using it, so the
        // close has to wait.
        EXPECT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible()) << "the run still goes on";
      });
    std::string const id = "n" + std::to_string(number);
    return ServiceStandIn::Answer::text("200 OK~~jo~~" + id + "~~" + id + "~~");
  });
  window->mImportButton->click();
  // The close doesn't act as a cancel: the other rows are sent and the summary is still shown.
  EXPECT_EQ(centre.requestsFor("addContact").size(), 3u);
  EXPECT_EQ(asked, (std::vector<std::string>{"Import: Congratulations! 3 contacts have been imported successfully."}));
  EXPECT_TRUE(eventually([this] { return window.isNull(); }));
}

// Lets the summary boxes really appear, where the other tests compare the texts recorded in
// `asked`.
TEST_F(CsvImportRunsTest, TheSummaryBoxesAsShown)
{
  refuseAdding({2});
  open(file("three.csv", kThree));
  // The plain answerer is taken away so that the questions reach the dialog answerer below as real
  // message boxes.
  ModalQuestion::SetAnswerer(nullptr);
  std::vector<std::string> shown;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const box = dynamic_cast<QMessageBox*>(&dialog);
    // A failed ASSERT leaves just this lambda, not the test; the count of shown boxes further down
    // would then fail too.
    ASSERT_NE(box, nullptr);
    shown.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    // The number is taken after the box has been added, so the pictures are numbered from 1 and
    // don't overwrite each other.
    saveScreenshot(*box, box->windowTitle().toStdString() + std::to_string(shown.size()));
    box->accept();
  });
  window->mImportButton->click();
  window->mUndoButton->click();
  window->setFile(QString::fromStdString(file("one.csv", "First Name\nAnn\n")));
  // This is the fourth "addContact" of the test; the service refuses the second alone, so Ann is
  // added.
  window->mImportButton->click();
  ModalQuestion::SetDialogAnswerer(nullptr);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].rfind("Import: The following contacts were not imported properly:\nB-2\tBen", 0), 0u) << shown[0];
  // Three rows less the refused one.
  EXPECT_EQ(shown[1], "Undo: 2 contacts have been deleted successfully.");
  EXPECT_EQ(shown[2], "Import: Congratulations! 1 contacts have been imported successfully.");
}

TEST_F(CsvImportRunsTest, TheOneAddressOfARowIsItsPreferredEMailAndTwoLeaveTheChoiceOpen)
{
  // One row for each combination of the two addresses: work alone, home alone, both and neither.
  open(file("mail.csv", "First Name,Work Email,Home Email\n"
                        "Ann,ann@work.example,\n"
                        "Ben,,ben@home.example\n"
                        "Cy,cy@work.example,cy@home.example\n"
                        "Dee,,\n"));
  window->mImportButton->click();
  std::vector<std::string> const stored = bodies();
  ASSERT_EQ(stored.size(), 4u);
  // The expected preference by row. Both addresses and no address lead to the same value, since in
  // neither case is there a single address to choose.
  char const* const preferred[] = {"(kPreferWorkEmail)", "(kPreferHomeEmail)", "(kPreferNoEmail)", "(kPreferNoEmail)"};
  for (size_t row = 0; row < stored.size(); ++row) {
    size_t const start = stored[row].find("PreferredEmail ");
    ASSERT_NE(start, std::string::npos) << stored[row];
    // Cut down to the one line, so that a match elsewhere in the stored contact can't satisfy the
    // check.
    std::string const line = stored[row].substr(start, stored[row].find('\n', start) - start);
    // The message counts rows from 1, as they stand in the file below its titles.
    EXPECT_NE(line.find(preferred[row]), std::string::npos) << "row " << row + 1 << ": " << line;
  }
}
