/*
 * Makes the month view's event widgets and sends both a drag entering a day cell and a drop on it
 * down one path: SourceOf() finds the origin, dropFrom() adds the cell's date, and the panel
 * accepts or refuses. The panel tells the two cases apart by the event's type.
 */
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

QObject* DazizuzoMonthlyWidget::SourceOf(QDropEvent const* event)
{
  // Qt gives no source for a drag begun outside the application. Dragged() is then null as well,
  // unless an event widget is running a drag, so files from the desktop fail IsEventDrag().
  return event->source() ? event->source() : ZorbelCalendarEvent::Dragged();
}

bool DazizuzoMonthlyWidget::draggin(QtEventDate* cell, QDragEnterEvent* event)
{
  dropFrom(SourceOf(event), cell, event);
  return true;
}

bool DazizuzoMonthlyWidget::dropped(QtEventDate* cell, QDropEvent* event)
{
  dropFrom(SourceOf(event), cell, event);
  return true;
}

void DazizuzoMonthlyWidget::dropFrom(QObject* source, QtEventDate* cell, QDropEvent* event)
{
  // The shaded cells of the neighbouring months are days too.
  mPanel->takeEventDrop(source, cell ? cell->date() : QDate(), event);
}
