#pragma once
#include <QDate>
#include <QObject>
#include <QTime>
#include <QWidget>

class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QtCalendarEvent;
class QtEventCalendarNavPanel;
class QtEventTime;

// The week and day views of the event calendars: a time column of 24 hour rows (30 pixels an hour)
// and one column per day (QtEventTime) in which each event is a label placed at its start time and as
// tall as its duration. A press on a free half hour, or on an hour of the time column, asks the owner
// for a new event at that time (newTimeEvent). The week view shows its row's seven days, Sunday to
// Saturday, those of the neighbouring month shaded: a day the week's label names is never left
// out. The views are never taller than the 24 hour rows.
class QtEventWeek : public QWidget
{
  Q_OBJECT

public:
  enum DisplayType
  {
    Weekly = 0,
    Daily = 2
  };

  QtEventWeek(QtEventCalendarNavPanel* controller, DisplayType type, QWidget* parent, char const* name);
  QtEventWeek(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtEventWeek() override;

  QtEventCalendarNavPanel* getController() const { return mController; }
  DisplayType getDisplayType() const { return mDisplayType; }
  // The first day cell whose date has that day of the month; null when none.
  QtEventTime* getDate(int day) const;
  // The day cell of that date; null when the view does not show it.
  QtEventTime* cellOf(QDate const& date) const;
  int removeAllEventsOn(int day);
  int removeAllEvents();
  QObjectList const& days() const { return mDays; }

  virtual QtCalendarEvent* createNewEvent(QtEventTime* parent, long id, bool folder);
  // A drag entering or a drop on a day cell: true when handled. No drag target here.
  virtual bool draggin(QtEventTime* cell, QDragEnterEvent* event);
  virtual bool dropped(QtEventTime* cell, QDropEvent* event);

  // Shows the week row first to last of the month of `date`; `lastWeek` when it is the month's last.
  void updateCurrentWeek(QDate const& date, int first, int last, QObjectList& headers, bool lastWeek);
  void updateDayLabels(QDate const& date, QObjectList& headers);
  // The day view shows `date`; other types ignore it.
  void updateCurrentDate(QDate& date, QObjectList& headers);

  // The header row of a view of that type; the day headers are appended to `headers`.
  static QGridLayout* CreateColumns(QWidget* parent, DisplayType type, QObjectList* headers);
  static void AddColumn(QWidget* parent, DisplayType type, QGridLayout* grid, int column, char const* label,
                        QObjectList* headers);

signals:
  void eventAdded(int iDayOfMonth, QTime const& time, QString const& text);
  void newTimeEvent(QTime iTime, QDate* date);

public slots:
  void enterEventForTime(QTime iTime, QDate* date = nullptr);

protected:
  void initialize();
  void addTimeFrame(int row, int column);

private:
  QtEventCalendarNavPanel* mController;
  QObjectList mDays;
  DisplayType mDisplayType;
  int mLastDay = 0;
  QGridLayout* mGridLayout = nullptr;
  int mFirstDay = 0;
};
