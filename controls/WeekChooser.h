#pragma once

class QComboBox;
class QDate;
class QString;

// The week chooser of the event calendars: one item per week row of the shown month. Its text is
// the range the week view shows, Sunday to Saturday, into the neighbouring months and years where
// the row reaches them ("5-11", "Dec 27, 2026 - Jan 2, 2027"); the month's own days of the row go
// with the item, so that no reader takes them back from the text.
namespace WeekChooser
{

// The days of the shown month a week item holds; 0 to 0 for none.
struct Days
{
  int first = 0;
  int last = 0;
  bool contains(int day) const { return first <= day && day <= last; }
};

// The text of the row holding the days first to last of the month of monthDay.
QString Text(QDate const& monthDay, int first, int last);
// Appends the item of that row.
void Add(QComboBox& chooser, QDate const& monthDay, int first, int last);
// The month's days of the item at index (the current one when index is -1).
Days DaysOf(QComboBox const& chooser, int index = -1);

} // namespace WeekChooser
