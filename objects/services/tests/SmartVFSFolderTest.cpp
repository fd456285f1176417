#include "objects/services/tests/SmartVFSTestSupport.h"

namespace {

// A class derived from the item, as the messages are.
class VFSTestMessage : public SmartVFSItem
{
  SMART_CLASS(VFSTestMessage, SmartVFSItem)
};

} // namespace

bool VFSTestMessage::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(VFSTestMessage)

TEST_F(SmartVFSTest, NewFoldersAndItemsReadTheirDefaultsAndKeepWhatIsSetAcrossSessions)
{
  xcptref<SmartVFSFolder> const folder = newFolder();
  xcptref<SmartVFSItem> const item = newItem();
  EXPECT_EQ(folder->getFolderType(), 0u);
  EXPECT_STREQ(folder->getFolderIcon(), "none");
  EXPECT_STREQ(folder->getOriginalPath(), "");
  EXPECT_EQ(folder->getRefcount(), 0u);
  EXPECT_STREQ(item->getItemName(), "");
  EXPECT_STREQ(item->getOriginalPath(), "");
  EXPECT_EQ(item->getRefcount(), 0u);
  EXPECT_TRUE(childNames(folder).empty());

  {
    SmartTransaction storing(session);
    {
      xcptref<SmartVFSFolder>::WriteAccess f(folder);
      f->setFolderType(11);
      f->setFolderIcon("inbox.png");
      f->setOriginalPath("vfsSystem~B");
      f->setRefcount(2);
      f->addItem("7", item, false);
    }
    {
      xcptref<SmartVFSItem>::WriteAccess i(item);
      i->setItemName("memo");
      i->setOriginalPath("vfsSystem~Inbox~7");
      i->setRefcount(3);
    }
    modify(base)->addChild("folder", folder);
  }

  xcptref<SmartObject> const stored = reader().getObject("Mail~folder");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->isOfType("SmartVFSFolder"));
  xcptref<SmartVFSFolder> const storedFolder(stored);
  EXPECT_EQ(storedFolder->getFolderType(), 11u);
  EXPECT_STREQ(storedFolder->getFolderIcon(), "inbox.png");
  EXPECT_STREQ(storedFolder->getOriginalPath(), "vfsSystem~B");
  EXPECT_EQ(storedFolder->getRefcount(), 2u);
  xcptref<SmartObject> const storedItem = reader().getObject("Mail~folder~vfsItems~7");
  ASSERT_TRUE(storedItem);
  EXPECT_TRUE(storedItem->isOfType("SmartVFSItem"));
  EXPECT_STREQ(xcptref<SmartVFSItem>(storedItem)->getItemName(), "memo");
  EXPECT_STREQ(xcptref<SmartVFSItem>(storedItem)->getOriginalPath(), "vfsSystem~Inbox~7");
  EXPECT_EQ(xcptref<SmartVFSItem>(storedItem)->getRefcount(), 3u);
  EXPECT_EQ(storedItem->getParent(2), stored);
}

TEST_F(SmartVFSTest, ContainersAreMadeByTheirGettersAndSettersAlone)
{
  SmartTransaction working(session);
  xcptref<SmartVFSFolder> const folder = newFolder();
  EXPECT_TRUE(folder->getFoldersReadOnly().isNull());
  EXPECT_TRUE(folder->getItemsReadOnly().isNull());
  EXPECT_TRUE(childNames(folder).empty());

  xcptref<SmartObject> const folders = modify(folder)->getFolders();
  ASSERT_TRUE(folders);
  EXPECT_EQ(modify(folder)->getFolders(), folders);
  EXPECT_EQ(folder->getFoldersReadOnly(), folders);
  EXPECT_EQ(folders->getParent(1), folder);
  EXPECT_EQ(childNames(folder), (std::vector<std::string>{"vfsFolders"}));

  // A null container keeps the old one; another takes its place.
  xcptref<SmartObject> const items = modify(folder)->getItems();
  modify(folder)->setItems(nullptr);
  EXPECT_EQ(folder->getItemsReadOnly(), items);
  xcptref<SmartObject> const replacement(new SmartObject());
  modify(folder)->setItems(replacement);
  EXPECT_EQ(folder->getItemsReadOnly(), replacement);
  EXPECT_EQ(childNames(folder), (std::vector<std::string>{"vfsFolders", "vfsItems"}));
  modify(folder)->setFolders(xcptref<SmartObject>(new SmartObject()));
  EXPECT_NE(folder->getFoldersReadOnly(), folders);
}

TEST_F(SmartVFSTest, AddingRefusesATakenNameAndMakesTheContainerTheParentOnRequest)
{
  SmartTransaction working(session);
  xcptref<SmartVFSFolder> const folder = newFolder();
  xcptref<SmartVFSItem> const a = newItem();
  xcptref<SmartVFSItem> const other = newItem();
  xcptref<SmartVFSFolder>::WriteAccess f(folder);
  EXPECT_TRUE(f->addItem("a", a, false));
  EXPECT_FALSE(f->addItem("a", other, true));
  EXPECT_TRUE(other->getParent(1).isNull());
  EXPECT_TRUE(f->addFolder("a", newFolder(), false)); // folders lie in their own container
  EXPECT_FALSE(f->createFolder("a"));
  EXPECT_TRUE(f->createFolder("b"));
  EXPECT_TRUE(f->getFolder("b")->isOfType("SmartVFSFolder"));
  EXPECT_TRUE(f->getFolder("c").isNull());
  EXPECT_EQ(a->getParent(1), f->getItems());

  // An object that has a parent elsewhere is only linked, unless the container is to become its
  // parent.
  xcptref<SmartVFSFolder> const second = newFolder();
  xcptref<SmartVFSFolder>::WriteAccess s(second);
  EXPECT_TRUE(s->addItem("a", a, false));
  EXPECT_EQ(a->getParent(1), f->getItems());
  EXPECT_TRUE(s->addItem("again", a, true));
  EXPECT_EQ(a->getParent(1), s->getItems());

  // A unique name: the container becomes the new object's parent; the first a keeps its own.
  xcptref<SmartVFSItem> const z = newItem();
  modify(z)->setItemName("z");
  EXPECT_TRUE(modify(newFolder())->addItem("z", z, true)); // z has a parent elsewhere now
  EXPECT_TRUE(f->addUniqueItem("a", z, true));
  EXPECT_EQ(childNames(f->getItems()), (std::vector<std::string>{"a", "a_0"}));
  EXPECT_EQ(z->getParent(1), f->getItems());
  EXPECT_EQ(a->getParent(1), s->getItems());
  EXPECT_TRUE(f->addUniqueFolder("a", newFolder(), false));
  EXPECT_EQ(childNames(f->getFolders()), (std::vector<std::string>{"a", "a_0", "b"}));

  std::vector<std::string> walked;
  for (SmartIterator it = f->getIterToFirstItem(); !it.isNull();) {
    XString name;
    it.next(&name);
    walked.emplace_back(name.getConst());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"a", "a_0"}));
}

TEST_F(SmartVFSTest, ANameThatIsNoBranchIsRefusedBeforeAnythingChanges)
{
  SmartTransaction working(session);
  xcptref<SmartVFSFolder> const folder = newFolder();
  xcptref<SmartVFSFolder>::WriteAccess f(folder);
  for (char const* name : {"", "a~b", "~"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(caught([&] { f->addItem(name, newItem(), true); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { f->addFolder(name, newFolder(), true); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { f->addUniqueItem(name, newItem(), true); }).getErrorID(), 8u);
    EXPECT_EQ(caught([&] { f->createFolder(name); }).getErrorID(), 8u);
  }
  EXPECT_EQ(caught([&] { f->addItem(nullptr, newItem(), true); }).getErrorID(), 8u);
  EXPECT_TRUE(childNames(folder).empty());
}

TEST_F(SmartVFSTest, ASummaryCarriesTheShareCountAloneAndTheClassTestsTellItemsFromMessages)
{
  xcptref<SmartVFSItem> const item = newItem();
  {
    xcptref<SmartVFSItem>::WriteAccess i(item);
    i->setRefcount(3);
    i->setItemName("memo");
  }
  xcptref<SmartObject> const summary = item->summarize();
  EXPECT_TRUE(summary->isOfType("SmartVFSItem"));
  EXPECT_EQ(summary->getUint32("vfsRefs"), 3u);
  EXPECT_EQ(childNames(summary), (std::vector<std::string>{"vfsRefs"}));
  EXPECT_TRUE(summary->getParent(1).isNull());
  EXPECT_EQ(newItem()->summarize()->getUint32("vfsRefs"), 0u);

  xcptref<SmartObject> const message(new VFSTestMessage());
  EXPECT_TRUE(item->isOfType("SmartVFSItem"));
  EXPECT_FALSE(message->isOfType("SmartVFSItem"));
  EXPECT_TRUE(message->isDerivedFrom("SmartVFSItem"));
  EXPECT_TRUE(message->isDerivedFrom("SmartObject"));
  EXPECT_FALSE(item->isDerivedFrom("SmartVFSFolder"));
  EXPECT_TRUE(SmartObject::CreateOfType("SmartVFSFolder")->isOfType("SmartVFSFolder"));
  EXPECT_TRUE(SmartObject::CreateOfType("SmartVFSItem")->isOfType("SmartVFSItem"));
}
