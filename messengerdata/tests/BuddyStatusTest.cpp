#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BuddyStatusTest = MessengerDatabaseTest;

xcptref<BuddyStatus> ownStatus(SmartManager& db, char const* member)
{
  return xcptref<BuddyStatus>(BuddyStatus::GetFor(db, member));
}

// The local date-time number of UTC seconds.
uint64_t localDateTime(int64_t seconds)
{
  PTime time;
  time.setUTC(seconds);
  return time.getDateTime();
}

} // namespace

TEST(BuddyStatusTextTest, EveryStatusHasItsTextAndOthersAreUnknown)
{
  char const* const texts[] = {"Available",  "Away",     "Do Not Disturb", "Appointment",
                               "At Lunch",   "In Meeting", "Out Sick",     "On Vacation"};
  for (int value = 0; value < 8; ++value)
    EXPECT_EQ(BuddyStatus::GetStatusString(BuddyStatus::Status(value)), texts[value]);
  EXPECT_EQ(BuddyStatus::GetStatusString(BuddyStatus::Status(8)), "Unknown");
  EXPECT_EQ(BuddyStatus::GetStatusString(BuddyStatus::Status(255)), "Unknown");
}

TEST_F(BuddyStatusTest, ARecordGoesIntoARequestAsItsAttributes)
{
  int32_t const extension = 42;
  MakeMember(session, "ann", "Ann", "Lee", &extension);
  xcptref<BuddyStatus> const fresh(new BuddyStatus());
  EXPECT_EQ(fresh->getStatus(), BuddyStatus::kNotConnected);
  EXPECT_EQ(fresh->getDescription(), "");
  EXPECT_FALSE(fresh->hasETA());
  EXPECT_EQ(fresh->getWorkPhoneExt(), -1);
  XString request;
  fresh->appendAsURLattributes(request);
  EXPECT_EQ(request, "&Status=1");

  modify(fresh)->setStatus(BuddyStatus::kAtLunch);
  modify(fresh)->setDescription("back soon");
  request = "";
  fresh->appendAsURLattributes(request);
  EXPECT_EQ(request, "&Status=4&Description=back+soon");

  xcptref<BuddyStatus> const own = ownStatus(session, "ann");
  PTime eta;
  eta.setUTC(1169215200);
  modify(own)->setETA(eta);
  modify(own)->setDescription("a&b=c");
  modify(own)->setStatus(BuddyStatus::kOnline);
  request = "?function=updateBuddyStatus";
  own->appendAsURLattributes(request);
  EXPECT_EQ(request, "?function=updateBuddyStatus&Status=0&Description=a%26b%3Dc&ETA=1169215200&WorkPhoneExt=42");
}

TEST_F(BuddyStatusTest, TheOwnRecordIsMadeOnceAndReadsTheProfile)
{
  FixedClock clock;
  clock.setNow(20070119120000);
  MakeMember(session, "ann", "Ann", "Lee");
  EXPECT_FALSE(BuddyStatus::GetFor(session, "zed"));
  EXPECT_EQ(smartFailure([&] { BuddyStatus::GetStatus(session, "zed"); }).second,
            "NULL SmartRef read dereference");
  EXPECT_EQ(smartFailure([&] { BuddyStatus::SetStatus(session, "zed", BuddyStatus::kOnline); }).second,
            "NULL SmartRef write dereference");
  EXPECT_FALSE(ProfilerRoot::DoesEntityExist(session, "zed"));

  xcptref<BuddyStatus> const own = ownStatus(session, "ann");
  ASSERT_TRUE(own);
  EXPECT_EQ(session.getObject("Tormix~Profiler~Entities~ann~Messenger~Status"), own);
  EXPECT_EQ(ownStatus(session, "ann"), own);
  EXPECT_EQ(BuddyStatus::GetStatus(session, "ann"), BuddyStatus::kNotConnected);
  EXPECT_EQ(own->getFullName(true), "Lee, Ann");
  EXPECT_FALSE(own->hasWorkPhoneExt());
  EXPECT_EQ(own->getLastModified(), 20070119120000u);

  // The names are references: a stored record reads what the profile holds now.
  session.set("Tormix~Profiler~Entities~ann~Personal~LastName", "Lee-Smith");
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(ownStatus(reader, "ann")->getFullName(false), "Ann Lee-Smith");

  modify(own)->unlinkProfileData();
  EXPECT_EQ(own->getFullName(false), "");
  EXPECT_EQ(own->getLastModified(), 20070119120000u);
}

TEST_F(BuddyStatusTest, SettersTouchOnlyWhenTheyChangeSomething)
{
  FixedClock clock;
  clock.setNow(20070119120000);
  xcptref<BuddyStatus> const record(new BuddyStatus());
  auto touchedAt = [&](uint64_t now, auto change) {
    clock.setNow(now);
    change();
    return record->getLastModified() == now;
  };
  PTime eta;
  eta.setUTC(1169215200);
  EXPECT_FALSE(touchedAt(20070119120001, [&] { modify(record)->setDescription(""); }));
  EXPECT_FALSE(touchedAt(20070119120002, [&] { modify(record)->setDescription(nullptr); }));
  EXPECT_EQ(record->getDescription(), "");
  EXPECT_TRUE(touchedAt(20070119120003, [&] { modify(record)->setDescription("Lunch"); }));
  EXPECT_FALSE(touchedAt(20070119120004, [&] { modify(record)->setDescription("Lunch"); }));
  EXPECT_TRUE(touchedAt(20070119120005, [&] { modify(record)->setDescription("lunch"); }));
  EXPECT_TRUE(record->hasDescription("lunch"));
  EXPECT_FALSE(record->hasDescription("Lunch"));
  EXPECT_FALSE(touchedAt(20070119120006, [&] { modify(record)->setStatus(BuddyStatus::kNotConnected); }));
  EXPECT_TRUE(touchedAt(20070119120007, [&] { modify(record)->setStatus(BuddyStatus::kMeeting); }));
  EXPECT_TRUE(touchedAt(20070119120008, [&] { modify(record)->setETA(eta); }));
  EXPECT_FALSE(touchedAt(20070119120009, [&] { modify(record)->setETA(eta); }));
  EXPECT_FALSE(touchedAt(20070119120010, [&] { modify(record)->clearETA(); }));
  EXPECT_FALSE(record->hasETA());
  EXPECT_TRUE(touchedAt(20070119120011, [&] { modify(record)->touch(); }));
  EXPECT_TRUE(record->hasChangedSince(20070119120011));
  EXPECT_FALSE(record->hasChangedSince(20070119120012));
}

TEST_F(BuddyStatusTest, GoingAwaySetsTheReturnTimeToTheNextBusinessMorning)
{
  // A zone with daylight saving: the return time keeps its local clock time across the change.
  FixedClock clock("America/New_York");
  MakeMember(session, "ann");
  struct Case
  {
    uint64_t now;
    uint64_t back;
  };
  for (Case const& c : {Case{20070119170042, 20070122080042},   // Friday -> Monday
                        Case{20070120093000, 20070122080000},   // Saturday -> Monday
                        Case{20070121235959, 20070122080059},   // Sunday -> Monday
                        Case{20070117080000, 20070118080000},   // Wednesday -> Thursday
                        Case{20070310120000, 20070312080000}}) { // Saturday before the change
    clock.setNow(c.now);
    BuddyStatus::SetStatus(session, "ann", BuddyStatus::kOnline);
    BuddyStatus::SetStatus(session, "ann", BuddyStatus::kNotConnected);
    xcptref<BuddyStatus> const own = ownStatus(session, "ann");
    EXPECT_EQ(own->getStatus(), BuddyStatus::kNotConnected);
    EXPECT_EQ(own->getETA().getDateTime(), c.back) << c.now;
  }
  // Any other status leaves the return time as it was.
  clock.setNow(20070123100000);
  BuddyStatus::SetStatus(session, "ann", BuddyStatus::kOnline);
  EXPECT_EQ(BuddyStatus::GetStatus(session, "ann"), BuddyStatus::kOnline);
  EXPECT_EQ(ownStatus(session, "ann")->getETA().getDateTime(), 20070312080000u);
}

TEST_F(BuddyStatusTest, ARequestsStatusIsTakenWholeOrRefusedWithNothingChanged)
{
  FixedClock clock("Europe/Berlin");
  clock.setNow(20070119120000);
  xcptref<BuddyStatus> const record(new BuddyStatus());
  EXPECT_FALSE(modify(record)->initializeFrom(nullptr, "x", "0"));

  EXPECT_TRUE(modify(record)->initializeFrom("3", "dentist", "20070119153000"));
  EXPECT_EQ(record->getStatus(), BuddyStatus::kAppointment);
  EXPECT_EQ(record->getDescription(), "dentist");
  EXPECT_EQ(localDateTime(record->getETA().getUTC()), 20070119153000u);
  EXPECT_EQ(record->getETA().getUTC(), 1169217000);

  clock.setNow(20070119130000);
  EXPECT_TRUE(modify(record)->initializeFrom("+2", nullptr, "1169215200"));
  EXPECT_EQ(record->getStatus(), BuddyStatus::kDoNotDisturb);
  EXPECT_FALSE(record->hasDescription("dentist"));
  EXPECT_EQ(record->getETA().getUTC(), 1169215200);
  EXPECT_EQ(record->getLastModified(), 20070119130000u);
  EXPECT_TRUE(modify(record)->initializeFrom("7", "", nullptr));
  EXPECT_FALSE(record->hasETA());
  EXPECT_TRUE(modify(record)->initializeFrom("2", nullptr, "1169215200"));

  struct Case
  {
    char const* status;
    char const* eta;
    char const* error;
  };
  std::string const badTime = "Expected a return time of fourteen digits (YYYYMMDDhhmmss) or a "
                              "number of seconds for buddy status, not \"";
  clock.setNow(20070119140000);
  for (Case const& c : {Case{"8", nullptr, "Unrecognized enumerated integer \"8\" for buddy status."},
                        Case{"-256", "0", "Unrecognized enumerated integer \"-256\" for buddy status."},
                        Case{"three", "0", "Expected an enumerated integer for buddy status, not \"three\"."},
                        Case{"", nullptr, "Expected an enumerated integer for buddy status, not \"\"."},
                        Case{"1", "soon", nullptr}, Case{"1", "", nullptr}, Case{"1", "-5", nullptr},
                        Case{"1", "2007-01-19 15:30", nullptr}, Case{"1", "2007011915300x", nullptr},
                        Case{"1", "00000000000000", nullptr},
                        Case{"1", "123456789012345678901234567890", nullptr},
                        Case{"9", "soon", nullptr}}) {
    std::string const expected = c.error ? c.error : badTime + c.eta + "\".";
    EXPECT_EQ(XFailure([&] { modify(record)->initializeFrom(c.status, "changed", c.eta); }), expected)
        << c.status << " " << (c.eta ? c.eta : "");
    EXPECT_EQ(record->getStatus(), BuddyStatus::kDoNotDisturb);
    EXPECT_EQ(record->getDescription(), "");
    EXPECT_EQ(record->getETA().getUTC(), 1169215200);
    EXPECT_EQ(record->getLastModified(), 20070119130000u);
  }
}

TEST_F(BuddyStatusTest, RecordsCompareAndCopyStatusCommentAndReturnTimeOnly)
{
  FixedClock clock;
  clock.setNow(20070119120000);
  MakeMember(session, "ann", "Ann", "Lee");
  MakeMember(session, "bob", "Bob", "Ray");
  xcptref<BuddyStatus> const bobs(new BuddyStatus());
  modify(bobs)->linkProfileData(session, "bob");
  xcptref<BuddyStatus> const own = ownStatus(session, "ann");
  EXPECT_EQ(own->compareStatus(*xcptref<BuddyStatus>::ReadAccess(bobs)), 0);

  PTime eta;
  eta.setUTC(1169215200);
  modify(bobs)->initializeFrom("6", "flu", "1169215200");
  EXPECT_EQ(own->compareStatus(*xcptref<BuddyStatus>::ReadAccess(bobs)), 1);
  clock.setNow(20070119130000);
  bobs->copyToMember(session, "ann");
  EXPECT_EQ(own->compareStatus(*xcptref<BuddyStatus>::ReadAccess(bobs)), 0);
  EXPECT_EQ(own->getStatus(), BuddyStatus::kOutSick);
  EXPECT_EQ(own->getDescription(), "flu");
  EXPECT_EQ(own->getETA().getUTC(), 1169215200);
  EXPECT_EQ(own->getFullName(false), "Ann Lee");
  EXPECT_EQ(own->getLastModified(), 20070119130000u);
  own->copyToMember(session, "ann");
  EXPECT_EQ(own->getDescription(), "flu");

  modify(bobs)->setDescription("Flu");
  EXPECT_EQ(own->compareStatus(*xcptref<BuddyStatus>::ReadAccess(bobs)), 1);
}

TEST_F(BuddyStatusTest, ABuddysRecordIsTheOneItsEntryRefersTo)
{
  MakeMember(session, "ann");
  EXPECT_FALSE(BuddyStatus::GetBuddysStatus(session, "ann", "bob"));
  EXPECT_FALSE(session.getObject("Tormix~Profiler~Entities~ann~Messenger"));
  xcptref<SmartObject> const record(new BuddyStatus());
  modify(Buddy::GetBuddyList(session, "ann"))->addChild("bob", xcptref<SmartObject>(new Buddy(record)));
  modify(Buddy::GetBuddyList(session, "ann"))->addChild("bare", xcptref<SmartObject>(new Buddy()));
  EXPECT_EQ(BuddyStatus::GetBuddysStatus(session, "ann", "bob"), record);
  EXPECT_FALSE(BuddyStatus::GetBuddysStatus(session, "ann", "bare"));
  EXPECT_FALSE(BuddyStatus::GetBuddysStatus(session, "ann", "cal"));
}
