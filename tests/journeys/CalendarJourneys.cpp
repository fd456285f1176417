// The calendar's journeys: a new event made from the menu and one made by a double click on a day
// are on their days in the month, week and day views in the order of their starts, at the
// calendar centre, and there again once the program and the service have started again; switching
// the views keeps the window on the screen.
#include "tests/journeys/support/Journey.h"

#include "controls/QtCalendarEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventDateLabel.h"
#include "controls/QtEventTime.h"
#include "controls/QtEventWeek.h"
#include "controls/QtTimeEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

namespace
{
// The events of the member's "Work", as the calendar centre answers them.
std::string const kWorkEvents =
  "/serverComm?expert=QuenbyCentre&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0";
// The day of the month on which the demonstration's "Month close" (2pm, "Work") and "Movie night"
// (6pm, "Family") are.
constexpr int kBusyDay = 28;

// The texts of the events a cell shows, top to bottom.
QStringList shownIn(QWidget const* cell)
{
  QStringList texts;
  if (!cell || !cell->isVisible())
    return texts;
  QList<QtCalendarEvent*> events = cell->findChildren<QtCalendarEvent*>();
  events.erase(std::remove_if(events.begin(), events.end(), [](QtCalendarEvent* e) { return !e->isVisible(); }),
               events.end());
  std::stable_sort(events.begin(), events.end(), [cell](QtCalendarEvent* a, QtCalendarEvent* b) {
    return a->mapTo(cell, QPoint()).y() < b->mapTo(cell, QPoint()).y();
  });
  for (QtCalendarEvent* event : events)
    texts << event->text();
  return texts;
}

// The month view's cell of that day of the shown month.
QtEventDate* monthCell(QWidget& main, int day)
{
  for (QtEventDate* cell : main.findChildren<QtEventDate*>())
    if (cell->isVisible() && cell->inMonth() && cell->dayOfMonth() == day)
      return cell;
  return nullptr;
}

// Whether each text comes in the list, and in this order.
bool inOrder(QStringList const& shown, QStringList const& texts)
{
  qsizetype at = -1;
  for (QString const& text : texts) {
    qsizetype const found = shown.indexOf(text);
    if (found <= at)
      return false;
    at = found;
  }
  return true;
}
} // namespace

class CalendarJourney : public Journey
{
protected:
  QtEventDate& dayInTheMonth(QMainWindow& main, int day)
  {
    QtEventDate* found = nullptr;
    waitFor([&] { return (found = monthCell(main, day)) != nullptr; }, "the month's day " + std::to_string(day));
    return *found;
  }

  void openTheCalendar(QMainWindow& main)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("ZorbelDazizuzo"));
  }

  // Fills the open event details window with the name and the time and saves it with OK.
  void enterTheEvent(QString const& name, QString const& time)
  {
    QWidget& details = window(QStringLiteral("Event Details"));
    type(named<QLineEdit>(QStringLiteral("mEventName"), &details), name);
    auto& startsAt = named<QtTimeEdit>(QStringLiteral("mEventTime"), &details);
    type(startsAt, time);
    type(named<QLineEdit>(QStringLiteral("mTaskName_2"), &details), QStringLiteral("Springfield"));
    step("event-" + name.toStdString());
    if (startsAt.time().toString(QStringLiteral("h:mm AP")) != time)
      stop("the time field shows " + startsAt.text().toStdString() + " after " + time.toStdString() + " was typed");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the event details");
  }

  // Waits until the month view's cell of the day lists the texts in this order.
  void waitForMonth(QMainWindow& main, int day, QStringList const& texts)
  {
    waitFor([&] { return inOrder(shownIn(monthCell(main, day)), texts); },
            "the month's day " + std::to_string(day) + " listing " + texts.join(QStringLiteral(", ")).toStdString());
  }

  // Waits until the week or day view's column of the day shows the names in this order; a day the
  // week view does not show (a Saturday or Sunday) is not looked at there.
  void waitForTimeView(QString const& viewName, int day, QStringList const& names)
  {
    auto& view = named<QtEventWeek>(viewName);
    QtEventTime* const column = view.getDate(day);
    if (!column)
      stop("the " + viewName.toStdString() + " has no column for day " + std::to_string(day));
    if (!column->isVisible())
      return;
    waitFor([&] { return inOrder(shownIn(column), names); },
            viewName.toStdString() + " showing " + names.join(QStringLiteral(", ")).toStdString() + " on day " +
              std::to_string(day));
  }

  // Chooses the week of the day in the week chooser, as the user picks it from its list.
  void chooseWeekOf(QMainWindow& main, int day)
  {
    auto& weeks = named<QComboBox>(QStringLiteral("mWeek"), &main);
    QString week;
    for (int i = 0; i < weeks.count() && week.isEmpty(); ++i) {
      QStringList const ends = weeks.itemText(i).split(QLatin1Char('-'));
      if (ends.size() == 2 && ends.at(0).toInt() <= day && day <= ends.at(1).toInt())
        week = weeks.itemText(i);
    }
    if (week.isEmpty())
      stop("no week of day " + std::to_string(day) + " to choose");
    click(weeks);
    clickRow(listWith(week), week);
    waitFor([&] { return weeks.currentText() == week; }, "the week " + week.toStdString() + " chosen");
  }
};

TEST_F(CalendarJourney, NewEventsAreOnTheirDaysInEveryViewInTimeOrderAndAfterARestart)
{
  ASSERT_EQ(askService(kWorkEvents).find("Lunch with Ann"), std::string::npos);
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    clickRow(listWith(QStringLiteral("Work"), &main), QStringLiteral("Work"));
    step("work-chosen");
    // Today, as the day view's chooser (hidden while the month shows) holds it.
    auto const* const days = main.findChild<QComboBox*>(QStringLiteral("mDay"));
    int const today = days ? days->currentText().toInt() : 0;
    if (today < 1)
      stop("no day of today in the calendar's day chooser");

    // From the menu: today, at the time typed.
    chooseMenu(main, {QStringLiteral("ZorbelDazizuzo"), QStringLiteral("New Event...")});
    enterTheEvent(QStringLiteral("Lunch with Ann"), QStringLiteral("10:00 AM"));
    waitForMonth(main, today, {QStringLiteral("10am Lunch with Ann")});
    step("menu-event-in-the-month");

    // By a double click on a day: between the day's two events.
    doubleClick(dayInTheMonth(main, kBusyDay));
    enterTheEvent(QStringLiteral("Tea with Ben"), QStringLiteral("3:00 PM"));
    QStringList const busyDay{QStringLiteral("2pm Month close"), QStringLiteral("3pm Tea with Ben"),
                              QStringLiteral("6pm Movie night")};
    waitForMonth(main, kBusyDay, busyDay);
    step("day-event-in-the-month");

    click(QStringLiteral("Weekly"), &main);
    waitForTimeView(QStringLiteral("mWeeklyView"), today, {QStringLiteral("Lunch with Ann")});
    step("menu-event-in-the-week");
    chooseWeekOf(main, kBusyDay);
    QStringList const busyNames{QStringLiteral("Month close"), QStringLiteral("Tea with Ben"),
                                QStringLiteral("Movie night")};
    waitForTimeView(QStringLiteral("mWeeklyView"), kBusyDay, busyNames);
    step("day-event-in-the-week");

    click(QStringLiteral("Monthly"), &main);
    click(*dayInTheMonth(main, today).dayLabel());
    waitForTimeView(QStringLiteral("mDailyView"), today, {QStringLiteral("Lunch with Ann")});
    step("menu-event-in-the-day");
    click(QStringLiteral("Monthly"), &main);
    click(*dayInTheMonth(main, kBusyDay).dayLabel());
    waitForTimeView(QStringLiteral("mDailyView"), kBusyDay, busyNames);
    step("day-event-in-the-day");

    waitFor(
      [&] {
        std::string const work = askService(kWorkEvents);
        return work.find("Lunch with Ann") != std::string::npos && work.find("Tea with Ben") != std::string::npos;
      },
      "both events among Work's at the calendar centre");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  std::string const kept = askService(kWorkEvents);
  EXPECT_NE(kept.find("Lunch with Ann"), std::string::npos);
  EXPECT_NE(kept.find("Tea with Ben"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheNewEventsAreThereAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(CalendarJourney, DISABLED_TheNewEventsAreThereAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      auto const* const days = main.findChild<QComboBox*>(QStringLiteral("mDay"));
      int const today = days ? days->currentText().toInt() : 0;
      waitForMonth(main, today, {QStringLiteral("10am Lunch with Ann")});
      waitForMonth(main, kBusyDay,
                   {QStringLiteral("2pm Month close"), QStringLiteral("3pm Tea with Ben"),
                    QStringLiteral("6pm Movie night")});
      step("both-events-after-the-restart");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(CalendarJourney, SwitchingTheViewsKeepsTheWindowOnTheScreen)
{
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    QRect const screen = main.screen()->availableGeometry();
    int const width = main.width();
    for (QString const& view : {QStringLiteral("Daily"), QStringLiteral("Monthly"), QStringLiteral("Weekly"),
                               QStringLiteral("Daily"), QStringLiteral("Monthly")}) {
      click(view, &main);
      waitFor([&] { return named<QAbstractButton>(QStringLiteral("m") + view + QStringLiteral("Button"), &main).isChecked(); },
              "the " + view.toStdString() + " view");
      step("view-" + view.toStdString());
      EXPECT_TRUE(screen.contains(main.frameGeometry())) << view.toStdString() << ": the window lies beyond the screen";
      EXPECT_EQ(main.width(), width) << view.toStdString();
    }
  });
}
