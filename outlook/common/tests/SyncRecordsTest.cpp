// The shared records: their names and paths, the accessors that create nothing, account ids, and
// the folder records' entity lists over subtrees.
#include "outlook/common/tests/SyncRecordsTest.h"

#include "objects/model/SmartException.h"

#include <memory>
#include <thread>

namespace {

TEST_F(SyncRecordsTest, TheCentreIsMadeOnceAndItsAccessorsOnlyReadWhatIsMissing)
{
  xcptref<SmartObject> const vendor = session.getObject("Tormix");
  ASSERT_TRUE(vendor);
  EXPECT_EQ(centre, session.getObject("Tormix~WexleyCentre"));
  {
    SmartTransaction again(session);
    EXPECT_EQ(WexleyCentre::Get(session), centre);
  }
  EXPECT_EQ(WexleyCentre::Mdb, &session);
  EXPECT_EQ(WexleyCentre::GetEnableOutlook(centre, "nobody"), WexleyCentre::kOutlookUndecided);
  EXPECT_TRUE(childNamesOf(centre).empty()) << "reading an entity's choice makes no record";
  EXPECT_FALSE(WexleyCentre::GetFolderByPath(centre, SmartPath("Contacts~Clients")));
  EXPECT_EQ(WexleyCentre::GetLastUpdateID(centre), 0u);

  SmartTransaction counting(session);
  EXPECT_EQ(WexleyCentre::IncrementUpdateID(centre), 1u);
  EXPECT_EQ(centre->getUint32("LastUpdateID"), 1u);
  WexleyCentre::SetLastUpdateID(centre, 0xFFFFFFFFu);
  EXPECT_EQ(WexleyCentre::IncrementUpdateID(centre), 0u) << "the id wraps as a 32-bit number";
}

TEST_F(SyncRecordsTest, UpdateNamesSortByIdAndFolderPathsBecomeRecordPaths)
{
  struct Case
  {
    uint32_t id;
    char const* operation;
    std::string name;
  } const cases[] = {
    {7, "A", std::string(31, '0') + "7:A"},
    {4294967295u, "D", std::string(22, '0') + "4294967295:D"},
    {0, "C", std::string(32, '0') + ":C"},
  };
  for (Case const& c : cases) {
    XString const name = WexleyCentre::GetUpdateNameFrom(c.id, c.operation);
    EXPECT_EQ(std::string(name.getConst()), c.name);
    EXPECT_STREQ(WexleyCentre::GetOperationFrom(name), c.operation);
  }
  EXPECT_STREQ(WexleyCentre::GetOperationFrom("no separator"), "");
  EXPECT_STREQ(WexleyCentre::GetRealPathForFolder(SmartPath("Contacts~Clients~Local")),
               "OutlookFolders~Contacts~Folders~Clients~Folders~Local");
  EXPECT_STREQ(WexleyCentre::GetRealPathForFolder(SmartPath("Contacts")), "OutlookFolders~Contacts");
  EXPECT_STREQ(WexleyCentre::GetRealPathForFolder(SmartPath()), "OutlookFolders");
}

TEST_F(SyncRecordsTest, TheFlagTogglesAndAccountIdsAreDistinct)
{
  {
    SmartTransaction flagging(session);
    WexleyCentre::InvalidateUpdates(centre);
    EXPECT_TRUE(WexleyCentre::GetUpdateFlagObject(centre)->getBoolean("UpdateFlag"));
    WexleyCentre::InvalidateUpdates(centre);
    EXPECT_FALSE(WexleyCentre::GetUpdateFlagObject(centre)->getBoolean("UpdateFlag"));
  }
  setAccount("ann", "17");
  setAccount("bob", "17");
  setAccount("cid", "18");
  XStringList ids;
  ids.addLast("stale");
  WexleyCentre::GetAccountIDs("ann\nbob\n", ids);
  EXPECT_EQ(namesOf(ids), (std::vector<std::string>{"17"}));
  WexleyCentre::GetAccountIDs("cid\nann\nnoone\nnobody", ids);
  EXPECT_EQ(namesOf(ids), (std::vector<std::string>{"18", "17", ""})) << "entities without an id give one empty id";
  WexleyCentre::Mdb = nullptr;
  EXPECT_STREQ(WexleyCentre::GetAccountID("ann"), "");
}

TEST_F(SyncRecordsTest, AddFolderMakesThePathAndMergesTheListsOfRecordsThatExist)
{
  SmartTransaction building(session);
  WexleyCentre::AddSyncFolder(centre, "ann", "Contacts\nClients\nLocal");
  EXPECT_EQ(entitiesAt("Contacts"), "");
  EXPECT_EQ(entitiesAt("Contacts~Clients~Local"), "ann\n");

  xcptref<OutlookFolder> const contacts = WexleyCentre::GetFolderByPath(centre, SmartPath("Contacts"));
  modify(contacts)->addEntity("bob");
  EXPECT_EQ(entitiesAt("Contacts~Clients"), "bob\n");
  EXPECT_EQ(entitiesAt("Contacts~Clients~Local"), "ann\nbob\n");
  // A new record starts with its parent's list; an existing one keeps its own entities besides.
  xcptref<OutlookFolder> const made = modify(contacts)->addFolder("Clients\nLocal\nNew\n");
  ASSERT_TRUE(made);
  EXPECT_EQ(entitiesAt("Contacts~Clients~Local~New"), "ann\nbob\n");
  EXPECT_EQ(entitiesAt("Contacts~Clients~Local"), "ann\nbob\n");
  EXPECT_FALSE(modify(contacts)->addFolder("\nLocal"));
  EXPECT_FALSE(modify(contacts)->addFolder(""));

  // Adding a listed entity again leaves the subtree alone.
  modify(WexleyCentre::GetFolderByPath(centre, SmartPath("Contacts~Clients~Local~New")))->removeEntity("bob");
  modify(contacts)->addEntity("bob");
  EXPECT_EQ(entitiesAt("Contacts~Clients~Local~New"), "ann\n");
}

TEST_F(SyncRecordsTest, RemovingTheLastEntityDropsTheUpdatesButKeepsTheRecords)
{
  SmartTransaction building(session);
  WexleyCentre::AddSyncFolder(centre, "ann", "Contacts");
  ASSERT_TRUE(WexleyCentre::IsSyncFolder(centre, SmartPath("Contacts~Clients")));
  xcptref<SmartObject> const item(new SmartObject());
  modify(item)->setName("EID1");
  WexleyCentre::AddUpdate(centre, SmartPath("Contacts"), WexleyCentre::kAdd, item);
  xcptref<OutlookFolder> const contacts = WexleyCentre::GetFolderByPath(centre, SmartPath("Contacts"));
  ASSERT_TRUE(contacts->getChildWithName("Updates"));
  modify(contacts)->removeEntity("nobody");
  EXPECT_TRUE(contacts->getChildWithName("Updates")) << "an entity not listed changes nothing";
  modify(contacts)->removeEntity("ann");
  EXPECT_FALSE(contacts->getChildWithName("Updates"));
  EXPECT_FALSE(contacts->isSyncFolder());
  EXPECT_EQ(entitiesAt("Contacts~Clients"), "");
}

TEST_F(SyncRecordsTest, AFolderNameWithTheSeparatorCannotFormAPath)
{
  SmartPath path;
  path.addBranch("Contacts");
  SmartException const error = [&] {
    try {
      path.addBranch("A~B");
    } catch (SmartException const& e) {
      return e;
    }
    return SmartException();
  }();
  EXPECT_EQ(error.getErrorID(), 8u);
  EXPECT_STREQ(path, "Contacts");
}

// A session that outlives the storage of the task that used it, as one held by a static does at
// the end of the process (the synchronisation benchmark's), closes letting go of its cache once.
TEST_F(SyncRecordsTest, ASessionThatOutlivesItsTasksStorageClosesCleanly)
{
  std::string const config = server.configPath();
  std::thread([&config] {
    thread_local std::unique_ptr<SmartManager> outliving;
    outliving = std::make_unique<SmartManager>();
    outliving->connect(config.c_str(), false, nullptr);
    SmartTransaction recording(*outliving);
    xcptref<SmartObject> const other = WexleyCentre::Get(*outliving);
    WexleyCentre::AddSyncFolder(other, "member", "Contacts");
    xcptref<SmartObject> const item(new SmartObject());
    modify(item)->setName("EID");
    WexleyCentre::AddUpdate(other, SmartPath("Contacts"), WexleyCentre::kChange, item);
  }).join();
  WexleyCentre::Mdb = &session;
  xcptref<OutlookFolder> const folder = WexleyCentre::GetFolderByPath(centre, SmartPath("Contacts"));
  ASSERT_TRUE(folder);
  EXPECT_EQ(childNamesOf(folder->getChildWithName(OutlookFolder::kUpdates)).size(), 1u);
}

} // namespace
