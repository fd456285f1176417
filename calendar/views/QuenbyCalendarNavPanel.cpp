/*
 * Turns task summaries into event widgets on the month, week and day views, and turns what the
 * user does there into queued requests. To place an event, EventStart() gives its day and time,
 * the view's cellOf() finds the cell, and dress() adds colours and summary. A request names this
 * panel as its receiver and goes to the outbox; a loaded task or an error comes back later through
 * event(). Redraws are posted only once the calendar and creator names are set.
 */
#include "calendar/views/QuenbyCalendarNavPanel.h"

#include "calendar/event/EventDetailsDlg.h"
#include "calendar/requests/CalendarRequestMessages.h"
#include "calendar/views/DazizuzoMonthlyWidget.h"
#include "calendar/views/DazizuzoWeeklyWidget.h"
#include "calendar/views/ZorbelCalendarEvent.h"
#include "calendardata/CalendarEvents.h"

#include "controls/QtAVevent.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventTime.h"
#include "controls/QtMetalStyle.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflow/requests/TaskMessages.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QDate>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>

#include <cmath>

char const* const QuenbyCalendarNavPanel::kCalendar = "calendar";
char const* const QuenbyCalendarNavPanel::kOwner = "owner";

namespace
{

QColor panelColour(unsigned long rgb)
{
  // Takes the bytes from high to low as red, green and blue: 0xFFF7E5 gives 255, 247, 229, the
  // background the panel starts with. Bits above the lowest 24 are masked away.
  return QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

void panelPaintButton(QPushButton* button)
{
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, QColor(QtMetalStyle::kMetalStyleBackground));
  button->setPalette(palette);
}

} // namespace

QuenbyCalendarNavPanel::QuenbyCalendarNavPanel(QWidget* owner, QWidget* parent, bool mini)
  : QtEventCalendarNavPanel(parent, mini)
  , mBackColor(255, 247, 229)
  , mFontColor(0, 0, 0)
  , mOwner(owner)
{
  panelPaintButton(mPrevious);
  panelPaintButton(mNext);
}

QuenbyCalendarNavPanel::~QuenbyCalendarNavPanel() = default;

void QuenbyCalendarNavPanel::setCurrentColors(unsigned long fontColor, unsigned long backColor)
{
  mBackColor = panelColour(backColor);
  mFontColor = panelColour(fontColor);
}

// Start and length ------------------------------------------------------------------------------

unsigned long QuenbyCalendarNavPanel::EventMinutes(TaskSummary const& summary)
{
  // The estimate is a float: 0.7 h is stored just below 0.7 and gives 41 minutes.
  double const minutes = double(summary.getEstimatedTimeInHours()) * 60.0;
  // Written as a negation so that a NaN estimate, for which every comparison is false, also ends
  // up as 0.
  if (!(minutes > 0.0))
    return 0;
  // The cap comes before the cast, since converting a double too large for the integer type is
  // undefined. The limit is 9999 * 60 = 599940 minutes.
  if (minutes >= double(kMaxEventHours * 60))
    return kMaxEventHours * 60;
  return (unsigned long)minutes;
}

PTime QuenbyCalendarNavPanel::EventStart(TaskSummary const& summary, unsigned long* minutes)
{
  unsigned long const length = EventMinutes(summary);
  PTime start = summary.getDueDate();
  // Counted back from the due date: 90 minutes due at 10:30 start at 9:00. An hour due at 0:30
  // starts at 23:30 the day before, and the event is then placed on that earlier day.
  start.subtractMinutes(int64_t(length));
  if (minutes)
    *minutes = length;
  return start;
}

PTime QuenbyCalendarNavPanel::getStartTimeFromSummary(xcptref<TaskSummary> summary, unsigned long* minutes)
{
  return EventStart(*summary.operator->(), minutes);
}

namespace
{
QDate dayOf(PTime const& time)
{
  // A time that is not valid gives an invalid QDate instead of one built from its fields.
  if (!time.isTimeValid())
    return QDate();
  return QDate(int(time.getYear()), int(time.getMonth()), int(time.getDayOfMonth()));
}
} // namespace

bool QuenbyCalendarNavPanel::shouldEventDisplay(xcptref<TaskSummary> summary)
{
  // Every day a view shows: the month's, the neighbouring months' days in its shaded cells, and
  // the days of the week and day views, which may lie in the month before or after.
  QDate const day = dayOf(getStartTimeFromSummary(summary, nullptr));
  // Asks the same cellOf() with the same start day as the three add methods, so an accepted event
  // has a cell in at least one view. The views must exist by now.
  return mMonthlyView->cellOf(day) || mWeeklyView->cellOf(day) || mDailyView->cellOf(day);
}

// Placing ---------------------------------------------------------------------------------------

void QuenbyCalendarNavPanel::dress(QtCalendarEvent* widget, xcptref<TaskSummary> const& summary)
{
  // The colours are copied at the moment of placing. The owner therefore sets a calendar's colours
  // before adding its events; a later setCurrentColors() does not recolour widgets already placed.
  widget->setColours(mFontColor, mBackColor);
  // The event widget works out its start, length and project folder from this summary, so it must
  // be handed over before any of those are asked for.
  if (auto* const event = dynamic_cast<ZorbelCalendarEvent*>(widget))
    event->setSummary(xcptref<SmartObject>(summary));
}

void QuenbyCalendarNavPanel::addEventToMonth(xcptref<TaskSummary> summary)
{
  PTime const start = getStartTimeFromSummary(summary, nullptr);
  QtEventDate* const cell = mMonthlyView->cellOf(dayOf(start));
  // An event outside the month's grid is skipped quietly, so the owner may call all three add
  // methods for each accepted event.
  if (!cell)
    return;
  XString const name = summary->getTaskName();
  dress(cell->addEvent(long(summary->getID()), int(start.getHour()), int(start.getMinute()), name.getConst(),
                       summary->getBoolean(TaskSummary::kDblClickAction, false)),
        summary);
}

void QuenbyCalendarNavPanel::placeOnTimeView(QtEventWeek* view, PTime const& start, unsigned long minutes,
                                             xcptref<TaskSummary> const& summary)
{
  // Week and day views share this code, as both are a QtEventWeek. Unlike a month cell, a time
  // cell is also given the length in minutes.
  QtEventTime* const cell = view->cellOf(dayOf(start));
  if (!cell)
    return;
  XString const name = summary->getTaskName();
  dress(cell->addEvent(long(summary->getID()), int(start.getHour()), int(start.getMinute()), name.getConst(),
                       int(minutes), summary->getBoolean(TaskSummary::kDblClickAction, false)),
        summary);
}

void QuenbyCalendarNavPanel::addEventToWeek(xcptref<TaskSummary> summary)
{
  unsigned long minutes = 0;
  PTime const start = getStartTimeFromSummary(summary, &minutes);
  placeOnTimeView(mWeeklyView, start, minutes, summary);
}

void QuenbyCalendarNavPanel::addEventToDay(xcptref<TaskSummary> summary)
{
  unsigned long minutes = 0;
  PTime const start = getStartTimeFromSummary(summary, &minutes);
  placeOnTimeView(mDailyView, start, minutes, summary);
}

// The views ------------------------------------------------------------------------------------

QtEventCalendar* QuenbyCalendarNavPanel::createNewEventCalendar()
{
  return new DazizuzoMonthlyWidget(this, mViewPanel, "mMonthlyView", mCompact);
}

QtEventWeek* QuenbyCalendarNavPanel::createNewEventDay()
{
  return new DazizuzoWeeklyWidget(this, QtEventWeek::Daily, mViewPanel, "mDailyView");
}

QtEventWeek* QuenbyCalendarNavPanel::createNewEventWeek()
{
  return new DazizuzoWeeklyWidget(this, QtEventWeek::Weekly, mViewPanel, "mWeeklyView");
}

void QuenbyCalendarNavPanel::updateDatesForMonth()
{
  // Refilling the day box reports each of its texts as a change of day: one redraw is enough.
  mUpdatingMonth = true;
  // The base call can come back into updateDaysOfWeek() below through virtual dispatch. The flag
  // keeps those calls from posting, and tellOwner() then runs once at the end.
  QtEventCalendarNavPanel::updateDatesForMonth();
  mUpdatingMonth = false;
  tellOwner();
}

void QuenbyCalendarNavPanel::updateDaysOfWeek()
{
  QtEventCalendarNavPanel::updateDaysOfWeek();
  // A change of day outside a month change, such as stepping to another week, is reported at once.
  if (!mUpdatingMonth)
    tellOwner();
}

void QuenbyCalendarNavPanel::tellOwner()
{
  // With no calendar or creator name there is nothing to ask a redraw for, so changes made before
  // the owner has set both names post no event.
  if (!mOwner || mCalendarName.isEmpty() || mCreatorName.isEmpty())
    return;
  auto* const redraw = new QtAVevent(kRedrawEvent);
  redraw->setAttributeValue(kCalendar, mCalendarName.toUtf8().constData());
  redraw->setAttributeValue(kOwner, mCreatorName.toUtf8().constData());
  // The event queue takes ownership of the event, which is why it is made with new and not deleted
  // here. The owner handles it after the current change is complete.
  QApplication::postEvent(mOwner, redraw);
}

// Requests -------------------------------------------------------------------------------------

void QuenbyCalendarNavPanel::takeEventDrop(QObject* source, QDate const& day, QDropEvent* event)
{
  // An invalid day stands for a drop without a cell or on a cell of no day; it is refused like a
  // foreign drag.
  if (!DazizuzoMonthlyWidget::IsEventDrag(source) || !day.isValid()) {
    event->ignore();
    return;
  }
  // A drag that merely enters gets the same answer but asks for no move. The static_cast rests on
  // the IsEventDrag() check above.
  if (event->type() == QEvent::Drop)
    askToMoveEventToDate(day, static_cast<ZorbelCalendarEvent*>(source)->getTaskID());
  event->acceptProposedAction();
}

void QuenbyCalendarNavPanel::askToMoveEventToDate(QDate const& day, unsigned long taskID)
{
  try {
    SmartManager& db = SkillSetManager::GetDB();
    XString const member = MemberProfile::GetMemberName(db, true);
    // Declared outside the inner block so that the request outlives the transaction. It is filled
    // in while the transaction is open and handed to the outbox after the block has ended it.
    xcptref<ChangeEventMessage> request;
    {
      SmartTransaction making(db);
      request = new ChangeEventMessage(this, kEventMovedEvent);
      // The day is packed into one decimal number: day 9 of month 3 in the year 2000 gives
      // 20000000 + 300 + 9 = 20000309.
      modify(request)->moveToDate(uint32_t(day.year() * 10000 + day.month() * 100 + day.day()), taskID);
      modify(request)->setRecipient(member.getConst());
      modify(request)->setSender(member.getConst());
    }
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  } catch (XException const& failure) {
    // The callers are drop handlers inside Qt's event delivery, which exceptions must not cross,
    // so a failure ends here as a message box.
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error"), QString::fromUtf8(failure.what()));
  }
}

void QuenbyCalendarNavPanel::displayEvent(long taskID)
{
  try {
    SmartManager& db = SkillSetManager::GetDB();
    xcptref<LoadTaskMessage> request;
    {
      SmartTransaction making(db);
      // Only queues the request. The window opens when the answer reaches event() as
      // kTaskLoadedEvent and goes on to openLoadedTask().
      request = new LoadTaskMessage(this, kTaskLoadedEvent);
      modify(request)->addressToSelf();
      modify(request)->setID((unsigned long)taskID);
    }
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error"), QString::fromUtf8(failure.what()));
  }
}

void QuenbyCalendarNavPanel::openLoadedTask(QEvent* e)
{
  auto* const answer = dynamic_cast<SmartEvent*>(e);
  xcptref<SmartObject> const task = answer ? answer->getObjectRef() : xcptref<SmartObject>();
  // An event of another class, or an answer without an object, opens nothing.
  if (!task)
    return;
  // The event's own calendar, as a new event's details name the one it is made in.
  XString const calendar =
    task->isDerivedFrom(WorkflowTask::GetType()) ? CalendarEvents::GetCalendarName(xcptref<WorkflowTask>(task)) : XString();
  EventDetailsDlg::OpenEventDetails(this, calendar.getConst(), task, false, nullptr, nullptr, nullptr);
}

bool QuenbyCalendarNavPanel::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kTaskLoadedEvent)) {
    openLoadedTask(e);
  } else if (e->type() == QEvent::Type(kErrorTextEvent) || e->type() == QEvent::Type(kRequestFailedEvent)) {
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e)) {
      // A failed request's error names no title of its own.
      QString const title = error->getErrorTitle().isEmpty() ? tr("Error") : error->getErrorTitle();
      ModalQuestion::Box(QMessageBox::Critical, nullptr, title, error->getErrorMsg());
    }
  }
  // The base class sees every event, including those already dealt with above.
  return QtEventCalendarNavPanel::event(e);
}
