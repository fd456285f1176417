#pragma once
// The calendar's navigation panel: the month, week and day views of the event calendar filled with
// workflow tasks. The owner window (the calendar tab, or the mini calendar dock) refills the views
// on event 1011, which the panel posts whenever the shown month, week or day changes: it empties
// them, names the calendar and its creator, then per shown calendar sets that calendar's colours
// and, for every event that shouldEventDisplay accepts, calls addEventToMonth, addEventToWeek and
// addEventToDay. An event lasts the task's estimated time and ends at its due date. Opening an
// event loads its task and shows the event details window; a move to another day is only asked
// of the calendar centre: the views change when the owner refills them with the server's change.
#include "controls/QtEventCalendarNavPanel.h"

#include "objects/model/xcptref.h"
#include "utility/PTime.h"

#include <QColor>

class QtCalendarEvent;
class TaskSummary;

class QuenbyCalendarNavPanel : public QtEventCalendarNavPanel
{
  Q_OBJECT

public:
  // Posted by the event widgets and the mini calendar dock to the owner: a new event on a day of
  // the shown month, the day as the event's data.
  static constexpr int kNewEventOnDayEvent = 1001;
  // The failure of the panel's own requests (a move, the loading of an event), a QtErrorEvent:
  // shown as the error text is, so that a click that opens nothing says why.
  static constexpr int kRequestFailedEvent = 1000;
  // An error text (QtErrorEvent) shown in a critical box.
  static constexpr int kErrorTextEvent = 1004;
  // The answer of a move to another day; nothing comes of it but the next refill.
  static constexpr int kEventMovedEvent = 1005;
  // The task of an event to open, loaded from the workflow centre.
  static constexpr int kTaskLoadedEvent = 1006;
  // Posted to the owner: redraw the calendars, with kCalendar and kOwner.
  static constexpr int kRedrawEvent = 1011;
  static char const* const kCalendar;
  static char const* const kOwner;
  // A longer estimate is taken as this many hours: it keeps the minute arithmetic in range.
  static constexpr unsigned long kMaxEventHours = 9999;

  // parent and mini go to the base; owner receives the panel's events. The creator calls
  // initialize() next.
  QuenbyCalendarNavPanel(QWidget* owner, QWidget* parent, bool mini);
  ~QuenbyCalendarNavPanel() override;

  // Both 0xRRGGBB; events placed from now on take them.
  void setCurrentColors(unsigned long fontColor, unsigned long backColor);
  QColor fontColor() const { return mFontColor; }
  QColor backColor() const { return mBackColor; }
  QWidget* owner() const { return mOwner; }

  // Whether the event starts on a day that a view shows: one of the month's grid (its own days
  // and the neighbouring months' in the shaded cells), of the week or the day view.
  bool shouldEventDisplay(xcptref<TaskSummary> summary);
  // Each places the event on its view when the view shows the day it starts on.
  void addEventToMonth(xcptref<TaskSummary> summary);
  void addEventToWeek(xcptref<TaskSummary> summary);
  void addEventToDay(xcptref<TaskSummary> summary);
  // The event's start; minutes, when given, takes its length.
  PTime getStartTimeFromSummary(xcptref<TaskSummary> summary, unsigned long* minutes);
  // The rule shared with the event widgets: the estimate in hours times 60, truncated; none for a
  // negative or unreadable estimate, kMaxEventHours at most.
  static unsigned long EventMinutes(TaskSummary const& summary);
  static PTime EventStart(TaskSummary const& summary, unsigned long* minutes);

  // Queues the move of the task to that day, without asking.
  void askToMoveEventToDate(QDate const& day, unsigned long taskID);
  // A drag from source entering, or dropped on, a day that a view draws (invalid for a cell of no
  // day): an event widget's is accepted, and its drop asks to move the event to that day; every
  // other drag is refused and changes nothing.
  void takeEventDrop(QObject* source, QDate const& day, QDropEvent* event);

public slots:
  // Loads the task; its answer opens the event details window.
  void displayEvent(long taskID) override;

protected:
  bool event(QEvent* e) override;
  QtEventCalendar* createNewEventCalendar() override;
  QtEventWeek* createNewEventDay() override;
  QtEventWeek* createNewEventWeek() override;
  void updateDatesForMonth() override;
  void updateDaysOfWeek() override;

private:
  // Colours the widget the view made and hands it the summary.
  void dress(QtCalendarEvent* widget, xcptref<TaskSummary> const& summary);
  void placeOnTimeView(QtEventWeek* view, PTime const& start, unsigned long minutes,
                       xcptref<TaskSummary> const& summary);
  void tellOwner();
  void openLoadedTask(QEvent* e);

  QColor mBackColor;
  QColor mFontColor;
  QWidget* mOwner;
  // While the base shows another month.
  bool mUpdatingMonth = false;
};
