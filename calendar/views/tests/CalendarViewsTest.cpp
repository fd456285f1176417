// The calendar's navigation panel, its month, week and day views, the event widget and the mini
// calendar dock, offscreen, on jo's real outbox against the stand-in calendar, workflow,
// digital-file and contact services: where events stand and how long they are, their colours,
// the owner's redraw events, moving an event by a drop, opening it, its menus, deleting it, its
// project's documents, files and contacts dropped on it, and the dock driving the main panel.
#include "workflow/inbox/tests/TaskStatusTestSupport.h"

#include "calendar/event/EventDetailsDlg.h"
#include "calendar/views/DazizuzoMonthlyWidget.h"
#include "calendar/views/MiniCalendarDockWindow.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "calendar/views/ZorbelCalendarEvent.h"
#include "calendardata/CalendarEvents.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtAVevent.h"
#include "controls/QtAction.h"
#include "controls/QtComboBox.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventDateLabel.h"
#include "controls/QtEventTime.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendPanel.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "tests/support/CalendarCentreStandIn.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/TestFolder.h"

#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

// The owner window: the custom events it is posted, with their day or their values.
class OwnerWindow : public QWidget
{
public:
  // One recorded event, flattened to plain values because Qt deletes a posted event once it is
  // delivered. Fields that the event's class does not fill stay 0 or empty, so a redraw event
  // carrying names leaves day at 0 unless it is a LegacyCustomEvent too.
  struct Posted
  {
    int type;
    intptr_t day;
    std::string calendar, owner;
  };

  // Custom event types begin at QEvent::User, so Qt's own paint, show and resize events stay out
  // of the record. Posted events arrive only when the event loop runs, which is why the tests call
  // processEvents before they look at received.
  bool event(QEvent* e) override
  {
    if (e->type() >= QEvent::User) {
      Posted posted{int(e->type()), 0, {}, {}};
      // The data pointer is a number in disguise: the day is stored in the pointer itself, so it
      // is cast back to an integer and must not be dereferenced.
      if (auto* const custom = dynamic_cast<LegacyCustomEvent*>(e))
        posted.day = reinterpret_cast<intptr_t>(custom->data());
      // The cast gives null for an event of another class. This check is separate from the one
      // above, so neither class of event has to be known by its type number.
      if (auto* const values = dynamic_cast<QtAVevent*>(e)) {
        posted.calendar = values->getValueFor(QuenbyCalendarNavPanel::kCalendar).toStdString();
        posted.owner = values->getValueFor(QuenbyCalendarNavPanel::kOwner).toStdString();
      }
      received.push_back(posted);
    }
    return QWidget::event(e);
  }

  // In order of arrival. Tests clear it before a step whose events they count, since earlier steps
  // may have posted some of their own.
  std::vector<Posted> received;
};

// Each test gets its own owner window and its own calendar and file services, on top of the
// outbox, workflow service and recorded message boxes that the base fixture supplies.
class CalendarViewsTest : public TaskStatusTest
{
protected:
  // Closes what a test left open before the base fixture takes down the services those windows
  // use.
  void TearDown() override
  {
    // Deleting one window may delete others that belong to it. The guarded pointers turn null when
    // that happens, so the loop below skips such a window instead of deleting it twice.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      windows.emplace_back(window);
    // The list is a copy, because deleting while walking Qt's own list of windows would change
    // what is walked. The owner is a member of this fixture, not made with new, so it must be left
    // out; opener is left out likewise.
    for (QPointer<QWidget> const& window : windows)
      if (window && window != &opener && window != &owner)
        delete window.data();
    // The invitation test sets this single instance up for its own session. It is destroyed here
    // so that the next test starts without its contacts; tests that made none skip the call.
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Destroy();
    TaskStatusTest::TearDown();
  }

  // The panel of the calendar tab on May 2005, shown at the size of the tab's view.
  QuenbyCalendarNavPanel* makePanel()
  {
    // The owner window is the one that receives the panel's redraw and new-event requests, so a
    // test reads them from owner.received.
    auto* const made_ = new QuenbyCalendarNavPanel(&owner, nullptr, false);
    made_->initialize();
    made_->resize(900, 640);
    made_->show();
    // Showing and sizing take effect through queued events. Running them here gives the cells
    // their real geometry, and the clear that follows drops whatever the set-up posted, so a test
    // counts its own events from zero.
    QApplication::processEvents();
    owner.received.clear();
    return made_;
  }

  // The values of one task summary. The due date is a number of digits in the order year, month,
  // day, hour, minute, second: 20050503100000 is 3 May 2005 at 10:00. With the default hour such
  // an event starts at 9:00.
  struct Event
  {
    uint32_t id;
    char const* name;
    uint64_t due; // local; 0 for none
    float hours = 1.0f;
    bool attachments = false;
    uint32_t projectID = 1001;
  };

  // Builds a task summary as the service would deliver it and also keeps a reference in made. The
  // summary is changed inside a transaction on the test's session that lasts until the return.
  xcptref<TaskSummary> event(Event const& e)
  {
    SmartTransaction making(session);
    xcptref<TaskSummary> const summary(new TaskSummary());
    modify(summary)->setValue(TaskSummary::kTaskID, e.id);
    modify(summary)->setTaskName(e.name);
    modify(summary)->setProjectID(e.projectID);
    // Zero leaves the due date unset instead of storing a zero date, which is how a test gets an
    // undated event.
    if (e.due)
      modify(summary)->setDueDate(e.due);
    modify(summary)->setValue(TaskSummary::kEstimatedTimeInHours, e.hours);
    // The attachment flag travels in the summary's double-click action field. The widget made from
    // such a summary has its icon, as hasFolder shows in the placing test.
    modify(summary)->setValue(TaskSummary::kDblClickAction, e.attachments);
    made.push_back(xcptref<SmartObject>(summary));
    return summary;
  }

  // The refill of the tab window: everything out, then per calendar its colours and its events.
  struct Calendar
  {
    // Colours are packed as red, green and blue bytes with red highest: 0xfff7e5 is red 0xff,
    // green 0xf7, blue 0xe5.
    unsigned long font, back;
    std::vector<xcptref<TaskSummary>> events;
  };
  // Plays the part of the calendar tab, which is not running here: the owner window merely records
  // redraw requests, so a test calls this itself after each change of period. Skipping the
  // clearing step would leave the earlier widgets standing beside the new ones.
  static void refill(QuenbyCalendarNavPanel& panel, std::vector<Calendar> const& calendars)
  {
    panel.monthlyView()->removeAllEvents();
    panel.weeklyView()->removeAllEvents();
    panel.dailyView()->removeAllEvents();
    // With both names set, a later change of period posts a redraw event to the owner; with one
    // missing it posts none.
    panel.setCalendarName("Team");
    panel.setCreatorName("jo");
    for (Calendar const& calendar : calendars) {
      // The colours must be set before the calendar's events are added, since an event takes the
      // panel's current colours at that moment. Setting them afterwards would paint it in the
      // previous calendar's.
      panel.setCurrentColors(calendar.font, calendar.back);
      for (xcptref<TaskSummary> const& summary : calendar.events)
        if (panel.shouldEventDisplay(summary)) {
          panel.addEventToMonth(summary);
          panel.addEventToWeek(summary);
          panel.addEventToDay(summary);
        }
    }
    // Lets the layouts place the new widgets, so that tests can read their geometry and click on
    // them.
    QApplication::processEvents();
  }

  // Searches the cell's whole tree, since events may stand deeper than its direct children. A null
  // cell, which getDate gives for a day not shown, yields an empty list. Fetch the pointers again
  // after a refill, because it takes all events out first.
  static std::vector<ZorbelCalendarEvent*> eventsOn(QWidget* cell)
  {
    std::vector<ZorbelCalendarEvent*> found;
    if (cell)
      for (ZorbelCalendarEvent* e : cell->findChildren<ZorbelCalendarEvent*>())
        found.push_back(e);
    return found;
  }

  // The labels as shown: the month view puts the start before the name, as in "8:30am Board",
  // while the week view shows the name alone.
  static std::vector<std::string> texts(QWidget* cell)
  {
    std::vector<std::string> found;
    for (ZorbelCalendarEvent* e : eventsOn(cell))
      found.push_back(e->text().toStdString());
    return found;
  }

  // Sends press and release straight to the widget given, with the point in its own coordinates.
  // Qt does no search for a child under the pointer here, so the event widget itself decides
  // whether the point is on its icon or its text.
  static void click(QWidget* widget, Qt::MouseButton button, QPoint at)
  {
    QPointF const global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The buttons argument is the state after the event, so the release reports no button held
    // although it names the one let go.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }

  // A drop as the drag manager hands it over, which needs no drag under way.
  static void deliver(QWidget* widget, QDropEvent* drop) { static_cast<QObject*>(widget)->event(drop); }

  // The icon is the child label without text, since a label that shows a picture reports an empty
  // text. For an event without an icon the result is (-1, -1), a point outside the widget.
  static QPoint iconOf(ZorbelCalendarEvent* e)
  {
    for (QLabel* label : e->findChildren<QLabel*>())
      if (label->text().isEmpty())
        return label->geometry().center();
    return QPoint(-1, -1);
  }

  // Answers each message box with the button given, and records "caption: text".
  void answerBoxes(QMessageBox::StandardButton button)
  {
    // The question is answered at once and no box opens, so the test is not held up by a modal
    // loop. A later call replaces the answer for the boxes that follow, while the record in asked
    // goes on growing until a test clears it.
    ModalQuestion::SetAnswerer([this, button](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{button, 0, {}};
    });
  }

  // Waits until the service has received at least this many requests, then returns all of them,
  // which may be more; tests therefore check the size too. Running out of time is reported, but
  // the short list is still returned, because gtest's ASSERT cannot be used in a function with a
  // result.
  std::vector<ServiceStandIn::Request> requestsFor(char const* function, size_t atLeast)
  {
    EXPECT_TRUE(runEventsUntil([&] { return postOffice.service().requestsFor(function).size() >= atLeast; }))
      << function;
    return postOffice.service().requestsFor(function);
  }

  // Lets every queued request run and its answer arrive.
  void settle()
  {
    // An empty outbox means that no request is waiting, yet its answer may still be queued as a Qt
    // event, hence the two deliveries after it. A test that expects nothing to be sent must settle
    // first, or it would pass merely by looking too early.
    EXPECT_TRUE(runEventsUntil([] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  }

  OwnerWindow owner;
  CalendarCentreStandIn calendars{postOffice.service()};
  DigitalFileStandIn files{postOffice.service()};
};

} // namespace

// Start and length -------------------------------------------------------------------------------

TEST_F(CalendarViewsTest, AnEventEndsAtItsDueDateAndLastsItsTruncatedEstimate)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  struct Case
  {
    float hours;
    uint64_t start;
    unsigned long minutes;
  };
  float const nan = std::numeric_limits<float>::quiet_NaN();
  // The minutes are cut, not rounded, and the start is the due time less those minutes. As a float
  // 0.7 is slightly under 0.7, so 0.7 times 60 gives 41.9999993, cut to 41, and 10:00 less 41
  // minutes is 9:19. The product has to be taken in double precision: in single precision it would
  // round to 42.
  std::vector<Case> const cases = {
    {1.5f, 20050510083000ull, 90},  {0.01f, 20050510100000ull, 0}, {0.7f, 20050510091900ull, 41},
    {0.45f, 20050510093400ull, 26}, {0.1f, 20050510095400ull, 6},  {2.2f, 20050510074800ull, 132},
    // Bad estimates: none for a negative or unreadable one, 9999 hours at most.
    {-3.0f, 20050510100000ull, 0},  {nan, 20050510100000ull, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.hours);
    xcptref<TaskSummary> const summary = event({501, "Board", 20050510100000ull, c.hours});
    // A value no case expects, so a call that forgot to write the minutes would show, above all in
    // the cases where they are 0.
    unsigned long minutes = 12345;
    EXPECT_EQ(panel->getStartTimeFromSummary(summary, &minutes).getDateTime(), c.start);
    EXPECT_EQ(minutes, c.minutes);
    // The minutes are optional: a null pointer asks for the start alone and must give the same
    // one.
    EXPECT_EQ(panel->getStartTimeFromSummary(summary, nullptr).getDateTime(), c.start);
    // The event widget keeps the same rule.
    ZorbelCalendarEvent widget(nullptr, 501, false);
    widget.setSummary(xcptref<SmartObject>(summary));
    EXPECT_EQ(widget.startTime().getDateTime(), c.start);
    EXPECT_EQ(widget.numMinutesInEvent(), c.minutes);
  }
  // The estimate has to be capped before it becomes an integer, because converting a float too
  // large for the integer type is undefined in C++. With the cap of 9999 hours the length is
  // 599940 minutes.
  xcptref<TaskSummary> const huge = event({502, "Forever", 20050510100000ull, 1e30f});
  EXPECT_EQ(QuenbyCalendarNavPanel::EventMinutes(*huge.operator->()), QuenbyCalendarNavPanel::kMaxEventHours * 60);
  // An empty reference is an error for the caller to handle, not an event without a date.
  EXPECT_THROW(panel->getStartTimeFromSummary(xcptref<TaskSummary>(), nullptr), SmartException);
}

// The start decides, not the due date: one hour that ends on 1 June at 0:30 counts as an event of
// 31 May. An event without a due date has no start and is shown in no month.
TEST_F(CalendarViewsTest, AnEventShowsInTheMonthItStartsIn)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  ASSERT_EQ(panel->currentMonth(), 5);
  ASSERT_EQ(panel->currentYear(), 2005);
  xcptref<TaskSummary> const early = event({501, "Early", 20050601003000ull, 1.0f});
  xcptref<TaskSummary> const may = event({502, "May", 20050520120000ull, 1.0f});
  xcptref<TaskSummary> const undated = event({503, "Undated", 0, 1.0f});
  xcptref<TaskSummary> const late = event({504, "Late", 20400510120000ull, 2.0f});
  EXPECT_TRUE(panel->shouldEventDisplay(early)) << "starts on 31 May at 23:30";
  EXPECT_TRUE(panel->shouldEventDisplay(may));
  EXPECT_FALSE(panel->shouldEventDisplay(undated));
  EXPECT_FALSE(panel->shouldEventDisplay(late));
  // Month entries count from zero, so 5 is June. Choosing an entry from code does not make a Qt
  // combo box emit its activated signal, so the slot is called by hand, as in the other tests that
  // choose a week, month or year.
  panel->mMonth->setCurrentIndex(5);
  panel->monthActivated(5);
  EXPECT_TRUE(panel->shouldEventDisplay(early)) << "June shows 31 May in a shaded cell";
  EXPECT_FALSE(panel->shouldEventDisplay(may));
  // A due date after 2038 is placed like any other.
  PTime const start = panel->getStartTimeFromSummary(late, nullptr);
  EXPECT_EQ(start.getDateTime(), 20400510100000ull);
}

// Placing ----------------------------------------------------------------------------------------

TEST_F(CalendarViewsTest, EventsStandOnTheirViewsInTheirCalendarsColours)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  // The colours in force before a calendar has set its own.
  EXPECT_EQ(panel->fontColor(), QColor(0, 0, 0));
  EXPECT_EQ(panel->backColor(), QColor(255, 247, 229));
  panel->setCurrentColors(0x000000, 0xfff7e5);
  EXPECT_EQ(panel->fontColor(), QColor(0, 0, 0));
  EXPECT_EQ(panel->backColor(), QColor(0xff, 0xf7, 0xe5));

  // Today is 3 May; the week shown is 1 to 7 May.
  ASSERT_TRUE(panel->doesDayFallWithinWeek(3));
  xcptref<TaskSummary> const today = event({501, "Board", 20050503100000ull, 1.5f, true});
  xcptref<TaskSummary> const thursday = event({502, "Audit", 20050505170000ull, 2.0f});
  xcptref<TaskSummary> const later = event({503, "Review", 20050520090000ull, 0.5f});
  xcptref<TaskSummary> const lunch = event({504, "Lunch", 20050503130000ull, 1.0f});
  xcptref<TaskSummary> const june = event({505, "June", 20050620090000ull, 1.0f});
  // The June event is handed over like the others, but refill asks shouldEventDisplay first and
  // leaves it out while May is shown.
  refill(*panel, {{0x000000, 0xfff7e5, {today, june}}, {0xffffff, 0x1b5989, {thursday, later}},
                  {0x202020, 0xd0f0c0, {lunch}}});

  QtEventCalendar* const month = panel->monthlyView();
  // The label shows the start, worked back from the due time: Board is due at 10:00 and takes 1.5
  // hours, so 8:30am; Lunch is due at 13:00 and takes one hour, so 12pm.
  EXPECT_THAT(texts(month->getDate(3)), ElementsAre("8:30am Board", "12pm Lunch"));
  EXPECT_THAT(texts(month->getDate(5)), ElementsAre("3pm Audit"));
  EXPECT_THAT(texts(month->getDate(20)), ElementsAre("8:30am Review"));
  // The result is the number of events taken out: Board, Lunch, Audit and Review. The view is
  // empty afterwards, so the checks below need the second refill.
  EXPECT_EQ(month->removeAllEvents(), 4) << "June's event is on no day May shows";
  refill(*panel, {{0x000000, 0xfff7e5, {today, june}}, {0xffffff, 0x1b5989, {thursday, later}},
                  {0x202020, 0xd0f0c0, {lunch}}});

  QtEventWeek* const week = panel->weeklyView();
  EXPECT_EQ(eventsOn(week->getDate(3)).size(), 2u);
  EXPECT_EQ(eventsOn(week->getDate(5)).size(), 1u);
  EXPECT_EQ(week->getDate(20), nullptr) << "not in the week shown";
  QtEventWeek* const day = panel->dailyView();
  EXPECT_EQ(eventsOn(day->getDate(3)).size(), 2u);
  EXPECT_EQ(day->getDate(5), nullptr);

  // The week and day views take the length; each widget has its calendar's colours and summary.
  ZorbelCalendarEvent* const board = eventsOn(week->getDate(3)).at(0);
  // A day column starts at midnight, so a start at 8:30 lies 8.5 hours' worth of pixels from the
  // top.
  EXPECT_EQ(board->geometry().top(), int(8.5 * QtEventTime::kPixelsPerHour));
  // The multiplication comes first on purpose: in whole numbers 90 / 60 would be cut to 1 and lose
  // the half hour.
  EXPECT_EQ(board->height(), 90 * QtEventTime::kPixelsPerHour / 60);
  EXPECT_EQ(board->width(), week->getDate(3)->width()) << "as wide as its day";
  EXPECT_EQ(board->palette().color(QPalette::Window), QColor(0xff, 0xf7, 0xe5));
  EXPECT_EQ(board->getTaskID(), 501u);
  EXPECT_TRUE(board->hasFolder());
  ZorbelCalendarEvent* const audit = eventsOn(month->getDate(5)).at(0);
  EXPECT_EQ(audit->palette().color(QPalette::Window), QColor(0x1b, 0x59, 0x89));
  EXPECT_EQ(audit->label()->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_FALSE(audit->hasFolder());
  // The second event of 3 May is Lunch, from the third calendar. Two calendars on one day keep
  // their own colours.
  EXPECT_EQ(eventsOn(month->getDate(3)).at(1)->palette().color(QPalette::Window), QColor(0xd0, 0xf0, 0xc0));

  saveScreenshot(*panel, "month");
  panel->mWeeklyButton->setChecked(true);
  QApplication::processEvents();
  saveScreenshot(*panel, "week");
  panel->mDailyButton->setChecked(true);
  QApplication::processEvents();
  saveScreenshot(*panel, "day");
}

// Every day a view shows lists its own events: the shaded days of the neighbouring months in the
// month, and days of another month in the week, whichever month the views were filled for.
TEST_F(CalendarViewsTest, EveryShownDayListsItsOwnEventsAlsoInTheNeighbouringMonths)
{
  // May 2005: 1 May is a Sunday, 31 May a Tuesday; June begins on a Wednesday.
  QuenbyCalendarNavPanel* const panel = makePanel();
  // Each lasts the default hour, so all three start at 10am. They fall on an ordinary day of May,
  // in its last days, which June's first row also shows, and on the first of June.
  std::vector<xcptref<TaskSummary>> const events{event({501, "Board", 20050503110000ull}),
                                                 event({502, "Holiday", 20050530110000ull}),
                                                 event({503, "Kick-off", 20050601110000ull})};
  auto const fill = [&] { refill(*panel, {{0, 0xfff7e5, events}}); };
  fill();
  QtEventCalendar* const month = panel->monthlyView();
  EXPECT_THAT(texts(month->getDate(3)), ElementsAre("10am Board"));
  // cellOf looks a cell up by its full date and so finds the shaded days as well, whereas getDate
  // takes a day number of the month shown. That is why the number -1 below is right for a cell
  // that does show a "1".
  QtEventDate* const firstOfJune = month->cellOf(QDate(2005, 6, 1));
  ASSERT_NE(firstOfJune, nullptr);
  EXPECT_FALSE(firstOfJune->inMonth());
  EXPECT_EQ(firstOfJune->dayOfMonth(), -1) << "no day of May";
  EXPECT_EQ(firstOfJune->dayLabel()->text(), "1");
  EXPECT_THAT(texts(firstOfJune), ElementsAre("10am Kick-off"));
  // May's last week, 29 to 31 May, shows Wednesday 1 June.
  panel->mWeek->setCurrentIndex(panel->mWeek->count() - 1);
  panel->weekActivated(panel->mWeek->currentIndex());
  // The tab would refill its views after the redraw event. The owner window here does not, so the
  // test does it after each change of period.
  fill();
  EXPECT_THAT(texts(panel->weeklyView()->cellOf(QDate(2005, 6, 1))), ElementsAre("Kick-off"));
  EXPECT_THAT(texts(panel->weeklyView()->cellOf(QDate(2005, 5, 30))), ElementsAre("Holiday"));
  saveScreenshot(*panel, "neighbouring-days-may");

  // June: its shaded Tuesday 31 May, the cell of 3 May before, has nothing of May's 3rd.
  QTest::mouseClick(panel->mNext, Qt::LeftButton);
  fill();
  QtEventDate* const lastOfMay = month->cellOf(QDate(2005, 5, 31));
  ASSERT_NE(lastOfMay, nullptr);
  // The cell is found by its position too: first row, column 2, which is Tuesday when Sunday is
  // column 0. In May that cell was the 3rd, so an event left behind or placed by day number alone
  // would put Board on 31 May.
  EXPECT_EQ(lastOfMay, month->findChild<QtEventDate*>(QtEventDate::GetName(QtEventCalendar::kFirstRow, 2)));
  EXPECT_THAT(texts(lastOfMay), IsEmpty());
  EXPECT_THAT(texts(month->cellOf(QDate(2005, 5, 30))), ElementsAre("10am Holiday"));
  EXPECT_THAT(texts(month->getDate(1)), ElementsAre("10am Kick-off"));
  // Day 30 here is 30 June. Holiday belongs to 30 May, which June's grid shows in a shaded cell of
  // its own, so matching on the number 30 would list it twice.
  EXPECT_THAT(texts(month->getDate(30)), IsEmpty());
  // June's first week, 29 May to 4 June, shows Monday 30 May.
  EXPECT_THAT(texts(panel->weeklyView()->cellOf(QDate(2005, 5, 30))), ElementsAre("Holiday"));
  EXPECT_THAT(texts(panel->weeklyView()->cellOf(QDate(2005, 6, 1))), ElementsAre("Kick-off"));
  saveScreenshot(*panel, "neighbouring-days-june");
}

// The day view opens on today, or on the day the member chose, not on the day number that the day
// chooser kept from another month.
TEST_F(CalendarViewsTest, TheDayViewShowsTodayOrTheChosenDay)
{
  // Today is 3 May 2005.
  QuenbyCalendarNavPanel* const panel = makePanel();
  // The day view has one day cell, and its date is the day shown.
  auto const shownDay = [&] { return static_cast<QtEventTime*>(panel->dailyView()->days().first())->getDate(); };
  QTest::mouseClick(panel->mNext, Qt::LeftButton);
  QTest::mouseClick(panel->mDailyButton, Qt::LeftButton);
  // Paging to June chose no day, so the day view goes to today and takes the panel's month back to
  // May.
  EXPECT_EQ(shownDay(), QDate(2005, 5, 3));
  EXPECT_EQ(panel->currentMonth(), 5);

  // A day number clicked in June is the day view's, also after paging on to July.
  QTest::mouseClick(panel->mMonthlyButton, Qt::LeftButton);
  QTest::mouseClick(panel->mNext, Qt::LeftButton);
  QtEventDate* const twentieth = panel->monthlyView()->getDate(20);
  // The click goes to the number label, not to the cell, since the number is what opens the day.
  QTest::mouseClick(twentieth->dayLabel(), Qt::LeftButton, Qt::NoModifier, twentieth->dayLabel()->rect().center());
  EXPECT_TRUE(panel->mDailyButton->isChecked());
  EXPECT_EQ(shownDay(), QDate(2005, 6, 20));
  QTest::mouseClick(panel->mMonthlyButton, Qt::LeftButton);
  QTest::mouseClick(panel->mNext, Qt::LeftButton);
  EXPECT_EQ(panel->currentMonth(), 7);
  QTest::mouseClick(panel->mDailyButton, Qt::LeftButton);
  // Paging changes the month shown but not the chosen day. The view returns to 20 June as a full
  // date, not to the 20th of July.
  EXPECT_EQ(shownDay(), QDate(2005, 6, 20));
  EXPECT_EQ(panel->mDay->currentText(), "20");
}

TEST_F(CalendarViewsTest, TheOwnerRedrawsOnANewPeriodOnlyWhenBothNamesAreSet)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  panel->setCalendarName("Team");
  panel->nextClicked();
  QApplication::processEvents();
  // The period still changes without a creator name, as the month check shows; only the request to
  // the owner is held back.
  EXPECT_THAT(owner.received, IsEmpty()) << "no creator name";
  EXPECT_EQ(panel->currentMonth(), 6);

  panel->setCreatorName("jo");
  panel->previousClicked();
  QApplication::processEvents();
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].type, QuenbyCalendarNavPanel::kRedrawEvent);
  EXPECT_EQ(owner.received[0].calendar, "Team");
  EXPECT_EQ(owner.received[0].owner, "jo");

  owner.received.clear();
  // Entry 4 of the year list is 2006, as the check at the end confirms.
  panel->mYear->setCurrentIndex(4);
  panel->yearActivated(4);
  QApplication::processEvents();
  EXPECT_EQ(owner.received.size(), 2u) << "a year choice changes the month and the week";
  EXPECT_EQ(panel->currentYear(), 2006);
}

// Moving -----------------------------------------------------------------------------------------

TEST_F(CalendarViewsTest, AnEventDroppedOnADayIsMovedThereByTheServerOnly)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  xcptref<TaskSummary> const board = event({501, "Board", 20050503100000ull, 1.5f});
  refill(*panel, {{0, 0xfff7e5, {board}}});
  auto* const month = dynamic_cast<DazizuzoMonthlyWidget*>(panel->monthlyView());
  ASSERT_NE(month, nullptr);
  ZorbelCalendarEvent* const widget = eventsOn(month->getDate(3)).at(0);
  QtEventDate* const target = month->getDate(12);

  // The text "Event" marks the drag of an event. It does not say which one, so the task must come
  // from the source widget.
  QMimeData text;
  text.setText(QStringLiteral("Event"));
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // A drop event made by hand has no source, because no Qt drag is running. The source is
  // therefore passed separately.
  month->dropFrom(widget, target, &drop);
  EXPECT_TRUE(drop.isAccepted());
  std::vector<ServiceStandIn::Request> const moves = requestsFor("changeEvent", 1);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].param("taskID"), "501");
  // The new date is a day without a time of day.
  EXPECT_EQ(moves[0].param("newDate"), "20050512");
  settle();
  EXPECT_EQ(eventsOn(month->getDate(3)).size(), 1u) << "the refill after the server's change moves it";
  // The drop sends the request and leaves the widgets alone. Until a refill brings changed
  // summaries, the event stands on its old day and the target stays empty.
  EXPECT_THAT(eventsOn(target), IsEmpty());

  // Files, contacts or text from anywhere else are refused by the day cells.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  // The refusal is set beforehand, so that an acceptance made by the view would show as a change.
  enter.setAccepted(false);
  // The result true means that the view has dealt with the event; whether it takes the data is
  // told by the event's accepted flag. The two must not be confused when changing these handlers.
  EXPECT_TRUE(month->draggin(target, &enter));
  EXPECT_FALSE(enter.isAccepted());
  QMimeData contacts;
  contacts.setText(QStringLiteral("Contacts\nc1\n"));
  QDropEvent other(QPointF(5, 5), Qt::CopyAction, &contacts, Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(month->dropped(target, &other));
  QLabel stranger;
  // A label is no event widget, so it has no task to move. Together with the call before it, this
  // checks a wrong text and a wrong source on the same drop event.
  month->dropFrom(&stranger, target, &other);
  EXPECT_FALSE(other.isAccepted());
  settle();
  // Still the one request of the first drop. The count is taken after settling, so a late request
  // from a refused drop would be seen.
  EXPECT_EQ(postOffice.service().requestsFor("changeEvent").size(), 1u);
}

TEST_F(CalendarViewsTest, LeavingWithTheLeftButtonHeldDragsTheEventOnce)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f})}}});
  ZorbelCalendarEvent* const widget = eventsOn(panel->monthlyView()->getDate(3)).at(0);
  std::vector<std::string> drags;
  // Counts the drags from outside. A QDrag is a plain object made as a child of the widget it
  // starts from, so the widget receives a ChildAdded event whose child is no widget.
  struct DragWatch : QObject
  {
    std::vector<std::string>* drags;
    bool eventFilter(QObject*, QEvent* e) override
    {
      // The child is still being made: only its kind of object shows.
      if (e->type() == QEvent::ChildAdded && !static_cast<QChildEvent*>(e)->child()->isWidgetType())
        drags->push_back("drag");
      // The filter only watches; returning true would keep the event from the widget.
      return false;
    }
  } watch;
  watch.drags = &drags;
  widget->installEventFilter(&watch);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  EXPECT_THAT(drags, IsEmpty()) << "no button held";
  QPointF const at(3, 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // Two leaves follow one press. The first starts the drag and uses up the held state, so the
  // second must not start another.
  QApplication::sendEvent(widget, &leave);
  QApplication::sendEvent(widget, &leave);
  EXPECT_EQ(drags.size(), 1u);
  // The drag is a child of its widget, which is how the test gets hold of it without taking part
  // in making it.
  QDrag* const made_ = widget->findChild<QDrag*>();
  ASSERT_NE(made_, nullptr);
  EXPECT_EQ(made_->mimeData()->text(), "Event");
  EXPECT_EQ(made_->source(), widget);
  EXPECT_TRUE(DazizuzoMonthlyWidget::IsEventDrag(made_->source()));
}

// An event dragged onto any day a view draws moves there: a neighbouring month's shaded day of
// the month view, a day column of the week view, or another event's day; nothing is eaten
// silently.
TEST_F(CalendarViewsTest, AnEventDroppedOnAnyDrawnDayIsMovedThere)
{
  // May 2005: its first week, 1 to 7 May, begins on a Sunday; June begins on a Wednesday.
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f}), event({502, "Lunch", 20050509120000ull})}}});
  auto* const month = dynamic_cast<DazizuzoMonthlyWidget*>(panel->monthlyView());
  ASSERT_NE(month, nullptr);
  // The drag as the member makes it: pressed on the event, the pointer leaves it, and the drag
  // enters the target and drops there while it runs.
  auto dragOnto = [&](ZorbelCalendarEvent* dragged, QWidget* target) {
    // Kept apart because a target has to accept both steps: Qt delivers no drop to a widget that
    // refused the drag when it entered.
    bool entered = false;
    bool taken = false;
    // Replaces Qt's drag loop, which would wait for a real pointer. Enter and drop are delivered
    // while the event is still being dragged, which matters because these hand-made events name no
    // source and the target has to ask ZorbelCalendarEvent::Dragged for it.
    ZorbelCalendarEvent::SetDragStarter([&](ZorbelCalendarEvent*, QMimeData* data) {
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      enter.setAccepted(false);
      QApplication::sendEvent(target, &enter);
      entered = enter.isAccepted();
      QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      drop.setAccepted(false);
      QApplication::sendEvent(target, &drop);
      taken = drop.isAccepted();
      // The starter owns the data from the moment it is called, so it must delete it, and only
      // after both events that point to it are done.
      delete data;
    });
    QPointF const at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, dragged->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dragged, &press);
    QEvent leave(QEvent::Leave);
    // Leaving with the button held starts the drag. The starter runs inside this call, so both
    // flags are set when it returns.
    QApplication::sendEvent(dragged, &leave);
    // The starter refers to local variables of this call and must not stay installed after the
    // return.
    ZorbelCalendarEvent::SetDragStarter(nullptr);
    return entered && taken;
  };
  ZorbelCalendarEvent* const board = eventsOn(month->getDate(3)).at(0);
  ZorbelCalendarEvent* const lunch = eventsOn(month->getDate(9)).at(0);
  // The target is the viewport inside the cell's event list, since that is the widget lying under
  // the pointer there.
  EXPECT_TRUE(dragOnto(board, month->cellOf(QDate(2005, 6, 2))->eventView()->viewport()))
    << "the shaded Thursday 2 June";
  EXPECT_TRUE(dragOnto(board, lunch)) << "onto another event: its day";
  QTest::mouseClick(panel->mWeeklyButton, Qt::LeftButton);
  panel->mWeek->setCurrentIndex(0);
  panel->weekActivated(0);
  // The earlier moves did not reach these summaries, so Board is back on 3 May and the third drag
  // starts from there.
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f})}}});
  EXPECT_TRUE(dragOnto(eventsOn(panel->weeklyView()->cellOf(QDate(2005, 5, 3))).at(0),
                       panel->weeklyView()->cellOf(QDate(2005, 5, 6))))
    << "a day column of the week";
  // Anything else on a day column is refused.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  QDropEvent stranger(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  deliver(panel->weeklyView()->cellOf(QDate(2005, 5, 6)), &stranger);
  EXPECT_FALSE(stranger.isAccepted());

  std::vector<ServiceStandIn::Request> const moves = requestsFor("changeEvent", 3);
  std::vector<std::string> days;
  for (ServiceStandIn::Request const& move : moves)
    days.push_back(move.param("taskID") + " " + move.param("newDate"));
  // One move for each drag, in order. Lunch stands on 9 May, so Board dropped on it is sent the
  // 9th, the day of the event beneath and not that of the dragged one.
  EXPECT_THAT(days, ElementsAre("501 20050602", "501 20050509", "501 20050506"));
  settle();
}

// The week view shows every day its label names, Sunday's and Saturday's too, and the day and week
// views draw the 24 hours of a day and no row below them, however tall the room.
TEST_F(CalendarViewsTest, TheWeekShowsTheDaysItsLabelNamesAndTheViewsTheirTwentyFourHours)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  // A tall panel gives the views spare room, in which an extra row below the last hour would
  // appear.
  panel->resize(900, 1400);
  QTest::mouseClick(panel->mWeeklyButton, Qt::LeftButton);
  panel->mWeek->setCurrentIndex(0);
  panel->weekActivated(0);
  ASSERT_EQ(panel->mWeek->currentText(), "1-7");
  // The two events lie on the first and last day of the week, the columns most easily lost at the
  // edges.
  refill(*panel, {{0, 0xfff7e5, {event({501, "Brunch", 20050501110000ull}), event({502, "Market", 20050507090000ull})}}});
  for (QDate const day : {QDate(2005, 5, 1), QDate(2005, 5, 7)}) {
    QtEventTime* const cell = panel->weeklyView()->cellOf(day);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisible()) << day.toString().toStdString();
    EXPECT_EQ(texts(cell).size(), 1u) << day.toString().toStdString();
  }
  saveScreenshot(*panel, "week-of-seven-days");
  for (QtEventWeek* view : {panel->weeklyView(), panel->dailyView()}) {
    // The views share one area and the week is already showing, so only the day view needs
    // switching to before it is measured.
    if (view == panel->dailyView())
      QTest::mouseClick(panel->mDailyButton, Qt::LeftButton);
    QApplication::processEvents();
    // The cell at row 0, column 0 is the column of hours beside the days; its preferred height
    // sets the measure for the whole view.
    auto* const times = view->findChild<QtEventTime*>(QtEventTime::GetName(0, 0));
    auto* const firstDay = static_cast<QtEventTime*>(view->days().first());
    EXPECT_EQ(view->height(), times->sizeHint().height()) << view->objectName().toStdString();
    EXPECT_EQ(firstDay->height(), times->height()) << view->objectName().toStdString();
    // The upper bound is 24 hours of pixels plus the frame at the top and at the bottom.
    EXPECT_LE(view->height(), 24 * QtEventTime::kPixelsPerHour + 2 * times->frameWidth());
  }
  saveScreenshot(*panel, "day-of-twenty-four-hours");
}

// Opening and the menus -----------------------------------------------------------------------------

TEST_F(CalendarViewsTest, AClickOnAnEventOpensItsDetailsFromTheLoadedTask)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f})}}});
  // The service answers with a full task whose name differs from the summary's, and whose group
  // carries the calendar name that the dialog must show.
  centre.answerObjects("getTask", exportOf([] {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName("Board meeting");
    modify(task)->setTimeInHours(1.5);
    modify(task)->assignToGroup(CalendarEvents::GetGroupName("Work").getConst(), nullptr);
    return xcptref<SmartObject>(task);
  }));
  ZorbelCalendarEvent* const widget = eventsOn(panel->monthlyView()->getDate(3)).at(0);
  // The point is on the text. The same click on the icon would ask for the documents instead.
  click(widget, Qt::LeftButton, widget->label()->geometry().center());
  EventDetailsDlg* dialog = nullptr;
  // The dialog appears once the task has been loaded, so the test runs events until such a window
  // exists instead of expecting it right after the click.
  ASSERT_TRUE(runEventsUntil([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if ((dialog = qobject_cast<EventDetailsDlg*>(window)))
        return true;
    return false;
  }));
  // This request pads the task number with zeros to nine digits, whereas changeEvent sends plain
  // "501". Compare each request with its own form.
  EXPECT_THAT(postOffice.service().requestsFor("getTask").at(0).param("taskID"), "000000501");
  EXPECT_TRUE(dialog->isVisible());
  // The calendar it stands in, as a new event's details show the one it is made in.
  EXPECT_EQ(dialog->mCalendarLabel->text(), "Calendar: Work");
  EXPECT_TRUE(dialog->mCalendarLabel->isVisible());

  // A task that cannot be loaded opens nothing and says why; an error text (1004) shows its box.
  centre.refuse("getTask", "Task with ID:502 cannot be found.");
  // The first dialog has to go, or the search below would find it and take it for one opened by
  // the failed load.
  delete dialog;
  panel->displayEvent(502);
  settle();
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<EventDetailsDlg*>(window), nullptr);
  EXPECT_THAT(asked, ElementsAre("Error: Task with ID:502 cannot be found."));
  asked.clear();
  // Qt owns a posted event and deletes it after delivery, so it must be made with new and not
  // touched again.
  QApplication::postEvent(panel, new QtErrorEvent("The calendar is gone", QuenbyCalendarNavPanel::kErrorTextEvent,
                                                  "Calendar"));
  QCoreApplication::sendPostedEvents(panel);
  EXPECT_THAT(asked, ElementsAre("Calendar: The calendar is gone"));
}

TEST_F(CalendarViewsTest, RightClicksOfferTheEventMenuOrTheAttachmentMenu)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f, true})}}});
  ZorbelCalendarEvent* const inMonth = eventsOn(panel->monthlyView()->getDate(3)).at(0);
  click(inMonth, Qt::RightButton, inMonth->label()->geometry().center());
  QMenu* const menu = inMonth->eventMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->objectName(), "Event Menu");
  std::vector<std::string> entries;
  for (QAction* action : menu->actions()) {
    entries.push_back(action->text().toStdString());
    EXPECT_FALSE(action->icon().isNull()) << entries.back();
  }
  EXPECT_THAT(entries, ElementsAre("View Event", "New Event On This Day", "Delete Event"));
  saveScreenshot(*menu, "event-menu");
  menu->hide();
  // The icon's menu does not exist until the icon is first clicked with the right button; a click
  // on the text makes the event menu alone.
  EXPECT_EQ(inMonth->attachmentMenu(), nullptr);

  click(inMonth, Qt::RightButton, iconOf(inMonth));
  ASSERT_NE(inMonth->attachmentMenu(), nullptr);
  EXPECT_TRUE(inMonth->attachmentMenu()->isVisible());
  ASSERT_EQ(inMonth->attachmentMenu()->actions().size(), 1);
  QAction* const remove = inMonth->attachmentMenu()->actions().at(0);
  EXPECT_EQ(remove->text(), "Delete Attachment");
  EXPECT_FALSE(remove->isEnabled()) << "nothing stands behind it";
  inMonth->attachmentMenu()->hide();

  // "New Event On This Day" asks the tab window in the month view only.
  menu->actions().at(1)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].type, QuenbyCalendarNavPanel::kNewEventOnDayEvent);
  // The day comes from the month cell that holds the widget, which is why the entry has no day to
  // offer in the other two views.
  EXPECT_EQ(owner.received[0].day, 3);
  owner.received.clear();
  for (QtEventWeek* view : {panel->weeklyView(), panel->dailyView()}) {
    ZorbelCalendarEvent* const inTime = eventsOn(view->getDate(3)).at(0);
    click(inTime, Qt::RightButton, inTime->label()->geometry().center());
    inTime->eventMenu()->actions().at(1)->trigger();
    inTime->eventMenu()->hide();
  }
  QApplication::processEvents();
  // In the week and day views the entry is still in the menu, but choosing it posts nothing to the
  // owner.
  EXPECT_THAT(owner.received, IsEmpty());
}

TEST_F(CalendarViewsTest, DeletingAnEventClosesItsTaskOnlyOnYes)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f})}}});
  ZorbelCalendarEvent* const widget = eventsOn(panel->monthlyView()->getDate(3)).at(0);
  answerBoxes(QMessageBox::Cancel);
  widget->deleteEvent();
  settle();
  EXPECT_THAT(asked, ElementsAre("Delete Event: Are you sure you want to delete this event?"));
  // The check comes after settling, so it proves that no status change was sent and not merely
  // that none had arrived yet.
  EXPECT_THAT(centre.putsFor("updateTaskStatus"), IsEmpty());

  answerBoxes(QMessageBox::Yes);
  widget->deleteEvent();
  bulkTaken(1);
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("updateTaskStatus");
  ASSERT_EQ(puts.size(), 1u);
  // Deleting an event does not remove its task: it sets the task's status to Closed. The task goes
  // in the body with its number padded to nine digits, the new status in the query.
  EXPECT_THAT(puts[0].query, HasSubstr("&status=Closed"));
  EXPECT_THAT(puts[0].imported, HasSubstr("000000501"));
  EXPECT_EQ(eventsOn(panel->monthlyView()->getDate(3)).size(), 1u) << "the next refill takes it off";
}

// The project's documents ------------------------------------------------------------------------

TEST_F(CalendarViewsTest, TheAttachmentListShowsTheDocumentsOfTheLastRequestAndOpensOne)
{
  files.putItem("DefaultContact", "Projects~1001~Minutes.pdf", DigitalFileStandIn::ItemExport("minutes"));
  files.putItem("DefaultContact", "Projects~1001~Agenda.txt", DigitalFileStandIn::ItemExport("agenda"));
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f, true})}}});
  ZorbelCalendarEvent* const widget = eventsOn(panel->monthlyView()->getDate(3)).at(0);
  // The folder is built from the project number in the summary, here the default 1001, and is the
  // common prefix of the two items stored above.
  EXPECT_EQ(widget->projectFolder(), "Projects~1001");

  // Two clicks before anything is sent: the first request is withdrawn.
  Outbox::Get().setInternetConnection(false);
  // Without a connection the request stays in the outbox, so the second click meets one that is
  // still waiting and can withdraw it.
  click(widget, Qt::LeftButton, iconOf(widget));
  click(widget, Qt::LeftButton, iconOf(widget));
  EXPECT_THAT(postOffice.service().requestsFor("getTask"), IsEmpty()) << "the icon opens no details";
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([&] { return widget->attachmentListMenu() && widget->attachmentListMenu()->isVisible(); }));
  // The menu can be up while something is still queued. Settling first makes the count of one
  // request below final.
  settle();
  std::vector<ServiceStandIn::Request> const listed = postOffice.service().requestsFor("summarizeDigitalFoldersItems");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].param("contactID"), "DefaultContact");
  EXPECT_EQ(listed[0].param("path"), "Projects~1001");
  QMenu* const list = widget->attachmentListMenu();
  std::vector<std::string> names;
  for (QAction* action : list->actions()) {
    names.push_back(action->text().toStdString());
    EXPECT_FALSE(action->icon().isNull());
  }
  EXPECT_EQ(names.size(), 2u);
  // The order of the documents is left open, which is why the entry to trigger is looked for by
  // name further down.
  EXPECT_THAT(names, testing::UnorderedElementsAre("Agenda.txt", "Minutes.pdf"));
  saveScreenshot(*list, "attachment-list");

  // The one chosen opens as the document windows open it: the transfer window fetches it.
  auto* const minutes = qobject_cast<QtAction*>(list->actions().at(names[0] == "Minutes.pdf" ? 0 : 1));
  ASSERT_NE(minutes, nullptr);
  // Going offline keeps the document from arriving, so the transfer window stays open long enough
  // to be looked at.
  Outbox::Get().setInternetConnection(false);
  minutes->trigger();
  DigitalItemAccessDlg* opening = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (!opening)
      opening = qobject_cast<DigitalItemAccessDlg*>(window);
  ASSERT_NE(opening, nullptr);
  EXPECT_TRUE(opening->isVisible());
  EXPECT_EQ(opening->mStatusText->text(), "Opening Minutes.pdf");
  // Closes the transfer window while the event widget still lives, because the opening writes its
  // path into a field of that widget.
  delete opening;
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(CalendarViewsTest, DroppedFilesBecomeProjectDocumentsAndOpenFileActionsInDropOrder)
{
  QuenbyCalendarNavPanel* const panel = makePanel();
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board", 20050503100000ull, 1.5f})}}});
  ZorbelCalendarEvent* const widget = eventsOn(panel->monthlyView()->getDate(3)).at(0);
  std::string const folder = TestFolder::make("drop");
  QList<QUrl> urls;
  // The names are neither in rising nor in falling order, so sorting them on the way would show in
  // the comparison at the end.
  for (char const* name : {"zeta.txt", "alpha.pdf", "mid.doc"}) {
    TestFolder::writeFile(folder + "/" + name, name);
    urls << QUrl::fromLocalFile(QString::fromStdString(folder + "/" + name));
  }
  urls << QUrl(QStringLiteral("https://example.org/remote.pdf"));
  QMimeData data;
  data.setUrls(urls);
  QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  deliver(widget, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // One note for the single URL that is not a local file. The rest of the drop goes on: a refused
  // entry does not stop the files beside it.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("https://example.org/remote.pdf"));
  for (char const* name : {"zeta.txt", "alpha.pdf", "mid.doc"})
    EXPECT_FALSE(files.item("DefaultContact", std::string("Projects~1001~") + name).empty()) << name;
  bulkTaken(1);
  std::vector<WorkflowCentreStandIn::Put> const actions = centre.putsFor("addOpenFileActionsToTasks");
  ASSERT_EQ(actions.size(), 1u);
  std::string const imported = actions[0].imported;
  EXPECT_THAT(imported, HasSubstr("000000501"));
  size_t const zeta = imported.find("zeta.txt"), alpha = imported.find("alpha.pdf"), mid = imported.find("mid.doc");
  // Checking the last name is enough. A name not found has the position npos, the largest value
  // there is, so the two comparisons that follow would fail if zeta.txt or alpha.pdf were missing.
  ASSERT_NE(mid, std::string::npos);
  EXPECT_LT(zeta, alpha);
  EXPECT_LT(alpha, mid);
  EXPECT_EQ(imported.find(folder), std::string::npos) << "names without their folders";

  // A copy that fails adds no actions; a drop of remote URLs alone copies nothing.
  asked.clear();
  QDropEvent again(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  deliver(widget, &again);
  // The first box is the note about the remote URL again, the second the error of the copy. The
  // same three files have already become documents of the project.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_THAT(asked[1], HasSubstr("Error: "));
  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("ftp://example.org/a.txt"))});
  QDropEvent far(QPointF(3, 3), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
  deliver(widget, &far);
  EXPECT_EQ(asked.size(), 3u);
  settle();
  // The count is still that of the first drop: neither the failed copy nor the remote URL led to
  // an action.
  EXPECT_EQ(centre.putsFor("addOpenFileActionsToTasks").size(), 1u);
}

TEST_F(CalendarViewsTest, DroppedContactsOpenAnInvitationToThoseWithAnEmail)
{
  // Answers every contact search with the same three contacts, whatever is searched for. They hang
  // below one root object, each under its own identifier, which is the key the drop looks them up
  // by.
  postOffice.service().on("ContactCentre", "searchContacts", [this](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text(exportOf([] {
      xcptref<SmartObject> const found(new SmartObject());
      for (auto const& [id, email] : std::vector<std::pair<char const*, char const*>>{
             {"c1", "ann@example.org"}, {"c2", ""}, {"c3", "ben@example.org"}}) {
        xcptref<SmartObject> const contact(new ContactSummary());
        modify(contact)->setValue(ContactSummary::kContactID, id);
        if (*email)
          modify(contact)->setValue(ContactSummary::kEmail, email);
        modify(found)->addChild(id, contact);
      }
      return found;
    }));
  });
  RuzizorEdezivu::InitializePrimary(session, "jo");
  // The collection has to be asked for before the drop, since the dropped text carries identifiers
  // alone and the addresses come from here.
  RuzizorEdezivu::Get().retrieveContactSummaries(ZorbelCalendarEvent::kContactCollection, "Last Name", "*");
  QuenbyCalendarNavPanel* const panel = makePanel();
  // The name holds markup on purpose: subject and body must show it letter for letter and not turn
  // it into bold text.
  refill(*panel, {{0, 0xfff7e5, {event({501, "Board <b>& Co</b>", 20050503100000ull, 1.5f})}}});
  ZorbelCalendarEvent* const widget = eventsOn(panel->monthlyView()->getDate(3)).at(0);

  QMimeData data;
  // Five identifiers, of which two can be invited: c2 has no address, ghost is not in the
  // collection, and neither is a~b, which also contains the separator used in paths. They are
  // passed over without stopping the rest, so the receivers are c1 and c3 in drop order.
  data.setText(QStringLiteral("Contacts\nc1\nc2\nghost\na~b\nc3\n"));
  QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  deliver(widget, &drop);
  SendPanel* mail = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "EventInvitation")
      mail = qobject_cast<SendPanel*>(window);
  ASSERT_NE(mail, nullptr);
  EXPECT_TRUE(mail->isVisible());
  // The window deletes itself when closed, so nobody has to keep its pointer after opening it.
  EXPECT_TRUE(mail->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(mail->mToEditableCombo->currentText(), "ann@example.org,ben@example.org");
  EXPECT_EQ(mail->mSubjectEdit->text(), "You're invited to Board <b>& Co</b>");
  PTime start;
  // The invitation gives the start, not the due date: 10:00 less 1.5 hours is 8:30, and the length
  // is written as 90 minutes.
  start.setDateTime(20050503083000ull);
  EXPECT_EQ(mail->mSendBody->toPlainText().toStdString(),
            std::string("The date is set for Board <b>& Co</b> -- it's scheduled to start on ") +
              start.toString().getConst() + " and last for 90 minutes.  Hope you can make it!");
  saveScreenshot(*mail, "invitation");

  // Other texts are no invitation.
  delete mail;
  QMimeData other;
  other.setText(QStringLiteral("Calendars\njo~Team~Work\n"));
  QDropEvent calendarsDrop(QPointF(3, 3), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
  // The first line of the text tells what was dropped. A list of calendars has the same shape, one
  // entry a line, and must not be read as contacts.
  deliver(widget, &calendarsDrop);
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_NE(window->objectName(), "EventInvitation");
}

// The mini calendar dock -------------------------------------------------------------------------

TEST_F(CalendarViewsTest, TheMiniDockShowsItsDayInTheMainPanelAndAsksForNewEvents)
{
  QuenbyCalendarNavPanel* const main = makePanel();
  // Both names are needed for the main panel to post its redraw event when the dock changes its
  // period.
  main->setCalendarName("Team");
  main->setCreatorName("jo");
  auto* const dock = new MiniCalendarDockWindow(MiniCalendarDockWindow::Place::OutsideDock, &owner, "mMiniCalendar",
                                                main);
  dock->show();
  QApplication::processEvents();
  QuenbyCalendarNavPanel* const mini = dock->panel();
  for (QPushButton* button : {mini->mMonthlyButton, mini->mWeeklyButton, mini->mDailyButton})
    EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(mini->mMonth->font().pointSize(), 7);
  EXPECT_EQ(mini->mYear->font().family(), "Arial");
  // The largest size is the smallest the content needs, so the dock cannot be stretched; the
  // resize below must stop at that limit.
  EXPECT_EQ(dock->maximumSize(), dock->minimumSizeHint());
  dock->resize(2000, 2000);
  EXPECT_LE(dock->width(), dock->maximumWidth());
  EXPECT_LE(dock->height(), dock->maximumHeight());
  saveScreenshot(*dock, "mini-dock");

  // July 2006 in the dock, May 2005 in the main panel.
  mini->mYear->setCurrentIndex(4);
  mini->yearActivated(4);
  mini->mMonth->setCurrentIndex(6);
  mini->monthActivated(6);
  // Drops what the dock's own changes of year and month may have posted, so that what follows
  // comes from choosing the day.
  owner.received.clear();
  QtEventDate* const fourteenth = mini->monthlyView()->getDate(14);
  ASSERT_NE(fourteenth, nullptr);
  // Emits the month view's signal directly in place of a click on the day number. The dock has to
  // pass on its own year and month as well, since the signal carries only the day.
  emit mini->monthlyView()->gotoDay(14);
  EXPECT_EQ(main->currentYear(), 2006);
  EXPECT_EQ(main->currentMonth(), 7);
  EXPECT_EQ(main->mDay->currentText(), "14");
  EXPECT_TRUE(main->mDailyButton->isChecked());
  EXPECT_EQ(main->monthlyView()->getDate(31)->date(), QDate(2006, 7, 31)) << "the main month follows";
  QApplication::processEvents();
  ASSERT_FALSE(owner.received.empty());
  // Changing year, month and day may post several events, so only the last one is checked.
  EXPECT_EQ(owner.received.back().type, QuenbyCalendarNavPanel::kRedrawEvent) << "the tab refills its views";

  owner.received.clear();
  // The request for a new event goes to the owner window with the day number alone, in the same
  // form as the event menu's entry.
  emit mini->monthlyView()->addEvent(9);
  QApplication::processEvents();
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].type, QuenbyCalendarNavPanel::kNewEventOnDayEvent);
  EXPECT_EQ(owner.received[0].day, 9);
  // The dock goes first, while the main panel it was given still exists.
  delete dock;
}
