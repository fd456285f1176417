// The binder's folder configurations and options in the member's profile entity, and the
// library's module entry.
#include "binder/data/BinderManager.h"

#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "session/tests/SessionTestSupport.h"
#include "utility/PLibrary.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Leaves jo as the current member. The helpers take a member's name instead, so a test can look at
// one member's storage while another is current.
class BinderManagerTest : public SessionDatabaseTest
{
protected:
  void SetUp() override
  {
    SessionDatabaseTest::SetUp();
    SmartTransaction making(session);
    MakeMember(session, "jo");
    MakeMember(session, "ann");
    // BinderManager's functions take no member: they work for the name set here, and a test
    // changes sides by setting another.
    MemberProfile::SetMemberName(session, "jo", true);
  }

  // The text stored at the binder's branch of the member, below branch (when given) under name.
  std::string storedAt(char const* member, char const* branch, char const* name)
  {
    // Builds the path by hand instead of asking BinderManager, so the storage layout is checked
    // too: ("jo", "Organizers", "Loans") ends in VAZerazav, Organizers, Loans below jo's profile
    // entity.
    SmartPath where = ProfilerRoot::GetProfileEntityPath(member);
    where << "VAZerazav";
    // Options lie directly under the binder's branch and pass null here; configurations lie one
    // level deeper.
    if (branch)
      where << branch;
    where << name;
    return session.getXString(where, "<none>").getConst();
  }

  bool hasBinderBranch(char const* member)
  {
    SmartPath where = ProfilerRoot::GetProfileEntityPath(member);
    where << "VAZerazav";
    return !session.getObject(where).isNull();
  }
};

TEST_F(BinderManagerTest, FolderConfigurationsAreTheInFolderALineFeedAndTheOutFolder)
{
  SmartTransaction working(session);
  EXPECT_TRUE(BinderManager::GetOrganizers(session).isNull());
  // Nothing to change or delete before the first configuration.
  BinderManager::ModifyOrganizer(session, "1040 Organizer", "/in", "/out");
  BinderManager::DeleteOrganizer(session, "1040 Organizer");
  // Neither call above may create the branch as a side effect.
  EXPECT_FALSE(hasBinderBranch("jo"));

  BinderManager::AddOrganizer(session, "1040 Organizer", "/home/jo/in", "/home/jo/out");
  EXPECT_EQ(storedAt("jo", "Organizers", "1040 Organizer"), "/home/jo/in\n/home/jo/out");
  // Adding a name that exists replaces its folders without a second entry: two names are counted
  // below after three additions.
  BinderManager::AddOrganizer(session, "1040 Organizer", "/scans", "/bound");
  // An empty folder keeps its place: the line feed is stored all the same, giving "\n/loans out",
  // so the out folder cannot be taken for the in folder.
  BinderManager::AddOrganizer(session, "Loans", "", "/loans out");
  xcptref<SmartObject> const organizers = BinderManager::GetOrganizers(session);
  ASSERT_FALSE(organizers.isNull());
  XStringList names;
  organizers->getChildNames(names);
  ASSERT_EQ(names.getLength(), 2u);
  EXPECT_STREQ(names.getFirst(), "1040 Organizer");
  EXPECT_EQ(organizers->getXString("1040 Organizer"), "/scans\n/bound");
  EXPECT_EQ(organizers->getXString("Loans"), "\n/loans out");

  BinderManager::ModifyOrganizer(session, "Loans", "/l in", "/l out");
  EXPECT_EQ(storedAt("jo", "Organizers", "Loans"), "/l in\n/l out");
  // An unknown name is ignored. Only the next call removes something, which leaves Loans as the
  // one child.
  BinderManager::DeleteOrganizer(session, "Unknown");
  BinderManager::DeleteOrganizer(session, "1040 Organizer");
  EXPECT_EQ(BinderManager::GetOrganizers(session)->getNumChildren(), 1u);

  // Another member sees none of them; a member without a profile entity stores nothing.
  MemberProfile::SetMemberName(session, "ann", true);
  // Ann has a profile entity but no configurations yet, so the result is null and not an empty
  // object.
  EXPECT_TRUE(BinderManager::GetOrganizers(session).isNull());
  MemberProfile::SetMemberName(session, "nobody", true);
  BinderManager::AddOrganizer(session, "Loans", "/in", "/out");
  EXPECT_TRUE(BinderManager::GetOrganizers(session).isNull());
  EXPECT_TRUE(session.getObject(ProfilerRoot::GetProfileEntityPath("nobody")).isNull());
}

TEST_F(BinderManagerTest, OptionsReadTheirDefaultUntilStoredAndStayWithTheirMember)
{
  SmartTransaction working(session);
  EXPECT_EQ(BinderManager::GetUint32Option(session, BinderManager::kCheckDirInterval, BinderManager::kIntervalDefault),
            5u);
  EXPECT_EQ(BinderManager::GetOption(session, BinderManager::kInFolderPath), "");
  EXPECT_EQ(BinderManager::GetUint32Option(session, BinderManager::kAutoRotatePages, 0), 0u);
  // Reading a default does not store it.
  EXPECT_FALSE(hasBinderBranch("jo"));

  BinderManager::SetOption(session, BinderManager::kCheckDirInterval, uint32_t(300));
  BinderManager::SetOption(session, BinderManager::kInFolderPath, "/home/jo/scans");
  BinderManager::SetOption(session, BinderManager::kOrganizerList, "1040 Organizer\nLoans");
  BinderManager::SetOption(session, BinderManager::kScanFromThisWorkstation, uint32_t(1));
  BinderManager::SetOption(session, BinderManager::kFilterBlankPages, "1");
  // Read back by literal names, not by the constants, so that a changed spelling of a constant
  // fails here. Values already stored would no longer be found under a new spelling.
  EXPECT_EQ(BinderManager::GetUint32Option(session, "CheckDirInterval", 5), 300u);
  EXPECT_EQ(BinderManager::GetOption(session, "InFolderPath"), "/home/jo/scans");
  EXPECT_EQ(BinderManager::GetOption(session, "OrganizersList"), "1040 Organizer\nLoans");
  // A stored text reads as the number it spells; a number reads as its text.
  EXPECT_EQ(BinderManager::GetUint32Option(session, "FilterBlankPages", 0), 1u);
  EXPECT_EQ(BinderManager::GetOption(session, "CheckDirInterval"), "300");
  EXPECT_EQ(storedAt("jo", nullptr, "kScanFromThisWorkstation"), "1");
  EXPECT_EQ(storedAt("jo", nullptr, "CheckDirInterval"), "300");

  MemberProfile::SetMemberName(session, "ann", true);
  EXPECT_EQ(BinderManager::GetUint32Option(session, "CheckDirInterval", 5), 5u);
  EXPECT_EQ(BinderManager::GetOption(session, "InFolderPath"), "");
  BinderManager::SetOption(session, BinderManager::kCheckDirInterval, uint32_t(60));
  MemberProfile::SetMemberName(session, "jo", true);
  // Ann's 60 has not touched jo's 300.
  EXPECT_EQ(BinderManager::GetUint32Option(session, "CheckDirInterval", 5), 300u);
}

TEST(WolvaneLibraryTest, TheModuleIsEnteredThroughAPlainLibraryObjectAndNamesItsDependencies)
{
  PLibrary* library = PLibrary::LoadModule(WOLVANE_PATH, "WolvaneTests", "");
  ASSERT_NE(library, nullptr);
  // The plain library object does not handle function 1 and answers false.
  EXPECT_FALSE(library->callMemberFn(1));
  PLibrary::FreeLibrary(&library);

  // Reads the module as raw bytes, because the dependency list is looked for in the file itself
  // and not asked of the loaded library.
  std::ifstream file(WOLVANE_PATH, std::ios::binary);
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The comparison runs to the first zero byte, so the list must end right after the last name; a
  // further name would fail the test.
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Quenmar\nBrosnet\nVelmoor\nPendrith");
  // The marker may occur once only, or a search could stop at the wrong place.
  EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos);
}

} // namespace
