#include "objects/services/tests/SmartVFSTestSupport.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kNow = 1700000000; // 14 November 2023

class SmartVFSRecycleBinTest : public SmartVFSTest
{
protected:
  // Puts the item into the bin in a transaction of its own; returns the entry's name.
  std::string binItem(char const* path, bool keep = false)
  {
    SmartTransaction t(session);
    XString folder;
    XString name;
    XString entry;
    EXPECT_TRUE(vfs->moveItemToBin(path, keep, folder, name, entry)) << path;
    return entry.getConst();
  }

  xcptref<SmartObject> entry(char const* name) { return vfs->getRecycleBin()->getChildWithName(name); }
  uint32_t lastID() { return base->getUint32("vfsLastID"); }
};

} // namespace

TEST_F(SmartVFSRecycleBinTest, EntriesAreNumberedFrom101AndHoldTheItemWithWhereItCameFrom)
{
  make({"Inbox"}, {"Inbox~7", "Inbox~8"});
  xcptref<SmartVFSItem> const seven = vfs->getItem("Inbox~7");
  ClockAt clock(kNow);
  {
    SmartTransaction t(session);
    XString folder("old");
    XString name;
    XString made;
    EXPECT_TRUE(vfs->moveItemToBin("Inbox~7", false, folder, name, made));
    EXPECT_STREQ(folder, "Inbox");
    EXPECT_STREQ(name, "7");
    EXPECT_STREQ(made, "101");
    EXPECT_FALSE(vfs->moveItemToBin("Inbox~9", false, folder, name, made));
    EXPECT_STREQ(made, "101");
  }
  EXPECT_EQ(lastID(), 101u);
  EXPECT_EQ(binItem("Inbox~8"), "102");
  EXPECT_EQ(lastID(), 102u);

  SmartVFS stored(reader(), reader().getObject("Mail"), "");
  EXPECT_STREQ(stored.getItemNames("Inbox"), "");
  EXPECT_EQ(childNames(stored.getRecycleBin()), (std::vector<std::string>{"101", "102"}));
  xcptref<SmartObject> const first = stored.getRecycleBin()->getChildWithName("101");
  EXPECT_STREQ(first->getXString("vfsPath"), "Inbox");
  EXPECT_STREQ(first->getXString("vfsName"), "7");
  EXPECT_EQ(first->getUint32("vfsBItemID"), 101u);
  EXPECT_EQ(first->getUint32("vfsType"), 101u);
  EXPECT_EQ(first->getUint32("vfsTime"), uint32_t(kNow));
  xcptref<SmartObject> const kept = first->getChildWithName("vfsItem");
  EXPECT_EQ(SmartObject::GetObjectID(kept), SmartObject::GetObjectID(seven));
  EXPECT_TRUE(kept->getParent(1).isNull()); // its folder's container was its parent
}

TEST_F(SmartVFSRecycleBinTest, AnItemOfTheRootNodeComesBackThereAndAKeptItemStaysWhereItIs)
{
  make({"A"}, {"x", "A~y"});
  xcptref<SmartVFSItem> const x = vfs->getItem("x");
  xcptref<SmartVFSItem> const y = vfs->getItem("A~y");
  {
    SmartTransaction t(session);
    modify(y)->setRefcount(1);
  }
  std::string const root = binItem("x");
  EXPECT_STREQ(entry(root.c_str())->getXString("vfsPath"), "");
  EXPECT_FALSE(vfs->isItemExist("x"));
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->restoreFromBin(root.c_str()));
  }
  EXPECT_EQ(vfs->getItem("x"), x);
  EXPECT_EQ(x->getParent(1), vfs->getRootNode()->getItemsReadOnly());
  EXPECT_TRUE(entry(root.c_str()).isNull());

  // With keep the entry holds a copy, and deleting it for good leaves the item alone.
  std::string const copied = binItem("A~y", true);
  xcptref<SmartObject> const copy = entry(copied.c_str())->getChildWithName("vfsItem");
  EXPECT_NE(copy, xcptref<SmartObject>(y));
  EXPECT_EQ(copy->getParent(1), entry(copied.c_str()));
  EXPECT_EQ(vfs->getItem("A~y"), y);
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->delFromRecycleBin(copied.c_str()));
  }
  EXPECT_EQ(vfs->getItem("A~y"), y);
  EXPECT_EQ(y->getRefcount(), 1u);
  EXPECT_EQ(y->getParent(2), vfs->getFolder("A"));
  EXPECT_EQ(lastID(), 102u); // deleting and restoring do not lower the counter
}

TEST_F(SmartVFSRecycleBinTest, AFolderGoesIntoTheBinWithEverythingInIt)
{
  make({"A", "A~B"}, {"A~x", "A~B~y"});
  xcptref<SmartVFSFolder> const a = vfs->getFolder("A");
  SmartTransaction t(session);
  XString folder;
  XString name;
  XString made;
  EXPECT_FALSE(vfs->moveFolderToBin("Missing", false, folder, name, made));
  EXPECT_FALSE(vfs->moveFolderToBin("", false, folder, name, made));
  EXPECT_TRUE(vfs->moveFolderToBin("A", false, folder, name, made));
  EXPECT_STREQ(folder, "");
  EXPECT_STREQ(name, "A");
  EXPECT_STREQ(made, "101");
  xcptref<SmartObject> const folderEntry = entry("101");
  EXPECT_EQ(folderEntry->getUint32("vfsType"), 100u);
  EXPECT_FALSE(folderEntry->hasChild("vfsBItemID"));
  EXPECT_EQ(folderEntry->getChildWithName("vfsItem"), xcptref<SmartObject>(a));
  EXPECT_FALSE(vfs->isFolderExist("A"));
  EXPECT_TRUE(vfs->getItem("A~x").isNull());
  EXPECT_TRUE(vfs->getItem("A~B~y").isNull());

  // Restored, it holds what it held.
  EXPECT_TRUE(vfs->restoreFromBin("101"));
  EXPECT_EQ(vfs->getFolder("A"), a);
  EXPECT_TRUE(vfs->isItemExist("A~B~y"));
  EXPECT_EQ(pathOf(*vfs, vfs->getItem("A~B~y")), "vfsSystem~A~B~y");
}

TEST_F(SmartVFSRecycleBinTest, DeletingAnEntryLowersTheShareCountAndLeavesAnOwnPlaceElsewhere)
{
  make({"A", "B", "C"}, {"A~x"});
  xcptref<SmartVFSItem> const x = vfs->getItem("A~x");
  {
    SmartTransaction t(session);
    ASSERT_TRUE(vfs->shareItem("A~x", "B~x"));
    ASSERT_TRUE(vfs->shareItem("A~x", "C~x"));
  }
  EXPECT_EQ(x->getRefcount(), 2u);
  std::string const link = binItem("B~x");
  EXPECT_EQ(x->getParent(1), vfs->getFolder("A")->getItemsReadOnly());
  SmartTransaction t(session);
  EXPECT_TRUE(vfs->delFromRecycleBin("999"));
  EXPECT_TRUE(vfs->delFromRecycleBin("vfsItem~x"));
  EXPECT_TRUE(vfs->delFromRecycleBin(link.c_str()));
  EXPECT_EQ(x->getRefcount(), 1u);
  EXPECT_EQ(x->getParent(1), vfs->getFolder("A")->getItemsReadOnly());
  EXPECT_EQ(pathOf(*vfs, x), "vfsSystem~A~x");
  EXPECT_TRUE(entry(link.c_str()).isNull());

  // An entry without a type or without its object stays.
  xcptref<SmartObject> const untyped(new SmartObject());
  modify(untyped)->addChild("vfsItem", xcptref<SmartObject>(newItem()));
  xcptref<SmartObject> const empty(new SmartObject());
  modify(empty)->setValue("vfsType", uint32_t(101));
  modify(empty)->setValue("vfsName", "gone");
  xcptref<SmartObject> const nameless(new SmartObject());
  modify(nameless)->setValue("vfsType", uint32_t(101));
  modify(vfs->getRecycleBin())->addChild("502", nameless);
  EXPECT_EQ(caught([&] { vfs->restoreFromBin("502"); }).getErrorID(), 8u);
  modify(vfs->getRecycleBin())->deleteChild("502");
  modify(vfs->getRecycleBin())->addChild("500", untyped);
  modify(vfs->getRecycleBin())->addChild("501", empty);
  EXPECT_FALSE(vfs->delFromRecycleBin("500"));
  EXPECT_FALSE(vfs->delFromRecycleBin("501"));
  EXPECT_FALSE(vfs->restoreFromBin("500"));
  EXPECT_FALSE(vfs->restoreFromBin("501"));
  EXPECT_FALSE(vfs->restoreFromBin("999"));
  EXPECT_FALSE(vfs->restoreFromBin("vfsItem~x"));
  EXPECT_EQ(childNames(vfs->getRecycleBin()), (std::vector<std::string>{"500", "501"}));
}

TEST_F(SmartVFSRecycleBinTest, EmptyingDeletesTheEntriesOfTheAgeGivenAndResetsTheCounter)
{
  make({"A"}, {"A~old", "A~recent", "A~now"});
  std::string old;
  std::string recent;
  {
    ClockAt clock(kNow - 4 * kDay);
    old = binItem("A~old");
  }
  {
    ClockAt clock(kNow - 2 * kDay);
    recent = binItem("A~recent");
  }
  ClockAt clock(kNow);
  std::string const now = binItem("A~now");
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->emptyRecycleBin(3));
  }
  EXPECT_EQ(childNames(vfs->getRecycleBin()), (std::vector<std::string>{recent, now}));
  EXPECT_EQ(lastID(), 103u);
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->emptyRecycleBin(2)); // exactly two days old goes
  }
  EXPECT_EQ(childNames(vfs->getRecycleBin()), (std::vector<std::string>{now}));
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->emptyRecycleBin(0));
  }
  EXPECT_TRUE(childNames(vfs->getRecycleBin()).empty());
  EXPECT_EQ(reader().getUint32("Mail~vfsLastID"), 100u);
  EXPECT_TRUE(reader().getObject("Mail~vfsRecycleBin"));
  make({}, {"again"});
  EXPECT_EQ(binItem("again"), "101");
}

TEST_F(SmartVFSRecycleBinTest, MoreDaysThanTimeHasSecondsEmptyOnlyTheEntriesWithoutATime)
{
  make({}, {"a", "b"});
  ClockAt clock(10 * kDay);
  std::string const timed = binItem("a");
  std::string const untimed = binItem("b");
  SmartTransaction t(session);
  modify(entry(untimed.c_str()))->deleteChild("vfsTime");
  EXPECT_TRUE(vfs->emptyRecycleBin(11));
  EXPECT_EQ(childNames(vfs->getRecycleBin()), (std::vector<std::string>{timed}));
  EXPECT_TRUE(vfs->emptyRecycleBin(0xFFFFFFFFu));
  EXPECT_EQ(childNames(vfs->getRecycleBin()), (std::vector<std::string>{timed}));
  EXPECT_EQ(lastID(), 102u);
}

TEST_F(SmartVFSRecycleBinTest, ARestoreNeverReplacesAnObjectAndMakesAMissingFolderAgain)
{
  make({"Inbox", "Family", "Mixed"}, {"Inbox~7", "Family~1", "Mixed~n"});
  xcptref<SmartVFSItem> const one = vfs->getItem("Family~1");
  std::string const seven = binItem("Inbox~7");
  std::string const family = binItem("Family~1");
  std::string folder;
  {
    SmartTransaction t(session);
    ASSERT_TRUE(vfs->addItem("Inbox~7", newItem(), false, true));
    EXPECT_FALSE(vfs->restoreFromBin(seven.c_str()));
    ASSERT_TRUE(vfs->deleteFolder("Family"));

    ASSERT_TRUE(vfs->createFolder("Mixed~n", nullptr, 0));
    XString path, name, made;
    ASSERT_TRUE(vfs->moveFolderToBin("Mixed~n", false, path, name, made));
    folder = made.getConst();
    EXPECT_FALSE(vfs->restoreFromBin(folder.c_str())); // an item of that name lies there
  }
  EXPECT_TRUE(entry(seven.c_str()));
  EXPECT_TRUE(entry(folder.c_str()));
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->restoreFromBin(family.c_str()));
  }
  SmartVFS stored(reader(), reader().getObject("Mail"), "");
  xcptref<SmartVFSFolder> const remade = stored.getFolder("Family");
  ASSERT_TRUE(remade);
  EXPECT_EQ(remade->getFolderType(), 0u);
  EXPECT_STREQ(remade->getFolderIcon(), "none");
  EXPECT_STREQ(stored.getItemNames("Family"), "1");
  EXPECT_EQ(pathOf(stored, stored.getItem("Family~1")), "vfsSystem~Family~1");
  EXPECT_EQ(SmartObject::GetObjectID(stored.getItem("Family~1")), SmartObject::GetObjectID(one));
  EXPECT_EQ(childNames(stored.getRecycleBin()), (std::vector<std::string>{seven, folder}));
}

TEST_F(SmartVFSRecycleBinTest, TheListNamesEachEntryAndANamedFileSystemKeepsToItsOwn)
{
  make({"Mail", "Other"}, {"Mail~a", "Other~b"});
  std::string const a = binItem("Mail~a");
  std::string const b = binItem("Other~b");
  xcptref<SmartObject> const list = vfs->BuildRecycleBinTree(nullptr);
  EXPECT_TRUE(list->getParent(1).isNull());
  EXPECT_EQ(childNames(list), (std::vector<std::string>{"a", "b"}));
  xcptref<SmartObject> const listed = list->getChildWithName("a");
  EXPECT_EQ(listed->getUint32("vfsBItemID"), 101u);
  EXPECT_STREQ(listed->getXString("vfsPath"), "Mail");
  EXPECT_STREQ(listed->getXString("vfsName"), "a");
  EXPECT_EQ(listed->getUint32("vfsType"), 101u);

  std::unique_ptr<OpenVFS> const named = open("Mail");
  EXPECT_EQ(childNames(named->BuildRecycleBinTree("ignored")), (std::vector<std::string>{"a"}));
  {
    SmartTransaction t(session);
    EXPECT_TRUE(named->emptyRecycleBin(0));
  }
  EXPECT_EQ(childNames(vfs->getRecycleBin()), (std::vector<std::string>{b}));
  EXPECT_EQ(lastID(), 102u); // the bin is not empty
}
