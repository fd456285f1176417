#include "utility/PMicroTime.h"
#include "utility/PTime.h"
#include "utility/PTimeTexts.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// Every case runs in New York time, whose daylight-saving changes of 2007 fell on 11 March and
// 4 November.
class PTimeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    setenv("TZ", "America/New_York", 1);
    tzset();
  }
  void TearDown() override
  {
    PTime::ClearClockOverride();
    PTime::MtimeFormat = PTime::kDefaultFormat;
  }

  static PTime at(uint64_t yyyymmddhhmmss)
  {
    PTime time;
    time.setDateTime(yyyymmddhhmmss);
    return time;
  }
};

TEST_F(PTimeTest, ReadsTheCalendarFieldsOfAnAfternoon)
{
  PTime time;
  time.setDateTime(20070307, 165700);
  EXPECT_EQ(time.getDate(), 20070307u);
  EXPECT_EQ(time.getTime(), 165700u);
  EXPECT_EQ(time.getDateTime(), 20070307165700u);
  EXPECT_EQ(time.getYear(), 2007);
  EXPECT_EQ(time.getMonth(), 3);
  EXPECT_EQ(time.getDayOfMonth(), 7u);
  EXPECT_EQ(time.getDayOfYear(), 65u);
  EXPECT_EQ(time.getDayOfWeek(), uint32_t(PTime::kWednesday));
  EXPECT_EQ(time.getHour(), 16u);
  EXPECT_EQ(time.getClockHour(), 4u);
  EXPECT_FALSE(time.isMorning());
  EXPECT_STREQ(time.getTimeString(), "4:57:00 PM");
  EXPECT_STREQ(time.getDayOfWeekName(), "Wednesday");
  EXPECT_STREQ(time.getMonthName(), "March");
  EXPECT_STREQ(time.getMonthAbbrevName(), "Mar");
  EXPECT_EQ(time.getNumDaysInMonth(), 31);
  EXPECT_EQ(time.getUTC(), 1173304620);

  time.setDateTime(20070307, 90705);
  EXPECT_STREQ(time.getTimeString(), "9:07:05 AM");
  EXPECT_TRUE(time.isMorning());
}

TEST_F(PTimeTest, UnsetAndInvalidTimesReadAsZero)
{
  PTime unset;
  unset.setToTime0();
  PTime invalid;
  invalid.setUTC(PTime::kInvalidTime);
  for (PTime const& time : {unset, invalid})
  {
    EXPECT_EQ(time.getDate(), 0u);
    EXPECT_EQ(time.getMonth(), 0);
    EXPECT_EQ(time.getDayOfWeek(), 0u);
    EXPECT_EQ(time.getDateTime(), 0u);
    EXPECT_TRUE(time.isMorning());
  }
  EXPECT_TRUE(unset.isTimeSetTo0());
  EXPECT_TRUE(unset.isTimeValid());
  EXPECT_FALSE(invalid.isTimeValid());
  EXPECT_STREQ(invalid.toString(nullptr, 256), "???");
  // The unset time is the epoch itself, evening of 31 December 1969 in New York.
  EXPECT_STREQ(unset.toString("%Y-%m-%d %H:%M", 256), "1969-12-31 19:00");

  invalid.addDays(1);
  invalid.addMonths(2, true);
  EXPECT_FALSE(invalid.isTimeValid());
}

TEST_F(PTimeTest, DatesAfter2038WorkAndDatesBefore1970AreInvalid)
{
  PTime late = at(20400229120000);
  EXPECT_EQ(late.getDateTime(), 20400229120000u);
  EXPECT_GT(late.getUTC(), int64_t(INT32_MAX));
  late.addMonths(1, true);
  EXPECT_EQ(late.getDate(), 20400331u);

  PTime early = at(19691231120000);
  EXPECT_FALSE(early.isTimeValid());
  EXPECT_STREQ(early.toString(nullptr, 256), "???");
  EXPECT_STREQ(PTime::kInvalidTimeFormat, "???");
}

TEST_F(PTimeTest, NormalisesOutOfRangeFields)
{
  EXPECT_EQ(at(20070132000000).getDate(), 20070201u);
  EXPECT_EQ(at(20071301000000).getDate(), 20080101u);
  PTime time;
  time.buildDateTime(2007, 2, 29, 25, 0, 0);
  EXPECT_EQ(time.getDateTime(), 20070302010000u);
}

TEST_F(PTimeTest, CountsTheDaysOfMonthsAcrossTheCalendarReform)
{
  struct Case
  {
    uint8_t month;
    uint16_t year;
    uint8_t days;
  } const cases[] = {{2, 2000, 29}, {2, 1900, 28}, {2, 1700, 29}, {2, 2007, 28}, {2, 2008, 29},
                     {9, 1752, 19}, {9, 1753, 30}, {1, 2007, 31}, {4, 2007, 30}, {12, 2007, 31},
                     {0, 2007, 0},  {13, 2007, 0}};
  for (Case const& c : cases)
    EXPECT_EQ(PTime::GetNumDaysInMonth(c.month, c.year), c.days) << int(c.month) << "/" << c.year;
}

TEST_F(PTimeTest, AddsBusinessDaysOverWeekends)
{
  struct Case
  {
    uint32_t from;
    int32_t days;
    uint32_t to;
  } const cases[] = {
    {20070309, 1, 20070312},  // Friday to Monday
    {20070312, -1, 20070309}, // Monday back to Friday
    {20070311, -1, 20070309}, // Sunday back to Friday
    {20070310, 1, 20070312},  // Saturday to Monday
    {20070310, -1, 20070309}, // Saturday back to Friday
    {20070307, 5, 20070314},  // a whole working week
    {20070307, -10, 20070221},
    {20070307, 0, 20070307},
  };
  for (Case const& c : cases)
  {
    PTime time = at(uint64_t(c.from) * 1000000 + 90000);
    time.addBusinessDays(c.days);
    EXPECT_EQ(time.getDate(), c.to) << c.from << " + " << c.days;
    EXPECT_EQ(time.getTime(), 90000u) << c.from << " + " << c.days;
  }
}

TEST_F(PTimeTest, KeepsTheTimeOfDayAcrossDaylightSavingChanges)
{
  PTime spring = at(20070310090000);
  spring.addDays(1);
  EXPECT_EQ(spring.getDateTime(), 20070311090000u);
  EXPECT_EQ(at(20070310090000).getSecondsUntil(spring), 23 * 3600);
  spring.subtractDays(1);
  EXPECT_EQ(spring.getDateTime(), 20070310090000u);

  PTime autumn = at(20071103090000);
  autumn.addDays(1);
  EXPECT_EQ(autumn.getDateTime(), 20071104090000u);
  EXPECT_EQ(at(20071103090000).getSecondsUntil(autumn), 25 * 3600);

  PTime lateEvening = at(20070310233000);
  lateEvening.addDays(1);
  EXPECT_EQ(lateEvening.getDateTime(), 20070311233000u);

  PTime week = at(20070307090000);
  week.subtractWeeks(-1);
  EXPECT_EQ(week.getDateTime(), 20070314090000u);
}

TEST_F(PTimeTest, AddsMonthsWithAndWithoutTheEndOfMonth)
{
  struct Case
  {
    uint32_t from;
    int32_t months;
    bool endOfMonth;
    uint32_t to;
  } const cases[] = {
    {20070115, 1, false, 20070215}, {20070531, 1, false, 20070701}, {20070131, 1, true, 20070228},
    {20070531, 1, true, 20070630},  {20070531, 3, true, 20070831},  {20070731, -1, true, 20070630},
    {20070630, -1, true, 20070531}, {20070715, -2, false, 20070515}, {20071215, 1, false, 20080115},
    {20070115, -1, false, 20061215}, {20070515, 0, true, 20070515},  {20070215, 1, false, 20070315},
  };
  for (Case const& c : cases)
  {
    PTime time = at(uint64_t(c.from) * 1000000 + 90000);
    time.addMonths(c.months, c.endOfMonth);
    EXPECT_EQ(time.getDate(), c.to) << c.from << " + " << c.months << (c.endOfMonth ? " to month end" : "");
    EXPECT_EQ(time.getTime(), 90000u) << c.from << " + " << c.months;
  }

  PTime year = at(20070515090000);
  year.subtractYears(1);
  EXPECT_EQ(year.getDate(), 20060515u);
  year.addYears(2);
  EXPECT_EQ(year.getDate(), 20080515u);
  year.subtractMonths(3);
  EXPECT_EQ(year.getDate(), 20080215u);
}

TEST_F(PTimeTest, ReadsTheFourteenDigitForm)
{
  PTime time;
  time.initializeFromYYYYMMDDHHMMSS("20070307165700 and more");
  EXPECT_EQ(time.getDateTime(), 20070307165700u);
  time.setDateTime(uint64_t(20391231235959));
  EXPECT_EQ(time.getDateTime(), 20391231235959u);

  try
  {
    time.initializeFromYYYYMMDDHHMMSS("2007030716");
    FAIL() << "a short text was taken";
  }
  catch (XException const& e)
  {
    EXPECT_STREQ(e.what(), "String \"2007030716\" is too short to initialize PTime object; expected "
                           "YYYYMMDDHHMMSS format.");
  }
  try
  {
    time.initializeFromYYYYMMDDHHMMSS("2007x307165700");
    FAIL() << "a text with a letter was taken";
  }
  catch (XException const& e)
  {
    EXPECT_STREQ(e.what(), "Cannot initialize PTime object from \"2007x307165700\":  first fourteen "
                           "characters must be digits, a date in the format YYYYMMDDHHMMSS.");
  }
  EXPECT_THROW(time.initializeFromYYYYMMDDHHMMSS(nullptr), XException);
}

TEST_F(PTimeTest, ReadsTheFixedPositionText)
{
  struct Case
  {
    char const* text;
    uint64_t expected;
  } const cases[] = {
    {"05/07/07 04:57 PM", 20070507165700}, {"12/31/37 11:00 PM", 20371231230000},
    {"01/01/99 09:15 AM", 19990101091500}, {"01/02/68 12:30 AM", 20680102123000},
    {"01/02/03 12:30 PM", 20030102123000}, {"05/07", 20000507000000},
  };
  for (Case const& c : cases)
    EXPECT_EQ(PTime::FromString(c.text).getDateTime(), c.expected) << c.text;
}

TEST_F(PTimeTest, BuildsDatesFromParts)
{
  PTime::SetClockOverride(at(20070307165700).getUTC());
  PTime time;
  time.buildDate("7/4/2006");
  EXPECT_EQ(time.getDateTime(), 20060704000000u);
  time.buildDate("  12/25/2006 ");
  EXPECT_EQ(time.getDate(), 20061225u);
  time.buildDate("   ");
  EXPECT_EQ(time.getDateTime(), 20070307165700u);

  EXPECT_TRUE(time.buildDate(2006, "July", 4));
  EXPECT_EQ(time.getDate(), 20060704u);
  EXPECT_TRUE(time.buildDate(2006, "Dec", 24));
  EXPECT_EQ(time.getDate(), 20061224u);
  EXPECT_FALSE(time.buildDate(2005, "july", 1));
  EXPECT_EQ(time.getDate(), 20061224u);
  time.buildDate(2007, 3, 7);
  EXPECT_EQ(time.getDateTime(), 20070307000000u);

  EXPECT_EQ(PTime::GetMonthEnum("March"), PTime::kMarch);
  EXPECT_EQ(PTime::GetMonthEnum("Sep"), PTime::kSeptember);
  EXPECT_EQ(PTime::GetMonthEnum("march"), PTime::kNoMonth);
  EXPECT_EQ(PTime::GetMonthEnum(nullptr), PTime::kNoMonth);
}

TEST_F(PTimeTest, ReadsNowFromTheSettableClock)
{
  int64_t const moment = at(20070307165700).getUTC();
  PTime::SetClockOverride(moment);
  EXPECT_EQ(PTime().getUTC(), moment);
  EXPECT_EQ(PTime::GetCurrentDate(), 20070307u);
  EXPECT_EQ(PTime::GetCurrentTimeOfDay(), 165700u);
  EXPECT_EQ(PTime::GetCurrentDateTime(), 20070307165700u);
  Buffer format;
  format.copyString("%Y%m%d-%H%M");
  PTime::FormatTime(format, 256);
  EXPECT_STREQ(format.getConst(), "20070307-1657");

  PTime::ClearClockOverride();
  EXPECT_GT(PTime().getUTC(), moment);
}

TEST_F(PTimeTest, FormatsWithEveryFormatAndTheMembersChoice)
{
  PTime const time = at(20070307165700);
  char const* const expected[] = {"Wed, 07 Mar, 2007; 04:57:00 PM", "03/07/07 04:57 PM",
                                  "Wed, 07 Mar, 2007; 4:57 PM", "07 Mar 2007", "2007-03-07 16:57"};
  for (uint8_t i = 0; i < 5; ++i)
  {
    EXPECT_STREQ(time.toString(PTime::kDateTimeFormat[i], PTime::kDefaultMaxDateStringLen), expected[i]);
    EXPECT_STREQ(PTime::GetFormatAt(i), PTime::kDateTimeFormat[i]);
  }
  EXPECT_STREQ(PTime::GetFormatAt(7), PTime::kDefaultFormat);
  EXPECT_STREQ(time.toString(), expected[0]);
  PTime::MtimeFormat = PTime::GetFormatAt(4);
  Buffer out;
  time.toString(out, nullptr, 256);
  EXPECT_STREQ(out.getConst(), expected[4]);
  // Too little room gives an empty text, never a cut one.
  EXPECT_STREQ(time.toString("%Y-%m-%d", 5), "");
  EXPECT_STREQ(time.toString("%%#d %#d %#H:%#M", 256), "%#d 7 16:57");
}

TEST_F(PTimeTest, TextsOfManyTimesAreThoseOfEachTimeAlone)
{
  // Midnight, noon, the last second of a day and the hours around both daylight-saving changes
  // (the times asked in no order, each day several times), before 1970 and at the epoch.
  int64_t const times[] = {at(20070307000000).getUTC(), at(20070307120000).getUTC(), at(20070307235959).getUTC(),
                           at(20070311015959).getUTC(), at(20070311030000).getUTC(), at(20070307165700).getUTC(),
                           at(20071104005959).getUTC(), at(20071104010000).getUTC(), at(20071104010000).getUTC() + 3600,
                           at(20071104020000).getUTC(), at(20071231120000).getUTC(), at(20070101000000).getUTC(),
                           at(20070311120000).getUTC(), -1, 0, at(20380119031408).getUTC()};
  char const* const formats[] = {PTime::kDateTimeFormat[0], PTime::kDateTimeFormat[1], PTime::kDateTimeFormat[2],
                                 PTime::kDateTimeFormat[3], PTime::kDateTimeFormat[4],
                                 // Not split: a zone, a date after the time, the locale's whole form.
                                 "%d %b %Y %H:%M %Z", "%H:%M %d.%m.%Y", "%c", "%s",
                                 // Split: only a time, a flag and width, the same names twice.
                                 "%#I:%M:%S %p", "%_5d%%%-m %Ey %OH%n%T", "%A %B %j %U; %r %R %P",
                                 // Too long for the text: empty, as for one time.
                                 "%Y-%m-%d ........................................................................"
                                 "............................................................................."
                                 "............................................................................. %H:%M",
                                 "", "%", "%Y %"};
  for (char const* format : formats)
  {
    PTimeTexts texts(format);
    for (int round = 0; round < 2; ++round)
    {
      for (int64_t utc : times)
      {
        PTime time;
        time.setUTC(utc);
        EXPECT_EQ(std::string(texts.text(utc)), std::string(time.toString(format).getConst()))
          << "format \"" << format << "\", time " << utc;
      }
    }
  }
  EXPECT_EQ(PTimeTexts(PTime::kDateTimeFormat[2]).text(at(20071104013000).getUTC()), "Sun, 04 Nov, 2007; 1:30 AM");
  PTime::MtimeFormat = PTime::GetFormatAt(4);
  EXPECT_STREQ(PTimeTexts().format(), PTime::kDateTimeFormat[4]);
  EXPECT_EQ(PTimeTexts().text(at(20070307120000).getUTC()), "2007-03-07 12:00");
}

TEST_F(PTimeTest, NamesTimeZonesAndConvertsHours)
{
  EXPECT_STREQ(PTime::GetTimeZone(PTime::kEastern), "(GMT-05:00) Eastern Time (US & Canada)");
  EXPECT_STREQ(PTime::GetTimeZone(PTime::kHawaii), "(GMT-10:00) Hawaii");
  EXPECT_STREQ(PTime::GetTimeZone(PTime::TimeZone(9)), "");
  EXPECT_EQ(PTime::GetTimeZoneInSecs(), 5 * 3600);

  struct Case
  {
    uint32_t hour12;
    bool am;
    uint32_t hour24;
  } const cases[] = {{12, true, 0}, {12, false, 12}, {1, false, 13}, {1, true, 1},
                     {13, true, 0}, {0, false, 0},   {11, false, 23}};
  for (Case const& c : cases)
    EXPECT_EQ(PTime::Get24HourFormat(c.hour12, c.am), c.hour24) << c.hour12 << (c.am ? " AM" : " PM");

  EXPECT_STREQ(PTime::GetDayOfWeekName(6), "Saturday");
  EXPECT_STREQ(PTime::GetDayOfWeekName(7), "");
  EXPECT_STREQ(PTime::GetMonthName(12), "December");
  EXPECT_STREQ(PTime::GetMonthAbbrevName(0), "");
}

TEST_F(PTimeTest, SchedulesTheNextWeekdayAndDayOfMonth)
{
  PTime const wednesday = at(20070307100000);
  PTime next;
  wednesday.dateForNext(next, PTime::kWednesday, 80000);
  EXPECT_EQ(next.getDateTime(), 20070314080000u);
  wednesday.dateForNext(next, PTime::kFriday, 173000);
  EXPECT_EQ(next.getDateTime(), 20070309173000u);
  wednesday.dateForNext(next, PTime::kMonday, 0);
  EXPECT_EQ(next.getDateTime(), 20070312000000u);

  wednesday.dateForNextDayOfMonth(next, 15, 120000);
  EXPECT_EQ(next.getDateTime(), 20070315120000u);
  wednesday.dateForNextDayOfMonth(next, 7, 120000);
  EXPECT_EQ(next.getDateTime(), 20070307120000u);
  wednesday.dateForNextDayOfMonth(next, 7, 90000);
  EXPECT_EQ(next.getDateTime(), 20070407090000u);
  at(20071220100000).dateForNextDayOfMonth(next, 5, 90000);
  EXPECT_EQ(next.getDateTime(), 20080105090000u);
}

TEST_F(PTimeTest, MeasuresDifferencesAndTopsOfHoursAndDays)
{
  PTime const start = at(20070307104500);
  PTime const end = at(20070307131500);
  EXPECT_EQ(start.getSecondsUntil(end), 9000);
  EXPECT_DOUBLE_EQ(start.getMinutesUntil(end), 150);
  EXPECT_DOUBLE_EQ(start.getHoursUntil(end), 2.5);
  EXPECT_DOUBLE_EQ(start.getMinutesLapseThisHour(end), 15);
  double fraction = -1;
  EXPECT_EQ(start.getTopsOfHours(end, fraction), 2u);
  EXPECT_DOUBLE_EQ(fraction, 0.25);
  EXPECT_EQ(start.getTopsOfHours(at(20070307105000), fraction), 0u);
  EXPECT_DOUBLE_EQ(fraction, 0);
  EXPECT_DOUBLE_EQ(start.getMinutesLapseThisHour(at(20070307105000)), 5);

  PTime const evening = at(20070307220000);
  PTime const later = at(20070309040000);
  EXPECT_DOUBLE_EQ(evening.getDaysUntil(later), 1.25);
  EXPECT_DOUBLE_EQ(evening.getHoursLapseThisDay(later), 2);
  EXPECT_EQ(evening.getTopsOfDays(later, fraction), 1u);
  EXPECT_NEAR(fraction, 4.0 / 24, 1e-9);

  EXPECT_LT(start, end);
  EXPECT_NE(start, end);
  EXPECT_EQ(start.compare(start), 0);
  EXPECT_GE(end, start);
}

TEST_F(PTimeTest, ChangesHourMinuteAndAddsSmallAmounts)
{
  PTime time = at(20070307104500);
  time.changeHour(17);
  EXPECT_EQ(time.getDateTime(), 20070307174500u);
  time.changeMinute(5);
  EXPECT_EQ(time.getDateTime(), 20070307170500u);
  time.addMinutesFraction(1.5);
  EXPECT_EQ(time.getDateTime(), 20070307170630u);
  time.addHours(8);
  time.addMinutes(-6);
  time.subtractSeconds(30);
  EXPECT_EQ(time.getDateTime(), 20070308010000u);
  time.subtractHours(2);
  time.subtractMinutes(1);
  time.addSeconds(1);
  EXPECT_EQ(time.getDateTime(), 20070307225901u);
}

TEST(PMicroTimeTest, MeasuresTheDistanceBetweenStamps)
{
  PMicroTime zero(false);
  EXPECT_TRUE(zero.isSetToTime0());
  EXPECT_EQ(zero.getInMicros(), 0u);

  PMicroTime const a;
  PMicroTime b;
  while (b == a)
    b.setToNow();
  EXPECT_FALSE(a.isSetToTime0());
  EXPECT_LT(a, b);
  int64_t const distance = a.getMicroSecondsUntil(b);
  EXPECT_GT(distance, 0);
  EXPECT_EQ(b.getMicroSecondsUntil(a), -distance);
  EXPECT_EQ(int64_t(b.getInMicros() - a.getInMicros()), distance);
  EXPECT_EQ(a.getMilliSecondsUntil(b), distance / 1000);

  PMicroTime forward(a);
  forward - b;
  EXPECT_TRUE(forward.isPositive());
  EXPECT_EQ(int64_t(forward.getInMicros()), distance);

  PMicroTime backward(b);
  backward - a;
  EXPECT_FALSE(backward.isPositive());
  EXPECT_EQ(int64_t(backward.getInMicros()), distance);
  // Assignment leaves the flag alone; a copy starts positive.
  backward = a;
  EXPECT_FALSE(backward.isPositive());
  EXPECT_TRUE(PMicroTime(backward).isPositive());
  backward.setToTime0();
  EXPECT_TRUE(backward.isSetToTime0());
}
}
