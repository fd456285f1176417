// The import window: its form, the column list and the attribute tree filled from a file, the
// automatic matching of titles onto attributes, the rename check and the tree's commands.
#include "plugins/csvimport/tests/CsvImportTestSupport.h"

#include "controls/tests/ListViewTestSupport.h"
#include "network/tests/RecordingBrowser.h"
#include "network/ServerComm.h"

#include <QLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Seven columns chosen for their titles: the fifth is blank, "HOME~ZIP" is a path in another case,
// "Zip" stands alone, "Phone" names no attribute and "Home" names a branch.
char const* const kNames = "First Name,Last Name,HOME~ZIP,Zip,,Phone,Home\nAnn,Lee,1,2,3,4,5\n";

// Direct children's names in sibling order, without going deeper. The parent must not be null, so
// a wrong path passed through row() would crash here instead of failing an expectation.
QStringList childrenOf(LegacyListViewItem* parent)
{
  QStringList names;
  for (LegacyListViewItem* child = parent->firstChild(); child; child = child->nextSibling())
    names << child->text(0);
  return names;
}

} // namespace

using CsvImportDlgTest = CsvImportTest;

// Pins the form as users and other code see it: object names, texts, tips, tool bar order and the
// buttons' first state. A changed wording has to be changed here too.
TEST_F(CsvImportDlgTest, TheFormHasItsWidgetsTextsAndToolBar)
{
  CsvImportDlg& dlg = open(file("names.csv", kNames));
  EXPECT_EQ(dlg.objectName(), "CsvImportDlg");
  EXPECT_TRUE(dlg.testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_GE(dlg.width(), 520);
  EXPECT_GE(dlg.height(), 479);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "CSV Import: " + folder + "/names.csv");
  EXPECT_NE(dlg.statusBar(), nullptr);
  EXPECT_EQ(dlg.centralWidget()->objectName(), "qt_central_widget");
  EXPECT_EQ(dlg.centralWidget()->layout()->objectName(), "CsvImportDlgBaseLayout");
  EXPECT_EQ(dlg.Splitter2->orientation(), Qt::Horizontal);
  EXPECT_EQ(dlg.Splitter2->widget(0), dlg.mTitleListView);
  EXPECT_EQ(dlg.Splitter2->widget(1), dlg.mMapListView);
  EXPECT_EQ(dlg.mTitleListView->minimumWidth(), 160);
  EXPECT_EQ(dlg.mTitleListView->columnText(0), "Import File Column");
  EXPECT_EQ(dlg.mMapListView->columnText(0), "Vesk Contact Attribute");
  EXPECT_EQ(dlg.mMapListView->columnText(1), "Import File Column");
  EXPECT_EQ(dlg.mMapListView->selectionMode(), LegacyListView::Extended);
  EXPECT_EQ(dlg.mMapListView->defaultRenameAction(), LegacyListView::Reject);
  EXPECT_TRUE(dlg.mMapListView->showSortIndicator());
  EXPECT_TRUE(dlg.mMapListView->rootIsDecorated());
  EXPECT_TRUE(dlg.mMapListView->allColumnsShowFocus());
  EXPECT_TRUE(dlg.mMapListView->getcanDrop());
  EXPECT_TRUE(dlg.mTitleListView->getcanDrag());

  // Separators are written as "|", so one comparison checks the order of the actions and their
  // grouping together.
  QStringList tools;
  for (QAction* action : dlg.mToolBar->actions())
    tools << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  EXPECT_EQ(tools, (QStringList{"mOpenAction", "|", "mNewAction", "mDeleteAction", "mUnmapAction", "|",
                                "mContextHelpAction", "mOnlineHelpAction"}));
  EXPECT_EQ(dlg.mToolBar->windowTitle(), "Toolbar");

  struct Button
  {
    QPushButton* button;
    char const* text;
    char const* tip;
    char const* whatsThis;
  } const buttons[] = {
    {dlg.mImportButton, "&Import", "Import the contacts", "Click this button to import the contacts into Vesk."},
    {dlg.mUndoButton, "&Undo Import", "Undo import", "Click this button to undo the import you just performed."},
    {dlg.mCloseButton, "&Close", "Close this dialog", "Close this dialog"},
  };
  // The tip and the What's This text are compared separately, since for Import and Undo they
  // differ.
  for (Button const& each : buttons) {
    EXPECT_EQ(each.button->text(), each.text);
    EXPECT_EQ(each.button->toolTip(), each.tip);
    EXPECT_EQ(each.button->whatsThis(), each.whatsThis);
  }
  struct Action
  {
    QAction* action;
    char const* text;
    char const* whatsThis;
  } const actions[] = {
    {dlg.mNewAction, "New", "Click this button to add a branch or a field to the CustomData branch."},
    {dlg.mDeleteAction, "Delete", "Click this button to delete a branch or a field from the CustomData branch."},
    {dlg.mUnmapAction, "Unmap", "Click this button to unmap the selected fields."},
    {dlg.mContextHelpAction, "Context Sensitive Help",
     "Click here to put the cursor in \"What's This\" help mode.  You will be given specific help on the next item "
     "you click on."},
    {dlg.mOnlineHelpAction, "Help", "Click here to view on-line help for this screen."},
    {dlg.mOpenAction, "Open", "Click this button to select the comma separated value file (*.csv) to be imported. "},
  };
  // The icon text has to equal the text, so a tool button shows the same words as the action.
  for (Action const& each : actions) {
    EXPECT_EQ(each.action->text(), each.text);
    EXPECT_EQ(each.action->iconText(), each.text);
    EXPECT_EQ(each.action->whatsThis(), each.whatsThis);
  }
  EXPECT_TRUE(dlg.mImportButton->isEnabled());
  EXPECT_FALSE(dlg.mUndoButton->isEnabled());
  // The branch is opened and its Zip row scrolled into view so that the screenshot shows a mapped
  // child row; the events are processed first so that the tree is laid out and painted.
  dlg.mMapListView->setOpen(row("Home"), true);
  dlg.mMapListView->ensureItemVisible(row("Home~Zip"));
  QApplication::processEvents();
  saveScreenshot(dlg, "mapped");

  // Help opens the contact manager's topic; Close destroys the window.
  RecordingBrowser browser;
  // The server is set before Help is triggered, because the page the browser is asked for is
  // looked at right afterwards. The check covers the path alone, not the host.
  ServerComm::OverrideRemoteServerPort("help.example:8443");
  dlg.mOnlineHelpAction->trigger();
  EXPECT_NE(browser.readAll().find("/Vesk/help/RuzizorEdezivu/ImportClientDatabase.htm"), std::string::npos);
  dlg.mCloseButton->click();
  // With WA_DeleteOnClose the window is deleted later from the event loop, so the guarded pointer
  // turns null some time after the click, not on return from it.
  EXPECT_TRUE(eventually([this] { return window.isNull(); }));
}

// Checks which rows the tree starts with and which of their two columns can be typed into. Leaf
// rows take a title in column 1, while branch rows take none.
TEST_F(CsvImportDlgTest, TheTreeOffersTheContactsAttributesWithTheirRenameRights)
{
  open(file("names.csv", kNames));
  QStringList roots;
  for (LegacyListViewItem* root = window->mMapListView->firstChild(); root; root = root->nextSibling())
    roots << root->text(0);
  // Tests for presence, not for the full list, so further root attributes don't break this. The
  // children of "Home" and "Office" below are compared completely.
  for (char const* name : {"BirthDate", "ClientID", "FirstName", "LastName", "Home", "Office", "WorkPhoneNumber",
                           "PreferredEmail", "CustomData"})
    EXPECT_TRUE(roots.contains(name)) << name;
  QStringList home = childrenOf(row("Home"));
  // Sorted here, so the order in which the tree shows the children is left open.
  home.sort();
  EXPECT_EQ(home, (QStringList{"Address1", "Address2", "BlockID", "City", "ID", "NumberRef", "PhoneNumber", "State",
                               "TimeZone", "Zip"}));
  QStringList office = childrenOf(row("Office"));
  office.sort();
  EXPECT_EQ(office, (QStringList{"Address1", "Address2", "BlockID", "City", "CompanyName", "FaxNumber", "ID",
                                 "NumberRef", "State", "TimeZone", "Website", "Zip"}));
  // The custom-data branch starts empty; its fields come from the New command.
  EXPECT_TRUE(childrenOf(row("CustomData")).isEmpty());
  EXPECT_TRUE(row("FirstName")->renameEnabled(1));
  // Column 0 is the attribute's own name and stays fixed. A field added under "CustomData"
  // differs: it can be renamed in both columns.
  EXPECT_FALSE(row("FirstName")->renameEnabled(0));
  EXPECT_TRUE(row("Home~City")->renameEnabled(1));
  EXPECT_FALSE(row("Home")->renameEnabled(1));
  EXPECT_FALSE(row("Office")->renameEnabled(1));
  EXPECT_FALSE(row("CustomData")->renameEnabled(0));
  EXPECT_FALSE(row("CustomData")->renameEnabled(1));
}

TEST_F(CsvImportDlgTest, TitlesAreMatchedOntoAttributesForTheFirstFileOnly)
{
  open(file("names.csv", kNames));
  // The blank fifth title appears as "Column 5", counted from 1. inListOrder puts the expected
  // titles in the order of the column list, so the literal order here doesn't matter.
  EXPECT_EQ(titles(), inListOrder({"Column 5", "First Name", "HOME~ZIP", "Home", "Last Name", "Phone", "Zip"}));
  EXPECT_EQ(mapped("FirstName"), "First Name");
  EXPECT_EQ(mapped("LastName"), "Last Name");
  // A title written as a path matches the row of that path whatever its case. The bare "Zip" is a
  // column too, but must not replace this mapping.
  EXPECT_EQ(mapped("Home~Zip"), "HOME~ZIP");
  // "Zip" without a branch must not land on the office's row of that name either.
  EXPECT_EQ(mapped("Office~Zip"), "");
  EXPECT_EQ(mapped("Home~PhoneNumber"), "") << "Phone names no attribute";
  // A column titled Home lands on the branch row itself, which cannot be typed into.
  EXPECT_EQ(mapped("Home"), "Home");
  // Titles that match nothing, such as "Phone", are left unmapped without a message.
  EXPECT_TRUE(asked.empty());

  // The next file keeps the tree: nothing is matched anew, the old mappings stay.
  window->setFile(QString::fromStdString(file("other.csv", "Job Title,Last Name\nx,y\n")));
  EXPECT_EQ(titles(), (QStringList{"Job Title", "Last Name"}));
  // "Job Title" would be a match if titles were still being matched, so the empty text shows that
  // the second file skipped that step.
  EXPECT_EQ(mapped("JobTitle"), "");
  EXPECT_EQ(mapped("LastName"), "Last Name");
  // "First Name" isn't a column of the new file, yet the row still shows it. The import has to
  // ignore such leftovers, which CsvImportRunsTest checks.
  EXPECT_EQ(mapped("FirstName"), "First Name");
  EXPECT_EQ(window->windowTitle().toStdString(), "CSV Import: " + folder + "/other.csv");
}

TEST_F(CsvImportDlgTest, TitlesLinesWithBlanksDuplicatesAndNothing)
{
  // One file's text with the column titles, the message boxes and the title on "WorkEmail" it must
  // lead to. An empty email means that the row stays unmapped.
  struct Case
  {
    char const* text;
    QStringList titles;
    std::vector<std::string> boxes;
    char const* email;
  } const cases[] = {
    {"Name,,Zip\n", {"Column 2", "Name", "Zip"}, {}, ""},
    {"Zip,Name,Zip\n", {},
     {"Duplicate Column: Import could not proceed because column 'Zip' is duplicate in the import file. Correct this "
      "and try again."},
     ""},
    // Differing only in blanks and case: no duplicates; the first in the list's order is matched.
    {"email,Work Email,E Mail\n", {"E Mail", "Work Email", "email"}, {}, "Work Email"},
    {"", {}, {}, ""},
    // A last comma adds no field.
    {",,\n", {"Column 1", "Column 2"}, {}, ""},
  };
  for (Case const& each : cases) {
    // Cleared before the file is opened, because the duplicate-title box appears while it is being
    // read.
    asked.clear();
    open(file("titles.csv", each.text));
    // In the duplicate case the expected list is empty: one repeated title leaves none of the
    // file's columns on offer, not even "Name".
    EXPECT_EQ(titles(), inListOrder(each.titles)) << each.text;
    EXPECT_EQ(asked, each.boxes) << each.text;
    EXPECT_EQ(mapped("WorkEmail"), each.email) << each.text;
  }
  // Two titles that both match: the one shown first in the column list wins.
  open(file("twice.csv", "home email,Home Email\n"));
  ASSERT_EQ(titles().size(), 2);
  // The expected title is read from the column list instead of being written out, as the two
  // titles differ just in case and which one is shown first depends on the list's sorting.
  EXPECT_EQ(mapped("HomeEmail"), titles().first().toStdString());
}

// Follows one row through three edits: a title that isn't a column, one that is, and an empty one.
TEST_F(CsvImportDlgTest, ATypedTitleMustBeAColumnOfTheFile)
{
  open(file("names.csv", kNames));
  MapListView& tree = *window->mMapListView;
  LegacyListViewItem* const city = row("Home~City");
  tree.setOpen(row("Home"), true);
  city->startRename(1);
  ASSERT_TRUE(typeIntoRename(tree, "Town"));
  // "Town" is not among the seven titles. The refusal must do more than show a box: the editor has
  // to be back so that the user can correct the text.
  EXPECT_EQ(asked, (std::vector<std::string>{
                     "No Match: The name doesn't match any import file column. Specify a different name."}));
  ASSERT_NE(renameEditor(tree), nullptr) << "the editor opens again";
  saveScreenshot(*window, "no-match-reopened");
  ASSERT_TRUE(typeIntoRename(tree, "Zip"));
  // The count staying at 1 shows that "Zip" was accepted without a second box. The title needn't
  // resemble the attribute: a zip column may be mapped onto "City".
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(mapped("Home~City"), "Zip");
  // Clearing the text unmaps the row.
  city->startRename(1);
  ASSERT_NE(renameEditor(tree), nullptr);
  // An empty text is exempt from the column check, since it is how a mapping is removed by typing.
  // The editor is cleared by hand and ended with Return.
  renameEditor(tree)->clear();
  QTest::keyClick(renameEditor(tree), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(mapped("Home~City"), "");
}

// Walks one window through a series of selections. Each step builds on the rows and the selection
// left by the step before, so the order matters.
TEST_F(CsvImportDlgTest, NewDeleteAndUnmapFollowTheSelectionAndTheFocus)
{
  open(file("names.csv", kNames));
  MapListView& tree = *window->mMapListView;
  // New, Delete and Unmap need the tree to have the focus as well as a fitting selection; without
  // this line the checks for enabled actions would fail.
  tree.setFocus();
  ASSERT_TRUE(tree.hasFocus());

  // New on "Home" does nothing.
  tree.setSelected(row("Home"), true);
  EXPECT_FALSE(window->mNewAction->isEnabled());
  EXPECT_FALSE(window->mDeleteAction->isEnabled());
  EXPECT_TRUE(window->mUnmapAction->isEnabled());
  // A disabled QAction ignores trigger(), so the slot is called directly to show that it has a
  // guard of its own.
  window->onNewActionActivated();
  EXPECT_TRUE(childrenOf(row("Home")).contains("City"));
  EXPECT_FALSE(childrenOf(row("Home")).contains("New Field"));
  // The tree allows several selected rows, so "Home" would otherwise stay selected beside
  // "CustomData" and keep New off.
  tree.clearSelection();

  // New on "CustomData" adds a field, selects it and starts naming it.
  tree.setSelected(row("CustomData"), true);
  EXPECT_TRUE(window->mNewAction->isEnabled());
  window->mNewAction->trigger();
  LegacyListViewItem* const field = row("CustomData~New Field");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(row("CustomData")->isOpen());
  // The selection moves from the branch to the new field. That is what lets the next New add its
  // field under "Billing" instead of beside it.
  EXPECT_FALSE(row("CustomData")->isSelected());
  EXPECT_TRUE(field->isSelected());
  EXPECT_TRUE(field->renameEnabled(0));
  EXPECT_TRUE(field->renameEnabled(1));
  ASSERT_NE(renameEditor(tree), nullptr);
  ASSERT_TRUE(typeIntoRename(tree, "Billing"));
  // The path follows the typed name: "CustomData~New Field" is now "CustomData~Billing", and the
  // old path no longer leads to the row.
  ASSERT_NE(row("CustomData~Billing"), nullptr);
  // A field that gets a field of its own becomes a branch.
  window->onNewActionActivated();
  ASSERT_TRUE(typeIntoRename(tree, "Rate"));
  ASSERT_NE(row("CustomData~Billing~Rate"), nullptr);
  tree.setFocus();
  saveScreenshot(*window, "custom-data");

  // Delete stays off while "FirstName" is among the selection; Unmap clears every selected row.
  row("FirstName")->setText(1, "First Name");
  tree.clearSelection();
  // A branch and a field inside it are selected together, so the deletion further down has to cope
  // with a row whose parent is going as well.
  tree.setSelected(row("CustomData~Billing~Rate"), true);
  tree.setSelected(row("CustomData~Billing"), true);
  EXPECT_TRUE(window->mDeleteAction->isEnabled());
  tree.setSelected(row("FirstName"), true);
  // One selected row outside "CustomData" is enough to turn Delete off, even with two deletable
  // rows beside it.
  EXPECT_FALSE(window->mDeleteAction->isEnabled());
  EXPECT_FALSE(window->mNewAction->isEnabled());
  window->mUnmapAction->trigger();
  EXPECT_EQ(mapped("FirstName"), "");
  // With "FirstName" out of the selection Delete is enabled again; otherwise the trigger below
  // would have no effect.
  tree.setSelected(row("FirstName"), false);

  window->mDeleteAction->trigger();
  QApplication::processEvents();
  EXPECT_EQ(row("CustomData~Billing"), nullptr);
  // The root row must survive, as new fields have nowhere else to go.
  EXPECT_NE(row("CustomData"), nullptr);

  // Without the focus the three are off, and Delete does nothing.
  window->mTitleListView->setFocus();
  tree.setSelected(row("LastName"), true);
  EXPECT_FALSE(window->mNewAction->isEnabled());
  EXPECT_FALSE(window->mDeleteAction->isEnabled());
  EXPECT_FALSE(window->mUnmapAction->isEnabled());
  // Called directly again, past the disabled action: "LastName" is selected, but it is no
  // custom-data row and the tree lacks the focus, so it must stay.
  window->onDeleteActionActivated();
  EXPECT_NE(row("LastName"), nullptr);
}

TEST_F(CsvImportDlgTest, TheWindowReopensWhereItWasLeft)
{
  // A size above the form's 520 by 479, so a restored window can be told from one opened at those
  // measures.
  open(file("names.csv", kNames)).resize(700, 540);
  window->close();
  // Waits until the first window is really gone, so that the size checked next comes from what it
  // left behind.
  ASSERT_TRUE(eventually([this] { return window.isNull(); }));
  EXPECT_EQ(open(file("names.csv", kNames)).size(), QSize(700, 540));
  // Another file asked for through Open; cancelled, the current one stays.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  window->mOpenAction->trigger();
  // Taken out again at once, so that it doesn't answer a later dialog.
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "CSV Import: " + folder + "/names.csv");
}
