// The month calendar, its day table of holidays and the event label.
#include "controls/HolidayYear.h"
#include "controls/QtCalendar.h"
#include "controls/QtCalendarEvent.h"

#include "utility/PTime.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace
{

// Drives a real calendar widget with synthetic mouse input under a fixed clock and time zone, so
// the expected months, cells and labels are the same on any day and machine. SetUp fixes the clock
// before a test builds its calendar; a test that wants another month calls setToday first and only
// then creates one. The calendar counts months from 0 and years from 1900, so November 2007 reads
// as month 10, year 107.
class MonthCalendar : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    // Comes after tzset because setToday turns a local time into seconds; with the zone set later,
    // the same date would give another instant.
    setToday(QDate(2007, 11, 22));
  }

  void TearDown() override
  {
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
  }

  static void setToday(QDate date)
  {
    // Ten in the morning is far from midnight, so a shift of an hour or a few would not change the
    // date.
    PTime::SetClockOverride(QDateTime(date, QTime(10, 0)).toSecsSinceEpoch());
  }

  // A shown calendar of the size the grid figures are given for, painted once.
  std::unique_ptr<QtCalendar> shownCalendar()
  {
    auto calendar = std::make_unique<QtCalendar>(nullptr, "mCalendar");
    calendar->resize(351, 221);
    calendar->show();
    // Painting sets the cell size; grabbing paints.
    calendar->grab();
    return calendar;
  }

  // The release matters as much as the press: an arrow held down starts the repeat timer, and only
  // the release stops it.
  static void pressAt(QtCalendar& calendar, QPoint at)
  {
    QTest::mousePress(&calendar, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&calendar, Qt::LeftButton, Qt::NoModifier, at);
  }
  static void pressLeft(QtCalendar& calendar) { pressAt(calendar, QPoint(15, 10)); }
  // Mirrors the left arrow's point from the right edge: at width 351 this is x = 335.
  static void pressRight(QtCalendar& calendar) { pressAt(calendar, QPoint(calendar.width() - 1 - 15, 10)); }

  // Steps the shown month with the arrows to a given month (0 to 11) of a full year.
  static void showMonth(QtCalendar& calendar, int year, int month)
  {
    // Both months are counted from January 1900. From January 2008 (108 * 12 + 0 = 1296) to
    // February 1970 (70 * 12 + 1 = 841) that gives -455, so 455 presses of the left arrow. The
    // count is fixed beforehand, so the loop ends even if the arrow stops at January 1970.
    int const steps = (year - 1900) * 12 + month - (calendar.year() * 12 + calendar.month());
    for (int i = 0; i < std::abs(steps); ++i)
      steps < 0 ? pressLeft(calendar) : pressRight(calendar);
  }
};

struct HolidayCase
{
  // Month and day are written as in a date, from 1. The number is -1 where the day is no holiday,
  // which includes a holiday's own date when it falls on a weekend.
  int year, month, day, type, number;
};

TEST(HolidayYearTable, HolidaysObservedDaysAndLeapYearsOfAnyYear)
{
  HolidayCase const cases[] = {
    // 2007: every holiday on a weekday.
    {2007, 1, 1, HolidayYear::Holiday, HolidayYear::NewYearsDay},
    {2007, 1, 15, HolidayYear::Holiday, HolidayYear::MartinLutherKingDay},
    {2007, 2, 19, HolidayYear::Holiday, HolidayYear::WashingtonsBirthday},
    {2007, 4, 6, HolidayYear::Holiday, HolidayYear::GoodFriday},
    {2007, 4, 8, HolidayYear::Weekend, -1},
    {2007, 5, 28, HolidayYear::Holiday, HolidayYear::MemorialDay},
    {2007, 7, 4, HolidayYear::Holiday, HolidayYear::IndependenceDay},
    {2007, 9, 3, HolidayYear::Holiday, HolidayYear::LaborDay},
    {2007, 11, 22, HolidayYear::Holiday, HolidayYear::ThanksgivingDay},
    {2007, 12, 25, HolidayYear::Holiday, HolidayYear::ChristmasDay},
    {2007, 12, 31, HolidayYear::WorkingDay, -1},
    // 2004: Independence Day on a Sunday is observed on Monday.
    {2004, 7, 4, HolidayYear::Weekend, -1},
    {2004, 7, 5, HolidayYear::ObservedHoliday, HolidayYear::IndependenceDay},
    {2004, 12, 24, HolidayYear::ObservedHoliday, HolidayYear::ChristmasDay},
    // 2010: next New Year's Day is a Saturday, observed on December 31.
    {2010, 12, 31, HolidayYear::ObservedHoliday, HolidayYear::NewYearsDay},
    {2010, 7, 5, HolidayYear::ObservedHoliday, HolidayYear::IndependenceDay},
    // 2000: Christmas on a Monday (no shift) and a New Year's Day on a Saturday left in 1999.
    {2000, 1, 1, HolidayYear::Weekend, -1},
    {2000, 4, 21, HolidayYear::Holiday, HolidayYear::GoodFriday},
    // Before 1970 and after 2037, from the same calendar.
    {1960, 4, 15, HolidayYear::Holiday, HolidayYear::GoodFriday},
    {1960, 7, 4, HolidayYear::Holiday, HolidayYear::IndependenceDay},
    {1955, 12, 26, HolidayYear::ObservedHoliday, HolidayYear::ChristmasDay},
    {2040, 3, 30, HolidayYear::Holiday, HolidayYear::GoodFriday},
    {2040, 11, 22, HolidayYear::Holiday, HolidayYear::ThanksgivingDay},
    {2100, 2, 28, HolidayYear::Weekend, -1},
  };
  for (HolidayCase const& c : cases)
  {
    HolidayYear const table(c.year);
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    // The table counts months and days from 0, so November 22 is looked up as (10, 21).
    EXPECT_EQ(table.dayType(c.month - 1, c.day - 1), c.type);
    EXPECT_EQ(table.holidayNumber(c.month - 1, c.day - 1), c.number);
    // Qt numbers Monday 1 to Sunday 7; the remainder by 7 turns Sunday into 0 and leaves the
    // others, which is the table's numbering.
    EXPECT_EQ(table.weekday(c.month - 1, c.day - 1), QDate(c.year, c.month, c.day).dayOfWeek() % 7);
  }
  EXPECT_EQ(HolidayYear(2000).daysInMonth(1), 29);
  // A year may be given in full or counted from 1900: 100 means 2000, a leap year because 400
  // divides it. 2100 is divisible by 100 but not by 400, so its February has 28 days.
  EXPECT_EQ(HolidayYear(100).daysInMonth(1), 29);
  EXPECT_EQ(HolidayYear(2100).daysInMonth(1), 28);
  EXPECT_EQ(HolidayYear(2007).daysInMonth(1), 28);
  EXPECT_EQ(HolidayYear(2007).year(), 107);
  EXPECT_EQ(HolidayYear(60).year(), 60);
  EXPECT_STREQ(HolidayYear::HolidayName(HolidayYear::ThanksgivingDay), "Thanksgiving Day");
}

TEST_F(MonthCalendar, ShowsTodaysMonthWithItsCellGeometry)
{
  auto calendar = shownCalendar();
  EXPECT_EQ(calendar->month(), 10);
  EXPECT_EQ(calendar->year(), 107);
  EXPECT_EQ(calendar->day(), 22);
  // November 1, 2007 is a Thursday, column 4 when Sunday is 0. The 30th lies 29 cells further: 4 +
  // 29 = 33, which is row 4, column 5.
  EXPECT_EQ(calendar->firstColumn(), 4);
  EXPECT_EQ(calendar->lastColumn(), 5);
  EXPECT_EQ(calendar->lastRow(), 4);
  EXPECT_EQ(calendar->cellWidth(), 50);
  // Seven columns of 50 take 350 of the 351 pixels. Below the 20 pixel arrow strip, one row above
  // the days and five rows of days, 33 high, end at 20 + 6 * 33 = 218 of 221.
  EXPECT_EQ(calendar->cellHeight(), 33);
  // Row 0 holds days 1 to 3 from Thursday; nothing before the 1st or after the 30th.
  EXPECT_EQ(calendar->dayAt(QPoint(4 * 50 + 5, 20 + 33 + 5)), 1);
  EXPECT_EQ(calendar->dayAt(QPoint(3 * 50 + 5, 20 + 33 + 5)), 0);
  EXPECT_EQ(calendar->dayAt(QPoint(5 * 50 + 5, 20 + 5 * 33 + 5)), 30);
  EXPECT_EQ(calendar->dayAt(QPoint(6 * 50 + 5, 20 + 5 * 33 + 5)), 0);
  // This point is under the arrow strip but above row 0, where no day is drawn.
  EXPECT_EQ(calendar->dayAt(QPoint(5, 25)), 0);
  saveScreenshot(*calendar, "november-2007");

  QSignalSpy pressed(calendar.get(), &QtCalendar::pressed);
  // The 22nd is cell 4 + 21 = 25, so row 3, column 4; the extra row above the days makes the
  // vertical factor 4.
  pressAt(*calendar, QPoint(4 * 50 + 5, 20 + 4 * 33 + 5));
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed.at(0).at(0).toDate(), QDate(2007, 11, 22));
  EXPECT_TRUE(pressed.at(0).at(1).toRect().isNull());

  EXPECT_EQ(calendar->toolTipAt(QPoint(4 * 50 + 5, 20 + 4 * 33 + 5)), QStringLiteral("November 22, 2007"));
  // The listener writes straight into the buffer it is handed. Connected without a context object,
  // it runs during the emit, so the text is there when toolTipAt builds its second line.
  QObject::connect(calendar.get(), &QtCalendar::dayLabel, [](int, int, int, char* label) {
    std::strcpy(label, "Thanksgiving");
  });
  EXPECT_EQ(calendar->toolTipAt(QPoint(4 * 50 + 5, 20 + 4 * 33 + 5)), QStringLiteral("November 22, 2007\nThanksgiving"));
}

TEST_F(MonthCalendar, BeforeTheFirstPaintNoCellHoldsADay)
{
  // Built directly, since shownCalendar would paint it and so set the cell size.
  QtCalendar calendar(nullptr, "mCalendar");
  EXPECT_EQ(calendar.dayAt(QPoint(100, 100)), 0);
}

TEST_F(MonthCalendar, ArrowsStepMonthsAndStopAtJanuary1970WhileRepeatGoesOn)
{
  auto calendar = shownCalendar();
  // Created after the calendar is shown, so it counts just the two steps that follow: one request
  // for each month change.
  QSignalSpy classify(calendar.get(), &QtCalendar::classifyRequest);
  pressRight(*calendar);
  EXPECT_EQ(calendar->month(), 11);
  pressRight(*calendar);
  EXPECT_EQ(calendar->month(), 0);
  EXPECT_EQ(calendar->year(), 108);
  EXPECT_EQ(classify.size(), 2);

  showMonth(*calendar, 1970, 1);
  EXPECT_EQ(calendar->month(), 1);
  pressLeft(*calendar);
  EXPECT_EQ(calendar->month(), 0);
  EXPECT_EQ(calendar->year(), 70);
  pressLeft(*calendar);
  EXPECT_EQ(calendar->month(), 0);
  EXPECT_EQ(calendar->year(), 70);

  // Auto-repeat: held on February 1970, the first tick goes back to the slower rate's end and steps on
  // past January 1970.
  pressRight(*calendar);
  // Pressed without a release to keep the repeat running. The press itself steps at once, from
  // February to January 1970, and the timer takes over from there.
  QTest::mousePress(calendar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 10));
  EXPECT_EQ(calendar->month(), 0);
  EXPECT_EQ(calendar->repeatTimer()->interval(), QtCalendar::kFirstRepeatMs);
  EXPECT_TRUE(calendar->repeatTimer()->isActive());
  // Fires the tick by name instead of waiting for it, as timeout is a private signal that can't be
  // emitted from here. The stop at January 1970 holds for a press but not for a tick, so this one
  // reaches December 1969.
  QMetaObject::invokeMethod(calendar->repeatTimer(), "timeout");
  EXPECT_EQ(calendar->repeatTimer()->interval(), QtCalendar::kRepeatMs);
  EXPECT_EQ(calendar->month(), 11);
  EXPECT_EQ(calendar->year(), 69);
  QMetaObject::invokeMethod(calendar->repeatTimer(), "timeout");
  EXPECT_EQ(calendar->month(), 10);
  calendar->repaint();
  saveScreenshot(*calendar, "november-1969");
  QTest::mouseRelease(calendar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 10));
  EXPECT_FALSE(calendar->repeatTimer()->isActive());
  // Indices (10, 26) are November 27, 1969, the fourth Thursday and so Thanksgiving; the
  // calendar's year, 69, is passed on unchanged.
  EXPECT_EQ(HolidayYear(calendar->year()).dayType(10, 26), HolidayYear::Holiday);
}

TEST_F(MonthCalendar, MonthMenuOffersSevenMonthsAndStepsBack)
{
  setToday(QDate(2007, 8, 10));
  auto calendar = shownCalendar();
  // The middle of the strip, between the two arrows, opens the menu. The press returns with the
  // menu still open.
  pressAt(*calendar, QPoint(175, 10));
  QMenu* menu = calendar->findChild<QMenu*>(QStringLiteral("sevenMonthPopup"));
  ASSERT_EQ(menu, calendar->monthMenu());
  QList<QAction*> const actions = menu->actions();
  ASSERT_EQ(actions.size(), 7);
  EXPECT_EQ(actions.at(0)->text(), QStringLiteral("May 2007"));
  EXPECT_EQ(actions.at(3)->text(), QStringLiteral("August 2007"));
  EXPECT_EQ(actions.at(6)->text(), QStringLiteral("November 2007"));
  EXPECT_EQ(menu->width(), 100);
  EXPECT_TRUE(menu->isVisible());
  saveScreenshot(*menu, "month-menu");
  // Entry 3 is the month already shown, with three months on either side of it, so choosing it
  // changes nothing.
  actions.at(3)->trigger();
  EXPECT_EQ(calendar->month(), 7);
  actions.at(0)->trigger();
  EXPECT_EQ(calendar->month(), 4);
  menu->hide();

  // The menu has no stop at 1970.
  showMonth(*calendar, 1970, 0);
  pressAt(*calendar, QPoint(175, 10));
  // The entries are fetched again because the earlier list was for the months around August 2007.
  // Three months before January 1970 is October 1969.
  EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("October 1969"));
  menu->actions().at(1)->trigger();
  EXPECT_EQ(calendar->month(), 10);
  EXPECT_EQ(calendar->year(), 69);
  menu->hide();
}

TEST_F(MonthCalendar, ReadyMadeSlotsColourWeekendsAndHolidaysAndLabelWorkingDays)
{
  setToday(QDate(2007, 12, 3));
  QtCalendar calendar(nullptr, "mCalendar");
  // The test connects the calendar's requests to its own ready-made slots, before initDayColor and
  // initDayLabel are called, so that the answers come from those slots.
  QObject::connect(&calendar, &QtCalendar::classifyRequest, &calendar, &QtCalendar::slotDayClassify);
  QObject::connect(&calendar, &QtCalendar::dayLabelRequest, &calendar, &QtCalendar::slotGroupDayLabel);
  calendar.initDayColor();
  // December 2007: the 1st is a Saturday, Christmas a Tuesday; no made-up pattern on plain days.
  EXPECT_EQ(calendar.dayClass(1), QtCalendar::Grey);
  EXPECT_EQ(calendar.dayClass(3), QtCalendar::NoClass);
  EXPECT_EQ(calendar.dayClass(4), QtCalendar::NoClass);
  EXPECT_EQ(calendar.dayClass(16), QtCalendar::Grey);
  EXPECT_EQ(calendar.dayClass(25), QtCalendar::Red);
  calendar.initDayLabel();
  for (int d = 1; d <= 31; ++d)
    EXPECT_TRUE(calendar.dayLabelText(d).isEmpty()) << d;

  calendar.slotStandardWorkWeek();
  EXPECT_EQ(calendar.dayLabelText(3), QStringLiteral("8:00"));
  EXPECT_TRUE(calendar.dayLabelText(1).isEmpty());
  EXPECT_TRUE(calendar.dayLabelText(25).isEmpty());
  calendar.resize(351, 221);
  calendar.show();
  saveScreenshot(calendar, "december-2007-work-week");

  // A date outside the shown month must be ignored, not stored under its day number: November 30
  // may not label December 30.
  calendar.setDayLabel(QDate(2007, 11, 30), QStringLiteral("x"));
  EXPECT_TRUE(calendar.dayLabelText(30).isEmpty());
  calendar.setDayLabel(QDate(2007, 12, 30), QStringLiteral("x"));
  EXPECT_EQ(calendar.dayLabelText(30), QStringLiteral("x"));
  calendar.slotClearAll();
  EXPECT_TRUE(calendar.dayLabelText(3).isEmpty());
  EXPECT_TRUE(calendar.dayLabelText(30).isEmpty());

  QString labels[31];
  // Fills an array for July 2004 with day 1 at index 0. Index 4 is Monday the 5th, the observed
  // Independence Day, and stays empty; index 5 is an ordinary Tuesday.
  calendar.slotDayLabel(6, 104, labels);
  EXPECT_TRUE(labels[4].isEmpty());
  EXPECT_EQ(labels[5], QStringLiteral("8:00"));
}

TEST_F(MonthCalendar, EventLabelShowsItsTextAndFolder)
{
  QWidget host;
  host.resize(160, 40);
  // The host is the parent and deletes the event when it goes out of scope.
  auto* event = new QtCalendarEvent(&host, 42, true);
  event->setText("9:30am Meeting");
  event->setColours(QColor(20, 40, 120), QColor(255, 230, 200));
  event->setGeometry(0, 0, 160, 24);
  host.show();
  EXPECT_EQ(event->id(), 42);
  EXPECT_EQ(event->text(), QStringLiteral("9:30am Meeting"));
  EXPECT_TRUE(event->label()->font().underline());
  EXPECT_EQ(event->findChildren<QLabel*>().size(), 2);
  EXPECT_EQ(event->label()->palette().color(QPalette::Window), QColor(255, 230, 200));
  EXPECT_EQ(event->label()->palette().color(QPalette::WindowText), QColor(20, 40, 120));
  // Without this flag a child label would not paint its Window colour, and the background checked
  // above would never be seen.
  EXPECT_TRUE(event->label()->autoFillBackground());
  saveScreenshot(host, "event-label");
}

} // namespace
