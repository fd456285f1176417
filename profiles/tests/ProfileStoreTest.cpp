#include "network/Log.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/protection/DataProtection.h"
#include "profiles/Entities.h"
#include "profiles/MadeOnce.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/ProtectedPassword.h"
#include "profiles/tests/ProfileTestSupport.h"
#include "tests/support/TestFolder.h"
#include "utility/PTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using ProfileStoreTest = ProfileDatabaseTest;

std::string storedPassword(SmartManager& session, char const* member)
{
  SmartPath path = ProfilerRoot::GetProfileOptionsPath(member);
  path << ProfilerRoot::kPassword;
  return session.getXString(path, "").getConst();
}

// Local noon of a day, in a fixed zone.
int64_t noonOf(uint32_t year, uint32_t month, uint32_t day)
{
  PTime t;
  t.buildDateTime(year, month, day, 12, 0, 0);
  return t.getUTC();
}

class FixedClock
{
public:
  FixedClock()
  {
    ::setenv("TZ", "Europe/Paris", 1);
    ::tzset();
  }
  ~FixedClock()
  {
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
  }
  void set(int64_t seconds) { PTime::SetClockOverride(seconds); }
};

} // namespace

TEST_F(ProfileStoreTest, TheRootIsMadeOnceAndItsDirectoryIsAlwaysAnEntities)
{
  xcptref<SmartObject> const root = ProfilerRoot::Get(session);
  EXPECT_TRUE(root->isOfType("ProfilerRoot"));
  EXPECT_EQ(ProfilerRoot::Get(session), root);
  EXPECT_FALSE(ProfilerRoot::GetEntities(session));
  EXPECT_EQ(root->getPageN(), 2);

  // A plain object with a child, added as "Entities", becomes a new, empty directory.
  xcptref<SmartObject> plain(new SmartObject());
  modify(plain)->addChild("kept", xcptref<SmartObject>(new SmartObject()));
  modify(root)->addChild("Entities", plain);
  xcptref<SmartObject> const directory = ProfilerRoot::GetEntities(session);
  ASSERT_TRUE(directory);
  EXPECT_TRUE(directory->isOfType("Entities"));
  EXPECT_EQ(directory->getNumChildren(), 0u);
  EXPECT_EQ(directory->getPageN(), 146);
  // Any other name takes the object as it is.
  modify(root)->addChild("entities", xcptref<SmartObject>(new SmartObject()));
  EXPECT_TRUE(root->getChildWithName("entities")->isOfType("SmartObject"));

  xcptref<SmartObject> const defaults = ProfilerRoot::GetDefaults(session);
  EXPECT_TRUE(defaults->isOfType("SmartObject"));
  EXPECT_EQ(ProfilerRoot::GetDefaults(session), defaults);
  EXPECT_EQ(session.getObject("Tormix~Profiler~Defaults"), defaults);
}

TEST_F(ProfileStoreTest, ValuesSetByPathOnAFreshDatabaseMakeTheRootAndALowerCaseEntity)
{
  ProfilerRoot::SetSenderEmailAddress(session, "Mixed Case", "mc@example.com");
  EXPECT_TRUE(session.getObject("Tormix~Profiler")->isOfType("ProfilerRoot"));
  EXPECT_TRUE(session.getObject("Tormix~Profiler~Entities")->isOfType("Entities"));
  EXPECT_EQ(childNamesAt(session, "Tormix~Profiler~Entities"), std::vector<std::string>{"mixed case"});
  EXPECT_EQ(ProfilerRoot::GetSenderEmailAddress(session, "MIXED CASE"), "mc@example.com");
  EXPECT_EQ(ProfilerRoot::GetSenderEmailAddress(session, "nobody"), "");

  // A path that creates a member through the session stamps it as the directory does.
  xcptref<SmartObject> const entity = ProfilerRoot::GetProfile(session, "mixed case");
  EXPECT_EQ(entity->getXString(Entities::kEntityName), "Mixed Case");
  EXPECT_NE(entity->getUint64(Entities::kCreationDate), 0u);
  EXPECT_TRUE(ProfilerRoot::DoesEntityExist(session, "Mixed Case"));
  EXPECT_EQ(ProfilerRoot::GetMemberID("mixed case", session), SmartObject::GetObjectID(entity));
  EXPECT_FALSE(ProfilerRoot::GetProfile(session, "other"));

  // Setting the same member's value in another case changes the one entity.
  session.set(ProfilerRoot::GetProfileEntityPath("MIXED CASE"), xcptref<SmartObject>(new SmartObject()));
  EXPECT_EQ(childNamesAt(session, "Tormix~Profiler~Entities"), std::vector<std::string>{"mixed case"});

  XString first = "left";
  XString last = "over";
  session.set("Tormix~Profiler~Entities~mixed case~Personal~FirstName", "Ann");
  ProfilerRoot::GetRealNameOfEntity(session, "mixed case", first, last);
  EXPECT_EQ(first, "Ann");
  EXPECT_EQ(last, "");
}

TEST_F(ProfileStoreTest, PasswordsAreStoredProtectedAndAnOldPlainValueIsReadThenReplaced)
{
  ProfilerRoot::SetSenderEmailAddress(session, "ann", "a@example.com");
  SmartPath plainPath = ProfilerRoot::GetProfileOptionsPath("ann");
  plainPath << ProfilerRoot::kPassword;
  session.set(plainPath, "old plain");
  EXPECT_EQ(ProfilerRoot::GetPasswordFor(session, "ann"), "old plain");
  EXPECT_TRUE(ProfilerRoot::IsPasswordCorrect(session, "ann", "old plain"));

  ProfilerRoot::SetPasswordFor(session, "ann", "n3w pass");
  std::string const stored = storedPassword(session, "ann");
  EXPECT_TRUE(DataProtection::IsProtected(stored)) << stored;
  EXPECT_EQ(stored.find("n3w pass"), std::string::npos);
  EXPECT_EQ(ProfilerRoot::GetPasswordFor(session, "ann"), "n3w pass");
  EXPECT_TRUE(ProfilerRoot::IsPasswordCorrect(session, "ann", "n3w pass"));
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "ann", "N3W PASS"));
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "ann", nullptr));

  // A member without an entity, or without a password, or with an unusable name.
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "nobody", "n3w pass"));
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "a~b", ""));
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "", ""));
  EXPECT_NE(smartFailure([&] { ProfilerRoot::GetPasswordFor(session, "nobody"); }).first, ~0u);
  EXPECT_EQ(smartFailure([&] { ProfilerRoot::SetPasswordFor(session, "nobody", "x"); }).second,
            "NULL SmartRef write dereference");
}

TEST_F(ProfileStoreTest, APasswordThatDoesNotDecryptReadsAsNoneAndIsLoggedWithoutItsText)
{
  std::string const logPath = TestFolder::make("log") + "/profile.log";
  Log::SetLogFile(logPath.c_str());
  ProfilerRoot::SetSenderEmailAddress(session, "bob", "b@example.com");
  std::string damaged = DataProtection(TestFolder::make("elsewhere") + "/key").protect("secret");
  SmartPath path = ProfilerRoot::GetProfileOptionsPath("bob");
  path << ProfilerRoot::kPassword;
  session.set(path, damaged.c_str());

  EXPECT_EQ(ProfilerRoot::GetPasswordFor(session, "bob"), "");
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "bob", ""));
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "bob", "secret"));
  Log().flush();
  std::string const logged = TestFolder::readFile(logPath);
  EXPECT_NE(logged.find("The stored password of bob cannot be read"), std::string::npos) << logged;
  EXPECT_EQ(logged.find(damaged.substr(sizeof DataProtection::kPrefix)), std::string::npos) << logged;
  EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
}

TEST_F(ProfileStoreTest, ABlankInTheMemberNameFindsTheEntityWithAnUnderscore)
{
  xcptref<SmartObject> const root = ProfilerRoot::Get(session);
  xcptref<SmartObject> const directory = modify(xcptref<ProfilerRoot>(root))->getEntitiesNoFail();
  EXPECT_EQ(modify(xcptref<ProfilerRoot>(root))->getEntitiesNoFail(), directory);
  modify(xcptref<Entities>(directory))->createMember("John_Smith");
  ProfilerRoot::SetPasswordFor(session, "john_smith", "pw");
  EXPECT_TRUE(ProfilerRoot::IsPasswordCorrect(session, "John Smith", "pw"));
  EXPECT_TRUE(ProfilerRoot::IsPasswordCorrect(session, "JOHN_SMITH", "pw"));
  EXPECT_FALSE(ProfilerRoot::IsPasswordCorrect(session, "John  Smith", "pw"));
}

TEST_F(ProfileStoreTest, SkillSetUsesAreCountedPerMonth)
{
  FixedClock clock;
  clock.set(noonOf(2024, 3, 31));
  ProfilerRoot::SetSkillSetVersion(session, "nobody", "Contacts", "1.0"); // no entity: nothing
  EXPECT_FALSE(ProfilerRoot::GetProfile(session, "nobody"));

  ProfilerRoot::SetSenderEmailAddress(session, "ann", "a@example.com");
  for (int i = 0; i < 3; ++i)
    ProfilerRoot::SetSkillSetVersion(session, "ann", "Contacts", "2.1");
  EXPECT_EQ(ProfilerRoot::GetSkillSetVersion(session, "ann", "Contacts"), "2.1");
  std::string const base = ProfilerRoot::GetProfileEntityPath("ann").getConst();
  EXPECT_EQ(session.getUint32((base + "~SkillSetVersions~Contacts~202403").c_str(), 0), 3u);

  clock.set(noonOf(2024, 4, 1));
  ProfilerRoot::SetSkillSetVersion(session, "ann", "Contacts", "2.10");
  EXPECT_EQ(session.getUint32((base + "~SkillSetVersions~Contacts~202404").c_str(), 0), 1u);
  EXPECT_EQ(session.getUint32((base + "~SkillSetVersions~Contacts~202403").c_str(), 0), 3u);
  EXPECT_EQ(ProfilerRoot::GetSkillSetVersion(session, "ann", "Contacts"), "2.10");

  EXPECT_TRUE(ProfilerRoot::IsSkillSetAsNewAs(session, "ann", "Contacts", "2.1"));
  EXPECT_TRUE(ProfilerRoot::IsSkillSetAsNewAs(session, "ann", "Contacts", "2.10"));
  EXPECT_FALSE(ProfilerRoot::IsSkillSetAsNewAs(session, "ann", "Contacts", "2.2"));
  EXPECT_EQ(ProfilerRoot::GetSkillSetVersion(session, "ann", "Mail"), "");

  ProfilerRoot::RememberLoginTime(session, "ann");
  EXPECT_EQ(session.getUint64((base + "~LastLogin").c_str(), 0), 20240401120000u);
}

TEST_F(ProfileStoreTest, MemberNamesAreMadeFromTheNamesAndCountedFromTwo)
{
  EXPECT_EQ(ProfilerRoot::CreateMemberName(session, "Abc", "Xyz"), "abcxyz");
  for (char const* taken : {"abcxyz", "abcxyz2"})
    ProfilerRoot::SetSenderEmailAddress(session, taken, "x@example.com");
  EXPECT_EQ(ProfilerRoot::CreateMemberName(session, "Abc", "Xyz"), "abcxyz3");
  EXPECT_EQ(ProfilerRoot::CreateMemberName(session, "  O'Brien-", "Smith Jr. "), "obriensmithjr");
  EXPECT_EQ(smartFailure([&] { ProfilerRoot::CreateMemberName(session, "--", "'. "); }).first, 8u);
  EXPECT_EQ(smartFailure([&] { ProfilerRoot::CreateMemberName(session, "", ""); }).first, 8u);
}

TEST_F(ProfileStoreTest, DeleteMeAccountsDeletesOnlyTheMarkedMembers)
{
  EXPECT_EQ(ProfilerRoot::DeleteMeAccounts(session), 0u);
  for (char const* member : {"keep", "deleteme1", "xDeleteMe", "DELETEMEtoo", "delete_me"})
    ProfilerRoot::SetSenderEmailAddress(session, member, "x@example.com");
  EXPECT_EQ(ProfilerRoot::DeleteMeAccounts(session), 0u);
  EXPECT_EQ(childNamesAt(session, "Tormix~Profiler~Entities"),
            (std::vector<std::string>{"delete_me", "keep"}));
}

TEST_F(ProfileStoreTest, TasksThatFindTheRootMissingAtOnceMakeOne)
{
  constexpr int kTasks = 4;
  std::vector<SmartManager> sessions(kTasks);
  for (SmartManager& other : sessions)
    other.connect(server.configPath().c_str(), false, nullptr);
  std::vector<std::thread> tasks;
  for (SmartManager& other : sessions)
    tasks.emplace_back([&other] {
      ProfilerRoot::GetDefaults(other);
      ProfilerRoot::Get(other);
    });
  for (std::thread& t : tasks)
    t.join();
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(childNamesAt(reader, ""), std::vector<std::string>{"Tormix"});
  EXPECT_EQ(childNamesAt(reader, "Tormix"), std::vector<std::string>{"Profiler"});
  EXPECT_EQ(childNamesAt(reader, "Tormix~Profiler"), std::vector<std::string>{"Defaults"});
  EXPECT_TRUE(reader.getObject("Tormix~Profiler")->isOfType("ProfilerRoot"));
}

// A member's first places made at once by two tasks of one session, as when the outbox is made
// while the dispatcher stores its first messages: one makes an object once below the member's
// entity, the other merges a branch into a place still missing there. Both succeed.
TEST_F(ProfileStoreTest, PlacesMadeAtOnceBelowOneMemberAreAllMade)
{
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    std::string const member = "m" + std::to_string(round);
    ProfilerRoot::SetSenderEmailAddress(session, member.c_str(), "x@example.com");
    SmartPath const entity = ProfilerRoot::GetProfileEntityPath(member.c_str());
    auto const below = [&entity](char const* place, char const* leaf) {
      SmartPath path(entity);
      path << place << leaf;
      return path;
    };
    std::latch start(2);
    std::string failures[2];
    auto const making = [&](int task) {
      try {
        start.arrive_and_wait();
        SmartTransaction made(session);
        if (task == 0) {
          ObjectMadeOnce(session, below("Messenger", "VFS"), &SmartObject::Constructor);
        } else {
          xcptref<SmartObject> const fetched(new SmartObject());
          modify(fetched)->addChild("0001", xcptref<SmartObject>(new SmartObject()));
          session.mergeBranch(fetched, below("Dispatcher", "MessagesToDispatch"), false);
        }
      } catch (std::exception const& error) {
        failures[task] = error.what();
      }
      session.detach();
    };
    std::thread outbox(making, 0);
    std::thread dispatcher(making, 1);
    outbox.join();
    dispatcher.join();
    ASSERT_EQ(failures[0] + failures[1], "") << "round " << round;
    SmartManager reader;
    reader.connect(server.configPath().c_str(), false, nullptr);
    EXPECT_TRUE(reader.getObject(below("Messenger", "VFS")));
    EXPECT_EQ(childNamesAt(reader, below("Dispatcher", "MessagesToDispatch")), std::vector<std::string>{"0001"});
  }
}
