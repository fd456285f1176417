// The contact manager's main list against the real contact data: searches through the outbox to
// the contact centre's stand-in, the three states of the list, the actions with and without a
// connection, the selection kept across searches, answers gone wrong, column moves and the
// assistant chooser.
#include "contacts/ContactListPanel.h"
#include "contacts/ContactListView.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/LegacyHeader.h"
#include "controls/LegacyListViewItem.h"
#include "network/ServerComm.h"
#include "objectwidgets/SmartListViewItem.h"
#include "skillsdk/VesklistView.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>

#include <memory>

namespace {

// Rows come in the order they are displayed, since firstChild and nextSibling walk the list from
// the top. A placeholder such as the syncing text is a row like the others and counts as one
// entry; an empty list gives an empty vector.
std::vector<std::string> panelRowTexts(LegacyListView const* list, int column)
{
  std::vector<std::string> texts;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    texts.push_back(row->text(column).toStdString());
  return texts;
}

std::vector<std::string> panelSelectedNames(SmartListView const* list)
{
  XStringList names;
  list->getSelectedNames(names);
  std::vector<std::string> out;
  // The loop has no step of its own because getNext returns the current name and moves the
  // iterator on. Each name is copied into a std::string, so the result outlives the local
  // XStringList.
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    out.emplace_back(names.getNext(it));
  return out;
}

} // namespace

// A test starts with a shown panel that has the queries but no connection. Those that need enabled
// actions call connect() first; the ones about the offline state leave it out or delay it.
class ContactListPanelTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    fetchQueries();
    panel = std::make_unique<ContactListPanel>();
    // search() picks "Last Name" by its text, and a combo box that is not editable only accepts a
    // text it already has as an entry, so the entries are added before any search.
    panel->mQueryComboBox->addItems({"Company Name", "Last Name"});
    panel->show();
  }

  void TearDown() override
  {
    panel.reset();
    StartWizardDlg::MenableWizard = false;
    ContactListTest::TearDown();
  }

  // Searches the last names beginning with text and lists the answer as the hosting page does
  // once the contact data announce it.
  void search(char const* text)
  {
    // Counting the earlier requests lets the wait below tell this search's request from the
    // previous ones. On a second search the count is 1, so the wait ends only once a second
    // request has come in and the outbox is empty.
    int const answered = int(centre.requestsFor("searchContacts").size());
    panel->mQueryComboBox->setCurrentText("Last Name");
    panel->mSearchForLineEdit->setText(text);
    panel->onSearchClicked();
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run, on a list that was not updated.
    ASSERT_TRUE(eventually([&] {
      return int(centre.requestsFor("searchContacts").size()) > answered && outboxIsEmpty();
    }));
    panel->updateContactList(ContactListPanel::kCollectionID);
  }

  // The contact data fetch the stored search again (as after a contact changed) and the page
  // refreshes the list, which no search put in the syncing state.
  void refetch()
  {
    // As in search(), the count is taken before the fetch is set off. The query is not given
    // again: invalidating the summaries makes the contact data repeat the one stored under this
    // collection.
    int const answered = int(centre.requestsFor("searchContacts").size());
    RuzizorEdezivu::Get().invalidateContactSummaries(ContactListPanel::kCollectionID);
    ASSERT_TRUE(eventually([&] {
      return int(centre.requestsFor("searchContacts").size()) > answered && outboxIsEmpty();
    }));
    panel->updateContactList(ContactListPanel::kCollectionID);
  }

  SmartListView* list() { return static_cast<SmartListView*>(panel->getContactListView()); }

  // Clearing first makes the selection exactly the given names, and an empty list of names leaves
  // nothing selected. updateCmdUI is called by hand so that the actions and the status note match
  // the new selection before a test reads them.
  void select(std::initializer_list<char const*> names)
  {
    list()->clearSelection();
    XStringList ids;
    for (char const* name : names)
      ids.addLast(name);
    list()->selectItemsWithSmartNames(ids, false);
    panel->updateCmdUI();
  }

  // Reports the actions that depend on the selection, in a fixed order. The tests compare the
  // result with vectors of 8 equal values, so adding an action here means changing those counts as
  // well.
  std::vector<bool> contactActionsOn()
  {
    std::vector<bool> on;
    for (QAction* action : {panel->mEditAction, panel->mDeleteAction, panel->mDigitalFileAction, panel->mEmailAction,
                            panel->mStartProjectAction, panel->mReportAction, panel->mNewContactNoteAction,
                            panel->mPrivateClientSiteAction})
      on.push_back(action->isEnabled());
    return on;
  }

  std::unique_ptr<ContactListPanel> panel;
};

TEST_F(ContactListPanelTest, ANewPanelSyncsAndASearchListsTheContactsWithTheActionsTheSelectionAllows)
{
  connect();
  panel->updateCmdUI();
  // Connected, but still syncing: the list and every contact action stay off.
  EXPECT_EQ(panelRowTexts(list(), 0), std::vector<std::string>{ServerComm::kSyncingWithServer});
  EXPECT_FALSE(list()->isEnabled());
  // Besides being disabled, the list takes the window's background as its base colour; once rows
  // are listed, the two colours must differ again.
  EXPECT_EQ(list()->palette().color(QPalette::Base), panel->palette().color(QPalette::Window));
  EXPECT_FALSE(panel->mNewAction->isEnabled());
  EXPECT_FALSE(panel->mImportAction->isEnabled());
  EXPECT_EQ(contactActionsOn(), std::vector<bool>(8, false));
  // These actions depend neither on the connection nor on the list or its selection, so they are
  // on even while the panel is syncing.
  for (QAction* never : {panel->mWhatsThisAction, panel->mHelpAction, panel->mDocSearchAction, panel->mAcctExecAction})
    EXPECT_TRUE(never->isEnabled()) << never->objectName().toStdString();
  saveScreenshot(*panel, "syncing");

  search("Smith");
  // The search matches the beginning of the last name, so "Smith" finds Smithers too. Column 1
  // holds the last names and column 0 the first names.
  EXPECT_EQ(panelRowTexts(list(), 1), (std::vector<std::string>{"Smith", "Smithers"}));
  EXPECT_EQ(panelRowTexts(list(), 0), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_NE(list()->palette().color(QPalette::Base), panel->palette().color(QPalette::Window));
  EXPECT_TRUE(panel->mNewAction->isEnabled());
  EXPECT_TRUE(panel->mImportAction->isEnabled());
  // A filled list turns on New and Import, but the contact actions still need at least one
  // selected row.
  EXPECT_EQ(contactActionsOn(), std::vector<bool>(8, false));
  EXPECT_EQ(statusNote(), "");

  select({"101"});
  EXPECT_EQ(statusNote(), "1 contact selected");
  EXPECT_EQ(contactActionsOn(), std::vector<bool>(8, true));
  select({"101", "202"});
  EXPECT_EQ(statusNote(), "2 contacts selected");
  saveScreenshot(*panel, "listing");
  select({});
  EXPECT_EQ(statusNote(), "");
  EXPECT_EQ(contactActionsOn(), std::vector<bool>(8, false));
  EXPECT_TRUE(panel->mNewAction->isEnabled());

  // The page's refresh on its own key, e.g. after it changed a contact, keeps the selection too.
  select({"202"});
  panel->updateContactList(ContactListPanel::kCollectionID);
  EXPECT_EQ(panelSelectedNames(list()), std::vector<std::string>{"202"});
}

TEST_F(ContactListPanelTest, WithoutAConnectionTheListAndItsActionsStayOffWhateverItHolds)
{
  // The search is answered although connect() was never called, so the list does hold two selected
  // rows. The checks below show that the missing connection alone keeps everything off and the
  // status note blank.
  search("Smith");
  select({"101", "202"});
  EXPECT_EQ(panelRowTexts(list(), 1).size(), 2u);
  EXPECT_FALSE(list()->isEnabled());
  EXPECT_FALSE(panel->mNewAction->isEnabled());
  EXPECT_EQ(contactActionsOn(), std::vector<bool>(8, false));
  EXPECT_EQ(statusNote(), "");

  // The non-resource row counts as an active list once connected.
  panel->showNonResourceMsg();
  EXPECT_EQ(panelRowTexts(list(), 0), std::vector<std::string>{ContactListPanel::kNonResourceMsg.toStdString()});
  connect();
  panel->updateCmdUI();
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_TRUE(panel->mNewAction->isEnabled());
  saveScreenshot(*panel, "non-resource");
}

TEST_F(ContactListPanelTest, TheSelectionOfTheFirstOfTwoSearchesIsRestoredWithTheCurrentRow)
{
  connect();
  // A third match gives the test a row, 404, that can be current without being one of the two
  // selected.
  putContact("404", "Di", "Smithson");
  search("Smith");
  ASSERT_EQ(panelRowTexts(list(), 0).size(), 3u);
  list()->setItemWithSmartNameAsCurrent("404");
  select({"101", "202"});

  panel->mQueryComboBox->setCurrentText("Last Name");
  panel->mSearchForLineEdit->setText("Smith");
  // Stands for the first of two searches in quick succession: the rows give way to the syncing row
  // while 101 and 202 are selected, and that selection has to be remembered at this point.
  panel->showSyncingWithServer();
  EXPECT_TRUE(list()->isSyncingWithServer());
  // The second search sees only the syncing row; it must not replace the saved selection.
  search("Smith");
  EXPECT_EQ(panelSelectedNames(list()), (std::vector<std::string>{"101", "202"}));
  // 404 was made current outside the selection, and no row is current after the search. Further
  // down, 202 is both selected and current, and comes back as both.
  EXPECT_EQ(list()->getCurrentName(), "");

  // Saved names no longer in the answer are passed over.
  list()->setItemWithSmartNameAsCurrent("202");
  select({"101", "202"});
  // Only 202, Smithers, matches this time, so 101 drops out of the restored selection without
  // disturbing the rest.
  search("Smithers");
  EXPECT_EQ(panelSelectedNames(list()), std::vector<std::string>{"202"});
  EXPECT_EQ(list()->getCurrentName(), "202");
}

TEST_F(ContactListPanelTest, AnswersGoneWrongShowTheTextEmptyTheListOrKeepTheOldRows)
{
  connect();
  search("Smith");
  ASSERT_EQ(panelRowTexts(list(), 0).size(), 2u);

  // A truncated export fails the fetch: the stored result, and so the refilled rows, stay.
  std::string cut = exported(xcptref<SmartObject>(sampleContact("505")));
  cut.resize(cut.size() / 2);
  centre.answer("searchContacts", [cut](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(cut); });
  search("Smith");
  EXPECT_EQ(panelRowTexts(list(), 0), (std::vector<std::string>{"Ann", "Bob"}));

  // An answer that is plain text instead of an export lists no rows, and its wording appears as
  // the status note.
  centre.answer("searchContacts", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("More than 500 contacts match; please narrow the search.");
  });
  search("S");
  EXPECT_TRUE(panelRowTexts(list(), 0).empty());
  EXPECT_EQ(statusNote(), "More than 500 contacts match; please narrow the search.");
  saveScreenshot(*panel, "text-answer");

  centre.answer("searchContacts", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(""); });
  search("Q");
  EXPECT_TRUE(panelRowTexts(list(), 0).empty());
  EXPECT_EQ(statusNote(), "");
}

TEST_F(ContactListPanelTest, ACollectionWithoutAResultEmptiesTheListInsteadOfThrowing)
{
  connect();
  // Nothing was ever searched under this key. The panel must leave the syncing state all the same
  // and end as an active list with no rows, so New and Import can be used.
  EXPECT_NO_THROW(panel->updateContactList("NoSearchYet"));
  EXPECT_TRUE(panelRowTexts(list(), 0).empty());
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_TRUE(panel->mNewAction->isEnabled());
}

TEST_F(ContactListPanelTest, TheAssistantFollowsTheEnableFlagAndStartsOnDeepCopies)
{
  connect();
  search("Smith");
  select({"101"});
  EXPECT_FALSE(panel->mStartWizardAction->isEnabled());
  // The flag is set before the callbacks run, so whatever they reach already reads the new value.
  StartWizardDlg::MenableWizard = true;
  StartWizardDlg::MwizardEnabled.execute();
  EXPECT_TRUE(panel->mStartWizardAction->isEnabled());

  panel->startWizardClicked();
  StartWizardDlg* chooser = nullptr;
  // startWizardClicked returns with the chooser still open and does not hand it back, so it is
  // looked up among the application's top-level windows.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<StartWizardDlg*>(window))
      chooser = found;
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->isVisible());
  saveScreenshot(*chooser, "assistants");
  SmartRef handed;
  // The reference is kept in handed so the object can be examined after the signal is over. The
  // lambda captures handed by reference, and deleting the chooser at the end of the test also ends
  // this connection.
  QObject::connect(chooser, &StartWizardDlg::startWizard, [&](SmartRef object) { handed = object; });
  chooser->accept();
  ASSERT_FALSE(handed.isNull());
  xcptref<SmartObject> const copy = handed->getChildWithName("101");
  ASSERT_FALSE(copy.isNull());
  // The copy has the same name as the listed contact but must be another object, so that changes
  // made by an assistant do not reach the list's own summary.
  EXPECT_FALSE(copy == list()->getItemWithSmartName("101")->getObjectRef());
  delete chooser;
}

TEST_F(ContactListPanelTest, MovingAColumnToTheFrontMovesTheIconsThere)
{
  connect();
  search("Smith");
  LegacyHeader* const header = list()->header();
  // Counts rows with a visible icon in a column. A cell may have no pixmap at all or an empty one,
  // and neither counts.
  auto iconsIn = [&](int column) {
    int count = 0;
    for (LegacyListViewItem* row = list()->firstChild(); row; row = row->nextSibling())
      count += row->pixmap(column) && !row->pixmap(column)->isNull() ? 1 : 0;
    return count;
  };
  ASSERT_EQ(iconsIn(0), 2);
  header->moveSection(2, 0);
  EXPECT_EQ(iconsIn(0), 0);
  // Columns keep their numbers when they move. Column 2 now stands in front, so the icons are
  // found under 2 and no longer under 0.
  EXPECT_EQ(iconsIn(2), 2);
  // Two inner columns past each other: no icon moves.
  header->moveSection(header->mapToActual(4), header->mapToActual(5));
  EXPECT_EQ(iconsIn(2), 2);
  // The first column moved away from the front: the icons follow the new first column.
  header->moveSection(0, 3);
  // The header is asked which column is in front now, instead of a number being assumed after
  // several moves.
  EXPECT_EQ(iconsIn(header->mapToSection(0)), 2);
  saveScreenshot(*panel, "moved-columns");
}

TEST_F(ContactListPanelTest, BigToolbarsGetTextLabelsAndEqualButtons)
{
  panel->updateToolbar();
  EXPECT_EQ(panel->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  int width = -1;
  for (QAction* action : panel->Toolbar->actions()) {
    QWidget* const button = panel->Toolbar->widgetForAction(action);
    // Separators and actions without a widget have no button to measure. The first real button
    // sets the width that the others must match.
    if (action->isSeparator() || !button)
      continue;
    if (width < 0)
      width = button->width();
    EXPECT_EQ(button->width(), width) << action->objectName().toStdString();
  }
  saveScreenshot(*panel, "toolbar");
}

TEST(ContactListViewTest, DraggingRowsCarriesTheContactIdentifiers)
{
  // This test uses no fixture, so it has to make sure of the application object itself before it
  // creates a widget.
  ensureWidgetApplication();
  ContactListView view;
  view.addColumn("First Name");
  view.setSelectionMode(LegacyListView::Extended);
  xcptref<SmartObject> const contacts(new SmartObject());
  view.setSorting(0, true);
  // Only the first entry spells out its type; the others take theirs from it. Each id serves both
  // as the contact's own name and as its key in the collection.
  for (auto const& [id, first] : {std::pair{"101", "Ann"}, {"202", "Bob"}, {"303", "Cy"}}) {
    xcptref<SmartObject> const contact(new SmartObject());
    modify(contact)->setName(id);
    modify(contact)->setValue("FirstName", first);
    modify(contacts)->addChild(id, contact);
  }
  view.copyFromToList(contacts, QPixmap());
  XStringList ids("101", "202");
  view.selectItemsWithSmartNames(ids, false);
  std::unique_ptr<QMimeData> const drag(view.dragObject());
  EXPECT_EQ(drag->objectName(), "contactIDs");
  EXPECT_TRUE(drag->hasFormat("text/plain"));
  // The text is a heading line followed by one identifier per line for the selected rows; 303 is
  // listed but not selected, so it is absent.
  EXPECT_EQ(drag->text().toStdString(), "Contacts\n101\n202\n");
}

TEST_F(ContactListPanelTest, ARefillChangesTheRowsOfTheContactsThatChangedAndKeepsTheOthers)
{
  connect();
  search("Smith");
  // The row pointers are kept to compare identity later: a refill has to update these same rows,
  // not replace them with equal ones.
  LegacyListViewItem* const ann = list()->getItemWithSmartName("101");
  LegacyListViewItem* const bob = list()->getItemWithSmartName("202");
  ASSERT_TRUE(ann && bob);
  int const iconColumn = list()->header()->mapToSection(0);
  ASSERT_TRUE(ann->pixmap(iconColumn) && !ann->pixmap(iconColumn)->isNull());
  select({"101"});

  // Bob is renamed at the centre and Di is new: Ann's row stays as it was, Bob's shows his new name.
  putContact("202", "Rob", "Smithers");
  putContact("404", "Di", "Smithson");
  refetch();
  EXPECT_EQ(list()->getItemWithSmartName("101"), ann);
  EXPECT_EQ(list()->getItemWithSmartName("202"), bob);
  // Sorting is by first name. As Bob the row would stand between Ann and Di; renamed to Rob it
  // moves behind Di.
  EXPECT_EQ(panelRowTexts(list(), 0), (std::vector<std::string>{"Ann", "Di", "Rob"})) << "sorted again";
  EXPECT_EQ(panelRowTexts(list(), 1), (std::vector<std::string>{"Smith", "Smithson", "Smithers"}));
  EXPECT_EQ(panelSelectedNames(list()), std::vector<std::string>{"101"});
  LegacyListViewItem* const di = list()->getItemWithSmartName("404");
  ASSERT_NE(di, nullptr);
  EXPECT_TRUE(di->pixmap(iconColumn) && !di->pixmap(iconColumn)->isNull());

  // Each row shows its summary's values, column by column, and makes that summary when asked.
  for (LegacyListViewItem* row = list()->firstChild(); row; row = row->nextSibling()) {
    xcptref<SmartObject> const summary = SmartListView::ObjectOf(row);
    ASSERT_TRUE(summary);
    XString name;
    summary->getName(name);
    EXPECT_EQ(SmartListView::NameOfRow(row), name);
    for (int column = 0; column < list()->columns(); ++column) {
      // The column's safe title is the key under which the summary holds that column's value,
      // which lets one loop check every cell.
      XString const key = list()->getSafeColumnTitle(static_cast<unsigned char>(column));
      EXPECT_EQ(row->text(column).toStdString(), summary->getXString(key.getConst(), "").getConst())
        << name.getConst() << " " << key.getConst();
    }
  }
  xcptref<SmartObject> const chosen(new SmartObject());
  list()->getSelectedCollection(chosen, true, false);
  ASSERT_EQ(chosen->getNumChildren(), 1u);
  EXPECT_EQ(chosen->getChildWithName("101")->getXString("FirstName", ""), "Ann");

  // A contact deleted by the page goes with its row; the others stay as they were.
  RuzizorEdezivu::Get().removeContactSummary(ContactListPanel::kCollectionID, "404");
  // The list is refreshed from the stored result, from which 404 was just removed. The centre
  // still has that contact, so a refetch here would list it again.
  panel->updateContactList(ContactListPanel::kCollectionID);
  EXPECT_EQ(panelRowTexts(list(), 0), (std::vector<std::string>{"Ann", "Rob"}));
  EXPECT_EQ(list()->getItemWithSmartName("101"), ann);
  EXPECT_EQ(list()->getItemWithSmartName("202"), bob);
  EXPECT_EQ(panelSelectedNames(list()), std::vector<std::string>{"101"});

  // When most contacts are no longer found, the list is filled anew with the ones that are.
  RuzizorEdezivu::Get().setContactQuery("Last Name", "Smithers", ContactListPanel::kCollectionID);
  // The new query is only stored by the line above; invalidating the summaries in refetch() sends
  // it. As the list is filled anew, the row pointers taken earlier must not be used from here on.
  refetch();
  EXPECT_EQ(panelRowTexts(list(), 0), std::vector<std::string>{"Rob"});
  EXPECT_EQ(list()->getItemWithSmartName("101"), nullptr);
}
