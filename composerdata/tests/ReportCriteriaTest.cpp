// Report criteria in a real Marlobase2: defaults and the stored field order, the date range in
// New York time, the identifier branches and the member's one record.
#include "composerdata/Composer.h"
#include "composerdata/ReportCriteria.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartPath.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

std::vector<std::string> criteriaList(XStringList const& list)
{
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

XStringList criteriaIDs(std::initializer_list<char const*> ids)
{
  XStringList list;
  for (char const* id : ids)
    list.addLast(id);
  return list;
}

} // namespace

// New York time with the clock at 2007-03-07 16:57:00 local.
class ReportCriteriaTest : public ComposerDatabaseTest
{
protected:
  static constexpr int64_t kNow = 1173304620;

  void SetUp() override
  {
    ComposerDatabaseTest::SetUp();
    clock.setNow(20070307165700);
  }

  static PTime at(uint64_t yyyymmddhhmmss)
  {
    PTime time;
    time.setDateTime(yyyymmddhhmmss);
    return time;
  }

  xcptref<ReportCriteria> made()
  {
    SmartTransaction making(session);
    return xcptref<ReportCriteria>(new ReportCriteria());
  }

  // New York time (a rule that needs no time-zone files), put back afterwards.
  FixedClock clock{"EST5EDT,M3.2.0,M11.1.0"};
};

TEST_F(ReportCriteriaTest, ANewRecordHoldsItsDefaultsInTheStoredOrderAndTakesEveryTime)
{
  XString const savedFormat = PTime::MtimeFormat;
  PTime::MtimeFormat = "%d.%m.%Y";
  xcptref<ReportCriteria> const criteria = made();
  PTime::MtimeFormat = savedFormat;

  EXPECT_EQ(criteria->getUint8(ReportCriteria::kBreakPageBetweenContacts, 9), 0);
  EXPECT_STREQ(criteria->getDateFormat().getConst(), "%d.%m.%Y");
  EXPECT_STREQ(criteria->getXString(ReportCriteria::kDateFormat).getConst(), "%d.%m.%Y");
  EXPECT_EQ(criteria->getUint32(ReportCriteria::kEndDate, 9), 0u);
  EXPECT_EQ(criteria->getUint64(ReportCriteria::kNow, 0), PTime::GetCurrentDateTime());
  EXPECT_EQ(criteria->getUint8(ReportCriteria::kResetPageNumbers, 9), 0);
  EXPECT_EQ(criteria->getUint8(ReportCriteria::kShowDateTimeStamp, 9), 0);
  EXPECT_EQ(criteria->getUint32(ReportCriteria::kStartDate, 9), 0u);
  EXPECT_EQ(criteria->getSint32(ReportCriteria::kStartingPageNumber, 9), 1);
  EXPECT_FALSE(criteria->shouldUseDateRange());
  EXPECT_TRUE(criteria->isInDateRange(at(19700102000000)));
  EXPECT_TRUE(criteria->isInDateRange(int64_t(4102444800)));

  // The export names the fields in the order of the stored schema.
  XString exported;
  criteria->exportTo(exported);
  std::string const text = exported.getConst();
  size_t last = 0;
  for (char const* field : {"BreakPageBetweenContacts", "DateFormat", "EndDate", "Now", "ResetPageNumbers",
                            "ShowDateTimeStamp", "StartDate", "StartingPageNumber", "UseDateRange"}) {
    size_t const at = text.find(field, last);
    ASSERT_NE(at, std::string::npos) << field << " in " << text;
    last = at;
  }

  // The generic value access sets the fields by name.
  {
    SmartTransaction setting(session);
    modify(criteria)->setValue(ReportCriteria::kStartingPageNumber, int32_t(7));
    modify(criteria)->setValue(ReportCriteria::kShowDateTimeStamp, uint8_t(1));
  }
  EXPECT_EQ(criteria->getSint32(ReportCriteria::kStartingPageNumber, 0), 7);
  EXPECT_EQ(criteria->getUint8(ReportCriteria::kShowDateTimeStamp, 0), 1);
}

TEST_F(ReportCriteriaTest, TheRangeRunsFromTheStartOfTheFirstDayToTheEndOfTheLastDay)
{
  xcptref<ReportCriteria> const criteria = made();
  {
    SmartTransaction setting(session);
    modify(criteria)->useDateRange(20070101, 20070131, true);
  }
  EXPECT_TRUE(criteria->shouldUseDateRange());
  EXPECT_EQ(criteria->getStartDate().getUTC(), at(20070101000000).getUTC());
  EXPECT_EQ(criteria->getEndDate().getUTC(), at(20070131000000).getUTC());

  struct Row
  {
    uint64_t when;
    bool inside;
  };
  for (Row const row : {Row{20061231235959, false}, Row{20070101000000, true}, Row{20070131000000, true},
                        Row{20070131100000, true}, Row{20070131235959, true}, Row{20070201000000, false}}) {
    EXPECT_EQ(criteria->isInDateRange(at(row.when)), row.inside) << row.when;
    EXPECT_EQ(criteria->isInDateRange(at(row.when).getUTC()), row.inside) << row.when;
  }

  // An unset bound is the moment of the question; switching the range off keeps the days.
  {
    SmartTransaction setting(session);
    modify(criteria)->useDateRange(20070301, 0, true);
  }
  EXPECT_EQ(criteria->getEndDate().getUTC(), kNow);
  EXPECT_TRUE(criteria->isInDateRange(at(20070307165700)));
  EXPECT_FALSE(criteria->isInDateRange(at(20070307165701)));
  {
    SmartTransaction setting(session);
    modify(criteria)->dontUseDateRange();
  }
  EXPECT_TRUE(criteria->isInDateRange(at(20080101000000)));
  EXPECT_EQ(criteria->getUint32(ReportCriteria::kStartDate, 0), 20070301u);
}

TEST_F(ReportCriteriaTest, IdentifierBranchesCountWhatTheyWereGivenAndHoldEachIdentifierOnce)
{
  xcptref<ReportCriteria> const criteria = made();
  XStringList ids;
  criteria->getProjectIDs(ids);
  EXPECT_TRUE(ids.isEmpty());

  {
    SmartTransaction setting(session);
    modify(criteria)->setContactIDs(criteriaIDs({"12", "7", "12"}));
  }
  EXPECT_EQ(criteria->getUint32(ReportCriteria::kContacts, 0), 3u);
  criteria->getContactIDs(ids);
  EXPECT_THAT(criteriaList(ids), ElementsAre("12", "7"));
  EXPECT_TRUE(criteria->getChildWithName(ReportCriteria::kContacts)->getUint8("7", 0) != 0);

  // A new list replaces the branch; an empty one leaves the count 0 and no children.
  {
    SmartTransaction setting(session);
    modify(criteria)->setContactIDs(criteriaIDs({"9"}));
    modify(criteria)->setProjectIDs(criteriaIDs({}));
  }
  criteria->getContactIDs(ids);
  EXPECT_THAT(criteriaList(ids), ElementsAre("9"));
  EXPECT_EQ(criteria->getUint32(ReportCriteria::kProjects, 9), 0u);
  criteria->getProjectIDs(ids);
  EXPECT_TRUE(ids.isEmpty());
}

TEST_F(ReportCriteriaTest, TheMembersRecordIsMadeOnceUnderThePerformanceManager)
{
  xcptref<SmartObject> first;
  xcptref<SmartObject> second;
  {
    SmartTransaction getting(session);
    first = ReportCriteria::GetFor(session, "jo");
  }
  {
    SmartTransaction setting(session);
    modify(xcptref<ReportCriteria>(first))->useDateRange(20070101, 20070131, true);
  }
  {
    SmartTransaction getting(session);
    second = ReportCriteria::GetFor(session, "jo");
  }
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(first->isOfType(ReportCriteria::GetType()));
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->getUint32(ReportCriteria::kEndDate, 0), 20070131u);

  SmartPath path = MemberProfile::GetLocalMemberPath("jo");
  path.addBranch(PerformanceManager::kSkillSet);
  path.addBranch(ReportCriteria::kReportCriteria);
  EXPECT_EQ(session.getObject(path), first);
}
