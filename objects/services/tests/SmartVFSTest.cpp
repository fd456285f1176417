#include "objects/services/tests/SmartVFSTestSupport.h"

TEST_F(SmartVFSTest, TheFirstFileSystemMakesTheLayoutAndALaterOneFindsIt)
{
  std::unique_ptr<OpenVFS> const first = open();
  EXPECT_EQ(childNames(base), (std::vector<std::string>{"vfsLastID", "vfsRecycleBin", "vfsSystem"}));
  EXPECT_EQ(base->getUint32("vfsLastID"), 100u);
  EXPECT_TRUE(first->getRootNode()->isOfType("SmartVFSFolder"));
  EXPECT_EQ(first->getVFSRootNode(), first->getRootNode());
  EXPECT_EQ(first->getRecycleBin(), base->getChildWithName("vfsRecycleBin"));

  // Another session's file system over the stored base changes nothing.
  xcptref<SmartObject> const stored = reader().getObject("Mail");
  xcptref<SmartObject> const root = stored->getChildWithName("vfsSystem");
  {
    SmartTransaction t(reader());
    modify(stored)->setValue("vfsLastID", uint32_t(104));
    SmartVFS second(reader(), stored, nullptr);
    EXPECT_EQ(second.getRootNode(), root);
  }
  EXPECT_EQ(childNames(stored), (std::vector<std::string>{"vfsLastID", "vfsRecycleBin", "vfsSystem"}));
  EXPECT_EQ(reader().getUint32("Mail~vfsLastID"), 104u);

  EXPECT_EQ(caught([&] { SmartVFS none(session, nullptr, ""); }).what(),
            std::string("NULL SmartRef read dereference"));
  EXPECT_STREQ(SmartVFS::GetType(), "SmartVFS");
}

TEST_F(SmartVFSTest, ANamedFileSystemIsRootedAtItsFolderWhenThereIsOne)
{
  std::unique_ptr<OpenVFS> const plain = open();
  std::unique_ptr<OpenVFS> const early = open("Mail");
  EXPECT_EQ(early->getVFSRootNode(), plain->getRootNode());
  {
    SmartTransaction t(session);
    EXPECT_TRUE(plain->createFolder("Mail", nullptr, 0));
    EXPECT_TRUE(plain->addItem("Mail~x", newItem(), false, true));
  }
  std::unique_ptr<OpenVFS> const named = open("Mail");
  EXPECT_EQ(named->getVFSRootNode(), plain->getFolder("Mail"));
  EXPECT_EQ(named->getItem("x"), plain->getItem("Mail~x"));
  EXPECT_TRUE(early->getItem("x").isNull()); // fixed when it was made
  EXPECT_EQ(pathOf(*named, named->getItem("x")), "Mail~x");
}

TEST_F(SmartVFSTest, PathsMapBranchByBranchAndAnEmptyBranchThrowsBeforeAnythingChanges)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  struct Case {
    char const* path;
    char const* folder;
    char const* item;
  } const cases[] = {
    {"", "", nullptr},
    {"x", "vfsFolders~x", "vfsItems~x"},
    {"A~B", "vfsFolders~A~vfsFolders~B", "vfsFolders~A~vfsItems~B"},
    {"A~B~x", "vfsFolders~A~vfsFolders~B~vfsFolders~x", "vfsFolders~A~vfsFolders~B~vfsItems~x"},
    {"vfsItems~vfsFolders", "vfsFolders~vfsItems~vfsFolders~vfsFolders", "vfsFolders~vfsItems~vfsItems~vfsFolders"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(vfs->getDBPathFor(c.path), c.folder);
    if (c.item) {
      EXPECT_STREQ(vfs->getDBPathForItem(c.path), c.item);
    }
  }
  EXPECT_EQ(caught([&] { vfs->getDBPathForItem(""); }).getErrorID(), 8u);

  SmartTransaction t(session);
  ASSERT_TRUE(vfs->createFolder("A", nullptr, 0));
  std::vector<std::string> const before = childNames(vfs->getRootNode());
  for (char const* bad : {"~", "A~", "~A", "A~~x", "A~~", "~~"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(caught([&] { vfs->getDBPathFor(bad); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { vfs->getDBPathForItem(bad); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { vfs->createFolder(bad, nullptr, 0); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { vfs->addItem(bad, newItem(), false, true); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { vfs->addFolder(bad, newFolder(), true, true); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { vfs->isItemExist(bad); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { vfs->deleteItem(bad); }).getErrorID(), 8u);
  }
  EXPECT_EQ(caught([&] { vfs->getDBPathForItem("A~~x"); }).what(),
            std::string("An empty branch name cannot be added to a path \"vfsFolders~A\"."));
  EXPECT_EQ(childNames(vfs->getRootNode()), before);
  EXPECT_TRUE(childNames(vfs->getFolder("A")).empty());
}

TEST_F(SmartVFSTest, LookUpsFindFoldersAndItemsAndMakeNothing)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  SmartTransaction t(session);
  ASSERT_TRUE(vfs->addItem("x", newItem(), false, true));
  ASSERT_TRUE(vfs->createFolder("Inbox", nullptr, 0));
  ASSERT_TRUE(vfs->addItem("Inbox~b", newItem(), false, true));
  ASSERT_TRUE(vfs->addItem("Inbox~a", newItem(), false, true));
  ASSERT_TRUE(vfs->createFolder("Empty", nullptr, 0));

  EXPECT_TRUE(vfs->isItemExist("x"));
  EXPECT_FALSE(vfs->isFolderExist("x"));
  EXPECT_TRUE(vfs->isFolderExist("Inbox"));
  EXPECT_FALSE(vfs->isItemExist(""));
  EXPECT_FALSE(vfs->isFolderExist(""));
  EXPECT_FALSE(vfs->isItemExist("Nowhere~x"));
  EXPECT_TRUE(vfs->getFolder("").isNull());
  EXPECT_TRUE(vfs->getItem("x")->isOfType("SmartVFSItem"));
  EXPECT_TRUE(vfs->getItem("Inbox").isNull());
  EXPECT_TRUE(vfs->getFolder("Missing").isNull());

  XStringList names("stale");
  vfs->getItemNames(names, "");
  EXPECT_TRUE(names.isEmpty());
  vfs->getItemNames(names, "Inbox");
  EXPECT_EQ(names.getLength(), 2u);
  EXPECT_STREQ(vfs->getItemNames("Inbox"), "a,b");
  EXPECT_STREQ(vfs->getItemNames("Missing"), "");
  EXPECT_STREQ(vfs->getItemNames("Empty"), "");

  // Looking made no container.
  EXPECT_TRUE(vfs->getFolder("Empty")->getItemsReadOnly().isNull());
  EXPECT_FALSE(vfs->isItemExist("Empty~x"));
  EXPECT_TRUE(vfs->getFolder("Empty")->getItemsReadOnly().isNull());
  EXPECT_TRUE(childNames(vfs->getFolder("Empty")).empty());
}

TEST_F(SmartVFSTest, CreatingAFolderRefusesATakenPathAndAParentWithoutSubfolders)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  {
    SmartTransaction t(session);
    EXPECT_TRUE(vfs->createFolder("Inbox", "inbox.png", 11));
    EXPECT_FALSE(vfs->createFolder("Inbox", nullptr, 0));
    EXPECT_FALSE(vfs->createFolder("", nullptr, 0));
    EXPECT_TRUE(vfs->createFolder("Results", nullptr, 2));
    EXPECT_FALSE(vfs->createFolder("Results~Sub", nullptr, 0));
    EXPECT_TRUE(vfs->createFolder("A~B", nullptr, 0));
    EXPECT_TRUE(vfs->createFolder("A~B~C", nullptr, 0));
  }
  SmartVFS stored(reader(), reader().getObject("Mail"), "");
  EXPECT_EQ(stored.getFolder("Inbox")->getFolderType(), 11u);
  EXPECT_STREQ(stored.getFolder("Inbox")->getFolderIcon(), "inbox.png");
  EXPECT_TRUE(stored.isFolderExist("Results"));
  EXPECT_FALSE(stored.isFolderExist("Results~Sub"));

  // The missing parent A is left a plain object, which still serves as a folder.
  xcptref<SmartObject> const a = reader().getObject("Mail~vfsSystem~vfsFolders~A");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->isOfType("SmartObject"));
  EXPECT_TRUE(stored.isFolderExist("A"));
  EXPECT_TRUE(stored.getFolder("A").isNull());
  EXPECT_TRUE(stored.getFolder("A~B")->isOfType("SmartVFSFolder"));
  EXPECT_EQ(stored.getFolder("A~B")->getFolderType(), 0u);
  EXPECT_TRUE(stored.getFolder("A~B~C"));
  {
    SmartTransaction t(reader());
    EXPECT_TRUE(stored.addItem("A~x", newItem(), false, true));
  }
  EXPECT_STREQ(stored.getItemNames("A"), "x");
  EXPECT_EQ(pathOf(stored, stored.getItem("A~x")), "vfsSystem~A~x");
}

TEST_F(SmartVFSTest, AddingAtAPathRefusesAnItemOfThatNameAndSetsTheParentOnRequest)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  SmartTransaction t(session);
  ASSERT_TRUE(vfs->createFolder("A", nullptr, 0));
  ASSERT_TRUE(vfs->createFolder("B", nullptr, 0));
  xcptref<SmartVFSItem> const x = newItem();
  EXPECT_TRUE(vfs->addItem("A~x", x, false, false));
  EXPECT_EQ(x->getParent(2), vfs->getFolder("A")); // an object without a parent takes it

  EXPECT_FALSE(vfs->addFolder("A~x", newFolder(), false, true));
  EXPECT_FALSE(vfs->isFolderExist("A~x"));
  EXPECT_TRUE(vfs->addFolder("A~x", newFolder(), true, true));
  EXPECT_TRUE(vfs->isFolderExist("A~x"));
  EXPECT_FALSE(vfs->addItem("A~x", newItem(), true, true));
  EXPECT_FALSE(vfs->addItem("Missing~x", newItem(), false, true));
  EXPECT_FALSE(vfs->addItem("", newItem(), false, true));
  EXPECT_FALSE(vfs->addFolder("", newFolder(), false, true));

  // Linked into B: B's container becomes the parent only with becomeParent.
  EXPECT_TRUE(vfs->addItem("B~x", x, false, false));
  EXPECT_EQ(x->getParent(2), vfs->getFolder("A"));
  EXPECT_EQ(pathOf(*vfs, x), "vfsSystem~A~x");
  EXPECT_TRUE(vfs->addItem("B~y", x, false, true));
  EXPECT_EQ(x->getParent(2), vfs->getFolder("B"));
  EXPECT_EQ(pathOf(*vfs, x), "vfsSystem~B~y");
  EXPECT_EQ(vfs->getItem("A~x"), x);
  EXPECT_EQ(caught([&] { vfs->addItem("A~z", nullptr, false, true); }).what(),
            std::string("NULL SmartRef read dereference"));
}

TEST_F(SmartVFSTest, ChangingAndExportingWorkOnTheItemInPlace)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  SmartTransaction t(session);
  xcptref<SmartVFSItem> const x = newItem();
  modify(x)->setItemName("kept");
  ASSERT_TRUE(vfs->addItem("x", x, false, true));
  EXPECT_TRUE(vfs->changeItem("x", newItem()));
  EXPECT_EQ(vfs->getItem("x"), x);
  EXPECT_FALSE(vfs->changeItem("missing", newItem()));

  XString text("unchanged");
  EXPECT_FALSE(vfs->exportItem("missing", text));
  EXPECT_STREQ(text, "unchanged");
  EXPECT_TRUE(vfs->exportItem("x", text));
  std::string const exported = text.getConst();
  EXPECT_NE(exported.find("SmartVFSItem"), std::string::npos) << exported;
  EXPECT_NE(exported.find("kept"), std::string::npos) << exported;
}

TEST_F(SmartVFSTest, DeletingUnlinksFoldersAndItemsUnlessTheFolderIsKept)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  {
    SmartTransaction t(session);
    ASSERT_TRUE(vfs->createFolder("Inbox", "inbox.png", 11));
    ASSERT_TRUE(vfs->createFolder("Family", "family.png", 0));
    ASSERT_TRUE(vfs->createFolder("Family~Sub", nullptr, 0));
    ASSERT_TRUE(vfs->addItem("Family~1", newItem(), false, true));
    ASSERT_TRUE(vfs->addItem("Inbox~7", newItem(), false, true));
    ASSERT_TRUE(vfs->addItem("Inbox~8", newItem(), false, true));

    EXPECT_FALSE(vfs->deleteFolder("Inbox"));
    EXPECT_FALSE(vfs->deleteFolder("Missing"));
    EXPECT_FALSE(vfs->deleteFolder(""));
    EXPECT_TRUE(vfs->deleteFolder("Family"));
    EXPECT_FALSE(vfs->deleteItem("Inbox~9"));
    EXPECT_TRUE(vfs->deleteItem("Inbox~8"));
  }
  SmartVFS stored(reader(), reader().getObject("Mail"), "");
  EXPECT_FALSE(stored.isFolderExist("Family"));
  EXPECT_TRUE(stored.getItem("Family~1").isNull());
  EXPECT_TRUE(stored.getFolder("Family~Sub").isNull());
  EXPECT_STREQ(stored.getItemNames("Inbox"), "7");

  // Emptying a folder takes its values too; an item at the path stops it.
  {
    SmartTransaction t(session);
    ASSERT_TRUE(vfs->createFolder("Saved~7", "saved.png", 0));
    ASSERT_TRUE(vfs->addItem("Saved~7", newItem(), false, true));
    EXPECT_TRUE(vfs->deleteItemsIn("Saved~7"));
    EXPECT_TRUE(vfs->isItemExist("Saved~7"));
    EXPECT_STREQ(vfs->getFolder("Saved~7")->getFolderIcon(), "saved.png");
    EXPECT_TRUE(vfs->deleteItemsIn("Inbox"));
    EXPECT_TRUE(vfs->deleteItemsIn("Missing"));
  }
  xcptref<SmartVFSFolder> const inbox = stored.getFolder("Inbox");
  ASSERT_TRUE(inbox);
  EXPECT_TRUE(childNames(inbox).empty());
  EXPECT_EQ(inbox->getFolderType(), 0u);
  EXPECT_STREQ(inbox->getFolderIcon(), "none");
  EXPECT_EQ(caught([&] { vfs->deleteItemsIn(""); }).getErrorID(), 8u);
}

TEST_F(SmartVFSTest, ThePathOfAnObjectStartsWithTheRootNodeAndLeavesTheContainersOut)
{
  std::unique_ptr<OpenVFS> const vfs = open();
  SmartTransaction t(session);
  ASSERT_TRUE(vfs->createFolder("Inbox", nullptr, 0));
  ASSERT_TRUE(vfs->createFolder("Inbox~Family", nullptr, 0));
  ASSERT_TRUE(vfs->addItem("Inbox~7", newItem(), false, true));
  ASSERT_TRUE(vfs->addItem("Inbox~Family~1042", newItem(), false, true));
  ASSERT_TRUE(vfs->createFolder("vfsItems", nullptr, 0));
  ASSERT_TRUE(vfs->addItem("vfsItems~vfsFolders", newItem(), false, true));

  EXPECT_EQ(pathOf(*vfs, vfs->getItem("Inbox~7")), "vfsSystem~Inbox~7");
  EXPECT_EQ(pathOf(*vfs, vfs->getItem("Inbox~Family~1042")), "vfsSystem~Inbox~Family~1042");
  EXPECT_EQ(pathOf(*vfs, vfs->getFolder("Inbox")), "vfsSystem~Inbox");
  EXPECT_EQ(pathOf(*vfs, vfs->getRootNode()), "vfsSystem");
  // Folders and items that bear the containers' names keep their place.
  EXPECT_EQ(pathOf(*vfs, vfs->getItem("vfsItems~vfsFolders")), "vfsSystem~vfsItems~vfsFolders");
  // Outside the root node: the ancestors below the topmost; nothing without a parent.
  EXPECT_EQ(pathOf(*vfs, vfs->getRecycleBin()), "Mail~vfsRecycleBin");
  EXPECT_EQ(pathOf(*vfs, newItem()), "");

  SmartPath appended("before");
  vfs->getPath(vfs->getItem("Inbox~7"), appended);
  EXPECT_STREQ(appended, "before~vfsSystem~Inbox~7");
}
