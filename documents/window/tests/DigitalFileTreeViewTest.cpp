// The digital file view filled from folder collections made in memory: its rows by object type,
// the path vocabulary, the folder kinds, the rename, drop and icon rules, unique names and the
// header's sort cycle, in real views shown offscreen.
#include "documents/window/DigitalFolderListViewItem.h"
#include "documents/window/DigitalListViewItem.h"
#include "documents/window/DigitalTreeViewItem.h"
#include "documents/window/EmailListViewItem.h"
#include "documents/window/RelatedContactListViewItem.h"
#include "documents/window/TrashedListViewItem.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartException.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFilePath.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include "controls/QtDropIndicator.h"
#include "documents/window/TransferList.h"
#include "officedata/contacts/ContactNote.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <string>

namespace {

// A folder with these sub-folders under "Folders".
xcptref<SmartObject> folder(char const* name, std::initializer_list<xcptref<SmartObject>> subFolders = {})
{
  // A folder without sub-folders gets no "Folders" child at all, rather than an empty one.
  xcptref<SmartObject> const made = folderNamed(name);
  if (subFolders.size() == 0)
    return made;
  xcptref<SmartObject> const folders(new SmartObject());
  for (xcptref<SmartObject> const& sub : subFolders)
    modify(folders)->addChild(SmartListView::NameOf(sub).getConst(), sub);
  modify(made)->addChild(DigitalItem::kFolders, folders);
  return made;
}

// The children under their own names; recycle-bin entries, which have none, as "e1", "e2"...
xcptref<SmartObject> collectionOf(std::initializer_list<xcptref<SmartObject>> children)
{
  xcptref<SmartObject> const collection(new SmartObject());
  int entries = 0;
  for (xcptref<SmartObject> const& child : children) {
    // The object's own name is the key, not the text its row shows. For a contactItem that is the
    // contact identifier, which is why its full path ends in "c55" and not in the shown name.
    std::string name = SmartListView::NameOf(child).getConst();
    if (name.empty())
      name = "e" + std::to_string(++entries);
    modify(collection)->addChild(name.c_str(), child);
  }
  return collection;
}

xcptref<SmartObject> contactItem(char const* contactID, char const* shownName)
{
  // The identifier becomes the object's name and shownName the item name. The MIME type is what
  // turns this document into a contact row.
  xcptref<SmartObject> const item = documentNamed(contactID, "jo");
  modify(item)->setValue(DigitalItem::kMIMEtype, ContactItem::kMIMEcontactItem);
  modify(item)->setValue(DigitalItem::kItemName, shownName);
  return item;
}

void markShared(xcptref<SmartObject> const& object)
{
  // Having a link path is what marks an object as shared; the tests that use this look at the icon
  // and not at the path.
  modify(object)->setValue(DigitalItem::kSharedLinkPaths, "c9:Letters~");
}

// The file of the contact c101 as the tree shows it.
xcptref<SmartObject> sampleFile()
{
  // Many tests lean on this shape: four folders at the top, Alpha directly below Projects and so a
  // project, the predefined contact folder Primary beside an ordinary one, two vendor folders, and
  // Old as the one sub-folder of Letters. A folder added here changes row counts elsewhere.
  return folder("DigitalFile",
                {folder("Projects",
                        {folder("Alpha", {folder("Contacts", {folder("Bob"), folder("Primary")}),
                                          folder("Forms", {folder("Vendors", {folder("V1"), folder("V2")})})})}),
                 folder("Letters", {folder("Old")}), folder("E-mail Messages"), folder("Contact Notes")});
}

// A flat list beside the tree, showing the folder at that display path of the tree.
std::unique_ptr<DigitalFileTreeView> listBeside(DigitalFileTreeView& tree, char const* shownFolder)
{
  auto made = std::make_unique<DigitalFileTreeView>(nullptr, "DigitalFileList");
  for (char const* column : {"Name", "Modified", "Size", "Filer"})
    made->addColumn(QString::fromUtf8(column), 120);
  made->setContactID("c101");
  // The root path is taken over from the tree, so that both views build their smart and digital
  // paths from the same start.
  made->setRootPath(tree.getRootPath());
  made->initialize();
  // The list is given a row of the tree as its parent. The tree has to outlive the list, and after
  // the tree is filled again the parent must be set anew, as answerOnLetters does. A path that
  // finds no row leaves the list without a shown folder.
  made->setParentItem(tree.getItemByPath(QString::fromUtf8(shownFolder)));
  made->resize(640, 300);
  return made;
}

class TreeViewTest : public RowTest
{
protected:
  DigitalFileTreeView& makeTree(QString const& rootPath = QString())
  {
    DigitalFileTreeView& tree = makeView({"Name", "Padlocks", "Size"}, false);
    // Contact and root path are set before the fill, because the root path decides what the fill
    // makes: the name of the root row, and whether there is a trash row.
    tree.setContactID("c101");
    tree.setRootPath(rootPath);
    tree.initialize();
    // The second argument is the read-only flag, so false leaves the rows renamable where their
    // kind allows it.
    tree.copyFromToList(sampleFile(), false);
    return tree;
  }

  DigitalFileListViewItem* row(DigitalFileTreeView& in, char const* displayPath)
  {
    // Gives null when the path finds no row, and also when the row found is of another class.
    return dynamic_cast<DigitalFileListViewItem*>(in.getItemByPath(QString::fromUtf8(displayPath)));
  }

  // listBeside, kept by the test.
  DigitalFileTreeView& makeList(DigitalFileTreeView& tree, char const* shownFolder)
  {
    // One list is kept at a time: a second call destroys the first, and references to it with it.
    list = listBeside(tree, shownFolder);
    return *list;
  }

  void TearDown() override
  {
    // The list goes before the base fixture is torn down, since its parent item is a row of the
    // tree.
    list.reset();
    RowTest::TearDown();
  }

  static QStringList columnTextsOf(DigitalFileTreeView& in)
  {
    // Only the top level is read, which is the whole content of a flat list.
    QStringList texts;
    for (LegacyListViewItem* row = in.firstChild(); row; row = row->nextSibling())
      texts << row->text(0);
    return texts;
  }

  std::unique_ptr<DigitalFileTreeView> list;
};

std::string digital(DigitalFilePath const& path)
{
  // The result starts with the contact identifier and a colon, as in "c101:Letters~Old~"; a
  // folder's path ends with the separator and a document's does not.
  return path.getDigitalPath(true).getConst();
}

} // namespace

TEST_F(TreeViewTest, TheTreeIsBuiltFromTheCollectionWithARootRowAndATrashRowOnlyBelowARootPath)
{
  DigitalFileTreeView& tree = makeTree();
  ASSERT_EQ(tree.childCount(), 1) << "no root path: no trash row";
  LegacyListViewItem* const root = tree.firstChild();
  // Without a root path the root row has this fixed name, not the collection's own name. With one
  // it is named after the last part of the path, so "Contacts~c101~DigitalFile" gives
  // "DigitalFile" below.
  EXPECT_EQ(utf8(root->text(0)), "Digital Files");
  EXPECT_TRUE(root->isOpen());
  EXPECT_EQ(root->childCount(), 4);
  ASSERT_NE(row(tree, "Digital Files~Projects~Alpha~Contacts~Bob"), nullptr);
  EXPECT_TRUE(dynamic_cast<DigitalTreeViewItem*>(row(tree, "Digital Files~Letters~Old")));
  // Folders are renamable, except the predefined ones and the root.
  EXPECT_TRUE(row(tree, "Digital Files~Letters~Old")->renameEnabled(0));
  // Alpha is fixed because of its place directly below Projects; nothing in the object itself says
  // that it is a project.
  EXPECT_FALSE(row(tree, "Digital Files~Projects~Alpha")->renameEnabled(0)) << "a project";
  EXPECT_FALSE(root->renameEnabled(0));

  DigitalFileTreeView& below = makeTree("Contacts~c101~DigitalFile");
  ASSERT_EQ(below.childCount(), 2);
  EXPECT_EQ(columnTexts(), (std::vector<std::string>{"DigitalFile", "Trash"}));
  // The root row's name is set first and the tree filled after it, so the lookup below goes by the
  // new name.
  below.setRootItemName("Jo's file");
  below.copyFromToList(sampleFile(), false);
  EXPECT_NE(below.getItemByPath("Jo's file~Letters"), nullptr);
  below.show();
  saveScreenshot(below, "digital-file-tree");
}

TEST_F(TreeViewTest, DisplaySmartAndDigitalPathsOfTreeAndListRows)
{
  struct Case
  {
    char const* rootPath;
    char const* displayPath;
    // The smart path has the root path in place of the root row's name. The relative digital path
    // starts below the root path, the absolute one includes it.
    std::string smartPath;
    std::string relative;
    std::string absolute;
  };
  // With the root path "Contacts~c101~DigitalFile", the row "DigitalFile~Letters~Old" has the
  // relative path "c101:Letters~Old~" and the absolute path
  // "c101:Contacts~c101~DigitalFile~Letters~Old~". Without a root path the two are equal and the
  // root row's smart path is empty. The trash row keeps "Trash" as its smart path, while its
  // digital paths are those of the root.
  std::vector<Case> const cases = {
    {"", "Digital Files", "", "c101:~", "c101:~"},
    {"", "Digital Files~Projects~Alpha", "Projects~Alpha", "c101:Projects~Alpha~", "c101:Projects~Alpha~"},
    {"Contacts~c101~DigitalFile", "DigitalFile", "Contacts~c101~DigitalFile", "c101:~",
     "c101:Contacts~c101~DigitalFile~"},
    {"Contacts~c101~DigitalFile", "DigitalFile~Letters~Old", "Contacts~c101~DigitalFile~Letters~Old",
     "c101:Letters~Old~", "c101:Contacts~c101~DigitalFile~Letters~Old~"},
    {"Contacts~c101~DigitalFile", "Trash", "Trash", "c101:~", "c101:Contacts~c101~DigitalFile~"},
  };
  for (Case const& c : cases) {
    DigitalFileTreeView& tree = makeTree(QString::fromUtf8(c.rootPath));
    LegacyListViewItem* const found = tree.getItemByPath(QString::fromUtf8(c.displayPath));
    // The checks below hand the row on, so a path that finds none ends the test here.
    ASSERT_NE(found, nullptr) << c.displayPath;
    EXPECT_EQ(utf8(tree.getFullPath(found)), c.displayPath);
    EXPECT_EQ(utf8(tree.getSmartPath(found)), c.smartPath) << c.displayPath;
    EXPECT_EQ(digital(tree.getRelativeDigitalPath(found)), c.relative) << c.displayPath;
    EXPECT_EQ(digital(tree.getAbsoluteDigitalPath(found)), c.absolute) << c.displayPath;
  }
  DigitalFileTreeView& tree = makeTree("Contacts~c101~DigitalFile");
  // A path in the trash is left as it is, since the trash does not lie below the root path.
  EXPECT_EQ(utf8(tree.getSmartPath(QStringLiteral("Trash~Old~a.doc"))), "Trash~Old~a.doc");
  // The trash is told by the whole first part, not by its opening letters. "Trashy" is therefore
  // taken for a root row's name and replaced by the root path, which leaves "a" below it.
  EXPECT_EQ(utf8(tree.getSmartPath(QStringLiteral("Trashy~a"))), "Contacts~c101~DigitalFile~a");
  EXPECT_EQ(utf8(tree.getFullPath(nullptr)), "");
  // The cast picks the overload that takes a row; a bare null would not say whether a row or a
  // text is meant.
  EXPECT_EQ(utf8(tree.getSmartPath(static_cast<LegacyListViewItem*>(nullptr))), "");

  // Misses: empty, a deeper row's text at the top, a name that is not there, a different case.
  for (char const* miss : {"", "Letters", "DigitalFile~Nope", "digitalfile~Letters", "DigitalFile~Letters~Old~"})
    EXPECT_EQ(tree.getItemByPath(QString::fromUtf8(miss)), nullptr) << miss;

  // The flat list of "Alpha": documents split off their names, folders do not, contact rows go by
  // their object's name.
  DigitalFileTreeView& items = makeList(tree, "DigitalFile~Projects~Alpha");
  // The three kinds differ in their paths: a document ends without a separator, a folder ends with
  // one, and a contact row is known by an object name that differs from its text.
  items.copyFromToList(collectionOf({documentNamed("plan.doc", "jo"), folderNamed("Sub"), contactItem("c55", "Bob Lee")}),
                       false);
  EXPECT_EQ(utf8(items.getParentFullPath()), "DigitalFile~Projects~Alpha");
  EXPECT_EQ(utf8(items.getParentSmartPath()), "Contacts~c101~DigitalFile~Projects~Alpha");
  EXPECT_EQ(digital(items.getParentDigPath()), "c101:Contacts~c101~DigitalFile~Projects~Alpha~");
  LegacyListViewItem* const document = items.findItem("plan.doc", 0);
  LegacyListViewItem* const sub = items.findItem("Sub", 0);
  LegacyListViewItem* const contact = items.findItem("Bob Lee", 0);
  ASSERT_TRUE(document && sub && contact);
  // The row was found by its text, but the path ends in the object's name.
  EXPECT_EQ(utf8(items.getFullPath(contact)), "DigitalFile~Projects~Alpha~c55");
  EXPECT_EQ(utf8(items.getSmartPath(document)), "Contacts~c101~DigitalFile~Projects~Alpha~plan.doc");
  EXPECT_EQ(digital(items.getRelativeDigitalPath(document)), "c101:Projects~Alpha~plan.doc");
  EXPECT_EQ(digital(items.getAbsoluteDigitalPath(document)), "c101:Contacts~c101~DigitalFile~Projects~Alpha~plan.doc");
  // Compare with the document above: in the same list a folder's digital path closes with the
  // separator.
  EXPECT_EQ(digital(items.getRelativeDigitalPath(sub)), "c101:Projects~Alpha~Sub~");
}

TEST_F(TreeViewTest, ConstructedSmartPathsRefuseEmptyAndSeparatorBranches)
{
  EXPECT_EQ(utf8(DigitalFileTreeView::ConstructSmartPath("Letters", "Old")), "Letters~Old");
  // An empty start adds no separator in front, so the branch alone is the path.
  EXPECT_EQ(utf8(DigitalFileTreeView::ConstructSmartPath("", "Old")), "Old");
  // A branch has to be one non-empty name. "a~b" would quietly add two levels, and "~" alone would
  // add nameless ones.
  for (char const* bad : {"", "a~b", "~"}) {
    try {
      DigitalFileTreeView::ConstructSmartPath("Letters", QString::fromUtf8(bad));
      // Reached when nothing was thrown, which the catch alone would let pass unnoticed.
      ADD_FAILURE() << bad;
    } catch (SmartException const& error) {
      EXPECT_EQ(error.getErrorID(), 8u) << bad;
    }
  }
}

TEST_F(TreeViewTest, ListRowsFollowTheObjectTypeAndABadObjectLeavesNoRow)
{
  DigitalFileTreeView& tree = makeTree();
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  xcptref<SmartObject> const sharedDocument = documentNamed("shared.doc", "jo");
  markShared(sharedDocument);
  // One object for each kind of row, and a shared document beside a plain one so that their icons
  // can be compared. The bin entry has no name of its own and goes in as "e1".
  items.copyFromToList(collectionOf({emailNamed("Minutes", "a@x", "b@x", 0), folderNamed("Sub"),
                                     contactItem("c55", "Bob Lee"), documentNamed("a.doc", "jo"), sharedDocument,
                                     binEntry("old.doc", "c101:Letters~old.doc")}),
                       false);
  EXPECT_EQ(items.childCount(), 6);
  EXPECT_TRUE(dynamic_cast<EmailListViewItem*>(items.findItem("Minutes", 0)));
  EXPECT_TRUE(dynamic_cast<DigitalFolderListViewItem*>(items.findItem("Sub", 0)));
  EXPECT_TRUE(dynamic_cast<RelatedContactListViewItem*>(items.findItem("Bob Lee", 0)));
  EXPECT_TRUE(dynamic_cast<TrashedListViewItem*>(items.findItem("old.doc", 0)));
  auto* const document = dynamic_cast<DigitalListViewItem*>(items.findItem("a.doc", 0));
  // The second cast rules out a trashed row, which a successful cast to DigitalListViewItem alone
  // need not do.
  ASSERT_TRUE(document && !dynamic_cast<TrashedListViewItem*>(document));
  EXPECT_TRUE(document->renameEnabled(0));
  EXPECT_FALSE(items.findItem("Minutes", 0)->renameEnabled(0)) << "filed e-mail keeps its subject";
  EXPECT_FALSE(items.findItem("Bob Lee", 0)->renameEnabled(0)) << "a contact row";
  // Different cache keys mean different pixmaps: the shared document does not use the plain
  // document's icon.
  EXPECT_EQ(items.findItem("shared.doc", 0)->pixmap(0)->cacheKey() == document->pixmap(0)->cacheKey(), false);

  // A document listed without its filer is shown with an empty one; an object that makes no row
  // (an entry without its name) is left out and the others are listed.
  xcptref<SmartObject> const nameless(new SmartObject());
  modify(nameless)->setName("nameless");
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo"), nameless, documentNamed("nofiler.doc", nullptr)}),
                       false);
  EXPECT_EQ(columnTextsOf(items), (QStringList{"a.doc", "nofiler.doc"}));
  EXPECT_EQ(items.findItem("nofiler.doc", 0)->text(3), QString());
  // Alone, the object that makes no row leaves none half made.
  EXPECT_THROW(items.addToList(nameless, false, false), SmartException);
  EXPECT_EQ(items.childCount(), 2);
  // A null object is no error: there is no row and no exception.
  EXPECT_EQ(items.addToList(xcptref<SmartObject>(), false, false), nullptr);
  // Read-only: nothing renamable.
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo")}), true);
  // The same document was renamable in the first fill; the flag alone makes the difference.
  EXPECT_FALSE(items.firstChild()->renameEnabled(0));
}

TEST_F(TreeViewTest, ColumnsStopGrowingAfterAFillExceptForANullCollectionInTheOneCollectionForm)
{
  DigitalFileTreeView& tree = makeTree();
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  // Maximum lets the column grow with its content. A fill is expected to switch it to Manual, so
  // it has to start from the other mode for the switch to show.
  items.setColumnWidthMode(0, LegacyListView::Maximum);
  items.copyFromToList(xcptref<SmartObject>(), false);
  EXPECT_EQ(items.columnWidthMode(0), LegacyListView::Maximum);
  // The form with two collections ends the growing even when both are null, unlike the call above.
  items.copyFromToList(xcptref<SmartObject>(), xcptref<SmartObject>(), false);
  EXPECT_EQ(items.columnWidthMode(0), LegacyListView::Manual);
  // Set back, because the call above has already left the column at Manual and the last check
  // would otherwise hold without the fill doing anything.
  items.setColumnWidthMode(0, LegacyListView::Maximum);
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo")}), false);
  EXPECT_EQ(items.columnWidthMode(0), LegacyListView::Manual);
}

TEST_F(TreeViewTest, UpdatingTheListShowsSubFoldersFirstAndKeepsTheSelection)
{
  DigitalFileTreeView& tree = makeTree("Contacts~c101~DigitalFile");
  DigitalFileTreeView& items = makeList(tree, "DigitalFile~Letters");
  items.setSelectionMode(LegacyListView::Extended);
  // Three rows come from two documents: the sub-folder Old is taken from the tree's Letters row,
  // which is the list's parent item. The second argument here means editable, the opposite sense
  // of the read-only flag of copyFromToList.
  items.updateWithItems(collectionOf({documentNamed("a.doc", "jo", 10), documentNamed("b.doc", "jo", 20)}), true);
  EXPECT_EQ(items.childCount(), 3);
  EXPECT_EQ(utf8(items.columnText(0)), "Name");
  EXPECT_TRUE(dynamic_cast<DigitalFolderListViewItem*>(items.findItem("Old", 0)));
  items.setSelected(items.findItem("b.doc", 0), true);
  // The documents are new objects with the same names, so the selection has to be carried over by
  // what a row stands for and not by the object it was made from.
  items.updateWithItems(collectionOf({documentNamed("a.doc", "jo", 10), documentNamed("b.doc", "jo", 20)}), false);
  // Stops the test if the row is gone, since the next line goes through the pointer.
  ASSERT_NE(items.findItem("b.doc", 0), nullptr);
  EXPECT_TRUE(items.findItem("b.doc", 0)->isSelected());
  EXPECT_FALSE(items.findItem("a.doc", 0)->renameEnabled(0)) << "not editable";
  items.show();
  saveScreenshot(items, "digital-file-list");

  // The trash shows its entries without sub-folders, under the recycle bin's headers.
  items.setParentItem(tree.getItemByPath("Trash"));
  // With the trash as parent there is one row for one entry and the second header changes, so the
  // parent item decides the columns as well as the sub-folders.
  items.updateWithItems(collectionOf({binEntry("gone.doc", "c101:Letters~gone.doc")}), true);
  EXPECT_EQ(items.childCount(), 1);
  EXPECT_TRUE(items.isTrashItem(items.firstChild()));
  EXPECT_EQ(utf8(items.columnText(1)), "OriginalLocation");
  // Without a shown folder the list stays empty.
  items.setParentItem(nullptr);
  items.updateWithItems(collectionOf({documentNamed("a.doc", "jo")}), true);
  // The document handed over is not listed: with no parent there is no folder it could belong to,
  // and the rows of the trash are cleared as well.
  EXPECT_EQ(items.childCount(), 0);
}

TEST_F(TreeViewTest, FolderKindsAreToldFromSmartPaths)
{
  DigitalFileTreeView& tree = makeTree();
  // This option makes V1 the member's own vendor folder; V2 stays another vendor's. The vendor
  // cases below rest on it.
  VedureraZeraruv::SetOption(SkillSetManager::GetDB(), "jo", "WfCid", "V1", "AccountInfo");
  using Test = std::function<bool(DigitalFileTreeView&, QString const&)>;
  // These helpers bring the differently shaped tests to one signature for the table. The
  // spelled-out parameter type also picks the overload that takes a path where another one takes a
  // row.
  auto count = [](unsigned long rows, bool (DigitalFileTreeView::*test)(QString const&, unsigned long) const) -> Test {
    return [rows, test](DigitalFileTreeView& view, QString const& path) { return (view.*test)(path, rows); };
  };
  auto path = [](bool (DigitalFileTreeView::*test)(QString const&) const) -> Test {
    return [test](DigitalFileTreeView& view, QString const& p) { return (view.*test)(p); };
  };
  auto vendor = [](bool wantOwn) -> Test {
    return [wantOwn](DigitalFileTreeView& view, QString const& p) {
      // The flag starts as the opposite of what is looked for: with wantOwn it is false, so a true
      // result must have been written by the call.
      bool own = !wantOwn;
      bool const inside = view.isInVendorFormsFolder(p, &own);
      return wantOwn ? own : inside;
    };
  };
  Test const projects = [](DigitalFileTreeView&, QString const& p) { return DigitalFileTreeView::IsProjectsFolder(p); };
  Test const email = [](DigitalFileTreeView&, QString const& p) { return DigitalFileTreeView::IsEmailFolder(p); };
  Test const site = [](DigitalFileTreeView&, QString const& p) {
    return DigitalFileTreeView::IsPrivateClientSiteFolder(p);
  };
  struct Case
  {
    char const* label;
    Test test;
    char const* path;
    bool expected;
  };
  // Depth counts as much as names: a project has two parts, its Contacts folder three, a contact
  // folder four and a contact item five. Primary is read-only once it holds a row and writeable
  // while empty; Manager is read-only even when empty. Contacts matches the project root as a
  // plain prefix, so "ProjectsX" passes too. Inside Forms ".HTML" and ".htmlt" are forms, while
  // ".htmlf" counts only outside Forms, below a project and in lower case.
  std::vector<Case> const cases = {
    {"Projects", projects, "Projects", true},
    {"Projects below", projects, "Projects~Alpha", false},
    {"project", path(&DigitalFileTreeView::isProjectFolder), "Projects~Alpha", true},
    {"project's folder", path(&DigitalFileTreeView::isProjectFolder), "Projects~Alpha~Docs", false},
    {"Contacts", path(&DigitalFileTreeView::isContactsFolder), "Projects~Alpha~Contacts", true},
    {"Contacts, plain prefix", path(&DigitalFileTreeView::isContactsFolder), "ProjectsX~Alpha~Contacts", true},
    {"Contacts elsewhere", path(&DigitalFileTreeView::isContactsFolder), "Letters~Alpha~Contacts", false},
    {"contact folder", path(&DigitalFileTreeView::isContactFolder), "Projects~Alpha~Contacts~Bob", true},
    {"contact item", path(&DigitalFileTreeView::isContactItem), "Projects~Alpha~Contacts~Bob~c9", true},
    {"contact item too deep", path(&DigitalFileTreeView::isContactItem), "Projects~Alpha~Contacts~Bob~x~c9", false},
    {"Primary with a contact", count(1, &DigitalFileTreeView::isReadOnlyContactFolder), "Projects~A~Contacts~Primary", true},
    {"Primary empty", count(0, &DigitalFileTreeView::isReadOnlyContactFolder), "Projects~A~Contacts~Primary", false},
    {"Manager", count(0, &DigitalFileTreeView::isReadOnlyContactFolder), "Projects~A~Contacts~Manager", true},
    {"deeper: not read-only", count(1, &DigitalFileTreeView::isReadOnlyContactFolder), "Projects~A~Contacts~Manager~x", false},
    {"Primary empty writeable", count(0, &DigitalFileTreeView::isWriteableContactFolder), "Projects~A~Contacts~Primary", true},
    {"Primary full", count(3, &DigitalFileTreeView::isWriteableContactFolder), "Projects~A~Contacts~Primary", false},
    {"own contact folder", count(3, &DigitalFileTreeView::isWriteableContactFolder), "Projects~A~Contacts~Bob", true},
    {"Assigner", count(0, &DigitalFileTreeView::isWriteableContactFolder), "Projects~A~Contacts~Assigner", false},
    {"deeper: not writeable", count(0, &DigitalFileTreeView::isWriteableContactFolder), "Projects~A~Contacts~Bob~x", false},
    {"Forms", path(&DigitalFileTreeView::isFormsFolder), "Projects~A~Forms", true},
    {"Forms is a form folder", path(&DigitalFileTreeView::isFormFolder), "Projects~A~Forms", true},
    {"Forms is no sub-folder", path(&DigitalFileTreeView::isFormsSubFolder), "Projects~A~Forms", false},
    {"forms sub-folder", path(&DigitalFileTreeView::isFormsSubFolder), "Projects~A~Forms~Intake", true},
    {"capital .HTML is no folder", path(&DigitalFileTreeView::isFormFolder), "Projects~A~Forms~x.HTML", false},
    {"capital .HTML is a form", path(&DigitalFileTreeView::isFormItem), "Projects~A~Forms~x.HTML", true},
    {".htmlt form", path(&DigitalFileTreeView::isFormItem), "Projects~A~Forms~Sub~x.htmlt", true},
    {".htmlf inside Forms", path(&DigitalFileTreeView::isFormItem), "Projects~A~Forms~x.htmlf", false},
    {".htmlf outside Forms", path(&DigitalFileTreeView::isFormItem), "Projects~A~Docs~x.htmlf", true},
    {".HTMLF outside Forms", path(&DigitalFileTreeView::isFormItem), "Projects~A~Docs~x.HTMLF", false},
    {".htmlf outside projects", path(&DigitalFileTreeView::isFormItem), "Letters~x.htmlf", false},
    {"e-mail", email, "E-mail Messages", true},
    {"e-mail below", email, "E-mail Messages~Sent", true},
    {"e-mail lookalike", email, "E-mail MessagesX", false},
    {"private site", site, "Private Client Site~Docs", true},
    {"trash", path(&DigitalFileTreeView::isTrashCan), "Trash", true},
    {"in the trash", path(&DigitalFileTreeView::isTrashItem), "Trash~a.doc", true},
    {"the trash is not in it", path(&DigitalFileTreeView::isTrashItem), "Trash", false},
    {"other vendor", vendor(false), "Projects~A~Forms~Vendors~V2", true},
    {"other vendor not own", vendor(true), "Projects~A~Forms~Vendors~V2", false},
    {"own vendor (tree)", vendor(false), "Projects~A~Forms~Vendors~V1", true},
    {"own vendor own", vendor(true), "Projects~A~Forms~Vendors~V1", true},
    {"inside own vendor", vendor(false), "Projects~A~Forms~Vendors~V1~Intake", false},
    {"vendor templates", vendor(false), "Templates~x~y~Forms~Vendors~V2", true},
    {"not forms", vendor(false), "Projects~A~Docs~Vendors", false},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.test(tree, QString::fromUtf8(c.path)), c.expected) << c.label << ": " << c.path;

  // The project root is the view's; "Projects" stays the fixed name of IsProjectsFolder.
  tree.setProjectRootPath("Work");
  // A project is recognised below the root set on the view, so "Work~A" is one now and
  // "Projects~A" no longer is.
  EXPECT_TRUE(tree.isProjectFolder(QStringLiteral("Work~A")));
  EXPECT_FALSE(tree.isProjectFolder(QStringLiteral("Projects~A")));
  EXPECT_TRUE(DigitalFileTreeView::IsProjectsFolder(QStringLiteral("Projects")));

  // Rows: predefined contact folders, and a null row that is of no kind.
  tree.setProjectRootPath("Projects");
  // The tests that take a row reach the same answers as those that take a path: Primary is
  // predefined and, with no path spelled out, also read-only as an item.
  EXPECT_TRUE(tree.isPredefinedContactFolder(row(tree, "Digital Files~Projects~Alpha~Contacts~Primary")));
  EXPECT_TRUE(tree.isReadOnlyItem(row(tree, "Digital Files~Projects~Alpha~Contacts~Primary")));
  EXPECT_FALSE(tree.isPredefinedContactFolder(row(tree, "Digital Files~Projects~Alpha~Contacts~Bob")));
  EXPECT_FALSE(tree.isReadOnlyItem(nullptr));
  // The cast chooses the overload for rows; a null row is of no kind and must not be followed.
  EXPECT_FALSE(tree.isProjectFolder(static_cast<LegacyListViewItem*>(nullptr)));

  // In the list, the member's own vendor folder is writeable while a document is current.
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Projects~Alpha~Forms~Vendors~V1");
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo")}), false);
  // Starts false, so that the true at the end can only come from the second call.
  bool own = false;
  EXPECT_TRUE(items.isInVendorFormsFolder(QStringLiteral("Projects~A~Forms~Vendors~V1"), &own));
  EXPECT_FALSE(own) << "no current row";
  // The same path gives the opposite answer once a row is current: in a list the result depends on
  // the current row and not on the path alone.
  items.setCurrentItem(items.firstChild());
  EXPECT_FALSE(items.isInVendorFormsFolder(QStringLiteral("Projects~A~Forms~Vendors~V1"), &own));
  EXPECT_TRUE(own);
}

TEST_F(TreeViewTest, DropsAndPastesGoOnlyWhereTheFolderKindsAllow)
{
  DigitalFileTreeView& tree = makeTree();
  // V1 becomes the member's own vendor folder, which is why files from outside may go into V1 but
  // not into V2.
  VedureraZeraruv::SetOption(SkillSetManager::GetDB(), "jo", "WfCid", "V1", "AccountInfo");
  QStringList const outside = {"file:/tmp/a.txt"};
  struct Case
  {
    char const* target;
    // Either a list of file URLs, or a header followed by smart paths. The header is the source
    // contact and an action number: 0 moves, 1 copies and 2 shares, as the drop test further down
    // shows.
    QStringList paths;
    bool expected;
  };
  // "Letters" into "Letters~Old" shows how the header counts. With "c101~0" a folder would be
  // moved into itself, so it is refused; with 1 or 2, or from the file of c9, it is allowed;
  // without a number it is refused as a move would be. One refused path refuses the whole list.
  // Projects, their Forms and contact folders do not go to ordinary folders, contact folders go to
  // Contacts and contacts to a contact folder, and messages stay within the e-mail folder.
  std::vector<Case> const cases = {
    {"Digital Files~Letters", outside, true},
    {"Digital Files~Letters~Old", outside, true},
    {"Digital Files~Projects~Alpha~Contacts", outside, false},
    {"Digital Files~Projects~Alpha~Contacts~Bob", outside, false},
    {"Digital Files~E-mail Messages", outside, false},
    {"Digital Files~Projects", outside, false},
    {"Digital Files~Contact Notes", outside, false},
    {"Digital Files~Projects~Alpha~Forms~Vendors~V2", outside, false},
    {"Digital Files~Projects~Alpha~Forms~Vendors~V1", outside, true},
    {"Digital Files~Projects~Alpha~Contacts~Primary", {"c101~1", "Letters~a.doc"}, false},
    {"Digital Files~Letters~Old", {"c101~0", "Letters"}, false},
    {"Digital Files~Letters", {"c101~0", "Letters"}, false},
    {"Digital Files~Letters", {"c101~0", "Letters~Old~a.doc", "Letters"}, false},
    {"Digital Files~Letters~Old", {"c101~1", "Letters"}, true},
    {"Digital Files~Letters~Old", {"c101~2", "Letters"}, true},
    {"Digital Files~Letters~Old", {"c9~0", "Letters"}, true},
    {"Digital Files~Letters~Old", {"c101", "Letters"}, false},
    {"Digital Files~Letters", {"c101~1", "Projects~Alpha"}, false},
    {"Digital Files~Letters", {"c101~1", "Projects~Alpha~Forms"}, false},
    {"Digital Files~Letters", {"c101~1", "Projects~Alpha~Contacts~Bob"}, false},
    {"Digital Files~Projects~Alpha~Contacts", {"c9~1", "Projects~Beta~Contacts~Ann"}, true},
    {"Digital Files~Projects~Alpha~Contacts~Bob", {"c9~1", "Projects~Beta~Contacts~Ann~c7"}, true},
    {"Digital Files~Projects~Alpha~Contacts~Bob", {"c9~1", "Letters~a.doc"}, false},
    {"Digital Files~Letters", {"c101~1", "E-mail Messages~m1"}, false},
    {"Digital Files~E-mail Messages", {"c101~0", "E-mail Messages~Sent~m1"}, true},
    {"Digital Files~Letters", {}, false},
  };
  // The targets must name rows that exist: for a path that finds none, row gives null, and the
  // tree answers false to that whatever the paths are.
  for (Case const& c : cases)
    EXPECT_EQ(tree.canContain(row(tree, c.target), c.paths), c.expected)
      << c.target << " <- " << utf8(c.paths.join(QStringLiteral(", ")));
  EXPECT_FALSE(tree.canContain(nullptr, outside)) << "the tree without a target row";

  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo"), folderNamed("Sub")}), false);
  // In a list a null target stands for the shown folder, so the same call that the tree refuses is
  // allowed here.
  EXPECT_TRUE(items.canContain(nullptr, outside)) << "into the shown folder";
  EXPECT_TRUE(items.canContain(dynamic_cast<DigitalFileListViewItem*>(items.findItem("Sub", 0)), outside));
  EXPECT_FALSE(items.canContain(dynamic_cast<DigitalFileListViewItem*>(items.findItem("a.doc", 0)), outside))
    << "a document is no destination";
  items.setParentItem(tree.getItemByPath("Digital Files~Contact Notes"));
  // The shown folder is now one that takes no files, and the null target follows it.
  EXPECT_FALSE(items.canContain(nullptr, outside));
}

TEST_F(TreeViewTest, IconsFollowTheFolderKindAndTypeWithTheSharedMarkWhereItBelongs)
{
  // This folder has both a type with an icon of its own and a shared link, to show which of the
  // two wins.
  xcptref<SmartObject> const site = folderNamed("Private Client Site");
  modify(site)->setValue(DigitalFolder::kType, uint32_t(2));
  markShared(site);
  xcptref<SmartObject> const notes = folderNamed("Notes");
  modify(notes)->setValue(DigitalFolder::kType, uint32_t(3));
  xcptref<SmartObject> const plain = folderNamed("Plain");
  markShared(plain);
  xcptref<SmartObject> const seven = folderNamed("Seven");
  // A type without an icon of its own falls back to the plain folder.
  modify(seven)->setValue(DigitalFolder::kType, uint32_t(7));
  xcptref<SmartObject> const file = folder("DigitalFile", {folder("Projects", {folder("Alpha")}), site, notes, plain, seven});
  DigitalFileTreeView& tree = makeView({"Name"}, false);
  tree.copyFromToList(file, false);
  // Pixmaps cannot be compared with one another directly, so both sides are turned into images and
  // compared by content.
  auto image = [](QPixmap const& pixmap) { return pixmap.toImage(); };
  auto mime = [&](char const* name) { return image(QtMIMEfactory::GetPixmap(QString::fromUtf8(name))); };
  auto shared = [&](char const* name) {
    return image(SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap(QString::fromUtf8(name))));
  };
  // Alpha has no type set here: its icon comes from its place below Projects.
  EXPECT_EQ(image(*row(tree, "Digital Files~Projects~Alpha")->pixmap(0)), mime("project.png"));
  EXPECT_EQ(image(*row(tree, "Digital Files~Private Client Site")->pixmap(0)), mime("privateClientSiteFolder.png"))
    << "type 2 never shows the shared mark";
  EXPECT_EQ(image(*row(tree, "Digital Files~Notes")->pixmap(0)), mime("contactNote.png"));
  EXPECT_EQ(image(*row(tree, "Digital Files~Plain")->pixmap(0)), shared("folder.png"));
  EXPECT_EQ(image(*row(tree, "Digital Files~Seven")->pixmap(0)), mime("folder.png"));
  DigitalFileListViewItem* const seventh = row(tree, "Digital Files~Seven");
  tree.setSelected(seventh, true);
  // Selecting the row changes the answer of itemIcon from the closed to the open folder.
  EXPECT_EQ(image(tree.itemIcon(seventh)), mime("open.png"));
  EXPECT_TRUE(tree.itemIcon(nullptr).isNull());
}

TEST_F(TreeViewTest, UniqueNamesAreNumberedBeforeTheFirstDot)
{
  DigitalFileTreeView& items = makeView({"Name", "Modified", "Size", "Filer"});
  items.copyFromToList(collectionOf({documentNamed("a.b.txt", "jo"), documentNamed("a (2).b.txt", "jo"),
                                     documentNamed("plain", "jo")}),
                       false);
  // Both "a.b.txt" and "a (2).b.txt" are taken, so the count goes on to 3. The number stands
  // before the first dot and not before the last extension, which would have given "a.b (3).txt".
  EXPECT_EQ(utf8(items.getUniqueItemName("a.b.txt")), "a (3).b.txt");
  // A name without a dot gets its number at the end.
  EXPECT_EQ(utf8(items.getUniqueItemName("plain")), "plain (2)");
  EXPECT_EQ(utf8(items.getUniqueItemName("Plain")), "Plain") << "case counts";
  // A name that is free comes back unchanged, without a number.
  EXPECT_EQ(utf8(items.getUniqueItemName("new.doc")), "new.doc");
}

TEST_F(TreeViewTest, HeaderClicksCycleTheSortOrderAndReportIt)
{
  DigitalFileTreeView& items = makeView({"Name", "Modified", "Size", "Filer"});
  items.initialize();
  items.copyFromToList(collectionOf({documentNamed("b.doc", "jo"), documentNamed("a.doc", "jo")}), false);
  std::vector<std::pair<int, int>> clicks;
  // The view reports the column clicked and the order it changed to, and the clicks are collected
  // here.
  QObject::connect(&items, &DigitalFileTreeView::headerClicked,
                   [&](int column, int order) { clicks.emplace_back(column, order); });
  struct Click
  {
    int column;
    // 0 is ascending, 1 descending and 2 the custom order. In the custom order no column sorts, so
    // sortColumn is then -1.
    int order;
    int sortColumn;
  };
  // From ascending: column 0 goes descending, custom, ascending; another column swaps the two,
  // and from custom gives descending.
  for (Click const& click : std::vector<Click>{{0, 1, 0}, {0, 2, -1}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}}) {
    // The header's signal is raised directly, so the test does not depend on where the sections
    // lie on screen.
    emit items.header()->sectionClicked(click.column);
    // Asserted before back is called, which must not be done on an empty vector.
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back(), std::make_pair(click.column, click.order));
    // Emptied for each round, so that an earlier report cannot stand in for one that did not come.
    clicks.clear();
    EXPECT_EQ(items.sortColumn(), click.sortColumn) << click.column;
  }
  EXPECT_EQ(items.sortAscending(), false);
  items.setSortOrder(DigitalFileTreeView::SortCustom);
  EXPECT_TRUE(items.isCustomSortMode());

  // Focus changes are only reported.
  int focusIns = 0;
  QObject::connect(&items, &DigitalFileTreeView::signalFocusIn, [&](QFocusEvent*) { ++focusIns; });
  QFocusEvent in(QEvent::FocusIn);
  // The event is sent straight to the view; whether the offscreen window really has the focus does
  // not matter.
  QApplication::sendEvent(&items, &in);
  EXPECT_EQ(focusIns, 1);
}

TEST_F(TreeViewTest, BadFolderNamesAndDeepNestingGiveRowsOrClearMisses)
{
  // A thousand levels of folders.
  xcptref<SmartObject> deepest = folderNamed("L999");
  // Built from the innermost folder outwards, each round wrapping what was made so far: L999 goes
  // into L998, and so on up to L0, which makes a thousand levels. Lookup and path building have to
  // get through that depth.
  for (int level = 998; level >= 0; --level)
    deepest = folder(("L" + std::to_string(level)).c_str(), {deepest});
  DigitalFileTreeView& tree = makeView({"Name"}, false);
  tree.copyFromToList(folder("DigitalFile", {deepest}), false);
  // The names from the root row down to L999, joined with the separator, are the path expected in
  // both directions.
  QStringList names = {QStringLiteral("Digital Files")};
  for (int level = 0; level < 1000; ++level)
    names << QStringLiteral("L%1").arg(level);
  LegacyListViewItem* const bottom = tree.getItemByPath(names.join(QLatin1Char('~')));
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(utf8(tree.getFullPath(bottom)), utf8(names.join(QLatin1Char(0x7e))));

  // A root name that holds the separator is shown without it, so that paths stay whole; a name
  // with "/" is a name like any other.
  DigitalFileTreeView& odd = makeView({"Name"}, false);
  odd.setRootItemName("Jo~Smith");
  odd.copyFromToList(folder("DigitalFile", {folder("c/d")}), false);
  // The separator is dropped from "Jo~Smith"; had it stayed, the lookup would have taken the root
  // row's name for two levels.
  LegacyListViewItem* const slashed = odd.getItemByPath("JoSmith~c/d");
  ASSERT_NE(slashed, nullptr);
  EXPECT_EQ(utf8(odd.getSmartPath(slashed)), "c/d");
  odd.setRootItemName("~");
  odd.copyFromToList(folder("DigitalFile"), false);
  // A name made of the separator alone has nothing left once it is removed, and the default name
  // is used in its place.
  EXPECT_EQ(columnTexts(), std::vector<std::string>{"Digital Files"});
}

TEST_F(TreeViewTest, ARelatedContactShowsItsNameInTheMembersFormat)
{
  DigitalFileTreeView& tree = makeTree();
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  // The item name is set to something the row must not show: with a summary present, the formatted
  // name takes its place.
  xcptref<SmartObject> const linked = contactItem("c55", "c55.contact");
  xcptref<ContactSummary> const summary(new ContactSummary());
  modify(summary)->setValue(ContactSummary::kFirstName, "Zoë");
  modify(summary)->setValue(ContactSummary::kLastName, "Ångström");
  modify(linked)->addChild(DigitalItem::kContactSummary, xcptref<SmartObject>(summary));
  // The format is static and shared by all rows of the process. It is kept here and put back right
  // after the fill, before the checks, so that other tests see the usual one.
  XString const memberFormat = DigitalFileListViewItem::MnameFormat;
  DigitalFileListViewItem::MnameFormat = "#LastName#, #FirstName#";
  // A linked item without its summary keeps its item name, and the list still fills.
  items.copyFromToList(collectionOf({linked, contactItem("c56", "Bob Lee"), documentNamed("a.doc", "jo")}), false);
  DigitalFileListViewItem::MnameFormat = memberFormat;
  EXPECT_EQ(items.childCount(), 3);
  EXPECT_TRUE(dynamic_cast<RelatedContactListViewItem*>(items.findItem(QStringLiteral("Ångström, Zoë"), 0)));
  EXPECT_TRUE(dynamic_cast<RelatedContactListViewItem*>(items.findItem("Bob Lee", 0)));
  EXPECT_TRUE(items.findItem("a.doc", 0));
}

// ---- Drag and drop ----

namespace {

std::string dragJoined(QStringList const& list)
{
  // Joins a list with a character the paths do not use as separator, so that one comparison covers
  // the header, the number of paths and their order.
  return list.join('|').toStdString();
}

// What the views drag: the decoded list of each drag started, with no drag loop run.
class DragTest : public TreeViewTest
{
protected:
  void SetUp() override
  {
    TreeViewTest::SetUp();
    // The starter is static and takes the place of the drag loop, which would otherwise block the
    // test. It is handed the data to own, decodes it, and frees it on return.
    DigitalFileTreeView::SetDragStarter([this](DigitalFileTreeView*, QMimeData* data) {
      std::unique_ptr<QMimeData> const owned(data);
      QStringList decoded;
      EXPECT_TRUE(TransferList::Decode(data, decoded));
      dragged.push_back(decoded);
    });
  }

  void TearDown() override
  {
    // The starter captured this fixture, so it must be taken out before the fixture is gone; a
    // later drag would otherwise call into a dead object.
    DigitalFileTreeView::SetDragStarter(nullptr);
    TreeViewTest::TearDown();
  }

  static void mouse(DigitalFileTreeView& view, QEvent::Type type, QPoint const& at, Qt::MouseButton button = Qt::LeftButton)
  {
    // Follows Qt's convention: a move names no button of its own but lists the held one, and a
    // release names its button while listing none as held. A move without the held button would
    // not look like a drag.
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    // Views that scroll get their mouse events through the viewport, and the positions are in its
    // coordinates.
    QCoreApplication::sendEvent(view.viewport(), &event);
  }

  // Presses at the row's centre (or its left edge plus x), keeps the selection given, and moves by
  // distance to the right.
  void pressAndMove(DigitalFileTreeView& view, LegacyListViewItem* row, std::initializer_list<LegacyListViewItem*> selected,
                    int distance, int x = -1)
  {
    view.setSelectionMode(LegacyListView::Extended);
    QRect const rect = view.itemRect(row);
    QPoint const at(x < 0 ? rect.center().x() : rect.left() + x, rect.center().y());
    // The press comes before the selection because a press changes what is selected; several rows
    // chosen first could be reduced to the one pressed.
    mouse(view, QEvent::MouseButtonPress, at);
    view.clearSelection();
    for (LegacyListViewItem* chosen : selected)
      view.setSelected(chosen, true);
    // One move is enough: the distance is measured from the press position.
    mouse(view, QEvent::MouseMove, at + QPoint(distance, 0));
  }

  // One pixel more than the platform's start distance, which is the smallest step that counts as a
  // drag here.
  static int beyond() { return QApplication::startDragDistance() + 1; }

  // One drag over the view at the viewport point: enter, move, then drop or leave.
  struct Drop
  {
    // Tells whether the drop was accepted or, when the drag is left hovering, the last move. It
    // stays false if the view refused the entry.
    bool accepted = false;
    QStringList copied, moved, shared;
    QString destination;
    int reordered = 0;
  };
  Drop dragOver(DigitalFileTreeView& view, QMimeData* data, QPoint const& at, Qt::DropAction action, bool drop = true)
  {
    Drop result;
    // The connections are tied to this local object and end when it goes, so no later signal of
    // the view writes into a result that has been returned.
    QObject context;
    // Makes one slot for each signal: all of them record the destination, but each fills its own
    // list, so a drop reported under the wrong kind leaves the expected list empty.
    auto keep = [&](QStringList* into) {
      return [&result, into](QStringList& list, QString& destination) {
        *into = list;
        result.destination = destination;
      };
    };
    QObject::connect(&view, &DigitalFileTreeView::dragCopy, &context, keep(&result.copied));
    QObject::connect(&view, &DigitalFileTreeView::dragMove, &context, keep(&result.moved));
    QObject::connect(&view, &DigitalFileTreeView::dragShare, &context, keep(&result.shared));
    QObject::connect(&view, &DigitalFileTreeView::itemReordered, &context, [&] { ++result.reordered; });
    // All three actions are offered and one is then chosen, as the modifier keys would do in a
    // real drag.
    Qt::DropActions const actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(action);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    // Qt sends nothing more to a view that refused the entry.
    if (!enter.isAccepted())
      return result;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(action);
    QCoreApplication::sendEvent(view.viewport(), &move);
    if (drop) {
      QDropEvent dropped(at, actions, data, Qt::LeftButton, Qt::NoModifier);
      dropped.setDropAction(action);
      // The data stays with the caller throughout, so the same object can be dragged again over
      // another place.
      QCoreApplication::sendEvent(view.viewport(), &dropped);
      result.accepted = dropped.isAccepted();
    } else {
      // Still over the view: the caller looks, then leaves.
      result.accepted = move.isAccepted();
    }
    return result;
  }

  // The caller owns what this and the next helper return; the tests wrap it in a unique_ptr.
  static QMimeData* internal(QStringList const& list) { return TransferList::Encode(list); }

  static QMimeData* files(QStringList const& paths)
  {
    auto* const data = new QMimeData;
    QList<QUrl> urls;
    for (QString const& path : paths)
      urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
  }

  // Grows over the whole test. The tests check its size after each step to see whether a drag was
  // started at all.
  std::vector<QStringList> dragged;
};

TEST_F(DragTest, AListDragCarriesTheSelectedRowsUnlessOneMayNotMove)
{
  DigitalFileTreeView& tree = makeTree();
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo"), folderNamed("Sub"), documentNamed("b.doc", "jo")}),
                       false);
  items.show();
  LegacyListViewItem* const a = items.findItem("a.doc", 0);
  LegacyListViewItem* const sub = items.findItem("Sub", 0);

  // Within the start distance nothing; released, the press no longer counts; then a real drag.
  pressAndMove(items, a, {a, sub}, QApplication::startDragDistance());
  EXPECT_TRUE(dragged.empty());
  mouse(items, QEvent::MouseButtonRelease, items.itemRect(a).center());
  // The button was released before this move, so it must not be measured against the old press.
  mouse(items, QEvent::MouseMove, items.itemRect(a).center() + QPoint(beyond(), 0));
  EXPECT_TRUE(dragged.empty());
  pressAndMove(items, a, {a, sub}, beyond());
  ASSERT_EQ(dragged.size(), 1u);
  // The header is the contact without an action number, since the action is not known before the
  // drop. The paths are not in the order of selection: a.doc was chosen first and comes second.
  EXPECT_EQ(dragJoined(dragged[0]), "c101|Letters~Sub|Letters~a.doc");

  // A press the window cancels starts nothing.
  QRect const rect = items.itemRect(a);
  mouse(items, QEvent::MouseButtonPress, rect.center());
  items.cancelMousePress();
  mouse(items, QEvent::MouseMove, rect.center() + QPoint(beyond(), 0));
  // Still the one drag from before; the cancelled press added none.
  EXPECT_EQ(dragged.size(), 1u);

  // A predefined folder or a contact note among the rows cancels the whole drag.
  xcptref<SmartObject> const predefined = folderNamed("Contact Notes");
  modify(predefined)->setValue(DigitalFolder::kType, uint32_t(3));
  xcptref<SmartObject> const note = documentNamed("note.txt", "jo");
  modify(note)->setValue(DigitalItem::kMIMEtype, ContactNote::kMIMEcontactNote);
  for (xcptref<SmartObject> const& refused : {predefined, note}) {
    items.copyFromToList(collectionOf({documentNamed("a.doc", "jo"), refused}), false);
    LegacyListViewItem* const plain = items.findItem("a.doc", 0);
    // The refused row may stand above or below a.doc, depending on its kind, so the other row is
    // found from either side.
    LegacyListViewItem* const other = plain->itemBelow() ? plain->itemBelow() : items.firstChild();
    pressAndMove(items, plain, {plain, other}, beyond());
    // The plain document is part of the selection too, but the list is not sent without its
    // refused row: there is no drag.
    EXPECT_EQ(dragged.size(), 1u);
  }
}

TEST_F(DragTest, TrashRowsTravelByBinIdentifierAndTreeFoldersByPath)
{
  // The root path is needed for the trash row, which a tree without one does not have.
  DigitalFileTreeView& tree = makeTree(QStringLiteral("Projects~Alpha"));
  DigitalFileTreeView& items = makeList(tree, "Trash");
  xcptref<SmartObject> const first = binEntry("gone.doc", "c101:Letters~gone.doc");
  // Entries in the bin travel by this identifier, so two files of the same name stay distinct. The
  // original location takes no part in the path sent.
  modify(first)->setValue(DigitalItem::kBinItemID, "17");
  xcptref<SmartObject> const second = binEntry("old.doc", "c101:Letters~old.doc");
  modify(second)->setValue(DigitalItem::kBinItemID, "18");
  items.copyFromToList(collectionOf({first, second}), false);
  items.show();
  pressAndMove(items, items.firstChild(), {items.firstChild(), items.firstChild()->itemBelow()}, beyond());
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragJoined(dragged[0]), "c101|Trash~17|Trash~18");

  // In the tree: the pressed folder; the expand handle starts nothing; a project folder is sent
  // under the root row's name.
  DigitalFileTreeView& plain = makeTree();
  plain.show();
  LegacyListViewItem* const letters = plain.getItemByPath("Digital Files~Letters");
  letters->setOpen(true);
  // Two pixels from the row's left edge lies on the branch area, where a press opens or closes the
  // folder.
  pressAndMove(plain, letters, {letters}, beyond(), 2);
  EXPECT_EQ(dragged.size(), 1u) << "a press on the branch area";
  pressAndMove(plain, letters, {letters}, beyond());
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_EQ(dragJoined(dragged[1]), "c101|Letters");
  // The root row is renamed for the project case: "Projects~Alpha" is sent as "Projects~Alpha
  // Project", with the root row's name in place of the folder's.
  plain.setRootItemName(QStringLiteral("Alpha Project"));
  plain.copyFromToList(sampleFile(), false);
  LegacyListViewItem* const alpha = plain.getItemByPath("Alpha Project~Projects~Alpha");
  // The row lies below closed folders and may be out of view; it needs a place on screen before it
  // can be pressed.
  plain.ensureItemVisible(alpha);
  pressAndMove(plain, alpha, {alpha}, beyond());
  ASSERT_EQ(dragged.size(), 3u);
  EXPECT_EQ(dragJoined(dragged[2]), "c101|Projects~Alpha Project");
  // The root row and a project's role folder never move.
  LegacyListViewItem* const bob = plain.getItemByPath("Alpha Project~Projects~Alpha~Contacts~Primary");
  plain.ensureItemVisible(bob);
  pressAndMove(plain, bob, {bob}, beyond());
  pressAndMove(plain, plain.firstChild(), {plain.firstChild()}, beyond());
  EXPECT_EQ(dragged.size(), 3u);
}

TEST_F(DragTest, DropsEmitTheirKindInTheHeaderAndOutsideFilesUnchanged)
{
  DigitalFileTreeView& tree = makeTree();
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo"), folderNamed("Sub")}), false);
  items.show();
  QPoint const onSub = items.itemRect(items.findItem("Sub", 0)).center();
  // Five pixels above the lower edge, where the two rows do not reach. The drop then has no target
  // row, which in a list means the shown folder.
  QPoint const below(20, items.viewport()->height() - 5);
  struct Case
  {
    Qt::DropAction action;
    // Picks the list of the result that the signal for this action fills.
    QStringList Drop::*signal;
    char const* header;
  };
  // The data carries "c9~1" in all three rounds, and the header sent on has the number of the
  // action chosen at the drop: 1 for copy, 2 for link and 0 for move. The number that came with
  // the data is replaced.
  for (Case const& c : {Case{Qt::CopyAction, &Drop::copied, "c9~1"}, Case{Qt::LinkAction, &Drop::shared, "c9~2"},
                        Case{Qt::MoveAction, &Drop::moved, "c9~0"}}) {
    std::unique_ptr<QMimeData> const data(internal({"c9~1", "Letters~x.doc"}));
    Drop const onFolder = dragOver(items, data.get(), onSub, c.action);
    EXPECT_TRUE(onFolder.accepted);
    EXPECT_EQ(dragJoined(onFolder.*c.signal), std::string(c.header) + "|Letters~x.doc");
    // The destination is a smart path, without the root row's name and without a closing
    // separator.
    EXPECT_EQ(onFolder.destination, "Letters~Sub");
    // Below the rows: the list's own folder.
    EXPECT_EQ(dragOver(items, data.get(), below, c.action).destination, "Letters");
  }
  std::unique_ptr<QMimeData> const outside(files({"/tmp/a b.txt", "/tmp/c.txt"}));
  Drop const fromDesktop = dragOver(items, outside.get(), onSub, Qt::MoveAction);
  // Files from outside are reported as their encoded URLs, a blank as "%20", and get no header in
  // front.
  EXPECT_EQ(dragJoined(fromDesktop.moved), "file:///tmp/a%20b.txt|file:///tmp/c.txt");

  // Refused: a drop into the folder itself, data of no known form, the tree's empty space.
  std::unique_ptr<QMimeData> const itself(internal({"c101", "Letters~Sub"}));
  // The header names no action here; the move comes from the drop itself, and a folder cannot be
  // moved into itself.
  Drop const intoItself = dragOver(items, itself.get(), onSub, Qt::MoveAction);
  EXPECT_FALSE(intoItself.accepted);
  EXPECT_TRUE(intoItself.moved.isEmpty());
  auto* const web = new QMimeData;
  web->setUrls({QUrl("http://example.com/a.txt")});
  // The text looks like an encoded list, but it is plain text: only the views' own format and
  // local files are taken, so the view refuses it.
  web->setText("c101~0\nLetters~a.doc");
  std::unique_ptr<QMimeData> const foreign(web);
  EXPECT_FALSE(dragOver(items, foreign.get(), onSub, Qt::MoveAction).accepted);
  tree.show();
  std::unique_ptr<QMimeData> const data(internal({"c101", "Letters~a.doc"}));
  // Below the tree's rows there is no target, and unlike a list a tree has no shown folder to fall
  // back on.
  Drop const nowhere = dragOver(tree, data.get(), QPoint(20, tree.viewport()->height() - 5), Qt::MoveAction);
  EXPECT_FALSE(nowhere.accepted);
  EXPECT_TRUE(nowhere.moved.isEmpty());
}

TEST_F(DragTest, AHoveringDragOpensTheFolderAndLeavesTheCurrentRowSelected)
{
  DigitalFileTreeView& tree = makeTree();
  tree.show();
  LegacyListViewItem* const root = tree.firstChild();
  tree.setCurrentItem(root);
  tree.setSelected(root, true);
  LegacyListViewItem* const letters = tree.getItemByPath("Digital Files~Letters");
  ASSERT_FALSE(letters->isOpen());
  // The timer is found by its object name, so the name is part of what this test relies on.
  auto* const timer = tree.findChild<QTimer*>("mAutoOpenTimer");
  ASSERT_NE(timer, nullptr);
  // The path lies in another folder, so a move into Letters is allowed and the entry is accepted.
  std::unique_ptr<QMimeData> const data(internal({"c101", "Other~a.doc"}));
  QPoint const onLetters = tree.itemRect(letters).center();
  QDragEnterEvent enter(onLetters, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  // The hovered row is selected to show where the drop would go, and the timer starts with the
  // entry, without waiting for a move.
  EXPECT_TRUE(letters->isSelected());
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), DigitalFileTreeView::autoopenTime);
  // The timer's time is up.
  tree.openFolder();
  EXPECT_TRUE(letters->isOpen());
  EXPECT_FALSE(timer->isActive());
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(tree.viewport(), &leave);
  EXPECT_FALSE(timer->isActive());

  // In the list: a drag that enters over the current row and moves on never deselects it, and
  // the row it hovered last is deselected when it leaves.
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  items.setSelectionMode(LegacyListView::Extended);
  items.copyFromToList(collectionOf({folderNamed("Sub"), folderNamed("Sub2")}), false);
  items.show();
  LegacyListViewItem* const sub = items.findItem("Sub", 0);
  LegacyListViewItem* const current = items.findItem("Sub2", 0);
  items.setCurrentItem(current);
  items.setSelected(current, true);
  // The drag enters over the row that is both current and selected, the case where clearing the
  // hover mark could wipe out the member's own selection.
  QDragEnterEvent onCurrent(items.itemRect(current).center(), Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
  QCoreApplication::sendEvent(items.viewport(), &onCurrent);
  ASSERT_TRUE(onCurrent.isAccepted());
  QDragMoveEvent onSub(items.itemRect(sub).center(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  // Moving on marks the new row and would unmark the old one, but that one was selected before the
  // drag and stays so.
  QCoreApplication::sendEvent(items.viewport(), &onSub);
  EXPECT_TRUE(current->isSelected());
  EXPECT_TRUE(sub->isSelected());
  saveScreenshot(items, "DigitalFileTreeView-hovering-drag");
  QCoreApplication::sendEvent(items.viewport(), &leave);
  EXPECT_TRUE(current->isSelected());
  // The mark set by hovering goes when the drag leaves, while the current row keeps its selection.
  EXPECT_FALSE(sub->isSelected());
}

TEST_F(DragTest, CustomOrderDropsReorderTheListsOwnRowsWithoutACommand)
{
  DigitalFileTreeView& tree = makeTree();
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  // Reordering needs the custom order, and -1 switches off sorting by column, which would put the
  // rows back.
  items.setSortOrder(DigitalFileTreeView::SortCustom);
  items.setSorting(-1);
  items.copyFromToList(collectionOf({documentNamed("a.doc", "jo"), documentNamed("b.doc", "jo"),
                                     documentNamed("c.doc", "jo"), folderNamed("Sub")}),
                       false);
  items.show();
  // The rows in the member's order: c.doc is dragged in front of a.doc.
  QStringList const before = columnTextsOf(items);
  ASSERT_EQ(before.size(), 4);
  // The expected order is worked out from the one shown, not written down: rows a, b, c become c,
  // a, b, wherever the folder stands among them.
  QStringList after = before;
  after.removeAll("c.doc");
  after.insert(after.indexOf("a.doc"), "c.doc");
  LegacyListViewItem* const c = items.findItem("c.doc", 0);
  pressAndMove(items, c, {c}, beyond());
  ASSERT_EQ(dragged.size(), 1u);
  // The data is what the list itself sent, so the paths match its own rows, which is what makes a
  // reorder possible.
  std::unique_ptr<QMimeData> const data(internal(dragged[0]));
  // Into the upper half of a.doc: just above it, the indicator shown.
  QRect const a = items.itemRect(items.findItem("a.doc", 0));
  // Two pixels below the top edge of a.doc, so the gap meant is the one above it.
  QPoint const between(a.center().x(), a.top() + 2);
  // The drag is left hovering, because the indicator can be looked at only before a drop or a
  // leave hides it.
  Drop const hovering = dragOver(items, data.get(), between, Qt::MoveAction, false);
  EXPECT_TRUE(hovering.accepted);
  auto* const indicator = items.findChild<QtDropIndicator*>();
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->isVisible());
  // The line sits exactly on the upper edge of a.doc, where c.doc would go in.
  EXPECT_EQ(indicator->y(), a.top());
  saveScreenshot(items, "DigitalFileTreeView-reorder-drag");
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(items.viewport(), &leave);
  EXPECT_FALSE(indicator->isVisible());
  Drop const dropped = dragOver(items, data.get(), between, Qt::MoveAction);
  EXPECT_EQ(dropped.reordered, 1);
  // A reorder is reported by its own signal alone. A move sent as well would ask for a document to
  // be moved into the folder it is already in.
  EXPECT_TRUE(dropped.moved.isEmpty() && dropped.copied.isEmpty() && dropped.shared.isEmpty());
  EXPECT_EQ(columnTextsOf(items), after);
  EXPECT_FALSE(indicator->isVisible());

  // Over the folder the drop is a move into it; a drag holding a folder never reorders; rows of
  // another folder are no rows of this list to reorder.
  Drop const intoSub = dragOver(items, data.get(), items.itemRect(items.findItem("Sub", 0)).center(), Qt::MoveAction);
  EXPECT_EQ(intoSub.reordered, 0);
  // The same data that reordered the rows is a plain move when it is dropped on the middle of a
  // folder, with 0 for the move added to the header.
  EXPECT_EQ(dragJoined(intoSub.moved), "c101~0|Letters~c.doc");
  LegacyListViewItem* const sub = items.findItem("Sub", 0);
  pressAndMove(items, sub, {sub}, beyond());
  ASSERT_EQ(dragged.size(), 2u);
  std::unique_ptr<QMimeData> const folderDrag(internal(dragged[1]));
  EXPECT_EQ(dragOver(items, folderDrag.get(), between, Qt::MoveAction).reordered, 0);
  pressAndMove(items, c, {c}, beyond());
  // The list has a b.doc of its own, but this one lies in another folder: rows are matched by
  // their whole path and not by name.
  std::unique_ptr<QMimeData> const elsewhere(internal({"c101", "Other~b.doc"}));
  EXPECT_EQ(dragOver(items, elsewhere.get(), between, Qt::MoveAction).reordered, 0);
  EXPECT_EQ(columnTextsOf(items), after);
}

} // namespace

TEST_F(TreeViewTest, UnsortedTheListShowsFoldersThenItemsInTheOrderGiven)
{
  DigitalFileTreeView& tree = makeView({"Name", "Padlocks", "Size"}, false);
  tree.setContactID("c101");
  tree.initialize();
  // The sub-folders come from the tree's Letters row and the documents from the list's update; the
  // list puts the first in front and keeps the given order within both.
  tree.copyFromToList(folder("DigitalFile", {folder("Letters", {folder("Sub"), folder("Zeta")})}), false);
  DigitalFileTreeView& items = makeList(tree, "Digital Files~Letters");
  items.setSortOrder(DigitalFileTreeView::SortCustom);
  items.setSorting(-1);
  items.updateWithItems(
    collectionOf({documentNamed("a.doc", "jo"), documentNamed("b.doc", "jo"), documentNamed("c.doc", "jo")}), true);
  EXPECT_EQ(columnTextsOf(items), (QStringList{"Sub", "Zeta", "a.doc", "b.doc", "c.doc"}));
  items.show();
  saveScreenshot(items, "DigitalFileTreeView-custom-order");
  // Filled again, as after a reorder was stored, the rows stay as they were.
  items.updateWithItems(
    collectionOf({documentNamed("a.doc", "jo"), documentNamed("b.doc", "jo"), documentNamed("c.doc", "jo")}), true);
  EXPECT_EQ(columnTextsOf(items), (QStringList{"Sub", "Zeta", "a.doc", "b.doc", "c.doc"}));
}

namespace {

// One answer after the list showed a folder of Letters: what the store lists then.
struct ListChange
{
  // Also gives the name of the test case and of its screenshot, so it has to be unique among the
  // cases.
  char const* what;
  // The sub-folders of Letters and the documents in it, before and after.
  std::function<xcptref<SmartObject>()> foldersBefore;
  // These are functions so that each call makes new objects. Before and after never share one, and
  // an unchanged row has to be recognised by its content.
  std::function<xcptref<SmartObject>()> itemsBefore;
  std::function<xcptref<SmartObject>()> foldersAfter;
  std::function<xcptref<SmartObject>()> itemsAfter;
  // Sorted by name (the list's default) or in the order listed.
  bool custom;
  // Selected before the answer, the current row first; selected after it, the current row first.
  std::vector<std::string> selectedBefore;
  // Compared with selectedRows, which puts the current row first and the others from the top down.
  std::vector<std::string> selectedAfter;
  // The rows that are the very rows shown before, top first (the others are made anew).
  std::vector<std::string> kept;
};

xcptref<SmartObject> lettersFile(xcptref<SmartObject> const& subFolders)
{
  xcptref<SmartObject> const letters = folderNamed("Letters");
  // Takes a ready collection, which folder() cannot do, so that the cases can use collectionOf for
  // sub-folders and documents alike.
  modify(letters)->addChild(DigitalItem::kFolders, subFolders);
  xcptref<SmartObject> const top(new SmartObject());
  modify(top)->addChild("Letters", letters);
  xcptref<SmartObject> const file = folderNamed("DigitalFile");
  modify(file)->addChild(DigitalItem::kFolders, top);
  return file;
}

xcptref<SmartObject> threeDocuments()
{
  // Sizes and times are fixed, so that a document made again by a second call equals the first in
  // all its columns.
  return collectionOf({documentNamed("a.doc", "jo", 10, 1700000000), documentNamed("b.doc", "jo", 20, 1700000100),
                       documentNamed("c.doc", "jo", 30, 1700000200)});
}

xcptref<SmartObject> oldFolder()
{
  return collectionOf({folderNamed("Old", 5)});
}

// Everything a row shows: its class, its texts, its icon and whether it may be renamed.
std::vector<std::string> shownRows(DigitalFileTreeView& view)
{
  std::vector<std::string> shown;
  for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling()) {
    // The type name is that of the row's actual class, so two rows with equal texts but different
    // classes do not compare equal.
    std::string line = typeid(*row).name();
    for (int column = 0; column < view.columns(); ++column)
      line += "|" + utf8(row->text(column));
    QImage const icon = row->pixmap(0) ? row->pixmap(0)->toImage() : QImage();
    // The icon goes in as its size and a hash of its pixels, so equal pictures match even when
    // they are different pixmap objects.
    line += "|" + std::to_string(icon.width()) + "x" + std::to_string(icon.height()) + ":" +
            std::to_string(qHashBits(icon.constBits(), size_t(icon.sizeInBytes())));
    line += row->renameEnabled(0) ? "|renamable" : "|fixed";
    shown.push_back(line);
  }
  return shown;
}

std::vector<std::string> selectedRows(DigitalFileTreeView& view)
{
  std::vector<std::string> selected;
  // The current row is listed first whether it is selected or not; the loop below leaves it out so
  // that it does not appear twice.
  if (LegacyListViewItem* const current = view.currentItem())
    selected.push_back(utf8(current->text(0)));
  for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling())
    if (row->isSelected() && row != view.currentItem())
      selected.push_back(utf8(row->text(0)));
  return selected;
}

class ListAnswerTest : public TreeViewTest, public ::testing::WithParamInterface<ListChange>
{
};

// seen: every row was made (shown) before the answer; otherwise only the visible ones may be, and a
// row still to be made is kept whenever it sorts as before (it is made from the new object).
void answerOnLetters(DigitalFileTreeView& tree, std::unique_ptr<DigitalFileTreeView>& list, ListChange const& change,
                     bool seen)
{
  tree.copyFromToList(lettersFile(change.foldersBefore()), false);
  list = listBeside(tree, "DigitalFile~Letters");
  DigitalFileTreeView& items = *list;
  items.setSelectionMode(LegacyListView::Extended);
  if (change.custom) {
    items.setSortOrder(DigitalFileTreeView::SortCustom);
    items.setSorting(-1);
  }
  items.updateWithItems(change.itemsBefore(), true);
  items.show();
  // Called for its effect and not for its result: reading the rows makes those that have not been
  // made yet.
  if (seen)
    shownRows(items);
  ASSERT_FALSE(change.selectedBefore.empty());
  // The current row is set before the rows are selected, so that whatever this does to the
  // selection comes first.
  items.setCurrentItem(items.findItem(QString::fromUtf8(change.selectedBefore.front().c_str()), 0));
  for (std::string const& name : change.selectedBefore)
    items.setSelected(items.findItem(QString::fromUtf8(name.c_str()), 0), true);
  // Each row shown is marked: a row made again would not have the mark.
  constexpr int kShownBefore = Qt::UserRole + 1;
  for (LegacyListViewItem* row = items.firstChild(); row; row = row->nextSibling())
    row->setData(0, kShownBefore, true);

  // The answer, as the window takes it: the tree made again, the list given the new row and items.
  tree.copyFromToList(lettersFile(change.foldersAfter()), false);
  // The refill made new rows in the tree, so the list needs the new Letters row before it is
  // updated; the update takes the sub-folders from it.
  items.setParentItem(tree.getItemByPath("DigitalFile~Letters"));
  items.updateWithItems(change.itemsAfter(), true);

  // A second list, filled once from the same answer, serves as the measure: the updated list must
  // show the same rows, however many of them it kept.
  std::unique_ptr<DigitalFileTreeView> const rebuilt = listBeside(tree, "DigitalFile~Letters");
  if (change.custom) {
    rebuilt->setSortOrder(DigitalFileTreeView::SortCustom);
    rebuilt->setSorting(-1);
  }
  rebuilt->updateWithItems(change.itemsAfter(), true);
  // This is checked for seen and unseen rows alike. Which rows were kept is checked for seen ones
  // alone, as the others may still be made from the new object.
  EXPECT_EQ(shownRows(items), shownRows(*rebuilt)) << change.what << (seen ? ", seen" : "");
  EXPECT_EQ(selectedRows(items), change.selectedAfter) << change.what << (seen ? ", seen" : "");
  if (!seen)
    return;
  std::vector<std::string> kept;
  // The mark was set on the row itself, so it survives only where the same row object is still in
  // the list.
  for (LegacyListViewItem* row = items.firstChild(); row; row = row->nextSibling())
    if (static_cast<QTreeWidgetItem*>(row)->data(0, kShownBefore).toBool())
      kept.push_back(utf8(row->text(0)));
  EXPECT_EQ(kept, change.kept) << change.what;
  saveScreenshot(items, (std::string("DigitalFileTreeView-answer-") + change.what).c_str());
}

TEST_P(ListAnswerTest, TheListAfterAnAnswerIsARebuildsWithTheSelectionKept)
{
  DigitalFileTreeView& tree = makeView({"Name", "Padlocks", "Size"}, false);
  tree.setContactID("c101");
  // The root path names the root row "DigitalFile", which the path to Letters in answerOnLetters
  // depends on.
  tree.setRootPath("Contacts~c101~DigitalFile");
  tree.initialize();
  // Both rounds use the same tree; each fills it again and replaces the list, so the second does
  // not build on the rows of the first.
  for (bool const seen : {false, true})
    answerOnLetters(tree, list, GetParam(), seen);
}

// A row is kept when what it shows is unchanged, and remade otherwise, with the selection carried
// over in both cases. So the changed b.doc of "summary" and the resized Old of "folder" are
// selected afterwards but not among the kept rows, while a changed order alone keeps all four.
INSTANTIATE_TEST_SUITE_P(
  Changes, ListAnswerTest,
  ::testing::Values(
    ListChange{"nothing", oldFolder, threeDocuments, oldFolder, threeDocuments, false, {"b.doc"}, {"b.doc"},
               {"Old", "a.doc", "b.doc", "c.doc"}},
    ListChange{"added", oldFolder, threeDocuments, oldFolder,
               [] {
                 xcptref<SmartObject> const items = threeDocuments();
                 // Added at the end of the collection, so that the sort by name and not the order
                 // of arrival has to place it between a.doc and b.doc.
                 modify(items)->addChild("ab.doc", documentNamed("ab.doc", "ann", 15, 1700000300));
                 return items;
               },
               false, {"c.doc", "a.doc"}, {"c.doc", "a.doc"}, {"Old", "a.doc", "b.doc", "c.doc"}},
    ListChange{"removed", oldFolder, threeDocuments, oldFolder,
               [] {
                 xcptref<SmartObject> const items = threeDocuments();
                 modify(items)->deleteChild("b.doc");
                 return items;
               },
               false, {"a.doc", "c.doc"}, {"a.doc", "c.doc"}, {"Old", "a.doc", "c.doc"}},
    ListChange{"renamed", oldFolder, threeDocuments, oldFolder,
               [] {
                 // The new name sits at the same place with the same size and time, yet it counts
                 // as another document: b.doc goes and d.doc gets a new row.
                 return collectionOf({documentNamed("a.doc", "jo", 10, 1700000000),
                                      documentNamed("d.doc", "jo", 20, 1700000100),
                                      documentNamed("c.doc", "jo", 30, 1700000200)});
               },
               false, {"a.doc"}, {"a.doc"}, {"Old", "a.doc", "c.doc"}},
    ListChange{"summary", oldFolder, threeDocuments, oldFolder,
               [] {
                 // b.doc keeps its name while filer, size and time change, so it must be shown
                 // anew and still be selected along with c.doc.
                 return collectionOf({documentNamed("a.doc", "jo", 10, 1700000000),
                                      documentNamed("b.doc", "ann", 2000, 1700009999),
                                      documentNamed("c.doc", "jo", 30, 1700000200)});
               },
               false, {"b.doc", "c.doc"}, {"b.doc", "c.doc"}, {"Old", "a.doc", "c.doc"}},
    ListChange{"folder", oldFolder, threeDocuments,
               [] { return collectionOf({folderNamed("Old", 99), folderNamed("New")}); }, threeDocuments, false,
               {"Old", "b.doc"}, {"Old", "b.doc"}, {"a.doc", "b.doc", "c.doc"}},
    ListChange{"custom-order", oldFolder, threeDocuments, oldFolder,
               [] {
                 // c.doc moves to the front and a new document comes in between. The three known
                 // rows are only moved, so they are still the same rows, listed in their new order
                 // but checked here from the answer's content.
                 return collectionOf({documentNamed("c.doc", "jo", 30, 1700000200),
                                      documentNamed("new.doc", "jo", 1, 1700000400),
                                      documentNamed("a.doc", "jo", 10, 1700000000),
                                      documentNamed("b.doc", "jo", 20, 1700000100)});
               },
               true, {"b.doc"}, {"b.doc"}, {"Old", "a.doc", "b.doc", "c.doc"}},
    ListChange{"custom-order-mixed", oldFolder,
               [] {
                 xcptref<SmartObject> const items = threeDocuments();
                 modify(items)->addChild("d.doc", documentNamed("d.doc", "jo", 40, 1700000300));
                 return items;
               },
               oldFolder,
               [] {
                 // Several changes in one answer: c.doc is gone, bb.doc is new and b.doc has
                 // changed, which leaves Old, a.doc and d.doc as the kept rows.
                 return collectionOf({documentNamed("a.doc", "jo", 10, 1700000000),
                                      documentNamed("b.doc", "ann", 21, 1700000100),
                                      documentNamed("bb.doc", "jo", 5, 1700000600),
                                      documentNamed("d.doc", "jo", 40, 1700000300)});
               },
               true, {"b.doc", "d.doc"}, {"b.doc", "d.doc"}, {"Old", "a.doc", "d.doc"}}),
  [](::testing::TestParamInfo<ListChange> const& info) {
    std::string name = info.param.what;
    // GoogleTest allows letters, digits and underscores in the name of a parameter, so the hyphens
    // of "custom-order" have to go.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
  });

} // namespace
