// The month event calendar: its cells, week rows, event labels and new-event entry.
#include "controls/QtCalendarEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventDateEntry.h"
#include "controls/QtEventDateLabel.h"
#include "controls/QtTimeEdit.h"
#include "controls/WeekChooser.h"

#include "utility/PTime.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QDateTime>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class MonthEventCalendar : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    PTime::SetClockOverride(QDateTime(QDate(2007, 11, 14), QTime(12, 0)).toSecsSinceEpoch());
  }

  void TearDown() override
  {
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
  }

  static QtEventDate* cell(QtEventCalendar& calendar, int row, int column)
  {
    return calendar.findChild<QtEventDate*>(QtEventDate::GetName(row, column));
  }

  static QStringList items(QComboBox& combo)
  {
    QStringList result;
    for (int i = 0; i < combo.count(); ++i)
      result << combo.itemText(i);
    return result;
  }
};

struct MonthCase
{
  int year, month;
  QStringList weeks;
  int firstRow, firstColumn, lastDay, lastRow, lastColumn;
};

TEST_F(MonthEventCalendar, SixWeekRowsShowEveryDayOfTheEdgeMonths)
{
  QtEventCalendar calendar(nullptr, "mCalendar", false);
  QComboBox weeks;
  MonthCase const cases[] = {
    // 31 days from a Saturday: days 30 and 31 fill the sixth row, whose week ends in the next year.
    {2007, 12, {"Nov 25 - Dec 1", "2-8", "9-15", "16-22", "23-29", "Dec 30, 2007 - Jan 5, 2008"}, 2, 6, 31, 7, 1},
    // 30 days from a Saturday: day 30 alone in the sixth row.
    {2007, 9, {"Aug 26 - Sep 1", "2-8", "9-15", "16-22", "23-29", "Sep 30 - Oct 6"}, 2, 6, 30, 7, 0},
    // 31 days from a Friday.
    {2008, 8, {"Jul 27 - Aug 2", "3-9", "10-16", "17-23", "24-30", "Aug 31 - Sep 6"}, 2, 5, 31, 7, 0},
    // 31 days from a Tuesday: the last week is shown Sunday 27 December to Saturday 2 January.
    {2026, 12, {"Nov 29 - Dec 5", "6-12", "13-19", "20-26", "Dec 27, 2026 - Jan 2, 2027"}, 2, 2, 31, 6, 4},
    // 31 days from a Friday: the first week begins in the year before.
    {2027, 1, {"Dec 27, 2026 - Jan 2, 2027", "3-9", "10-16", "17-23", "24-30", "Jan 31 - Feb 6"}, 2, 5, 31, 7, 0},
    // 28 days from a Sunday: four rows, no items for the empty ones.
    {2009, 2, {"1-7", "8-14", "15-21", "22-28"}, 2, 0, 28, 5, 6},
  };
  for (MonthCase const& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    calendar.updateDatesForMonth(c.year, c.month, &weeks);
    EXPECT_EQ(items(weeks), c.weeks);
    EXPECT_EQ(weeks.currentIndex(), 0);
    // Whatever the text, the items keep the month's days of their rows, every day once.
    int next = 1;
    for (int i = 0; i < weeks.count(); ++i)
    {
      WeekChooser::Days const days = WeekChooser::DaysOf(weeks, i);
      EXPECT_EQ(days.first, next) << i;
      EXPECT_GE(days.last, days.first) << i;
      next = days.last + 1;
    }
    EXPECT_EQ(next, c.lastDay + 1);
    EXPECT_EQ(calendar.getDate(1), cell(calendar, c.firstRow, c.firstColumn));
    EXPECT_EQ(calendar.getDate(c.lastDay), cell(calendar, c.lastRow, c.lastColumn));
    EXPECT_EQ(calendar.getDate(c.lastDay)->date(), QDate(c.year, c.month, c.lastDay));
    EXPECT_EQ(calendar.getDate(c.lastDay + 1), nullptr);
    if (c.firstColumn > 0)
    {
      EXPECT_EQ(cell(calendar, 2, 0)->dayOfMonth(), -1);
    }
  }
  EXPECT_FALSE(cell(calendar, 7, 0)->inMonth());
  EXPECT_EQ(cell(calendar, 7, 0)->palette().color(QPalette::Window), QColor(QStringLiteral("#EAE5DA")));
  EXPECT_EQ(calendar.findChildren<QtEventDate*>().size(), 42);
}

TEST_F(MonthEventCalendar, TodaysWeekIsSelectedAndTodaysCellMarked)
{
  QtEventCalendar calendar(nullptr, "mCalendar", false);
  QComboBox weeks;
  calendar.updateDatesForMonth(2007, 11, &weeks);
  EXPECT_EQ(items(weeks), (QStringList{"Oct 28 - Nov 3", "4-10", "11-17", "18-24", "Nov 25 - Dec 1"}));
  EXPECT_EQ(weeks.currentText(), QStringLiteral("11-17"));
  QtEventDate* today = calendar.getDate(14);
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->objectName(), QStringLiteral("r4,c3"));
  EXPECT_EQ(today->palette().color(QPalette::Window), QColor(QStringLiteral("#fffcc6")));

  // A cell that showed today, emptied by another month, is shaded as outside the month.
  PTime::SetClockOverride(QDateTime(QDate(2007, 11, 2), QTime(12, 0)).toSecsSinceEpoch());
  calendar.updateDatesForMonth(2007, 11, &weeks);
  EXPECT_EQ(weeks.currentText(), QStringLiteral("Oct 28 - Nov 3"));
  QtEventDate* second = calendar.getDate(2);
  EXPECT_EQ(second->palette().color(QPalette::Window), QColor(QStringLiteral("#fffcc6")));
  calendar.updateDatesForMonth(2007, 12, &weeks);
  EXPECT_FALSE(second->inMonth());
  EXPECT_EQ(second->palette().color(QPalette::Window), QColor(QStringLiteral("#EAE5DA")));
  calendar.resize(700, 520);
  calendar.show();
  saveScreenshot(calendar, "december-2007");
}

TEST_F(MonthEventCalendar, EventsCarryTwelveHourTimesAndAreCountedOnce)
{
  QtEventCalendar calendar(nullptr, "mCalendar", false);
  calendar.updateDatesForMonth(2007, 11, nullptr);
  struct
  {
    int hour, minute;
    char const* label;
  } const cases[] = {{0, 5, "12:05am Breakfast"}, {9, 30, "9:30am Breakfast"}, {12, 0, "12pm Breakfast"},
                     {14, 0, "2pm Breakfast"},    {23, 59, "11:59pm Breakfast"}};
  long id = 1;
  for (auto const& c : cases)
    EXPECT_EQ(calendar.getDate(22)->addEvent(id++, c.hour, c.minute, "Breakfast", false)->text(),
              QString::fromLatin1(c.label));
  calendar.getDate(14)->addEvent(7, 10, 0, "Review", true);
  EXPECT_EQ(calendar.getDate(22)->eventCount(), 5);
  calendar.resize(700, 520);
  calendar.show();
  saveScreenshot(calendar, "november-2007-with-events");

  EXPECT_EQ(calendar.removeAllEventsOn(31), 0);
  EXPECT_EQ(calendar.removeAllEvents(), 6);
  EXPECT_EQ(calendar.getDate(22)->eventCount(), 0);
}

// Labels added to a shown day are laid out together once the events are handled, in the order
// added; the list keeps no trace of labels taken out, so it can be filled again.
TEST_F(MonthEventCalendar, LabelsOfAShownDayAreLaidOutTogetherAndLeaveNoTrace)
{
  QtEventCalendar calendar(nullptr, "mCalendar", false);
  calendar.updateDatesForMonth(2007, 11, nullptr);
  calendar.resize(700, 520);
  calendar.show();
  QApplication::processEvents();
  QtEventDate* const day = calendar.getDate(22);
  QLayout* const list = day->eventBox()->layout();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<QtCalendarEvent*> labels;
    for (long id = 1; id <= 3; ++id)
      labels.push_back(day->addEvent(id, 9, 0, "Meeting", false));
    QApplication::processEvents();
    EXPECT_EQ(list->count(), 4) << "three labels and the stretch";
    for (QtCalendarEvent* label : labels)
      EXPECT_TRUE(label->isVisible());
    EXPECT_LT(labels[0]->y(), labels[1]->y());
    EXPECT_LT(labels[1]->y(), labels[2]->y());
    EXPECT_GT(labels[0]->height(), 0);
    EXPECT_EQ(day->removeAllEvents(), 3);
    QApplication::processEvents();
    EXPECT_EQ(list->count(), 1);
  }
}

TEST_F(MonthEventCalendar, DayLabelsAndDoubleClicksAskTheOwner)
{
  QtEventCalendar calendar(nullptr, "mCalendar", false);
  calendar.updateDatesForMonth(2007, 11, nullptr);
  calendar.resize(700, 520);
  calendar.show();
  QSignalSpy gotoDay(&calendar, &QtEventCalendar::gotoDay);
  QSignalSpy addEvent(&calendar, &QtEventCalendar::addEvent);
  QtEventDate* day = calendar.getDate(22);
  QTest::mouseClick(day->dayLabel(), Qt::LeftButton);
  ASSERT_EQ(gotoDay.size(), 1);
  EXPECT_EQ(gotoDay.at(0).at(0).toInt(), 22);
  QTest::mouseDClick(day, Qt::LeftButton);
  ASSERT_EQ(addEvent.size(), 1);
  EXPECT_EQ(addEvent.at(0).at(0).toInt(), 22);

  // The context menu offers a new event on the day.
  QTest::mouseClick(day->dayLabel(), Qt::RightButton);
  QMenu* menu = day->dayLabel()->findChild<QMenu*>(QStringLiteral("Event Date Label Menu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("New Event On This Day"));
  menu->actions().at(0)->trigger();
  menu->hide();
  EXPECT_EQ(addEvent.size(), 2);

  // Presses on an empty label are ignored.
  QTest::mouseClick(cell(calendar, 2, 0)->dayLabel(), Qt::LeftButton);
  EXPECT_EQ(gotoDay.size(), 1);
  EXPECT_EQ(calendar.removeAllEventsOn(0), 0);
}

TEST_F(MonthEventCalendar, CompactCalendarHasLetterHeadingsAndNoLists)
{
  QtEventCalendar calendar(nullptr, "mMini", true);
  calendar.updateDatesForMonth(2007, 11, nullptr);
  auto* sunday = calendar.findChild<QPushButton*>(QStringLiteral("Sun"));
  ASSERT_NE(sunday, nullptr);
  EXPECT_EQ(sunday->text(), QStringLiteral("S"));
  EXPECT_EQ(calendar.findChild<QPushButton*>(QStringLiteral("Thu"))->text(), QStringLiteral("T"));
  EXPECT_EQ(calendar.getDate(1)->eventView(), nullptr);
  EXPECT_EQ(calendar.findChildren<QScrollArea*>().size(), 0);
  calendar.resize(200, 150);
  calendar.show();
  saveScreenshot(calendar, "compact");
}

// A month view that takes drops on days of the month, as the calendar windows do.
class DropTakingCalendar : public QtEventCalendar
{
public:
  using QtEventCalendar::QtEventCalendar;
  bool draggin(QtEventDate* date, QDragEnterEvent* event) override
  {
    if (!date->inMonth())
      return false;
    event->acceptProposedAction();
    return true;
  }
  bool dropped(QtEventDate* date, QDropEvent* event) override
  {
    droppedOn = date->dayOfMonth();
    droppedText = event->mimeData()->text();
    return true;
  }
  int droppedOn = 0;
  QString droppedText;
};

TEST_F(MonthEventCalendar, DragsAndDropsGoToTheOwnersHooksAndHoverLightsTheList)
{
  DropTakingCalendar calendar(nullptr, "mCalendar", false);
  calendar.updateDatesForMonth(2007, 11, nullptr);
  calendar.resize(700, 520);
  calendar.show();
  QMimeData data;
  data.setText(QStringLiteral("event 42"));
  QWidget* viewport = calendar.getDate(20)->eventView()->viewport();
  QDragEnterEvent enter(QPoint(5, 20), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 20), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  EXPECT_EQ(calendar.droppedOn, 20);
  EXPECT_EQ(calendar.droppedText, QStringLiteral("event 42"));
  QDragEnterEvent outside(QPoint(5, 20), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cell(calendar, 2, 0)->eventView()->viewport(), &outside);
  EXPECT_FALSE(outside.isAccepted());

  // The base grid takes no drops.
  QtEventCalendar plain(nullptr, "mPlain", false);
  plain.updateDatesForMonth(2007, 11, nullptr);
  QDragEnterEvent refused(QPoint(5, 20), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(plain.getDate(20)->eventView()->viewport(), &refused);
  EXPECT_FALSE(refused.isAccepted());

  // The pointer over a day of the month lights its list and lets its scroll bar show when needed.
  QtEventDate* day = calendar.getDate(20);
  QEnterEvent in(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(day, &in);
  EXPECT_TRUE(day->hovered());
  EXPECT_EQ(day->eventView()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  saveScreenshot(calendar, "hovered");
  QEvent out(QEvent::Leave);
  QApplication::sendEvent(day, &out);
  EXPECT_FALSE(day->hovered());
  EXPECT_EQ(day->eventView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(MonthEventCalendar, NewEventEntrySplitsTimeAndText)
{
  QtEventDateEntry entry(nullptr, "mEntry");
  struct
  {
    char const* typed;
    QTime time;
    char const* text;
  } const cases[] = {{"10:30 Meeting", QTime(10, 30), "Meeting"},
                     {"10:30pm Lunch with clients", QTime(22, 30), "Lunch with clients"},
                     {"09:15", QTime(9, 15), ""},
                     // As in Qt 3's text form, unreadable digits count as 0: a first word passes as a time.
                     {"lunch with clients", QtTimeEdit::FromString(QStringLiteral("lunch")), "with clients"},
                     {"", QTime(), ""}};
  for (auto const& c : cases)
  {
    entry.setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(entry.time(), c.time) << c.typed;
    EXPECT_EQ(entry.text(), QString::fromLatin1(c.text)) << c.typed;
  }
  QSignalSpy cancel(&entry, &QtEventDateEntry::cancelEvent);
  QTest::keyClick(&entry, Qt::Key_Escape);
  EXPECT_EQ(cancel.size(), 1);
}

} // namespace
