// The day and week views and the navigation panel of the event calendars.
#include "controls/QtCalendarEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventCalendarNavPanel.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventTime.h"
#include "controls/QtEventTimeLabel.h"
#include "controls/QtEventWeek.h"

#include "utility/PTime.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

namespace
{

class EventViews : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    setToday(QDate(2007, 11, 14));
  }

  void TearDown() override
  {
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
  }

  static void setToday(QDate date)
  {
    PTime::SetClockOverride(QDateTime(date, QTime(12, 0)).toSecsSinceEpoch());
  }

  static QtEventTime* column(QtEventWeek& view, int c)
  {
    return view.findChild<QtEventTime*>(QtEventTime::GetName(0, c));
  }

  static QStringList headerTexts(QObjectList const& headers)
  {
    QStringList result;
    for (QObject* header : headers)
      result << static_cast<QPushButton*>(header)->text();
    return result;
  }
};

TEST_F(EventViews, PressesAskForHalfHoursAndEventsSitAtTheirTimes)
{
  QtEventWeek view(nullptr, "mWeek");
  QSignalSpy asked(&view, &QtEventWeek::newTimeEvent);
  QtEventTime* monday = column(view, 2);
  ASSERT_NE(monday, nullptr);
  struct
  {
    int y;
    QTime time;
  } const presses[] = {{245, QTime(8, 0)}, {255, QTime(8, 30)}, {0, QTime(0, 0)}, {719, QTime(23, 30)},
                       {735, QTime(23, 30)}, {2000, QTime(23, 30)}};
  for (auto const& p : presses)
    EXPECT_EQ(QtEventTime::TimeAt(p.y), p.time) << p.y;
  view.resize(500, 720);
  view.show();
  QTest::mouseClick(monday, Qt::LeftButton, Qt::NoModifier, QPoint(10, 255));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.at(0).at(0).value<QTime>(), QTime(8, 30));

  QtCalendarEvent* nineFifteen = monday->addEvent(1, 9, 15, "Stand-up", 10, false);
  EXPECT_EQ(nineFifteen->y(), 277);
  EXPECT_EQ(nineFifteen->height(), 12);
  EXPECT_EQ(nineFifteen->text(), QStringLiteral("Stand-up"));
  QtCalendarEvent* midnight = monday->addEvent(2, 0, 0, "Backup", 90, true);
  EXPECT_EQ(midnight->y(), 0);
  EXPECT_EQ(midnight->height(), 45);
  EXPECT_EQ(monday->eventCount(), 2);
  saveScreenshot(view, "week-with-events");
  EXPECT_EQ(monday->removeAllEvents(), 2);
}

// Events whose times overlap, an all-day one among them, share the day's width side by side: none
// hides another; one that overlaps none is as wide as the day.
TEST_F(EventViews, OverlappingEventsShareTheDaysWidthSideBySide)
{
  QtEventWeek view(nullptr, "mWeek");
  view.resize(500, 720);
  view.show();
  QtEventTime* monday = column(view, 2);
  QtEventTime* tuesday = column(view, 3);
  ASSERT_NE(monday, nullptr);
  ASSERT_NE(tuesday, nullptr);
  QtCalendarEvent* holiday = monday->addEvent(1, 0, 0, "Holiday", 24 * 60, false);
  QtCalendarEvent* standUp = monday->addEvent(2, 9, 15, "Stand-up", 30, false);
  QtCalendarEvent* review = monday->addEvent(3, 9, 30, "Review", 60, false);
  QtCalendarEvent* alone = tuesday->addEvent(4, 9, 0, "Dentist", 60, false);
  saveScreenshot(view, "week-with-overlapping-events");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "after a resize" : "as added");
    int const third = monday->width() / 3;
    EXPECT_EQ(holiday->x(), 0);
    EXPECT_NEAR(holiday->width(), third, 1);
    EXPECT_NEAR(standUp->x(), third, 1);
    EXPECT_NEAR(review->x(), 2 * third, 1);
    EXPECT_NEAR(review->width(), third, 1);
    EXPECT_EQ(holiday->height(), 720);
    EXPECT_EQ(alone->x(), 0);
    EXPECT_EQ(alone->width(), tuesday->width());
    view.resize(800, 720);
    QCoreApplication::processEvents();
  }
}

TEST_F(EventViews, HourLabelsReadTwelveHourTimes)
{
  QtEventWeek view(nullptr, "mWeek");
  QSignalSpy asked(&view, &QtEventWeek::newTimeEvent);
  QtEventTime* times = column(view, 0);
  struct
  {
    char const* name;
    char const* hour;
    char const* suffix;
    QTime time;
  } const cases[] = {{"12 am", "12", " am", QTime(0, 0)}, {"8 am", "8", " 00", QTime(8, 0)},
                     {"12 pm", "12", " pm", QTime(12, 0)}, {"1 pm", "1", " 00", QTime(13, 0)},
                     {"11 pm", "11", " 00", QTime(23, 0)}};
  for (auto const& c : cases)
  {
    auto* label = times->findChild<QtEventTimeLabel*>(QString::fromLatin1(c.name));
    ASSERT_NE(label, nullptr) << c.name;
    EXPECT_EQ(label->hourLabel()->text(), QString::fromLatin1(c.hour));
    EXPECT_EQ(label->suffixLabel()->text(), QString::fromLatin1(c.suffix));
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().at(0).value<QTime>(), c.time) << c.name;
    EXPECT_EQ(asked.last().at(1).value<QDate*>(), nullptr);
  }
  EXPECT_EQ(times->findChildren<QtEventTimeLabel*>().size(), 24);
}

TEST_F(EventViews, WeekRowsAcrossMonthEnds)
{
  // August 2007 starts on a Wednesday and has 31 days; the 30-day month is November 2006.
  QWidget headerHost;
  QObjectList headers;
  QGridLayout* grid = QtEventWeek::CreateColumns(&headerHost, QtEventWeek::Weekly, &headers);
  delete grid;
  ASSERT_EQ(headers.size(), 7);
  QtEventWeek view(nullptr, "mWeek");
  view.updateCurrentWeek(QDate(2007, 8, 1), 1, 4, headers, false);
  EXPECT_EQ(headerTexts(headers), (QStringList{"Sun (Jul 29)", "Mon (Jul 30)", "Tue (Jul 31)", "Wed (1)", "Thu (2)",
                                               "Fri (3)", "Sat (4)"}));
  EXPECT_EQ(column(view, 1)->backgroundImage(), QStringLiteral("dayBackgroundOutOfRange.png"));
  EXPECT_EQ(column(view, 3)->backgroundImage(), QStringLiteral("dayBackgroundOutOfRange.png"));
  EXPECT_EQ(column(view, 4)->backgroundImage(), QStringLiteral("dayBackground.png"));
  EXPECT_EQ(column(view, 1)->getDate(), QDate(2007, 7, 29));
  // Only the day of the month is compared.
  EXPECT_EQ(view.getDate(30), column(view, 2));
  // Sunday and Saturday are shown with the weekdays: every day of the row is the week's.
  EXPECT_FALSE(column(view, 1)->isHidden());
  EXPECT_FALSE(column(view, 7)->isHidden());
  for (QObject* header : headers)
    EXPECT_FALSE(static_cast<QPushButton*>(header)->isHidden());

  // November 2006 starts on a Wednesday: its last row 26-30 runs into December.
  setToday(QDate(2006, 11, 28));
  view.updateCurrentWeek(QDate(2006, 11, 1), 26, 30, headers, true);
  EXPECT_EQ(headerTexts(headers), (QStringList{"Sun (26)", "Mon (27)", "Tue (28)", "Wed (29)", "Thu (30)",
                                               "Fri (Dec 1)", "Sat (Dec 2)"}));
  EXPECT_EQ(column(view, 3)->backgroundImage(), QStringLiteral("dayBackgroundCurrent.png"));
  EXPECT_EQ(column(view, 5)->backgroundImage(), QStringLiteral("dayBackground.png"));
  EXPECT_EQ(column(view, 6)->backgroundImage(), QStringLiteral("dayBackgroundOutOfRange.png"));
  EXPECT_EQ(column(view, 7)->backgroundImage(), QStringLiteral("dayBackgroundOutOfRange.png"));

  // The day view alone takes a date.
  QDate day(2006, 11, 28);
  view.updateCurrentDate(day, headers);
  EXPECT_EQ(headerTexts(headers).first(), QStringLiteral("Sun (26)"));
  QObjectList dayHeaders;
  delete QtEventWeek::CreateColumns(&headerHost, QtEventWeek::Daily, &dayHeaders);
  ASSERT_EQ(dayHeaders.size(), 1);
  EXPECT_EQ(static_cast<QPushButton*>(dayHeaders.first())->text(), QStringLiteral("Tue"));
  QtEventWeek dayView(nullptr, QtEventWeek::Daily, nullptr, "mDay");
  dayView.updateCurrentDate(day, dayHeaders);
  EXPECT_EQ(static_cast<QPushButton*>(dayHeaders.first())->text(), QStringLiteral("Tue (Nov 28, 2006)"));
  EXPECT_EQ(dayView.getDate(28), column(dayView, 1));
  EXPECT_EQ(column(dayView, 1)->backgroundImage(), QStringLiteral("dayBackgroundCurrent.png"));
}

class NavigationPanel : public EventViews
{
protected:
  std::unique_ptr<QtEventCalendarNavPanel> makePanel(bool compact = false)
  {
    auto panel = std::make_unique<QtEventCalendarNavPanel>(nullptr, compact);
    panel->initialize();
    panel->resize(760, 560);
    panel->show();
    return panel;
  }
};

TEST_F(NavigationPanel, OpensOnTodaysMonthWeekAndDay)
{
  auto panel = makePanel();
  EXPECT_EQ(panel->currentMonth(), 11);
  EXPECT_EQ(panel->currentYear(), 2007);
  EXPECT_EQ(panel->mYear->count(), 6);
  EXPECT_EQ(panel->mYear->itemText(0), QStringLiteral("2004"));
  EXPECT_EQ(panel->mYear->itemText(5), QStringLiteral("2009"));
  auto const* years = qobject_cast<QIntValidator const*>(panel->mYear->lineEdit()->validator());
  ASSERT_NE(years, nullptr);
  EXPECT_EQ(years->top(), 2010);
  EXPECT_EQ(panel->mDay->currentText(), QStringLiteral("14"));
  EXPECT_EQ(panel->mDay->count(), 30);
  EXPECT_EQ(panel->mWeek->currentText(), QStringLiteral("11-17"));
  EXPECT_TRUE(panel->doesDayFallWithinWeek(14));
  EXPECT_FALSE(panel->doesDayFallWithinWeek(18));
  EXPECT_TRUE(panel->monthlyView()->isVisible());
  EXPECT_FALSE(panel->weeklyView()->isVisible());
  EXPECT_EQ(panel->monthlyView()->objectName(), QStringLiteral("mMonthlyView"));
  QApplication::processEvents();
  saveScreenshot(*panel, "monthly");

  panel->mWeeklyButton->click();
  EXPECT_TRUE(panel->weeklyView()->isVisible());
  EXPECT_FALSE(panel->monthlyView()->isVisible());
  EXPECT_TRUE(panel->mWeek->isVisible());
  EXPECT_FALSE(panel->mDay->isVisible());
  EXPECT_EQ(headerTexts(panel->weeklyColumns()).at(3), QStringLiteral("Wed (14)"));
  EXPECT_EQ(panel->weeklyScrollView()->verticalScrollBar()->value(), 240);
  QApplication::processEvents();
  saveScreenshot(*panel, "weekly");

  // A day number in the month grid opens the day view.
  panel->mMonthlyButton->click();
  emit panel->monthlyView()->gotoDay(22);
  EXPECT_TRUE(panel->mDailyButton->isChecked());
  EXPECT_TRUE(panel->dailyView()->isVisible());
  EXPECT_EQ(headerTexts(panel->dailyColumns()).first(), QStringLiteral("Thu (Nov 22, 2007)"));
  QApplication::processEvents();
  saveScreenshot(*panel, "daily");

  // Next on the last day stays there and refreshes.
  panel->mDay->setCurrentIndex(29);
  panel->mNext->click();
  EXPECT_EQ(panel->mDay->currentText(), QStringLiteral("30"));
  panel->mPrevious->click();
  EXPECT_EQ(panel->mDay->currentText(), QStringLiteral("29"));
  EXPECT_EQ(headerTexts(panel->dailyColumns()).first(), QStringLiteral("Thu (Nov 29, 2007)"));
}

// The day and week views take the room they get: shown wide and then narrow, they never keep the
// panel wider, and each day's header stays as wide as its column and above it.
TEST_F(NavigationPanel, DayAndWeekViewsFitTheRoomTheyGet)
{
  auto panel = makePanel();
  for (int width : {1500, 640, 1000, 600}) {
    panel->resize(width, 560);
    for (QAbstractButton* view : {panel->mDailyButton, panel->mWeeklyButton, panel->mDailyButton, panel->mMonthlyButton}) {
      view->click();
      QApplication::processEvents();
      EXPECT_EQ(panel->width(), width) << view->text().toStdString();
      EXPECT_LE(panel->minimumSizeHint().width(), 600) << view->text().toStdString() << " at " << width;
    }
    panel->mWeeklyButton->click();
    QApplication::processEvents();
    for (int day : {2, 4, 6}) {
      QWidget const* const cell = column(*panel->weeklyView(), day);
      auto const* const header = static_cast<QWidget const*>(panel->weeklyColumns().at(day - 1));
      EXPECT_NEAR(header->width(), cell->width(), 1) << width << ", column " << day;
      EXPECT_NEAR(header->mapTo(panel.get(), QPoint()).x(), cell->mapTo(panel.get(), QPoint()).x(), 1)
        << width << ", column " << day;
    }
  }
  saveScreenshot(*panel, "weekly-narrow");
}

TEST_F(NavigationPanel, NextAndPreviousCrossYearsWithinTheList)
{
  auto panel = makePanel();
  panel->mMonth->setCurrentIndex(11);
  panel->mYear->setCurrentIndex(5);
  panel->mNext->click();
  EXPECT_EQ(panel->currentMonth(), 12);
  EXPECT_EQ(panel->currentYear(), 2009);

  panel->mYear->setCurrentIndex(3);
  panel->mNext->click();
  EXPECT_EQ(panel->currentMonth(), 1);
  EXPECT_EQ(panel->currentYear(), 2008);
  panel->mPrevious->click();
  EXPECT_EQ(panel->currentMonth(), 12);
  EXPECT_EQ(panel->currentYear(), 2007);
  EXPECT_EQ(panel->mWeek->itemText(panel->mWeek->count() - 1), QStringLiteral("Dec 30, 2007 - Jan 5, 2008"));
  // The week chosen by that text is the month's days 30 and 31, shown to Saturday 5 January.
  panel->mWeeklyButton->click();
  panel->mWeek->setCurrentIndex(panel->mWeek->count() - 1);
  panel->weekActivated(panel->mWeek->currentIndex());
  EXPECT_TRUE(panel->doesDayFallWithinWeek(31));
  EXPECT_FALSE(panel->doesDayFallWithinWeek(29));
  EXPECT_EQ(headerTexts(panel->weeklyColumns()).first(), QStringLiteral("Sun (30)"));
  EXPECT_EQ(headerTexts(panel->weeklyColumns()).last(), QStringLiteral("Sat (Jan 5)"));
  EXPECT_EQ(column(*panel->weeklyView(), 2)->backgroundImage(), QStringLiteral("dayBackground.png"));
  EXPECT_EQ(column(*panel->weeklyView(), 3)->backgroundImage(), QStringLiteral("dayBackgroundOutOfRange.png"));
  panel->mMonthlyButton->click();

  panel->mMonth->setCurrentIndex(0);
  panel->mYear->setCurrentIndex(0);
  panel->mPrevious->click();
  EXPECT_EQ(panel->currentMonth(), 1);
  EXPECT_EQ(panel->currentYear(), 2004);
}

TEST_F(NavigationPanel, MonthChangeKeepsTheDayOrFallsBackToToday)
{
  setToday(QDate(2007, 10, 30));
  auto panel = makePanel();
  panel->mDay->setCurrentIndex(30);
  panel->mMonth->setCurrentIndex(10);
  panel->monthActivated(10);
  EXPECT_EQ(panel->mDay->currentText(), QStringLiteral("30"));
  panel->mDay->setCurrentIndex(11);
  panel->mMonth->setCurrentIndex(1);
  panel->monthActivated(1);
  EXPECT_EQ(panel->mDay->currentText(), QStringLiteral("12"));

  // A day typed that the month does not have leaves the views without a date, and nothing breaks;
  // the day view opens on today, 30 October.
  panel->mDailyButton->click();
  EXPECT_EQ(headerTexts(panel->dailyColumns()).first(), QStringLiteral("Tue (Oct 30, 2007)"));
  panel->mDay->setEditText(QString());
  panel->mDay->setEditText(QStringLiteral("0"));
  EXPECT_TRUE(panel->dailyView()->days().isEmpty() == false);
  panel->mDay->setEditText(QStringLiteral("12"));
  EXPECT_EQ(headerTexts(panel->dailyColumns()).first(), QStringLiteral("Fri (Oct 12, 2007)"));

  auto compact = makePanel(true);
  compact->displayDay(3);
  EXPECT_FALSE(compact->mDailyButton->isChecked());
  EXPECT_EQ(compact->monthlyView()->getDate(1)->eventView(), nullptr);
}

} // namespace
