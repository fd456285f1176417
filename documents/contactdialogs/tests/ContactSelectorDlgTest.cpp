// The contact selector against the real contact data: its searches through the outbox to the contact
// centre's stand-in, the refill on its own key only, the selection kept, the count label, the result
// collection, the query list and the caller's flags.
#include "documents/contactdialogs/ContactSelectorDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "objectwidgets/SmartListView.h"
#include "utility/Buffer.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Walks the rows in the order the list shows them, so a test can compare the sorting as well as
// the contents. Column 0 holds the first name.
std::vector<std::string> selectorNames(SmartListView const* list, bool selectedOnly)
{
  std::vector<std::string> names;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    if (!selectedOnly || row->isSelected())
      names.push_back(row->text(0).toStdString());
  return names;
}

std::string selectorResultName(SmartRef const& result)
{
  // getName writes into the buffer; the text is copied into the returned string before the buffer
  // goes.
  Buffer name;
  result->getName(name);
  return name.getConst();
}

} // namespace

// Fixture for the selector: it loads the queries, then gives the tests one helper that searches
// through the dialog and one that selects by contact identifier.
class ContactSelectorDlgTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    // Loaded before a dialog is built, so that its query box has the "Last Name" entry searchIn
    // chooses.
    fetchQueries();
  }

  // Searches the last names beginning with text in the dialog and waits until its list shows
  // rows rows.
  void searchIn(ContactSelectorDlg& dialog, char const* text, size_t rows)
  {
    dialog.mQueryComboBox->setCurrentText("Last Name");
    dialog.mSearchForLineEdit->setText(text);
    dialog.onSearchClicked();
    // Both conditions are needed: an empty outbox does not show that the list was refilled, and
    // the row count could still be that of an earlier search. A failure here ends this helper, not
    // the calling test.
    ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && selectorNames(dialog.mContactListView, false).size() == rows; }));
  }

  void select(ContactSelectorDlg& dialog, std::initializer_list<char const*> names)
  {
    // Cleared first, so that the names given are the whole selection; an empty list leaves nothing
    // selected.
    dialog.mContactListView->clearSelection();
    XStringList ids;
    for (char const* name : names)
      ids.addLast(name);
    dialog.mContactListView->selectItemsWithSmartNames(ids, false);
    // Called directly, so the count label and the default button match the selection before a test
    // looks at them.
    dialog.contactListViewSelectionChanged();
  }
};

TEST_F(ContactSelectorDlgTest, AResultRefillsTheDialogOnlyForItsOwnKey)
{
  ContactSelectorDlg dialog;
  EXPECT_EQ(dialog.objectName(), "ContactSelectorDlg");
  EXPECT_EQ(dialog.windowTitle(), "Contact Selector Dialog");
  EXPECT_TRUE(selectorNames(dialog.mContactListView, false).empty());
  dialog.show();
  searchIn(dialog, "Smith", 2);
  EXPECT_EQ(selectorNames(dialog.mContactListView, false), (std::vector<std::string>{"Ann", "Bob"}));
  saveScreenshot(dialog, "listed");

  // Another window's search does not touch this list.
  dialog.mContactListView->clear();
  QLineEdit otherLine;
  QComboBox otherQueries;
  otherQueries.addItem("Last Name");
  otherLine.setText("Jones");
  ContactSelectorDlg::Search(&otherLine, &otherQueries, "ContactSelectorDlgOther");
  ASSERT_TRUE(eventually([] {
    // Waits until the other key's result has really arrived; checking the list earlier would prove
    // nothing.
    return outboxIsEmpty() && !RuzizorEdezivu::Get().getContactSummaries("ContactSelectorDlgOther").isNull();
  }));
  EXPECT_TRUE(selectorNames(dialog.mContactListView, false).empty());

  // A second dialog of the same name opens with the stored result.
  ContactSelectorDlg again;
  // The result is kept under the dialog's own name, so neither clearing the first list nor the
  // later search for "Jones" affects it: both Smiths appear.
  EXPECT_EQ(selectorNames(again.mContactListView, false).size(), 2u);
}

TEST_F(ContactSelectorDlgTest, RefillingKeepsTheSelectionAndCurrentRowWhateverTheOrder)
{
  ContactSelectorDlg dialog;
  searchIn(dialog, "S", 2);
  SmartListView* const list = dialog.mContactListView;
  list->setSorting(0, true);
  // The current row (101, Ann) and the selected row (202, Bob) differ on purpose, so the refill
  // cannot pass by restoring one in place of the other.
  list->setItemWithSmartNameAsCurrent("101");
  select(dialog, {"202"});
  // Ascending gave Ann, Bob; descending turns the rows round, so a selection kept by position
  // instead of by name would end up on the wrong contact.
  list->setSorting(0, false);
  ContactSelectorDlg::UpdateContactList(list, "ContactSelectorDlg");
  EXPECT_EQ(selectorNames(list, false), (std::vector<std::string>{"Bob", "Ann"}));
  EXPECT_EQ(selectorNames(list, true), std::vector<std::string>{"Bob"});
  EXPECT_EQ(list->getCurrentName(), "101");
}

TEST_F(ContactSelectorDlgTest, TheCountLabelCountsTheSelectedContactsExceptWhileSyncing)
{
  ContactSelectorDlg dialog;
  searchIn(dialog, "S", 2);
  select(dialog, {"101"});
  EXPECT_EQ(dialog.mStatusLabel->text(), "1 contact selected");
  EXPECT_TRUE(dialog.mOKButton->isDefault());
  select(dialog, {"101", "202"});
  EXPECT_EQ(dialog.mStatusLabel->text(), "2 contacts selected");
  // The default button follows the last action: selecting makes it OK, and typing a search text
  // makes it Search.
  dialog.searchForLineEditTextChanged("x");
  EXPECT_TRUE(dialog.mSearchButton->isDefault());
  select(dialog, {});
  EXPECT_EQ(dialog.mStatusLabel->text(), "");
  select(dialog, {"101"});
  // While the list shows that it is syncing, whatever selectAll picks is no contact, so the label
  // must stay empty.
  dialog.mContactListView->showSyncingWithServer();
  dialog.mContactListView->selectAll(true);
  dialog.contactListViewSelectionChanged();
  EXPECT_EQ(dialog.mStatusLabel->text(), "");
}

TEST_F(ContactSelectorDlgTest, OKEmitsTheSelectedSummariesNamedByTheContext)
{
  ContactSelectorDlg dialog;
  std::vector<SmartRef> emitted;
  QObject::connect(&dialog, &ContactSelectorDlg::contactSelected, [&](SmartRef const& contacts) { emitted.push_back(contacts); });
  // With nothing selected OK still emits a collection, without children. Its name joins contact
  // name, project and task with tildes, so three empty parts give "~~".
  dialog.onOKClicked();
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(selectorResultName(emitted[0]), "~~");
  EXPECT_EQ(emitted[0]->getNumChildren(), 0u);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  searchIn(dialog, "S", 2);
  dialog.setContactName("Ann");
  dialog.setProjectID("p1");
  dialog.setTaskID("t2");
  select(dialog, {"101", "202"});
  // A double click acts as OK on the whole selection: the first row is passed, yet both 101 and
  // 202 are emitted.
  dialog.contactListViewDoubleClicked(dialog.mContactListView->firstChild());
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_EQ(selectorResultName(emitted[1]), "Ann~p1~t2");
  EXPECT_EQ(childNamesOf(emitted[1]), (std::vector<std::string>{"101", "202"}));

  // Cancel changes the result but emits nothing, so the count stays at 2.
  dialog.onCancelClicked();
  EXPECT_EQ(emitted.size(), 2u);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ContactSelectorDlgTest, TheStoredQueryMustMatchAnEntryExactly)
{
  QComboBox queries;
  QLineEdit searchFor;
  // "last name" differs from the entry "Last Name" in case alone. That is no match, so the box
  // shows "Account Executive", while the stored search text is filled in all the same.
  VedureraZeraruv::SetSearchQuerySettings(session, "K", "last name", "Smi");
  ContactSelectorDlg::UpdateQueryList(&queries, &searchFor, nullptr, "K");
  ASSERT_EQ(queries.count(), 3);
  EXPECT_EQ(queries.currentText(), "Account Executive");
  EXPECT_EQ(searchFor.text(), "Smi");

  VedureraZeraruv::SetSearchQuerySettings(session, "K", "Last Name", "Smith");
  ContactSelectorDlg::UpdateQueryList(&queries, &searchFor, nullptr, "K");
  EXPECT_EQ(queries.count(), 3) << "refilled, not added to";
  EXPECT_EQ(queries.currentText(), "Last Name");
  EXPECT_EQ(searchFor.text(), "Smith");

  // A query named by the caller wins over the stored one, which is still "Last Name" for this key.
  ContactSelectorDlg::UpdateQueryList(&queries, &searchFor, "Account Executive", "K");
  EXPECT_EQ(queries.currentText(), "Account Executive");

  // Nothing stored: "Company Name".
  ContactSelectorDlg::UpdateQueryList(&queries, &searchFor, nullptr, "Fresh");
  EXPECT_EQ(queries.currentText(), "Company Name");
  EXPECT_TRUE(asked.empty());
}

TEST_F(ContactSelectorDlgTest, TheCallersFlagsNeverReachTheDialog)
{
  QWidget owner;
  // The unique_ptr owns the dialog, so a dialog that deleted itself on closing would be deleted
  // twice. It is declared after its parent and so goes first, which also takes it off the parent's
  // list of children.
  auto const dialog = std::make_unique<ContactSelectorDlg>(&owner, true, "Picker", unsigned(Qt::WA_DeleteOnClose));
  EXPECT_EQ(dialog->objectName(), "Picker");
  EXPECT_TRUE(dialog->isModal());
  EXPECT_FALSE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(dialog->mContactListView->selectionMode(), LegacyListView::Single);
  dialog->setAlternateCaption("Pick a client");
  EXPECT_EQ(dialog->windowTitle(), "Pick a client");
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    saveScreenshot(shown, "shown");
    static_cast<ContactSelectorDlg&>(shown).mOKButton->click();
  });
  EXPECT_EQ(ModalQuestion::Run(dialog.get()), QDialog::Accepted);
  // The answerer is static, and this fixture has no TearDown of its own to reset it.
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(dialog->objectName(), "Picker") << "still there for its caller to delete";
}
