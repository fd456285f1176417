#include "objects/model/SmartPath.h"
#include "profiles/EmailAddressIndex.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/tests/ProfileTestSupport.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

namespace {

class EmailAddressIndexTest : public ProfileDatabaseTest
{
protected:
  void SetUp() override
  {
    ProfileDatabaseTest::SetUp();
    root = ProfilerRoot::Get(session);
  }

  XString memberOf(char const* address)
  {
    XString member = "left over";
    ProfilerRoot::GetMemberFromEmail(session, address, member);
    return member;
  }

  xcptref<SmartObject> root;
};

} // namespace

TEST_F(EmailAddressIndexTest, AddressesAreIndexedInLowerCaseForOneMemberEach)
{
  EXPECT_TRUE(EmailAddressIndex::IndexEmail(root, "Ann.Lee@Example.COM", "annlee"));
  EXPECT_EQ(session.getXString("Tormix~Profiler~EmailAddresses~ann.lee@example.com", ""), "annlee");
  EXPECT_FALSE(EmailAddressIndex::IndexEmail(root, "ann.lee@example.com", "bob"));
  EXPECT_FALSE(EmailAddressIndex::IndexEmail(root, "ANN.LEE@example.com", "annlee"));
  EXPECT_EQ(memberOf("aNN.lEE@EXAMPLE.com"), "annlee");

  XString member = "left over";
  SmartPath path("kept");
  EXPECT_FALSE(EmailAddressIndex::GetMemberFromEmail(root, "nobody@example.com", member, &path));
  EXPECT_EQ(member, "");
  EXPECT_EQ(path, "EmailAddresses~nobody@example.com");
  member = "left over";
  path = "kept";
  EXPECT_FALSE(EmailAddressIndex::GetMemberFromEmail(root, "", member, &path));
  EXPECT_EQ(member, "");
  EXPECT_EQ(path, "kept");

  // An empty address or one that holds "~" is refused before anything is written.
  EXPECT_EQ(smartFailure([&] { EmailAddressIndex::IndexEmail(root, "", "annlee"); }).first, 11u);
  EXPECT_EQ(smartFailure([&] { EmailAddressIndex::IndexEmail(root, "a~b@example.com", "annlee"); }).first, 8u);
  EXPECT_EQ(childNamesAt(session, "Tormix~Profiler~EmailAddresses"),
            std::vector<std::string>{"ann.lee@example.com"});
  EXPECT_EQ(smartFailure([] { EmailAddressIndex::IndexEmail(nullptr, "a@b.c", "x"); }).second,
            "NULL SmartRef read dereference");
}

TEST_F(EmailAddressIndexTest, AnAddressIsRemovedOnlyForItsOwnMember)
{
  for (char const* address : {"a@x.com", "b@x.com", "c@x.com"})
    EmailAddressIndex::IndexEmail(root, address, "ann");
  EmailAddressIndex::IndexEmail(root, "d@x.com", "bob");
  EXPECT_FALSE(EmailAddressIndex::RemoveEmailIndex(root, "A@x.com", "bob"));
  EXPECT_EQ(memberOf("a@x.com"), "ann");
  EXPECT_FALSE(EmailAddressIndex::RemoveEmailIndex(root, "z@x.com", "ann"));
  EXPECT_TRUE(EmailAddressIndex::RemoveEmailIndex(root, "A@X.com", "ann"));
  EXPECT_EQ(memberOf("a@x.com"), "");

  XStringList addresses("d@x.com", "c@x.com", "b@x.com");
  EXPECT_EQ(EmailAddressIndex::RemoveEmailIndices(root, addresses, "ann"), 2u);
  EXPECT_STREQ(addresses.getFirst(), "b@x.com");
  EXPECT_EQ(childNamesAt(session, "Tormix~Profiler~EmailAddresses"), std::vector<std::string>{"d@x.com"});

  // The root's own removal takes the address as given and any member.
  modify(xcptref<ProfilerRoot>(root))->removeEmailIndex("D@X.COM");
  EXPECT_EQ(memberOf("d@x.com"), "bob");
  modify(xcptref<ProfilerRoot>(root))->removeEmailIndex("d@x.com");
  EXPECT_EQ(memberOf("d@x.com"), "");
}

TEST_F(EmailAddressIndexTest, AnIndexedEmailIsRecordedWithItsMemberAndKind)
{
  ProfilerRoot::AddIndexedEmail(session, "ann", "Work", "Ann@Work.com");
  EXPECT_EQ(memberOf("ann@work.com"), "ann");
  EXPECT_EQ(xcptref<ProfilerRoot>(root)->getEmailAddress("ann", "Work"), "Ann@Work.com");
  EXPECT_EQ(session.getXString("Tormix~Profiler~Entities~ann~Work~E-Mail", ""), "Ann@Work.com");
  // Already indexed for ann: bob's record is written all the same, the index keeps ann.
  ProfilerRoot::AddIndexedEmail(session, "bob", "Home", "ann@work.com");
  EXPECT_EQ(xcptref<ProfilerRoot>(root)->getEmailAddress("bob", "Home"), "ann@work.com");
  EXPECT_EQ(memberOf("ann@work.com"), "ann");
  EXPECT_EQ(xcptref<ProfilerRoot>(root)->getEmailAddress("bob", "Work"), "");

  // A bad member or kind writes nothing, not even the index entry.
  EXPECT_EQ(smartFailure([&] { ProfilerRoot::AddIndexedEmail(session, "a~b", "Work", "new@x.com"); }).first, 8u);
  EXPECT_EQ(smartFailure([&] { ProfilerRoot::AddIndexedEmail(session, "ann", "", "new@x.com"); }).first, 8u);
  EXPECT_EQ(memberOf("new@x.com"), "");

  ProfilerRoot::IndexEmail(session, "c@x.com", "carl");
  ProfilerRoot::RemoveEmailIndex(session, "c@x.com", "dan");
  EXPECT_EQ(memberOf("c@x.com"), "carl");
  ProfilerRoot::RemoveEmailIndex(session, "c@x.com", "carl");
  EXPECT_EQ(memberOf("c@x.com"), "");
  XString member;
  ProfilerRoot::IndexEmail(session, "e@x.com", "eve");
  EXPECT_TRUE(xcptref<ProfilerRoot>(root)->getMemberFromEmail("E@x.com", member));
  EXPECT_EQ(member, "eve");
}
