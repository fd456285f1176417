// The document manager window's command state against the store's stand-in: the enabled
// commands by focus and folder kind, the modes of the insert and new-folder actions, the status
// note about the selection and the context menus of both views, shown offscreen; and the names
// typed into either view, renamed on the store as undoable commands.
#include "documents/window/tests/DigitalFileDlgTestSupport.h"

#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/window/PropertiesDlg.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QTest>

#include <utility>

namespace {

// Drives a real window through its handlers, keys and typed names, then reads back the actions,
// the status bar, the messages in asked and the store. Documents are put into the store before
// open(), and a folder is shown before its rows are selected.
class DigitalFileDlgCommandsTest : public DigitalFileDlgWindowTest
{
protected:
  // The folder Clients holding the document shown; each rename the store is asked for is kept in
  // renames (old path, new path) and answered done.
  void showClientsRecordingRenames(char const* document)
  {
    // The document's path must begin with "Clients~", since that folder is shown next. Showing it
    // also makes it the tree's current item, which the tree tests rename.
    put(document);
    open();
    showFolder("Clients");
    // This handler records the paths and answers, but moves nothing itself. Tests using it
    // therefore judge by renames and not by has().
    store.answer("renameDigitalItem", [this](ServiceStandIn::Request const& request) {
      renames.emplace_back(request.param("oldPath"), request.param("newPath"));
      return ServiceStandIn::Answer::text("200 OK");
    });
  }

  // In the order asked, so an undo appears as a second pair with the two paths swapped.
  std::vector<std::pair<std::string, std::string>> renames;
};

// Walks through folder kinds and selections and compares the complete set of enabled commands each
// time, then looks at the labels that change with the folder.
TEST_F(DigitalFileDlgCommandsTest, CommandsFollowTheFocusAndTheFolderKind)
{
  // Store paths separate folders with "~", while showFolder takes the same path with "/".
  put("Clients~a.doc");
  put("E-mail Messages~m.doc");
  put("Projects~P1~Contacts~Friend~card.doc");
  put("Projects~P1~Forms~f.html");
  put("Projects~P1~Forms~Vendors~Acme~v.htmlf");
  put("Contact Notes~n.note", 10, ContactNote::kMIMEcontactNote);
  // Registers Projects~P1 as a project folder; the cases below that lie in or on P1 depend on it.
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();

  // A null row means nothing is selected. The enabled commands are one alphabetical,
  // space-separated string, so a command too many fails the case just as a missing one does.
  struct Case
  {
    char const* folder;
    char const* row;
    char const* enabled;
  };
  // The first two cases differ only in the selection: without a row, copy, cut, delete, print,
  // scan and share drop out, while the commands acting on the folder stay.
  Case const cases[] = {
    {"Clients", "a.doc", "copy cut delete email export folder insert note padlock print scan share templates"},
    {"Clients", nullptr, "email export folder insert note padlock templates"},
    // Any row of the e-mail folder: no export.
    {"E-mail Messages", "m.doc", "copy cut delete email folder insert note padlock print scan share templates"},
    {"Projects", "P1", "delete email export padlock print scan templates"},
    // A writeable contact folder inserts a contact; no folder, no note.
    {"Projects/P1/Contacts/Friend", "card.doc", "copy cut delete email export insert padlock print scan share"},
    {"Projects/P1/Forms", "f.html", "email export folder insert padlock print scan templates"},
    // A vendor's forms the member may not write.
    {"Projects/P1/Forms/Vendors/Acme", nullptr, "email padlock"},
    {"Contact Notes", "n.note", "delete email export note padlock print scan share templates"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.folder) + " " + (each.row ? each.row : "-"));
    // The folder comes first because the rows to select exist only once it is listed. An empty
    // list of names clears the selection.
    showFolder(each.folder);
    selectRows(each.row ? QStringList{each.row} : QStringList());
    EXPECT_EQ(enabledCommands(*window), each.enabled);
  }

  // The insert action has two labels: iconText follows the folder, while text keeps "Insert".
  showFolder("Projects/P1/Contacts/Friend");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Insert Contact");
  EXPECT_EQ(window->mInsertAction->text().toStdString(), "Insert") << "the menu text stays the form's";
  showFolder("Projects/P1/Forms");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Insert Form");
  // Here the new-folder action makes a related contact, and insert is disabled with its reason
  // given in the what's-this text.
  showFolder("Projects/P1/Contacts");
  EXPECT_EQ(window->mNewFolderAction->text().toStdString(), "Related Contact");
  EXPECT_FALSE(window->mInsertAction->isEnabled());
  EXPECT_EQ(window->mInsertAction->whatsThis().toStdString(),
            "The button is disabled because no action is proper for the selected folder");
  // Back in a plain folder the labels have to change again; nothing of the contact folder's
  // wording may stick.
  showFolder("Clients");
  EXPECT_EQ(window->mNewFolderAction->text().toStdString(), "Folder");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Import");
  EXPECT_EQ(window->mInsertAction->toolTip().toStdString(), "Insert Digital Item");

  // Form items may be cut once project editing is allowed.
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = true;
  // The folder is shown and the row selected anew after the flag is set, so the commands are
  // judged with it. The same row had no cut in the table above.
  showFolder("Projects/P1/Forms");
  selectRows({"f.html"});
  EXPECT_TRUE(window->mCutAction->isEnabled());

  // Neither view focused: export on, the selection's commands off.
  focus(window->mLocationComboBox);
  // f.html is still selected, yet cut, email and scan are gone, because the focus is in neither
  // view.
  EXPECT_EQ(enabledCommands(*window), "export folder insert padlock print templates")
    << "the forms folder still shown takes no note";
}

// A refresh while another window is in front (the scan editor, a progress box) judges by the view
// the member works in: back in the window, its commands are as he left them.
TEST_F(DigitalFileDlgCommandsTest, ARefreshBehindAnotherWindowKeepsTheCommandsOfTheViewWorkedIn)
{
  put("Clients~a.doc");
  open();
  // A second top-level window that can be made active, which takes the activation away from the
  // window under test.
  QWidget front;
  front.setWindowTitle(QStringLiteral("In front"));
  front.show();

  // Runs once with the list as the view worked in and once with the tree; both must come through
  // the refresh unchanged.
  for (bool const inList : {true, false}) {
    SCOPED_TRACE(inList ? "list" : "tree");
    showFolder("Clients");
    selectRows({"a.doc"});
    if (!inList)
      focus(window->getFileTreeView());
    // Taken while the window is still active. It is also compared with the full set, so that two
    // equally empty states cannot pass as unchanged.
    std::string const before = enabledCommands(*window);
    EXPECT_EQ(before, "copy cut delete email export folder insert note padlock print scan share templates");
    QApplication::setActiveWindow(&front);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // Sent straight to the window, since a key typed now would go to the window in front.
    QCoreApplication::sendEvent(window.get(), &f5);
    // The refresh has to be through before the commands are compared, or the state from before it
    // would be tested.
    ASSERT_TRUE(filled());
    EXPECT_EQ(enabledCommands(*window), before) << "behind the window in front";
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(enabledCommands(*window), before) << "back in the window";
  }
}

// Checks that two routes agree on the commands: the one taken when rows are selected and a direct
// call of the selection handler.
TEST_F(DigitalFileDlgCommandsTest, TheFirstSelectedRowOfAKindDecidesWhicheverHandlerAsks)
{
  put("Clients~a.doc", 100);
  put("Clients~b.doc", 20);
  put("Clients~n.note", 3, ContactNote::kMIMEcontactNote);
  put("Clients~Sub~c.doc");
  put("Projects~P1~x.doc");
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();

  struct Case
  {
    char const* folder;
    QStringList rows;
    char const* enabled;
    char const* note;
  };
  // The sizes in the notes add up from the documents put above. The first case is 100 + 20 + 10,
  // where Sub counts with the 10 of its document; the second is 100 + 3 + 20 = 123.
  Case const cases[] = {
    {"Clients", {"a.doc", "b.doc", "Sub"},
     "copy cut delete email export folder insert note padlock print scan share templates",
     "1 folder & 2 items selected; 130 bytes"},
    // The note after a plain document decides: no cut or copy, whatever follows.
    {"Clients", {"a.doc", "n.note", "b.doc"},
     "delete email export folder insert note padlock print scan share templates", "3 items selected; 123 bytes"},
    {"Projects", {"P1"}, "delete email export padlock print scan templates", "1 folder selected; 10 bytes"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.folder) + " " + each.rows.join(QLatin1Char(' ')).toStdString());
    showFolder(each.folder);
    selectRows(each.rows);
    // The state left by selecting alone; the direct call of the handler below must arrive at the
    // same one.
    EXPECT_EQ(enabledCommands(*window), each.enabled);
    // The selection handler scans during its walk for the note; the outcome is the same.
    window->onListViewSelectionChanged();
    EXPECT_EQ(enabledCommands(*window), each.enabled);
    EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), each.note);
  }
}

// Fills the list by hand with one entry of the trash, then checks commands and menus with and
// without a selected row.
TEST_F(DigitalFileDlgCommandsTest, TheTrashCanAllowsOnlyPrintingMailAndDeleting)
{
  put("Clients~a.doc");
  open(QStringLiteral("Clients"));
  DigitalFileTreeView* const tree = window->getFileTreeView();
  DigitalFileTreeView* const list = window->getFileListView();
  LegacyListViewItem* const trash = tree->getItemByPath(QStringLiteral("Trash"));
  ASSERT_NE(trash, nullptr);
  {
    // The row is built here instead of being loaded from the store: one entry, b1, which was
    // deleted from Clients~a.doc.
    SmartTransaction making(session);
    xcptref<SmartObject> const rows(new SmartObject());
    xcptref<SmartObject> const entry = binEntry("b1", "c1:Clients~a.doc");
    modify(entry)->setValue(DigitalItem::kBinItemID, "b1");
    modify(rows)->addChild("b1", entry);
    // Keeps the list's signals from the window while its parent and rows are swapped. The blocker
    // ends with this block, so the selection made later is signalled again.
    QSignalBlocker const quiet(list);
    // The parent is set first, so the rows arrive in a list that already belongs to the trash.
    list->setParentItem(trash);
    list->copyFromToList(rows, false);
  }
  focus(list);
  EXPECT_EQ(enabledCommands(*window), "email");
  // Asked separately because enabledCommands does not report this action: it is enabled although
  // the string above holds just "email".
  EXPECT_TRUE(window->mPrivateClientSiteAction->isEnabled());
  // One selected row adds delete and print. updateCmdUI is called explicitly so that the state is
  // current when it is read.
  list->setSelected(list->firstChild(), true);
  window->updateCmdUI();
  EXPECT_EQ(enabledCommands(*window), "delete email print");
  // The trash's own menus: the can's in the tree, the row's in the list.
  std::string const row = contextMenu(list->firstChild(), 0);
  EXPECT_NE(row.find("Restore"), std::string::npos) << row;
  // The tree's "Security" column opens the padlock menu, even on the trash can.
  focus(tree);
  std::string const security = contextMenu(trash, 1);
  EXPECT_NE(security.find("Remove All Padlocks Add/Edit Padlocks"), std::string::npos) << security;
  focus(tree);
  // The same item clicked in column 0 gives the can's own menu, so the column decides which menu
  // opens.
  std::string const can = contextMenu(trash, 0);
  EXPECT_NE(can.find("Empty Trash Can"), std::string::npos) << can;
}

// Looks for key sequences claimed twice, then opens the properties by Ctrl+Shift+R.
TEST_F(DigitalFileDlgCommandsTest, EveryKeyHasOneActionAndPropertiesOpenByTheirsForTheSelectedRow)
{
  put("Clients~a.doc");
  open();
  EXPECT_EQ(clashingShortcuts(*window), std::vector<std::string>{});
  showFolder("Clients");
  selectRows({"a.doc"});
  // The key goes to the list, not to the action, so the test also covers the way from the focused
  // view to the window's shortcut.
  QTest::keyClick(window->getFileListView(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  auto* const properties = window->findChild<PropertiesDlg*>();
  ASSERT_NE(properties, nullptr);
  saveScreenshot(*properties, "opened-by-its-key");
  // Qt takes a deleted child out of its parent, so the window will not delete the dialog a second
  // time.
  delete properties;
}

TEST_F(DigitalFileDlgCommandsTest, ADocumentListedAsStillComingInIsRefusedAtOnce)
{
  // The item is built by hand because it needs the incomplete flag set.
  store.putItem("c1", "Clients~big.bin", exportOf([] {
    xcptref<SmartObject> const item = documentNamed("item", "jo", 31457280, 1700000000);
    modify(item)->setValue(DigitalItem::kIncomplete, uint8_t(1));
    return item;
  }));
  open();
  showFolder("Clients");
  selectRows({"big.bin"});
  // Drops earlier messages, so that the count below covers the double click alone.
  asked.clear();
  window->onListViewDoubleClicked(window->getFileListView()->currentItem());
  // Said before anything is fetched, whatever else the outbox has to do first.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "\"big.bin\" is not whole at the service yet: its import has not finished. It can be "
                           "opened once all of it is stored.");
  // Looks through the open top-level windows: the cast gives null for other kinds of widget, so a
  // non-null result would mean that the access dialog had been opened.
  for (QWidget* const shown : QApplication::topLevelWidgets())
    EXPECT_EQ(dynamic_cast<DigitalItemAccessDlg*>(shown), nullptr);
}

TEST_F(DigitalFileDlgCommandsTest, PasteFollowsTheClipboardAndTheTarget)
{
  put("Clients~a.doc");
  put("Archive~b.doc");
  open();
  showFolder("Clients");
  // Nothing has been copied yet, so there is nothing to paste.
  EXPECT_FALSE(window->mPasteAction->isEnabled());
  selectRows({"a.doc"});
  window->onCopyClicked();
  showFolder("Archive");
  // Paste is judged here with the focus in the tree; updateCmdUI works the state out again after
  // the focus has moved.
  window->getFileTreeView()->setFocus();
  window->updateCmdUI();
  EXPECT_TRUE(window->mPasteAction->isEnabled());
  // Only the list is disabled and the tree stays usable, yet paste goes off.
  window->getFileListView()->setEnabled(false);
  window->updateCmdUI();
  EXPECT_FALSE(window->mPasteAction->isEnabled()) << "a disabled view takes no paste";
}

// The top folder holds documents: a copied one is pasted there as into any other folder, from the
// list showing it and from the tree with it selected.
TEST_F(DigitalFileDlgCommandsTest, ADocumentIsPastedIntoTheTopFolder)
{
  put("Clients~a.doc");
  put("Archive~b.doc");
  open();
  showFolder("Clients");
  selectRows({"a.doc"});
  window->onCopyClicked();
  // The empty path stands for the top folder; a document there has no "~" in its store path, as in
  // "a.doc".
  showFolder("");
  EXPECT_TRUE(window->mPasteAction->isEnabled()) << "the list showing the top folder";
  window->onPasteClicked();
  // The paste finishes while events run, so the test waits for the copy to appear. The original
  // must still be there afterwards.
  ASSERT_TRUE(runEventsUntil([&] { return has("a.doc"); }));
  EXPECT_TRUE(has("Clients~a.doc"));

  // Uses the other document for the second paste; a.doc is already in the top folder and would
  // prove nothing.
  showFolder("Archive");
  selectRows({"b.doc"});
  window->onCopyClicked();
  showFolder("");
  DigitalFileTreeView* const tree = window->getFileTreeView();
  // Current item and selection are separate states of the view, so both are set to the top item
  // before the tree gets the focus.
  tree->clearSelection();
  tree->setCurrentItem(tree->firstChild());
  tree->firstChild()->setSelected(true);
  focus(tree);
  EXPECT_TRUE(window->mPasteAction->isEnabled()) << "the top folder selected in the tree";
  window->onPasteClicked();
  ASSERT_TRUE(runEventsUntil([&] { return has("b.doc"); }));
}

// Follows the note through one item, several items, a folder with an item, and no selection. Sizes
// are summed and written with a thousands separator: 1000 + 500 gives "1,500 bytes".
TEST_F(DigitalFileDlgCommandsTest, TheStatusNoteCountsTheSelection)
{
  put("Clients~a.doc", 1000);
  put("Clients~b.doc", 500);
  put("Clients~Sub~c.doc", 7);
  open();
  showFolder("Clients");
  selectRows({"a.doc"});
  window->onListViewSelectionChanged();
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "1 item selected; 1,000 bytes");
  selectRows({"a.doc", "b.doc"});
  window->onListViewSelectionChanged();
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "2 items selected; 1,500 bytes");
  // The list's own selection signal brings the note; the folder counts with the size it is listed with.
  selectRows({"a.doc", "Sub"});
  // The folder adds the 7 bytes of its one document: 1000 + 7 = 1,007.
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "1 folder & 1 item selected; 1,007 bytes");
  // Nothing selected: the last note stays.
  selectRows({});
  window->onListViewSelectionChanged();
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "1 folder & 1 item selected; 1,007 bytes");
  // The note itself is empty now, while the status bar goes on showing the previous one.
  EXPECT_TRUE(window->selectionNote().isEmpty());
}

TEST_F(DigitalFileDlgCommandsTest, ContextMenusFitTheClickedRow)
{
  put("Clients~a.doc");
  put("Projects~P1~Contacts~Friend~card.doc");
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  selectRows({"a.doc"});
  // The menu comes back as one string with its entries in order, so "New Insert Form... Open"
  // checks three neighbouring entries at once.
  std::string const onDocument = contextMenu(list->findItem(QStringLiteral("a.doc"), 0), 0, "DigitalFileDlg-context-menu");
  EXPECT_NE(onDocument.find("New Insert Form... Open"), std::string::npos) << onDocument;
  EXPECT_NE(onDocument.find("Rename"), std::string::npos) << onDocument;
  EXPECT_NE(onDocument.find("View Access Log"), std::string::npos) << onDocument;
  EXPECT_EQ(onDocument.find("Paste"), std::string::npos) << onDocument;

  // A null row stands for a click on the empty space below the rows; the entries that need a
  // document are missing there.
  std::string const onSpace = contextMenu(nullptr, 0);
  EXPECT_EQ(onSpace.find("Open"), std::string::npos) << onSpace;
  EXPECT_EQ(onSpace.find("Rename"), std::string::npos) << onSpace;

  // A contact folder takes no form.
  showFolder("Projects/P1/Contacts");
  selectRows({"Friend"});
  std::string const onContact = contextMenu(list->findItem(QStringLiteral("Friend"), 0), 0);
  EXPECT_EQ(onContact.find("Insert Form"), std::string::npos) << onContact;
  EXPECT_NE(onContact.find("New"), std::string::npos) << onContact;
}

// Goes through places where nothing new may be made and ends with a plain folder as the
// counterpart.
TEST_F(DigitalFileDlgCommandsTest, ContextMenusOfReadOnlyVendorFormsAndContactNotesOfferNothingNew)
{
  put("Clients~a.doc");
  put("Projects~P1~Forms~Vendors~Acme~v.htmlf");
  put("Contact Notes~n.note", 10, ContactNote::kMIMEcontactNote);
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();
  DigitalFileTreeView* const tree = window->getFileTreeView();
  DigitalFileTreeView* const list = window->getFileListView();
  // absent lists the entries that must not appear, separated by "|". treeFocused takes the tree's
  // current item as the clicked row instead of looking for row in the list.
  struct Case
  {
    char const* folder;
    char const* row;
    bool treeFocused;
    char const* absent;
  };
  // The vendor's form may not be renamed either; every case keeps Open or Properties.
  Case const cases[] = {
    {"Projects/P1/Forms/Vendors/Acme", "v.htmlf", false, "New|Insert Form|Rename"},
    {"Projects/P1/Forms/Vendors/Acme", nullptr, false, "New|Insert Form"},
    {"Contact Notes", nullptr, false, "New|Insert Form"},
    {"Contact Notes", "Contact Notes", true, "New|Insert Form"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.folder) + " " + (each.row ? each.row : "-"));
    showFolder(each.folder);
    // Stays null for a case without a row, which is a click on empty space.
    LegacyListViewItem* row = nullptr;
    if (each.treeFocused) {
      row = tree->currentItem();
      focus(tree);
    } else if (each.row) {
      row = list->findItem(QString::fromUtf8(each.row), 0);
    }
    // A named row that is not found would be null too and would quietly test the menu of the empty
    // space instead.
    ASSERT_TRUE(row || !each.row);
    // Every entry between spaces.
    std::string const menu = contextMenu(row, 0) + " ";
    EXPECT_NE(menu.find("Properties"), std::string::npos) << menu;
    // The spaces around an entry keep a short one such as "New" from matching inside a longer
    // word.
    for (QString const& entry : QString::fromUtf8(each.absent).split('|'))
      EXPECT_EQ(menu.find(" " + entry.toStdString() + " "), std::string::npos) << menu;
  }
  // A plain folder offers both.
  showFolder("Clients");
  // Clicked on empty space like two of the cases above, so the difference comes from the folder.
  std::string const plain = contextMenu(nullptr, 0);
  EXPECT_NE(plain.find(" New Insert Form... "), std::string::npos) << plain;
}

TEST_F(DigitalFileDlgCommandsTest, TypedNamesAreCheckedThenRenamedUndoably)
{
  put("Clients~a.doc");
  put("Clients~b.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  // Looks the row up by its present name each time and gives null when no row has it, so it also
  // serves to check that an old name came back.
  auto row = [&](char const* name) { return list->findItem(QString::fromUtf8(name), 0); };

  // Another row's name: the old name comes back and the editor opens again.
  typeName(list, row("a.doc"), QStringLiteral("b.doc"));
  // Asserted, not just expected, because asked[0] is read right after.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Item with same name already exists");
  EXPECT_EQ(asked[0].text, "<html><body>An item with the name <b>b.doc</b> already exists in this folder. You must "
                           "use a different name.</body></html>");
  EXPECT_NE(row("a.doc"), nullptr);
  EXPECT_TRUE(list->isRenaming());
  // The editor was opened again by the refusal and has to be closed before the next name is typed.
  cancelEditor(list);

  // An erased name, shown escaped in the rich-text box.
  asked.clear();
  typeName(list, row("b.doc"), QString());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Items must have names");
  EXPECT_NE(asked[0].text.find("<b>b.doc</b>"), std::string::npos);
  EXPECT_NE(row("b.doc"), nullptr);

  // Blanks alone are no name either.
  asked.clear();
  typeName(list, row("b.doc"), QStringLiteral("   "));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Items must have names");

  // The same name, and names holding a separator of folders: nothing reaches the store, and the
  // member is told which character no name may hold.
  asked.clear();
  typeName(list, row("b.doc"), QStringLiteral("b.doc"));
  EXPECT_TRUE(asked.empty());
  // Each name holds a single forbidden character, paired with the start of the message it must
  // bring. In the last one, \t is the tab character, between "tab" and "here".
  std::pair<QString, char const*> const refused[] = {
    {QStringLiteral("Clients/2027"), "A name cannot hold \"/\""},
    {QStringLiteral("x~y.doc"), "A name cannot hold \"~\""},
    {QStringLiteral("a\\b"), "A name cannot hold \"\\\""},
    {QStringLiteral("tab\there"), "A name cannot hold a control character"},
  };
  for (auto const& [name, told] : refused) {
    SCOPED_TRACE(utf8(name));
    asked.clear();
    typeName(list, row("b.doc"), name);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Name not allowed");
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the expected words.
    EXPECT_EQ(asked[0].text.rfind(told, 0), 0u) << asked[0].text;
    EXPECT_NE(row("b.doc"), nullptr) << "the refused name goes back";
    EXPECT_TRUE(list->isRenaming()) << "to be typed again";
    cancelEditor(list);
  }
  // Covers all names typed so far: none of them led to a request, and none left a step to undo.
  EXPECT_TRUE(postOffice.service().requestsFor("renameDigitalItem").empty());
  EXPECT_FALSE(window->mUndoAction->isEnabled());

  // A rename goes through the history: undo renames back.
  asked.clear();
  // The non-ASCII letter also shows that a name reaches the store unharmed as UTF-8.
  typeName(list, row("a.doc"), QString::fromUtf8("Übersicht.doc"));
  // The message after << is evaluated only when the check fails, and then asked has a first
  // element.
  EXPECT_TRUE(asked.empty()) << asked.front().text;
  EXPECT_TRUE(has("Clients~Übersicht.doc"));
  EXPECT_FALSE(has("Clients~a.doc"));
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Rename");
  window->onUndoClicked();
  EXPECT_TRUE(has("Clients~a.doc"));
  EXPECT_FALSE(has("Clients~Übersicht.doc"));
}

TEST_F(DigitalFileDlgCommandsTest, TheMembersOrderIsStoredWithDocumentsOnly)
{
  put("Clients~b.doc");
  put("Clients~a.doc");
  put("Clients~Sub~c.doc");
  open();
  // Collects the body of each order sent, so the number of requests can be checked as well as
  // their content.
  std::vector<std::string> orders;
  store.answer("updateCustomSortOrder", [&](ServiceStandIn::Request const& request) {
    orders.push_back(request.body);
    return ServiceStandIn::Answer::text("200 OK");
  });
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  // The member's own order has to be in force before the reordering is reported. onItemReordered
  // is called directly, without dragging a row.
  list->setSortOrder(DigitalFileTreeView::SortCustom);
  window->onItemReordered();
  ASSERT_EQ(orders.size(), 1u);
  std::string const& order = orders[0];
  EXPECT_NE(order.find("a.doc"), std::string::npos) << order;
  EXPECT_NE(order.find("b.doc"), std::string::npos) << order;
  EXPECT_EQ(order.find("Sub"), std::string::npos) << "folders keep no place: " << order;
  // Sub is expected as the first row, so its next two siblings are the documents. Their names must
  // come in the stored order as they do on screen.
  EXPECT_LT(order.find(utf8(list->firstChild()->nextSibling()->text(0))),
            order.find(utf8(list->firstChild()->nextSibling()->nextSibling()->text(0))));

  // A rename in the member's order stores the order again.
  typeName(list, list->findItem(QStringLiteral("a.doc"), 0), QStringLiteral("z.doc"));
  // The rename alone sends a second order, now with the new name.
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_NE(orders[1].find("z.doc"), std::string::npos) << orders[1];

  // A refused order is reported.
  store.answer("updateCustomSortOrder", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("500 Internal Server Error", "500 Internal Server Error");
  });
  // Cleared so that the one message counted below comes from the refused order.
  asked.clear();
  window->onItemReordered();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
}

TEST_F(DigitalFileDlgCommandsTest, ARenameTheStoreRefusesIsShownAndLeavesTheHistoryAlone)
{
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  // rowName is what the row shows after the refusal, and editsAgain tells whether the editor is
  // open again for another try. Only the conflict reopens it; after "404 Not Found" the row keeps
  // the typed name.
  struct Case
  {
    char const* status;
    char const* body;
    char const* caption;
    char const* rowName;
    bool editsAgain;
  };
  Case const cases[] = {
    {"409 Conflict", "409 Conflict", "Error Renaming Digital File", "a.doc", true},
    {"404 Not Found", "404 Not Found", "Item NOT Found", "b.doc", false},
    {"500 Internal Server Error", "500 Internal Server Error", "Error", "a.doc", false},
    // Not an HTTP failure: the store's answer makes no sense.
    {"200 OK", "nonsense", "Error", "a.doc", false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.status + std::string(" ") + each.body);
    // The case is captured by value, so the reply does not depend on the loop variable.
    store.answer("renameDigitalItem", [each](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(each.body, each.status);
    });
    asked.clear();
    LegacyListViewItem* const row = list->findItem(QStringLiteral("a.doc"), 0);
    ASSERT_NE(row, nullptr);
    typeName(list, row, QStringLiteral("b.doc"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, each.caption);
    // Both sides are booleans: the request for a different name must appear exactly when the
    // editor opens again.
    EXPECT_EQ(asked[0].text.find("\nPlease specify a different name.") != std::string::npos, each.editsAgain)
      << asked[0].text;
    // In the member's words, never the service's status.
    EXPECT_EQ(asked[0].text.find("409"), std::string::npos) << asked[0].text;
    if (each.editsAgain)
      EXPECT_EQ(asked[0].text, "An item named \"b.doc\" is already in this folder.\nPlease specify a different name.");
    EXPECT_EQ(utf8(row->text(0)), each.rowName);
    EXPECT_EQ(list->isRenaming(), each.editsAgain);
    cancelEditor(list);
    // The cases share one window. The text is put back by hand because the 404 case leaves
    // "b.doc", and the next pass looks for "a.doc".
    row->setText(0, QStringLiteral("a.doc"));
    // A refused rename must not become a step that undo would try to reverse.
    EXPECT_FALSE(window->mUndoAction->isEnabled());
  }
  EXPECT_TRUE(has("Clients~a.doc"));
}

TEST_F(DigitalFileDlgCommandsTest, AFolderRenamedInTheTreeIsRenamedOnTheStoreAndListedAgain)
{
  showClientsRecordingRenames("Clients~a.doc");
  DigitalFileTreeView* const tree = window->getFileTreeView();
  LegacyListViewItem* const folder = tree->currentItem();
  ASSERT_NE(folder, nullptr);
  // Makes sure that showing the folder also made it current in the tree; otherwise another folder
  // would be renamed.
  ASSERT_EQ(utf8(folder->text(0)), "Clients");
  tree->setFocus();
  // Counted before the rename, so that only a load started by it can satisfy the wait below.
  int const before = loads;
  typeName(tree, folder, QStringLiteral("Customers"));
  EXPECT_TRUE(asked.empty()) << asked.front().text;
  // One request with the folder's own path, not one for each document in it.
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0], std::make_pair(std::string("Clients"), std::string("Customers")));
  EXPECT_TRUE(runEventsUntil([&] { return loads > before; })) << "the list is loaded again";
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Rename");
  window->onUndoClicked();
  // Undo is a rename with the paths swapped, sent to the store like the first.
  ASSERT_EQ(renames.size(), 2u);
  EXPECT_EQ(renames[1], std::make_pair(std::string("Customers"), std::string("Clients")));
}

TEST_F(DigitalFileDlgCommandsTest, BlanksAtTheEndsOfATypedNameAreDroppedInTheListAndTheTree)
{
  showClientsRecordingRenames("Clients~a.txt");
  DigitalFileTreeView* const list = window->getFileListView();
  // Blanks are typed at both ends; the path sent and the row must hold the name without them.
  typeName(list, list->findItem(QStringLiteral("a.txt"), 0), QStringLiteral("  trail.txt   "));
  EXPECT_TRUE(asked.empty()) << asked.front().text;
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0], std::make_pair(std::string("Clients~a.txt"), std::string("Clients~trail.txt")));
  EXPECT_NE(list->findItem(QStringLiteral("trail.txt"), 0), nullptr);

  DigitalFileTreeView* const tree = window->getFileTreeView();
  LegacyListViewItem* const folder = tree->currentItem();
  ASSERT_NE(folder, nullptr);
  tree->setFocus();
  // The tab stands at the end here and is dropped with the blanks, whereas a tab inside a name is
  // refused.
  typeName(tree, folder, QStringLiteral("Customers \t "));
  EXPECT_TRUE(asked.empty()) << asked.front().text;
  // The list's rename is still recorded first, so the folder's is the second pair.
  ASSERT_EQ(renames.size(), 2u);
  EXPECT_EQ(renames[1], std::make_pair(std::string("Clients"), std::string("Customers")));
  EXPECT_EQ(utf8(folder->text(0)), "Customers");
}

// Applies the checks known from the list to a folder in the tree: each bad name brings one
// message, and the old name returns.
TEST_F(DigitalFileDlgCommandsTest, AFolderCannotBeRenamedInTheTreeToANameItsStoreWouldReadOtherwise)
{
  put("Clients~a.doc");
  put("Letters~b.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const tree = window->getFileTreeView();
  LegacyListViewItem* const folder = tree->currentItem();
  ASSERT_EQ(utf8(folder->text(0)), "Clients");
  tree->setFocus();
  struct Case
  {
    QString name;
    char const* caption;
  };
  // The empty QString stands for an erased name. "/" is refused because it separates folders.
  Case const cases[] = {
    // A sibling's name would move the folder into the sibling.
    {QStringLiteral("Letters"), "Item with same name already exists"},
    {QString(), "Items must have names"},
    {QStringLiteral("Clients/2027"), "Name not allowed"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(utf8(each.name));
    asked.clear();
    typeName(tree, folder, each.name);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, each.caption);
    EXPECT_EQ(utf8(folder->text(0)), "Clients");
    // Closes an editor that may be open again before the next case types into the same row.
    cancelEditor(tree);
  }
  // Asked once after the loop, so it covers the three cases together.
  EXPECT_TRUE(postOffice.service().requestsFor("renameDigitalItem").empty());
  EXPECT_TRUE(has("Clients~a.doc"));
  EXPECT_TRUE(has("Letters~b.doc"));
}

TEST_F(DigitalFileDlgCommandsTest, F2RenamesTheCurrentRowOfTheViewWithTheFocus)
{
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  // The test only makes the row current and does not select it, since F2 works on the current row.
  list->setCurrentItem(list->findItem(QStringLiteral("a.doc"), 0));
  QTest::keyClick(list, Qt::Key_F2);
  EXPECT_TRUE(list->isRenaming());
  // The list's editor is closed first, so that the second half tests the tree alone.
  cancelEditor(list);
  DigitalFileTreeView* const tree = window->getFileTreeView();
  // The tree needs the focus before F2 is pressed; its current item is the folder shown.
  focus(tree);
  QTest::keyClick(tree, Qt::Key_F2);
  EXPECT_TRUE(tree->isRenaming());
  cancelEditor(tree);
}

} // namespace
