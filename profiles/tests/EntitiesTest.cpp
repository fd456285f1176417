#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartObject.h"
#include "platform/protection/DataProtection.h"
#include "profiles/Entities.h"
#include "profiles/Personal.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/tests/ProfileTestSupport.h"
#include "utility/PTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

class EntitiesTest : public ProfileDatabaseTest
{
protected:
  void SetUp() override
  {
    ProfileDatabaseTest::SetUp();
    xcptref<SmartObject> const root = ProfilerRoot::Get(session);
    directory = modify(xcptref<ProfilerRoot>(root))->getEntitiesNoFail();
  }

  std::vector<std::string> members() { return childNamesAt(session, "Tormix~Profiler~Entities"); }

  xcptref<Entities> directory;
};

} // namespace

TEST_F(EntitiesTest, AnAddedMemberIsKeyedInLowerCaseAndStamped)
{
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  PTime::SetClockOverride(1'700'000'000); // 14 November 2023 22:13:20 UTC
  modify(directory)->addChild("MaryAnn", xcptref<SmartObject>(new SmartObject()));
  xcptref<SmartObject> stamped(new SmartObject());
  modify(stamped)->setValue(Entities::kCreationDate, uint64_t(19990101000000));
  modify(stamped)->setValue(Entities::kEntityName, "Kept Name");
  modify(directory)->addChild("Other", stamped);
  PTime::ClearClockOverride();
  ::unsetenv("TZ");
  ::tzset();

  EXPECT_EQ(members(), (std::vector<std::string>{"maryann", "other"}));
  xcptref<SmartObject> const mary = directory->getChildWithName("MARYANN");
  ASSERT_TRUE(mary);
  EXPECT_EQ(mary->getXString(Entities::kEntityName), "MaryAnn");
  EXPECT_EQ(mary->getUint64(Entities::kCreationDate), 20231114221320u);
  xcptref<SmartObject> const other = directory->getChildWithName("other");
  EXPECT_EQ(other->getXString(Entities::kEntityName), "Kept Name");
  EXPECT_EQ(other->getUint64(Entities::kCreationDate), 19990101000000u);

  // Paths below a member find it in any case; a blank falls back to "_".
  session.set("Tormix~Profiler~Entities~maryann~Options~Colour", "blue");
  EXPECT_EQ(session.getXString("Tormix~Profiler~Entities~MaryAnn~Options~Colour", ""), "blue");
  modify(directory)->createMember("mary_ann");
  EXPECT_EQ(directory->getChildWithName("Mary Ann"), directory->getChildWithName("mary_ann"));
  EXPECT_FALSE(directory->getChildWithName("Mary  Ann"));
  EXPECT_FALSE(directory->getChildWithName(""));
  EXPECT_FALSE(directory->getChildWithName(nullptr));
}

TEST_F(EntitiesTest, MembersAreCreatedUniqueCountingFromOne)
{
  EXPECT_TRUE(modify(directory)->createMember("sam"));
  EXPECT_FALSE(modify(directory)->createMember("SAM"));
  EXPECT_TRUE(modify(directory)->createMember("sam1"));
  EXPECT_EQ(modify(directory)->createUniqueMember("Sam"), "Sam2");
  EXPECT_EQ(modify(directory)->createUniqueMember("lee"), "lee");
  EXPECT_EQ(members(), (std::vector<std::string>{"lee", "sam", "sam1", "sam2"}));
  for (char const* bad : {"", "a~b"}) {
    EXPECT_EQ(smartFailure([&] { modify(directory)->createMember(bad); }).first, 8u) << bad;
    EXPECT_EQ(smartFailure([&] { modify(directory)->createUniqueMember(bad); }).first, 8u) << bad;
  }
  EXPECT_EQ(members().size(), 4u);
}

TEST_F(EntitiesTest, ANewMemberGetsTheLettersOfItsNamesAndAMadeUpPassword)
{
  modify(directory)->createMember("maryobrien");
  XString member;
  XString password;
  Entities::CreateNewMember(session, "Mary-Jane", "O'Brien", member, password);
  EXPECT_EQ(member, "maryjaneobrien");
  EXPECT_FALSE(password.isEmpty());
  EXPECT_EQ(ProfilerRoot::GetPasswordFor(session, member), password);
  EXPECT_TRUE(DataProtection::IsProtected(
      session.getXString("Tormix~Profiler~Entities~maryjaneobrien~Options~Password", "").getConst()));

  XString second;
  Entities::CreateNewMember(session, "Mary", "O'Brien", second, password);
  EXPECT_EQ(second, "maryobrien1");
  XString prefixed = "Pre";
  Entities::CreateNewMember(session, "", "x", prefixed, password);
  EXPECT_EQ(prefixed, "prex");

  for (auto const& names : std::vector<std::pair<char const*, char const*>>{{"'-.", ""}, {"", ""}, {"~", "~"}}) {
    XString none;
    XString nothing;
    try {
      Entities::CreateNewMember(session, names.first, names.second, none, nothing);
      ADD_FAILURE() << "no refusal";
    } catch (HTTPexception const& e) {
      EXPECT_EQ(e.getHTTPerrorCode(), PConnection::k404notFound);
      EXPECT_STREQ(e.what(), "Not Enough Information. You must enter a first or last name.");
    }
    EXPECT_TRUE(none.isEmpty());
  }
  EXPECT_EQ(members(), (std::vector<std::string>{"maryjaneobrien", "maryobrien", "maryobrien1", "prex"}));
}

TEST_F(EntitiesTest, ANewMemberMakesTheDirectoryWhenThereIsNone)
{
  OdbServer fresh;
  SmartManager other;
  other.connect(fresh.configPath().c_str(), false, nullptr);
  XString member;
  XString password;
  Entities::CreateNewMember(other, "Al", "", member, password);
  EXPECT_EQ(member, "al");
  EXPECT_TRUE(ProfilerRoot::GetEntities(other)->isOfType("Entities"));
  EXPECT_TRUE(ProfilerRoot::IsPasswordCorrect(other, "al", password));
}

TEST_F(EntitiesTest, APersonalRecordKeepsThreeNames)
{
  xcptref<SmartObject> const person(new Personal());
  EXPECT_EQ(xcptref<Personal>(person)->getFirstName(), "");
  modify(person)->setValue(Personal::kFirstName, "Ann");
  modify(person)->setValue(Personal::kLastName, "Lee");
  modify(person)->setValue(Personal::kMiddleName, "Marie");
  session.set("people~ann", person);
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<Personal> const stored = reader.getObject("people~ann");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->isOfType("Personal"));
  EXPECT_EQ(stored->getFirstName(), "Ann");
  EXPECT_EQ(stored->getLastName(), "Lee");
  EXPECT_EQ(stored->getMiddleName(), "Marie");
}
