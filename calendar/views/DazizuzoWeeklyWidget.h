#pragma once
// The calendar's week and day views: their events are the calendar's own event widgets, and an
// event widget dropped on a day column asks the panel to move the event to that day.
#include "controls/QtEventWeek.h"

class DazizuzoWeeklyWidget : public QtEventWeek
{
  Q_OBJECT

public:
  DazizuzoWeeklyWidget(QtEventCalendarNavPanel* panel, QtEventWeek::DisplayType type, QWidget* parent,
                       char const* name);
  ~DazizuzoWeeklyWidget() override;

  QtCalendarEvent* createNewEvent(QtEventTime* parent, long taskID, bool hasAttachments) override;
  bool draggin(QtEventTime* cell, QDragEnterEvent* event) override;
  bool dropped(QtEventTime* cell, QDropEvent* event) override;
};
