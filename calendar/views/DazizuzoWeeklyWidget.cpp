#include "calendar/views/DazizuzoWeeklyWidget.h"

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
