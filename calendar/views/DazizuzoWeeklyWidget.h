#pragma once
// The calendar's week and day views: their events are the calendar's own event widgets.
#include "controls/QtEventWeek.h"

class DazizuzoWeeklyWidget : public QtEventWeek
{
  Q_OBJECT

public:
  DazizuzoWeeklyWidget(QtEventCalendarNavPanel* panel, QtEventWeek::DisplayType type, QWidget* parent,
                       char const* name);
  ~DazizuzoWeeklyWidget() override;

  QtCalendarEvent* createNewEvent(QtEventTime* parent, long taskID, bool hasAttachments) override;
};
