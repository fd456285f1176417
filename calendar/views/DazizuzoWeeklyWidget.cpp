/*
 * Makes the event widgets of the week and day views and passes drags on a day column to the panel,
 * with the column's date. Entering and dropping share dropped(), since a drag-enter event is also
 * a drop event.
 */
#include "calendar/views/DazizuzoWeeklyWidget.h"

#include "calendar/views/DazizuzoMonthlyWidget.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "calendar/views/ZorbelCalendarEvent.h"

#include "controls/QtEventTime.h"

DazizuzoWeeklyWidget::DazizuzoWeeklyWidget(QtEventCalendarNavPanel* panel, QtEventWeek::DisplayType type,
                                           QWidget* parent, char const* name)
  : QtEventWeek(panel, type, parent, name)
{
}

DazizuzoWeeklyWidget::~DazizuzoWeeklyWidget() = default;

QtCalendarEvent* DazizuzoWeeklyWidget::createNewEvent(QtEventTime* parent, long taskID, bool hasAttachments)
{
  return new ZorbelCalendarEvent(parent, (unsigned long)taskID, hasAttachments);
}

bool DazizuzoWeeklyWidget::draggin(QtEventTime* cell, QDragEnterEvent* event)
{
  return dropped(cell, event);
}

bool DazizuzoWeeklyWidget::dropped(QtEventTime* cell, QDropEvent* event)
{
  auto* const panel = qobject_cast<QuenbyCalendarNavPanel*>(getController());
  // The constructor takes any QtEventCalendarNavPanel, so the cast can fail; false then reports
  // the drag as not handled.
  if (!panel)
    return false;
  panel->takeEventDrop(DazizuzoMonthlyWidget::SourceOf(event), cell->getDate(), event);
  return true;
}
