#include "calendar/views/DazizuzoMonthlyWidget.h"

#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "calendar/views/ZorbelCalendarEvent.h"

#include "controls/QtEventDate.h"

#include <QDragEnterEvent>

DazizuzoMonthlyWidget::DazizuzoMonthlyWidget(QuenbyCalendarNavPanel* panel, QWidget* parent, char const* name,
                                             bool mini)
  : QtEventCalendar(parent, name, mini)
  , mPanel(panel)
{
}

DazizuzoMonthlyWidget::~DazizuzoMonthlyWidget() = default;

QtCalendarEvent* DazizuzoMonthlyWidget::createNewEvent(QWidget* parent, long taskID, bool hasAttachments)
{
  return new ZorbelCalendarEvent(parent, (unsigned long)taskID, hasAttachments);
}

bool DazizuzoMonthlyWidget::IsEventDrag(QObject const* source)
{
  return source && source->inherits("ZorbelCalendarEvent");
}

namespace
{
// Qt's drag names its source; a drag run by another starter has the event widget that runs it.
QObject* sourceOf(QDropEvent const* event)
{
  return event->source() ? event->source() : ZorbelCalendarEvent::Dragged();
}
} // namespace

bool DazizuzoMonthlyWidget::draggin(QtEventDate*, QDragEnterEvent* event)
{
  if (IsEventDrag(sourceOf(event)))
    event->acceptProposedAction();
  else
    event->ignore();
  return true;
}

bool DazizuzoMonthlyWidget::dropped(QtEventDate* cell, QDropEvent* event)
{
  dropFrom(sourceOf(event), cell, event);
  return true;
}

void DazizuzoMonthlyWidget::dropFrom(QObject* source, QtEventDate* cell, QDropEvent* event)
{
  // A day cell outside the month has no day to move to.
  if (!IsEventDrag(source) || !cell || cell->dayOfMonth() < 1) {
    event->ignore();
    return;
  }
  mPanel->askToMoveEventToDate(cell->dayOfMonth(), static_cast<ZorbelCalendarEvent*>(source)->getTaskID());
  event->acceptProposedAction();
}
