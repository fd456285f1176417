// The calendar's journeys: a new event made from the menu and one made by a double click on a day,
// with no calendar chosen, go to the member's default calendar and are on their days in the month,
// week and day views in the order of their starts; an event dragged to another day moves there; a
// click on an event and View Event open its details; an event retimed and another deleted stay so;
// ann's shared "Team" shows this month and the next. Each is checked at the calendar centre and
// once the program and the service have started again. Switching the views keeps the window on the
// screen.
#include "tests/journeys/support/Journey.h"

#include "calendar/views/ZorbelCalendarEvent.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtDateEdit.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventDateLabel.h"
#include "controls/QtEventTime.h"
#include "controls/QtEventWeek.h"
#include "controls/QtTimeEdit.h"
#include "controls/WeekChooser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace
{
// The events of the member's "Work" and "Family", as the calendar centre answers them.
std::string const kWorkEvents =
  "/serverComm?expert=QuenbyCentre&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0";
std::string const kFamilyEvents =
  "/serverComm?expert=QuenbyCentre&function=getEvents&calendar=Family&owner=demo&lastRevision=&step=0";
// The day of the month on which the demonstration's "Month close" (2pm, "Work") and "Movie night"
// (6pm, "Family") are.
constexpr int kBusyDay = 28;
// Where the first half of the restart journey tells the second the day its new event is on.
constexpr char const* kLunchDay = "VESK_JOURNEY_LUNCH_DAY";
// "Budget review" of "Work", 9am on the 2nd for an hour and a half; no event is on the 6th.
constexpr int kBudgetDay = 2;
constexpr int kFreeDay = 6;
QString const kBudgetReview = QStringLiteral("7:30am Budget review");
// The calendar centre's task of "Budget review", the sample's first event, as the workflow centre
// answers it.
std::string const kBudgetTask = "/serverComm?expert=DadavediVurara&function=getTask&taskID=000007001";
// "Budget review" moved to start at 10am.
QString const kLaterBudgetReview = QStringLiteral("10am Budget review");
// "Client call" of "Work", 2pm on the 4th for an hour.
constexpr int kCallDay = 4;
QString const kClientCall = QStringLiteral("1pm Client call");
// ann's "Team", shared with the member: "Planning" from 8am on the 7th of this month and on the 3rd
// of the next; "Kick-off" of "Work" from 8am on the 1st of the next.
std::string const kTeamEvents =
  "/serverComm?expert=QuenbyCentre&function=getEvents&calendar=Team&owner=ann&lastRevision=&step=0";
constexpr int kPlanningDay = 7;
constexpr int kNextPlanningDay = 3;
QString const kPlanning = QStringLiteral("8am Planning");
QString const kKickOff = QStringLiteral("8am Kick-off");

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

  // Opens "My Calendars" in the calendar tree, as the user does with the arrow key, and waits for
  // the new calendar "Holidays" among them.
  void showMyCalendars(QMainWindow& main)
  {
    QAbstractItemView& tree = listWith(QStringLiteral("My Calendars"), &main);
    clickRow(tree, QStringLiteral("My Calendars"));
    press(QKeySequence(Qt::Key_Right), &main);
    QModelIndex const holidays = row(tree, QStringLiteral("Holidays"));
    waitFor([&] { return tree.visualRect(holidays).isValid(); }, "Holidays shown among My Calendars");
  }

  // Fills the open event details window with the name and the time and saves it with OK; the
  // window names the calendar the event goes to: while he has chosen none, the member's default,
  // the first of his "My Calendars" as the tree lists them, "Family".
  // The day of the month the event is on: the one the details offered (a journey may run across
  // midnight, so that "today" is another day by the time they open).
  int enterTheEvent(QString const& name, QString const& time)
  {
    QWidget& details = window(QStringLiteral("Event Details"));
    int const day = named<QtDateEdit>(QStringLiteral("mEventDate"), &details).date().day();
    QString const calendar = named<QLabel>(QStringLiteral("mCalendarLabel"), &details).text();
    if (calendar != QStringLiteral("Calendar: Family"))
      stop("the event details name the calendar as \"" + calendar.toStdString() + "\"");
    type(named<QLineEdit>(QStringLiteral("mEventName"), &details), name);
    auto& startsAt = named<QtTimeEdit>(QStringLiteral("mEventTime"), &details);
    type(startsAt, time);
    type(named<QLineEdit>(QStringLiteral("mTaskName_2"), &details), QStringLiteral("Springfield"));
    step("event-" + name.toStdString());
    if (startsAt.time().toString(QStringLiteral("h:mm AP")) != time)
      stop("the time field shows " + startsAt.text().toStdString() + " after " + time.toStdString() + " was typed");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the event details");
    return day;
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

  // The event widget that the month's day lists with that text, waited for.
  ZorbelCalendarEvent& eventInTheMonth(QMainWindow& main, int day, QString const& text)
  {
    ZorbelCalendarEvent* found = nullptr;
    waitFor(
      [&] {
        found = nullptr;
        if (QtEventDate* const cell = monthCell(main, day))
          for (ZorbelCalendarEvent* event : cell->findChildren<ZorbelCalendarEvent*>())
            if (event->isVisible() && event->text() == text)
              found = event;
        return found != nullptr;
      },
      "the month's day " + std::to_string(day) + " listing " + text.toStdString());
    return *found;
  }

  // Drags the event of the month's day onto another day with the left button. The event widget
  // starts the drag itself when the pointer leaves it with the button held; Qt's drag loop would
  // then grab the X server's pointer, which the journey's events never reach (see the document
  // journeys), so the widget hands its drag here, and the day's list gets the enter and the drop
  // that the loop delivers, before the button comes up there.
  void dragEvent(QMainWindow& main, int fromDay, QString const& text, int toDay)
  {
    ZorbelCalendarEvent& event = eventInTheMonth(main, fromDay, text);
    QWidget* const list = dayInTheMonth(main, toDay).eventView()->viewport();
    QPoint const dropAt = list->rect().center();
    bool started = false;
    bool accepted = false;
    ZorbelCalendarEvent::SetDragStarter([&](ZorbelCalendarEvent*, QMimeData* data) {
      std::unique_ptr<QMimeData> const dragged(data);
      started = true;
      QDragEnterEvent enter(dropAt, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      enter.setAccepted(false);
      QApplication::sendEvent(list, &enter);
      if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(list, &leave);
        return;
      }
      QDropEvent drop(QPointF(dropAt), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      drop.setAccepted(false);
      QApplication::sendEvent(list, &drop);
      accepted = drop.isAccepted();
    });
    QPoint const pressAt = event.label()->geometry().center();
    QTest::mousePress(&event, Qt::LeftButton, Qt::NoModifier, pressAt);
    QTest::mouseMove(&event, QPoint(pressAt.x(), event.height() + 2 * QApplication::startDragDistance()));
    ZorbelCalendarEvent::SetDragStarter(nullptr);
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, dropAt);
    if (!started)
      stop("no drag started from " + text.toStdString());
    if (!accepted)
      stop("the month's day " + std::to_string(toDay) + " refused the drag of " + text.toStdString());
  }

  // Waits until the month's day no longer lists the text.
  void waitForGoneFromMonth(QMainWindow& main, int day, QString const& text)
  {
    waitFor([&] { return monthCell(main, day) && !shownIn(monthCell(main, day)).contains(text); },
            "the month's day " + std::to_string(day) + " without " + text.toStdString());
  }

  // The event details window open on the event: its name and start as the calendar shows them.
  void expectTheDetailsOf(QString const& name, QString const& startsAt)
  {
    QWidget& details = window(QStringLiteral("Event Details"));
    auto& eventName = named<QLineEdit>(QStringLiteral("mEventName"), &details);
    auto& eventTime = named<QtTimeEdit>(QStringLiteral("mEventTime"), &details);
    waitFor([&] { return eventName.text() == name; }, "the details of " + name.toStdString());
    if (eventTime.time().toString(QStringLiteral("h:mm AP")) != startsAt)
      stop("the details of " + name.toStdString() + " start at " + eventTime.text().toStdString());
  }

  // Opens "Budget review" and waits for its notes; closes it unchanged.
  void expectTheNotes(QMainWindow& main, QString const& notes, char const* picture)
  {
    click(*eventInTheMonth(main, kBudgetDay, kBudgetReview).label());
    expectTheDetailsOf(QStringLiteral("Budget review"), QStringLiteral("7:30 AM"));
    QWidget& details = window(QStringLiteral("Event Details"));
    auto* const field = details.findChild<QTextEdit*>();
    waitFor([&] { return field && field->toPlainText().contains(notes); }, "the event's notes");
    step(picture);
    click(QStringLiteral("Cancel"), &details);
    waitUntilClosed(details, "the event details");
  }

  // Opens the event's menu with the right button and chooses the entry.
  void chooseFromEventMenu(ZorbelCalendarEvent& event, QString const& entryText)
  {
    QTest::mouseClick(event.label(), Qt::RightButton, Qt::NoModifier, event.label()->rect().center());
    auto& menu = named<QMenu>(QStringLiteral("Event Menu"));
    QAction* entry = nullptr;
    for (QAction* action : menu.actions())
      if (action->text() == entryText)
        entry = action;
    if (!entry)
      stop("the event's menu has no " + entryText.toStdString());
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(entry).center());
  }

  // "DueDate <UTC seconds>" of that day of the month the sample was made in, at that local time,
  // as the centre's task of an event holds it.
  static std::string dueDateOn(int day, int hour, int minute)
  {
    QDate const today = QDate::currentDate();
    QDateTime const due(QDate(today.year(), today.month(), day), QTime(hour, minute));
    return "DueDate " + std::to_string(due.toSecsSinceEpoch()) + "\n";
  }

  // Waits until the centre's task of the event holds the text.
  void waitForTheCentre(std::string const& task, std::string const& text)
  {
    waitFor([&] { return askService(task).find(text) != std::string::npos; },
            "the calendar centre's event holding " + text);
  }

  // Chooses the week of the day in the week chooser, as the user picks it from its list.
  void chooseWeekOf(QMainWindow& main, int day)
  {
    auto& weeks = named<QComboBox>(QStringLiteral("mWeek"), &main);
    QString week;
    for (int i = 0; i < weeks.count() && week.isEmpty(); ++i)
      if (WeekChooser::DaysOf(weeks, i).contains(day))
        week = weeks.itemText(i);
    if (week.isEmpty())
      stop("no week of day " + std::to_string(day) + " to choose");
    click(weeks);
    QAbstractItemView& list = listWith(week);
    // The list just opened takes a click within the desktop's double-click time for the end of the
    // one that opened it: the member's next click comes later.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    clickRow(list, week);
    waitFor([&] { return weeks.currentText() == week; }, "the week " + week.toStdString() + " chosen");
  }
};

TEST_F(CalendarJourney, NewEventsAreOnTheirDaysInEveryViewInTimeOrderAndAfterARestart)
{
  ASSERT_EQ(askService(kFamilyEvents).find("Lunch with Ann"), std::string::npos);
  runProgram([&](QMainWindow& main) {
    // No calendar is chosen in the tree: as the program starts.
    openTheCalendar(main);
    listWith(QStringLiteral("Work"), &main);
    step("calendar-open");

    // From the menu: today, at the time typed.
    chooseMenu(main, {QStringLiteral("ZorbelDazizuzo"), QStringLiteral("New Event...")});
    int const today = enterTheEvent(QStringLiteral("Lunch with Ann"), QStringLiteral("10:00 AM"));
    // The second half, after the restart, looks for the lunch on this day, whatever day it is then.
    qputenv(kLunchDay, QByteArray::number(today));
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
        std::string const family = askService(kFamilyEvents);
        return family.find("Lunch with Ann") != std::string::npos && family.find("Tea with Ben") != std::string::npos;
      },
      "both events among Family's at the calendar centre");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  std::string const kept = askService(kFamilyEvents);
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
      int const lunchDay = qEnvironmentVariableIntValue(kLunchDay);
      if (lunchDay < 1)
        stop("the first half named no day of the lunch");
      waitForMonth(main, lunchDay, {QStringLiteral("10am Lunch with Ann")});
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

// The README's first thing to try: an event dragged to another day in the month moves there in the
// open view, at the calendar centre and after a restart.
TEST_F(CalendarJourney, AnEventDraggedToAnotherDayMovesThereAndStaysThere)
{
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    eventInTheMonth(main, kBudgetDay, kBudgetReview);
    step("before-the-drag");
    dragEvent(main, kBudgetDay, kBudgetReview, kFreeDay);
    // Due at 9am of the day dropped on, at the calendar centre.
    waitForTheCentre(kBudgetTask, dueDateOn(kFreeDay, 9, 0));
    waitForMonth(main, kFreeDay, {kBudgetReview});
    waitForGoneFromMonth(main, kBudgetDay, kBudgetReview);
    step("moved-in-the-month");
    // Paging away and back shows it where it went.
    click(named<QAbstractButton>(QStringLiteral("mNext"), &main));
    click(named<QAbstractButton>(QStringLiteral("mPrevious"), &main));
    waitForMonth(main, kFreeDay, {kBudgetReview});
    waitForGoneFromMonth(main, kBudgetDay, kBudgetReview);
    step("moved-after-paging");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kBudgetTask).find(dueDateOn(kFreeDay, 9, 0)), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheDraggedEventIsOnItsNewDayAfterARestart"));
}

TEST_F(CalendarJourney, DISABLED_TheDraggedEventIsOnItsNewDayAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      waitForMonth(main, kFreeDay, {kBudgetReview});
      waitForGoneFromMonth(main, kBudgetDay, kBudgetReview);
      step("moved-after-the-restart");
    },
    {"-m", kMember, "-p", password()});
}

// A click on an event opens its details, and so does View Event of its menu.
TEST_F(CalendarJourney, AClickOnAnEventAndViewEventOpenItsDetails)
{
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    ZorbelCalendarEvent& budget = eventInTheMonth(main, kBudgetDay, kBudgetReview);
    click(*budget.label());
    expectTheDetailsOf(QStringLiteral("Budget review"), QStringLiteral("7:30 AM"));
    step("clicked-open");
    QWidget& first = window(QStringLiteral("Event Details"));
    click(QStringLiteral("Cancel"), &first);
    waitUntilClosed(first, "the event details");

    chooseFromEventMenu(eventInTheMonth(main, kBudgetDay, kBudgetReview), QStringLiteral("View Event"));
    expectTheDetailsOf(QStringLiteral("Budget review"), QStringLiteral("7:30 AM"));
    step("viewed-from-the-menu");
    QWidget& second = window(QStringLiteral("Event Details"));
    click(QStringLiteral("Cancel"), &second);
    waitUntilClosed(second, "the event details");
  });
}

// An existing event opened and its start changed, and another deleted: so in the month, at the
// calendar centre and after a restart.
TEST_F(CalendarJourney, AnEventRetimedAndAnotherDeletedStaySoAfterARestart)
{
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    click(*eventInTheMonth(main, kBudgetDay, kBudgetReview).label());
    expectTheDetailsOf(QStringLiteral("Budget review"), QStringLiteral("7:30 AM"));
    QWidget& details = window(QStringLiteral("Event Details"));
    auto& startsAt = named<QtTimeEdit>(QStringLiteral("mEventTime"), &details);
    type(startsAt, QStringLiteral("10:00 AM"));
    type(named<QLineEdit>(QStringLiteral("mTaskName_2"), &details), QStringLiteral("Room 5"));
    step("budget-review-retimed");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the event details");
    waitForMonth(main, kBudgetDay, {kLaterBudgetReview});
    waitForGoneFromMonth(main, kBudgetDay, kBudgetReview);
    step("retimed-in-the-month");
    // An hour and a half from 10am, at the calendar centre.
    waitForTheCentre(kBudgetTask, dueDateOn(kBudgetDay, 11, 30));

    expectBox(QStringLiteral("Delete Event"), QStringLiteral("Are you sure you want to delete this event?"),
              QStringLiteral("Yes"));
    chooseFromEventMenu(eventInTheMonth(main, kCallDay, kClientCall), QStringLiteral("Delete Event"));
    waitForGoneFromMonth(main, kCallDay, kClientCall);
    step("deleted-from-the-month");
    waitFor([&] { return askService(kWorkEvents).find("Client call") == std::string::npos; },
            "Client call gone from Work at the calendar centre");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  std::string const kept = askService(kWorkEvents);
  EXPECT_NE(kept.find("Budget review"), std::string::npos);
  EXPECT_EQ(kept.find("Client call"), std::string::npos);
  EXPECT_NE(askService(kBudgetTask).find(dueDateOn(kBudgetDay, 11, 30)), std::string::npos);
  EXPECT_NE(askService(kBudgetTask).find("Room 5"), std::string::npos) << "the place typed is kept";
  EXPECT_TRUE(runAfterARestart("TheRetimedEventAndTheDeletedOneAfterARestart"));
}

TEST_F(CalendarJourney, DISABLED_TheRetimedEventAndTheDeletedOneAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      waitForMonth(main, kBudgetDay, {kLaterBudgetReview});
      waitForGoneFromMonth(main, kBudgetDay, kBudgetReview);
      waitForGoneFromMonth(main, kCallDay, kClientCall);
      step("retimed-and-deleted-after-the-restart");
      // The event opens with its new start and the place typed.
      click(*eventInTheMonth(main, kBudgetDay, kLaterBudgetReview).label());
      expectTheDetailsOf(QStringLiteral("Budget review"), QStringLiteral("10:00 AM"));
      QWidget& details = window(QStringLiteral("Event Details"));
      EXPECT_EQ(named<QLineEdit>(QStringLiteral("mTaskName_2"), &details).text().toStdString(), "Room 5");
      click(QStringLiteral("Cancel"), &details);
      waitUntilClosed(details, "the event details");
    },
    {"-m", kMember, "-p", password()});
}

// The notes typed into an event are kept: the event opens again with them, and so after a restart.
TEST_F(CalendarJourney, AnEventsNotesAreShownWhenItOpensAgainAndAfterARestart)
{
  QString const notes = QStringLiteral("Bring the quarter's figures.");
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    click(*eventInTheMonth(main, kBudgetDay, kBudgetReview).label());
    expectTheDetailsOf(QStringLiteral("Budget review"), QStringLiteral("7:30 AM"));
    QWidget& details = window(QStringLiteral("Event Details"));
    auto* const field = details.findChild<QTextEdit*>();
    if (!field)
      stop("no notes field in the event details");
    type(*field, notes);
    step("notes-typed");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the event details");
    waitFor([&] { return askService(kBudgetTask).find(notes.toStdString()) != std::string::npos; },
            "the notes at the calendar centre");
    expectTheNotes(main, notes, "notes-shown-again");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kBudgetTask).find(notes.toStdString()), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheEventsNotesAreShownAfterARestart"));
}

TEST_F(CalendarJourney, DISABLED_TheEventsNotesAreShownAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      expectTheNotes(main, QStringLiteral("Bring the quarter's figures."), "notes-after-a-restart");
    },
    {"-m", kMember, "-p", password()});
}

// A calendar the member makes with New Calendar... is listed among his calendars at once, the
// calendar centre holds it in his "My Calendars", and both stay so after a restart of the service
// and of the program.
TEST_F(CalendarJourney, ANewCalendarIsListedAtOnceAndAfterARestart)
{
  std::string const myCalendars = "/serverComm?expert=QuenbyCentre&function=getCalendarGroup&name=My%20Calendars";
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    listWith(QStringLiteral("Family"), &main);
    chooseMenu(main, {QStringLiteral("ZorbelDazizuzo"), QStringLiteral("New Calendar...")});
    QWidget& dialog = window(QStringLiteral("New Calendar"));
    type(named<QLineEdit>(QStringLiteral("mNewCalendarName"), &dialog), QStringLiteral("Holidays"));
    step("new-calendar-named");
    click(named<QAbstractButton>(QStringLiteral("mNewCalendarOK"), &dialog));
    waitUntilClosed(dialog, "the new calendar dialog");
    showMyCalendars(main);
    step("new-calendar-listed");
    EXPECT_NE(askService(myCalendars).find("Holidays"), std::string::npos);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(myCalendars).find("Holidays"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheNewCalendarIsListedAfterARestart"));
}

TEST_F(CalendarJourney, DISABLED_TheNewCalendarIsListedAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      showMyCalendars(main);
      step("new-calendar-listed-after-a-restart");
    },
    {"-m", kMember, "-p", password()});
}

// A calendar group made with New Calendar Group and named in the tree is listed at once, as the
// service tells the tree; renamed there, it is listed under its new name alone; so after a restart.
TEST_F(CalendarJourney, ANewCalendarGroupAndItsNewNameAreListedAtOnceAndAfterARestart)
{
  std::string const groups = "/serverComm?expert=QuenbyCentre&function=getCalendars";
  // The field the tree opens to name a row, once it has the focus.
  auto const nameField = [this] {
    QLineEdit* field = nullptr;
    waitFor([&] { return (field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
            "the row's name field");
    return field;
  };
  runProgram([&](QMainWindow& main) {
    openTheCalendar(main);
    QAbstractItemView& tree = listWith(QStringLiteral("My Calendars"), &main);
    chooseMenu(main, {QStringLiteral("ZorbelDazizuzo"), QStringLiteral("New Calendar Group")});
    type(*nameField(), QStringLiteral("Clients"));
    press(QKeySequence(Qt::Key_Return));
    waitFor([&] { return hasRow(tree, QStringLiteral("Clients")); }, "the new group in the tree");
    step("new-group-listed");
    clickRow(tree, QStringLiteral("Clients"));
    press(QKeySequence(QStringLiteral("Ctrl+R")), &main);
    QLineEdit& renaming = *nameField();
    renaming.selectAll();
    type(renaming, QStringLiteral("Firm"));
    press(QKeySequence(Qt::Key_Return));
    waitFor([&] { return hasRow(tree, QStringLiteral("Firm")) && !hasRow(tree, QStringLiteral("Clients")); },
            "the group under its new name alone");
    step("group-renamed");
    EXPECT_NE(askService(groups).find("Firm"), std::string::npos);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(groups).find("Firm"), std::string::npos);
  EXPECT_EQ(askService(groups).find("Clients"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheRenamedGroupIsListedAfterARestart"));
}

TEST_F(CalendarJourney, DISABLED_TheRenamedGroupIsListedAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      QAbstractItemView& tree = listWith(QStringLiteral("Firm"), &main);
      step("renamed-group-after-a-restart");
      EXPECT_FALSE(hasRow(tree, QStringLiteral("Clients")));
    },
    {"-m", kMember, "-p", password()});
}

// ann's shared "Team" shows its events beside the member's own, this month and, paged to, the
// next; paged back, this month's again; so also after a restart.
TEST_F(CalendarJourney, TheSharedTeamCalendarShowsThisMonthAndTheNextAndAfterARestart)
{
  std::string const team = askService(kTeamEvents);
  ASSERT_NE(team.find("Planning"), std::string::npos);
  auto const pageTheMonths = [this](QMainWindow& main) {
    openTheCalendar(main);
    listWith(QStringLiteral("Team"), &main);
    waitForMonth(main, kPlanningDay, {kPlanning});
    waitForMonth(main, kBudgetDay, {kBudgetReview});
    step("team-this-month");
    auto& month = named<QComboBox>(QStringLiteral("mMonth"), &main);
    int const thisMonth = month.currentIndex();
    click(named<QAbstractButton>(QStringLiteral("mNext"), &main));
    waitFor([&] { return month.currentIndex() == (thisMonth + 1) % 12; }, "the next month chosen");
    waitForMonth(main, kNextPlanningDay, {kPlanning});
    waitForMonth(main, 1, {kKickOff});
    waitForGoneFromMonth(main, kPlanningDay, kPlanning);
    step("team-next-month");
    click(named<QAbstractButton>(QStringLiteral("mPrevious"), &main));
    waitFor([&] { return month.currentIndex() == thisMonth; }, "this month chosen again");
    waitForMonth(main, kPlanningDay, {kPlanning});
    waitForGoneFromMonth(main, 1, kKickOff);
    step("team-this-month-again");
  };
  runProgram(pageTheMonths);
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_EQ(askService(kTeamEvents), team);
  EXPECT_TRUE(runAfterARestart("TheSharedTeamCalendarAfterARestart"));
}

TEST_F(CalendarJourney, DISABLED_TheSharedTeamCalendarAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      openTheCalendar(main);
      waitForMonth(main, kPlanningDay, {kPlanning});
      click(named<QAbstractButton>(QStringLiteral("mNext"), &main));
      waitForMonth(main, kNextPlanningDay, {kPlanning});
      step("team-next-month-after-the-restart");
    },
    {"-m", kMember, "-p", password()});
}
