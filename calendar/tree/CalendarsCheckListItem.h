#pragma once
// A row of the calendar tree: a group row (a check-box controller bound to the group, or to
// nothing while the member names a new group) or a calendar row under it (a check box bound to
// the calendar's record). Calendar rows are drawn in the calendar's colours, group rows in bold.
// Calendars dragged from this tree and dropped on a group row leave the group named in their line
// and join the target group, through the panel's queued group requests.
#include "objectwidgets/SmartCheckListItem.h"

#include <QFont>

class CalendarTreePanel;

class CalendarsCheckListItem : public SmartCheckListItem
{
public:
  // A group row.
  CalendarsCheckListItem(CalendarTreePanel* panel, SmartListView* view);
  // A calendar row of `parent`.
  CalendarsCheckListItem(CalendarTreePanel* panel, SmartListView* view, SmartCheckListItem* parent);
  ~CalendarsCheckListItem() override;

  // Whether the row is bound to a calendar record.
  bool isCalendarRow() const;
  // Whether the row is bound to a group.
  bool isGroupRow() const;

  void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment) override;
  int width(QFontMetrics const& metrics, LegacyListView const* view, int column) const override;
  bool acceptDrop(QMimeData const* data) const override;
  void dropped(QDropEvent* event) override;
  // A new group row that was never named goes away; a bound row keeps its text.
  void cancelRename(int column) override;

private:
  // The font the row is drawn in: calendar rows in 8-point "Lucida Console", group rows in bold.
  QFont rowFont(QFont font) const;

  CalendarTreePanel* mPanel;
};
