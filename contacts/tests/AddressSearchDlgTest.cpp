// The company and home searches against the stand-in contact centre: the search types, the
// company search held on the server while the dialog stays open and disabled with its waiting
// row, its completion, a second search, OK with one row, bad answers shown in the "Error" box, the
// dialog destroyed while its worker waits; the home search run modally, keeping its rows after a
// failure; and the cells of both lists.
#include "contacts/CompanyListView.h"
#include "contacts/CompanySearchDlg.h"
#include "contacts/HomeListView.h"
#include "contacts/HomeSearchDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "objectwidgets/SmartListViewItem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <string>
#include <thread>
#include <vector>

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

QStringList itemsOf(QComboBox const* box)
{
  QStringList items;
  for (int index = 0; index < box->count(); ++index)
    items << box->itemText(index);
  return items;
}

std::vector<std::string> rowOf(LegacyListViewItem const* row, int columns)
{
  std::vector<std::string> texts;
  for (int column = 0; column < columns; ++column)
    texts.push_back(row->text(column).toStdString());
  return texts;
}

std::vector<std::string> firstColumn(AddressListView const* list)
{
  std::vector<std::string> texts;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    texts.push_back(row->text(0).toStdString());
  return texts;
}

} // namespace

class AddressSearchDlgTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    // An office and a home of their own beside the three Smith & Co contacts.
    xcptref<Contact> const acme = sampleContact("404");
    xcptref<Office> const office = acme->getOffice();
    modify(office)->setValue(Office::kCompanyName, "<b>Acme</b>");
    modify(office)->setAddress("7 Rue Neuve", nullptr);
    modify(office)->setValue(Address::kCity, "Lyon");
    modify(office)->setValue(Office::kFaxNumber, "555-0404");
    xcptref<Home> const home = acme->getHome();
    modify(home)->setAddress("3 Oak Ave", "Flat 2");
    modify(home)->setValue(Address::kCity, "Oakville");
    modify(home)->setValue(Address::kZip, "99501");
    centre.putContact("404", exported(xcptref<SmartObject>(acme)));
  }

  // Starts a company search for the text with the query, held on the server until release.
  void startHeldSearch(CompanySearchDlg& dialog, QString const& query, QString const& text)
  {
    centre.hold("searchOffice");
    dialog.mSearchTypeComboBox->setCurrentIndex(dialog.mSearchTypeComboBox->findText(query));
    dialog.mSearchForLineEdit->setText(text);
    dialog.mSearchPushButton->click();
    ASSERT_TRUE(eventually([this] { return centre.heldCount() == 1; }));
  }

  static bool idle(CompanySearchDlg const& dialog) { return dialog.mSearchPushButton->isEnabled(); }
};

TEST_F(AddressSearchDlgTest, TheCompanySearchRunsOnAWorkerWhileTheDialogStaysOpenAndWaiting)
{
  QPointer<CompanySearchDlg> dialog(new CompanySearchDlg());
  dialog->show();
  EXPECT_EQ(dialog->objectName(), "CompanySearchDlgBase");
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  // The queries come as the children of the answer, which keeps them by name.
  EXPECT_EQ(itemsOf(dialog->mSearchTypeComboBox), QStringList({"City", "Company Name", "Zip"}));
  EXPECT_EQ(dialog->mListView->childCount(), 0);
  EXPECT_GE(dialog->width(), 551);

  startHeldSearch(*dialog, "Company Name", "Smith & Co");
  EXPECT_TRUE(dialog->isSearching());
  EXPECT_EQ(firstColumn(dialog->mListView), std::vector<std::string>{"syncing with server..."});
  for (QWidget* disabled : {static_cast<QWidget*>(dialog->mSearchTypeComboBox),
                            static_cast<QWidget*>(dialog->mSearchForLineEdit),
                            static_cast<QWidget*>(dialog->mSearchPushButton),
                            static_cast<QWidget*>(dialog->mOKPushButton),
                            static_cast<QWidget*>(dialog->mCancelPushButton)})
    EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
  EXPECT_TRUE(dialog->mHelpPushButton->isEnabled());
  EXPECT_TRUE(dialog->mListView->isEnabled());
  // Neither the close box nor Cancel closes it while the worker runs.
  EXPECT_FALSE(dialog->close());
  dialog->onCancelClicked();
  QApplication::processEvents();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());

  centre.release("searchOffice");
  ASSERT_TRUE(eventually([&] { return idle(*dialog); }));
  EXPECT_FALSE(dialog->isSearching());
  EXPECT_EQ(firstColumn(dialog->mListView), (std::vector<std::string>{"Smith & Co", "Smith & Co", "Smith & Co"}));
  EXPECT_EQ(rowOf(dialog->mListView->firstChild(), 6),
            (std::vector<std::string>{"Smith & Co", "9 Main St, Suite 4", "Springfield", "IL", "62701", ""}));
  std::vector<Request> const searches = centre.requestsFor("searchOffice");
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].param("search"), "Smith & Co");
  EXPECT_EQ(searches[0].param("query"), "Company Name");
  // The columns that fit their texts grow as they are first painted.
  dialog->grab();
  QApplication::processEvents();
  saveScreenshot(*dialog, "CompanySearchDlg-results");

  // A second search replaces the rows; OK without a selection takes the only row.
  dialog->mSearchForLineEdit->setText("<b>");
  dialog->mSearchPushButton->click();
  ASSERT_TRUE(eventually([&] { return idle(*dialog); }));
  ASSERT_EQ(dialog->mListView->childCount(), 1);
  // Values are plain text, an office without a second line has no trailing ", ".
  EXPECT_EQ(rowOf(dialog->mListView->firstChild(), 6),
            (std::vector<std::string>{"<b>Acme</b>", "7 Rue Neuve", "Lyon", "IL", "62701", "555-0404"}));
  QSignalSpy shared(dialog.data(), &CompanySearchDlg::companySearchOKClicked);
  dialog->mOKPushButton->click();
  ASSERT_EQ(shared.count(), 1);
  OfficeRef const office = shared.at(0).at(0).value<OfficeRef>();
  ASSERT_FALSE(office.isNull());
  EXPECT_STREQ(office->getXString(Office::kCompanyName, "").getConst(), "<b>Acme</b>");
  ASSERT_TRUE(eventually([&] {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }));
  EXPECT_TRUE(asked.empty());
}

TEST_F(AddressSearchDlgTest, OkWithSeveralRowsAndNoSelectionOnlyCloses)
{
  QPointer<CompanySearchDlg> dialog(new CompanySearchDlg());
  dialog->show();
  dialog->mSearchTypeComboBox->setCurrentText("Company Name");
  dialog->mSearchForLineEdit->setText("Smith");
  dialog->mSearchPushButton->click();
  ASSERT_TRUE(eventually([&] { return idle(*dialog); }));
  ASSERT_EQ(dialog->mListView->childCount(), 3);
  QSignalSpy shared(dialog.data(), &CompanySearchDlg::companySearchOKClicked);
  dialog->mOKPushButton->click();
  EXPECT_EQ(shared.count(), 0);
  ASSERT_TRUE(eventually([&] {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }));
}

TEST_F(AddressSearchDlgTest, ABadSearchAnswerShowsTheErrorAndLeavesOnlyTheWaitingRow)
{
  struct Case
  {
    char const* what;
    Answer answer;
    char const* shown;
  };
  xcptref<SmartObject> const wrongClass(new SmartObject());
  modify(wrongClass)->addChild("c1", xcptref<SmartObject>(sampleContact("c1")));
  std::vector<Case> const cases = {
    {"empty", Answer::text(""), "Received no content from the server."},
    {"not an export", Answer::text("Search refused: no such query"), "Search refused: no such query"},
    {"of the wrong class", Answer::text(exported(wrongClass)), "where an office was due"},
    {"refused", Answer::text("Internal error", "500 Internal Server Error"), "Internal error"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    asked.clear();
    centre.answer("searchOffice", [answer = each.answer](Request const&) { return answer; });
    QPointer<CompanySearchDlg> dialog(new CompanySearchDlg());
    dialog->show();
    dialog->mSearchPushButton->click();
    ASSERT_TRUE(eventually([&] { return idle(*dialog); }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("Error: ", 0), 0u) << asked[0];
    EXPECT_NE(asked[0].find(each.shown), std::string::npos) << asked[0];
    EXPECT_EQ(firstColumn(dialog->mListView), std::vector<std::string>{"syncing with server..."});
    QSignalSpy shared(dialog.data(), &CompanySearchDlg::companySearchOKClicked);
    dialog->mListView->setSelected(dialog->mListView->firstChild(), true);
    dialog->mOKPushButton->click();
    EXPECT_EQ(shared.count(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
  }
}

TEST_F(AddressSearchDlgTest, QueriesThatCannotBeFetchedLeaveTheSearchTypesEmpty)
{
  for (char const* function : {"getOfficeQueries", "getHomeQueries"})
    centre.answer(function, [](Request const&) { return Answer::text("Not today"); });
  auto* const company = new CompanySearchDlg();
  EXPECT_EQ(company->mSearchTypeComboBox->count(), 0);
  delete company;
  auto* const home = new HomeSearchDlg();
  EXPECT_EQ(home->mSearchTypeComboBox->count(), 0);
  delete home;
  EXPECT_EQ(asked, (std::vector<std::string>{"Error: Not today", "Error: Not today"}));
}

TEST_F(AddressSearchDlgTest, ADialogDestroyedDuringASearchWaitsForItsWorker)
{
  auto* const dialog = new CompanySearchDlg();
  dialog->show();
  startHeldSearch(*dialog, "City", "Lyon");
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    centre.release("searchOffice");
  });
  delete dialog;
  releaser.join();
  QApplication::processEvents();
  EXPECT_EQ(centre.requestsFor("searchOffice").size(), 1u);
}

TEST_F(AddressSearchDlgTest, TheHomeSearchRunsModallyAndKeepsItsRowsAfterAFailure)
{
  std::vector<HomeRef> chosen;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto& dialog = dynamic_cast<HomeSearchDlg&>(shown);
    EXPECT_EQ(dialog.objectName(), "HomeSearchDlgBase");
    EXPECT_EQ(itemsOf(dialog.mSearchTypeComboBox), QStringList({"City", "Zip"}));
    EXPECT_EQ(dialog.mListView->columnText(0).trimmed(), "Address");
    QObject::connect(&dialog, &HomeSearchDlg::homeSearchOKClicked, [&](HomeRef home) { chosen.push_back(home); });
    dialog.mSearchForLineEdit->setText("Oak");
    dialog.mSearchPushButton->click();
    ASSERT_EQ(dialog.mListView->childCount(), 1);
    EXPECT_EQ(rowOf(dialog.mListView->firstChild(), 5),
              (std::vector<std::string>{"3 Oak Ave, Flat 2", "Oakville", "", "99501", "555-0199"}));
    dialog.grab();
    QApplication::processEvents();
    saveScreenshot(dialog, "HomeSearchDlg-results");
    // A failed search keeps the rows, and OK still shares the home.
    centre.answer("searchHome", [](Request const&) { return Answer::text("No way"); });
    dialog.mSearchPushButton->click();
    EXPECT_EQ(dialog.mListView->childCount(), 1);
    dialog.mOKPushButton->click();
  });
  auto* const dialog = new HomeSearchDlg();
  QPointer<HomeSearchDlg> const alive(dialog);
  EXPECT_EQ(ModalQuestion::Run(dialog), QDialog::Accepted);
  EXPECT_TRUE(alive.isNull());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_STREQ(chosen[0]->getXString(Address::kCity, "").getConst(), "Oakville");
  EXPECT_EQ(asked, std::vector<std::string>{"Error: No way"});
  std::vector<Request> const searches = centre.requestsFor("searchHome");
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[0].param("query"), "City");
  EXPECT_EQ(searches[0].param("search"), "Oak");

  ModalQuestion::SetDialogAnswerer(nullptr);
}

TEST_F(AddressSearchDlgTest, TheHomeSearchSharesNothingOnCancelOrWithSeveralRowsAndNoSelection)
{
  std::vector<HomeRef> chosen;
  for (bool cancel : {true, false}) {
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      auto& dialog = dynamic_cast<HomeSearchDlg&>(shown);
      QObject::connect(&dialog, &HomeSearchDlg::homeSearchOKClicked, [&](HomeRef home) { chosen.push_back(home); });
      dialog.mSearchPushButton->click();
      EXPECT_EQ(dialog.mListView->childCount(), 4);
      (cancel ? dialog.mCancelPushButton : dialog.mOKPushButton)->click();
    });
    EXPECT_EQ(ModalQuestion::Run(new HomeSearchDlg()), cancel ? QDialog::Rejected : QDialog::Accepted);
  }
  EXPECT_TRUE(chosen.empty());
  ModalQuestion::SetDialogAnswerer(nullptr);
}
