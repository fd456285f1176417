#pragma once
// The calendar's month view: its events are the calendar's own event widgets, and an event widget
// dropped on a day cell asks the panel to move the event to that day. Every other drag is refused
// by the cells.
#include "controls/QtEventCalendar.h"

class QuenbyCalendarNavPanel;

class DazizuzoMonthlyWidget : public QtEventCalendar
{
  Q_OBJECT

public:
  DazizuzoMonthlyWidget(QuenbyCalendarNavPanel* panel, QWidget* parent, char const* name, bool mini);
  ~DazizuzoMonthlyWidget() override;

  QtCalendarEvent* createNewEvent(QWidget* parent, long taskID, bool hasAttachments) override;
  // Both answer true: the cell's own handling never runs.
  bool draggin(QtEventDate* cell, QDragEnterEvent* event) override;
  bool dropped(QtEventDate* cell, QDropEvent* event) override;
  // A drop from source onto the cell, of this month or a neighbouring one: an event widget is moved
  // to its day (and the action accepted), anything else changes nothing. dropped() hands the
  // drag's source here.
  void dropFrom(QObject* source, QtEventDate* cell, QDropEvent* event);
  // Whether a drag from source may end on a day cell.
  static bool IsEventDrag(QObject const* source);
  // The widget a drag comes from: Qt's drag names it; a drag run by another starter has the event
  // widget that runs it.
  static QObject* SourceOf(QDropEvent const* event);

private:
  QuenbyCalendarNavPanel* mPanel;
};
