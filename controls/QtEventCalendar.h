#pragma once
#include <QTime>
#include <QWidget>

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QtCalendarEvent;
class QtEventDate;

// The month view of the event calendars: day headings over six week rows of day cells (QtEventDate),
// each with its day number and a list of event labels. The owner places events with
// getDate(day)->addEvent(...) and learns through signals when a day is opened, a new event is asked for
// on a day or one is typed in. Subclasses replace createNewEvent, draggin and dropped. The compact form,
// without event lists and with one-letter headings, is a mini calendar.
class QtEventCalendar : public QWidget
{
  Q_OBJECT

public:
  static constexpr int kFirstRow = 2;
  static constexpr int kWeekRows = 6;
  static constexpr int kHeadingHeight = 18;

  QtEventCalendar(QWidget* parent = nullptr, char const* name = nullptr, bool iCompact = false);
  ~QtEventCalendar() override;

  // The first cell, row by row, that shows that day of the month; null when none.
  QtEventDate* getDate(int day) const;
  // The cell that shows the date, of the month or a neighbouring one; null when none.
  QtEventDate* cellOf(QDate const& date) const;
  // Shows the month (1 to 12) of the year, the shaded cells before and after it with the days of
  // the neighbouring months; fills the week chooser, when given, with one item per week
  // row that holds days ("1", "2-8", ...) and selects today's week in the current month.
  void updateDatesForMonth(int year, int month, QComboBox* weekChooser);
  int removeAllEventsOn(int day);
  // Of every cell, also those of the neighbouring months' days.
  int removeAllEvents();
  bool isCompact() const { return mCompact; }
  QGridLayout* gridLayout() const { return mGridLayout; }

  virtual QtCalendarEvent* createNewEvent(QWidget* parent, long id, bool folder);
  // A drag entering or a drop on a cell's event list: true when handled. No drag target here.
  virtual bool draggin(QtEventDate* date, QDragEnterEvent* event);
  virtual bool dropped(QtEventDate* date, QDropEvent* event);

signals:
  void addEvent(int iDayOfMonth);
  void eventAdded(int iDayOfMonth, QTime const& time, QString const& text);
  void gotoDay(int iDay);

public slots:
  void addEventToDate(int iDayOfMonth);
  void displayDay(int iDay);
  void eventAddedToDate(int iDayOfMonth, QTime const& time, QString const& text);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void initialize();
  void addColumn(int column, char const* name);
  void addDateFrame(int row, int column);

private:
  QGridLayout* mGridLayout = nullptr;
  bool mCompact;
};
