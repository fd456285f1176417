#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartValue.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class BuddyTest : public MessengerDatabaseTest
{
protected:
  // A presence record linked to the profile of member.
  xcptref<BuddyStatus> recordOf(char const* member, BuddyStatus::Status status)
  {
    xcptref<BuddyStatus> const record(new BuddyStatus());
    modify(record)->linkProfileData(session, member);
    modify(record)->setStatus(status);
    return record;
  }

  // An entry for buddy in member's list, with the record given (null: none).
  xcptref<Buddy> addBuddy(char const* member, char const* buddy, xcptref<BuddyStatus> const& record)
  {
    xcptref<Buddy> const entry(new Buddy(record));
    modify(Buddy::GetBuddyList(session, member))->addChild(buddy, entry);
    return entry;
  }
};

using AliasesTest = MessengerDatabaseTest;

} // namespace

TEST_F(BuddyTest, TheBuddyListIsMadeOnFirstUseOnlyForAMemberWithAnEntity)
{
  MakeMember(session, "ann");
  EXPECT_FALSE(Buddy::GetBuddyList(session, "zed"));
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(session, "zed"), 0u);
  EXPECT_FALSE(Buddy::GetBuddy(session, "zed", "bob"));
  EXPECT_FALSE(Buddy::CanChatWith(session, "zed", "bob"));
  EXPECT_FALSE(ProfilerRoot::DoesEntityExist(session, "zed"));

  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(session, "ann"), 0u);
  EXPECT_FALSE(session.getObject("Tormix~Profiler~Entities~ann~Messenger"));
  xcptref<SmartObject> const list = Buddy::GetBuddyList(session, "ann");
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->isOfType("SmartUint64Value"));
  EXPECT_EQ(list->getUint64(nullptr, uint64_t(9)), 0u);
  EXPECT_TRUE(session.getObject("Tormix~Profiler~Entities~ann~Messenger")->isOfType("SmartObject"));
  EXPECT_EQ(Buddy::GetBuddyList(session, "ann"), list);
  SmartPath path;
  Buddy::GetBuddyListPath("ann", path);
  EXPECT_STREQ(path, "Tormix~Profiler~Entities~ann~Messenger~Buddies");
  EXPECT_EQ(session.getObject(path), list);
  modify(list)->setValue(nullptr, uint64_t(20070119123456));
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(session, "ann"), 20070119123456u);
}

TEST_F(BuddyTest, DisplayNamesFollowTheFormatAndFallBackToTheMemberName)
{
  MakeMember(session, "ann");
  MakeMember(session, "annlee", "Ann", "Lee");
  MakeMember(session, "nobody");
  MakeMember(session, "lukasz", "Łukasz", "Łęcki");
  xcptref<Buddy> const named = addBuddy("ann", "annlee", recordOf("annlee", BuddyStatus::kOnline));
  xcptref<Buddy> const unnamed = addBuddy("ann", "nobody", recordOf("nobody", BuddyStatus::kOnline));
  xcptref<Buddy> const accented = addBuddy("ann", "lukasz", recordOf("lukasz", BuddyStatus::kOnline));

  struct Case
  {
    char const* format;
    char const* named;
    char const* unnamed;
  };
  for (Case const& c : {Case{"#LastName#, #FirstName#", "Lee, Ann", "nobody"},
                        Case{"#FirstName# #LastInitial#.", "Ann L.", "nobody"},
                        Case{"#FirstName# #LastName#", "Ann Lee", "nobody"},
                        Case{"#FirstName#", "Ann", "nobody"},
                        Case{"#NickName#", "annlee", "nobody"},
                        Case{"#VeskmemberName#", "annlee", "nobody"},
                        Case{"#VeskmemberName# (#FirstName# #LastName#)", "annlee (Ann Lee)", "nobody ( )"},
                        Case{"Dr. #LastName# #LastName#", "Dr. Lee Lee", "Dr.  "},
                        Case{"", "annlee", "nobody"}}) {
    EXPECT_EQ(named->getFullName(c.format), c.named) << c.format;
    EXPECT_EQ(unnamed->getFullName(c.format), c.unnamed) << c.format;
  }
  // The initial is the whole first character, not its first byte.
  EXPECT_EQ(accented->getFullName("#FirstName# #LastInitial#."), "Łukasz Ł.");

  EXPECT_EQ(named->getFullName(true), "Lee, Ann");
  EXPECT_EQ(named->getFullName(false), "Ann Lee");
  EXPECT_EQ(unnamed->getFullName(true), "");

  // The names are the profile's: a change there shows at once.
  session.set("Tormix~Profiler~Entities~annlee~Personal~FirstName", "Annie");
  EXPECT_EQ(named->getFullName("#FirstName# #LastInitial#."), "Annie L.");

  // Without a record the texts are empty and the status away; the names cannot be read.
  xcptref<Buddy> const bare = addBuddy("ann", "bare", nullptr);
  EXPECT_EQ(bare->getFullName(true), "");
  EXPECT_EQ(bare->getStatus(), BuddyStatus::kNotConnected);
  EXPECT_EQ(bare->getStatusString(), "");
  EXPECT_EQ(bare->getDescription(), "");
  EXPECT_EQ(smartFailure([&] { bare->getFullName("#FirstName#"); }).second, "NULL SmartRef read dereference");
}

TEST_F(BuddyTest, ChattingNeedsAnAvailableBuddyWhoIsNotOneself)
{
  MakeMember(session, "ann");
  addBuddy("ann", "cal", recordOf("cal", BuddyStatus::kOnline));
  addBuddy("ann", "dan", recordOf("dan", BuddyStatus::kAtLunch));
  addBuddy("ann", "ann", recordOf("ann", BuddyStatus::kOnline));
  addBuddy("ann", "bare", nullptr);
  modify(Buddy::GetBuddyList(session, "ann"))->setValue("cal~Note", "not a buddy");

  struct Case
  {
    char const* buddy;
    bool canChat;
  };
  for (Case const& c : {Case{"cal", true}, Case{"dan", false}, Case{"ann", false}, Case{"eve", false},
                        Case{"bare", false}, Case{"Cal", false}, Case{"cal~Note", false}, Case{"", false}})
    EXPECT_EQ(Buddy::CanChatWith(session, "ann", c.buddy), c.canChat) << c.buddy;

  EXPECT_TRUE(Buddy::CanChatWith(session, "ann", XStringList()));
  EXPECT_TRUE(Buddy::CanChatWith(session, "ann", XStringList("cal")));
  EXPECT_FALSE(Buddy::CanChatWith(session, "ann", XStringList("cal", "dan")));
}

TEST_F(BuddyTest, RightsAndMarksTouchTheEntryOnlyWhenTheyChangeIt)
{
  FixedClock clock;
  clock.setNow(20070119120000);
  MakeMember(session, "ann");
  xcptref<Buddy> const entry = addBuddy("ann", "bob", nullptr);
  EXPECT_TRUE(entry->canChangeBuddysStatus());
  EXPECT_TRUE(entry->canChangeMyStatus());
  EXPECT_FALSE(entry->getBoolean(Buddy::kDeleted));
  EXPECT_EQ(entry->getLastModified(), 20070119120000u);
  EXPECT_TRUE(Buddy::CanChangeBuddysStatus(session, "ann", "bob"));
  EXPECT_FALSE(Buddy::CanChangeBuddysStatus(session, "ann", "eve"));

  clock.setNow(20070119120001);
  modify(entry)->canChangeBuddysStatus(true);
  modify(entry)->setStatus(xcptref<SmartObject>(new BuddyStatus()));
  modify(entry)->unlinkStatus();
  EXPECT_EQ(entry->getLastModified(), 20070119120000u);
  modify(entry)->canChangeBuddysStatus(false);
  EXPECT_EQ(entry->getLastModified(), 20070119120001u);
  EXPECT_FALSE(Buddy::CanChangeBuddysStatus(session, "ann", "bob"));

  clock.setNow(20070119120002);
  modify(entry)->toggleCanChangeMyStatus();
  EXPECT_FALSE(entry->canChangeMyStatus());
  EXPECT_EQ(entry->getLastModified(), 20070119120002u);
  clock.setNow(20070119120003);
  modify(entry)->markForRemoval(false);
  EXPECT_EQ(entry->getLastModified(), 20070119120003u);
  modify(entry)->markForRemoval(true);
  EXPECT_TRUE(entry->getBoolean(Buddy::kDeleted));

  // Only presence records are taken as a status.
  EXPECT_THROW(modify(entry)->setStatus(xcptref<SmartObject>(new SmartObject())), XException);
  EXPECT_FALSE(entry->getStatusRecord());
}

TEST_F(BuddyTest, AnEntryChangesWithItsOwnTimeOrItsRecords)
{
  FixedClock clock;
  clock.setNow(20070119120000);
  MakeMember(session, "ann");
  xcptref<BuddyStatus> const record = recordOf("bob", BuddyStatus::kOnline);
  xcptref<Buddy> const entry = addBuddy("ann", "bob", record);
  EXPECT_TRUE(entry->hasChangedSince(20070119120000));
  EXPECT_FALSE(entry->hasChangedSince(20070119120001));
  clock.setNow(20070119130000);
  modify(record)->setDescription("back at two");
  EXPECT_TRUE(entry->hasChangedSince(20070119130000));
  EXPECT_FALSE(entry->hasChangedSince(20070119130001));

  PTime eta;
  eta.setUTC(1);
  EXPECT_FALSE(entry->getETA(eta));
  EXPECT_EQ(eta.getUTC(), 1);
  PTime back;
  back.setUTC(1169215200);
  modify(record)->setETA(back);
  EXPECT_TRUE(entry->getETA(eta));
  EXPECT_EQ(eta.getUTC(), 1169215200);
  EXPECT_EQ(entry->getWorkPhoneExt(), -1);
  EXPECT_EQ(entry->getStatusString(), "Available");
  EXPECT_EQ(entry->getDescription(), "back at two");
}

TEST_F(AliasesTest, AliasesAreFoundExactlyFirstThenWithoutRegardToCase)
{
  MakeMember(session, "ann");
  XString text("sales");
  EXPECT_FALSE(session.getObject("Tormix~Profiler~Entities~ann~Messenger~Aliases"));
  EXPECT_FALSE(Aliases::ReplaceAlias(text, "ann", session));
  EXPECT_EQ(text, "sales");
  xcptref<SmartObject> const table = Aliases::GetAliasesFor("ann", session);
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->isOfType("Aliases"));
  EXPECT_EQ(session.getObject("Tormix~Profiler~Entities~ann~Messenger~Aliases"), table);
  EXPECT_EQ(table->getNumChildren(), 0u);

  xcptref<Aliases> const aliases(table);
  modify(aliases)->updateAlias("sales", "bob,cal");
  modify(aliases)->updateAlias("SALES", "dan");
  modify(aliases)->updateAlias("team", "sales");
  modify(aliases)->updateAlias("Team", "eve");
  modify(aliases)->updateAlias("Team", "eve,fay");
  EXPECT_EQ(table->getNumChildren(), 4u);

  struct Case
  {
    char const* text;
    bool found;
    char const* result;
  };
  for (Case const& c : {Case{"sales", true, "bob,cal"}, Case{"SALES", true, "dan"},
                        Case{"Sales", true, "dan"}, Case{"TEAM", true, "eve,fay"},
                        Case{"team", true, "sales"}, Case{"nobody", false, "nobody"},
                        Case{"", false, ""}, Case{"team~x", false, "team~x"}}) {
    XString replaced(c.text);
    EXPECT_EQ(aliases->replaceAlias(replaced), c.found) << c.text;
    EXPECT_EQ(replaced, c.result) << c.text;
  }

  std::vector<std::pair<std::string, std::string>> seen;
  aliases->iterateAliases(
      [](char const* alias, char const* value, void const* list) {
        static_cast<std::vector<std::pair<std::string, std::string>>*>(const_cast<void*>(list))
            ->emplace_back(alias, value);
        return 1;
      },
      &seen);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"SALES", "dan"}, {"Team", "eve,fay"}, {"sales", "bob,cal"}, {"team", "sales"}}));

  modify(aliases)->deleteAlias("nobody");
  modify(aliases)->deleteAlias("sAlEs");
  EXPECT_EQ(table->getNumChildren(), 3u);
  EXPECT_FALSE(table->hasChild("SALES"));
  EXPECT_THROW(modify(aliases)->updateAlias("a~b", "x"), XException);
  EXPECT_THROW(modify(aliases)->updateAlias("", "x"), XException);
  EXPECT_EQ(table->getNumChildren(), 3u);
}
