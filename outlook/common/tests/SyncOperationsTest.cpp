// The operations on the shared records: choosing folders, telling synchronised folders, recording
// updates (seen by a second session as by the import), deciding who applies them, the entity's
// switch, and the outside world: Outlook's registration and the local database's start.
#include "outlook/common/tests/SyncRecordsTest.h"

#include "objects/model/SmartException.h"
#include "objectwidgets/LocalSmartManager.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"
#include "windows/PReg.h"

#include <sys/stat.h>

namespace {

XStringList listOf(std::vector<char const*> const& names)
{
  XStringList list;
  for (char const* name : names)
    list.addLast(name);
  return list;
}

std::vector<std::string> syncFoldersOf(xcptref<SmartObject> const& centre, char const* entity)
{
  XStringList paths;
  WexleyCentre::GetSyncFolders(centre, entity, paths);
  return namesOf(paths);
}

TEST_F(SyncRecordsTest, ChoosingFoldersMarksTheirSubtreesAndLeavesTheRecords)
{
  SmartTransaction choosing(session);
  WexleyCentre::AddSyncFolder(centre, "ann", "Contacts\nClients");
  ASSERT_TRUE(WexleyCentre::IsSyncFolder(centre, SmartPath("Contacts~Clients~Local")));
  XString const before = entitiesAt("Contacts~Clients~Local").c_str();
  WexleyCentre::AddSyncFolder(centre, "ann", "Contacts\nClients");
  EXPECT_EQ(syncFoldersOf(centre, "ann"), (std::vector<std::string>{"Contacts\nClients"}));

  // A second entity choosing the top folder reaches every known record below it.
  WexleyCentre::AddSyncFolder(centre, "bob", "Contacts");
  EXPECT_EQ(entitiesAt("Contacts"), "bob\n");
  EXPECT_EQ(entitiesAt("Contacts~Clients"), "ann\nbob\n");
  EXPECT_EQ(entitiesAt("Contacts~Clients~Local"), std::string(before.getConst()) + "bob\n");
  EXPECT_EQ(WexleyCentre::GetOutlookFoldersNoFail(centre, "bob")->getChildWithName("Contacts"),
            WexleyCentre::GetFolderByPath(centre, SmartPath("Contacts")));

  WexleyCentre::DeleteSyncFolder(centre, "bob", "Contacts\nClients");
  EXPECT_EQ(entitiesAt("Contacts~Clients"), "ann\nbob\n") << "a path bob does not synchronise";
  WexleyCentre::DeleteSyncFolder(centre, "bob", "Contacts");
  EXPECT_EQ(entitiesAt("Contacts"), "");
  EXPECT_EQ(entitiesAt("Contacts~Clients"), "ann\n");
  EXPECT_TRUE(syncFoldersOf(centre, "bob").empty());
}

TEST_F(SyncRecordsTest, AFolderThatCannotBeNamedIsRefusedAndAnEmptyPathChangesNothing)
{
  SmartTransaction choosing(session);
  WexleyCentre::AddSyncFolder(centre, "ann", "");
  WexleyCentre::AddSyncFolder(centre, "ann", "\nClients");
  EXPECT_TRUE(syncFoldersOf(centre, "ann").empty());
  EXPECT_TRUE(childNamesOf(WexleyCentre::GetOutlookFoldersNoFail(centre, "")).empty());
  EXPECT_THROW(WexleyCentre::AddSyncFolder(centre, "ann", "Odd~Name"), SmartException);
  EXPECT_THROW(WexleyCentre::AddSyncFolder(centre, "ann", "Contacts\nOdd~Name"), SmartException);
}

TEST_F(SyncRecordsTest, SettingFoldersComparesAsSetsAndAppliesTheDifference)
{
  SmartTransaction choosing(session);
  EXPECT_TRUE(WexleyCentre::SetSyncFolders(centre, "ann", listOf({"Contacts\nA", "Contacts\nB"})));
  EXPECT_FALSE(WexleyCentre::SetSyncFolders(centre, "ann", listOf({"Contacts\nB", "Contacts\nA"})));
  XStringList added;
  XStringList removed;
  EXPECT_TRUE(WexleyCentre::SyncFoldersChanged(centre, "ann", listOf({"Contacts\nC", "Contacts\nA"}), added, removed));
  EXPECT_EQ(namesOf(added), (std::vector<std::string>{"Contacts\nC"}));
  EXPECT_EQ(namesOf(removed), (std::vector<std::string>{"Contacts\nB"}));
  EXPECT_TRUE(WexleyCentre::SetSyncFolders(centre, "ann", listOf({"Contacts\nC", "Contacts\nA"})));
  EXPECT_EQ(syncFoldersOf(centre, "ann"), (std::vector<std::string>{"Contacts\nA", "Contacts\nC"}));
  EXPECT_EQ(entitiesAt("Contacts~B"), "");
}

TEST_F(SyncRecordsTest, ASynchronisedAncestorMakesTheRecordsOfDeeperFolders)
{
  SmartTransaction asking(session);
  EXPECT_FALSE(WexleyCentre::IsSyncFolder(centre, SmartPath("Contacts~Clients")));
  EXPECT_EQ(childNamesOf(centre), (std::vector<std::string>{"OutlookFolders"}));
  EXPECT_TRUE(childNamesOf(centre->getChildWithName("OutlookFolders")).empty());
  EXPECT_FALSE(WexleyCentre::IsSyncFolder(centre, SmartPath()));

  WexleyCentre::AddSyncFolder(centre, "ann", "Contacts");
  WexleyCentre::AddSyncFolder(centre, "bob", "Other\nDeep");
  EXPECT_TRUE(WexleyCentre::IsSyncFolder(centre, SmartPath("Contacts~Clients")));
  EXPECT_EQ(entitiesAt("Contacts~Clients"), "ann\n");
  EXPECT_TRUE(WexleyCentre::IsSyncFolder(centre, SmartPath("Contacts")));
  EXPECT_FALSE(WexleyCentre::IsSyncFolder(centre, SmartPath("Other"))) << "only a folder below it is synchronised";
  EXPECT_FALSE(WexleyCentre::IsSyncFolder(centre, SmartPath("Other~Shallow")));
  EXPECT_FALSE(WexleyCentre::GetFolderByPath(centre, SmartPath("Other~Shallow")));
  EXPECT_TRUE(WexleyCentre::IsSyncFolder(centre, SmartPath("Other~Deep~Deeper~Deepest")));
  EXPECT_EQ(entitiesAt("Other~Deep~Deeper~Deepest"), "bob\n");
}

TEST_F(SyncRecordsTest, UpdatesSortInRecordingOrderAndReachTheOtherSession)
{
  xcptref<SmartObject> first(new SmartObject());
  xcptref<SmartObject> second(new SmartObject());
  modify(first)->setName("EID-1");
  modify(second)->setName("EID-2");
  {
    SmartTransaction recording(session);
    WexleyCentre::AddUpdate(centre, SmartPath("Contacts"), WexleyCentre::kAdd, first);
    EXPECT_EQ(WexleyCentre::GetLastUpdateID(centre), 0u) << "a folder without a record takes no id";
    WexleyCentre::AddSyncFolder(centre, "ann", "Contacts");
    WexleyCentre::AddUpdate(centre, SmartPath("Contacts"), WexleyCentre::kChange, first);
    WexleyCentre::AddUpdate(centre, SmartPath("Contacts"), WexleyCentre::kDelete, second);
  }
  SmartManager import;
  import.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const seen = import.getObject("Tormix~WexleyCentre~OutlookFolders~Contacts~Updates");
  ASSERT_TRUE(seen);
  std::vector<std::string> const names = childNamesOf(seen);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], std::string(31, '0') + "1:C");
  EXPECT_EQ(names[1], std::string(31, '0') + "2:D");
  xcptref<SmartObject> const update = seen->getChildWithName(names[1].c_str());
  EXPECT_STREQ(update->getXString(""), "");
  EXPECT_EQ(childNamesOf(update), (std::vector<std::string>{"EID-2"}));
  // Raised by the first update, lowered by the second: each one touches the flag object.
  EXPECT_FALSE(import.getBoolean("Tormix~WexleyCentre~UpdateFlag~UpdateFlag", true));
  EXPECT_EQ(import.getUint32("Tormix~WexleyCentre~LastUpdateID", 0), 2u);
}

TEST_F(SyncRecordsTest, WhoAppliesAnUpdateDependsOnTheAccountsServed)
{
  setAccount("ann", "17");
  setAccount("amy", "17");
  setAccount("cid", "18");
  using P = WexleyCentre::ProcessType;
  struct Step
  {
    char const* entity;
    P result;
    char const* processedAfter;
  };
  struct Case
  {
    char const* folderEntities;
    std::vector<Step> steps;
  } const cases[] = {
    {"ann\namy\n",
     {{"ann", P::kProcessAndRemoveUpdate, "ann\n"}, {"ann", P::kSkipUpdate, "ann\n"}, {"amy", P::kSkipUpdate, "ann\namy\n"}}},
    {"ann\ncid\n", {{"ann", P::kProcessUpdate, "ann\n"}, {"amy", P::kSkipUpdate, "ann\namy\n"},
                    {"cid", P::kProcessAndRemoveUpdate, "ann\namy\ncid\n"}}},
  };
  for (Case const& c : cases) {
    XString processed;
    for (Step const& step : c.steps) {
      EXPECT_EQ(WexleyCentre::HowToProcess(step.entity, processed, c.folderEntities), step.result)
        << c.folderEntities << " " << step.entity;
      EXPECT_STREQ(processed, step.processedAfter);
    }
  }
}

TEST_F(SyncRecordsTest, SwitchingAnEntityOffDropsItsFoldersAndRecountsTheEnabled)
{
  SmartTransaction switching(session);
  WexleyCentre::SetEnableOutlook(centre, "ann", WexleyCentre::kOutlookEnabled);
  WexleyCentre::SetEnableOutlook(centre, "bob", WexleyCentre::kOutlookEnabled);
  EXPECT_EQ(session.getUint32("Tormix~OutlookEnableCount", 99), 2u);
  WexleyCentre::AddSyncFolder(centre, "ann", "Contacts");
  WexleyCentre::SetEnableOutlook(centre, "ann", WexleyCentre::kOutlookDisabled);
  EXPECT_EQ(WexleyCentre::GetEnableOutlook(centre, "ann"), WexleyCentre::kOutlookDisabled);
  EXPECT_EQ(session.getUint32("Tormix~OutlookEnableCount", 99), 1u);
  EXPECT_TRUE(syncFoldersOf(centre, "ann").empty());
  EXPECT_EQ(entitiesAt("Contacts"), "");
  EXPECT_TRUE(session.getObject("Tormix~WexleyCentre~Entities~ann~EnableOutlook")->isOfType("SmartSint8Value"));
}

TEST_F(SyncRecordsTest, OutlookIsInstalledOnlyWhereItsAppPathIsRegistered)
{
  XString path;
  EXPECT_FALSE(WexleyCentre::IsOutlookInstalled(path));
  char const* const value = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\outlook.exe\\";
  ASSERT_TRUE(PReg::SetValue(value, "/opt/outlook/outlook.exe", false));
  EXPECT_TRUE(WexleyCentre::IsOutlookInstalled(path));
  EXPECT_STREQ(path, "/opt/outlook/outlook.exe");
  PReg::DeleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\outlook.exe");
}

// The add-in's start of the local database: an uninstalled server is the caller's error; a server
// that fails twice is reported, after the pause, rather than swallowed.
TEST_F(SyncRecordsTest, StartingTheLocalDatabaseReportsAFailedSecondAttempt)
{
  char const* const serverValue =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe\\";
  LocalSmartManager::MserverFolder = TestFolder::make("empty").c_str();
  try {
    WexleyCentre::StartLocalDatabase("Vesk2 - ");
    ADD_FAILURE() << "no XException";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "The local Vesk database server (Marlobase.exe) does not appear to be properly installed.");
  }
  std::string const failing = TestFolder::make("failing") + "/Marlobase2";
  TestFolder::writeFile(failing, "#!/bin/sh\nexit 1\n");
  ::chmod(failing.c_str(), 0700);
  ASSERT_TRUE(PReg::SetValue(serverValue, failing.c_str(), false));
  LocalSmartManager::MoverrideDBpath = (TestFolder::make("db") + "/Marlobase2.cfg").c_str();
  WexleyCentre::MretryPauseMs = 0;
  EXPECT_FALSE(WexleyCentre::StartLocalDatabase("Vesk2 - "));
  EXPECT_FALSE(LocalSmartManager::IsInstantiated());
  WexleyCentre::MretryPauseMs = 8000;
  LocalSmartManager::MoverrideDBpath = "";
  LocalSmartManager::MserverFolder = "";
  PReg::DeleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe");
}

} // namespace
