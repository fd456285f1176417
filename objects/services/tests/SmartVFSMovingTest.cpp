#include "objects/services/tests/SmartVFSTestSupport.h"

namespace {

class SmartVFSMovingTest : public SmartVFSTest
{
protected:
  xcptref<SmartObject> itemsOf(char const* folder)
  {
    return vfs->getFolder(folder)->getItemsReadOnly();
  }
};

} // namespace

TEST_F(SmartVFSMovingTest, AMovedItemLeavesItsFolderForTheNewOneWhichBecomesItsParent)
{
  make({"Inbox", "Saved Messages"}, {"Inbox~7", "Inbox~8"});
  xcptref<SmartVFSItem> const seven = vfs->getItem("Inbox~7");
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->moveItem("Inbox~7", "Saved Messages~7"));
    EXPECT_TRUE(vfs->moveItem("Inbox~8", "Inbox~9")); // within one folder: a new name
    EXPECT_EQ(pathOf(*vfs, vfs->getItem("Inbox~9")), "vfsSystem~Inbox~9"); // its own place
    EXPECT_FALSE(vfs->moveItem("Saved Messages~7", "Saved Messages~7"));
    EXPECT_FALSE(vfs->shareItem("Saved Messages~7", "Saved Messages~7"));
    EXPECT_FALSE(vfs->moveItem("Inbox~missing", "Saved Messages~missing"));
    EXPECT_FALSE(vfs->moveItem("Nowhere~7", "Inbox~7"));
    EXPECT_FALSE(vfs->moveItem("Inbox~9", "Missing~9"));
    EXPECT_FALSE(vfs->moveItemInternal("Inbox~9", "Saved Messages~9", 3));
    EXPECT_FALSE(vfs->moveItemInternal("Inbox~9", "Saved Messages~9", -1));
  }
  EXPECT_EQ(seven->getParent(1), itemsOf("Saved Messages"));
  EXPECT_EQ(pathOf(*vfs, seven), "vfsSystem~Saved Messages~7");
  EXPECT_EQ(seven->getRefcount(), 0u);
  SmartVFS stored(reader(), reader().getObject("Mail"), "");
  EXPECT_STREQ(stored.getItemNames("Inbox"), "9");
  EXPECT_STREQ(stored.getItemNames("Saved Messages"), "7");
  EXPECT_EQ(caught([&] { vfs->moveItem("Inbox~9", "Saved Messages~"); }).getErrorID(), 8u);
  EXPECT_STREQ(stored.getItemNames("Inbox"), "9");
}

TEST_F(SmartVFSMovingTest, ACopyIsADeepCopyAtItsOwnPlaceAndRefusesATakenName)
{
  make({"A", "B"}, {"A~x", "B~x"});
  xcptref<SmartVFSItem> const x = vfs->getItem("A~x");
  xcptref<SmartVFSItem> const occupant = vfs->getItem("B~x");
  SmartTransaction t(session);
  {
    xcptref<SmartVFSItem>::WriteAccess w(x);
    w->setItemName("original");
    w->setRefcount(1);
  }
  EXPECT_FALSE(vfs->copyItemTo("A~x", "B~x"));
  EXPECT_EQ(vfs->getItem("B~x"), occupant);
  EXPECT_EQ(x->getRefcount(), 1u);

  EXPECT_TRUE(vfs->copyItemTo("A~x", "B~y"));
  xcptref<SmartVFSItem> const copy = vfs->getItem("B~y");
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, x);
  EXPECT_EQ(copy->getParent(1), itemsOf("B"));
  EXPECT_STREQ(copy->getItemName(), "original");
  EXPECT_EQ(copy->getRefcount(), 1u); // the count of the object it was made from
  EXPECT_EQ(x->getRefcount(), 1u);
  EXPECT_EQ(vfs->getItem("A~x"), x);
}

TEST_F(SmartVFSMovingTest, SharingAndCopyingASharedLinkCountTheLinksAndKeepTheParent)
{
  make({"A", "B", "C", "D"}, {"A~x"});
  xcptref<SmartVFSItem> const x = vfs->getItem("A~x");
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->shareItem("A~x", "B~x"));
  }
  EXPECT_EQ(x->getRefcount(), 1u);
  EXPECT_EQ(vfs->getItem("B~x"), x);
  EXPECT_EQ(x->getParent(1), itemsOf("A"));
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->moveItem("B~x", "D~x")); // a shared link moves as a link
  }
  EXPECT_EQ(x->getRefcount(), 1u);
  EXPECT_EQ(x->getParent(1), itemsOf("A"));
  EXPECT_FALSE(vfs->isItemExist("B~x"));
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->copyItemTo("D~x", "C~x")); // a copy of a link is one more link
  }
  EXPECT_EQ(vfs->getItem("C~x"), x);
  EXPECT_EQ(x->getRefcount(), 2u);
  EXPECT_EQ(x->getParent(1), itemsOf("A"));

  // Moving the object from its own place takes its parent along.
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->moveItem("A~x", "B~x"));
  }
  EXPECT_EQ(x->getParent(1), itemsOf("B"));
  EXPECT_EQ(x->getRefcount(), 2u);

  SmartVFS stored(reader(), reader().getObject("Mail"), "");
  xcptref<SmartVFSItem> const storedX = stored.getItem("B~x");
  ASSERT_TRUE(storedX);
  EXPECT_EQ(stored.getItem("C~x"), storedX);
  EXPECT_EQ(stored.getItem("D~x"), storedX);
  EXPECT_EQ(storedX->getRefcount(), 2u);
  EXPECT_EQ(pathOf(stored, storedX), "vfsSystem~B~x");
}

TEST_F(SmartVFSMovingTest, AnAdditionThatFailsLeavesTheShareCountAsItWas)
{
  make({"A", "B", "C"}, {"A~x", "C~x"});
  xcptref<SmartVFSItem> const x = vfs->getItem("A~x");
  SmartTransaction t(session);
  EXPECT_FALSE(vfs->shareItem("A~x", "Missing~x"));
  EXPECT_FALSE(vfs->shareItem("A~x", "C~x"));
  EXPECT_TRUE(childNames(x).empty()); // no count was ever written
  ASSERT_TRUE(vfs->shareItem("A~x", "B~x"));
  EXPECT_FALSE(vfs->copyItemTo("B~x", "C~x"));
  EXPECT_FALSE(vfs->shareItem("B~x", "Missing~x"));
  EXPECT_EQ(x->getRefcount(), 1u);
}

TEST_F(SmartVFSMovingTest, AnItemWinsOverAFolderOfTheSameNameAndFoldersMoveWithWhatTheyHold)
{
  make({"A", "A~n", "B", "C"}, {"A~n", "A~n~inner"});
  xcptref<SmartVFSFolder> const folder = vfs->getFolder("A~n");
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->moveItem("A~n", "B~n"));
    EXPECT_TRUE(vfs->isItemExist("B~n"));
    EXPECT_FALSE(vfs->isFolderExist("B~n"));
    EXPECT_EQ(vfs->getFolder("A~n"), folder);
    EXPECT_TRUE(vfs->moveItem("A~n", "C~n"));
  }
  EXPECT_EQ(vfs->getFolder("C~n"), folder);
  EXPECT_EQ(folder->getParent(2), vfs->getFolder("C"));
  EXPECT_TRUE(vfs->isItemExist("C~n~inner"));
  EXPECT_FALSE(vfs->isFolderExist("A~n"));
  SmartTransaction t(session);
  EXPECT_FALSE(vfs->moveItem("C", "B~n")); // an item of that name lies at the target
  EXPECT_TRUE(vfs->isFolderExist("C"));
}

TEST_F(SmartVFSMovingTest, AFolderCannotMoveIntoItselfWhereNothingWouldReachIt)
{
  make({"A", "A~B", "A~B~C", "D"}, {});
  SmartTransaction t(session);
  EXPECT_FALSE(vfs->moveItem("A", "A~A"));
  EXPECT_FALSE(vfs->moveItem("A", "A~B~C~A"));
  EXPECT_FALSE(vfs->moveItem("A~B", "A~B~C~B"));
  EXPECT_TRUE(vfs->isFolderExist("A~B~C"));
  EXPECT_EQ(pathOf(*vfs, vfs->getFolder("A~B~C")), "vfsSystem~A~B~C");
  EXPECT_TRUE(vfs->moveItem("A~B", "D~B"));
  EXPECT_TRUE(vfs->moveItem("A", "D~B~A"));
  EXPECT_EQ(pathOf(*vfs, vfs->getFolder("D~B~A")), "vfsSystem~D~B~A");
}

TEST_F(SmartVFSMovingTest, ACopyOntoItsOwnPathTakesTheNextFreeNumber)
{
  make({"Inbox", "Notes", "Single"}, {"Inbox~1042", "Notes~memo.txt", "Notes~memo(1).txt",
                                      "Notes~other.txt", "Single~memo"});
  SmartTransaction t(session);
  EXPECT_TRUE(vfs->copyItemTo("Notes~memo.txt", "Notes~memo.txt"));
  EXPECT_TRUE(vfs->copyItemTo("Single~memo", "Single~memo"));
  EXPECT_TRUE(vfs->copyItemTo("Inbox~1042", "Inbox~1042"));
  EXPECT_STREQ(vfs->getItemNames("Notes"), "memo(1).txt,memo(2).txt,memo.txt,other.txt");
  EXPECT_STREQ(vfs->getItemNames("Single"), "memo,memo(1).");
  EXPECT_STREQ(vfs->getItemNames("Inbox"), "1042,1042(1043).");
  EXPECT_NE(vfs->getItem("Notes~memo(2).txt"), vfs->getItem("Notes~memo.txt"));

  struct Case {
    char const* path;
    bool found;
    char const* free;
  } const cases[] = {
    {"Notes~memo.txt", true, "Notes~memo(3).txt"},
    {"Notes~other.txt", true, "Notes~other(1).txt"},
    {"Notes~new.txt", true, "Notes~new.txt"},
    {"Inbox~1042", true, "Inbox~1042(1044)."},
    {"Missing~memo", false, "Missing~memo"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    XString path(c.path);
    EXPECT_EQ(vfs->modifyItemName(path), c.found);
    EXPECT_STREQ(path, c.free);
  }
}

TEST_F(SmartVFSMovingTest, ANameSplitsIntoBaseExtensionAndNumber)
{
  struct Case {
    char const* name;
    char const* base;
    char const* ext;
    int64_t number;
  } const cases[] = {
    {"memo(2).txt", "memo", ".txt", 2},
    {"memo.txt", "memo", ".txt", 0},
    {"memo", "memo", ".", 0},
    {"memo.", "memo", ".", 0},
    {"a.b.c", "a.b", ".c", 0},
    {"1042", "1042", ".", 1042},
    {"1042(1043).", "1042", ".", 1043},
    {"20240101120000", "20240101120000", ".", 20240101120000},
    {"memo(abc).txt", "memo(abc)", ".txt", 0},
    {"x( -5).txt", "x( -5)", ".txt", -5},
    {"99999999999999999999", "99999999999999999999", ".", INT64_MAX},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    XString name(c.name);
    XString base;
    XString ext;
    int64_t number = -7;
    OpenVFS::getBaseExtName(name, base, ext, number);
    EXPECT_STREQ(base, c.base);
    EXPECT_STREQ(ext, c.ext);
    EXPECT_EQ(number, c.number);
  }
  XString memo("memo");
  XString txt(".txt");
  XString other("memo(4).txt");
  int64_t number = 0;
  EXPECT_TRUE(OpenVFS::checkItemName(other, memo, txt, number));
  EXPECT_EQ(number, 4);
  XString different("memo(4).doc");
  EXPECT_FALSE(OpenVFS::checkItemName(different, memo, txt, number));
}

TEST_F(SmartVFSMovingTest, TheFolderTreeCopiesFoldersAndStopsAtSharedOnes)
{
  make({"A", "A~A1", "B", "B~B1"}, {"A~item"});
  {
    SmartTransaction t(session);
    xcptref<SmartVFSFolder>::WriteAccess a(vfs->getFolder("A"));
    a->setFolderType(11);
    a->setFolderIcon("a.png");
    modify(vfs->getFolder("B"))->setRefcount(1);
  }
  xcptref<SmartVFSFolder> const tree = vfs->buildFolderTreeFor();
  EXPECT_TRUE(tree->getParent(1).isNull());
  xcptref<SmartObject> const top = tree->getFoldersReadOnly();
  ASSERT_TRUE(top);
  EXPECT_EQ(childNames(top), (std::vector<std::string>{"A", "B"}));
  xcptref<SmartVFSFolder> const a(top->getChildWithName("A"));
  EXPECT_EQ(a->getFolderType(), 11u);
  EXPECT_STREQ(a->getFolderIcon(), "a.png");
  EXPECT_STREQ(a->getOriginalPath(), "");
  EXPECT_EQ(a->getParent(1), top);
  EXPECT_EQ(childNames(a->getFoldersReadOnly()), (std::vector<std::string>{"A1"}));
  EXPECT_TRUE(a->getItemsReadOnly().isNull());
  xcptref<SmartVFSFolder> const b(top->getChildWithName("B"));
  EXPECT_STREQ(b->getOriginalPath(), "vfsSystem~B");
  EXPECT_EQ(b->getRefcount(), 1u);
  EXPECT_TRUE(b->getFoldersReadOnly().isNull());
  EXPECT_NE(xcptref<SmartObject>(b), xcptref<SmartObject>(vfs->getFolder("B")));

  // Below a given folder; a folder linked below itself without a count ends the walk.
  {
    SmartTransaction t(session);
    modify(vfs->getFolder("A~A1"))->addFolder("loop", vfs->getFolder("A"), false);
  }
  xcptref<SmartVFSFolder> const below = vfs->BuildFolderTreeFor(vfs->getFolder("A"));
  xcptref<SmartObject> const loop = below->getChildWithName("vfsFolders~A1~vfsFolders~loop");
  ASSERT_TRUE(loop);
  EXPECT_STREQ(xcptref<SmartVFSFolder>(loop)->getOriginalPath(), "vfsSystem~A");
  EXPECT_TRUE(xcptref<SmartVFSFolder>(loop)->getFoldersReadOnly().isNull());
}

TEST_F(SmartVFSMovingTest, ASummaryNamesEachItemAndGivesTheOwnPathOfSharedOnes)
{
  make({"A", "B", "Empty"}, {"A~x", "B~y", "z"});
  {
    SmartTransaction t(session);
    ASSERT_TRUE(vfs->shareItem("B~y", "A~y"));
  }
  xcptref<SmartObject> const summary = vfs->summarizeItemsIn("A");
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->getParent(1).isNull());
  EXPECT_EQ(childNames(summary), (std::vector<std::string>{"x", "y"}));
  xcptref<SmartVFSItem> const x(summary->getChildWithName("x"));
  EXPECT_TRUE(x->isOfType("SmartVFSItem"));
  EXPECT_STREQ(x->getItemName(), "x");
  EXPECT_STREQ(x->getOriginalPath(), "");
  EXPECT_EQ(x->getRefcount(), 0u);
  xcptref<SmartVFSItem> const y(summary->getChildWithName("y"));
  EXPECT_STREQ(y->getItemName(), "y");
  EXPECT_STREQ(y->getOriginalPath(), "vfsSystem~B~y");
  EXPECT_EQ(y->getRefcount(), 1u);
  EXPECT_NE(xcptref<SmartObject>(x), xcptref<SmartObject>(vfs->getItem("A~x")));

  EXPECT_EQ(childNames(vfs->summarizeItemsIn("")), (std::vector<std::string>{"z"}));
  EXPECT_TRUE(childNames(vfs->summarizeItemsIn("Empty")).empty());
  EXPECT_TRUE(vfs->summarizeItemsIn("Missing").isNull());
}
