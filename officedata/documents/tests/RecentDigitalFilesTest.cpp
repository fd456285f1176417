// The recent digital files in a real database with the clock set: one entry per contact, named
// by the opening's UTC seconds, at most ten kept.
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/RecentDigitalFiles.h"
#include "session/MemberProfile.h"
#include "session/tests/SessionTestSupport.h"
#include "utility/PTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecentDigitalFilesTest : public SessionDatabaseTest
{
protected:
  void TearDown() override
  {
    // The override is set through static calls and outlives the fixture, so it is cleared before
    // another test could run on this one's clock.
    PTime::ClearClockOverride();
    SessionDatabaseTest::TearDown();
  }

  void openAt(int64_t seconds, char const* contactID)
  {
    // The clock is set first, because the entry takes its name from the time of the opening.
    PTime::SetClockOverride(seconds);
    xcptref<Contact> contact;
    {
      // The contact is made in a transaction of its own, whose scope ends before the opening is
      // recorded.
      SmartTransaction making(session);
      contact = xcptref<Contact>(new Contact());
      modify(contact)->setName(contactID);
    }
    // Each opening uses a new RecentDigitalFiles, so what was recorded earlier has to come from
    // the session's data and not from this object.
    RecentDigitalFiles(session, "jo").recordRecentOpening(contact);
  }

  // Each entry as "name=ContactID", oldest first.
  std::vector<std::string> entries()
  {
    std::vector<std::string> found;
    xcptref<SmartObject> const list = RecentDigitalFiles(session, "jo").getRecentDigitalFilesList();
    for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const entry = it.next(&name);
      found.push_back(std::string(name.getConst()) + "=" +
                      entry->getXString(RecentDigitalFiles::kContactID, "").getConst());
    }
    return found;
  }
};

TEST_F(RecentDigitalFilesTest, TheListIsMadeWhereTheMembersDigitalFileDataLiveAndANullContactRecordsNothing)
{
  RecentDigitalFiles recent(session, "jo");
  recent.recordRecentOpening(xcptref<Contact>());
  xcptref<SmartObject> const list = recent.getRecentDigitalFilesList();
  ASSERT_FALSE(list.isNull());
  SmartPath const path(MemberProfile::GetLocalMemberPath("jo"), "Tormix", "DigitalFile", "RecentDigitalFiles");
  EXPECT_EQ(session.getObject(path), list);
  EXPECT_TRUE(entries().empty());
}

TEST_F(RecentDigitalFilesTest, OneEntryPerContactAndTheTenLatestStay)
{
  // The second opening of c1 replaces its entry from 1000 and puts it behind c2.
  openAt(1000, "c1");
  openAt(1010, "c2");
  openAt(1020, "c1");
  EXPECT_THAT(entries(), testing::ElementsAre("0000001010=c2", "0000001020=c1"));
  // Identifiers are compared exactly: "C1" is another contact.
  openAt(1030, "C1");
  EXPECT_THAT(entries(), testing::ElementsAre("0000001010=c2", "0000001020=c1", "0000001030=C1"));

  // Nine more on top of three make twelve, so the two oldest, c2 from 1010 and c1 from 1020, fall
  // out and C1 stays as the first of ten.
  for (int i = 0; i < 9; ++i)
    openAt(2000 + i, ("d" + std::to_string(i)).c_str());
  std::vector<std::string> expected = {"0000001030=C1"};
  for (int i = 0; i < 9; ++i)
    expected.push_back("000000200" + std::to_string(i) + "=d" + std::to_string(i));
  EXPECT_EQ(entries(), expected);

  // Dates after 2038 keep their ten digits.
  openAt(4102444800, "c2");
  // 4102444800 lies above 2147483647, the largest signed 32-bit number. c2 had fallen out before,
  // so its return makes an eleventh entry and pushes out C1.
  expected.erase(expected.begin());
  expected.push_back("4102444800=c2");
  EXPECT_EQ(entries(), expected);
}

} // namespace
