// The document manager window's rights and padlock commands against the stand-in store, which
// judges by jo's rights as the service does: the rights tests, the padlock drop-down, applying a
// padlock by focus, removing all padlocks; and the opening of rows (projects, folders, documents
// through the desktop's program), printing, and the list of files open in windows.
#include "documents/window/tests/PadlockTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/PrintDigitalItemMessage.h"
#include "documents/transfer/QtProcess.h"
#include "documents/transfer/tests/OpenFileTestSupport.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/PadlockAction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/PadlockKey.h"
#include "tests/support/ContactCentreStandIn.h"
#include "services/ExportText.h"
#include "utility/XObject.h"
#include "utility/XString2XStringMap.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

uint32_t const kVisible = DigitalFolderRights::kVisible;
uint32_t const kRead = DigitalFolderRights::kRead;
uint32_t const kEdit = DigitalFolderRights::kEdit;
uint32_t const kAdd = DigitalFolderRights::kAdd;
// Six separate right flags in one mask. Entries of kJoRights and the expected masks in the tests
// are built from the same constants, so they can be compared as plain numbers.
uint32_t const kAll = DigitalFolderRights::kAdministrative | kVisible | kRead | DigitalFolderRights::kDelete | kAdd | kEdit;

// jo's padlocks: 1 Partners (green), 2 Clerks, 3 Archive (blue), 4 Clerks (red), 7 Own (its key
// gives the digital file's contact Read; jo holds no rights entry for it) and 65537 Zeta.
xcptref<SmartObject> firmPadlocks()
{
  xcptref<SmartObject> const root(new SmartObject());
  // Padlocks 2 and 4 share the label Clerks, so a label cannot tell them apart. The tests find a
  // padlock's action by its identifier, and requests carry the identifier too.
  AddPadlock(root, 1, "Partners", "jo", "green");
  AddPadlock(root, 2, "Clerks", "jo");
  AddPadlock(root, 3, "Archive", "jo", "blue");
  AddPadlock(root, 4, "Clerks", "jo", "red");
  // The key is made on the padlock itself. Its rights are set for the digital file's contact
  // alone, and kJoRights has no entry for 7, so the two sources of rights can be tested
  // separately.
  xcptref<PadlockKey> const own = modify(AddPadlock(root, 7, "Own", "jo"))->newKey();
  modify(own)->setRights(false, false, true, false, false, false, false);
  modify(own)->giveThisKeyToDigitalFilesContact(true);
  // 65537 is 65536 + 1: an identifier cut to 16 bits would turn into 1, on which jo holds every
  // right. The rights table checks that the two stay distinct.
  AddPadlock(root, 65537, "Zeta", "jo", "yellow");
  return root;
}

// jo's rights; 99 names a padlock jo does not have.
std::map<uint32_t, uint32_t> const kJoRights{{1, kAll},         {2, kVisible | kEdit}, {3, kVisible | kRead},
                                              {4, kVisible | kAdd}, {65537, kRead},      {99, kAll}};

// The host's side of a project opening: the requests it was given.
class ProjectHost : public XObject
{
public:
  // The untyped argument must point to an XString2XStringMap, since the cast is unchecked. The
  // value is copied into a string during the call, and a missing entry is recorded as an empty
  // string, so a request without a project still shows up in the count.
  void viewProject(void const* map)
  {
    char const* const value = static_cast<XString2XStringMap const*>(map)->lookup(DigitalFileTreeView::kViewProject);
    requests.emplace_back(value ? value : "");
  }
  std::vector<std::string> requests;
};

// Inherits the constructors and makes addToOpeningList and openItem public, so that a test can
// call them without going through mouse or key events.
class RightsWindow : public DigitalFileDlg
{
public:
  using DigitalFileDlg::DigitalFileDlg;
  using DigitalFileDlg::addToOpeningList;
  using DigitalFileDlg::openItem;
};

// Tests first fill the store, then call startPadlockOffice(), then open(). Questions put to the
// member are collected in `asked` and read through captions(); requests that reached the service
// are read through applied().
class DigitalFileDlgRightsTest : public PadlockOfficeTest
{
protected:
  void SetUp() override
  {
    PadlockOfficeTest::SetUp();
    usePadlocks(&firmPadlocks, kJoRights);
    centre.setContactID("jo", "cjo");
  }

  void TearDown() override
  {
    // The windows go before the base class takes its part down. Left to the fixture's destructor,
    // they would outlive TearDown().
    windows.clear();
    PadlockOfficeTest::TearDown();
  }

  // Documents of c1 filed by jo, each holding "content of " and its path.
  void putDocuments(std::initializer_list<char const*> paths)
  {
    SmartTransaction making(session);
    for (std::string const path : paths) {
      std::string const content = "content of " + path;
      xcptref<DigitalItem> const item(new DigitalItem());
      Buffer bytes;
      bytes.copyFrom(content.data(), uint32_t(content.size()));
      modify(item)->setItem(bytes, false, 0);
      modify(item)->setItemSize(content.size());
      // The name is what follows the last '~': "Secret~Sub~Deep~d.txt" gives "d.txt". With no '~',
      // rfind returns npos and adding 1 wraps to 0, so "top.txt" stays whole.
      modify(item)->setName(path.substr(path.rfind('~') + 1).c_str());
      modify(item)->setValue(DigitalItem::kFiler, "jo");
      modify(item)->setValue(DigitalItem::kModified, uint32_t(1700000000));
      // The store is given the exported text under the full path, while the item itself holds just
      // the last part as its name. The export has to come before shatter(), which ends the use of
      // the item.
      store.putItem("c1", path, services::exportText(item));
      modify(item)->shatter();
    }
  }

  // The identifier is set as the contact's name. It has to be the one under which the store holds
  // the documents, "c1" here and in putDocuments(), for the window to show them.
  xcptref<Contact> contact(char const* id)
  {
    SmartTransaction making(session);
    xcptref<Contact> const made(new Contact());
    modify(made)->setName(id);
    return made;
  }

  // An editable window on c1's whole file (or below rootPath), shown once its data arrived.
  RightsWindow& open(QString const& rootPath = QString(), ProjectHost* host = nullptr)
  {
    // The vector owns the windows by pointer, so the reference returned stays valid when a second
    // window is opened and the vector grows. The cast turns a ProjectHost method into the owner's
    // method type, which works because the object passed beside it is a ProjectHost. Without a
    // host both arguments are null.
    windows.push_back(std::make_unique<RightsWindow>(
      rootPath, contact("c1"), nullptr, nullptr, Qt::WindowFlags(), false, true, host,
      host ? static_cast<DigitalFileDlg::OwnerMethod>(&ProjectHost::viewProject) : nullptr, nullptr));
    RightsWindow& window = *windows.back();
    int loads = 0;
    // Connected before show(), so that a load started by showing the window is counted.
    QObject::connect(&window, &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
    window.resize(900, 420);
    window.show();
    // The focus tests need the window active, as the member's window is.
    QApplication::setActiveWindow(&window);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this method
    // returns a reference. After a timeout the test goes on with a window whose folders have not
    // arrived.
    EXPECT_TRUE(runEventsUntil([&] { return loads > 0; }));
    // The lambda refers to the local `loads`, so the connection must not outlive this call. Null
    // receiver and method drop every connection to the signal, including one a test made itself;
    // such a test has to connect after open() and go().
    QObject::disconnect(&window, &DigitalFileDlg::foldersLoaded, nullptr, nullptr);
    return window;
  }

  // Shows the folder (a display path below the root row) in the list, its items fetched.
  void go(RightsWindow& window, QString const& displayPath)
  {
    // The count starts at zero for each call, so the wait is for a load that follows this change
    // of folder and not for an earlier one. A failed ASSERT leaves only go(), not the test that
    // called it.
    int loads = 0;
    QObject::connect(&window, &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
    // The location box takes a path that starts with the root row's own text and is split by "/",
    // while the store and the tree split by "~". "Letters" becomes the root's text + "/Letters";
    // an empty path shows the root folder.
    QString const root = window.getFileTreeView()->firstChild()->text(0);
    window.onComboBoxActivated(root + (displayPath.isEmpty() ? QString() : "/" + displayPath));
    ASSERT_TRUE(runEventsUntil([&] { return loads > 0; }));
    QObject::disconnect(&window, &DigitalFileDlg::foldersLoaded, nullptr, nullptr);
  }

  static LegacyListViewItem* listRow(RightsWindow& window, QString const& name)
  {
    // Compares the first column of the top rows in their shown order. If two rows have the same
    // name the first is returned, and null means no such row; choose() reports that as a failure.
    for (LegacyListViewItem* row = window.getFileListView()->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == name)
        return row;
    return nullptr;
  }

  static DigitalFileListViewItem* treeRow(RightsWindow& window, QString const& path)
  {
    DigitalFileTreeView* const tree = window.getFileTreeView();
    // The path is given below the root row, whose text is put in front. The result is null if no
    // row matches or if the row is of another type. The tests open the root row before they look
    // up a folder here.
    return dynamic_cast<DigitalFileListViewItem*>(tree->getItemByPath(tree->firstChild()->text(0) + "~" + path));
  }

  // The list's row made current and the only one selected, as a click leaves it.
  static void choose(RightsWindow& window, std::initializer_list<char const*> names)
  {
    DigitalFileTreeView* const list = window.getFileListView();
    // The focus matters as much as the selection: the padlock commands act on the view that has
    // it.
    list->setFocus();
    list->clearSelection();
    for (char const* name : names) {
      LegacyListViewItem* const row = listRow(window, QString::fromUtf8(name));
      ASSERT_NE(row, nullptr) << name;
      list->setSelected(row, true);
      // Runs for each name, so the last one given ends up current, and that is the row the opening
      // tests hand to openItem(). The order of the names does not change the order of the
      // requests, which follows the rows.
      list->setCurrentItem(row);
    }
  }

  std::vector<std::string> captions() const
  {
    std::vector<std::string> found;
    for (AskedQuestion const& each : asked)
      found.push_back(each.caption);
    return found;
  }

  // Each entry is "path:padlock", as in "Letters:1", in the order sent. Refused requests are
  // listed too, and the list grows until clearRequests(), so a test clears it to see the effect of
  // one step.
  std::vector<std::string> applied()
  {
    std::vector<std::string> sent;
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("applyPadlockTo"))
      sent.push_back(request.param("path") + ":" + request.param("pid"));
    return sent;
  }

  // Built on the base class's service, which exists by then because base members are constructed
  // first.
  ContactCentreStandIn centre{postOffice.service()};
  std::vector<std::unique_ptr<RightsWindow>> windows;
};

// ---- The rights tests ----

TEST_F(DigitalFileDlgRightsTest, EveryPadlockMustGrantTheRightAndAPadlockWithoutRightsGrantsNothing)
{
  ASSERT_TRUE(startPadlockOffice());
  // The caller owns this compiled list. It is taken once the office runs and is used for the whole
  // test, so any change a rights check made to it would show in the later checks.
  std::unique_ptr<CompiledPadlocksCollection> const compiled(DFileManager::Get().getCompiledPadlocks());
  SmartTransaction testing(session);
  // A collection names its padlocks by the names of its children; the children themselves are
  // empty. This also lets a row use "Zeta", which is a label and not an identifier.
  auto const collection = [](std::vector<char const*> const& ids) {
    xcptref<SmartObject> const made(new SmartObject());
    for (char const* id : ids)
      modify(made)->addChild(id, xcptref<SmartObject>(new SmartObject()));
    return made;
  };
  // `null` passes no collection at all, as opposed to an empty one, and `useCompiled` set to false
  // passes no list of jo's rights. `what` is printed when the row fails.
  struct Case
  {
    char const* what;
    std::vector<char const*> ids;  // empty: a null collection when `null`
    bool null;
    bool useCompiled;
    Padlock::RightType type;
    bool granted;
  };
  // Turns a plain number into the enum for the rows that pass 3. Those are granted even for
  // padlock 5, where jo has no entry, and even without a list.
  auto const right = [](int value) { return Padlock::RightType(value); };
  // For {"1", "2"}, padlock 1 grants everything and 2 grants Visible and Edit: Edit is held on
  // both and passes, Read fails on 2. With no padlocks there is nothing to fail, so the right is
  // granted even without a list; with a padlock and no list, it is refused. "Zeta" fails although
  // jo may read through the padlock with that label, since matching goes by number.
  Case const cases[] = {
    {"null collection", {}, true, true, Padlock::RightRead, true},
    {"null collection, null list", {}, true, false, Padlock::RightAdministrative, true},
    {"empty collection", {}, false, true, Padlock::RightEdit, true},
    {"every right held", {"1"}, false, true, Padlock::RightDelete, true},
    {"one padlock lacks it", {"1", "2"}, false, true, Padlock::RightRead, false},
    {"both hold it", {"1", "2"}, false, true, Padlock::RightEdit, true},
    {"add only", {"4"}, false, true, Padlock::RightAdd, true},
    {"visible, not admin", {"3"}, false, true, Padlock::RightAdministrative, false},
    {"no entry for the padlock", {"5"}, false, true, Padlock::RightVisible, false},
    {"null compiled list", {"1"}, false, false, Padlock::RightRead, false},
    {"value 3 tests nothing", {"2", "5"}, false, true, right(3), true},
    {"value 3 with a null list", {"1"}, false, false, right(3), true},
    {"65537 is not 1", {"65537"}, false, true, Padlock::RightAdministrative, false},
    {"65537 reads", {"65537"}, false, true, Padlock::RightRead, true},
    {"no number", {"Zeta"}, false, true, Padlock::RightRead, false},
  };
  for (Case const& c : cases) {
    xcptref<SmartObject> padlocks;
    if (!c.null)
      padlocks = collection(c.ids);
    EXPECT_EQ(DigitalFileDlg::HasRight(c.type, padlocks, c.useCompiled ? compiled.get() : nullptr, false), c.granted)
      << c.what;
    // Each row builds its own collection and releases it, and a row with a null collection has
    // nothing to release.
    if (padlocks)
      modify(padlocks)->shatter();
  }
  // The wrappers ask their own right.
  xcptref<SmartObject> const clerks = collection({"2"});
  EXPECT_FALSE(DigitalFileDlg::HasAdminRight(clerks, compiled.get(), false));
  EXPECT_TRUE(DigitalFileDlg::HasVisibleRight(clerks, compiled.get(), false));
  EXPECT_FALSE(DigitalFileDlg::HasReadRight(clerks, compiled.get(), false));
  EXPECT_TRUE(DigitalFileDlg::HasEditRight(clerks, compiled.get(), false));
  EXPECT_FALSE(DigitalFileDlg::HasAddRight(clerks, compiled.get(), false));
  modify(clerks)->shatter();

  // The digital file's contact reads through padlock 7 for this one test; the member's own
  // rights list stays as compiled, so a later test as someone else is refused.
  xcptref<SmartObject> const own = collection({"7"});
  // The last argument decides whether the contact's key counts. The call with false comes after
  // the ones with true, so a right that had been added to `compiled` on the way would make it pass
  // and fail the test.
  EXPECT_TRUE(DigitalFileDlg::HasReadRight(own, compiled.get(), true));
  EXPECT_FALSE(DigitalFileDlg::HasEditRight(own, compiled.get(), true));
  EXPECT_FALSE(DigitalFileDlg::HasReadRight(own, compiled.get(), false));
  EXPECT_EQ(Padlock::GetPadlockRights("7", compiled.get()), nullptr);
  EXPECT_EQ(Padlock::GetPadlockRights("2", compiled.get())->getRights(), kVisible | kEdit);
  modify(own)->shatter();
}

// Secret carries padlock 2 (Visible, Edit) and Deep carries 1 (everything), while Sub has none.
// The collection for Deep holds both, so Read fails on 2 and Edit passes on both.
TEST_F(DigitalFileDlgRightsTest, AFolderTwoLevelsBelowAPadlockWithoutReadIsNotReadableWhateverItsOwnPadlockGrants)
{
  store.putFolderPadlocks("c1", "Secret", {2});
  store.putFolderPadlocks("c1", "Secret~Sub~Deep", {1});
  putDocuments({"Secret~Sub~Deep~d.txt", "Open~o.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  std::unique_ptr<CompiledPadlocksCollection> const compiled(DFileManager::Get().getCompiledPadlocks());
  window.getFileTreeView()->setOpen(window.getFileTreeView()->firstChild(), true);
  // Deep is reached through Sub, which exists in the store just as a part of longer paths.
  DigitalFileListViewItem* const deep = treeRow(window, "Secret~Sub~Deep");
  ASSERT_NE(deep, nullptr);
  xcptref<SmartObject> const padlocks = window.buildPadlockCollectionFor(deep);
  {
    SmartTransaction reading(session);
    EXPECT_EQ(padlocks->getNumChildren(), 2u);
  }
  EXPECT_FALSE(DigitalFileDlg::HasReadRight(padlocks, compiled.get(), false));
  EXPECT_TRUE(DigitalFileDlg::HasEditRight(padlocks, compiled.get(), false));
  // The caller hands the collection back once its rights have been checked, after the reading
  // transaction above has closed.
  DigitalFileDlg::DropCollection(padlocks);
  // A folder without padlocks anywhere above keeps every right.
  xcptref<SmartObject> const free = window.buildPadlockCollectionFor(treeRow(window, "Open"));
  EXPECT_TRUE(DigitalFileDlg::HasAdminRight(free, compiled.get(), false));
  DigitalFileDlg::DropCollection(free);
}

// ---- The padlock drop-down ----

TEST_F(DigitalFileDlgRightsTest, TheDropDownListsThePadlocksByLabelAndKeepsTheChoiceByIdentifierAcrossAChange)
{
  putDocuments({"Letters~a.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  // This menu is read again after the padlocks change, so a rebuild has to refill the same menu.
  // Replacing the menu would leave this pointer behind.
  QMenu* const dropDown = window.mPadlockButton->menu();
  QStringList entries;
  for (QAction* action : dropDown->actions())
    entries << (action->isSeparator() ? QStringLiteral("--") : action->text());
  EXPECT_EQ(entries, (QStringList{"Edit Padlocks", "--", "Archive", "Clerks", "Clerks", "Own", "Partners", "Zeta"}));
  // Until one is chosen, the first in label order is current; the tools bar shows it.
  EXPECT_EQ(window.mPadlockButton->toolTip(), "Archive");
  EXPECT_TRUE(window.mPadlockButton->isVisible() && window.mPadlockButton->isEnabled());
  saveScreenshot(window, "DigitalFileDlg-padlockButton");
  dropDown->popup(window.mPadlockButton->mapToGlobal(QPoint(0, window.mPadlockButton->height())));
  saveScreenshot(*dropDown, "DigitalFileDlg-padlockDropDown");
  dropDown->hide();

  // Choosing Partners makes it current and applies it to the tree's folder at once.
  window.getFileTreeView()->setFocus();
  window.getFileTreeView()->setOpen(window.getFileTreeView()->firstChild(), true);
  window.getFileTreeView()->clearSelection();
  window.getFileTreeView()->setSelected(treeRow(window, "Letters"), true);
  // The action's object name is the padlock's identifier, so "1" finds Partners whatever its label
  // or place in the menu.
  QAction* const partners = window.findChild<QAction*>("1");
  ASSERT_NE(partners, nullptr);
  partners->trigger();
  EXPECT_EQ(window.mPadlockButton->toolTip(), "Partners");
  // No events are run between the trigger and these checks, so the request must have been carried
  // out by the time trigger() returns.
  EXPECT_EQ(applied(), std::vector<std::string>{"Letters:1"});
  EXPECT_EQ(store.folderPadlocks("c1", "Letters"), std::set<uint32_t>{1});

  // Archive is renamed so that it sorts first; the drop-down is rebuilt and Partners stays.
  usePadlocks(
    [] {
      // Starts from a fresh set and changes the label of padlock 3 alone. Identifiers and rights
      // stay as they were, so the current padlock 1 can still be found after the rebuild.
      xcptref<SmartObject> const root = firmPadlocks();
      modify(xcptref<Padlock>(root->getChildWithName("3")))->setLabel("Aardvark");
      return root;
    },
    kJoRights);
  {
    // The new label is made known by an announcement from jo to jo, sent through the outbox. The
    // transaction closes with this block, before the wait below lets events run.
    SmartTransaction making(session);
    xcptref<Message> const announcement(new UpdatePadlocksMessage());
    modify(announcement)->setSender("jo");
    modify(announcement)->setRecipient("jo");
    Outbox::Get().saveMessageToOutbox(announcement);
  }
  // The action is looked up afresh on each pass and checked for null first, because a rebuild may
  // replace it or leave it missing for a moment.
  ASSERT_TRUE(runEventsUntil([&] { return window.findChild<QAction*>("3") &&
                                          window.findChild<QAction*>("3")->text() == "Aardvark"; }));
  EXPECT_EQ(window.mPadlockButton->toolTip(), "Partners");
  int separators = 0;
  for (QAction* action : dropDown->actions())
    separators += action->isSeparator() ? 1 : 0;
  // One separator and eight entries in all: the edit entry, the separator and six padlocks. A
  // rebuild that added to the old entries would raise both counts.
  EXPECT_EQ(separators, 1);
  EXPECT_EQ(dropDown->actions().size(), 8);
}

TEST_F(DigitalFileDlgRightsTest, EditPadlocksOpensTheEditorAndAppliesNothing)
{
  putDocuments({"A~x.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  std::vector<std::string> editors;
  // The dialog is handed to this function, which notes its class name, so the test does not wait
  // for anyone to close it.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) { editors.push_back(dialog.metaObject()->className()); });
  window.getFileTreeView()->setFocus();
  window.getFileTreeView()->setOpen(window.getFileTreeView()->firstChild(), true);
  window.getFileTreeView()->clearSelection();
  window.getFileTreeView()->setSelected(treeRow(window, "A"), true);
  window.mEditPadlockAction->trigger();
  EXPECT_EQ(editors, std::vector<std::string>{"PadlockEditorDlg"});
  EXPECT_TRUE(applied().empty());
  // The next click on the button applies the current padlock (Archive, after the question).
  QApplication::setActiveWindow(&window);
  // The editor may have taken the focus, so it is put back on the tree; the click applies nothing
  // unless a view has it.
  window.getFileTreeView()->setFocus();
  window.mPadlockButton->click();
  // No padlock was chosen, so the first by label, Archive (3), is current. jo may see and read
  // through it but not administer it, which is why one question comes before the request.
  EXPECT_EQ(applied(), std::vector<std::string>{"A:3"});
  EXPECT_EQ(captions(), std::vector<std::string>{"Apply padlock"});
}

// ---- Applying and removing ----

TEST_F(DigitalFileDlgRightsTest, ApplyingFollowsTheFocusAndADocumentAmongTheSelectionStopsIt)
{
  putDocuments({"A~x.txt", "B~y.txt", "top.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  window.findChild<QAction*>("1")->trigger();
  ASSERT_EQ(applied(), std::vector<std::string>{});  // the list's root rows: A, B, top.txt were not chosen
  // Starts the record anew, so that applied() shows what the next click sends and nothing else.
  postOffice.service().clearRequests();

  // The list is sorted by name, descending (the member's default order): B comes first.
  choose(window, {"A", "B"});
  window.mPadlockButton->click();
  EXPECT_EQ(applied(), (std::vector<std::string>{"B:1", "A:1"}));
  postOffice.service().clearRequests();

  // Both folders were accepted in the step before; adding the document holds back the whole
  // selection, not just the document.
  choose(window, {"A", "top.txt", "B"});
  window.mPadlockButton->click();
  EXPECT_TRUE(applied().empty()) << "a document among the folders applies nothing";

  // Neither view focused: nothing is sent.
  window.mLocationComboBox->setFocus();
  window.mPadlockButton->click();
  EXPECT_TRUE(applied().empty());
  // No step in this test asks anything, because padlock 1 gives jo the Administrative right.
  EXPECT_TRUE(asked.empty());
}

TEST_F(DigitalFileDlgRightsTest, WithoutTheAdministrativeRightTheMemberIsAskedAndTheServiceJudges)
{
  store.putFolderPadlocks("c1", "Kept", {3});
  putDocuments({"A~x.txt", "Kept~k.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  // Clerks (2) gives jo no Administrative right: Cancel sends nothing, even with no view focused.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    // This function replaces the fixture's own, so it has to note the question itself for
    // captions() to see it.
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    // For this question the choice 1 stands for Cancel and 0 for going ahead, as the two halves of
    // the test show.
    return ModalQuestion::Answer{QMessageBox::NoButton, question.caption == "Apply padlock" ? 1 : 0, {}};
  });
  window.mLocationComboBox->setFocus();
  window.findChild<QAction*>("2")->trigger();
  // ASSERT, because the next check reads asked[0], which must not be touched if no question came.
  ASSERT_EQ(captions(), std::vector<std::string>{"Apply padlock"});
  EXPECT_EQ(asked[0].text, "Your key to the selected padlock does not grant you administrative rights.\n"
                           "Once applied, you will not be able to remove the padlock from this folder.\n"
                           "Do you wish to proceed?");
  // Padlock 2 stayed current although the question was cancelled: the click asks about it again,
  // and the requests further down carry identifier 2.
  choose(window, {"A"});
  window.mPadlockButton->click();
  EXPECT_TRUE(applied().empty());

  // Proceeding sends it; the service refuses the folder under Archive, where jo is no
  // administrator, and says so in a box of its own while the other folder is done.
  asked.clear();
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
  });
  choose(window, {"A", "Kept"});
  window.mPadlockButton->click();
  // Kept comes first by descending name and its request is recorded although it is refused. The
  // refusal does not keep A from being sent, and the question was asked once for both folders.
  EXPECT_EQ(applied(), (std::vector<std::string>{"Kept:2", "A:2"}));
  ASSERT_EQ(captions(), (std::vector<std::string>{"Apply padlock", "Error"}));
  EXPECT_NE(asked[1].text.find("403"), std::string::npos) << asked[1].text;
  // What was sent and what was done differ here, so the store is checked as well: A now has
  // padlock 2, and Kept still has only 3.
  EXPECT_EQ(store.folderPadlocks("c1", "A"), std::set<uint32_t>{2});
  EXPECT_EQ(store.folderPadlocks("c1", "Kept"), std::set<uint32_t>{3});
}

TEST_F(DigitalFileDlgRightsTest, RemovingAllPadlocksAsksFirstAndEmptiesTheTreesFolder)
{
  // jo has no padlock 99 although kJoRights names it. Removing all has to take it off as well, not
  // just the padlocks jo can see in the drop-down.
  store.putFolderPadlocks("c1", "A", {1, 99});
  putDocuments({"A~x.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  window.getFileTreeView()->setOpen(window.getFileTreeView()->firstChild(), true);
  window.getFileTreeView()->clearSelection();
  window.getFileTreeView()->setSelected(treeRow(window, "A"), true);
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    // Choice 1 declines, and the store must then be unchanged. The second run answers 0 and
    // empties the folder.
    return ModalQuestion::Answer{QMessageBox::NoButton, 1, {}};
  });
  window.removeAllPadlocks();
  ASSERT_EQ(captions(), std::vector<std::string>{"Confirm Remove All Padlocks"});
  EXPECT_EQ(asked[0].text, "Are you sure you want to remove all of the padlocks applied to this folder?");
  EXPECT_EQ(store.folderPadlocks("c1", "A"), (std::set<uint32_t>{1, 99}));
  ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::Ok, 0, {}}; });
  window.removeAllPadlocks();
  EXPECT_TRUE(store.folderPadlocks("c1", "A").empty());
}

// ---- Opening ----

TEST_F(DigitalFileDlgRightsTest, AProjectFolderOpensInTheHostAtTheMembersLevelAndNotAtAllWithoutARight)
{
  // The project's identifier contains a colon of its own. The request becomes "P:1:0", so the
  // level is what follows the last colon.
  store.putProjectFolder("c1", "Projects~Full", "P:1");
  store.putFolderPadlocks("c1", "Projects~Full", {1});
  store.putProjectFolder("c1", "Projects~Edit", "P2");
  store.putFolderPadlocks("c1", "Projects~Edit", {2});
  store.putProjectFolder("c1", "Projects~Add", "P3");
  store.putFolderPadlocks("c1", "Projects~Add", {4});
  store.putProjectFolder("c1", "Projects~Read", "P4");
  store.putFolderPadlocks("c1", "Projects~Read", {65537});
  store.putProjectFolder("c1", "Projects~None", "P5");
  store.putFolderPadlocks("c1", "Projects~None", {5});
  ASSERT_TRUE(startPadlockOffice());
  ProjectHost host;
  RightsWindow& window = open(QString(), &host);
  go(window, "Projects");
  for (char const* project : {"Full", "Edit", "Add", "Read", "None"}) {
    // Each project is opened from the same list, which go() filled once; opening in the host must
    // leave these rows in place for the next round.
    choose(window, {project});
    window.openItem(window.getFileListView()->currentItem());
  }
  // Padlock 1 with every right gives level 0, 2 with Visible and Edit gives 6, 4 with Visible and
  // Add gives 5, and 65537 with Read alone gives 2. Padlock 5 has no entry, so None sends no
  // request and accounts for the single box.
  EXPECT_EQ(host.requests, (std::vector<std::string>{"P:1:0", "P2:6", "P3:5", "P4:2"}));
  EXPECT_EQ(captions(), std::vector<std::string>{"Visible Only File"});
}

TEST_F(DigitalFileDlgRightsTest, AFolderRowOpensItsTwinInTheTree)
{
  putDocuments({"Letters~Old~o.txt", "top.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  choose(window, {"Letters"});
  int loads = 0;
  // Connected before the row is opened, so that the load it starts is not missed.
  QObject::connect(&window, &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
  window.openItem(window.getFileListView()->currentItem());
  // Checked before any events run: the tree's current row moves at once and the list's contents
  // follow later. The full path starts with the root row's text, and section('~', 1) cuts that
  // off.
  EXPECT_EQ(window.getFileTreeView()->getFullPath(window.getFileTreeView()->currentItem()).section('~', 1), "Letters");
  ASSERT_TRUE(runEventsUntil([&] { return loads > 0; }));
  EXPECT_NE(listRow(window, "Old"), nullptr);
  EXPECT_TRUE(window.getFileListView()->hasFocus());
}

TEST_F(DigitalFileDlgRightsTest, ADocumentWithoutTheReadRightIsVisibleOnlyAndTheServiceRefusesItToo)
{
  store.putFolderPadlocks("c1", "Payroll", {2});
  putDocuments({"Payroll~p.txt"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  go(window, "Payroll");
  choose(window, {"p.txt"});
  // With no answerer set, the box reaches the dialog function below as a real dialog, which can be
  // photographed and then closed.
  ModalQuestion::SetAnswerer(nullptr);
  std::vector<std::string> boxes;
  ModalQuestion::SetDialogAnswerer([&](QDialog& box) {
    boxes.push_back(box.windowTitle().toStdString());
    saveScreenshot(box, "DigitalFileDlg-visibleOnlyFile");
    box.reject();
  });
  window.openItem(window.getFileListView()->currentItem());
  EXPECT_EQ(boxes, std::vector<std::string>{"Visible Only File"});
  // The window judges by the rights it already has: the document is not requested and no lock is
  // left on it.
  EXPECT_TRUE(postOffice.service().requestsFor("getDigitalItem").empty());
  EXPECT_TRUE(store.lockOwner("c1", "Payroll~p.txt").empty());
  // Asked directly, the service gives the document to no one without the right.
  DigitalFileAPI api(session, "jo", "s3cret");
  try {
    api.getDigitalItem("c1", "Payroll~p.txt", false, false);
    // Reached only if the call returned normally, so a document handed over counts as a failure
    // and not as a pass.
    ADD_FAILURE() << "no refusal";
  } catch (std::exception const& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("403"), std::string::npos) << refusal.what();
  }
}

TEST_F(DigitalFileDlgRightsTest, ADocumentOpensInTheDesktopsProgramForItsType)
{
  FakeEditor const editor = FakeEditor::install();
  std::string const copies = TestFolder::make("copies") + "/VSK";
  // These settings are static and outlast the test, so they are put back at its end along with the
  // manager.
  OpenFileManager::MlocalCopyFolder = copies.c_str();
  QtProcess::kTimerInterval = 5;
  OpenFileManager::InitializePrimary(session, "jo", "s3cret");
  store.putFolderPadlocks("c1", "Letters", {1});
  putDocuments({"Letters~note.txt", "Letters~tool.sh"});
  ASSERT_TRUE(startPadlockOffice());
  RightsWindow& window = open();
  go(window, "Letters");
  choose(window, {"note.txt"});
  window.openItem(window.getFileListView()->currentItem());
  // Also stops when a box appears, so a refusal is reported with its text and not as a timeout.
  ASSERT_TRUE(runEventsUntil([&] { return !editor.runs().empty() || !asked.empty(); }));
  // gtest evaluates the streamed part only when the check fails, so asked[0] is read only if there
  // is an entry.
  EXPECT_TRUE(asked.empty()) << asked[0].caption << ": " << asked[0].text;
  EXPECT_NE(editor.runs().find("note.txt"), std::string::npos) << editor.runs();
  // A document whose name claims a program is refused, never run.
  choose(window, {"tool.sh"});
  window.openItem(window.getFileListView()->currentItem());
  // The box marks the end of the attempt; only then does a missing run of tool.sh say anything.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(editor.runs().find("tool.sh"), std::string::npos) << editor.runs();
  // The fake program keeps running until told to end. The test waits for it and its child
  // processes before the manager is destroyed.
  editor.letEnd();
  EXPECT_TRUE(runEventsUntil([&] { return editor.allEnded() && childrenDone(editor.program); }));
  OpenFileManager::Destroy();
  OpenFileManager::MlocalCopyFolder = "";
  QtProcess::kTimerInterval = 10000;
}

// ---- Printing, the tree's double click and the opening list ----

TEST_F(DigitalFileDlgRightsTest, PrintQueuesOneJobPerSelectedDocumentInRowOrder)
{
  std::string const folder = TestFolder::make("printer");
  std::string const record = folder + "/printed";
  std::string const printer = folder + "/lp";
  // The script appends the file it is given and then a line break, so each finished job leaves one
  // line in the record.
  TestFolder::writeFile(printer, "#!/bin/sh\ncat \"$1\" >> '" + record + "'\nprintf '\\n' >> '" + record + "'\n");
  chmod(printer.c_str(), 0700);
  PrintDigitalItemMessage::PrintCommand = printer.c_str();
  putDocuments({"Letters~1.txt", "Letters~2.txt", "Letters~3.txt", "Letters~Sub~s.txt"});
  ASSERT_TRUE(startPadlockOffice());
  QMainWindow agent;
  // Points to a window that lives on this test's stack, so it has to be cleared before the test
  // returns.
  SkillSetManager::MagentDlg = &agent;
  RightsWindow& window = open();
  go(window, "Letters");
  // Sub is a folder in the middle of the selection. It is passed over without a message, and the
  // document inside it is not printed.
  choose(window, {"1.txt", "Sub", "2.txt", "3.txt"});
  window.onPrintClicked();
  ASSERT_TRUE(runEventsUntil([&] {
    std::string const printed = TestFolder::exists(record) ? TestFolder::readFile(record) : std::string();
    // The documents contain no line break, and the script writes one after the content, so three
    // of them mean that three jobs are complete. Until the first job the record does not exist and
    // counts as empty.
    return std::count(printed.begin(), printed.end(), '\n') >= 3;
  }));
  // In the order of the rows: the list is sorted by name, descending.
  EXPECT_EQ(TestFolder::readFile(record),
            "content of Letters~3.txt\ncontent of Letters~2.txt\ncontent of Letters~1.txt\n");
  EXPECT_TRUE(asked.empty());
  // The command is static as well; later tests get the usual one back.
  PrintDigitalItemMessage::PrintCommand = "lp";
  SkillSetManager::MagentDlg = nullptr;
}

TEST_F(DigitalFileDlgRightsTest, TheOpeningListCountsWindowsAndTheTreesDoubleClickReachesTheNamedAncestor)
{
  putDocuments({"Letters~a.txt"});
  ASSERT_TRUE(startPadlockOffice());
  // The list is shared by all windows of the process, so what earlier tests may have left in it is
  // removed first.
  DigitalFileDlg::MopeningContacts.clear();
  open();
  open();
  // Two windows on the same contact give one entry, which must last until the second of them is
  // gone.
  EXPECT_EQ(DigitalFileDlg::MopeningContacts, QStringList{"c1"});
  // Destroys the window but keeps its empty slot in the vector, so back() still means the second
  // one.
  windows.front().reset();
  EXPECT_EQ(DigitalFileDlg::MopeningContacts, QStringList{"c1"}) << "the other window still shows c1";
  windows.back().reset();
  EXPECT_TRUE(DigitalFileDlg::MopeningContacts.isEmpty());

  // A window without a file never enters the list.
  RightsWindow none(QString(), QString("0"));
  // Called directly, so that the check covers the method itself and not merely whether the
  // constructor calls it.
  none.addToOpeningList();
  EXPECT_TRUE(DigitalFileDlg::MopeningContacts.isEmpty());

  // The double click goes to the ancestor of that name as event 1005.
  struct Ancestor : QWidget
  {
    std::vector<int> events;
    bool event(QEvent* e) override
    {
      // QEvent::User is 1000, so this keeps the program's own events and leaves out Qt's, such as
      // those for showing or for new children. 1005 is User + 5.
      if (e->type() >= QEvent::User)
        events.push_back(int(e->type()));
      return QWidget::event(e);
    }
  } ancestor;
  ancestor.setObjectName("Host");
  // The last argument names the ancestor to look for and must equal its object name. The child is
  // declared after its parent and so is destroyed first; the other way round, the parent would
  // delete an object on the stack.
  RightsWindow child(QString(), QString("0"), &ancestor, nullptr, Qt::WindowFlags(), false, true, nullptr, nullptr,
                     "Host");
  // No row is passed: the event goes out even without one.
  child.digitalFileTreeViewDoubleClicked(nullptr);
  // Delivers events posted to the ancestor right away, without running the whole event loop.
  QCoreApplication::sendPostedEvents(&ancestor);
  EXPECT_EQ(ancestor.events, std::vector<int>{1005});
}

} // namespace
