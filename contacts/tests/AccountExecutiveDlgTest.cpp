// The account executive dialog on a real contacts panel against the stand-in contact centre: choose
// and change modes, the confirmations answered Yes and No, the stored query settings and their
// first-use defaults, and the geometry kept under the dialog's name.
#include "contacts/AccountExecutiveDlg.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Office.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <utility>

// Runs each dialog with the queries already fetched and with every confirmation recorded and
// answered by the fixture, so that no test stops at a modal box.
class AccountExecutiveDlgTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    fetchQueries();
    // Each question is kept as "caption: text" and gets the value answer has at that moment. The
    // lambda reads it through this, so a test can switch from No to Yes halfway.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{answer, 0, {}};
    });
  }

  void TearDown() override
  {
    // Runs after every test, although only the company test at the end initialises the cache. It
    // comes first, while the base fixture is still up.
    ResourceCache::DestroyPrimary();
    ContactListTest::TearDown();
  }

  // Expects a dialog that holds a ContactsPanel; findChild looks for it at any depth.
  static ContactListView* listOf(AccountExecutiveDlg& dialog)
  {
    return dialog.findChild<ContactsPanel*>()->getContactListView();
  }

  // Waits until the dialog's search has filled its list with rows.
  static void waitForRows(AccountExecutiveDlg& dialog, int rows)
  {
    // Both conditions are needed: an empty outbox does not show that the rows have arrived, and
    // the right count could be left from an earlier search. A failed ASSERT leaves only this
    // helper, so the calling test goes on after a timeout.
    ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && listOf(dialog)->topLevelItemCount() == rows; }));
  }

  // Finds the row by the contact's identifier and returns it, so that a test can emit
  // doubleClicked with the same row.
  static SmartListViewItem* select(AccountExecutiveDlg& dialog, char const* id)
  {
    SmartListViewItem* const row = listOf(dialog)->getItemWithSmartName(id);
    listOf(dialog)->setSelected(row, true);
    return row;
  }

  // Reads the query and text stored under the dialog's name, so the tests compare what was kept
  // and not what the widgets show.
  static std::pair<std::string, std::string> storedSearch(SmartManager& db)
  {
    XString query;
    XString text;
    VedureraZeraruv::GetSearchQuerySettings(db, "AccountExecutiveDlg", query, text, nullptr, nullptr);
    return {query.getConst(), text.getConst()};
  }

  // Yes unless a test changes it. GoogleTest builds a new fixture for each test, so a change does
  // not carry over.
  QMessageBox::StandardButton answer = QMessageBox::Yes;
};

TEST_F(AccountExecutiveDlgTest, ChooseModePicksTheContactByDoubleClickAndStoresTheSearch)
{
  AccountExecutiveDlg dialog(nullptr, nullptr, "Mine");
  dialog.show();
  // The "Mine" passed above does not become the object name, the name under which storedSearch
  // reads the settings.
  EXPECT_EQ(dialog.objectName(), "AccountExecutiveDlg");
  EXPECT_EQ(dialog.windowTitle(), "Account Executive");
  // Nothing stored yet: the company-name query, searched at once.
  waitForRows(dialog, 3);
  EXPECT_EQ(centre.requestsFor("searchContacts").at(0).param("query"), "Company Name");
  EXPECT_EQ(dialog.mCurrentAccountExecutive->text(), "none");
  // Without a current executive there is nothing to change or remove, so both buttons stay hidden,
  // and OK waits for a selection.
  EXPECT_TRUE(dialog.mChangeExecutiveButton->isHidden());
  EXPECT_TRUE(dialog.mRemoveExecutiveButton->isHidden());
  EXPECT_FALSE(dialog.mOK->isEnabled());
  saveScreenshot(dialog, "choose");

  auto* const panel = dialog.findChild<ContactsPanel*>();
  // These values differ from the first search's "Company Name", so the check at the end shows that
  // accepting stores what the fields hold at that moment.
  panel->mQueryComboBox->setCurrentText("Last Name");
  panel->mSearchForLineEdit->setText("Smith");
  SmartListViewItem* const row = select(dialog, "202");
  EXPECT_TRUE(dialog.mOK->isEnabled());
  // With no executive to replace, a double click accepts at once; asked stays empty below.
  emit listOf(dialog)->doubleClicked(row);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(std::string(dialog.mExecutiveContactID), "202");
  EXPECT_EQ(std::string(dialog.mExecutiveName), "Smithers, Bob");
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(storedSearch(session), std::make_pair(std::string("Last Name"), std::string("Smith")));

  // The next dialog starts with them and searches at once.
  AccountExecutiveDlg next;
  // Two rows instead of the default search's three: the count alone already tells the stored
  // search from the first-use one.
  waitForRows(next, 2);
  auto const searches = centre.requestsFor("searchContacts");
  EXPECT_EQ(searches.back().param("query"), "Last Name");
  EXPECT_EQ(searches.back().param("search"), "Smith");
}

TEST_F(AccountExecutiveDlgTest, ACallersPromptStaysAndOkWithoutSelectionIsDisabled)
{
  AccountExecutiveDlg dialog;
  // Set before the rows arrive, so the later check covers both the filling of the list and the
  // selection: neither may overwrite the prompt.
  dialog.mCurrentAccountExecutive->setText("Select below");
  waitForRows(dialog, 3);
  select(dialog, "101");
  EXPECT_EQ(dialog.mCurrentAccountExecutive->text(), "Select below");
  // One box is checked and the other left clear, to show that accepting alters neither.
  dialog.mPCSview->setChecked(true);
  dialog.mOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(std::string(dialog.mExecutiveContactID), "101");
  EXPECT_EQ(std::string(dialog.mExecutiveName), "Smith, Ann");
  EXPECT_TRUE(dialog.mPCSview->isChecked());
  EXPECT_FALSE(dialog.mPCSpost->isChecked());
}

TEST_F(AccountExecutiveDlgTest, ChangeModeConfirmsChangeAndRemoveAndNoChangesNothing)
{
  // An identifier in the first argument puts the dialog in change mode. OK is enabled from the
  // start because an executive exists already, while Change waits for a selected row.
  auto dialog = std::make_unique<AccountExecutiveDlg>("303");
  dialog->mCurrentAccountExecutive->setText("Jones, Cy");
  dialog->show();
  waitForRows(*dialog, 3);
  EXPECT_FALSE(dialog->mChangeExecutiveButton->isHidden());
  EXPECT_FALSE(dialog->mChangeExecutiveButton->isEnabled());
  EXPECT_FALSE(dialog->mRemoveExecutiveButton->isHidden());
  EXPECT_TRUE(dialog->mOK->isEnabled());
  SmartListViewItem* const row = select(*dialog, "101");
  EXPECT_TRUE(dialog->mChangeExecutiveButton->isEnabled());
  saveScreenshot(*dialog, "change");

  // Under No, the double click and Remove each ask one question and leave the dialog open with
  // 303. The comparison below also fixes the order and the exact wording of the two questions.
  answer = QMessageBox::No;
  emit listOf(*dialog)->doubleClicked(row);
  dialog->mRemoveExecutiveButton->click();
  EXPECT_EQ(asked, (std::vector<std::string>{
                     "Change Confirmation: Are your sure you want to change the current Account Executive\n to the "
                     "contact you have selected above?",
                     "Remove Confirmation: Are your sure you want to remove the current Account Executive from this "
                     "contact?"}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(std::string(dialog->mExecutiveContactID), "303");

  // The row selected earlier is still selected, so Change can go ahead without a new choice.
  answer = QMessageBox::Yes;
  dialog->mChangeExecutiveButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(std::string(dialog->mExecutiveContactID), "101");
  EXPECT_EQ(std::string(dialog->mExecutiveName), "Smith, Ann");

  // Remove accepts with no executive and leaves the stored search as it was.
  dialog = std::make_unique<AccountExecutiveDlg>("303");
  waitForRows(*dialog, 3);
  // Taken before the field is edited: if Remove stored the criteria, "Jo" would show up in the
  // second reading.
  auto const before = storedSearch(session);
  dialog->findChild<ContactsPanel*>()->mSearchForLineEdit->setText("Jo");
  dialog->mRemoveExecutiveButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->mExecutiveContactID.isEmpty());
  EXPECT_EQ(storedSearch(session), before);

  // OK in change mode keeps the executive and reads its name from the field.
  dialog = std::make_unique<AccountExecutiveDlg>("303");
  dialog->mCurrentAccountExecutive->setText("Jones, Cy");
  // No wait for rows here, since OK in change mode depends neither on the list nor on a selection.
  dialog->mOK->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(std::string(dialog->mExecutiveContactID), "303");
  EXPECT_EQ(std::string(dialog->mExecutiveName), "Jones, Cy");
}

TEST_F(AccountExecutiveDlgTest, CancelStoresNothingAndTheGeometryIsKeptUnderTheDialogsName)
{
  {
    AccountExecutiveDlg dialog(nullptr, nullptr, "Other");
    waitForRows(dialog, 3);
    dialog.findChild<ContactsPanel*>()->mSearchForLineEdit->setText("Jo");
    dialog.resize(810, 420);
    dialog.mCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Nothing was stored earlier in this test, so an empty text means that "Jo" was not written.
    EXPECT_EQ(storedSearch(session).second, "");
  }
  // The first dialog was named "Other" and this one has no name, yet it gets the same size: the
  // constructor's name argument plays no part in where the geometry is kept. The block above has
  // ended, so the first dialog is already destroyed.
  AccountExecutiveDlg again;
  EXPECT_EQ(again.size(), QSize(810, 420));
}

TEST_F(AccountExecutiveDlgTest, AtFirstUseTheSearchIsForTheCompanyOfTheMembersOwnContact)
{
  // jo's own contact, as the firm's organisation lists it.
  postOffice.on("getResourceCache", [](ServiceStandIn::Request const&) {
    xcptref<SmartObject> const firm(new SmartObject());
    xcptref<Contact> const jo(new Contact());
    modify(jo)->setFirstName("Jo");
    // The same "jo" is given to InitializePrimary below; it marks this contact as the member's
    // own.
    modify(jo)->setMember("jo");
    modify(jo->getOffice())->setValue(Office::kCompanyName, "Jo & Partners");
    modify(firm)->setNode("Contacts~c1", xcptref<SmartObject>(jo));
    return ServiceStandIn::Answer::text(exported(firm));
  });
  // The answer is registered before the cache starts and connects, so the first fetch already
  // finds it. The dialog is built only once the data is there, because it picks its defaults while
  // it is constructed.
  ResourceCache::InitializePrimary(session, "jo");
  connect();
  ASSERT_TRUE(eventually([] { return ResourceCache::Get().hasData(); }));

  AccountExecutiveDlg dialog;
  auto* const panel = dialog.findChild<ContactsPanel*>();
  EXPECT_EQ(panel->mQueryComboBox->currentText(), "Company Name");
  EXPECT_EQ(panel->mSearchForLineEdit->text(), "Jo & Partners");
  // The fields can be checked at once, but the search request reaches the centre later and has to
  // be waited for.
  ASSERT_TRUE(eventually([this] { return !centre.requestsFor("searchContacts").empty(); }));
  EXPECT_EQ(centre.requestsFor("searchContacts").back().param("search"), "Jo & Partners");
}
